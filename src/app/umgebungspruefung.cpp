/*
 * Tests the values entered in the settings window one after another and gathers every failure as
 * text in one list. Einstellungen reaches the controls by name, so each step can read its field
 * and switch the OK and failure marks beside it. The controller step comes first because later
 * steps build on it: the server generation is read through txtDC and the logon script is looked
 * for under Modul.Domaenencontroller. A failing step does not stop the run. Only the list decides
 * the outcome: empty means passed, anything in it brings up the window and the message.
 */
#include "app/umgebungspruefung.h"

#include "app/adminfreigabe.h"
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/frmMain.h"
#include "app/servergeneration.h"
#include "app/start.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "directory/gruppen.h"
#include "directory/ordner.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString FensterName = QStringLiteral("frmEinstellungen");

// The settings window's controls by their names.
class Einstellungen {
public:
    explicit Einstellungen(QWidget* w) : m_w(w) {}

    // A control that is missing reads as empty text, so the checks treat it like a field left
    // blank.
    QString text(const char* name) const
    {
        auto* f = m_w->findChild<QLineEdit*>(QLatin1String(name));
        return f ? f->text() : QString();
    }
    void textSetzen(const char* name, const QString& text) const
    {
        if (auto* f = m_w->findChild<QLineEdit*>(QLatin1String(name)))
            f->setText(text);
    }
    // Searches for the common base class of check boxes and radio buttons; a missing control
    // counts as not ticked.
    bool angehakt(const char* name) const
    {
        auto* k = m_w->findChild<QAbstractButton*>(QLatin1String(name));
        return k && k->isChecked();
    }
    void zeigen(const char* name, bool sichtbar = true) const
    {
        if (auto* l = m_w->findChild<QLabel*>(QLatin1String(name)))
            l->setVisible(sichtbar);
    }
    // Shows the failure mark, hides the OK mark.
    void fehler(const char* ok, const char* nein) const
    {
        zeigen(nein);
        zeigen(ok, false);
    }
    // The focus moves only while the window is shown.
    void fokus(const char* name) const
    {
        if (!m_w->isVisible())
            return;
        if (auto* f = m_w->findChild<QWidget*>(QLatin1String(name)))
            f->setFocus();
    }
    void neuZeichnen() const
    {
        if (m_w->isVisible())
            m_w->repaint();
    }
    void fortschritt(int wert) const
    {
        if (auto* pb = m_w->findChild<QProgressBar*>(QStringLiteral("PB1")))
            pb->setValue(wert);
    }
    void fortschrittVerbergen() const
    {
        if (auto* pb = m_w->findChild<QProgressBar*>(QStringLiteral("PB1")))
            pb->hide();
    }
    void seite(int index) const
    {
        if (auto* t = m_w->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
            t->setCurrentIndex(index);
    }
    // Any generation that is not w2000 ticks optW2003Server. That button takes over the label from
    // g only when there is one, otherwise its own text stays.
    void generationSetzen(const Servergeneration& g) const
    {
        auto* w2000 = m_w->findChild<QAbstractButton*>(QStringLiteral("optW2000Server"));
        auto* w2003 = m_w->findChild<QAbstractButton*>(QStringLiteral("optW2003Server"));
        if (g.w2000 && w2000)
            w2000->setChecked(true);
        if (!g.w2000 && w2003) {
            w2003->setChecked(true);
            if (!g.beschriftung.isEmpty())
                w2003->setText(g.beschriftung);
        }
    }

private:
    // Not owned; the window must outlive this object.
    QWidget* m_w;
};

// The base folder of a path that continues with placeholders.
QString ohnePlatzhalter(QString pfad)
{
    pfad.remove(QStringLiteral("%OU%\\"));
    pfad.remove(QStringLiteral("%Klasse%\\"));
    pfad.remove(QStringLiteral("%Username%\\"));
    return pfad;
}

} // namespace

void UmgebungPruefenAusfuehren()
{
    // 1. Logon of the directory connection, settings window loaded but not shown.
    const AdsSystemInfo anmeldung = AdsSystemInformation();
    // Step 7 compares this short name with the computer's name to recognise a logon that is only
    // local.
    Modul.Domaene = anmeldung.DomainShortName;
    const QString benutzer = anmeldung.UserName;
    // Both ways out have to reset the pointer: the early return below and step 14.
    WartezeigerSetzen(true);
    QWidget* fenster = FensterHolen(FensterName);
    if (!fenster) {
        // Nothing to check against: the settings stand as they are.
        Modul.UmgebungOK = true;
        Form<frmMain>().zeigen();
        WartezeigerSetzen(false);
        return;
    }
    const Einstellungen e(fenster);
    // The bar runs from 1 to 6 through the steps that always take place; 7 and 8 are reached only
    // with the terminal server switched on.
    e.fortschritt(1);
    QString liste;

    // 2. Domain controller: one that is none is replaced by the schema master.
    QString dc = e.text("txtDC").trimmed().toUpper();
    if (!DomaenencontrollerSuchen(dc)) {
        Meldung(dc + QStringLiteral(" ist KEIN Domänencontroller") + CRLF +
                    QStringLiteral("Versuche den Domänencontroller zu finden..."),
                MB::OK, QString());
        const QString gefunden = SchemaMasterSuchen();
        if (!gefunden.isEmpty()) {
            e.textSetzen("txtDC", gefunden);
            Meldung(QStringLiteral("Domänencontroller gefunden: ") + CRLF + gefunden, MB::Information,
                    QStringLiteral("Domänencontroller wird eingetragen"));
            // A corrected controller is an entry in the list too, so the check still ends with the
            // settings window open and UmgebungOK false, and the user is asked to save.
            liste = QStringLiteral("Domänencontroller war falsch angegeben und wurde neu eingetragen...") +
                    CRLF + QStringLiteral("Bitte Einstellungen neu speichern!") + liste;
            e.zeigen("picServer");
            e.zeigen("picServerNo", false);
            // The running values change at once and not only on saving, since step 12 builds the
            // script path from Modul.Domaenencontroller and not from the field.
            Modul.Domaenencontroller = gefunden;
            Modul.Konfiguration[22] = gefunden;
        }
        // When no schema master was found, dc becomes empty here. A filled field then differs from
        // it in the comparison below, which is how the failure gets into the list.
        dc = gefunden;
    }
    if (e.text("txtDC").trimmed().toUpper() != dc) {
        liste += QStringLiteral("Domänencontroller: ") + CRLF + e.text("txtDC") +
                 QStringLiteral(" ist kein Domänencontroller!") + CRLF;
        // Later failures move the focus on, so in a visible window it ends at the last failing
        // field.
        e.fokus("txtDC");
        e.fehler("picServer", "picServerNo");
    } else {
        e.zeigen("picServer");
    }
    // Clears what the search above may have left behind before the next binding.
    AdsFehlerLoeschen();
    e.neuZeichnen();

    // 3. Server generation from the controller's computer object.
    AdsObjekt rechner = AdsBinden(QStringLiteral("WinNT://") + e.text("txtDC") + QStringLiteral(",computer"));
    // Finding the generation is optional. If the computer does not bind, its version cannot be
    // read or the table has no entry for it, ServerVersion and the option buttons keep their
    // values and the list gets no entry.
    if (rechner.gueltig()) {
        const QVariant version = rechner.Get(QStringLiteral("OperatingSystemVersion"));
        if (rechner.Fehler().ok()) {
            if (const auto g = ServergenerationNachTabelle(version.toString())) {
                Modul.ServerVersion = g->ServerVersion;
                e.generationSetzen(*g);
            }
        }
    }

    // 4.
    Modul.Konfiguration[71] = Betriebssystem();
    e.fortschritt(2);

    // 5. Domain.
    AdsFehlerLoeschen();
    // Binding is the whole test: a domain that gives a valid object counts as found. The part
    // after the comma names the wanted class.
    if (!AdsBinden(QStringLiteral("WinNT://") + e.text("txtDomaene").trimmed() + QStringLiteral(",domain"))
             .gueltig()) {
        liste += QStringLiteral("Domäne: ") + CRLF + e.text("txtDomaene") +
                 QStringLiteral(" nicht gefunden!") + CRLF;
        e.fokus("txtDomaene");
        e.fehler("picDomaene", "picDomaeneNo");
    } else {
        e.zeigen("picDomaene");
    }

    // 6.
    AdsFehlerLoeschen();
    e.neuZeichnen();

    // 7. Logged on to the computer only, not to the domain.
    if (rechner.gueltig() && rechner.Name() == Modul.Domaene)
        liste += QStringLiteral("Sie sind nur lokal am Rechner ") + rechner.Name() +
                 QStringLiteral(" angemeldet!") + CRLF +
                 QStringLiteral("Bitte melden Sie sich erst als Administrator an der Domäne an...") + CRLF;

    // 8. Administrator rights.
    if (!UserIstGruppenmitglied(benutzer))
        liste += QStringLiteral("Sie haben als User ") + benutzer +
                 QStringLiteral(" keine Administratoren-Rechte!") + CRLF +
                 QStringLiteral("Bitte melden Sie sich erst als Domänen-Administrator an der Domäne an...") +
                 CRLF;
    e.fortschritt(3);

    // 9. Home base folder.
    {
        // The placeholders stand for parts that differ from user to user, so only the fixed folder
        // in front of them can be tested here.
        const QString ordner = ohnePlatzhalter(e.text("txtHome"));
        // An empty home path is not let through in advance, as step 10 does with an empty profile
        // path; OrdnerErreichbar decides on it.
        if (!OrdnerErreichbar(ordner)) {
            liste += QStringLiteral("Verzeichnis nicht gefunden: ") + CRLF + ordner + CRLF;
            liste += QStringLiteral("Homeverzeichnispfad: ") + CRLF + ordner +
                     QStringLiteral(" nicht gefunden!") + CRLF;
            e.fokus("txtHome");
            e.fehler("picHome", "picHomeNo");
        } else {
            // The mark only says that the folder can be reached. One without write access keeps
            // its OK mark, yet its entry in the list still makes the check fail.
            e.zeigen("picHome");
            if (!Schreibtest(ordner))
                liste += QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CRLF + ordner + CRLF;
        }
        e.neuZeichnen();
        e.fortschritt(4);
    }

    // 10. Profile base folder; an empty one passes.
    {
        const QString ordner = ohnePlatzhalter(e.text("txtProfil"));
        if (!ordner.isEmpty() && !OrdnerErreichbar(ordner)) {
            liste += QStringLiteral("Profil-Verzeichnis nicht gefunden: ") + CRLF + ordner + CRLF;
            e.fokus("txtProfil");
            e.fehler("picProfil", "picProfilNo");
        } else {
            e.zeigen("picProfil");
            // The test for an empty path is needed again, because an empty path also ends up in
            // this branch and must not be written to.
            if (!ordner.isEmpty() && !Schreibtest(ordner))
                liste += QStringLiteral("Keine Schreibrechte auf Pfad-Profile: ") + CRLF + ordner + CRLF;
        }
        e.neuZeichnen();
        e.fortschritt(5);
    }

    // 11. Standard user container.
    AdsFehlerLoeschen();
    // The text is bound as it stands, without a prefix as in the steps above, so the field has to
    // hold a complete directory path.
    if (!AdsBinden(e.text("txtUserOU")).gueltig()) {
        liste += QStringLiteral("Usercontainer: ") + CRLF + e.text("txtUserOU") +
                 QStringLiteral(" nicht gefunden!") + CRLF;
        e.fokus("txtUserOU");
        e.fehler("picOU", "picOUNo");
    } else {
        e.zeigen("picOU");
    }
    AdsFehlerLoeschen();
    e.neuZeichnen();
    e.fortschritt(6);

    // 12. Standard logon script in the logon share of the configured controller.
    const QString skript = e.text("txtLoginskript");
    // Having no logon script is a valid setting: nothing is looked for and neither mark changes.
    if (!skript.trimmed().isEmpty()) {
        // With the controller DC1 and the script start.bat this is \\DC1\NETLOGON\start.bat.
        const QString datei =
            QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\NETLOGON\\") + skript;
        if (!DateiserverAktiv().dateiExistiert(datei)) {
            liste += QStringLiteral("Loginskript: ") + CRLF + skript +
                     QStringLiteral(" auf Server nicht gefunden!") + CRLF;
            e.fokus("txtLoginskript");
            e.fehler("picLogin", "picLoginNo");
        } else {
            e.zeigen("picLogin");
        }
        e.neuZeichnen();
    }

    // 13. Terminal-server folders; the wait window's line and bar are written, not shown.
    if (e.angehakt("chkTerminalserverAktiv")) {
        frmGeduld& geduld = Form<frmGeduld>();
        struct Ordner {
            int schritt;
            const char* feld;
            const char* suche;
            const char* ok;
            const char* nein;
        };
        // Each row ties a progress step to its field, its search text and its two marks, so a
        // further folder needs only a further row.
        const Ordner ordner[] = {
            {7, "txtTerminalserverPfadProfile", "Suche Terminalserver-Profilverzeichnis...", "picTSProfilOK",
             "picTSProfilNo"},
            {8, "txtTerminalserverPfadHomes", "Suche Terminalserver-Homeverzeichnis...", "picTSHomeOK",
             "picTSHomeNo"},
        };
        for (const Ordner& o : ordner) {
            geduld.ProgressBar1->setValue(o.schritt);
            e.fortschritt(o.schritt);
            const QString text = e.text(o.feld);
            geduld.ausgabeSetzen(QString::fromUtf8(o.suche) + text.trimmed());
            // The path is tested as entered, with no placeholders taken out. An empty one is
            // passed over: it gives no entry and shows no mark.
            if (!text.isEmpty() && !OrdnerErreichbar(text)) {
                liste += QStringLiteral("Pfad: ") + CRLF + text + QStringLiteral(" nicht gefunden!") + CRLF;
                e.fokus(o.feld);
                // Brings the second tab (index 1) to the front together with the failure.
                e.seite(1);
                e.fehler(o.ok, o.nein);
            } else if (!text.isEmpty()) {
                e.zeigen(o.ok);
            }
        }
    }

    // 14.
    e.fortschrittVerbergen();
    // Has to come before the outcome, or the message box would open under the wait pointer.
    WartezeigerSetzen(false);

    // 15. Outcome.
    if (liste.isEmpty()) {
        // Nothing after this uses fenster or e, which keeps a plain pointer to the same window.
        FensterRegister::entladen(fenster);
        Modul.UmgebungOK = true;
    } else {
        // Shown before the message, so that the marks set above can be seen along with the problem
        // list.
        FensterZeigen(FensterName);
        Meldung(liste, MB::Information, QStringLiteral("Einstellungen bitte überprüfen!"));
        Modul.UmgebungOK = false;
    }
}
