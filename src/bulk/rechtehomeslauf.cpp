/*
 * Resets the rights on the home folder of each login in turn. The user object yields the home path
 * and the server's local path of the folder, which is rewritten to a drive share path, checked,
 * made when missing and then righted. A refused folder or a failed rights call costs one error row
 * and the run goes on; a folder that is not there after the attempt to make it ends the run.
 */
#include "bulk/rechtehomeslauf.h"

#include "app/sammelfenster.h"
#include "bulk/ordnervergabe.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A drive path of the server ("D:\Homes\x") as the program reaches it: through
// the server's drive share.
QString ueberLaufwerksfreigabe(const QString& pfad, const QString& server)
{
    // Example: "D:\Homes\x" with the server SRV1 captures "D" and "\Homes\x" and gives
    // "\\SRV1\D$\Homes\x". A bare "D:" matches too, while "D:Homes" or a UNC path does not and
    // comes back unchanged.
    static const QRegularExpression laufwerk(QStringLiteral("^([A-Za-z]):(\\\\.*)?$"));
    const auto m = laufwerk.match(pfad);
    if (!m.hasMatch() || server.isEmpty())
        return pfad;
    return QStringLiteral("\\\\") + server + QLatin1Char('\\') + m.captured(1).toUpper() + QLatin1Char('$') +
           m.captured(2);
}

} // namespace

QStringList RechteHomesSpalten()
{
    return {QStringLiteral("Loginname"), QStringLiteral("Pfad Homedirectory"), QStringLiteral("Homeshare"),
            QString(), QStringLiteral("Meldung")};
}

HomepfadErgebnis RechteHomesSetzen(const QStringList& logins, const HomeRechtetabelle& tabelle,
                                   SammelordnerAnzeige& anzeige)
{
    HomepfadErgebnis erg;
    DomaeneFuellen();
    anzeige.vorbereiten(RechteHomesSpalten(), int(logins.size()));
    anzeige.info(QStringLiteral("Ändere Homeverzeichnis der ausgewählten User ..."));
    Dateiserver& ds = DateiserverAktiv();
    // The rights of a folder are reset for one user: never for a second one.
    Ordnervergabe vergabe;
    for (int i = 0; i < logins.size(); ++i) {
        // Closing the window, or a confirmed cancel, stops the run before the next user is shown.
        if (anzeige.anhalten() || SammelAbbruchBestaetigt()) {
            erg.ende = HomepfadErgebnis::Ende::Abgebrochen;
            return erg;
        }
        anzeige.userWaehlen(i);
        AdsFehlerLoeschen();
        const QString login = logins.at(i);
        anzeige.info(QStringLiteral("Verbinde mich mit User ") + login + QStringLiteral(" ..."));
        const QString winnt = WinntUserPfad(Modul.Domaene, login);
        // An invalid user object leaves home and ordner empty. The checks on the folder are then
        // skipped, and the existence test further down stops the whole run with Ende::Angehalten.
        AdsObjekt user = winnt.isEmpty() ? AdsObjekt() : AdsBinden(winnt);
        QString home, ordner;
        if (user.gueltig()) {
            home = user.HomeDirectory();
            const QString ads = user.ADsPath();
            user.FehlerLoeschen();
            // The login goes into a copy for this user, so the caller's table stays without one.
            // HomeordnerRechteSetzen later gets only the folder, so the table must have been
            // filled for this login by then.
            HomeRechtetabelle t = tabelle;
            t.login = login;
            HomeRechtetabelleFuellen(t);
            bool ok = false;
            ordner = HomeLokalerPfad(ads, &ok);
            if (!ok)
                ordner.clear();
        }
        // The lambda captures by reference and shows ordner as it stands at the call: the local
        // path for a home that is not UNC, the drive share path after that. The count and the
        // collected text go to SammelordnerEnde at the end.
        const auto fehlerzeile = [&](const QString& text) {
            ++erg.fehler;
            erg.fehlertext += text + CrLf;
            anzeige.zeile(login, 4, {ordner, home, QString(), QStringLiteral("Fehler! ") + text});
        };
        // A home that is a drive path names a folder of another computer.
        if (!ordner.isEmpty() && !home.startsWith(QLatin1String("\\\\"))) {
            fehlerzeile(QStringLiteral("Homeverzeichnis ") + home + QStringLiteral(" ist kein UNC-Pfad"));
            continue;
        }
        // The server of the home share is also the one whose drive share is used: "\\SRV1\anna"
        // with the local path "D:\Homes\anna" becomes "\\SRV1\D$\Homes\anna". The checks below
        // then see the same path that is made and righted.
        ordner = ueberLaufwerksfreigabe(ordner, UNC_Server(home));
        if (!ordner.isEmpty()) {
            // Both checks answer with the reason for a refusal, and an empty text lets the folder
            // pass. The second is asked only when the first has no objection.
            QString schutz = OrdnerGeschuetzt(ordner, login);
            if (schutz.isEmpty())
                schutz = vergabe.pruefen(ordner, login);
            if (!schutz.isEmpty()) {
                fehlerzeile(QStringLiteral("Ordner ") + ordner + QStringLiteral(" wird nicht verändert (") +
                            schutz + QStringLiteral(")"));
                continue;
            }
        }
        // Entered before the folder is made or righted, so a later login with the same folder is
        // refused even when setting the rights fails here.
        if (!ordner.isEmpty())
            vergabe.vergeben(ordner, login);
        anzeige.info(QStringLiteral("Rechte-Reset Homeverzeichnis ...") + ordner + QStringLiteral(" auf "));
        // Whether the folder is there afterwards is checked and reported below.
        if (!ordner.isEmpty() && !ds.ordnerExistiert(ordner))
            std::ignore = OrdnerAnlegenRekursiv(ordner);
        if (ordner.isEmpty() || !ds.ordnerExistiert(ordner)) {
            Meldung(QStringLiteral("Fehler!") + CrLf + QStringLiteral("Verzeichnis ") + ordner +
                        QStringLiteral(" konnte nicht erstellt werden. "),
                    MB::Critical, QStringLiteral("User: ") + login);
            Meldung(QStringLiteral("Abbruch der Sammeländerung") + CrLf +
                        QStringLiteral("Bitte den Pfad überprüfen!"),
                    MB::Critical, QStringLiteral("Abbruch"));
            // This return and the one on cancel skip the closing status and SammelordnerEnde. The
            // result still carries the successes and errors counted so far, and the remaining
            // logins are not touched.
            erg.ende = HomepfadErgebnis::Ende::Angehalten;
            return erg;
        }
        anzeige.info(QStringLiteral("Setze ") + QString::number(Modul.ACLEintraegeAnzahl) +
                     QStringLiteral(" x Rechte auf...") + ordner + QStringLiteral(" auf "));
        // An empty text means success, any other text becomes the error row.
        const QString fehler = HomeordnerRechteSetzen(ordner);
        anzeige.info(QStringLiteral("Homeverzeichnis-Einträge geändert für User ") + login);
        if (!fehler.isEmpty()) {
            fehlerzeile(fehler);
        } else {
            ++erg.erfolg;
            anzeige.zeile(login, 3, {ordner, home, QString(), QStringLiteral("Rechte erfolgreich gesetzt!")});
        }
        // Lets a click on cancel or a close of the window be handled between two users; the test
        // at the top of the loop then acts on it.
        QCoreApplication::processEvents();
    }
    const int n = int(logins.size());
    // With 10 logins, 2 of them refused, this reads "8 von 10 Datensätzen geändert".
    anzeige.abschliessen(QString::number(erg.erfolg) + QStringLiteral(" von ") + QString::number(n) +
                         QStringLiteral(" Datensätzen geändert"));
    SammelordnerEnde(n, erg.fehler, erg.fehlertext);
    return erg;
}
