#include "bulk/homepfadlauf.h"

#include "app/sammelfenster.h"
#include "bulk/homerechte.h"
#include "bulk/ordnervergabe.h"
#include "bulk/pfadregel.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/homefreigabe.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QCoreApplication>

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool istUnc(const QString& p)
{
    return p.startsWith(QLatin1String("\\\\"));
}

struct Lauf {
    Lauf(HomepfadEinstellungen& einstellungen, HomepfadAnzeige& anzeige) : e(einstellungen), a(anzeige) {}
    HomepfadEinstellungen& e;
    HomepfadAnzeige& a;
    HomepfadErgebnis erg;
    QString server;
    // Folders of this run that received moved data: no second move into them.
    QSet<QString> befuellt;
    // A home folder is one user's: never a second one's.
    Ordnervergabe vergabe;

    // One user's values.
    QString login, ordner, lokal, homeWert, freigabename, alt, notiz, verschoben, eintragFehler;
    // The old data's folder the server did not answer for: "<ordner> nicht prüfbar - <grund>".
    QString nichtPruefbar;
    bool umzeigen = false;
    // The share of the name is a leftover of the user's (not named by the
    // account's path): deleted and made again on the new folder as well.
    bool restUmzeigen = false;
    // The folders below this base may not be links.
    QString basis;
    // The old data moved into the new home (empty: none moved).
    Ordnerumzug umzug;
    // The share column: the share made, empty when none serves the folder.
    QString freigabeSpalte;
    // The entries of the new home were written.
    bool geschrieben = false;

    void rechtetabelle()
    {
        HomeRechtetabelleFuellen({login, e.userRecht, e.administrator, e.administratorRecht, e.gruppen});
    }

    // Checks the share name before anything is made: held by another folder
    // it is re-pointed only when it is the user's old home share. An error
    // text when the user must stop.
    QString freigabePruefen()
    {
        umzeigen = false;
        restUmzeigen = false;
        if (freigabename.isEmpty())
            return {};
        if (IstSystemfreigabe(freigabename))
            return QStringLiteral("Freigabe ") + freigabename + QStringLiteral(" ist eine Systemfreigabe");
        const auto vorhanden = DateiserverAktiv().freigabe(server, freigabename);
        if (!vorhanden)
            return {};
        const QString da = QStringLiteral("\\\\") + server + QLatin1Char('\\') + freigabename;
        if (OrdnerGleich(da, ordner))
            return {};
        const bool alteFreigabe = istUnc(alt) && UNC_Server(alt).compare(server, Qt::CaseInsensitive) == 0 &&
                                  UNC_Freigabe(alt).compare(freigabename, Qt::CaseInsensitive) == 0 &&
                                  UNC_Unterpfad(alt).isEmpty();
        if (alteFreigabe) {
            umzeigen = true;
            return {};
        }
        // A leftover of the user's (its folder gone, or the user's own old
        // home) is re-pointed as well: the rule of every home share.
        const Restfreigabe r = HomefreigabeVorhanden(server, lokal, freigabename, login, {basis});
        if (r.art == Restfreigabe::Eigene) {
            restUmzeigen = true;
            return {};
        }
        if (r.art == Restfreigabe::KeineAntwort)
            return QStringLiteral("Freigabe ") + freigabename + QStringLiteral(" nicht prüfbar (") + r.grund +
                   QStringLiteral(")");
        return QStringLiteral("Freigabe ") + freigabename +
               QStringLiteral(" gehört zu einem anderen Ordner (") + vorhanden->pfad +
               (r.grund.isEmpty() ? QString() : QStringLiteral(", ") + r.grund) +
               QStringLiteral(") - die Freigabe entfernen oder umbenennen, dann den Lauf wiederholen");
    }

    // The folder the old data lies in, or empty with the reason in grund
    // (empty grund: nothing to move).
    QString quelleBestimmen(QString& grund)
    {
        grund.clear();
        const QString home = alt.trimmed();
        if (home.isEmpty())
            return {};
        if (!istUnc(home)) {
            grund = QStringLiteral("kein UNC-Pfad");
            return {};
        }
        QString quelle = home;
        bool ok = false;
        const QString basis = UNCzuLokalemPfad(UNC_Freigabe(home), Modul.Domaene, UNC_Server(home), &ok);
        if (ok) {
            // A drive path of the server names another folder here.
            if (!istUnc(basis)) {
                grund = QStringLiteral("nur als Laufwerkspfad des Servers erreichbar");
                return {};
            }
            quelle = basis + UNC_Unterpfad(home);
        }
        while (quelle.endsWith(QLatin1Char('\\')))
            quelle.chop(1);
        if (!OrdnerGehoertUser(home, login) || !OrdnerGehoertUser(quelle, login)) {
            grund = QStringLiteral("möglicherweise gemeinsames Homeverzeichnis");
            return {};
        }
        if (const QString schutz = OrdnerGeschuetzt(quelle, login); !schutz.isEmpty()) {
            grund = QStringLiteral("geschützt: ") + schutz;
            return {};
        }
        if (OrdnerGleich(quelle, ordner)) {
            grund = QStringLiteral("gleicher Ordner");
            return {};
        }
        if (OrdnerIneinander(quelle, ordner)) {
            grund = QStringLiteral("Ordner liegen ineinander");
            return {};
        }
        if (befuellt.contains(ordner.toCaseFolded())) {
            grund = QStringLiteral("Ziel bereits von einem anderen User befüllt");
            return {};
        }
        // A source the server does not answer for is neither missing nor
        // empty: the user stops with its path on the data.
        const Ordnersicht s = OrdnerSehen(quelle);
        if (s.unbekannt()) {
            nichtPruefbar = s.text(quelle);
            return {};
        }
        if (s.weg()) {
            grund = QStringLiteral("nicht vorhanden");
            return {};
        }
        if (s.leer())
            return {}; // nothing in it
        return quelle;
    }

    // The data move (Ordnerumzug: copied, checked, then the source removed;
    // on a failure the data stays whole at its source); false when it failed
    // (the user ends, path and share stay).
    bool datenUebernehmen()
    {
        QString grund;
        nichtPruefbar.clear();
        const QString quelle = quelleBestimmen(grund);
        if (!nichtPruefbar.isEmpty()) {
            a.info(QStringLiteral("FEHLER! ") + nichtPruefbar);
            verschoben = QStringLiteral("Fehler!");
            eintragFehler = QStringLiteral("Daten nicht übernommen, ") + nichtPruefbar;
            Debuglog(QStringLiteral("FEHLER! ") + eintragFehler);
            return false;
        }
        if (quelle.isEmpty()) {
            if (!grund.isEmpty()) {
                notiz += QStringLiteral("Daten nicht übernommen (") + grund + QStringLiteral("): ") + alt +
                         QLatin1Char(' ');
                Debuglog(QStringLiteral("Sammeländerung - Daten nicht übernommen (") + grund +
                         QStringLiteral("): ") + alt + QStringLiteral(" -> ") + ordner);
            }
            return true;
        }
        a.info(QStringLiteral("Daten werden übernommen: ") + quelle);
        Debuglog(QStringLiteral("Robocopy.exe \"") + quelle + QStringLiteral("\" \"") + ordner +
                 QStringLiteral("\" /MOVE /COPY:DATSOU /E /R:2 /W:1 /NFL /NDL /LOG+:\"") +
                 ProgrammUnterpfad(QStringLiteral("Logs/Debug/Robocopy_log.txt")) + QStringLiteral("\""));
        umzug.basis = basis;
        umzug.teile = {Ordnerumzug::Teil{quelle, ordner}};
        const QString f = umzug.ausfuehren();
        if (f.isEmpty()) {
            const QString t = QStringLiteral("OK! Ordner: ") + quelle +
                              QStringLiteral(" erfolgreich nach: ") + ordner + QStringLiteral(" verschoben!");
            Debuglog(t);
            a.info(t);
            befuellt.insert(ordner.toCaseFolded());
            verschoben = QStringLiteral("OK");
            return true;
        }
        umzug.teile.clear();
        a.info(QStringLiteral("FEHLER! Ordner: ") + quelle + QStringLiteral(" nicht nach: ") + ordner +
               QStringLiteral(" verschoben! ") + f);
        verschoben = QStringLiteral("Fehler!");
        eintragFehler = QStringLiteral("Daten nicht übernommen, ") + quelle +
                        QStringLiteral(" bleibt erhalten (") + f + QStringLiteral(")");
        Debuglog(QStringLiteral("FEHLER! ") + eintragFehler);
        return false;
    }

    // The share of the new home. A share that could not be made leaves the
    // path on the folder itself, so that it reaches the data, and is
    // returned as the row's error, as is one made without Everyone's access
    // (the path follows that one). A failure reported for a share the
    // server has all the same (the reply was lost) is none.
    QString freigabeAnlegen()
    {
        if (e.freigabe == Homefreigabe::Keine) {
            Debuglog(QStringLiteral("Sammeländerung - Einstellung: Home ohne Freigabe: ") + ordner);
            return {};
        }
        while (lokal.contains(QStringLiteral("\\\\")))
            lokal.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        a.info(QStringLiteral("Gebe Homeverzeichnis frei ... \\\\") + server + QLatin1Char('\\') +
               freigabename);
        std::optional<int> limit;
        if (e.userLimit) {
            bool ok = false;
            const int n = e.useranzahl.trimmed().toInt(&ok);
            if (ok && n >= 1 && n <= 99)
                limit = n;
        }
        const QString beschreibung = QStringLiteral("Home von ") + login;
        const auto anlegen = [&] {
            std::optional<int> m = limit;
            return FreigabeAnlegen(server, lokal, freigabename, std::nullopt, beschreibung, m);
        };
        if (umzeigen || restUmzeigen) {
            // The user's old home share (or a leftover of the user's) now
            // points at the new folder; one that cannot go makes the creation
            // below fail and report it.
            if (const int weg = FreigabeLoeschen(freigabename, server); weg != 0)
                Debuglog(QStringLiteral("FEHLER! Freigabe ") + freigabename +
                         QStringLiteral(" nicht gelöscht: ") + QString::number(weg));
        }
        QString r = anlegen();
        if (r == QLatin1String("22") || umzeigen || restUmzeigen) {
            if (e.userLimit)
                notiz =
                    QStringLiteral(" Share ") + freigabename +
                    QStringLiteral(" bereits unter gleichem Namen vorhanden - gelöscht und neu angelegt!");
            else
                notiz += QStringLiteral(" Share ") + freigabename +
                         QStringLiteral(
                             " bereits unter gleichem Namen vorhanden - Freigabe gelöscht und neu angelegt!");
            if (r == QLatin1String("22")) {
                if (const int weg = FreigabeLoeschen(freigabename, server); weg != 0)
                    Debuglog(QStringLiteral("FEHLER! Freigabe ") + freigabename +
                             QStringLiteral(" nicht gelöscht: ") + QString::number(weg));
                r = anlegen();
            }
            Debuglog(r + QStringLiteral(" -> Vorhandene Freigabe gelöscht und neu angelegt: ") +
                     freigabename);
        } else {
            Debuglog(r + QStringLiteral(" -> Freigabe neu angelegt: ") + freigabename);
        }
        freigabeSpalte = freigabename;
        if (r == QLatin1String("OK") || r == QLatin1String("22"))
            return {};
        if (r.startsWith(QLatin1String("FEHLER! Freigabe ")))
            return r.mid(8);
        if (const auto da = DateiserverAktiv().freigabe(server, freigabename);
            da && BackslashEntfernen(da->pfad).compare(BackslashEntfernen(lokal), Qt::CaseInsensitive) == 0) {
            Debuglog(QStringLiteral("Freigabe ") + freigabename + QStringLiteral(" trotz Fehler vorhanden: ") + r);
            return {};
        }
        freigabeSpalte.clear();
        homeWert = ordner;
        const QString f = QStringLiteral("Freigabe ") + freigabename + QStringLiteral(" nicht angelegt - ") +
                          (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r) +
                          QStringLiteral(" - Homepfad auf den Ordner");
        Debuglog(QStringLiteral("FEHLER! ") + f);
        return f;
    }

    // True when the account holds the home path all the same after a write
    // reported failed (the reply was lost).
    bool homeSteht()
    {
        AdsObjekt frisch = AdsBinden(WinntUserPfad(Modul.Domaene, login));
        const bool steht =
            frisch.gueltig() && frisch.HomeDirectory().trimmed().compare(homeWert, Qt::CaseInsensitive) == 0;
        AdsFehlerLoeschen();
        return steht;
    }

    void eintraege(AdsObjekt& user)
    {
        if (e.anlegen) {
            user.setHomeDirDrive(e.laufwerk);
            if (user.Fehlernummer() != 0)
                eintragFehler = user.Fehlertext();
            user.setHomeDirectory(homeWert);
            if (user.Fehlernummer() != 0)
                eintragFehler = user.Fehlertext();
        } else {
            const QString pfad = FindUser(login);
            AdsObjekt ldap = pfad == UserNichtGefunden ? AdsObjekt() : AdsBinden(pfad);
            if (!ldap.gueltig()) {
                eintragFehler = ldap.Fehlertext().isEmpty() ? UserNichtGefunden : ldap.Fehlertext();
            } else {
                ldap.PutEx(1, QStringLiteral("homeDirectory"), QVariant());
                ldap.PutEx(1, QStringLiteral("homeDrive"), QVariant());
                if (!ldap.SetInfo())
                    eintragFehler = ldap.Fehlertext();
                // The WinNT object would write back the values it read.
                user = AdsBinden(WinntUserPfad(Modul.Domaene, login));
            }
        }
        if (eintragFehler.isEmpty() && user.gueltig() && !user.SetInfo() && !(e.anlegen && homeSteht()))
            eintragFehler = user.Fehlertext().isEmpty() ? QStringLiteral("Homepfad nicht gesetzt") : user.Fehlertext();
        geschrieben = eintragFehler.isEmpty();
    }

    void zeile()
    {
        // A row whose entries were not written shows the path the account keeps.
        const bool bleibt = e.anlegen && !geschrieben && !eintragFehler.isEmpty();
        const QStringList spalten{bleibt ? alt : homeWert, bleibt ? QString() : freigabeSpalte, verschoben};
        if (!eintragFehler.isEmpty()) {
            ++erg.fehler;
            erg.fehlertext += eintragFehler + CrLf;
            a.zeile(login, 4, spalten + QStringList{QStringLiteral("Fehler! ") + eintragFehler});
        } else {
            ++erg.erfolg;
            a.zeile(login, 3,
                    spalten + QStringList{notiz.isEmpty() ? QStringLiteral("erfolgreich angelegt!") : notiz});
        }
    }

    // One user; false when the run must stop.
    bool user()
    {
        const Userpfad p = UserpfadBilden(e.muster, login);
        ordner = p.pfad;
        while (ordner.endsWith(QLatin1Char('\\')))
            ordner.chop(1);
        switch (e.freigabe) {
        case Homefreigabe::Versteckt:
            freigabename = login + QLatin1Char('$');
            homeWert = QStringLiteral("\\\\") + server + QLatin1Char('\\') + freigabename;
            break;
        case Homefreigabe::Normal:
            freigabename = login;
            homeWert = QStringLiteral("\\\\") + server + QLatin1Char('\\') + freigabename;
            break;
        case Homefreigabe::Keine:
            freigabename.clear();
            homeWert = p.pfad;
            break;
        }
        if (!e.anlegen) {
            homeWert.clear();
            freigabename.clear();
        }

        a.info(QStringLiteral("Verbinde mich mit User ") + login + QStringLiteral(" ..."));
        const QString winnt = WinntUserPfad(Modul.Domaene, login);
        AdsObjekt user = winnt.isEmpty() ? AdsObjekt() : AdsBinden(winnt);
        if (!user.gueltig()) {
            eintragFehler = user.Fehlertext().isEmpty() ? UserNichtGefunden : user.Fehlertext();
            zeile();
            return true;
        }
        alt = user.HomeDirectory();
        user.FehlerLoeschen();

        if (!e.anlegen) {
            notiz = QStringLiteral("Eintrag Homedirectory entfernt");
            a.info(QStringLiteral("Entferne Eintrag Homes bei...") + login);
            eintraege(user);
            a.info(QStringLiteral("Homeverzeichnis-Einträge geändert für User ") + login);
            zeile();
            return true;
        }
        if (!p.ok()) {
            eintragFehler = p.fehler;
            zeile();
            return true;
        }
        // A link on the way to the folder would carry the home out of the base.
        if (const Verknuepfungsbefund v = VerknuepfungAufPfad(ordner, basis); !v.frei()) {
            eintragFehler = QStringLiteral("Ordner ") + ordner + QStringLiteral(" wird nicht verwendet (") + v.text() +
                            QStringLiteral(")");
            zeile();
            return true;
        }
        rechtetabelle();
        const QString freigabeteil = UNCPfadPruefen(p.pfad);
        lokal = FreigabePfad(freigabeteil, Modul.Domaene, server) + UNC_Unterpfad(p.pfad);
        while (lokal.endsWith(QLatin1Char('\\')))
            lokal.chop(1);
        QString schutz = OrdnerGeschuetzt(ordner, login);
        if (schutz.isEmpty())
            schutz = vergabe.pruefen(ordner, login);
        if (!schutz.isEmpty()) {
            eintragFehler = QStringLiteral("Ordner ") + ordner + QStringLiteral(" wird nicht verwendet (") +
                            schutz + QStringLiteral(")");
            zeile();
            return true;
        }
        if (const QString f = freigabePruefen(); !f.isEmpty()) {
            eintragFehler = f;
            zeile();
            return true;
        }
        vergabe.vergeben(ordner, login);

        a.info(QStringLiteral("Lege Homeverzeichnis an ...") + ordner + QStringLiteral(" auf ") + server);
        const DateiErgebnis r = OrdnerAnlegenRekursiv(ordner);
        if (r.nummer == VBFehler::DateiExistiert)
            notiz += QStringLiteral("Vorhandenes Verzeichnis (") + ordner + QStringLiteral(") verwendet! ");
        else if (r.nummer == VBFehler::PfadNichtGefunden)
            notiz += QStringLiteral("Unterverzeichnisse ergänzt: ") + OrdnerAnlegen(ordner);
        // Made (or there) only as the server says; the run halts at a
        // folder it did not make or cannot see, and the row says why.
        if (const Ordnersicht s = OrdnerSehen(ordner, {}, false); !s.da()) {
            eintragFehler = SammelordnerNichtErstellt(ordner, s.unbekannt() ? s.text(ordner) : QString());
            zeile();
            Meldung(QStringLiteral("Fehler!") + CrLf + QStringLiteral("Verzeichnis ") + ordner +
                        QStringLiteral(" konnte nicht erstellt werden. "),
                    MB::Critical, QStringLiteral("User: ") + login);
            Meldung(QStringLiteral("Abbruch der Sammeländerung") + CrLf +
                        QStringLiteral("Bitte den Pfad überprüfen!"),
                    MB::Critical, QStringLiteral("Abbruch"));
            return false;
        }
        a.info(QStringLiteral("Setze ") + QString::number(Modul.ACLEintraegeAnzahl) +
               QStringLiteral(" x Rechte auf...") + ordner + QStringLiteral(" auf ") + server);
        // The new home the server stopped answering for after the data was
        // moved there (the move checked the copy): not made again; the path
        // follows the data and the row names the folder.
        QString nichtPruefbar;
        if (e.datenuebernahme) {
            if (!datenUebernehmen()) {
                zeile();
                return true;
            }
            // Gone after the copy: made anew.
            const Ordnersicht nachher = OrdnerSehen(ordner, {}, false);
            if (nachher.unbekannt()) {
                nichtPruefbar = nachher.text(ordner);
            } else if (nachher.weg()) {
                Debuglog(QStringLiteral("Fehler! Home-Verzeichnis ") + ordner +
                         QStringLiteral(" nach RoboCopy nicht mehr vorhanden"));
                a.info(QStringLiteral("Lege Homeverzeichnis nochmals an ...") + ordner +
                       QStringLiteral(" auf ") + server);
                if (const DateiErgebnis f = OrdnerAnlegenRekursiv(ordner); f.ok()) {
                    Debuglog(QStringLiteral("Homeverzeichnis ") + ordner + QStringLiteral(" neu angelegt!"));
                } else {
                    eintragFehler = QStringLiteral("Homeverzeichnis ") + ordner +
                                    QStringLiteral(" nicht angelegt - ") + f.text;
                    Debuglog(QStringLiteral("FEHLER! ") + eintragFehler);
                }
                e.rechteSetzen = true;
                a.rechteAnhaken();
            }
        }
        // A folder without its rights is no finished home: the row says so
        // (share and path still follow, so the data stays reachable).
        QString rechte;
        if (!VererbungZuruecksetzen(ordner))
            rechte = QStringLiteral("Vererbung von ") + ordner + QStringLiteral(" nicht zurückgesetzt");
        if (e.rechteSetzen)
            if (const QString r = HomeordnerRechteSetzen(ordner); !r.isEmpty() && rechte.isEmpty())
                rechte = QStringLiteral("Rechte auf ") + ordner + QStringLiteral(" nicht gesetzt - ") + r;
        const QString freigabe = freigabeAnlegen();
        eintraege(user);
        if (!eintragFehler.isEmpty() && !umzug.teile.isEmpty() && !umzeigen) {
            // The path stays on the old folder: the data goes back to it.
            const QString rest = umzug.zurueck();
            verschoben = QStringLiteral("Fehler!");
            eintragFehler += QStringLiteral(" - Homepfad bleibt ") + alt +
                             (rest.isEmpty() ? QStringLiteral(", die Daten liegen wieder dort")
                                             : QStringLiteral(" - ") + rest);
        }
        for (const QString& f : {nichtPruefbar, freigabe, rechte})
            if (!f.isEmpty() && eintragFehler.isEmpty()) {
                eintragFehler = f;
                Debuglog(QStringLiteral("FEHLER! ") + f);
            }
        a.info(QStringLiteral("Homeverzeichnis-Einträge geändert für User ") + login);
        zeile();
        return true;
    }
};

} // namespace

QString MusterBasis(const QString& muster)
{
    const QString m = muster.trimmed();
    const qsizetype platzhalter = m.indexOf(QLatin1Char('%'));
    QString b = platzhalter < 0 ? m : m.left(platzhalter);
    if (platzhalter >= 0 && !b.endsWith(QLatin1Char('\\')))
        b = b.left(b.lastIndexOf(QLatin1Char('\\')) + 1);
    while (b.endsWith(QLatin1Char('\\')))
        b.chop(1);
    return b;
}

QStringList HomepfadSpalten()
{
    return {QStringLiteral("Loginname"), QStringLiteral("Homedirectory"), QStringLiteral("Homeshare"),
            QStringLiteral("Datenübernahme"), QStringLiteral("Meldung")};
}

HomepfadErgebnis HomepfadeSetzen(const QStringList& logins, HomepfadEinstellungen& e,
                                 HomepfadAnzeige& anzeige)
{
    Lauf l(e, anzeige);
    const QString muster = e.muster.trimmed();
    // A pattern that is no UNC path names no share: its message once, no change.
    if (e.anlegen && !istUnc(muster)) {
        UNCPfadPruefen(muster);
        l.erg.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return l.erg;
    }
    l.server = e.muster.mid(2).section(QLatin1Char('\\'), 0, 0);
    l.basis = MusterBasis(muster);
    DomaeneFuellen();
    anzeige.vorbereiten(HomepfadSpalten(), int(logins.size()));
    anzeige.info(QStringLiteral("Ändere Homeverzeichnis der ausgewählten User ..."));
    AdsFehlerLoeschen();
    for (int i = 0; i < logins.size(); ++i) {
        // Closing the window, or a confirmed cancel, stops the run before the next user is shown.
        if (anzeige.anhalten() || SammelAbbruchBestaetigt()) {
            l.erg.ende = HomepfadErgebnis::Ende::Abgebrochen;
            return l.erg;
        }
        anzeige.userWaehlen(i);
        l.login = logins.at(i);
        l.notiz.clear();
        l.verschoben.clear();
        l.eintragFehler.clear();
        l.alt.clear();
        l.lokal.clear();
        l.umzeigen = false;
        l.restUmzeigen = false;
        l.umzug = {};
        l.freigabeSpalte.clear();
        l.geschrieben = false;
        const bool weiter = l.user();
        AdsFehlerLoeschen();
        if (!weiter) {
            l.erg.ende = HomepfadErgebnis::Ende::Angehalten;
            return l.erg;
        }
        QCoreApplication::processEvents();
    }
    const int n = int(logins.size());
    anzeige.abschliessen(QString::number(l.erg.erfolg) + QStringLiteral(" von ") + QString::number(n) +
                         QStringLiteral(" Datensätzen geändert"));
    SammelordnerEnde(n, l.erg.fehler, l.erg.fehlertext);
    return l.erg;
}
