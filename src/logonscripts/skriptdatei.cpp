/*
 * Chooses where the finished script goes and writes it there. SkriptzielFestlegen fixes the path
 * at the start of a run and stores it in the shared Loginskript state; SkriptSchreiben later
 * flattens the table, encodes it and hands the bytes to SkriptdateiSchreiben. Existence test and
 * writing both branch on the same UNC check, so they look at the same place.
 */
#include "logonscripts/skriptdatei.h"

#include "app/texteditor.h"
#include "core/ansi.h"
#include "core/meldung.h"
#include "core/state.h"
#include "logonscripts/skriptzeilen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString CRLF = QStringLiteral("\r\n");

bool unc(const QString& pfad)
{
    return pfad.startsWith(QLatin1String("\\\\"));
}

} // namespace

bool SkriptdateiExistiert(const QString& pfad)
{
    // A local folder of that name doesn't count as an existing script; SkriptdateiSchreiben
    // refuses it later.
    return unc(pfad) ? DateiserverAktiv().dateiExistiert(pfad) : QFileInfo(pfad).isFile();
}

DateiErgebnis SkriptdateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    if (unc(pfad))
        return DateiserverAktiv().dateiSchreiben(pfad, inhalt);
    const QFileInfo info(pfad);
    // Tested separately so that a missing folder is reported as such and not as denied access.
    if (!info.dir().exists())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    if (info.isDir())
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    QSaveFile f(pfad);
    // Each step runs only if the one before succeeded, and a short write counts as a failure.
    // QSaveFile leaves the old file in place until it is committed.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !DateiUebernehmen(f))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    return {};
}

QString SkriptzielFestlegen(const QString& name)
{
    QString pfad = Logonfreigabe() + name;
    QString freigabe = Logonfreigabe();
    // Logonfreigabe() ends in a backslash for appending the name; the folder test gets the share
    // without it.
    freigabe.chop(1);
    if (!DateiserverAktiv().ordnerExistiert(freigabe)) {
        QDir().mkpath(SkriptErsatzordner()); // a failure shows when the script is written
        pfad = SkriptErsatzpfad(name);
    }
    // Done after the choice of folder, so both targets get the ending.
    pfad = SkriptnameErgaenzen(pfad);
    Loginskript.Skriptdateipfad = pfad;
    // Nothing is written yet: only a script that was there before the run
    // brings the overwrite question when the script is written.
    return pfad;
}

bool SkriptSchreiben(const QString& LoginSkriptPfad)
{
    // The question appears only for an existing file, and any answer but Yes leaves it as it is.
    if (SkriptdateiExistiert(LoginSkriptPfad) &&
        Meldung(LoginSkriptPfad + QStringLiteral(" ist bereits vorhanden!") + CRLF +
                    QStringLiteral("Soll diese Datei überschrieben werden?"),
                MB::YesNo | MB::Critical,
                QStringLiteral("Achtung! Datei bereits vorhanden")) != MB::AntwortYes)
        return false;
    // False from here on means a failed write, above it a refused overwrite; the caller can't tell
    // them apart by the result.
    const DateiErgebnis e = SkriptdateiSchreiben(LoginSkriptPfad, SkriptKodieren(SkriptZeilenfolge()));
    if (!e.ok()) {
        Meldung(QStringLiteral("Fehler beim Schreiben des Loginskripts ") + LoginSkriptPfad + CRLF + e.text,
                MB::OK | MB::Critical,
                QStringLiteral("Fehler: ") + QString::number(e.nummer) + QStringLiteral(" - ") + e.text);
        return false;
    }
    Meldung(QStringLiteral("Skript fertig! ") + CRLF + CRLF +
                QStringLiteral("Sie können das Loginskript jetzt im Editor bearbeiten, bzw. kontrollieren!"),
            MB::OK | MB::Information);
    TexteditorOeffnen(LoginSkriptPfad);
    return true;
}
