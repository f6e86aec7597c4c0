// Pictures of the field assignment dialogs and the settings summary for the
// documentation. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_feldzuordnung
#include "hlp_importdomaene.h"

#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "app/frmAuswahlFeldnamen.h"
#include "app/frmAuswahlFeldnamenUser.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmZusammenfassungEinstellungenImport.h"
#include "import/hlp_feldzuordnung.h"
#include "import/import.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Prepares two field assignment dialogs and the import settings summary with sample data and saves
// a picture of each. The two dialog tests write a small text file, load it into a preview grid and
// then assign columns through this helper, which works the dialog's own lists and button. It
// counts columns and fields from 1 and subtracts one for the widgets: column 3 and field 6 select
// row 2 and item 5. The summary test sets options in Modul and in the import window instead.
void zuweisen(Feldnamenauswahl& d, int spalte, int feld)
{
    d.lstS->setCurrentRow(spalte - 1);
    d.lvF->setCurrentItem(d.lvF->topLevelItem(feld - 1));
    d.cmdZuweisen->click();
}

} // namespace

class TestBildschirmfotoFeldzuordnung : public QObject {
    Q_OBJECT

    std::unique_ptr<ImportDomaene> m_dom;

private slots:

    // The domain object is created before the values in Modul are set, and each test gets a new
    // one.
    void init()
    {
        m_dom = std::make_unique<ImportDomaene>(QStringLiteral("SCHULE"));
        auto& m = Modul;
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("schueler.cmd");
    }

    void cleanup() { m_dom.reset(); }

    void benutzerimport()
    {
        // The names contain umlauts and ß, so the text is encoded as ANSI before it is written.
        m_dom->ordner.schreiben(QStringLiteral("Import/schueler.txt"),
                                AnsiKodieren(QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum\r\n"
                                                            "Müller;Lena;7a;12.03.2012\r\n"
                                                            "Özdemir;Emre;7a;30.11.2011\r\n"
                                                            "Schmidt;Jonas;8b;05.07.2011\r\n"
                                                            "Weiß;Marie;10c;21.01.2009\r\n")));
        // The field list and the preview grid are filled before the button is clicked, and the
        // dialog is fetched only after that.
        BenutzerimportFelderSetzen();
        frmImportUserText& t = Form<frmImportUserText>();
        vorschauEinlesen(t.Grid1, m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
        t.cmdZuweisen->click();
        auto& d = Form<frmAuswahlFeldnamenUser>();
        // Last name, first name and class go to fields 3, 4 and 6. Field 5 is left out on purpose
        // for the step below.
        zuweisen(d, 1, 3);
        zuweisen(d, 2, 4);
        zuweisen(d, 3, 6);
        // The birth date is about to be assigned.
        d.lstS->setCurrentRow(3);
        // These indexes count from 0, so row 3 is the fourth column and item 4 is field 5. They
        // rely on the lists keeping their length after an assignment. The button gets the focus
        // but no click, so the pair is still selected in the picture.
        d.lvF->setCurrentItem(d.lvF->topLevelItem(4));
        d.cmdZuweisen->setFocus();
        QVERIFY(BildschirmfotoSpeichern(d, QStringLiteral("frmAuswahlFeldnamenUser")));
    }

    void gruppenimport()
    {
        // Semicolons separate the columns, while the commas inside the last column separate the
        // members of one group.
        m_dom->ordner.schreiben(
            QStringLiteral("Import/gruppen.txt"),
            AnsiKodieren(QStringLiteral("Gruppe;Typ;Lehrkraft;Mitglieder\r\n"
                                        "AG Robotik;Global;mayer.t;mueller.lena,schmidt.jonas\r\n"
                                        "Chor;Global;weber.a;weiss.marie,oezdemir.emre\r\n")));
        gruppenfelderSetzen();
        // This window is a local object and does not come from Form, so it is handed to the dialog
        // explicitly through Oeffnen.
        frmImportGruppenText g;
        vorschauEinlesen(g.Grid1, m_dom->ordner.datei(QStringLiteral("Import/gruppen.txt")));
        auto& d = Form<frmAuswahlFeldnamen>();
        d.Oeffnen(&g);
        zuweisen(d, 1, 1);
        zuweisen(d, 2, 2);
        // Column 3 stays unassigned, and the fourth column with the members is selected together
        // with field 5.
        d.lstS->setCurrentRow(3);
        d.lvF->setCurrentItem(d.lvF->topLevelItem(4));
        d.cmdZuweisen->setFocus();
        QVERIFY(BildschirmfotoSpeichern(d, QStringLiteral("frmAuswahlFeldnamen")));
    }

    void zusammenfassung()
    {
        auto& m = Modul;
        m.LoginnamenSchema = 1;
        m.HomesStrukturieren = true;
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.KlassenverzeichnisAnlegen = true;
        m.Konfiguration[18] = QStringLiteral("\\\\DC01\\Klassen\\");
        // Form hands out the registered window, so the options are set on that one and not on a
        // private copy.
        frmImport& f = Form<frmImport>();
        f.chkCreateHome->setChecked(true);
        f.chkCreateProfile->setChecked(true);
        f.chkGemeinsamesProfil->setChecked(false);
        f.chkV6->setChecked(true);
        // Clearing first makes sure that exactly the two groups added next are listed, whatever
        // the window loaded.
        f.lstExportGruppen->clear();
        f.lstExportGruppen->addItems({QStringLiteral("Schueler"), QStringLiteral("Internet")});
        f.chkPasswort->setChecked(true);
        f.optGeburtsdatum->setChecked(true);
        f.chkDiskquota->setChecked(true);
        f.txtKontingent->setText(QStringLiteral("500"));
        // A combo box that is not editable can only switch to an entry it already has, and a
        // machine without drive letters offers no D:, so the entry is added if it is missing.
        if (f.Drive1->findText(QStringLiteral("D:")) < 0)
            f.Drive1->addItem(QStringLiteral("D:"));
        f.Drive1->setCurrentText(QStringLiteral("D:"));
        f.chkAlleWorkstations->setChecked(true);
        f.chkLoginzeiten->setChecked(true);
        // The summary is fetched last, once all the options have been set.
        auto& z = Form<frmZusammenfassungEinstellungenImport>();
        z.cmdWeiter->setFocus();
        QVERIFY(BildschirmfotoSpeichern(z, QStringLiteral("frmZusammenfassungEinstellungenImport")));
    }
};

QTEST_MAIN(TestBildschirmfotoFeldzuordnung)
#include "tst_bildschirmfoto_feldzuordnung.moc"
