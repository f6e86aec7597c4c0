#pragma once
// The first start of a new installation, driven as a new administrator does on
// the embedded domain: from the program's entry through the setup wizard's four
// steps (OU tree, groups, home and profile base shares) to the settings window,
// saved, and the main window open. Every question is answered Yes.
#include "app/appfenster.h"
#include "app/frmMain.h"
#include "app/ordnerliste.h"
#include "app/start.h"
#include "core/aktionslog.h"
#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/ldap/ldapeinstellung.h"
#include "settings/basisfreigabe.h"
#include "settings/frmEinrichtungSchritt1.h"
#include "settings/frmEinrichtungSchritt2.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

inline const QString D = QStringLiteral("DC=schule,DC=local");

inline bool sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}

template <class T> inline T* fenster(const char* name)
{
    return qobject_cast<T*>(FensterRegister::finden(QString::fromUtf8(name)));
}

// Shares a folder of DC01's drive D in a base-share step of the wizard.
inline void freigeben(Basisfreigabefenster* f, const QString& ordner, const QString& name)
{
    f->cmbServer->setCurrentIndex(f->cmbServer->findText(QStringLiteral("DC01")));
    emit f->cmbServer->activated(f->cmbServer->currentIndex());
    f->cmbLaufwerke->setCurrentIndex(f->cmbLaufwerke->findText(QStringLiteral("D:")));
    const QString pfad = QStringLiteral("\\\\DC01\\D$\\") + ordner;
    QVERIFY(DateiserverAktiv().ordnerErstellen(pfad).ok());
    f->Dir1->ordnerSetzen(pfad);
    f->txtFreigabe->setText(name);
    f->cmdAnlegen->click();
}

// The path itself; the caller checks QTest::currentTestFailed() after it.
inline void ErsterStartBisZumHauptfenster(TestDomaene& d)
{
    LdapEinstellungsdateiSetzen(d.ordner.datei(QStringLiteral("Benutzer/Kavrilon.conf")));
    QDir().mkpath(d.ordner.datei(QStringLiteral("Datenbank")));
    LeereAktionsdatenbankAnlegen(d.ordner.datei(QStringLiteral("Datenbank/Kavrilon.mdb")));
    NetzverbindungsTestSetzen([] { return true; });
    AppFensterEintragen();
    SettingsFensterEintragen();

    // Every question is answered Yes, every notice OK.
    Main();
    QVERIFY(Modul.ErsterStart);
    QVERIFY(d.meldungen.texte().contains(QStringLiteral(
        "Sie starten den Kavrilon zum ersten Mal. Soll ich den Einrichtungsassistenten öffnen?")));

    // Step 1: the OU tree, with the OU for the groups.
    auto* s1 = fenster<frmEinrichtungSchritt1>("frmEinrichtungSchritt1");
    QVERIFY(s1 && s1->isVisible());
    s1->cmdAnlegen->click();
    QVERIFY(AdsBinden(QStringLiteral("LDAP://OU=Gruppen,") + D).gueltig());
    s1->cmdWeiter->click();

    // Step 2: the groups in OU=Gruppen.
    auto* s2 = fenster<frmEinrichtungSchritt2>("frmEinrichtungSchritt2");
    QVERIFY(s2 && s2->isVisible());
    QCOMPARE(s2->txtContainer->text(), QStringLiteral("LDAP://OU=Gruppen,") + D);
    s2->Command1->click();
    QVERIFY(AdsBinden(QStringLiteral("LDAP://CN=Lehrer,OU=Gruppen,") + D).gueltig());
    s2->cmdWeiter->click();

    // Steps 3 and 4: the base shares for homes and profiles.
    auto* s3 = fenster<frmEinrichtungSchritt3>("frmEinrichtungSchritt3");
    QVERIFY(s3 && s3->isVisible());
    QVERIFY(s3->cmbServer->findText(QStringLiteral("DC01")) >= 0);
    freigeben(s3, QStringLiteral("Homes"), QStringLiteral("Homes"));
    s3->cmdWeiter->click();
    auto* s4 = fenster<frmEinrichtungSchritt4>("frmEinrichtungSchritt4");
    QVERIFY(s4 && s4->isVisible());
    freigeben(s4, QStringLiteral("Profile"), QStringLiteral("Profile"));
    d.meldungen.gezeigt.clear();
    s4->cmdWeiter->click();
    QCOMPARE(
        d.meldungen.texte().value(0),
        QStringLiteral("Schließen Sie nun die Einrichtung mit den Grundeinstellungen ab. Speichern nicht "
                       "vergessen!"));

    // The settings window shows what the wizard made.
    auto* e = fenster<frmEinstellungen>("frmEinstellungen");
    QVERIFY(e && e->isVisible());
    QCOMPARE(e->txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\"));
    QCOMPARE(e->txtProfil->text(), QStringLiteral("\\\\DC01\\Profile\\"));
    QCOMPARE(e->txtGruppenOU->text(), QStringLiteral("LDAP://OU=Gruppen,") + D);

    // Its test finds the groups' container.
    d.meldungen.gezeigt.clear();
    e->cmdTesten->click();
    for (const QString& t : d.meldungen.texte())
        QVERIFY2(!t.contains(QStringLiteral("nicht gefunden")), qPrintable(t));

    // Saving writes the configuration file and opens the main window.
    e = fenster<frmEinstellungen>("frmEinstellungen");
    QVERIFY(e && e->isVisible());
    e->cmdSpeichern->click();
    QVERIFY(sichtbar(QStringLiteral("frmMain")));
    QVERIFY(!sichtbar(QStringLiteral("frmEinstellungen")));
    const QStringList zeilen =
        AnsiDekodieren(d.ordner.lesen(QStringLiteral("Config/default.cfg"))).split(QStringLiteral("\r\n"));
    QCOMPARE(zeilen.value(25), QStringLiteral("\\\\DC01\\Homes\\"));
    QCOMPARE(zeilen.value(33), QStringLiteral("\\\\DC01\\Profile\\"));
    QCOMPARE(zeilen.value(139), QStringLiteral("LDAP://OU=Gruppen,") + D);
    QVERIFY(!QApplication::overrideCursor());
}
