#pragma once
// The runs of the bulk password and logon-hours windows as bodies both test
// programs call: the one on the embedded domain and the one on the Samba DC.

#include "hlp_bulk.h"

#include "app/frmProtokoll.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "bulk/frmSammel_Passwort.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "directory/passwortoptionen.h"
#include "app/Anmeldezeitenraster.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>

namespace bulktest {

inline QList<PasswortlogEintrag> passwortlog()
{
    QFile f(PasswortlogPfad());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return PasswortlogEintraegeLesen(f.readAll());
}

inline QList<QStringList> zeilen()
{
    return Form<frmProtokoll>().zeilenWerte();
}

inline int uac(const QString& dn)
{
    return wert(dn, QStringLiteral("userAccountControl")).toInt();
}

// pwdLastSet 0: the password must be changed at the next logon.
inline bool mussAendern(const QString& dn)
{
    const QVariant v = wert(dn, QStringLiteral("pwdLastSet"));
    return v.isValid() && Integer8ZuDatum(v) == QDateTime(QDate(1601, 1, 1), QTime(0, 0));
}

// Three users given generated passwords ("Alpha" or "Komplex"): rows, log
// lines and the summary; then the options: never expires on, must change
// off; a second run without the password pass turns them back.
inline void passwoerterGeneriert(Schule& s, bool komplex)
{
    auto& f = oeffnen<frmSammel_Passwort>(s.drei());
    QVERIFY(f.PB1->isHidden());
    f.chkPasswort->click();
    QVERIFY(f.optAlpha->isEnabled());
    (komplex ? f.optKomplex : f.optAlpha)->click();
    f.txtZeichen->setText(QStringLiteral("10"));
    f.chkPW_naechstesLogin->click(); // off
    f.chkPW_laeuftnieab->click();    // on
    QVERIFY(f.chkPW_laeuftnieab->isChecked());
    s.meldungen.antworten = {MB::AntwortOK};
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(),
             QStringList{QStringLiteral("64|Sammeländerung|Passwort und -optionen für 3 User neu gesetzt!\r\n"
                                        "0 Fehler aufgetreten")});
    QVERIFY(f.PB1->isHidden());
    const QList<QStringList> z = zeilen();
    QCOMPARE(z.size(), 3);
    QSet<QString> passwoerter;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(z[i][0], s.drei()[i]);
        QCOMPARE(z[i][2].size(), 10);
        QCOMPARE(z[i][6], QStringLiteral("o.k."));
        passwoerter << z[i][2];
    }
    QCOMPARE(passwoerter.size(), 3);
    QCOMPARE(z[0][1], QStringLiteral("5a"));
    QCOMPARE(z[2][1], QStringLiteral("CN=Users"));
    QVERIFY(Form<frmProtokoll>().isVisible());
    const QList<PasswortlogEintrag> log = passwortlog();
    QCOMPARE(log.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(log[i].login, s.drei()[i]);
        QCOMPARE(log[i].passwort, z[i][2]);
        QCOMPARE(log[i].status, QStringLiteral("erfolgreich gesetzt!"));
        QCOMPARE(log[i].produkt, QStringLiteral("Kavrilon"));
    }
    for (const QString& dn : s.dreiDns()) {
        QVERIFY2(uac(dn) & AdsUac::PasswortLaeuftNieAb, qPrintable(dn));
        QVERIFY2(!mussAendern(dn), qPrintable(dn));
    }

    // Options only: no passwords, no rows, no log lines; the boxes as they stand.
    Form<frmProtokoll>().hide();
    f.chkPasswort->click();
    QCOMPARE(f.txtZeichen->text(), QStringLiteral("0"));
    f.chkPW_laeuftnieab->click();    // off
    f.chkPW_naechstesLogin->click(); // on
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(),
             QStringList{QStringLiteral("64|Sammeländerung|Passwortoptionen für 3 User neu gesetzt!\r\n"
                                        "0 Fehler aufgetreten")});
    QCOMPARE(passwortlog().size(), 3);
    QVERIFY(!FormGeladen(QStringLiteral("frmProtokoll")));
    for (const QString& dn : s.dreiDns()) {
        QVERIFY2(!(uac(dn) & AdsUac::PasswortLaeuftNieAb), qPrintable(dn));
        QVERIFY2(mussAendern(dn), qPrintable(dn));
    }
    QVERIFY(FormGeladen(QStringLiteral("frmSammel_Passwort")));
}

// The directory's "cannot change the password" entry on the user.
inline bool kannNichtAendern(const QString& dn)
{
    return PasswortAendernVerweigert(wert(dn, QStringLiteral("nTSecurityDescriptor")).toByteArray())
        .value_or(false);
}

// The options alone: never expires and cannot change set, must change
// cleared; then every box clear clears all three. A user deleted meanwhile
// counts once, with its description; the summary shows the count.
inline void optionenAlleAus(Schule& s)
{
    auto& f = oeffnen<frmSammel_Passwort>({s.lAnna, s.lCarla, s.lBen});
    f.chkPW_naechstesLogin->click(); // off
    f.chkPW_laeuftnieab->click();    // on
    f.chkPW_aendern->click();        // on
    s.meldungen.antworten = {MB::AntwortOK};
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(),
             QStringList{QStringLiteral("64|Sammeländerung|Passwortoptionen für 3 User neu gesetzt!\r\n"
                                        "0 Fehler aufgetreten")});
    for (const QString& dn : {s.anna, s.carla, s.ben}) {
        QVERIFY2(uac(dn) & AdsUac::PasswortLaeuftNieAb, qPrintable(dn));
        QVERIFY2(kannNichtAendern(dn), qPrintable(dn));
        QVERIFY2(!mussAendern(dn), qPrintable(dn));
    }

    f.chkPW_laeuftnieab->click();
    f.chkPW_aendern->click();
    QVERIFY(!f.chkPW_laeuftnieab->isChecked() && !f.chkPW_aendern->isChecked() &&
            !f.chkPW_naechstesLogin->isChecked());
    QVERIFY(AdsBinden(LdapPfad(s.carla)).DeleteObject());
    AdsFehlerLoeschen();
    s.meldungen.antworten = {MB::AntwortOK, MB::AntwortOK};
    f.cmdStart->click();
    const QStringList m = s.meldungen.abholen();
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0], QStringLiteral("64|Sammeländerung|Passwortoptionen für 3 User neu gesetzt!\r\n"
                                  "1 Fehler aufgetreten"));
    QVERIFY2(m[1].startsWith(QStringLiteral("16|Fehlerbeschreibung:|")), qPrintable(m[1]));
    QVERIFY2(m[1].contains(s.lCarla), qPrintable(m[1]));
    QCOMPARE(f.letzterLauf().fehler, 1);
    for (const QString& dn : {s.anna, s.ben}) {
        QVERIFY2(!(uac(dn) & AdsUac::PasswortLaeuftNieAb), qPrintable(dn));
        QVERIFY2(!kannNichtAendern(dn), qPrintable(dn));
        QVERIFY2(!mussAendern(dn), qPrintable(dn));
    }
    QVERIFY(passwortlog().isEmpty());
}

// A fixed password for all, trimmed; every log line scrambled when asked.
inline void festesPasswort(Schule& s, const QString& passwort)
{
    Modul.PasswoerterVerschluesseln = true;
    auto& f = oeffnen<frmSammel_Passwort>({s.lAnna, s.lBen});
    f.chkPasswort->click();
    s.meldungen.antworten = {MB::AntwortOK};
    f.optFest->click();
    QCOMPARE(
        s.meldungen.abholen(),
        QStringList{QStringLiteral("0||Bitte Kennwort erfassen!\r\n(Leeres Kennwort löscht ev. vorhandene "
                                   "Kennwörter)")});
    f.txtPasswort->setText(QStringLiteral("  ") + passwort + QStringLiteral(" "));
    f.cmdStart->click();
    const QList<QStringList> z = zeilen();
    QCOMPARE(z.size(), 2);
    QCOMPARE(z[0][2], passwort);
    const QList<PasswortlogEintrag> log = passwortlog();
    QCOMPARE(log.size(), 2);
    for (const PasswortlogEintrag& e : log) {
        QVERIFY(e.passwort != passwort);
        QCOMPARE(PasswortEntschluesseln(e.passwort, PasswortlogSchluesselAktuell()), passwort);
    }
    Modul.PasswoerterVerschluesseln = false;
}

// A password the directory refuses: every user fails with its row, its
// log line and its description; nothing in clear outside the rows.
inline void abgelehntesPasswort(Schule& s)
{
    auto& f = oeffnen<frmSammel_Passwort>(s.drei());
    f.chkPasswort->click();
    s.meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortOK};
    f.optFest->click();
    f.txtPasswort->setText(QStringLiteral("ab"));
    s.meldungen.gezeigt.clear();
    f.cmdStart->click();
    QCOMPARE(f.letzterLauf().fehler, 3);
    QCOMPARE(s.meldungen.gezeigt.size(), 2);
    QCOMPARE(s.meldungen.gezeigt[0].text,
             QStringLiteral("Passwort und -optionen für 3 User neu gesetzt!\r\n3 Fehler aufgetreten"));
    QCOMPARE(s.meldungen.gezeigt[1].stil, 16);
    const QList<QStringList> z = zeilen();
    QCOMPARE(z.size(), 3);
    for (const QStringList& zeile : z) {
        QCOMPARE(zeile[2], QStringLiteral("ab"));
        QVERIFY(zeile[6] != u"o.k.");
    }
    const QList<PasswortlogEintrag> log = passwortlog();
    QCOMPARE(log.size(), 3);
    for (const PasswortlogEintrag& e : log)
        QCOMPARE(e.status, QStringLiteral("FEHLER - nicht gesetzt!"));
}

} // namespace bulktest

namespace bulktest {

inline QByteArray stunden(const QString& dn)
{
    return wert(dn, QStringLiteral("logonHours")).toByteArray();
}

// Monday 8 to 9 only: byte 3 = 128, the rest 0.
inline QByteArray montagAcht()
{
    QByteArray b(21, '\0');
    b[3] = char(0x80);
    return b;
}

// The grid with only Monday 8 to 9 allowed written to three users; No to
// the question writes nothing.
inline void anmeldezeiten(Schule& s)
{
    auto& f = oeffnen<frmSammel_Anmeldezeiten>(s.drei());
    Anmeldezeitenraster& r = *f.raster;
    r.LoginzeitenBeschraenken(true);
    r.AlleSetzen(false);
    r.cmdZeit_MouseUp(AnmeldezeitenKnopfInZelle(1, 8));
    QCOMPARE(r.Anmeldezeiten(), montagAcht());

    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(),
             QStringList{
                 QStringLiteral("52|Erlaubte Loginzeiten ändern|Wollen Sie die angezeigten Loginzeiten bei "
                                "allen gewählten Usern setzen?")});
    QVERIFY(!Modul.UserAuswahlNeu);
    QVERIFY(stunden(s.anna).isEmpty());

    s.meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
    f.cmdStart->click();
    const QStringList m = s.meldungen.abholen();
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[1], QStringLiteral("68|Sammeländerung durchgeführt|") +
                       summe(QStringLiteral("Erlaubte Anmeldezeiten für "), 3, 0));
    for (const QString& dn : s.dreiDns())
        QCOMPARE(stunden(dn), montagAcht());
    QCOMPARE(f.PB1->maximum(), 2);
    QCOMPARE(f.sevXPForm1->text(), f.rahmen().titel);
}

} // namespace bulktest
