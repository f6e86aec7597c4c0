// Picture of the result window after an import run into class OUs, with
// created, updated, passed-over and failed rows. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_importlauf
#include "hlp_importlauf.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Runs a complete user import against a test domain and takes a picture of the result list. The
// directory is prepared so that rows end differently: two accounts exist already, and one class
// has no OU yet. The pupils are handed over as ready rows, the settings go into Modul and the two
// import windows, and a click on the start button begins the run. Bediener stands in for the
// operator and answers the questions by their text, changing one option in the middle of the run.
const QString Schueler = QStringLiteral("OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local");

// Answers the run's questions. At the error question the operator goes on,
// ignores further errors and, for the rest of the run, passes existing
// accounts over, so that one list shows every kind of row.
class Bediener : public MeldungsAnzeige {
public:
    // The answer depends on how the text begins, and a text that matches nothing gets Yes. If a
    // question is reworded in the program, its prefix must change here too, or a No silently
    // becomes a Yes.
    int zeigen(const QString& text, int, const QString&) override
    {
        if (text.startsWith(QStringLiteral("Zusammenfassung")) || text.startsWith(QStringLiteral("Wollen Sie")))
            return MB::AntwortNo;
        if (text.startsWith(QStringLiteral("Es sind Fehler aufgetreten")))
            return MB::AntwortNo;
        if (text.startsWith(QStringLiteral("Soll ich alle Fehler ignorieren?"))) {
            // Switches the running import from updating to passing over by changing the radio
            // button in the open window. The existing accounts are rows 3 and 6 of the list, so an
            // error question between them leaves one updated and one passed over.
            Form<frmImportUserText>().optExistierendeUebergehen->setChecked(true);
            return MB::AntwortYes;
        }
        return MB::AntwortYes;
    }
};

} // namespace

class TestBildschirmfotoImportlauf : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

private slots:

    void init() { m_dom = std::make_unique<TestDomaene>(); }

    void cleanup()
    {
        // Windows are unloaded before the domain they work on is destroyed. Qt Test calls
        // cleanup() after a failed check as well, so this order holds then too.
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void protokollImport()
    {
        // Parents come first: each OU is created below one that exists already, from the domain
        // down to the classes.
        ObjektAnlegen(QStringLiteral("DC=schule,DC=local"), QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=Gymnasium Nord"));
        ObjektAnlegen(QStringLiteral("OU=Gymnasium Nord,DC=schule,DC=local"), QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=Schueler"));
        // Only 7a and 7b are created. The list also has a pupil in 7c, whose OU is left to the run
        // through KlassenOUAnlegen.
        for (const char* k : {"7a", "7b"})
            ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + QLatin1String(k));
        // Pupils who stayed down a year already have their accounts.
        ObjektAnlegen(QStringLiteral("OU=7a,") + Schueler, QStringLiteral("user"), QStringLiteral("CN=jonas.schaefer"),
                      QStringLiteral("jonas.schaefer"));
        ObjektAnlegen(QStringLiteral("OU=7b,") + Schueler, QStringLiteral("user"), QStringLiteral("CN=elif.kaya"),
                      QStringLiteral("elif.kaya"));

        // Each row holds login name, password, surname, first name, birth date and class, in the
        // order the field assignment below relies on. The login name with a semicolon is
        // deliberately unlike the others.
        const QList<QStringList> schueler = {
            {"lena.mueller", "Tulpe-3817", "Müller", "Lena", "12.03.2012", "7a"},
            {"emre.oezdemir", "Wolke-5520", "Özdemir", "Emre", "30.11.2011", "7a"},
            {"jonas.schaefer", "Anker-9134", "Schäfer", "Jonas", "05.07.2011", "7a"},
            {"marie;weiss", "Birke-2286", "Weiß", "Marie", "21.01.2012", "7a"},
            {"paul.grossmann", "Kompass-7741", "Großmann", "Paul", "14.09.2011", "7a"},
            {"elif.kaya", "Leuchte-4409", "Kaya", "Elif", "02.02.2012", "7b"},
            {"sophie.boehm", "Muschel-6652", "Böhm", "Sophie", "27.04.2012", "7b"},
            {"ben.juergens", "Stern-1198", "Jürgens", "Ben", "23.12.2011", "7c"},
            {"mia.hoffmann", "Feder-8065", "Hoffmann", "Mia", "11.08.2012", "7b"},
            {"luca.kraemer", "Bogen-3371", "Krämer", "Luca", "03.03.2011", "7b"},
        };
        // The windows load first: loading the settings window applies its defaults.
        frmImport& e = Form<frmImport>();
        frmImportUserText& t = Form<frmImportUserText>();
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        BenutzerimportFelderSetzen();
        // Each branch gives f itself, so fields 1 to 6 are assigned to columns 1 to 6, as many as
        // a row has entries. Index 0 is left alone.
        for (int f = 1; f <= 6; ++f)
            m.Feldzuordnungen[std::size_t(f)].Spalte = qint16(f == 5 ? 5 : f == 6 ? 6 : f);
        m.KonfigurationGeladen = true;
        m.KlassenOUAnlegen = true;
        // Only the path is set and no file is written here; the rows come from
        // ImportZeilenSetzen().
        m.Importdatei = m_dom->ordner.datei(QStringLiteral("Import/klassen7_2024.csv"));
        ImportZeilenSetzen(schueler, 7);
        t.optExistierendeUpdaten->setChecked(true);
        e.txtContainer->setText(QStringLiteral("LDAP://") + Schueler);
        e.txtLogfile->setText(QStringLiteral("Import_Klassen7.log"));
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);

        Bediener bediener;
        // The previous handler is kept and put back right after the run, because bediener lives on
        // the stack and must not stay registered once the slot ends. No check stands in between
        // that could leave early.
        MeldungsAnzeige* vorher = MeldungsAnzeigeAktuell();
        MeldungsAnzeigeSetzen(&bediener);
        t.cmdStart->click();
        MeldungsAnzeigeSetzen(vorher);

        frmProtokoll& p = Form<frmProtokoll>();
        // Ten pupils give ten rows: those updated, passed over or failed are listed as well as
        // those created.
        QCOMPARE(p.zeilenWerte().size(), 10);
        p.resize(1560, 420);
        QVERIFY(BildschirmfotoSpeichern(p, QStringLiteral("frmProtokoll_Import")));
    }
};

QTEST_MAIN(TestBildschirmfotoImportlauf)
#include "tst_bildschirmfoto_importlauf.moc"
