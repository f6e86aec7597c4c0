// Numbered computer accounts on the embedded domain: the default container,
// the checks, the confirmation, the attributes as written, a second run of
// failure rows, and a container that does not bind.
#include "hlp_rechnerlauf.h"

#include "app/fensterarten.h"
#include "core/konfiguration.h"
#include "import/import.h"
#include "support/testdomaene.h"

#include <QDir>

namespace {
// Drives the window for numbered computer accounts against a domain held by TestDomaene and checks
// what it reports and what it writes. init builds that domain and registers the windows, and
// cleanup takes both down again, so no test relies on accounts left by another. Most tests go
// through RechnerlaufStarten, which takes the field texts and returns whether the window is still
// open, plus the title and rows of the result. The message boxes are then read through meldungen
// and the stored accounts through RechnerLesen.
const QString Computers = QStringLiteral("CN=Computers,DC=schule,DC=local");
const QString Erfolg = QStringLiteral("Computerobjekt erfolgreich angelegt");
} // namespace

class TstAutogenerierungPcs : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // An entry reads number|title|text, so one string comparison covers all three parts of a
    // message box.
    QStringList meldungen() { return m_d->meldungen.abholen(); }

private slots:
    // Qt Test calls this before each test function and also before each data row, so the six rows
    // of pruefungen get a new domain each.
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        Modul.Domaene = QStringLiteral("SCHULE");
        ImportFensterEintragen();
    }

    void cleanup()
    {
        // The windows go first, while the values and the domain they work with still exist; the
        // domain is released last. Qt Test runs cleanup after a failed comparison too, which
        // leaves the test function early.
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        m_d.reset();
    }

    void vorgaben()
    {
        frmAutogenerierungPCs& f = Form<frmAutogenerierungPCs>();
        // The default is spelled with a lower-case cn. QCOMPARE on strings respects case, so the
        // constant Computers with its CN cannot be used here.
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://cn=Computers,DC=schule,DC=local"));
        QCOMPARE(f.txtPraefix->text(), QStringLiteral("Platz"));
        QCOMPARE(f.txtVon->text(), QStringLiteral("01"));
        QCOMPARE(f.txtBis->text(), QStringLiteral("16"));
        // The last use comes back.
        f.txtContainer->setText(QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
        f.txtStandort->setText(QStringLiteral("Raum 12"));
        f.cmdZurueck->click();
        // With the window gone from the register, the next Form call has to build a new one. The
        // texts checked on g therefore come from stored values, not from widgets that stayed
        // alive, and f is not touched after this point.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmAutogenerierungPCs")));
        frmAutogenerierungPCs& g = Form<frmAutogenerierungPCs>();
        QCOMPARE(g.txtContainer->text(), QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
        QCOMPARE(g.txtStandort->text(), QStringLiteral("Raum 12"));
    }

    // Each row breaks one rule and names the field that must get the focus. A single blank counts
    // as missing input, as the rows for the prefix and the end number show.
    void pruefungen_data()
    {
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("feld");
        QTest::newRow("Präfix") << " " << "1" << "2" << "64|Fehlende Eingabe|Bitte Präfix erfassen!" << "txtPraefix";
        QTest::newRow("von") << "P" << "" << "2" << "64|Fehlende Eingabe|Bitte Anfangsnummer erfassen!" << "txtVon";
        QTest::newRow("bis") << "P" << "1" << " " << "64|Fehlende Eingabe|Bitte Endnummer erfassen!" << "txtBis";
        QTest::newRow("negativ") << "P" << "-3" << "2" << "64|Falsche Eingabe|Anfangsnummer darf nicht negativ sein!"
                                 << "txtVon";
        // Zero is refused only as the end number: beschreibungUndMaskierung starts a series at 0
        // and succeeds.
        QTest::newRow("0 bis 0") << "P" << "0" << "0" << "64|Falsche Eingabe|Bitte Endnummer überprüfen!" << "txtBis";
        QTest::newRow("zu groß") << "P" << "1" << "10001" << "64|Falsche Eingabe|Bitte Endnummer überprüfen!"
                                 << "txtBis";
    }
    void pruefungen()
    {
        QFETCH(QString, praefix);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        QFETCH(QString, feld);
        const Rechnerlauf l = RechnerlaufStarten(LdapPfad(Computers), praefix, von, bis);
        // Comparing with a list of exactly one entry also shows that the confirmation question did
        // not follow, so the run stopped at the check.
        QCOMPARE(meldungen(), QStringList{meldung});
        QVERIFY(l.fensterOffen);
        QCOMPARE(Form<frmAutogenerierungPCs>().focusWidget()->objectName(), feld);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmErgebnis")));
    }

    void abbrechen()
    {
        // The answer has to be queued before the run, because the question comes up inside
        // RechnerlaufStarten.
        m_d->meldungen.antworten << MB::AntwortCancel;
        const Rechnerlauf l = RechnerlaufStarten(LdapPfad(Computers), QStringLiteral("Platz"), QStringLiteral("5"),
                                                 QStringLiteral("5"));
        // The count is end minus start plus one, here 5 - 5 + 1 = 1.
        QCOMPARE(meldungen(), QStringList{QStringLiteral("65|Start der Generierung|Ich erzeuge jetzt 1 Computerobjekte im AD")});
        QVERIFY(l.fensterOffen);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmErgebnis")));
        // Number 5 is padded to two digits, so Platz05 is the name that must not exist.
        QVERIFY(RechnerLesen(Computers, QStringLiteral("Platz05")).isEmpty());
    }

    void anlegen()
    {
        // The series crosses from one digit to two, and the blanks test each field differently:
        // they are cut from the prefix, kept in the location, and a description of blanks alone is
        // dropped.
        const Rechnerlauf l = RechnerlaufStarten(LdapPfad(Computers), QStringLiteral(" Platz "), QStringLiteral("8"),
                                                 QStringLiteral("12"), QStringLiteral("   "), QStringLiteral(" Raum 12 "));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("65|Start der Generierung|Ich erzeuge jetzt 5 Computerobjekte im AD")});
        QVERIFY(!l.fensterOffen);
        QCOMPARE(l.titel, QStringLiteral("5 Computer angelegt!   0 Fehler aufgetreten"));
        QList<QStringList> erwartet;
        for (const char* n : {"Platz08", "Platz09", "Platz10", "Platz11", "Platz12"})
            erwartet << QStringList{QLatin1String(n), QStringLiteral("o.k."), Erfolg};
        QCOMPARE(l.zeilen, erwartet);
        const QVariantMap a = RechnerLesen(Computers, QStringLiteral("Platz08"));
        QCOMPARE(a.value("sAMAccountName").toString(), QStringLiteral("Platz08$"));
        // 4128 is 4096 for a workstation trust account plus 32 for no password required.
        QCOMPARE(a.value("userAccountControl").toLongLong(), 4128);
        QVERIFY(!a.contains("description")); // blanks only: not written
        QCOMPARE(a.value("location").toString(), QStringLiteral(" Raum 12 "));

        // The same series again: only failure rows, below the first run's.
        const Rechnerlauf z = RechnerlaufStarten(LdapPfad(Computers), QStringLiteral("Platz"), QStringLiteral("8"),
                                                 QStringLiteral("12"), QStringLiteral("Neu"));
        QVERIFY(z.titel.startsWith(QStringLiteral("0 Computer angelegt!   ")));
        QCOMPARE(z.titel, QStringLiteral("0 Computer angelegt!   5 Fehler aufgetreten"));
        // The rows of both runs add up to 5 + 5 = 10, while the title counts the second run alone.
        QCOMPARE(z.zeilen.size(), 10);
        // Row i belongs to the same computer as row i - 5 of the first run, so row 5 must name
        // Platz08 again.
        for (int i = 5; i < 10; ++i) {
            QCOMPARE(z.zeilen.at(i).at(0), erwartet.at(i - 5).at(0));
            QVERIFY2(z.zeilen.at(i).at(1).startsWith(QStringLiteral("Fehler: ")), qPrintable(z.zeilen.at(i).at(1)));
            // A failure row carrying code 0 would mean that the real error code was lost on the
            // way.
            QVERIFY(z.zeilen.at(i).at(1) != QStringLiteral("Fehler: 0"));
            QVERIFY(!z.zeilen.at(i).at(2).isEmpty());
        }
        // The failed run wrote nothing onto the existing objects.
        QVERIFY(!RechnerLesen(Computers, QStringLiteral("Platz08")).contains("description"));
    }

    void beschreibungUndMaskierung()
    {
        // A # at the start of a name must be escaped in a distinguished name, yet it has to come
        // back unescaped in the rows and the account name. The end number 0100 is read as 100,
        // giving 100 - 0 + 1 = 101 accounts.
        const Rechnerlauf l = RechnerlaufStarten(LdapPfad(Computers), QStringLiteral("#EDV1-"), QStringLiteral("0"),
                                                 QStringLiteral("0100"), QStringLiteral(" PC im Raum "));
        QCOMPARE(l.titel, QStringLiteral("101 Computer angelegt!   0 Fehler aufgetreten"));
        // The padding stays at two digits whatever the input looks like: 0 becomes 00 although the
        // end number was typed with four digits, and 100 simply grows to three.
        QCOMPARE(l.zeilen.first().at(0), QStringLiteral("#EDV1-00"));
        QCOMPARE(l.zeilen.last().at(0), QStringLiteral("#EDV1-100"));
        const QVariantMap a = RechnerLesen(Computers, QStringLiteral("#EDV1-00"));
        QCOMPARE(a.value("sAMAccountName").toString(), QStringLiteral("#EDV1-00$"));
        QCOMPARE(a.value("description").toString(), QStringLiteral(" PC im Raum "));
        QVERIFY(!a.contains("location"));
    }

    void containerNichtBindbar()
    {
        const Rechnerlauf l = RechnerlaufStarten(QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local"),
                                                 QStringLiteral("Platz"), QStringLiteral("1"), QStringLiteral("3"));
        // A missing container does not end the run early: each of the three numbers still gets its
        // own failure row and is counted.
        QCOMPARE(l.titel, QStringLiteral("0 Computer angelegt!   3 Fehler aufgetreten"));
        QCOMPARE(l.zeilen.size(), 3);
        for (const QStringList& z : l.zeilen) {
            QCOMPARE(z.at(1), QStringLiteral("Fehler: ") + QString::number(AdsHr::KeinObjekt));
            QVERIFY(!z.at(2).isEmpty());
        }
    }
};

QTEST_MAIN(TstAutogenerierungPcs)
#include "tst_autogenerierung_pcs.moc"
