#include "app/profilverzeichnis.h"

#include "app/frmProtokoll.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "directory/ordner.h"
#include "directory/rechte.h"
#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QLabel>

bool ProfilverzeichnisAnlegen(const QString& pfad, const ProfilverzeichnisOptionen& optionen)
{
    const QString zeilenende = QStringLiteral("\r\n");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmProtokoll& protokoll = Form<frmProtokoll>();
    protokoll.lblInfo->setText(QStringLiteral("Lege Profilverzeichnis an ...") + pfad +
                               QStringLiteral(" auf "));
    protokoll.lblInfo->repaint();
    Dateiserver& ds = DateiserverAktiv();
    const DateiErgebnis e = ds.ordnerErstellen(pfad);
    if (e.nummer == VBFehler::DateiExistiert)
        Debuglog(QStringLiteral("Vorhandenes Verzeichnis (") + pfad + QStringLiteral(") verwendet! "));
    else if (e.nummer == VBFehler::PfadNichtGefunden)
        Debuglog(QStringLiteral("Unterverzeichnisse ergänzt: ") + OrdnerAnlegen(pfad));
    QApplication::restoreOverrideCursor();
    // The failure's two messages and its debug line; false.
    const auto fehler = [&](const QString& was, const QString& hinweis, const QString& log) {
        Meldung(QStringLiteral("Fehler!") + zeilenende + was, MB::Critical, QStringLiteral("User: "));
        Meldung(optionen.abbruch + zeilenende + hinweis, MB::Critical, QStringLiteral("Abbruch"));
        Debuglog(QStringLiteral("Fehler!") + zeilenende + log + QStringLiteral(" -> User: "));
        return false;
    };
    if (!ds.ordnerExistiert(pfad))
        return fehler(
            QStringLiteral("Verzeichnis ") + pfad + QStringLiteral(" konnte nicht erstellt werden. "),
            QStringLiteral("Bitte den Pfad überprüfen!"),
            QStringLiteral("Verzeichnis ") + pfad + QStringLiteral(" konnte nicht erstellt werden"));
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

bool ProfilverzeichnisAnlegen(const QString& pfad, const QString& abbruch)
{
    ProfilverzeichnisOptionen o;
    o.abbruch = abbruch;
    return ProfilverzeichnisAnlegen(pfad, o);
}
