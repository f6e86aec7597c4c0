// Pictures of the password windows for the documentation. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_passwort
#include "app/fenster.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "users/frmPasswort.h"
#include "users/frmPasswortGenerator.h"
#include "users/frmPasswortlog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

// Photographs three password windows against one shared test domain. The domain is built once
// before the pictures and released after them, once the windows are unloaded. Two pictures need
// just a few typed fields or a click, while the log window first needs a log, which a writer fills
// under a clock set by the test. The global state in Modul and that clock outlive a single slot,
// so a slot added later inherits them.
class TstBildschirmfotosPasswort : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

private slots:
    void initTestCase()
    {
        m_dom = std::make_unique<TestDomaene>();
        // AngemeldeteDomaene() is asked once the test domain exists, and its answer goes into the
        // global Modul.
        Modul.Domaene = AngemeldeteDomaene();
    }

    void cleanupTestCase()
    {
        // Takes back the fixed clock that protokoll() leaves installed.
        PasswortlogUhrSetzen({});
        // The windows go while the domain they were opened in still exists; releasing the domain
        // first would leave them without it.
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void passwort()
    {
        frmPasswort& w = Form<frmPasswort>();
        w.txtUsername->setText(QStringLiteral("mueller.lena"));
        w.txtPW1->setText(QStringLiteral("Sonne-2024"));
        w.txtPW2->setText(QStringLiteral("Sonne-2024"));
        Aufnehmen(w, QStringLiteral("frmPasswort"));
    }

    void generator()
    {
        frmPasswortGenerator& w = Form<frmPasswortGenerator>();
        w.txtAnzahl->setText(QStringLiteral("20"));
        w.txtLaenge->setText(QStringLiteral("10"));
        // click() emits its signal before it returns, so slots connected directly have run by the
        // time of the picture.
        w.cmdStart->click();
        Aufnehmen(w, QStringLiteral("frmPasswortGenerator"));
    }

    void protokoll()
    {
        // Lines of several writers over a school year, with scrambling on.
        Modul.PasswoerterVerschluesseln = true;
        struct Eintrag {
            const char* zeit;
            const char* login;
            const char* passwort;
            const char* status;
        };
        // Times never fall from row to row, and some rows share a second, such as the two at
        // 07:41:13. One row fails, with a leading blank that is part of its status text, and the
        // same login succeeds 76 seconds later. The last row uses the login and password typed in
        // passwort().
        const Eintrag eintraege[] = {
            {"2024-08-26T07:41:12", "becker.jonas", "Qzuwmkre7#", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:13", "yilmaz.elif", "Hatvrpeb4%", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:13", "schneider.mia", "Lpoaqwtz9!", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:14", "nowak.leon", "Dmhfkxsu3+", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:15", "hoffmann.emilia", "Wjgtbnce6=", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:15", "schulz.noah", "Rvkdpmyx8?", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:16", "koch.hannah", "Tbszwqfa5&", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:17", "richter.paul", "Ncxgehtr2(", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:17", "wolf.lina", "Ofiumzvk7)", "erfolgreich gesetzt!"},
            {"2024-08-26T07:41:18", "kaya.emir", "Gyrlsdnb4/", "erfolgreich gesetzt!"},
            {"2024-09-02T10:15:40", "weber.sophie", "Start-5b", "erfolgreich gesetzt!"},
            {"2024-09-02T10:17:02", "lehmann.f", "Kollegium!24", "erfolgreich gesetzt!"},
            {"2024-09-09T08:02:33", "meyer.finn", "Fuchs2011", "erfolgreich gesetzt!"},
            {"2024-09-16T13:48:05", "schmitt.ella", "Ahorn-77", " FEHLER nicht gesetzt!"},
            {"2024-09-16T13:49:21", "schmitt.ella", "Ahorn-77x", "erfolgreich gesetzt!"},
            {"2024-10-01T07:55:10", "braun.luis", "Vmrkqtsl3$", "erfolgreich gesetzt!"},
            {"2024-10-01T07:55:10", "zimmermann.ida", "Pbwnzgho8*", "erfolgreich gesetzt!"},
            {"2024-10-01T07:55:11", "krueger.ben", "Ecsyavmf6#", "erfolgreich gesetzt!"},
            {"2024-10-01T07:55:11", "hartmann.lea", "Jqdopwre9-", "erfolgreich gesetzt!"},
            {"2024-10-01T07:55:12", "lange.tim", "Uxtfbkgz2%", "erfolgreich gesetzt!"},
            {"2024-10-01T07:55:12", "schwarz.anna", "Ikpvrmhd5!", "erfolgreich gesetzt!"},
            {"2024-11-05T11:20:44", "krause.max", "Regen#2024", "erfolgreich gesetzt!"},
            {"2024-11-18T09:03:17", "peters.lotta", "Eule-Mond8", "erfolgreich gesetzt!"},
            {"2025-01-13T12:30:00", "vogel.emil", "Winter!25", "erfolgreich gesetzt!"},
            {"2025-02-24T07:45:51", "aydin.zeynep", "Kfqwlrnu7+", "erfolgreich gesetzt!"},
            {"2025-02-24T07:45:52", "jung.felix", "Bhtzmcex4=", "erfolgreich gesetzt!"},
            {"2025-02-24T07:45:52", "haas.marie", "Sgaxdvpk3?", "erfolgreich gesetzt!"},
            {"2025-03-10T14:12:09", "fischer.nele", "Tulpe-3c", "erfolgreich gesetzt!"},
            {"2025-03-10T14:13:40", "bauer.karl", "Lehrer#Bk1", "erfolgreich gesetzt!"},
            {"2025-04-07T08:21:36", "mueller.lena", "Sonne-2024", "erfolgreich gesetzt!"},
        };
        PasswortlogSchreiber log;
        for (const Eintrag& e : eintraege) {
            // The texts carry no zone, so Qt reads them as local time.
            const QDateTime zeit = QDateTime::fromString(QLatin1String(e.zeit), Qt::ISODate);
            // The capture is by value because the installed function outlives this pass of the
            // loop; a reference to zeit would dangle. After the last row the clock stays at
            // 2025-04-07 08:21:36.
            PasswortlogUhrSetzen([zeit] { return zeit; });
            // Login and status are read as Latin-1, so an umlaut from a UTF-8 source would come
            // out as two characters there; the password is read as UTF-8.
            log.schreiben(QLatin1String(e.login), QString::fromUtf8(e.passwort), QLatin1String(e.status), true);
        }
        // Closed before the window is fetched, so the window meets a finished log.
        log.schliessen();
        frmPasswortlog& w = Form<frmPasswortlog>();
        w.resize(760, 620);
        // The folder an installation would show instead of the test's temporary one.
        w.lblPfadLogfile->setText(QStringLiteral("/opt/kavrilon/Logs/Passwort/Passwoerter.txt"));
        Aufnehmen(w, QStringLiteral("frmPasswortlog"));
    }
};

QTEST_MAIN(TstBildschirmfotosPasswort)
#include "tst_bildschirmfotos_passwort.moc"
