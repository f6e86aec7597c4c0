/*
 * Builds a small form with a login name and a password typed twice, and sets that password on the
 * account through ADSI. One click on cmdSetzen runs the whole job: compare the fields, confirm an
 * empty password, bind the account, set the password, report, log and unload. The early returns
 * leave the window open with its input intact, while success and refusal by the directory both end
 * with the window unloaded.
 */
#include "users/frmPasswort.h"
#include "app/bausteine.h"
#include "app/steuerelemente.h"

#include "core/meldung.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "directory/musteruser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    // Enter in a password field must not press a button by itself.
    k->setAutoDefault(false);
    return k;
}

} // namespace

frmPasswort::frmPasswort()
{
    setWindowTitle(QStringLiteral("Vergessenes Passwort neu setzen"));

    Label4 = Beschriftung(this, "Label4", QStringLiteral("Passwort neu setzen"));
    Hervorheben(Label4, 1.3);
    Label5 = Beschriftung(this, "Label5", QStringLiteral("Kennwort neu festlegen für User:"));
    txtUsername = Textfeld(this, "txtUsername");
    Label2 = Beschriftung(this, "Label2", QStringLiteral("Neues Passwort:"));
    txtPW1 = Textfeld(this, "txtPW1");
    txtPW1->setEchoMode(QLineEdit::Password);
    Label3 = Beschriftung(this, "Label3", QStringLiteral("Passwort bestätigen:"));
    txtPW2 = Textfeld(this, "txtPW2");
    txtPW2->setEchoMode(QLineEdit::Password);
    Label5->setBuddy(txtUsername);
    Label2->setBuddy(txtPW1);
    Label3->setBuddy(txtPW2);
    cmdSetzen = knopf(this, "cmdSetzen", QStringLiteral("Passwort setzen  "));
    cmdZurueck = knopf(this, "cmdZurück", QStringLiteral("Zurück"));

    auto* raster = new QGridLayout;
    raster->addWidget(Label5, 0, 0);
    raster->addWidget(txtUsername, 0, 1);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(txtPW1, 1, 1);
    raster->addWidget(Label3, 2, 0);
    raster->addWidget(txtPW2, 2, 1);
    raster->setColumnStretch(1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdSetzen);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(Label4);
    gesamt->addSpacing(8);
    gesamt->addLayout(raster);
    gesamt->addSpacing(8);
    gesamt->addStretch();
    gesamt->addLayout(knoepfe);
    resize(420, 200);

    connect(cmdSetzen, &QPushButton::clicked, this, &frmPasswort::cmdSetzen_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmPasswort::cmdZurueck_Click);

    txtPW1->setFocus();
}

void frmPasswort::showEvent(QShowEvent* e)
{
    // Runs at each show, so a window that was hidden and is shown again also starts in the
    // password field, not only a newly built one.
    Fenster::showEvent(e);
    txtPW1->setFocus();
}

void frmPasswort::cmdSetzen_Click()
{
    // The log is opened first, also when the click ends at a question.
    PasswortlogSchreiber log;

    // Taken as typed, without trimming: leading and trailing spaces count in the comparison and
    // become part of the password.
    const QString passwort = txtPW1->text();
    if (passwort != txtPW2->text()) {
        Meldung(QStringLiteral("Sie haben sich vertippt."), MB::Information,
                QStringLiteral("Passwörter stimmen nicht überein"));
        return;
    }
    // Two empty fields pass the comparison above, so an empty password is caught only here. Any
    // answer but Yes returns and changes nothing.
    if (passwort.isEmpty() &&
        Meldung(QStringLiteral("Wollen Sie wirklich ein leeres Passwort setzen?"), MB::YesNo | MB::Question,
                QStringLiteral("Ohne Passwort")) != MB::AntwortYes)
        return;

    // A name holding a character account names may not hold ("/", ",", ...)
    // is bound nowhere, so it cannot address another object; it fails like
    // a missing account.
    const QString login = txtUsername->text();
    const QString pfad = WinntUserPfad(Modul.Domaene, login);
    bool ok = false;
    // Why the directory refused: too short, too simple, used before, no such user.
    QString grund = QStringLiteral("Der Benutzername konnte nicht gefunden werden.");
    // With an empty path nothing is bound, ok stays false and grund keeps its preset text.
    if (!pfad.isEmpty()) {
        AdsObjekt konto = AdsBinden(pfad);
        // The order matters: SetPassword is tried only on a bound object and SetInfo only after
        // SetPassword succeeded, so ok stands for all three steps.
        ok = konto.gueltig() && konto.SetPassword(passwort) && konto.SetInfo();
        if (!ok && !konto.Fehlertext().isEmpty())
            grund = konto.Fehlertext();
    }
    if (!ok) {
        Meldung(QStringLiteral("Fehler!\r\n") + grund, MB::OK, QString());
    } else {
        Meldung(QStringLiteral("Kennwort geändert."), MB::OK, QStringLiteral("Kavrilon"));
        // Only a successful change gets an entry; a refused one ends with the message alone.
        log.schreiben(login, passwort, QStringLiteral("erfolgreich gesetzt!"), Modul.PasswoerterVerschluesseln);
    }
    log.schliessen();
    // Reached after a refusal too, so another try means opening the window again.
    FensterRegister::entladen(this);
}

void frmPasswort::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}
