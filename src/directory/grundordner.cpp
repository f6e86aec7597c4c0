#include "directory/grundordner.h"

#include "core/meldung.h"
#include "directory/ordner.h"
#include "platform/fileserver/dateiserver.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

struct Texte {
    QString frage;
    QString titel;
    QString einfach;   // created at once
    QString mitEltern; // created with its parents
};

void anlegenWennFehlt(const QString& pfad, const Texte& t)
{
    Dateiserver& ds = DateiserverAktiv();
    if (ds.ordnerExistiert(pfad))
        return;
    if (Meldung(t.frage, MB::YesNo + MB::Question, t.titel) != MB::AntwortYes)
        return;
    if (ds.ordnerErstellen(pfad).ok()) {
        Meldung(t.einfach, MB::OK, QString());
        return;
    }
    const QString ergebnis = OrdnerAnlegen(pfad);
    if (ergebnis == QLatin1String("OK"))
        Meldung(t.mitEltern, MB::OK, QString());
    else
        Meldung(QStringLiteral("Fehler beim Anlegen des Verzeichnisses: ") + pfad + CrLf + ergebnis, MB::OK,
                QString());
}

} // namespace

bool GrundordnerPruefen(const Grundordner& o)
{
    const QString angelegt = QStringLiteral(" erfolgreich angelegt!");
    if (!o.home.isEmpty() && (o.homeAnlegen || o.immerFragen)) {
        anlegenWennFehlt(o.home, {QStringLiteral("Soll ich das Verzeichnis ") + o.home + QStringLiteral(" anlegen?"),
                                  QStringLiteral("Homegrundverzeichnis nicht vorhanden"),
                                  QStringLiteral("Homeverzeichnis ") + o.home + angelegt,
                                  QStringLiteral("Homegrundverzeichnis ") + o.home + angelegt});
    }
    if (!o.profil.isEmpty() && (o.profilAnlegen || o.immerFragen)) {
        const QString frage = o.gemeinsamesProfil ? QStringLiteral("Soll ich das gemeinsame Verzeichnis ")
                                                  : QStringLiteral("Soll ich das Verzeichnis ");
        const QString fertig = QStringLiteral("Profilverzeichnis ") + o.profil + angelegt;
        anlegenWennFehlt(o.profil, {frage + o.profil + QStringLiteral(" anlegen?"),
                                    QStringLiteral("Profilverzeichnis nicht vorhanden"), fertig, fertig});
    }
    if (o.homeAnlegen && !Schreibtest(o.home)) {
        Meldung(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + o.home + CrLf, MB::Critical,
                QStringLiteral("Fehler!"));
        return false;
    }
    if (o.profilAnlegen && !o.profil.isEmpty() && !Schreibtest(o.profil)) {
        Meldung(QStringLiteral("Keine Schreibrechte auf Pfad-Profile: ") + CrLf + o.profil + CrLf, MB::Critical,
                QStringLiteral("Fehler!"));
        return false;
    }
    return true;
}
