#pragma once
// What the tests of the single-user window's create button share: the click
// with the summary closed by its continue button, the form filled for the
// pupil Max Meier, and an empty action database in the program folder.

#include "app/fenster.h"
#include "core/aktionslog.h"
#include "core/state.h"
#include "support/testsupport.h"
#include "users/frmUser.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Clicks the create button; the summary is closed with its continue button.
inline void AnlegenKlicken(frmUser& f)
{
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, &t, [] {
        auto* z = qobject_cast<frmZusammenfassungEinstellungenEinzeluser*>(
            FensterRegister::finden(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
        if (z && z->isVisible())
            z->cmdWeiter->click();
    });
    t.start();
    f.cmdAnlegen->click();
    t.stop();
}

// An empty action database Datenbank/Aktionen.mdb in the program folder, the
// program pointed at it; its path, empty when it could not be created.
inline QString AktionsdatenbankEinrichten(const TestProgrammordner& ordner)
{
    const QString db = ordner.datei(QStringLiteral("Datenbank/Aktionen.mdb"));
    QDir().mkpath(QFileInfo(db).path());
    if (!LeereAktionsdatenbankAnlegen(db))
        return {};
    Modul.AktionsdatenbankPfad = db;
    return db;
}

// The form filled for the pupil Max Meier: born 01.02.2013, "Nachname,
// Vorname" as display name, home and profile below DC01's shares without a
// share of his own, the logon script schueler.cmd; no expiry, no password
// options, the account enabled, no disk quota.
inline void MaxMeierEintragen(frmUser& f, const QString& container, const QString& klasse, const QString& login,
                              const QString& passwort)
{
    const QList<std::pair<QLineEdit*, QString>> personalien = {
        {f.txtContainer, container},
        {f.txtVorname, QStringLiteral("Max")},
        {f.txtNachname, QStringLiteral("Meier")},
        {f.txtKlasse, klasse},
        {f.txtLoginname, login},
        {f.txtPasswort, passwort},
        {f.txtGeboren, QStringLiteral("01.02.2013")},
        {f.txtDisplayname, QStringLiteral("%Nachname%, %Vorname%")},
        {f.txtHome, QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%username%")}};
    for (const auto& [feld, text] : personalien)
        feld->setText(text);
    f.optNoShare->setChecked(true);
    f.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%"));
    f.txtLoginskript->setText(QStringLiteral("schueler.cmd"));
    f.txtExpiration->setText(QString());
    for (QCheckBox* c : {f.chkPW_aendern, f.chkPW_laeuftnieab, f.chkPW_naechstesLogin})
        c->setChecked(false);
    f.optKonto_Aktiviert->setChecked(true);
    f.chkDiskquota->setChecked(false);
}
