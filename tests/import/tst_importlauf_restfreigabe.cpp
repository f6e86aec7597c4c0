// The import's home share when its name is held by a share left behind, on
// the embedded servers and on the Samba domain controller of the test script:
// a leftover of the login's on a folder that is gone is made anew on the new
// home; another pupil's share is refused with what to do, and once the
// administrator removed it the next run makes the share without an error.
#include "hlp_ordnerumgebung.h"
#include "hlp_zweidomaenen.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "platform/fileserver/trustee.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

class TstImportlaufRestfreigabe : public QObject {
    Q_OBJECT

    std::unique_ptr<OrdnerUmgebung> m_u;

    QStringList log() const { return logTexte(m_u->datei(QStringLiteral("Logs/Fehler/Import.log"))); }
    frmImport& e() { return Form<frmImport>(); }
    frmImportUserText& t() { return Form<frmImportUserText>(); }
    Dateiserver& fs() { return DateiserverAktiv(); }
    QString dc() const { return m_u->server; }
    QString ort(const QString& s) const { return m_u->ort(s); }
    QString schueler() const { return QStringLiteral("OU=Schueler,") + m_u->basisDn; }
    std::optional<Freigabe> freigabe(const QString& name) { return fs().freigabe(dc(), ort(name)); }

    // File columns: 1 login, 2 surname, 3 first name, 4 class, 5 birth date.
    void tabelle(const QString& login)
    {
        auto& m = Modul;
        BenutzerimportFelderSetzen();
        m.Feldzuordnungen[1].Spalte = 1;
        m.Feldzuordnungen[3].Spalte = 2;
        m.Feldzuordnungen[4].Spalte = 3;
        m.Feldzuordnungen[6].Spalte = 4;
        m.Feldzuordnungen[5].Spalte = 5;
        m.KonfigurationGeladen = true;
        m.ImportDaten.clear();
        t().Grid1->clear();
        t().Grid1->setColumnCount(6);
        t().Grid1->setRowCount(2);
        ImportDatenzeile z;
        z.Felder = QStringList{ort(login), QStringLiteral("Mayer"), QStringLiteral("Max"),
                               ort(QStringLiteral("7a")), QStringLiteral("01.02.2012")};
        m.ImportDaten << z;
        auto* h = new QTableWidgetItem;
        h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        h->setCheckState(Qt::Checked);
        t().Grid1->setItem(1, 0, h);
        m.UserAuswahlAnzahl = 1;
        m.Importdatei = m_u->datei(QStringLiteral("Import/schueler.txt"));
    }
    void starten()
    {
        m_u->meldungen().antworten = {MB::AntwortNo,  MB::AntwortYes, MB::AntwortNo,
                                      MB::AntwortYes, MB::AntwortOK,  MB::AntwortNo};
        t().cmdStart->click();
    }
    QStringList meldung() const { return Form<frmProtokoll>().zeilenWerte().value(0); }
    bool fehlgeschlagen() const { return meldung().value(9).startsWith(QStringLiteral("Fehler! -> ")); }

private slots:
    void initTestCase_data() { zweidomaenen::zeilen(); }

    void init()
    {
        if (const QString grund = zweidomaenen::anlegen(m_u); !grund.isEmpty())
            DIENST_FEHLT(grund);
        ObjektAnlegen(m_u->basisDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes")), dc()).ok());
        QCOMPARE(
            fs().freigabeAnlegen(
                dc(), Freigabe{ort(QStringLiteral("Homes")), ort(QStringLiteral("D:\\Homes")), {}, -1, 0}),
            0);
        importGrundeinstellungen(LdapPfad(schueler()));
        frmImport& s = e();
        s.chkCreateHome->setChecked(true);
        s.txtHome->setText(ort(QStringLiteral("\\\\DC01\\Homes\\")));
        s.optHiddenShare->setChecked(true);
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_u.reset();
    }

    // The pupil's share left on a folder that was deleted since: made anew on
    // the new home, said in the log, no error.
    void restAufFehlendemOrdner()
    {
        const QString altOrdner = ort(QStringLiteral("D:\\Homes\\alt"));
        QVERIFY(fs().ordnerErstellen(altOrdner, dc()).ok());
        QVERIFY(fs().ordnerErstellen(altOrdner + u'\\' + ort(QStringLiteral("mayer")), dc()).ok());
        QCOMPARE(fs().freigabeAnlegen(dc(), Freigabe{ort(QStringLiteral("mayer$")),
                                                     altOrdner + u'\\' + ort(QStringLiteral("mayer")),
                                                     {},
                                                     -1,
                                                     0}),
                 0);
        QVERIFY(fs().ordnerLoeschen(altOrdner, dc(), true).ok());
        tabelle(QStringLiteral("mayer"));
        starten();
        QVERIFY2(!fehlgeschlagen(), qPrintable(meldung().join(u'|') + u'\n' + log().join(u'\n')));
        const std::optional<Freigabe> f = freigabe(QStringLiteral("mayer$"));
        QVERIFY(f);
        QCOMPARE(f->pfad.toLower(), ort(QStringLiteral("D:\\Homes\\mayer")).toLower());
        QVERIFY2(
            !log()
                 .filter(ort(QStringLiteral("mayer Share mayer$ bereits unter gleichem Namen vorhanden - "
                                            "Freigabe gelöscht und neu angelegt!")))
                 .isEmpty(),
            qPrintable(log().join(u'\n')));
    }

    // Another pupil's home share under the pupil's share name: refused with
    // what to do, and left alone; once the administrator removed it, the next
    // run makes the pupil's share and repeats no error.
    void zweiterLaufNachAblehnung()
    {
        const QString fremd = ort(QStringLiteral("D:\\Homes\\huber"));
        QVERIFY(fs().ordnerErstellen(fremd, dc()).ok());
        AdsObjekt h =
            ObjektAnlegen(m_u->basisDn, QStringLiteral("user"),
                          QStringLiteral("CN=") + ort(QStringLiteral("huber")), ort(QStringLiteral("huber")));
        h.setHomeDirectory(ort(QStringLiteral("\\\\DC01\\Homes\\huber")));
        QVERIFY(h.SetInfo());
        QCOMPARE(fs().freigabeAnlegen(dc(), Freigabe{ort(QStringLiteral("mayer$")), fremd, {}, -1, 0}), 0);
        tabelle(QStringLiteral("mayer"));
        starten();
        QVERIFY(fehlgeschlagen());
        const QString text = meldung().join(u'|');
        QVERIFY2(text.contains(ort(QStringLiteral("\\\\DC01\\mayer$"))) &&
                     text.contains(fremd, Qt::CaseInsensitive) &&
                     text.contains(QStringLiteral("entfernen oder umbenennen, dann den Lauf wiederholen")),
                 qPrintable(text));
        QCOMPARE(freigabe(QStringLiteral("mayer$"))->pfad.toLower(), fremd.toLower());
        const auto fehlerzeilen = [this] {
            return log().filter(QStringLiteral("entfernen oder umbenennen")).size();
        };
        const qsizetype nachErstem = fehlerzeilen();
        QVERIFY(nachErstem > 0);

        // The administrator removes the other share; the run again.
        QCOMPARE(fs().freigabeLoeschen(dc(), ort(QStringLiteral("mayer$"))), 0);
        t().optExistierendeUpdaten->setChecked(true);
        tabelle(QStringLiteral("mayer"));
        starten();
        QVERIFY2(!fehlgeschlagen(), qPrintable(meldung().join(u'|') + u'\n' + log().join(u'\n')));
        QCOMPARE(meldung().value(9), QStringLiteral("Vorh. User aktualisiert!"));
        const std::optional<Freigabe> f = freigabe(QStringLiteral("mayer$"));
        QVERIFY(f);
        QCOMPARE(f->pfad.toLower(), ort(QStringLiteral("D:\\Homes\\mayer")).toLower());
        QCOMPARE(fehlerzeilen(), nachErstem);
        QVERIFY(fs().ordnerExistiert(fremd, dc()));
    }
};

QTEST_MAIN(TstImportlaufRestfreigabe)
#include "tst_importlauf_restfreigabe.moc"
