// The settings window's test button and its two domain-controller helpers.
#include "settings/frmEinstellungen.h"

#include "app/servergeneration.h"
#include "app/start.h"
#include "app/wartetitel.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Leaves the fixed part of a path, the part that can exist before any user does. Each placeholder
// goes together with the backslash after it, in exactly this spelling:
// "\\srv\home\%OU%\%Username%\" becomes "\\srv\home\".
QString ohnePlatzhalter(QString pfad)
{
    pfad.remove(QStringLiteral("%OU%\\"));
    pfad.remove(QStringLiteral("%Klasse%\\"));
    pfad.remove(QStringLiteral("%Username%\\"));
    return pfad;
}

// What moving to the first record of an empty result reports.
AdsFehler keinDatensatz()
{
    return AdsFehler{3021,
                     QStringLiteral("Entweder BOF oder EOF ist True, oder der aktuelle Datensatz wurde "
                                    "gelöscht. Für den angeforderten Vorgang ist ein aktueller Datensatz "
                                    "erforderlich.")};
}

} // namespace

void frmEinstellungen::pruefknoepfeVerbinden()
{
    // Meant to run once, when the buttons exist: a second call would connect them again, and one
    // click would then run its slot twice.
    connect(cmdTesten, &QPushButton::clicked, this, &frmEinstellungen::testen);
    connect(cmdHilfeDomaene, &QToolButton::clicked, this, &frmEinstellungen::domaenencontrollerSuchen);
    connect(cmdHilfeDC, &QToolButton::clicked, this, &frmEinstellungen::domaenencontrollerZeigen);
}

// Works through the numbered steps in order. Most failures set a mark, put the focus on the field
// and add a line to liste, which the summary shows at the end; a later failure takes the focus
// from an earlier one. Two cases stop the test early: a failed or empty search for domain
// controllers, and a missing group container.
void frmEinstellungen::testen()
{
    int zaehler = 0;
    auto schritt = [&](bool anzeigen) {
        // Every call counts, but the bar moves only when anzeigen is true. With the
        // terminal-server check on, nine calls are made against a maximum of 6, so qMin holds the
        // bar at its end.
        ++zaehler;
        if (anzeigen)
            PB1->setValue(qMin(zaehler, PB1->maximum()));
    };
    // The search captions go when the test ends, however it ends; the
    // window's own title is back before the summary shows.
    Wartetitel titel(this, QStringLiteral("Ich suche die eingestellten Objekte..."));
    auto fortschrittstext = [&titel](const QString& text, const QString& wert) {
        titel.setzen(text + wert.trimmed());
    };
    // Each way out after step 1 has to call this, or the wait cursor and the progress bar would
    // stay.
    auto ende = [this] {
        WartezeigerSetzen(false);
        PB1->hide();
    };

    // 1.
    WartezeigerSetzen(true);
    PB1->setRange(0, 6);
    PB1->setValue(0);
    PB1->show();
    QString liste;

    // 2. Automatic detection: the domain and primary controller of the logon.
    const AdsSystemInfo info = AdsSystemInformation();
    // Runs before the checks because they read these fields, and the script check reads
    // Modul.Domaenencontroller. The detected values replace what was typed, and both fields are
    // locked against editing.
    if (chkAutoErkennung->isChecked()) {
        Modul.Domaene = info.DomainShortName;
        txtDomaene->setText(Modul.Domaene);
        QString pdc = info.PDC;
        while (pdc.startsWith(u'\\'))
            pdc.remove(0, 1);
        Modul.Domaenencontroller = pdc;
        txtDC->setText(pdc);
        txtDomaene->setEnabled(false);
        txtDC->setEnabled(false);
    }

    // 3. The logon.
    schritt(true);
    fortschrittstext(QStringLiteral("Suche Domänencontroller..."), txtDC->text());
    // Both names come from the logon, not from the fields, so that the typed domain can be
    // compared with the real one.
    const QString domaenenname = info.DomainShortName;
    const QString rechnername = info.ComputerName;
    if (domaenenname.isEmpty()) {
        Meldung(QStringLiteral("Es konnte kein Domänenname gefunden werden!") + CRLF +
                    QStringLiteral("Eventuell Probleme mit DNS oder WINS-Namensauflösung"),
                MB::Critical, QStringLiteral("Fehler: Kein Domänenname"));
        markeSetzen(picDomaene, picDomaeneNo, false);
        liste += QStringLiteral("Es konnte kein Domänenname gefunden werden!") + CRLF;
    } else {
        markeSetzen(picDomaene, picDomaeneNo, true);
        if (rechnername.isEmpty()) {
            Meldung(QStringLiteral("Es konnte kein Computername festgestellt werden!") + CRLF +
                        QStringLiteral("Eventuell Probleme mit DNS oder WINS-Namensauflösung"),
                    MB::Critical, QStringLiteral("Fehler: Kein Computername"));
            markeSetzen(picServer, picServerNo, false);
            liste += QStringLiteral("Es konnte kein Computername gefunden werden!") + CRLF;
        } else if (rechnername.compare(domaenenname, Qt::CaseInsensitive) == 0) {
            Meldung(QStringLiteral("Sie sind nicht an einer Active Directory Domäne angemeldet!") + CRLF +
                        CRLF + QStringLiteral("Bitte umloggen: (") + txtDomaene->text() + u')',
                    MB::Critical, QStringLiteral("Kavrilon kann nur in einer Windows Domäne arbeiten"));
        }
        // This message stands alone: it adds nothing to liste and sets no mark. The typed text is
        // trimmed first, but letter case counts here, unlike in the comparison above.
        if (txtDomaene->text().trimmed() != domaenenname)
            Meldung(QStringLiteral("Sie sind an Domäne ") + domaenenname + QStringLiteral(" angemeldet!") +
                        CRLF + CRLF + QStringLiteral("Falsche Domäne eingetragen (") + txtDomaene->text() +
                        u')',
                    MB::OK, QString());
    }

    // 4. The domain controllers: servers with NTDS settings in the configuration.
    {
        // NTDS settings objects live in the forest's configuration partition, not in the domain's
        // own, so RootDSE is asked for that partition's name and the search starts there.
        const QString konfiguration = AdsBinden(QStringLiteral("LDAP://RootDSE"))
                                          .Get(QStringLiteral("configurationNamingContext"))
                                          .toString();
        AdsSuchoptionen optionen;
        optionen.seitengroesse = 1000;
        optionen.suchbereich = 2;
        AdsErgebnis e = AdsSuchen(QStringLiteral("SELECT ADsPath FROM 'LDAP://") + konfiguration +
                                      QStringLiteral("' WHERE objectClass='nTDSDSA'"),
                                  optionen);
        // An empty result is turned into an error, so it takes the same path as a failed search:
        // two messages, the second with the error number as its title, and the test ends.
        if (e.ok() && e.datensaetze.isEmpty())
            e.fehler = keinDatensatz();
        if (!e.ok()) {
            Meldung(QStringLiteral("Problem mit der MDAC-Komponente auf Ihrem Rechner!"), MB::OK, QString());
            Meldung(e.fehler.text, MB::OK, QString::number(e.fehler.nummer));
            // Nothing after this point runs, so the lines gathered in liste so far are not shown.
            ende();
            return;
        }
        bool gefunden = false;
        for (const AdsDatensatz& d : std::as_const(e.datensaetze)) {
            // A hit is the settings object, which sits directly below its server. For "CN=NTDS
            // Settings,CN=DC1,CN=Servers,..." the parent is the object whose cn is "DC1", and that
            // name is compared with the field regardless of letter case. Entries that cannot be
            // bound are passed over.
            AdsObjekt ntds = AdsBinden(d.text(QStringLiteral("ADsPath")));
            if (!ntds.gueltig())
                continue;
            AdsObjekt server = AdsBinden(ntds.Parent());
            if (!server.gueltig())
                continue;
            if (server.Get(QStringLiteral("cn")).toString().compare(txtDC->text(), Qt::CaseInsensitive) == 0)
                gefunden = true;
        }
        AdsFehlerLoeschen();
        if (gefunden) {
            // This overrides whatever step 3 set on the same pair of marks, so the controller
            // search has the last word on them.
            markeSetzen(picServer, picServerNo, true);
        } else {
            markeSetzen(picServer, picServerNo, false);
            liste += QStringLiteral("Domänencontroller: ") + CRLF + txtDC->text() +
                     QStringLiteral(" ist kein Domänencontroller dieser Domäne!") + CRLF;
            txtDC->setFocus();
        }
    }

    // 5. Server generation: 5.0 or a later version.
    {
        // The ",computer" suffix restricts the WinNT binding to a computer object of that name.
        AdsObjekt rechner =
            AdsBinden(QStringLiteral("WinNT://") + txtDC->text() + QStringLiteral(",computer"));
        const QVariant version =
            rechner.gueltig() ? rechner.Get(QStringLiteral("OperatingSystemVersion")) : QVariant();
        // A failed bind or read gives an empty generation. Then neither the option buttons nor
        // Modul.ServerVersion change, and nothing is reported, so this step cannot fail the test.
        const QString generation =
            rechner.Fehler().ok() ? ServergenerationGrob(version.toString()) : QString();
        // "W2000" selects the first option; every other generation that is not empty selects the
        // second.
        if (generation == QLatin1String("W2000"))
            optW2000Server->setChecked(true);
        else if (!generation.isEmpty())
            optW2003Server->setChecked(true);
        if (!generation.isEmpty())
            Modul.ServerVersion = generation;
        AdsFehlerLoeschen();
    }

    // 6. Domain object.
    schritt(true);
    fortschrittstext(QStringLiteral("Suche Domäne..."), txtDomaene->text());
    // Step 3 judged the logon domain; this looks up the typed one and sets the same marks again,
    // so its result is the one that stays.
    if (AdsBinden(QStringLiteral("WinNT://") + txtDomaene->text().trimmed() + QStringLiteral(",domain"))
            .gueltig()) {
        markeSetzen(picDomaene, picDomaeneNo, true);
    } else {
        liste += QStringLiteral("Domäne: ") + CRLF + txtDomaene->text() + QStringLiteral(" nicht gefunden!") +
                 CRLF;
        txtDomaene->setFocus();
        markeSetzen(picDomaene, picDomaeneNo, false);
    }
    AdsFehlerLoeschen();

    // 7. and 8. Base folders, created on request.
    auto basisordner = [&](QLineEdit* feld, QLabel* ok, QLabel* nein, const QString& suche,
                           const QString& frage, bool leerErlaubt) {
        schritt(true);
        // Both the check and the creation use the path without placeholders, so no folder is made
        // for a single user or class.
        const QString pfad = ohnePlatzhalter(feld->text());
        fortschrittstext(suche, pfad);
        // With leerErlaubt an empty path passes without any access to the file system. The order
        // matters: the emptiness test has to come before OrdnerErreichbar.
        if ((leerErlaubt && pfad.isEmpty()) || OrdnerErreichbar(pfad)) {
            markeSetzen(ok, nein, true);
            return;
        }
        // The folder is created only after a Yes, since && stops at any other answer. A refusal
        // and a creation that does not return "OK" both end in the same entry in liste.
        if (Meldung(frage + CRLF + CRLF + QStringLiteral("Soll ich den Pfad neu anlegen?"),
                    MB::YesNo + MB::Critical, QStringLiteral("Pfad nicht gefunden")) == MB::AntwortYes &&
            OrdnerAnlegen(pfad) == QLatin1String("OK")) {
            markeSetzen(ok, nein, true);
            return;
        }
        liste += QStringLiteral("Pfad: ") + CRLF + pfad + QStringLiteral(" nicht gefunden!") + CRLF;
        feld->setFocus();
        markeSetzen(ok, nein, false);
    };
    // The home path is required; the profile path below may stay empty.
    basisordner(txtHome, picHome, picHomeNo, QStringLiteral("Suche Homeverzeichnis..."),
                QStringLiteral("Verzeichnispfad zum Homeverzeichnis-Ordner nicht gefunden!"), false);
    basisordner(txtProfil, picProfil, picProfilNo, QStringLiteral("Suche Profilverzeichnis..."),
                QStringLiteral("Verzeichnispfad zum Profilverzeichnis-Ordner nicht gefunden!"), true);

    // 9. User container.
    schritt(true);
    fortschrittstext(QStringLiteral("Suche Container..."), txtUserOU->text());
    // The field's text is bound as it stands, with no prefix added, so it has to hold a complete
    // directory path including its provider.
    if (AdsBinden(txtUserOU->text()).gueltig()) {
        markeSetzen(picOU, picOUNo, true);
    } else {
        liste += QStringLiteral("Usercontainer: ") + CRLF + txtUserOU->text() +
                 QStringLiteral(" nicht gefunden!") + CRLF;
        txtUserOU->setFocus();
        markeSetzen(picOU, picOUNo, false);
    }
    AdsFehlerLoeschen();

    // 10. Group container, when new groups go into one container; a missing one stops the test.
    schritt(optGruppenOUStandard->isChecked());
    if (optGruppenOUStandard->isChecked()) {
        fortschrittstext(QStringLiteral("Suche Container..."), txtGruppenOU->text());
        if (AdsBinden(txtGruppenOU->text()).gueltig()) {
            markeSetzen(picGruppenOUYes, picGruppenOUNo, true);
        } else {
            AdsFehlerLoeschen();
            // Reported at once, because the test ends here without reaching the summary. The
            // remaining steps do not run, and earlier entries in liste are not shown.
            Meldung(QStringLiteral("Gruppencontainer: ") + CRLF + txtGruppenOU->text() +
                        QStringLiteral(" nicht gefunden!"),
                    MB::Critical, QStringLiteral("Fehler!"));
            txtGruppenOU->setFocus();
            markeSetzen(picGruppenOUYes, picGruppenOUNo, false);
            ende();
            return;
        }
        AdsFehlerLoeschen();
    }

    // 11. Logon script in the logon share of the configured controller.
    schritt(true);
    // An empty field means no logon script is set, so there is nothing to look for and nothing to
    // report.
    if (!txtLoginskript->text().isEmpty()) {
        fortschrittstext(QStringLiteral("Suche Loginskript..."), txtLoginskript->text());
        // The field is relative to the logon share: controller "DC1" and "sub\logon.bat" give
        // "\\DC1\NETLOGON\sub\logon.bat".
        const QString datei = QStringLiteral("\\\\") + Modul.Domaenencontroller +
                              QStringLiteral("\\NETLOGON\\") + txtLoginskript->text();
        if (DateiserverAktiv().dateiExistiert(datei)) {
            markeSetzen(picLogin, picLoginNo, true);
        } else {
            liste += QStringLiteral("Loginskript: ") + CRLF + txtLoginskript->text() +
                     QStringLiteral(" auf Server ") + Modul.Domaenencontroller +
                     QStringLiteral(" nicht gefunden!") + CRLF;
            txtLoginskript->setFocus();
            markeSetzen(picLogin, picLoginNo, false);
        }
    }

    // 12. Terminal-server folders: they must exist, nothing is created.
    if (chkTerminalserverAktiv->isChecked()) {
        auto tsOrdner = [&](QLineEdit* feld, QLabel* ok, QLabel* nein, const QString& suche) {
            // The step is counted before the test for an empty path, so the bar does not depend on
            // which fields are filled. An empty path is passed over without a mark or an entry in
            // liste.
            schritt(true);
            const QString pfad = feld->text();
            if (pfad.isEmpty())
                return;
            fortschrittstext(suche, pfad);
            if (OrdnerErreichbar(pfad)) {
                markeSetzen(ok, nein, true);
                return;
            }
            liste += QStringLiteral("Pfad: ") + CRLF + pfad + QStringLiteral(" nicht gefunden!") + CRLF;
            feld->setFocus();
            // Tabs count from 0, so this brings up the second one.
            SSTab1->setCurrentIndex(1);
            markeSetzen(ok, nein, false);
        };
        tsOrdner(txtTerminalserverPfadProfile, picTSProfilOK, picTSProfilNo,
                 QStringLiteral("Suche Terminalserver-Profilverzeichnis..."));
        tsOrdner(txtTerminalserverPfadHomes, picTSHomeOK, picTSHomeNo,
                 QStringLiteral("Suche Terminalserver-Homeverzeichnis..."));
    } else {
        // Not checked this time: no mark of an earlier test stays.
        for (QLabel* marke : {picTSProfilOK, picTSProfilNo, picTSHomeOK, picTSHomeNo})
            marke->setVisible(false);
    }

    // 13. Summary.
    WartezeigerSetzen(false);
    titel.beenden();
    // An empty liste is the sole sign of success. A check added to this test has to append a line
    // when it fails, or the summary will report that all is well.
    if (liste.isEmpty())
        Meldung(QStringLiteral("Alle Einstellungen sind o.k.!"), MB::OK, QString());
    else
        Meldung(liste, MB::Information, QStringLiteral("Einstellungen bitte überprüfen!"));
    // The cursor was already reset before the summary; the progress bar goes only now, after the
    // message has been answered.
    ende();
}

void frmEinstellungen::domaenencontrollerSuchen()
{
    // Any answer other than Yes leaves before the cursor or the title changes, so nothing has to
    // be undone.
    if (Meldung(QStringLiteral("Soll ich alle in Frage kommenden Rechner einlesen?"),
                MB::YesNo + MB::Question, QStringLiteral("DCs im Netz suchen")) != MB::AntwortYes)
        return;
    WartezeigerSetzen(true);
    const Wartetitel titel(this, QStringLiteral("Bitte Geduld! Suche alle Rechner in der Domäne..."));
    const QString konfiguration = AdsBinden(QStringLiteral("LDAP://RootDSE"))
                                      .Get(QStringLiteral("configurationNamingContext"))
                                      .toString();
    // This query uses the LDAP dialect, with base, filter, attribute and scope separated by
    // semicolons, where testen uses the SQL form. It lists the server objects below the sites
    // container and does not look for NTDS settings.
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://cn=sites,") + konfiguration +
                                    QStringLiteral(">;(objectcategory=server);Name;subtree"));
    AdsFehlerLoeschen();
    // Without a partition name the search base is incomplete, so its result is ignored. A failed
    // or empty search ends without a message, and the field keeps its text.
    if (e.ok() && !konfiguration.isEmpty() && !e.datensaetze.isEmpty()) {
        Meldung(QString::number(e.datensaetze.size()) + QStringLiteral(" Server in Domäne"), MB::OK,
                QString());
        // The servers are offered one at a time, and the first Yes ends the round. With three hits
        // and no Yes, three questions follow the count and txtDC stays unchanged.
        for (const AdsDatensatz& d : e.datensaetze) {
            const QString name = d.text(QStringLiteral("Name"));
            if (Meldung(QStringLiteral("Server: ") + name + QStringLiteral(" übernehmen?"), MB::YesNo,
                        QStringLiteral("Domänencontroller auswählen")) == MB::AntwortYes) {
                // Only the field is filled; Modul.Domaenencontroller is not written here.
                txtDC->setText(name);
                break;
            }
        }
    }
    WartezeigerSetzen(false);
}

void frmEinstellungen::domaenencontrollerZeigen()
{
    AdsObjekt rechner = AdsBinden(QStringLiteral("WinNT://") + txtDC->text() + QStringLiteral(",computer"));
    // An unreachable or misspelled computer ends quietly, without a message.
    if (!rechner.gueltig()) {
        AdsFehlerLoeschen();
        return;
    }
    const QString system = rechner.Get(QStringLiteral("OperatingSystem")).toString();
    const QString version = rechner.Get(QStringLiteral("OperatingSystemVersion")).toString();
    AdsFehlerLoeschen();
    // If the object reports an error after the two reads, nothing is shown rather than a message
    // with gaps.
    if (!rechner.Fehler().ok())
        return;
    // With "Windows NT" and "5.2" the message reads "Windows NT Version: 5.2".
    Meldung(system + QStringLiteral(" Version: ") + version, MB::OK, QString());
}
