// The user import and the group import open side by side: each window's run
// takes the rows and the field assignment of its own file, whichever window
// read a file last.
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/ansi.h"
#include "core/state.h"
#include "groups/frmImportGruppenText.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString Basis = QStringLiteral("DC=schule,DC=local");
const QString Schueler = QStringLiteral("OU=Schueler,DC=schule,DC=local");

bool da(const QString& rdn)
{
    return AdsBinden(LdapPfad(rdn + u',' + Schueler)).gueltig();
}

} // namespace

class TstImportfenster : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    QString datei(const QString& name, const QString& text)
    {
        m_dom->ordner.schreiben(QStringLiteral("Import/") + name, AnsiKodieren(text));
        return m_dom->ordner.datei(QStringLiteral("Import/") + name);
    }

    // The user import opened on anna and ben, login, surname and first name assigned.
    frmImportUserText& benutzerimport()
    {
        Modul.Importdatei =
            datei(QStringLiteral("schueler.txt"),
                  QStringLiteral("Login;Nachname;Vorname\r\nanna;Arndt;Anna\r\nben;Berg;Ben\r\n"));
        Modul.Konfiguration[3] = QStringLiteral("1"); // the first line names the columns
        frmImportUserText& t = Form<frmImportUserText>();
        t.show();
        t.Grid1_ZuweisungBeendet(2, QStringLiteral("Loginname"));
        t.Grid1_ZuweisungBeendet(3, QStringLiteral("Nachname"));
        t.Grid1_ZuweisungBeendet(4, QStringLiteral("Vorname"));
        Modul.KonfigurationGeladen = true;
        return t;
    }

    // The group import opened on two groups, name and type assigned.
    frmImportGruppenText& gruppenimport()
    {
        Modul.Importdatei = datei(QStringLiteral("gruppen.txt"),
                                  QStringLiteral("Name;Typ\r\nLehrerzimmer;2\r\nFachschaft;4\r\n"));
        frmImportGruppenText& g = Form<frmImportGruppenText>();
        g.chkFeldnamen->setChecked(true);
        g.cmdEinlesen->click();
        g.txtContainer->setText(LdapPfad(Schueler));
        g.Grid1_ZuweisungBeendet(2, QStringLiteral("Gruppenname"));
        g.Grid1_ZuweisungBeendet(3, QStringLiteral("Gruppentyp"));
        g.show();
        return g;
    }

private slots:
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        Modul.Domaene = QStringLiteral("SCHULE");
        frmImport& e = Form<frmImport>();
        e.txtContainer->setText(LdapPfad(Schueler));
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);
        e.chkPasswort->setChecked(false);
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    // The group import reads its file after the user import read its own: the
    // user import still creates anna and ben, not the two groups as users.
    void benutzerimportNachGruppenimport()
    {
        frmImportUserText& t = benutzerimport();
        frmImportGruppenText& g = gruppenimport();
        QCOMPARE(g.Grid1->rowCount(), 3);
        m_dom->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        m_dom->meldungen.gezeigt.clear();
        t.cmdStart->click();
        QVERIFY2(da(QStringLiteral("CN=anna")), qPrintable(m_dom->meldungen.texte().join(u'|')));
        QVERIFY(da(QStringLiteral("CN=ben")));
        QVERIFY(!da(QStringLiteral("CN=Lehrerzimmer")));
        QVERIFY(!da(QStringLiteral("CN=Fachschaft")));
        QCOMPARE(
            AdsBinden(LdapPfad(QStringLiteral("CN=anna,") + Schueler)).Get(QStringLiteral("sn")).toString(),
            QStringLiteral("Arndt"));
        // The group import's table came back to it untouched.
        g.TabelleHolen();
        QCOMPARE(Modul.ImportDaten.size(), 2);
        QCOMPARE(Modul.ImportDaten.at(0).Feld(1), QStringLiteral("Lehrerzimmer"));
        QVERIFY(Modul.Importdatei.endsWith(QStringLiteral("gruppen.txt")));
    }

    // The reverse: the user import reads after the group import; the group
    // import still makes its two groups.
    void gruppenimportNachBenutzerimport()
    {
        frmImportGruppenText& g = gruppenimport();
        benutzerimport();
        QCOMPARE(Modul.Feldzuordnungen[1].Bezeichnung, QStringLiteral("Loginname"));
        m_dom->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        g.cmdStart->click();
        QCOMPARE(m_dom->meldungen.texte().value(0),
                 QStringLiteral("2 Datensätze in Auswahl\r\nImport starten?"));
        QVERIFY(da(QStringLiteral("CN=Lehrerzimmer")));
        QVERIFY(da(QStringLiteral("CN=Fachschaft")));
        QVERIFY(!da(QStringLiteral("CN=anna")));
        // Closing the group import leaves the user import its file.
        FensterRegister::entladen(&g);
        Form<frmImportUserText>().TabelleHolen();
        QVERIFY(Modul.Importdatei.endsWith(QStringLiteral("schueler.txt")));
        QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(1));
    }
};

QTEST_MAIN(TstImportfenster)
#include "tst_importfenster.moc"
