/*
 * Drives each account window through its own controls and checks the outcome in the directory over
 * LDAP, not in the window. A body takes a Schule, opens the window with three users from three
 * different containers, puts the answers to the expected message boxes into meldungen.antworten
 * and only then clicks cmdStart. Afterwards it compares the messages shown and the attributes of
 * the users. Answering No to the closing question keeps the window loaded for the next step of the
 * same body, Yes unloads it. Modul.Domaene is shared by the windows and the helpers, so a body
 * that changes it puts it back.
 */
#pragma once
// The runs of the account windows (account options, departments, logon
// script, logon workstations) as bodies both test programs call: the one on
// the embedded domain and the one on the Samba DC.

#include "hlp_bulk.h"

#include "bulk/frmSammel_Abteilung.h"
#include "bulk/frmSammel_Konten.h"
#include "bulk/frmSammel_Loginskript.h"
#include "bulk/frmSammel_Workstations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace bulktest {

// Enabled or disabled, never or after a date, on three users (one in
// CN=Users); refused dates change nothing; the second window behaves alike.
inline void kontenTabelle(Schule& s)
{
    // aktiv is the state chosen in the window; the accounts are put into the opposite one
    // beforehand. am selects the expiry by date, and datum is typed in either way. For a refused
    // date erwartet stays empty and is not compared.
    struct Fall {
        const char* name;
        bool employeeId, aktiv, am;
        QString datum;
        bool abgelehnt;
        QDateTime erwartet; // invalid: never
    };
    // The date typed is the last day the account works, so the stored expiry is the midnight after
    // it: 31.12.2025 becomes 1.1.2026 0:00, and 1.1.2026 becomes 2.1.2026.
    const QDateTime neujahr(QDate(2026, 1, 1), QTime(0, 0));
    // An account that never expires is expected to read back as this date.
    const QDateTime nie(QDate(9999, 12, 31), QTime(0, 0));
    // Differs from every expected expiry, so a run that leaves the old value in place cannot pass
    // as a change.
    const QDateTime vorher(QDate(2030, 6, 16), QTime(0, 0));
    const QList<Fall> faelle{
        {"aktiviert, NIE (Text im Feld ungeprüft)", false, true, false, QStringLiteral("Unsinn"), false, nie},
        {"deaktiviert, NIE", false, false, false, {}, false, nie},
        {"aktiviert, am 31.12.2025", false, true, true, QStringLiteral("31.12.2025"), false, neujahr},
        {"deaktiviert, am 31.12.2025", false, false, true, QStringLiteral("31.12.2025"), false, neujahr},
        {"am 1.1.2026 ohne Nullen", false, true, true, QStringLiteral(" 1.1.2026 "), false,
         QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        {"ungültiges Datum", false, false, true, QStringLiteral("31.02.2025"), true, {}},
        {"Datum in anderer Schreibweise", false, false, true, QStringLiteral("2025-12-31"), true, {}},
        {"leeres Datum", false, false, true, QStringLiteral("   "), true, {}},
        {"employeeID-Fenster: deaktiviert, am", true, false, true, QStringLiteral("31.12.2025"), false,
         neujahr},
        {"employeeID-Fenster: aktiviert, NIE", true, true, false, {}, false, nie},
    };
    for (const Fall& c : faelle) {
        // Before: the opposite state and another expiry.
        for (const QString& login : s.drei()) {
            AdsObjekt k = winnt(login);
            // Passing aktiv to the disabled flag gives the opposite start: a case that enables
            // begins with locked accounts.
            k.setAccountDisabled(c.aktiv);
            k.setAccountExpirationDate(vorher);
            QVERIFY2(k.SetInfo(), qPrintable(login + u' ' + k.Fehlertext()));
        }
        s.meldungen.gezeigt.clear();
        s.meldungen.antworten = {MB::AntwortYes};
        frmSammel_Konten& f = c.employeeId
                                  ? static_cast<frmSammel_Konten&>(oeffnen<frmSammel_employeeID>(s.drei()))
                                  : oeffnen<frmSammel_Konten>(s.drei());
        // Every case needs a freshly loaded window, since these are its opening defaults: enabled,
        // never, date field locked.
        QVERIFY2(f.optKonto_Aktiviert->isChecked() && f.optNie->isChecked() && !f.txtExpiration->isEnabled(),
                 c.name);
        (c.aktiv ? f.optKonto_Aktiviert : f.optKonto_Deaktiviert)->click();
        QCOMPARE(f.picAktiviert->isVisibleTo(&f), c.aktiv);
        QCOMPARE(f.picDeaktiviert->isVisibleTo(&f), !c.aktiv);
        if (c.am) {
            f.optAm->click();
            QVERIFY(f.txtExpiration->isEnabled());
        }
        // Setting the text from code works on the disabled field too; the first case leaves
        // "Unsinn" there and must still run, because the date counts only with optAm.
        f.txtExpiration->setText(c.datum);
        f.cmdStart->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        const auto& m = s.meldungen.gezeigt[0];
        if (c.abgelehnt) {
            QCOMPARE(m.text, QStringLiteral("Ungültiges Datum im Feld 'Konten laufen ab'!"));
            QCOMPARE(m.stil, 48);
            QCOMPARE(m.titel, QStringLiteral("Fehler in Eingabe"));
            QVERIFY2(!f.letzterLauf().gelaufen, c.name);
            // A refused date must stop the run before the first user, so state and expiry are
            // still those set at the start of the case.
            for (const QString& dn : s.dreiDns()) {
                QVERIFY2(gesperrt(dn) == c.aktiv, c.name);
                QCOMPARE(ablauf(dn), vorher);
            }
            // The refusal leaves the window open; it is unloaded here so that the next case finds
            // the defaults again.
            FensterRegister::entladen(&f);
            continue;
        }
        QCOMPARE(m.text, summe(QStringLiteral("Kontenoptionen für "), 3, 0));
        QCOMPARE(m.stil, 68);
        QCOMPARE(m.titel, QStringLiteral("Sammeländerung durchgeführt"));
        for (const QString& dn : s.dreiDns()) {
            QVERIFY2(gesperrt(dn) == !c.aktiv, qPrintable(QString::fromUtf8(c.name) + u' ' + dn));
            QVERIFY2(ablauf(dn) == c.erwartet,
                     qPrintable(QString::fromUtf8(c.name) + u' ' + ablauf(dn).toString(Qt::ISODate)));
        }
        // Yes to the closing question has unloaded the window, so it is looked up by name and f is
        // not used any more.
        QVERIFY2(!FormGeladen(c.employeeId ? QStringLiteral("frmSammel_employeeID")
                                           : QStringLiteral("frmSammel_Konten")),
                 c.name);
    }
}

// Classes 5a and 6b and CN=Users written; removed, also where none is set.
inline void abteilung(Schule& s)
{
    s.meldungen.antworten = {MB::AntwortNo};
    auto& f = oeffnen<frmSammel_Abteilung>(s.drei());
    QVERIFY(f.optAbteilung_setzen->isChecked());
    f.cmdStart->click();
    // The value comes from the container above the user: an OU gives its bare name, while the
    // container CN=Users keeps its prefix.
    QCOMPARE(text(s.anna, QStringLiteral("department")), QStringLiteral("5a"));
    QCOMPARE(text(s.carla, QStringLiteral("department")), QStringLiteral("6b"));
    QCOMPARE(text(s.uwe, QStringLiteral("department")), QStringLiteral("CN=Users"));
    QCOMPARE(s.meldungen.abholen(), QStringList{QStringLiteral("68|Sammeländerung durchgeführt|") +
                                                summe(QStringLiteral("Abteilung für "), 3, 0)});
    QVERIFY(FormGeladen(QStringLiteral("frmSammel_Abteilung")));

    // Removed; a second removal finds nothing set and fails nowhere.
    f.optAbteilungEntfernen->click();
    for (int lauf = 0; lauf < 2; ++lauf) {
        s.meldungen.antworten = {MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(f.letzterLauf().fehler, 0);
        // Invalid means that the attribute is gone, which an empty text would not prove.
        for (const QString& dn : s.dreiDns())
            QVERIFY2(!wert(dn, QStringLiteral("department")).isValid(), qPrintable(dn));
    }
    // A third removal, this time answered with Yes, to see the window close.
    s.meldungen.antworten = {MB::AntwortYes};
    f.cmdStart->click();
    QVERIFY(!FormGeladen(QStringLiteral("frmSammel_Abteilung")));
}

// The script set as LoginScript through WinNT is read back over LDAP under this attribute.
inline QString skript(const QString& dn)
{
    return text(dn, QStringLiteral("scriptPath"));
}

// The empty name asked about (No keeps, Yes clears), blanks clearing without
// a question, a name trimmed, and the domain typed in the window used only
// after "Userauswahl bearbeiten".
inline void loginskript(Schule& s)
{
    // A known old script lets the checks tell an untouched entry from a cleared one.
    for (const QString& login : s.drei()) {
        AdsObjekt k = winnt(login);
        k.setLoginScript(QStringLiteral("alt.bat"));
        QVERIFY(k.SetInfo());
    }
    auto& f = oeffnen<frmSammel_Loginskript>(s.drei());
    QCOMPARE(f.txtRechner->text(), Modul.Domaene);

    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(
        s.meldungen.abholen(),
        QStringList{QStringLiteral("52|Kein Loginskript angegeben|Wollen Sie den Loginskript-Eintrag bei "
                                   "allen gewählten Usern leer setzen?")});
    QVERIFY(!f.letzterLauf().gelaufen);
    QCOMPARE(skript(s.anna), QStringLiteral("alt.bat"));

    // The answers are used in order: Yes to clearing the entries, No to closing the window.
    s.meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
    f.cmdStart->click();
    QStringList gezeigt = s.meldungen.abholen();
    QCOMPARE(gezeigt.size(), 2);
    // Two blanks before "für", as the empty script name stands between them.
    QCOMPARE(gezeigt[1], QStringLiteral("68|Sammeländerung durchgeführt|") +
                             summe(QStringLiteral("Loginskript  für "), 3, 0));
    for (const QString& dn : s.dreiDns())
        QVERIFY2(skript(dn).isEmpty(), qPrintable(dn));

    // A name of blanks: no question, cleared.
    f.txtLoginskript->setText(QStringLiteral("neu.bat"));
    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(skript(s.carla), QStringLiteral("neu.bat"));
    // Empties the list of messages, so that the count below covers the run with blanks alone.
    s.meldungen.abholen();
    f.txtLoginskript->setText(QStringLiteral("   "));
    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(s.meldungen.gezeigt.size(), 1);
    QVERIFY(skript(s.carla).isEmpty());
    s.meldungen.abholen();

    // Blanks around the name are not written; a typed domain waits for the chooser button.
    const QString domaene = Modul.Domaene;
    f.txtRechner->setText(QStringLiteral("ANDERE"));
    f.txtLoginskript->setText(QStringLiteral("  start.vbs  "));
    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(), QStringList{QStringLiteral("68|Sammeländerung durchgeführt|") +
                                                summe(QStringLiteral("Loginskript start.vbs für "), 3, 0)});
    for (const QString& dn : s.dreiDns())
        QCOMPARE(skript(dn), QStringLiteral("start.vbs"));
    // The run went to the old domain although ANDERE stood in the field; only the button's handler
    // takes the typed name over.
    QCOMPARE(Modul.Domaene, domaene);
    f.cmdAuswahlAendern_Click();
    QCOMPARE(Modul.Domaene, QStringLiteral("ANDERE"));
    QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmSammel_Loginskript"));
    s.meldungen.antworten = {MB::AntwortNo, MB::AntwortNo, MB::AntwortNo, MB::AntwortNo};
    f.txtLoginskript->setText(QStringLiteral("anders.vbs"));
    f.cmdStart->click();
    // The three accounts are not found under ANDERE, so each counts as an error and keeps
    // start.vbs.
    QCOMPARE(f.letzterLauf().fehler, 3);
    QCOMPARE(skript(s.anna), QStringLiteral("start.vbs"));
    // winnt() and the windows opened later build their paths from this value.
    Modul.Domaene = domaene;
}

inline QString arbeitsplaetze(const QString& dn)
{
    return text(dn, QStringLiteral("userWorkstations"));
}

// The listed workstations written last first; all workstations lift the
// restriction with a message of its own and no closing question.
inline void workstations(Schule& s)
{
    auto& f = oeffnen<frmSammel_Workstations>(s.drei());
    // Ticking the box brings up a message; it is answered and then dropped so that it does not mix
    // with the run's summary.
    s.meldungen.antworten = {MB::AntwortOK};
    f.chkNurDieseWorkstations->click();
    s.meldungen.abholen();
    for (const char* n : {"PC01", "PC02", "PC03"}) {
        f.txtWorkstation->setText(QString::fromLatin1(n));
        f.cmdHinzufuegen->click();
    }
    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(), QStringList{QStringLiteral("68|Sammeländerung durchgeführt|") +
                                                summe(QStringLiteral("Erlaubte Workstations für "), 3, 0)});
    for (const QString& dn : s.dreiDns())
        QCOMPARE(arbeitsplaetze(dn), QStringLiteral("PC03,PC02,PC01"));
    QCOMPARE(f.PB1->maximum(), 3);
    QCOMPARE(f.PB1->value(), 3);

    f.chkAlleWorkstations->click();
    QVERIFY(!f.lstWorkstations->isEnabled());
    // No new answer is needed: this path ends with a plain message and leaves the window loaded.
    f.cmdStart->click();
    QCOMPARE(s.meldungen.abholen(),
             QStringList{QStringLiteral(
                 "0||Login an allen Workstations für 3 User erlaubt!\r\n0 Fehler aufgetreten")});
    for (const QString& dn : s.dreiDns())
        QVERIFY2(arbeitsplaetze(dn).isEmpty(), qPrintable(dn));
    QVERIFY(FormGeladen(QStringLiteral("frmSammel_Workstations")));
    // The label keeps the last user handled, counted from 0: Anna 0, Carla 1, Uwe 2.
    QCOMPARE(f.sevXPForm1->text(), QStringLiteral("2. ") + s.lUwe);
}

} // namespace bulktest
