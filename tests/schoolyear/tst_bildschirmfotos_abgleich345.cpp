// Pictures of steps 3, 4 and 5 of the comparison wizard with a school's
// containers, base folders, access groups and settings for new pupils.
// Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_abgleich345
#include "app/appfenster.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/schoolyear.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

// The content of the pictures is prepared in two places: init fills Modul, default.cfg and the
// plan, and schritte sets the remaining fields by hand just before each picture.
class TstBildschirmfotosAbgleich345 : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_geheim;
    std::unique_ptr<TestDomaene> m_dom;

private slots:

    void init()
    {
        m_geheim = std::make_unique<QTemporaryDir>();
        // Set before the domain and the windows are built, so that the temporary path already
        // applies when they start.
        GeheimnisDateiSetzen(m_geheim->filePath(QStringLiteral("geheim.ini")));
        m_dom = std::make_unique<TestDomaene>();
        AppFensterEintragen();
        SchoolyearFensterEintragen();
        auto& m = Modul;
        m.Domaene = AngemeldeteDomaene();
        // Both base folders are used again below for z[25] and z[33], so Modul and the
        // configuration file name the same places.
        m.PfadHomes = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
        QStringList z;
        for (int i = 1; i <= KonfigurationZeilen; ++i)
            z << QString();
        z[0] = KonfigKopf::Gespeichert + QStringLiteral("28.07.2025 14:12:09");
        z[11] = QStringLiteral("2");
        z[23] = QStringLiteral("1");
        z[24] = QStringLiteral("H:");
        z[25] = m.PfadHomes;
        z[26] = QStringLiteral("True");
        z[27] = z[28] = QStringLiteral("False");
        z[29] = QStringLiteral("True");
        z[30] = QStringLiteral("False");
        z[31] = QStringLiteral("1");
        z[32] = QStringLiteral("1");
        z[33] = m.PfadProfile;
        z[34] = QStringLiteral("0");
        z[35] = z[36] = z[37] = QStringLiteral("1");
        z[47] = QStringLiteral("Lehrer\\Full,Schulleitung\\Read");
        z[48] = QStringLiteral("schueler.cmd");
        z[84] = QStringLiteral("Musteruser");
        z[112] = QStringLiteral("1");
        z[113] = QStringLiteral("[V1].[N*][T2][M2]");
        // Five pairs of lines: the even indices 120 to 128 are set to 1, and the odd index after
        // each holds the text that goes with it.
        for (int i = 120; i <= 128; i += 2)
            z[i] = QStringLiteral("1");
        z[121] = QStringLiteral("SMTP:%givenName%.%sn%@gymnasium-am-see.de");
        z[123] = QStringLiteral("SMTP:%Loginname%@gymamsee.onmicrosoft.com");
        z[125] = QStringLiteral("%Loginname%");
        z[127] = QStringLiteral("%givenName%.%sn%@gymnasium-am-see.de");
        z[129] = QStringLiteral("%Loginname%@gymnasium-am-see.de");
        m_dom->ordner.schreiben(QStringLiteral("Config/default.cfg"),
                                AnsiKodieren(z.join(QStringLiteral("\r\n"))));
        // Plan entries are counted from 1 here. Entries 5, 10 and so on up to 40 get NEU as their
        // old class, which makes 8 of them; the other 32 come from 7a.
        for (int i = 1; i <= 40; ++i)
            PlanEintragAn(i)->KlasseAlt = i % 5 == 0 ? QStringLiteral("NEU") : QStringLiteral("7a");
    }

    void cleanup()
    {
        // The windows are unloaded while the domain still exists. The path for the secrets is then
        // taken back before its directory is deleted, so it does not point into a removed folder.
        FensterRegister::alleEntladen();
        m_dom.reset();
        GeheimnisDateiSetzen(QString());
        m_geheim.reset();
    }

    void schritte()
    {
        auto& s3 = Form<frmAbgleichSchritt03>();
        // The two containers are only text for the picture; this test creates no such units in its
        // domain.
        s3.txtOUAlt->setText(QStringLiteral("LDAP://OU=Klassen,OU=Schueler,DC=gymnasium-am-see,DC=local"));
        s3.txtOUNeu->setText(
            QStringLiteral("LDAP://OU=Klassen 2025-26,OU=Schueler,DC=gymnasium-am-see,DC=local"));
        s3.opt_gg->setChecked(true);
        Aufnehmen(s3);

        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.chkKlassenverzeichnis->setChecked(true);
        s4.txtOrdnerKlassenverzeichnis->setText(QStringLiteral("\\\\DC01\\Schule\\Tausch\\"));
        s4.optVersteckt->setChecked(true);
        // The entry has the same form as those in z[47], a group and a right with a backslash
        // between them.
        s4.lstZugriffGruppen->addItem(QStringLiteral("Sekretariat\\Read"));
        Aufnehmen(s4);

        // The school's groups, which step 5 lists when it opens.
        const QString benutzer = QStringLiteral("CN=Users,") + AdsSystemInformation().DomainDN;
        // These have to exist before the first call for step 5 below; a group added later would be
        // absent from the list the window reads on opening.
        for (const char* g : {"Schueler", "Klasse7a", "Klasse7b", "Lehrer", "Sekretariat"})
            ObjektAnlegen(benutzer, QStringLiteral("group"), QStringLiteral("CN=") + QLatin1String(g),
                          QLatin1String(g));
        auto& s5 = Form<frmAbgleichSchritt05>();
        s5.sevTabStrip1->setCurrentIndex(4);
        // Days 1 to 5 are school days, 0 and 6 the weekend. Hour 18 is excluded, so the last
        // permitted cell is 17 and each school day has 11 of them, 55 of the 168 cells in all.
        // Every cell is set, whatever the grid held before.
        Anmeldezeitenraster& r = *s5.Anmeldezeiten;
        // Nights and the weekend forbidden: school days 7 to 18 o'clock.
        for (int tag = 0; tag < 7; ++tag)
            for (int stunde = 0; stunde < 24; ++stunde)
                r.Zelle(tag, stunde)->zustandSetzen(tag >= 1 && tag <= 5 && stunde >= 7 && stunde < 18);
        Aufnehmen(s5);

        // The groups page: the domain's groups without a refresh, one chosen.
        s5.sevTabStrip1->setCurrentIndex(1);
        // Only an entry that is exactly this text counts. The check has to come before first(),
        // which must not be called on an empty list.
        const auto schueler = s5.lstGruppen->findItems(QStringLiteral("Schueler"), Qt::MatchExactly);
        QVERIFY(!schueler.isEmpty());
        schueler.first()->setSelected(true);
        // The button works on the selection, so the group is selected before the click.
        s5.cmdGruppenEinzeln->click();
        // This window was already pictured above, so the second picture gets a name of its own.
        Aufnehmen(s5, QStringLiteral("frmAbgleichSchritt05_Gruppen"));
    }
};

QTEST_MAIN(TstBildschirmfotosAbgleich345)
#include "tst_bildschirmfotos_abgleich345.moc"
