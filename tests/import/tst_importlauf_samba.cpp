// The user import run against the Samba domain controller of the test script:
// accounts into class OUs (one with a comma in its name), an existing login
// renumbered, refused logins failing their rows, in an OU of its own.
#include "hlp_importlauf.h"

#include "support/sambatest.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>

#include <memory>

// Runs one complete user import against a real Samba domain controller and compares the protocol
// rows, the run's counters and the accounts read back from the directory. The test slot builds a
// test OU with class OUs and one older account, fills the shared state in Modul and the two import
// windows, and presses start. Modul and the windows are the only way the settings reach the run,
// so they must be complete before the click. The setup slot opens the environment, and the cleanup
// slot closes the windows before it gives the environment up.
class TstImportlaufSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // Gives an empty string when the DN cannot be bound, so an account that was not created shows
    // as a failed comparison.
    static QString sam(const QString& dn)
    {
        AdsObjekt o = AdsBinden(QStringLiteral("LDAP://") + dn);
        return o.gueltig() ? o.Get(QStringLiteral("sAMAccountName")).toString() : QString();
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s);
        Modul.Domaene = AngemeldeteDomaene();
        // Replaces the file viewer, so no outside program opens during the run.
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_s.reset();
    }

    void klassenlauf()
    {
        TestOu ou(QStringLiteral("importlauf"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        AdsObjekt basis = AdsBinden(QStringLiteral("LDAP://") + ou.dn());
        // The comma in the second class name is escaped, since a bare comma would end the name
        // part of the DN.
        for (const QString& k : {QStringLiteral("OU=5a"), QStringLiteral("OU=7\\,a")}) {
            AdsObjekt o = basis.Create(QStringLiteral("organizationalUnit"), k);
            QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
        }
        // Logins are unique in the whole domain: each run has its own mark.
        const QString v = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
        // v has one to three base-36 digits (46655 gives "zzz"). This account lies directly in the
        // test OU, not in OU=5a, so row four meets a taken login and not a taken DN.
        AdsObjekt alt = basis.Create(QStringLiteral("user"), QStringLiteral("CN=x") + v + QStringLiteral("tom"));
        alt.Put(QStringLiteral("sAMAccountName"), QStringLiteral("x") + v + QStringLiteral("tom"));
        QVERIFY2(alt.SetInfo(), qPrintable(alt.Fehlertext()));

        // Login, surname, first name, class. Row two has blanks around its class and must still
        // land in OU=7\,a; row three must be refused for its asterisk.
        const QList<QStringList> zeilen = {
            {QStringLiteral("x") + v + QStringLiteral("anna"), QStringLiteral("Berg"), QStringLiteral("Anna"),
             QStringLiteral("5a")},
            {QStringLiteral("x") + v + QStringLiteral("o'n (2)"), QStringLiteral("O'Neil"), QStringLiteral("Liam"),
             QStringLiteral(" 7,a ")},
            {QStringLiteral("x") + v + QStringLiteral("a*"), QStringLiteral("Stern"), QStringLiteral("Ida"),
             QStringLiteral("5a")},
            {QStringLiteral("x") + v + QStringLiteral("tom"), QStringLiteral("Tom"), QStringLiteral("Tim"),
             QStringLiteral("5a")},
        };
        // The windows load first: loading the settings window applies its defaults.
        frmImport& e = Form<frmImport>();
        frmImportUserText& t = Form<frmImportUserText>();
        auto& m = Modul;
        BenutzerimportFelderSetzen();
        m.Feldzuordnungen[1].Spalte = 1;
        m.Feldzuordnungen[3].Spalte = 2;
        m.Feldzuordnungen[4].Spalte = 3;
        m.Feldzuordnungen[6].Spalte = 4;
        m.KonfigurationGeladen = true;
        m.KlassenOUAnlegen = true;
        ImportZeilenSetzen(zeilen, 5);
        m.Importdatei = m_s->ordner->datei(QStringLiteral("Import/schueler.txt"));
        // With these three off, the apostrophe, blank and parentheses of row two must arrive
        // unchanged in the directory.
        t.chkUmlaute->setChecked(false);
        t.chkLeerzeichen->setChecked(false);
        t.chkSonderzeichen->setChecked(false);
        // A taken login gets a number appended: tom becomes tom1.
        t.optLaufendeNummer->setChecked(true);
        e.txtContainer->setText(QStringLiteral("LDAP://") + ou.dn());
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);
        // No summary, start; after the refused row: go on, ignore; totals; no viewer.
        m_s->meldungen->antworten = {MB::AntwortNo,  MB::AntwortYes, MB::AntwortNo,
                                     MB::AntwortYes, MB::AntwortOK,  MB::AntwortNo};
        t.cmdStart->click();
        QStringList texte;
        for (const auto& g : m_s->meldungen->gezeigt)
            texte << g.text;

        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        // The count comes first, because the at() calls below need four rows.
        QVERIFY2(z.size() == 4, qPrintable(texte.join(u'|')));
        QCOMPARE(z.at(0).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        QCOMPARE(z.at(1).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        QVERIFY2(z.at(2).last().startsWith(QStringLiteral("Fehler! -> ")), qPrintable(z.at(2).last()));
        QCOMPARE(z.at(3).first(), QStringLiteral("x") + v + QStringLiteral("tom1"));
        QCOMPARE(sam(QStringLiteral("CN=x") + v + QStringLiteral("anna,OU=5a,") + ou.dn()),
                 QStringLiteral("x") + v + QStringLiteral("anna"));
        QCOMPARE(sam(QStringLiteral("CN=x") + v + QStringLiteral("o'n (2),OU=7\\,a,") + ou.dn()),
                 QStringLiteral("x") + v + QStringLiteral("o'n (2)"));
        QCOMPARE(sam(QStringLiteral("CN=x") + v + QStringLiteral("tom1,OU=5a,") + ou.dn()),
                 QStringLiteral("x") + v + QStringLiteral("tom1"));
        // The older account must keep its login beside the new tom1.
        QCOMPARE(sam(QStringLiteral("CN=x") + v + QStringLiteral("tom,") + ou.dn()),
                 QStringLiteral("x") + v + QStringLiteral("tom"));
        // Created are anna, o'n (2) and tom1; failed is a*.
        QCOMPARE(LetzterImportlauf()->AngelegtAnzahl, 3);
        QCOMPARE(LetzterImportlauf()->FehlgeschlagenAnzahl, 1);
    }
};

QTEST_MAIN(TstImportlaufSamba)
#include "tst_importlauf_samba.moc"
