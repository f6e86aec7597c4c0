// The user import ended at each changing directory call, as a killed
// process or a domain controller gone ends it: after a restart the deletion
// by that import's log leaves no account the import made, and an account of
// a row's login another hand made stays.
#include "hlp_importende.h"

#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "core/importlogcontainer.h"
#include "core/state.h"
#include "directory/importakte.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

const QString Basis = QStringLiteral("DC=schule,DC=local");
const QString Schueler = QStringLiteral("OU=Schueler,DC=schule,DC=local");
const QString Andere = QStringLiteral("OU=Andere,DC=schule,DC=local");

QStringList kontenIn(const QString& dn)
{
    const AdsErgebnis alle =
        AdsSuchen(QStringLiteral("<") + LdapPfad(dn) + QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
    QStringList konten;
    for (const AdsDatensatz& d : alle.datensaetze)
        konten << d.text(QStringLiteral("sAMAccountName"));
    konten.sort();
    return konten;
}

QStringList zeile(const QString& login, const QString& klasse)
{
    QStringList z(49);
    z[0] = login;
    z[2] = QStringLiteral("Nach_") + login;
    z[3] = QStringLiteral("Vor");
    z[5] = klasse;
    return z;
}

} // namespace

class TstImportlaufEnde : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    frmImport& e() { return Form<frmImport>(); }
    frmImportUserText& t() { return Form<frmImportUserText>(); }

    // A fresh domain with the pupil "vorher" made by another hand where the
    // import would put it, and the import of four rows set up: class OUs and
    // class groups, existing accounts updated.
    void einrichten()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
        m_dom = std::make_unique<TestDomaene>();
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Andere"));
        ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(QStringLiteral("OU=5a,") + Schueler, QStringLiteral("user"), QStringLiteral("CN=vorher"),
                      QStringLiteral("vorher"));
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        ImportNurKonten(e(), LdapPfad(Schueler), QStringLiteral("Import.log"));
        t().chkLeerzeichen->setChecked(false);
        t().optExistierendeUpdaten->setChecked(true);
        m.Klassenliste[1] = QStringLiteral("5a");
        m.Klassenliste[2] = QStringLiteral("5b");
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        m.Konfiguration[144] = QStringLiteral("lg_");
        m.Konfiguration[145] = QStringLiteral("False");
        m.Konfiguration[140] = LdapPfad(Schueler);
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
        ImportTabelleSetzen({zeile(QStringLiteral("ab"), QStringLiteral("5a")),
                             zeile(QStringLiteral("cd"), QStringLiteral("5b")),
                             zeile(QStringLiteral("vorher"), QStringLiteral("5a")),
                             zeile(QStringLiteral("ef"), QStringLiteral("5a"))},
                            ImportSpaltenDurchgehend(), m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
    }

private slots:
    void cleanup()
    {
        Fehlereinspeisung::aus();
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_dom.reset();
    }

    void jederAufruf()
    {
        einrichten();
        const int n = int(ImportBeendetBei(m_dom->meldungen, 0).size());
        QCOMPARE(kontenIn(Schueler), (QStringList{"ab", "cd", "ef", "vorher"}));
        QVERIFY(n > 8);
        for (int k = 1; k <= n; ++k) {
            einrichten();
            ImportBeendetBei(m_dom->meldungen, k);
            const QString was = QStringLiteral("beendet bei Aufruf ") + QString::number(k);
            // Another hand makes an account of a row's login the import has not made yet.
            const bool fremd = !kontenIn(Schueler).contains(QStringLiteral("ef"));
            if (fremd)
                ObjektAnlegen(Andere, QStringLiteral("user"), QStringLiteral("CN=ef"), QStringLiteral("ef"));
            FensterRegister::alleEntladen();
            NachImportlogLoeschen(m_dom->meldungen);
            QVERIFY2(kontenIn(Schueler) == QStringList{QStringLiteral("vorher")},
                     qPrintable(was + QStringLiteral(": ") + kontenIn(Schueler).join(u',')));
            QCOMPARE(kontenIn(Andere), fremd ? QStringList{QStringLiteral("ef")} : QStringList());
        }
    }

    // The record of a run ended after announcing the pupil "ab" (then "zz"),
    // before writing any GUID: the deletion by its log takes an account of
    // that login only where it was announced and made between the two
    // announcements; any other of that login was made by another hand.
    void angesagtesKonto_data()
    {
        QTest::addColumn<QString>("ort");  // the account's container
        QTest::addColumn<int>("wann");     // made 0: before the announcement, 1: between, 2: after the next
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("angesagt und angelegt") << QStringLiteral("OU=5a,") + Schueler << 1 << true;
        QTest::newRow("anderer Ort") << Andere << 1 << false;
        QTest::newRow("vor der Ansage") << QStringLiteral("OU=5a,") + Schueler << 0 << false;
        QTest::newRow("nach der nächsten Ansage") << QStringLiteral("OU=5a,") + Schueler << 2 << false;
    }
    void angesagtesKonto()
    {
        QFETCH(QString, ort);
        QFETCH(int, wann);
        QFETCH(bool, geloescht);
        einrichten();
        const QString log = m_dom->ordner.datei(QStringLiteral("Logs/Import/angesagt.txt"));
        m_dom->ordner.schreiben(QStringLiteral("Logs/Import/angesagt.txt"), {});
        QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        const auto machen = [&](int jetzt) {
            if (jetzt == wann)
                ObjektAnlegen(ort, QStringLiteral("user"), QStringLiteral("CN=ab"), QStringLiteral("ab"));
        };
        Importaktenschreiber akte;
        QCOMPARE(akte.beginnen(log, ImportlogKontendatei(log)), QString());
        machen(0);
        QCOMPARE(akte.ansagen({{QStringLiteral("ab"), QStringLiteral("CN=ab,OU=5a,") + Schueler}}), QString());
        QVERIFY(akte.angesagt(QStringLiteral("AB"), QStringLiteral("cn=ab,ou=5a,") + Schueler));
        machen(1);
        QCOMPARE(akte.ansagen({{QStringLiteral("zz"), QStringLiteral("CN=zz,OU=5a,") + Schueler}}), QString());
        machen(2);
        const ImportlogVermerk vermerk = ImportlogVermerkLesen(log);
        QVERIFY2(vermerk.pruefung.ok(), qPrintable(vermerk.pruefung.grund));
        QCOMPARE(vermerk.pruefung.akte.angesagt.size(), 2);
        m_dom->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        (void)ImportlogUserLoeschen({}, UserLoeschOptionen{false, false, false}, false, vermerk);
        const QString dn = QStringLiteral("CN=ab,") + ort;
        QCOMPARE(AdsBinden(LdapPfad(dn)).gueltig(), !geloescht);
    }
};

QTEST_MAIN(TstImportlaufEnde)
#include "tst_importlauf_ende.moc"
