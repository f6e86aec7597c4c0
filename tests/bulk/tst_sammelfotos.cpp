// Pictures of the account windows of the bulk changes for the documentation,
// each with a class of 28 pupils taken over. Saved only when KAV_SCREENSHOTS
// names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_sammelfotos
#include "hlp_fotoschule.h"

#include "app/appfenster.h"
#include "app/hlp_sammelfenster.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Abteilung.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "bulk/frmSammel_Anzeigename.h"
#include "bulk/frmSammel_Konten.h"
#include "bulk/frmSammel_Loginskript.h"
#include "bulk/frmSammel_Office365.h"
#include "bulk/frmSammel_Passwort.h"
#include "bulk/frmSammel_Workstations.h"
#include "core/meldung.h"
#include "logonscripts/logonscripts.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"
#include "workstations/workstations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Each slot opens one bulk-change window on a fresh embedded domain, fills in a telling state and
// passes the window to Aufnehmen. The slots make no checks of their own; they drive the real
// widgets, so the picture shows what clicks and typing produce. init() builds the domain and the
// class before each slot, oeffnen() hands over that class's logins and shows the window, and
// cleanup() takes both down again, so no slot sees another's state.
class TstSammelFotos : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    fototest::Klasse m_k;

    // The logins are handed over before Form<T>() fetches the window, so they are already there
    // when it loads and activates. Form_Activate is called directly, which runs the handler before
    // the slot goes on. The size is a default; slots with wider content resize afterwards.
    template <class T> T& oeffnen()
    {
        sammeltest::uebergeben(m_k.logins);
        T& f = Form<T>();
        f.resize(820, 560);
        f.zeigen();
        f.Form_Activate();
        return f;
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
        WorkstationsFensterEintragen();
        LogonscriptsFensterEintragen();
    }
    void init()
    {
        // The domain must exist first: the short name is read from it, and the class 7b is then
        // created in it.
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        m_k = fototest::klasseAnlegen(QStringLiteral("7b"));
    }
    void cleanup()
    {
        // Windows are unloaded while the domain they worked on still exists; only then is it
        // destroyed.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void frmSammel_Konten_()
    {
        auto& f = oeffnen<frmSammel_Konten>();
        f.optKonto_Deaktiviert->click();
        f.optAm->click();
        f.txtExpiration->setText(QStringLiteral("31.07.2027"));
        Aufnehmen(f);
    }
    void frmSammel_employeeID_()
    {
        auto& f = oeffnen<frmSammel_employeeID>();
        Aufnehmen(f);
    }
    void frmSammel_Abteilung_()
    {
        auto& f = oeffnen<frmSammel_Abteilung>();
        Aufnehmen(f);
    }
    void frmSammel_Loginskript_()
    {
        auto& f = oeffnen<frmSammel_Loginskript>();
        f.txtLoginskript->setText(QStringLiteral("schueler.vbs"));
        Aufnehmen(f);
    }
    void frmSammel_Workstations_()
    {
        auto& f = oeffnen<frmSammel_Workstations>();
        // The answer has to be queued before the click, because ticking this box raises a message
        // during the click itself.
        m_d->meldungen.antworten = {MB::AntwortOK};
        f.chkNurDieseWorkstations->click();
        for (const char* n : {"R107-PC01", "R107-PC02", "R107-PC03", "R107-PC04", "R107-LEHRER"}) {
            f.txtWorkstation->setText(QString::fromLatin1(n));
            f.cmdHinzufuegen->click();
        }
        // Leaves the entry box empty in the picture, whatever the last addition left in it.
        f.txtWorkstation->clear();
        Aufnehmen(f);
    }
    void frmSammel_Passwort_()
    {
        // These settings are in place before oeffnen() loads the window, so anything it reads
        // while loading finds them.
        Modul.Konfiguration[59] = QStringLiteral("10");
        Modul.Konfiguration[133] = QStringLiteral("#+-!");
        Modul.Konfiguration[134] = QStringLiteral("iI1l oO0");
        auto& f = oeffnen<frmSammel_Passwort>();
        f.resize(860, 640);
        f.chkPasswort->click();
        f.optKomplex->click();
        Aufnehmen(f);
    }
    void frmSammel_Anmeldezeiten_()
    {
        Modul.Konfiguration[85] = QString();
        auto& f = oeffnen<frmSammel_Anmeldezeiten>();
        f.resize(1180, 640);
        Anmeldezeitenraster& r = *f.raster;
        r.LoginzeitenBeschraenken(true);
        r.txtMusteruser->setText(QStringLiteral("Muster7b"));
        // Clears the whole grid first, so only the cells set below are on: days 1 to 5 with hours
        // 7 to 16, since 17 is excluded, which makes 50 cells.
        r.AlleSetzen(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                r.ZelleSetzen(AnmeldezeitenKnopfInZelle(tag, stunde), true);
        Aufnehmen(f);
    }
    void frmSammel_Office365_()
    {
        // The step of 2 sets 121, 123, 125, 127 and 129 and leaves the even numbers between them
        // alone.
        for (int i = 121; i <= 129; i += 2)
            Modul.Konfiguration[i] = QStringLiteral("1");
        auto& f = oeffnen<frmSammel_Office365>();
        f.resize(1000, 640);
        f.txtUPN->setText(QStringLiteral("%Loginname%@schule.de"));
        f.txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@schule.de"));
        f.txtMailaddress->setText(QStringLiteral("%givenName%.%sn%@schule.de"));
        f.txtTargetaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@schule.mail.schule.de"));
        f.txtMailNickname->setText(QStringLiteral("%givenName%.%sn%"));
        f.txtPreferredLanguage->setText(QStringLiteral("de-DE"));
        Aufnehmen(f);
    }
    void frmSammel_Anzeigename_()
    {
        auto& f = oeffnen<frmSammel_Anzeigename>();
        f.resize(960, 600);
        f.txtAnzeigename->setText(QStringLiteral("%Nachname%, %Vorname% (%Klasse%)"));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstSammelFotos)
#include "tst_sammelfotos.moc"
