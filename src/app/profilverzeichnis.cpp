/*
 * Makes sure a profile folder exists and reports the outcome on screen and in the debug log. The
 * main routine looks at the folder, creates it if it is certainly absent, looks again, and only
 * then optionally resets the inheritance. The reason for an unanswered check is collected in
 * `grund` and passed out through `nichtPruefbar`. The list variant runs that routine per folder
 * and sorts the results; the short overload only fills in the options.
 */
#include "app/profilverzeichnis.h"

#include "app/frmProtokoll.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "directory/ordner.h"
#include "directory/rechte.h"
#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QLabel>

bool ProfilverzeichnisAnlegen(const QString& pfad, const ProfilverzeichnisOptionen& optionen,
                              QString* nichtPruefbar)
{
    const QString zeilenende = QStringLiteral("\r\n");
    // The wait cursor is undone before the first message box; a return added in between would have
    // to restore it too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmProtokoll& protokoll = Form<frmProtokoll>();
    protokoll.lblInfo->setText(QStringLiteral("Lege Profilverzeichnis an ...") + pfad +
                               QStringLiteral(" auf "));
    protokoll.lblInfo->repaint();
    Dateiserver& ds = DateiserverAktiv();
    // A folder the server does not answer for (or a parent on its way) may
    // be someone else's: it is neither made nor taken over, and `grund`
    // names it: "<ordner> nicht prüfbar - <grund>".
    QString grund;
    // Three answers are possible: there, unknown, or absent. Only the last one leads to an attempt
    // to create.
    const Ordnersicht vorher = OrdnerSehen(pfad, {}, false);
    if (vorher.da()) {
        Debuglog(QStringLiteral("Vorhandenes Verzeichnis (") + pfad + QStringLiteral(") verwendet! "));
    } else if (vorher.unbekannt()) {
        grund = vorher.text(pfad);
    } else if (const DateiErgebnis e = ds.ordnerErstellen(pfad); e.nummer == VBFehler::DateiExistiert) {
        // Something took the name after the first look; whether it counts as the folder is left to
        // the second look.
        Debuglog(QStringLiteral("Vorhandenes Verzeichnis (") + pfad + QStringLiteral(") verwendet! "));
    } else if (e.nummer == VBFehler::PfadNichtGefunden) {
        // A parent is missing, so the whole chain is created. The returned text is always logged,
        // but becomes the reason only if a parent could not be checked.
        bool elternUnbekannt = false;
        const QString r = OrdnerAnlegen(pfad, &elternUnbekannt);
        Debuglog(QStringLiteral("Unterverzeichnisse ergänzt: ") + r);
        if (elternUnbekannt)
            grund = r;
    }
    // Made (or there) only as the server says afterwards.
    bool da = vorher.da();
    if (!da && grund.isEmpty()) {
        const Ordnersicht nachher = OrdnerSehen(pfad, {}, false);
        da = nachher.da();
        if (nachher.unbekannt())
            grund = nachher.text(pfad);
    }
    QApplication::restoreOverrideCursor();
    // The failure's two messages and its debug line; false.
    const auto fehler = [&](const QString& was, const QString& hinweis, const QString& log) {
        Meldung(QStringLiteral("Fehler!") + zeilenende + was, MB::Critical, QStringLiteral("User: "));
        Meldung(optionen.abbruch + zeilenende + hinweis, MB::Critical, QStringLiteral("Abbruch"));
        Debuglog(QStringLiteral("Fehler!") + zeilenende + log + QStringLiteral(" -> User: "));
        return false;
    };
    if (!da) {
        if (!grund.isEmpty()) {
            Debuglog(QStringLiteral("FEHLER! ") + grund);
            // Written only here; in other cases the caller's string keeps its value.
            if (nichtPruefbar)
                *nichtPruefbar = grund;
        }
        return fehler(
            QStringLiteral("Verzeichnis ") + pfad + QStringLiteral(" konnte nicht erstellt werden. "),
            QStringLiteral("Bitte den Pfad überprüfen!"),
            QStringLiteral("Verzeichnis ") + pfad + QStringLiteral(" konnte nicht erstellt werden"));
    }
    Debuglog(QStringLiteral("OK!") + zeilenende + QStringLiteral("Verzeichnis: ") + pfad +
             QStringLiteral(" erstellt! "));
    // A folder that keeps what it inherited is not the user's alone: a failure.
    if (optionen.vererbungZuruecksetzen && !VererbungZuruecksetzen(pfad))
        return fehler(QStringLiteral("Die Vererbung von Verzeichnis ") + pfad +
                          QStringLiteral(" konnte nicht zurückgesetzt werden. "),
                      QStringLiteral("Bitte die Rechte überprüfen!"),
                      QStringLiteral("Vererbung von ") + pfad + QStringLiteral(" nicht zurückgesetzt"));
    return true;
}

QStringList ProfilverzeichnisseAnlegen(
    const QStringList& ordner, const ProfilverzeichnisOptionen& optionen,
    const std::function<void(const QString& ordner, const QString& grund)>& fehlgeschlagen)
{
    QStringList da;
    for (const QString& o : ordner) {
        // Declared inside the loop so that one folder's reason cannot carry over to the next.
        QString grund;
        if (ProfilverzeichnisAnlegen(o, optionen, &grund))
            da << o;
        else
            fehlgeschlagen(o, grund);
    }
    return da;
}

// The inheritance stays untouched here, and an unanswered check shows only as false and in the
// log.
bool ProfilverzeichnisAnlegen(const QString& pfad, const QString& abbruch)
{
    ProfilverzeichnisOptionen o;
    o.abbruch = abbruch;
    return ProfilverzeichnisAnlegen(pfad, o);
}
