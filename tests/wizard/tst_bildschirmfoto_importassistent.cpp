// Pictures of the import wizard's eight steps for the documentation.
// Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_importassistent
#include "hlp_assistent.h"

#include "core/state.h"
#include "import/frmImport.h"
#include "support/bildschirmfoto.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent02.h"
#include "wizard/frmImportAssistent03.h"
#include "wizard/frmImportAssistent04.h"
#include "wizard/frmImportAssistent05.h"
#include "wizard/frmImportAssistent06.h"
#include "wizard/frmImportAssistent07.h"
#include "wizard/frmImportAssistent08.h"
#include "app/Anmeldezeitenraster.h"
#include "core/anmeldezeiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// Loads the wizard's steps from a filled configuration and hands each window to
// BildschirmfotoSpeichern(). The steps read Modul.Konfiguration while loading, so init() has to
// fill it before a test asks for the first one. Steps 1 to 6 share one test, which also clicks a
// few controls to show them in use. Step 7 needs a template user in the directory and step 8
// stands alone, so both have tests of their own.
class TstBildschirmfotoImportassistent : public QObject {
    Q_OBJECT

    std::unique_ptr<AssistentSchule> m_schule;

private slots:

    void init()
    {
        m_schule = std::make_unique<AssistentSchule>();
        // The quota and computer windows, so their buttons show as they will.
        PlatzhalterEintragen(QStringLiteral("frmQuota"));
        PlatzhalterEintragen(QStringLiteral("frmComputerAuswahl"));
        // Loaded before the entries are written, so that nothing the import settings do to the
        // configuration while loading can change the values below.
        Form<frmImport>();
        // The numbers are the places the steps read: 23 is the container of step 1, 24 to 49
        // belong to step 2, 50 holds the groups of step 4, and 51 to 65 together with 87 the
        // password step.
        auto& k = Modul.Konfiguration;
        k[23] = QStringLiteral("LDAP://OU=Schueler,") + m_schule->dn;
        k[24] = QStringLiteral("1");
        k[25] = QStringLiteral("H:");
        k[26] = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
        k[27] = QStringLiteral("True");
        k[30] = QStringLiteral("True");
        k[32] = QStringLiteral("2");
        k[33] = QStringLiteral("1");
        k[34] = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
        k[48] = QStringLiteral("Lehrer\\Write,Schulleitung\\Full,Sekretariat\\Read");
        k[49] = QStringLiteral("schueler.bat");
        k[50] = QStringLiteral("Schueler,Klasse7a");
        k[52] = QStringLiteral("1");
        k[58] = QStringLiteral("1");
        k[59] = QStringLiteral("8");
        k[87] = QStringLiteral("True");
        // Has to match the user anmeldezeiten() creates, because step 7 finds the logon hours
        // through this name.
        k[85] = QStringLiteral("Vorlage-Schueler");
        k[86] = QStringLiteral("PC-R101,PC-R102,PC-R103,PC-BIB01");
        k[88] = QStringLiteral("1");
        k[121] = QStringLiteral("1");
        k[122] = QStringLiteral("SMTP:%givenName%.%sn%@gymnasium-nordstadt.de");
        k[123] = QStringLiteral("0");
        k[124] = QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.mail.schule.de");
        k[125] = QStringLiteral("1");
        k[126] = QStringLiteral("%givenName%.%sn%");
        k[127] = QStringLiteral("1");
        k[128] = QStringLiteral("%givenName%.%sn%@gymnasium-nordstadt.de");
        k[129] = QStringLiteral("1");
        k[130] = QStringLiteral("%Loginname%@gymnasium-nordstadt.de");
        k[131] = QStringLiteral("1");
    }

    void cleanup() { m_schule.reset(); }

    void schritte()
    {
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent01>(), QStringLiteral("frmImportAssistent01")));
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent02>(), QStringLiteral("frmImportAssistent02")));
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent03>(), QStringLiteral("frmImportAssistent03")));
        auto& s4 = Form<frmImportAssistent04>();
        // Rows count from 0, so this selects the second group.
        s4.lstGruppen->setCurrentRow(1);
        QVERIFY(BildschirmfotoSpeichern(s4, QStringLiteral("frmImportAssistent04")));

        auto& s5 = Form<frmImportAssistent05>();
        // click() also emits clicked(), which setChecked() does not, so the step reacts as it does
        // to a user.
        s5.chkNurDieseWorkstations->click();
        s5.txtWorkstation->setText(QStringLiteral("PC-BIB02"));
        // Takes away a selection, which would show as highlighted text in the picture.
        s5.txtWorkstation->deselect();
        QVERIFY(BildschirmfotoSpeichern(s5, QStringLiteral("frmImportAssistent05")));

        auto& s6 = Form<frmImportAssistent06>();
        s6.chkDiskquota->click();
        s6.Drive1->setCurrentText(QStringLiteral("D:"));
        s6.txtKontingent->deselect();
        QVERIFY(BildschirmfotoSpeichern(s6, QStringLiteral("frmImportAssistent06")));
    }

    void anmeldezeiten()
    {
        // The template of the pupils: a school week, Monday to Friday 7 to 17 o'clock.
        AnmeldezeitenZustaende woche = AnmeldezeitenAlle(false);
        // The hours run from 7 to 16, as 17 is only the end of the last one, which gives 5 × 10 =
        // 50 hours set to true. All others keep the false from AnmeldezeitenAlle(false).
        // AnmeldezeitenKnopfInZelle() turns day and hour into the index, so the layout of the list
        // need not be known here.
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                woche[AnmeldezeitenKnopfInZelle(tag, stunde)] = true;
        AdsObjekt u = ObjektAnlegen(QStringLiteral("CN=Users,") + m_schule->dn, QStringLiteral("user"),
                                    QStringLiteral("CN=Vorlage-Schueler"), QStringLiteral("Vorlage-Schueler"));
        u.Put(QStringLiteral("logonHours"), AnmeldezeitenSchreiben(woche));
        QVERIFY(u.SetInfo());
        // Loaded only after SetInfo(), because the step reads the template while loading.
        auto& s7 = Form<frmImportAssistent07>();
        // Compared before the picture is taken: the hours must come back from logonHours exactly
        // as they were written, or the picture would show a wrong week.
        QCOMPARE(s7.Anmeldezeiten->Zustaende(), woche);
        QVERIFY(BildschirmfotoSpeichern(s7, QStringLiteral("frmImportAssistent07")));
    }

    void office365()
    {
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent08>(), QStringLiteral("frmImportAssistent08")));
    }
};

QTEST_MAIN(TstBildschirmfotoImportassistent)
#include "tst_bildschirmfoto_importassistent.moc"
