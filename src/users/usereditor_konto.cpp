// Page 6 "&Konto/Passwort" of the user editor: account enabled, expiry,
// password options and dates.

#include "app/protokollbilder.h"
#include "core/state.h"
#include "directory/passwortoptionen.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"
#include "users/usereditorregeln.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

namespace {

// The label is 4 pixels larger than the picture in each direction: a 32 by 32 pixmap gets a 36 by
// 36 label, which leaves 2 pixels on each side. The fixed size keeps the grid from stretching it.
QLabel* bild(QWidget* eltern, const char* name, const QPixmap& pixmap)
{
    auto* l = Benannt(new QLabel(eltern), name);
    l->setPixmap(pixmap);
    l->setFixedSize(pixmap.size() + QSize(4, 4));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Builds the page in a consistent starting state, enabled and never expiring, with the pictures
// and the date field set to match. The option buttons and boxes are members because Save_Konto
// compares them with the account.
QWidget* frmUserEditieren::seiteKonto()
{
    auto* seite = Benannt(new QWidget, "SeiteKonto");
    frmKonten = rahmen(seite, "frmKonten", QStringLiteral("Konto aktivieren / deaktivieren"));
    optKonto_Aktiviert = Option(frmKonten, "optKonto_Aktiviert", QStringLiteral("aktiviert"), true);
    optKonto_Deaktiviert = Option(frmKonten, "optKonto_Deaktiviert", QStringLiteral("deaktiviert (Login gesperrt)"));
    gruppe(frmKonten, {optKonto_Aktiviert, optKonto_Deaktiviert});
    picAktiviert = bild(frmKonten, "picAktiviert", ProtokollBild(1, 32));
    picDeaktiviert = bild(frmKonten, "picDeaktiviert", ProtokollBild(4, 32));
    // Matches the option ticked at the start, "aktiviert"; only one of the two pictures is to be
    // seen.
    picDeaktiviert->hide();
    auto* kl = new QGridLayout(frmKonten);
    kl->addWidget(optKonto_Aktiviert, 0, 0);
    kl->addWidget(optKonto_Deaktiviert, 1, 0);
    // Both pictures span the two option rows, each in its own column.
    kl->addWidget(picAktiviert, 0, 1, 2, 1);
    kl->addWidget(picDeaktiviert, 0, 2, 2, 1);
    kl->setColumnStretch(3, 1);

    sevFrame4 = rahmen(seite, "sevFrame4", QStringLiteral("Passwortoptionen:"));
    chkPW_aendern = Haken(sevFrame4, "chkPW_aendern", QStringLiteral("User darf Passwort nicht ändern"));
    chkPW_laeuftnieab = Haken(sevFrame4, "chkPW_laeuftnieab", QStringLiteral("Passwort läuft nie ab"));
    chkPW_naechstesLogin = Haken(sevFrame4, "chkPW_naechstesLogin",
                                 QStringLiteral("Benutzer muss Passwort beim nächsten Login ändern"));
    lblPasswordLastSet = datum(sevFrame4, "lblPasswordLastSet");
    lblPasswordExpirationDate = datum(sevFrame4, "lblPasswordExpirationDate");
    auto* pl = new QGridLayout(sevFrame4);
    pl->addWidget(chkPW_aendern, 0, 0, 1, 2);
    pl->addWidget(chkPW_laeuftnieab, 1, 0, 1, 2);
    pl->addWidget(chkPW_naechstesLogin, 2, 0, 1, 2);
    pl->addWidget(Beschriftung(sevFrame4, "lblTextPasswordLastSet", QStringLiteral("Passwort zuletzt gesetzt am:")),
                  3, 0);
    pl->addWidget(lblPasswordLastSet, 3, 1);
    pl->addWidget(Beschriftung(sevFrame4, "lblTextPasswordExpirationDate", QStringLiteral("Passwort läuft ab am:")),
                  4, 0);
    pl->addWidget(lblPasswordExpirationDate, 4, 1);
    pl->setColumnStretch(1, 1);

    Frame11 = rahmen(seite, "Frame11", QStringLiteral("Ablaufdatum des Kontos:"));
    optNie = Option(Frame11, "optNie", QStringLiteral("NIE"), true);
    optAm = Option(Frame11, "optAm", QStringLiteral("am:"));
    gruppe(Frame11, {optNie, optAm});
    txtExpiration = Textfeld(Frame11, "txtExpiration");
    txtExpiration->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    txtExpiration->setMaximumWidth(120);
    // Locked at the start because "NIE" is ticked and no date applies.
    txtExpiration->setEnabled(false);
    auto* al = new QGridLayout(Frame11);
    al->addWidget(optNie, 0, 0);
    al->addWidget(optAm, 1, 0);
    al->addWidget(txtExpiration, 1, 1);
    al->addWidget(Beschriftung(Frame11, "lblExpiration", QStringLiteral("<- hier gültiges Ablaufdatum erfassen")),
                  1, 2);
    al->setColumnStretch(3, 1);

    // The expiry group is placed above the password options, although it was created after them.
    auto* s = new QVBoxLayout(seite);
    s->addWidget(frmKonten);
    s->addWidget(Frame11);
    s->addWidget(sevFrame4);
    s->addStretch();
    return seite;
}

// Works through the account in steps: enabled state, right to change the password, password
// expiry, change at next logon, account expiry. Each step writes for itself and hands its errors
// to lauf, so a failed step does not undo earlier ones or stop later ones. Only a failed WinNT
// binding ends the run early.
void frmUserEditieren::Save_Konto()
{
    SpeicherRahmen(1, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        const QString login = ldap.Get(QStringLiteral("SAMAccountName")).toString();
        if (!ldap.Fehler().ok())
            lauf.pruefen(ldap);
        // The WinNT provider finds the account by domain and login name, not by distinguished
        // name: domain FIRMA and login mmeier give a path ending in FIRMA/mmeier,user. The suffix
        // limits the search to user objects.
        AdsObjekt winnt = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login +
                                    QStringLiteral(",user"));
        lauf.fortschritt(2);
        if (!winnt.gueltig()) {
            // Every account step would fail on the missing object; the message tells.
            lauf.pruefen(winnt);
            return;
        }
        // SetInfo runs only when the property was accepted. The state is written at once and stays
        // even if a later step fails.
        if (optKonto_Aktiviert->isChecked() && !(winnt.setAccountDisabled(false) && winnt.SetInfo()))
            lauf.pruefen(winnt);
        if (optKonto_Deaktiviert->isChecked() && !(winnt.setAccountDisabled(true) && winnt.SetInfo()))
            lauf.pruefen(winnt);

        // "Cannot change the password" lives in the security descriptor's
        // deny entries; written only when the box differs from them.
        const QVariant sd = ldap.Get(QStringLiteral("nTSecurityDescriptor"));
        // An empty optional means that the descriptor could not be read or gave no answer; the
        // right is then written in any case, as there is nothing to compare with.
        const std::optional<bool> verweigert =
            ldap.Fehler().ok() ? PasswortAendernVerweigert(sd.toByteArray()) : std::nullopt;
        // The failed read is already covered by the empty optional, so its error is not left on
        // the object.
        ldap.FehlerLoeschen();
        const bool sollVerweigern = chkPW_aendern->isChecked();
        // With the box ticked and no deny entry found, true differs from false and the entry is
        // written; if both are true, the descriptor is left alone.
        if (!verweigert || *verweigert != sollVerweigern) {
            const AdsFehler f = PasswortKannNichtAendern(ldap.DistinguishedName(), login, sollVerweigern);
            if (f)
                lauf.fehler(f);
        }
        lauf.fortschritt(3);

        // The flags count only if the read succeeded, so the error is checked before the bit is
        // compared.
        const int flags = winnt.userFlags();
        if (!winnt.Fehler().ok()) {
            lauf.pruefen(winnt);
        } else if (((flags & AdsUac::PasswortLaeuftNieAb) != 0) != chkPW_laeuftnieab->isChecked()) {
            if (const AdsFehler f = PasswortLaeuftNieAb(Modul.Domaene, login, chkPW_laeuftnieab->isChecked()))
                lauf.fehler(f);
        }
        lauf.fortschritt(4);

        // Must change at the next logon: written only when it differs, so an
        // unchanged page does not reset the password's age.
        AdsObjekt frisch = AdsBinden(winnt.ADsPath());
        const bool abgelaufen = frisch.PasswordExpired();
        // If the state cannot be read, the setting is written as well, so the user's choice is not
        // lost.
        if (!frisch.Fehler().ok() || abgelaufen != chkPW_naechstesLogin->isChecked()) {
            if (const AdsFehler f =
                    PasswortMussGeaendertWerden(Modul.Domaene, login, chkPW_naechstesLogin->isChecked()))
                lauf.fehler(f);
        }

        // Bound anew after the password steps, so the expiry date goes out through a fresh object
        // with its own SetInfo.
        AdsObjekt konto = AdsBinden(winnt.ADsPath());
        if (optNie->isChecked()) {
            // The directory's own "never", not a date.
            if (!konto.setAccountExpirationDate(QDateTime()))
                lauf.pruefen(konto);
        } else if (const auto ablauf = AblaufdatumAusText(txtExpiration->text())) {
            // Reached only when AblaufdatumAusText could turn the text into a date; any other text
            // ends in the type error below and no date is set.
            if (!konto.setAccountExpirationDate(*ablauf))
                lauf.pruefen(konto);
        } else {
            lauf.fehler(AdsFehlerMachen(AdsHr::TypNichtWandelbar, QStringLiteral("Typen unverträglich")));
        }
        if (!konto.SetInfo())
            lauf.pruefen(konto);
        lauf.fortschritt(5);
    });
}
