/*
 * Creates, checks, moves and deletes folders through the server object that DateiserverAktiv
 * returns. OrdnerSehen sorts a folder into gone, there, empty, filled or unanswered, and the
 * creating and moving code stops at an unanswered one instead of guessing. A move is a copy, a
 * comparison of both trees and only then the delete of the source; Ordnerumzug does this for
 * several folders and copies back when a step fails. Counting and deleting share the global
 * LoeschStatistik, so PfadLoeschen saves and restores it around its own count.
 */
#include "directory/ordner.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/fortschritt.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/ordnerschutz.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QUuid>
#include <algorithm>

// The totals keep adding up from call to call; whoever wants the figures of one run has to reset
// them first.
LoeschStatistikDaten LoeschStatistik;
bool GroessenWarnung = true;

namespace {

// Changes the separators only. Blanks, trailing and doubled backslashes stay, so callers that cut
// the path at a backslash must deal with them.
QString normal(const QString& pfad)
{
    QString p = pfad;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p;
}

// The path of an entry of the folder (the file-system object's path join).
QString kind(const QString& ordner, const QString& name)
{
    // A drive root already ends with its separator: "C:\" and "Daten" give "C:\Daten", not a
    // doubled backslash.
    if (ordner.endsWith(QLatin1Char('\\')) || ordner.endsWith(QLatin1Char('/')))
        return ordner + name;
    return ordner + QLatin1Char('\\') + name;
}

// The parent folder's path; empty for a drive, a share or a path without parent.
QString eltern(const QString& eingabe)
{
    QString p = normal(eingabe.trimmed());
    // With the trailing backslash left on, "C:\a\" would be cut to "C:\a" and be its own parent.
    // "C:\" becomes "C:" here, has no backslash left and so returns empty below.
    while (p.endsWith(QLatin1Char('\\')) && p.size() > 1)
        p.chop(1);
    const qsizetype schnitt = p.lastIndexOf(QLatin1Char('\\'));
    if (schnitt < 0)
        return {};
    if (p.startsWith(QLatin1String("\\\\"))) {
        // "\\server\share" has no parent folder.
        if (p.mid(2).count(QLatin1Char('\\')) < 2)
            return {};
        // "\\srv\share\a" has two backslashes after the leading pair and gives "\\srv\share".
        return p.left(schnitt);
    }
    QString e = p.left(schnitt);
    // "C:\Daten" is cut to "C:", which Windows reads as the current folder of that drive; the
    // backslash makes it the root.
    if (e.size() == 2 && e.at(1) == QLatin1Char(':'))
        e += QLatin1Char('\\');
    return e;
}

QString robocopyLog()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Debug/Robocopy_log.txt"));
}

void robocopyProtokoll(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString datei = robocopyLog();
    // Opening for append creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(datei).path());
    QFile f(datei);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QString t = text;
        // Everything goes to a bare line feed first; otherwise an existing CR LF would end up with
        // two carriage returns.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // A closed last line lets the next run's text start on a line of its own.
        if (!t.endsWith(QStringLiteral("\r\n")))
            t += QStringLiteral("\r\n");
        f.write(AnsiKodieren(t));
    }
}

// An empty list alone does not tell an empty folder from a failed listing, so callers have to look
// at ok before they use it.
QList<DateiEintrag> ordnerInhalt(const QString& ordner, bool* ok)
{
    DateiErgebnis f;
    const QList<DateiEintrag> liste = DateiserverAktiv().auflisten(ordner, QString(), &f);
    *ok = f.ok();
    return liste;
}

// Makes a folder that was not there. After a failure the server is asked:
// a folder there now was made though the reply was lost, and counts as made.
DateiErgebnis ordnerErstellenGeprueft(Dateiserver& ds, const QString& pfad)
{
    const DateiErgebnis r = ds.ordnerErstellen(pfad);
    // This holds because both callers have just seen the folder missing. Called for a folder that
    // was there before, it would turn a real error into success.
    if (!r.ok() && OrdnerSehen(pfad, {}, false).da())
        return {};
    return r;
}

} // namespace

// Meant for the unanswered state, the only one for which a reason is filled in.
QString Ordnersicht::text(const QString& ordner) const
{
    return ordner + QStringLiteral(" nicht prüfbar - ") + grund;
}

namespace {

// A question the server left unanswered: its reason as the server gave it.
QString unbeantwortet(const DateiErgebnis& f)
{
    // With no text and error 5 the reason reads "Server antwortet nicht (Fehler 5)".
    return f.text.isEmpty() ? QStringLiteral("Server antwortet nicht (Fehler ") + QString::number(f.nummer) +
                                  QLatin1Char(')')
                            : f.text;
}

// A folder whose listing the server did not give.
Ordnersicht nichtLesbar(const DateiErgebnis& f)
{
    return {Ordnersicht::Unbekannt, QStringLiteral("nicht lesbar: ") + unbeantwortet(f)};
}

} // namespace

// Asks up to two questions: whether the folder is there and, if inhalt is set, what it holds.
// Callers that only need existence pass false, so a folder whose listing is refused still counts
// as there for them.
Ordnersicht OrdnerSehen(const QString& lokal, const QString& server, bool inhalt)
{
    using A = Ordnersicht;
    // An empty path counts as gone without asking the server.
    if (lokal.isEmpty())
        return {A::Weg, {}};
    Dateiserver& fs = DateiserverAktiv();
    const DateiErgebnis da = fs.ordnerPruefen(lokal, server);
    // Only this one error proves that the folder is missing, so it is tested before the general
    // failure. Every other error means unknown and carries the server's reason.
    if (da.nummer == VBFehler::PfadNichtGefunden)
        return {A::Weg, {}};
    if (!da.ok())
        return {A::Unbekannt, unbeantwortet(da)};
    if (!inhalt)
        return {A::Da, {}};
    DateiErgebnis f;
    const bool leer = fs.auflisten(lokal, server, &f).isEmpty();
    // Gone between the two questions.
    if (f.nummer == VBFehler::PfadNichtGefunden)
        return {A::Weg, {}};
    // A failed listing must not pass as an empty folder, or ZielordnerPruefen would accept a
    // target whose contents nobody has seen.
    if (!f.ok())
        return nichtLesbar(f);
    return {leer ? A::Leer : A::Belegt, {}};
}

// Returns an empty text when the folder was there already, "OK" when it was made, and otherwise
// the error. The flag unbekannt may be null; it is only ever set to true, so the caller has to
// start it at false.
QString OrdnerAnlegen(const QString& eingabe, bool* unbekannt)
{
    Dateiserver& ds = DateiserverAktiv();
    const QString pfad = normal(eingabe);
    const auto nichtPruefbar = [unbekannt](const Ordnersicht& s, const QString& ordner) {
        if (unbekannt)
            *unbekannt = true;
        return s.text(ordner);
    };
    if (const Ordnersicht s = OrdnerSehen(pfad, {}, false); s.da())
        return {};
    else if (s.unbekannt())
        return nichtPruefbar(s, pfad);
    // "\\srv\share\a" splits into two empty parts, "srv", "share" and "a", so the walk starts at
    // index 3 with the share. "C:\a\b" splits into "C:", "a" and "b" and starts at index 1.
    const QStringList teile = pfad.split(QLatin1Char('\\'));
    QString aktuell;
    qsizetype ab = 0;
    if (pfad.startsWith(QLatin1String("\\\\"))) {
        aktuell = QStringLiteral("\\\\") + teile.value(2) + QLatin1Char('\\');
        ab = 3;
    } else {
        aktuell = teile.value(0) + QLatin1Char('\\');
        ab = 1;
    }
    DateiErgebnis fehler;
    for (qsizetype i = ab; i < teile.size(); ++i) {
        // Doubled or trailing backslashes give empty parts, which name no folder of their own.
        if (teile[i].isEmpty())
            continue;
        // Only the last step's error counts: it follows from any earlier one.
        fehler = {};
        aktuell = kind(aktuell, teile[i]);
        // A parent the server does not answer for is not made over again.
        const Ordnersicht s = OrdnerSehen(aktuell, {}, false);
        if (s.unbekannt())
            return nichtPruefbar(s, aktuell);
        if (s.weg())
            fehler = ordnerErstellenGeprueft(ds, aktuell);
    }
    // A path with nothing to walk (empty, a bare drive or server) created
    // nothing: unless the folder is there now, that is no success.
    if (fehler.ok()) {
        // A walk without error is checked once more too, so "OK" stands for a folder the server
        // has confirmed.
        const Ordnersicht s = OrdnerSehen(pfad, {}, false);
        if (s.unbekannt())
            return nichtPruefbar(s, pfad);
        if (!s.da())
            fehler = DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    }
    return fehler.ok() ? QStringLiteral("OK") : fehler.text;
}

// Climbs until it meets a folder that is there, then creates downwards as the calls return. With
// only "C:\" present, "C:\a\b" asks for "C:\a" and "C:\", then makes "a" and after it "b".
DateiErgebnis OrdnerAnlegenRekursiv(const QString& pfad)
{
    Dateiserver& ds = DateiserverAktiv();
    if (const Ordnersicht s = OrdnerSehen(pfad, {}, false); s.da())
        return {};
    else if (s.unbekannt())
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, s.text(pfad));
    const QString oben = eltern(pfad);
    // Ends the climb: a missing drive or share has no parent and cannot be created as a folder.
    if (oben.isEmpty())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // The error of an upper folder is handed down unchanged and nothing below it is tried.
    const DateiErgebnis e = OrdnerAnlegenRekursiv(oben);
    if (!e.ok())
        return e;
    return ordnerErstellenGeprueft(ds, pfad);
}

// Proves the right to write by making a folder and removing it again. The test passes only where
// both work.
bool Schreibtest(const QString& pfad)
{
    if (pfad.isEmpty() || !OrdnerErreichbar(pfad))
        return false;
    Dateiserver& ds = DateiserverAktiv();
    // A "Schreibtest" that is there already belongs to someone else: the
    // test takes a name that is free and deletes only what it created.
    QString test = pfad + QStringLiteral("\\Schreibtest");
    // Tries six names at most: the plain one and five with a random ending. A file of that name
    // blocks it as much as a folder does.
    for (int versuch = 0; ds.ordnerExistiert(test) || ds.dateiExistiert(test); ++versuch) {
        if (versuch >= 5)
            return false;
        test = pfad + QStringLiteral("\\Schreibtest_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    }
    if (!ds.ordnerErstellen(test).ok())
        return false;
    return ds.ordnerLoeschen(test).ok();
}

// A missing folder and a server that does not answer both give false here. Code that must tell
// them apart asks OrdnerSehen.
bool OrdnerErreichbar(const QString& pfad)
{
    if (pfad.isEmpty())
        return false;
    return DateiserverAktiv().ordnerExistiert(pfad);
}

void OrdnerLoeschen(const QString& pfad)
{
    const DateiErgebnis e = DateiserverAktiv().ordnerLoeschen(pfad);
    // A folder that was missing already is logged as removed, since the wanted state is reached.
    if (!e.ok() && e.nummer != VBFehler::PfadNichtGefunden)
        Debuglog(QStringLiteral("Fehler beim Löschen Ordner: ") + pfad + QStringLiteral(" - ") + e.text +
                 QStringLiteral("(") + QString::number(e.nummer) + QStringLiteral(")"));
    else
        Debuglog(QStringLiteral("Erfolgreich entfernter Ordner: ") + pfad);
}

// Returns "OK", "Fehler!", an empty text when the source does not exist, or
// OrdnerVerschiebenQuelleBleibt with the path when the copy is complete but the source could not
// be deleted. The pointer grund may be null; it is filled for an unanswered folder and for a
// failed copy, and left untouched on the other failures.
QString OrdnerVerschieben(const QString& quelle, const QString& ziel, const QString& basis, QString* grund)
{
    const QString q = normal(quelle.trimmed());
    const QString z = normal(ziel.trimmed());
    // Has to come before the nesting test, because equal paths contain each other and would be
    // refused there.
    if (q.compare(z, Qt::CaseInsensitive) == 0) {
        Debuglog(QStringLiteral("Quellordner gleich Zielordner: ") + quelle +
                 QStringLiteral(" verschieben unnötig!"));
        return QStringLiteral("OK");
    }
    // Both checks for an empty path must precede the nesting test, since every string contains the
    // empty one.
    if (z.isEmpty()) {
        Debuglog(QStringLiteral("Keinen Zielordner angegeben: ") + quelle +
                 QStringLiteral(" kann nicht verschoben werden!"));
        return QStringLiteral("Fehler!");
    }
    if (q.isEmpty()) {
        Debuglog(QStringLiteral("Keinen Quellordner angegeben: ") + quelle +
                 QStringLiteral(" kann nicht verschoben werden!"));
        return QStringLiteral("Fehler!");
    }
    const QString abbruch = QStringLiteral("FEHLER mit Abbruch! Ordner: ") + quelle +
                            QStringLiteral(" konnte nicht nach: ") + ziel +
                            QStringLiteral(" verschoben werden!");
    // Windows paths ignore letter case, so the nesting test does too.
    if (z.contains(q, Qt::CaseInsensitive) || q.contains(z, Qt::CaseInsensitive)) {
        Debuglog(QStringLiteral("FEHLER! Quellordner: ") + quelle +
                 QStringLiteral(" liegt im Zielordner bzw. umgekehrt: ") + ziel +
                 QStringLiteral(" -> Keine Verschiebung möglich! "));
        Debuglog(abbruch);
        return QStringLiteral("Fehler!");
    }
    // A source or target the server does not answer for: nothing is copied.
    const auto unbekannt = [&](const Ordnersicht& s, const QString& ordner) {
        Debuglog(QStringLiteral("FEHLER! ") + s.text(ordner) + QStringLiteral(" -> Keine Verschiebung möglich! "));
        Debuglog(abbruch);
        if (grund)
            *grund = s.text(ordner);
        return QStringLiteral("Fehler!");
    };
    const Ordnersicht von = OrdnerSehen(quelle, {}, false);
    if (von.unbekannt())
        return unbekannt(von, quelle);
    // The empty result, unlike "Fehler!", tells the caller that there was nothing to move.
    if (von.weg()) {
        Debuglog(QStringLiteral("FEHLER! Fehlender Ordner: ") + quelle +
                 QStringLiteral(" kann nicht nach: ") + ziel +
                 QStringLiteral(" verschoben werden, da er nicht existiert!"));
        return {};
    }
    Debuglog(QStringLiteral("OK: Ordner: ") + quelle + QStringLiteral(" existiert!"));
    // Checked before anything is written: through a link on the way the copy would land in some
    // other place than the path says.
    if (const Verknuepfungsbefund v = VerknuepfungAufPfad(z, basis); !v.frei()) {
        Debuglog(QStringLiteral("FEHLER! Zielordner: ") + ziel +
                 (v.link.isEmpty() ? QStringLiteral(" - ") + v.nichtPruefbar
                                   : QStringLiteral(" führt über die Verknüpfung ") + v.link) +
                 QStringLiteral(" -> Keine Verschiebung möglich! "));
        Debuglog(abbruch);
        return QStringLiteral("Fehler!");
    }

    // What the target holds before the copy has to be asked now; afterwards its own files could
    // not be told from the copied ones.
    const Ordnersicht nach = OrdnerSehen(ziel);
    if (nach.unbekannt())
        return unbekannt(nach, ziel);

    // This command line goes to the log only. The work is done by OrdnerKopierenGeprueft, which
    // copies without moving, and the source is deleted in a separate step.
    const QString zeile = QStringLiteral("Robocopy.exe \"") + quelle + QStringLiteral("\" \"") + ziel +
                          QStringLiteral("\" /MOVE /COPY:DATSOU /E /R:2 /W:1 /NFL /NDL /LOG+:\"") +
                          robocopyLog() + QStringLiteral("\"");
    Debuglog(zeile);
    // A target with files of its own: "extra files" then mean a merge into
    // someone else's data, not a copy that is done.
    const bool zielMitDaten = nach.belegt();
    const VerschiebeErgebnis e = OrdnerKopierenGeprueft(quelle, ziel);
    // Written before the result is judged, so the output of a failed run is kept as well.
    robocopyProtokoll(e.protokoll);

    // Robocopy's exit code is a set of bits: 1 files copied, 2 extra files in the target, 4
    // mismatches, 8 failures, 16 fatal. Code 3 is therefore a finished copy for an empty target,
    // but not for one that already held data.
    const bool fertig = e.gestartet && e.exitCode >= 0 && e.exitCode < 4 &&
                        !(zielMitDaten && (e.exitCode & Robocopy::Zusaetzlich));
    if (fertig) {
        Debuglog(QStringLiteral("OK! Ordner: ") + quelle + QStringLiteral(" erfolgreich nach: ") + ziel +
                 QStringLiteral(" verschoben!  (") + QString::number(e.exitCode) + QStringLiteral(")"));
        // The source goes only after the checked copy. If it stays, both places hold the data, and
        // the separate result lets the caller say so.
        if (!VerschiebungAbschliessen(quelle))
            return OrdnerVerschiebenQuelleBleibt + QStringLiteral(": ") + quelle;
        return QStringLiteral("OK");
    }
    // Explains in the log why a code below 4, otherwise a success, is treated as a failure here.
    if (zielMitDaten && e.gestartet && (e.exitCode & Robocopy::Zusaetzlich) && e.exitCode < 4)
        Debuglog(QStringLiteral("FEHLER! Zielordner: ") + ziel +
                 QStringLiteral(" enthielt bereits Dateien - Quellordner bleibt: ") + quelle);
    // A run that never started has no meaningful exit code, so its error text stands in for the
    // number.
    const QString nummer = e.gestartet ? QString::number(e.exitCode) : e.fehler;
    if (!e.gestartet || e.exitCode == 16)
        Debuglog(QStringLiteral("Fataler FEHLER! Ordner: ") + quelle +
                 QStringLiteral(" konnte auch per ROBOCOPY nicht  nach: ") + ziel +
                 QStringLiteral(" verschoben werden! ") + QStringLiteral("(") + nummer + QStringLiteral(")"));
    else if (e.exitCode == 32)
        Debuglog(
            QStringLiteral("FEHLER! Ordner: ") + quelle +
            QStringLiteral(" wird von einem anderen Prozess verwendet und kann nicht verschoben werden! ") +
            QStringLiteral("(") + nummer + QStringLiteral(")"));
    else
        Debuglog(QStringLiteral("FEHLER! Ordner: ") + quelle +
                 QStringLiteral(" konnte nicht komplett nach: ") + ziel +
                 QStringLiteral(" verschoben werden! ") + QStringLiteral("(") + nummer + QStringLiteral(")"));
    // Without a start the error text is already in the line above as the number, so it is added
    // only for a run that did start.
    Debuglog(abbruch + (e.gestartet ? e.fehler : QString()));
    if (grund)
        *grund = e.fehler.isEmpty() ? QStringLiteral("Robocopy-Code ") + nummer : e.fehler;
    return QStringLiteral("Fehler!");
}

namespace {

// The first file of the source tree that the target lacks or holds with
// another size or time of change; empty when every one is there.
QString fehlendeDatei(Dateiserver& ds, const QString& quelle, const QString& ziel)
{
    // Compares in one direction only: extra files in the target do not matter, because the
    // question is whether the source can be given up.
    DateiErgebnis f;
    const QList<DateiEintrag> q = ds.auflisten(quelle, QString(), &f);
    // An unreadable source folder is itself reported as missing, as nothing in it could be
    // compared.
    if (!f.ok())
        return quelle;
    const QList<DateiEintrag> z = ds.auflisten(ziel, QString(), &f);
    // Windows names ignore letter case, so "Brief.txt" and "BRIEF.TXT" have to count as the same
    // entry.
    QHash<QString, DateiEintrag> imZiel;
    for (const DateiEintrag& e : z)
        imZiel.insert(e.name.toCaseFolded(), e);
    for (const DateiEintrag& e : q) {
        const auto it = imZiel.constFind(e.name.toCaseFolded());
        const QString pq = kind(quelle, e.name);
        // A file facing a folder of the same name counts as missing, too.
        if (it == imZiel.constEnd() || it->ordner != e.ordner)
            return pq;
        if (e.ordner) {
            // Goes down with the name as the target spells it, while the reported path keeps the
            // spelling of the source.
            const QString tiefer = fehlendeDatei(ds, pq, kind(ziel, it->name));
            if (!tiefer.isEmpty())
                return tiefer;
            continue;
        }
        // File times on shares are kept to two seconds.
        if (it->groesse != e.groesse ||
            (e.geaendert.isValid() && qAbs(it->geaendert.secsTo(e.geaendert)) > 2))
            return pq;
    }
    return {};
}

} // namespace

// Copies and then compares, and leaves the source in place whatever the result. Callers read a
// started run with a code below 4 as copied and checked; the later checks add the failure bit to
// push the code past that limit.
VerschiebeErgebnis OrdnerKopierenGeprueft(const QString& quelle, const QString& ziel)
{
    // Refused before the server is asked, as a copy into its own tree would keep meeting its own
    // output.
    if (OrdnerIneinander(quelle, ziel)) {
        VerschiebeErgebnis e;
        e.exitCode = Robocopy::Fatal;
        e.fehler = QStringLiteral("Quell- und Zielordner liegen ineinander");
        return e;
    }
    Dateiserver& ds = DateiserverAktiv();
    VerschiebeOptionen o;
    // With a real move, robocopy would delete files before the comparison below has seen them.
    o.verschieben = false;
    VerschiebeErgebnis e = ds.robocopy(quelle, ziel, o);
    if (!e.gestartet || e.exitCode >= 4)
        return e;
    const QString fehlt = fehlendeDatei(ds, quelle, ziel);
    if (!fehlt.isEmpty()) {
        // The bit is added, not assigned, so what robocopy reported stays readable: 1 with the
        // failure bit 8 becomes 9.
        e.exitCode |= Robocopy::Fehlgeschlagen;
        e.fehler = QStringLiteral("Nicht im Ziel: ") + fehlt;
        return e;
    }
    // The copy carries the entries the old place passed on; the new place's
    // count. Refused, the copy counts as failed while the source is whole.
    if (const RechteErgebnis v = ds.vererbungAuffrischen(ziel); !v.ok()) {
        e.exitCode |= Robocopy::Fehlgeschlagen;
        e.fehler = ziel + QStringLiteral(" erbt nicht vom neuen Ort - ") + v.text;
    }
    return e;
}

// To be called only after a checked copy, for it deletes the source with everything in it. True
// means that the folder is gone, whatever the delete itself reported.
bool VerschiebungAbschliessen(const QString& quelle)
{
    Dateiserver& ds = DateiserverAktiv();
    const DateiErgebnis e = ds.ordnerLoeschen(quelle, QString(), true);
    // A delete reported as done still counts as failed while the folder is there.
    bool weg = !ds.ordnerExistiert(quelle);
    if (weg && !e.ok()) {
        // A failed delete whose reply was lost counts as done only when the
        // server answers: one that is gone says of every folder that it is
        // not there. Its parent's listing shows the folder gone.
        DateiErgebnis f;
        // With a trailing backslash the last section of the path would be empty and match no
        // entry, which would look like a folder that is gone.
        QString pfad = normal(quelle.trimmed());
        while (pfad.endsWith(QLatin1Char('\\')) && pfad.size() > 1)
            pfad.chop(1);
        const QString name = pfad.section(QLatin1Char('\\'), -1);
        const QList<DateiEintrag> inhalt = ds.auflisten(eltern(quelle), QString(), &f);
        // A drive or share has no parent to list, so its absence cannot be shown and the failure
        // stands.
        weg = f.ok() && !eltern(quelle).isEmpty() &&
              std::none_of(inhalt.cbegin(), inhalt.cend(), [&](const DateiEintrag& x) {
                  return x.name.compare(name, Qt::CaseInsensitive) == 0;
              });
    }
    if (weg)
        Debuglog(QStringLiteral("Erfolgreich entfernter Ordner: ") + quelle);
    else
        Debuglog(QStringLiteral("Fehler beim Löschen Ordner: ") + quelle + QStringLiteral(" - ") + e.text +
                 QStringLiteral("(") + QString::number(e.nummer) + QStringLiteral(")"));
    return weg;
}

// Gives an empty text when there is neither a link nor a reason.
QString Verknuepfungsbefund::text() const
{
    return link.isEmpty() ? nichtPruefbar : QStringLiteral("Verknüpfung ") + link;
}

// Looks for the uppermost link on the way from basis down to the path. The base folder itself is
// not judged. The result holds the link, the reason why a level could not be read, or nothing when
// no link was found.
Verknuepfungsbefund VerknuepfungAufPfad(const QString& pfad, const QString& basis)
{
    QString p = normal(pfad.trimmed());
    // Stopping at three characters keeps a drive root such as "C:\" whole.
    while (p.endsWith(QLatin1Char('\\')) && p.size() > 3)
        p.chop(1);
    QString b = normal(basis.trimmed());
    while (b.endsWith(QLatin1Char('\\')) && b.size() > 3)
        b.chop(1);
    // The folders to judge, the uppermost first.
    QStringList stufen;
    // The added backslash keeps "D:\Home2" from passing as a folder below "D:\Home". For the path
    // "D:\Home\a\b" the levels are "D:\Home\a" and "D:\Home\a\b".
    if (!b.isEmpty() && p.startsWith(b + QLatin1Char('\\'), Qt::CaseInsensitive)) {
        QString stufe = b;
        for (const QString& teil : p.mid(b.size() + 1).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
            stufe = kind(stufe, teil);
            stufen << stufe;
        }
    } else {
        // Outside the base, or without one, only the last folder of the path is judged.
        stufen << p;
    }
    Dateiserver& ds = DateiserverAktiv();
    for (const QString& stufe : std::as_const(stufen)) {
        // The link attribute is read from the folder's entry in its parent's listing, so each
        // level is looked up from the one above.
        const QString oben = eltern(stufe);
        const QString name = stufe.section(QLatin1Char('\\'), -1);
        if (oben.isEmpty() || name.isEmpty())
            return {};
        DateiErgebnis f;
        const QList<DateiEintrag> inhalt = ds.auflisten(oben, QString(), &f);
        // Where the parent or the entry does not exist, nothing below exists either, so there is
        // no link left to find.
        if (f.nummer == VBFehler::PfadNichtGefunden)
            return {};
        // A level that cannot be read ends the search with a reason instead of passing as free of
        // links.
        if (!f.ok())
            return {{}, nichtLesbar(f).text(oben)};
        const auto it = std::find_if(inhalt.cbegin(), inhalt.cend(), [&](const DateiEintrag& e) {
            return e.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == inhalt.cend())
            return {};
        if (it->attribute & Verknuepfungsattribut)
            return {stufe, {}};
    }
    return {};
}

// An empty result means the target may be used: it is missing, or there and empty. The flag zielDa
// must not be null and is written only once the link check has passed; TeilkopieEntfernen needs it
// later.
QString ZielordnerPruefen(const QString& ziel, const QString& basis, bool* zielDa)
{
    if (const Verknuepfungsbefund v = VerknuepfungAufPfad(ziel, basis); !v.link.isEmpty())
        return ziel + QStringLiteral(" führt über die Verknüpfung ") + v.link + QStringLiteral(" - nichts verschoben");
    else if (!v.frei())
        return v.nichtPruefbar;
    const Ordnersicht z = OrdnerSehen(ziel);
    *zielDa = z.da();
    if (z.unbekannt())
        return z.text(ziel);
    if (z.belegt())
        return ziel + QStringLiteral(" ist bereits vorhanden und nicht leer - nichts verschoben");
    return {};
}

// Takes back a copy. With zielWarDa the folder is emptied but kept, otherwise it is removed
// itself. It deletes whatever it finds there, so it relies on the target having been missing or
// empty before the copy.
DateiErgebnis TeilkopieEntfernen(const QString& ziel, bool zielWarDa)
{
    Dateiserver& ds = DateiserverAktiv();
    // A target the server does not answer for is neither gone nor removed.
    const auto nichtPruefbar = [&](const Ordnersicht& s) {
        const DateiErgebnis f = DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, s.text(ziel));
        Debuglog(QStringLiteral("FEHLER! Teilkopie bleibt: ") + ziel + QLatin1Char(' ') + f.text);
        return f;
    };
    if (const Ordnersicht vorher = OrdnerSehen(ziel, {}, false); vorher.weg())
        return {};
    else if (vorher.unbekannt())
        return nichtPruefbar(vorher);
    DateiErgebnis weg;
    if (zielWarDa) {
        DateiErgebnis f;
        const QList<DateiEintrag> inhalt = ds.auflisten(ziel, QString(), &f);
        // Takes over the listing's error, so an unreadable folder skips the loop and is reported
        // as a failure.
        weg = f;
        for (const DateiEintrag& d : inhalt) {
            // Stops at the first entry that cannot be deleted, so that its error is the one
            // returned.
            if (!weg.ok())
                break;
            const QString pfad = kind(ziel, d.name);
            weg = d.ordner ? ds.ordnerLoeschen(pfad, QString(), true) : ds.dateiLoeschen(pfad, QString(), true);
        }
    } else {
        weg = ds.ordnerLoeschen(ziel, QString(), true);
    }
    // A reply that was lost: what counts is whether the copy is gone, as
    // the server says; without its answer the failure stands.
    if (!weg.ok()) {
        // The contents matter only for a folder that is meant to stay; there, empty is as good as
        // gone.
        const Ordnersicht nachher = OrdnerSehen(ziel, {}, zielWarDa);
        if (nachher.weg() || (zielWarDa && nachher.leer()))
            weg = {};
        else if (nachher.unbekannt())
            weg.text += QStringLiteral(" - ") + nachher.text(ziel);
    }
    Debuglog((weg.ok() ? QStringLiteral("Teilkopie entfernt: ") : QStringLiteral("FEHLER! Teilkopie bleibt: ")) + ziel +
             QLatin1Char(' ') + weg.text);
    return weg;
}

// Works in three passes over all parts: check every target, copy every part, then delete the
// sources. A refusal in the first pass leaves everything untouched, a later failure is undone by
// zurueck. An empty result means success; otherwise it is the reason, followed by whatever could
// not be undone.
QString Ordnerumzug::ausfuehren()
{
    for (Teil& t : teile)
        if (const QString nein = ZielordnerPruefen(t.ziel, basis, &t.zielDa); !nein.isEmpty())
            return nein;
    for (Teil& t : teile) {
        // Set before the copy starts, because a copy that breaks off can leave files behind that
        // zurueck has to remove.
        t.kopiert = true;
        const VerschiebeErgebnis v = OrdnerKopierenGeprueft(t.quelle, t.ziel);
        if (v.gestartet && v.exitCode < 4)
            continue;
        const QString code = v.gestartet ? QString::number(v.exitCode) : v.fehler;
        Debuglog(QStringLiteral("FEHLER! Ordner: ") + t.quelle + QStringLiteral(" konnte nicht komplett nach: ") +
                 t.ziel + QStringLiteral(" verschoben werden! (") + code + QStringLiteral(") ") + v.fehler);
        const QString grund = t.quelle + QStringLiteral(" nicht kopiert (") + code + QStringLiteral(")") +
                              (v.fehler.isEmpty() || !v.gestartet ? QString() : QStringLiteral(" ") + v.fehler);
        const QString rest = zurueck();
        return rest.isEmpty() ? grund : grund + QStringLiteral(" - ") + rest;
    }
    // No source is deleted before all parts are copied and checked. If one then refuses to go, the
    // sources already deleted are fetched back from their copies.
    for (const Teil& t : std::as_const(teile)) {
        if (VerschiebungAbschliessen(t.quelle))
            continue;
        const QString grund = QStringLiteral("Ordner ") + t.quelle + QStringLiteral(" nach dem Kopieren nicht gelöscht");
        const QString rest = zurueck();
        return rest.isEmpty() ? grund : grund + QStringLiteral(" - ") + rest;
    }
    return {};
}

// Undoes the parts marked as copied, last one first. Returns what had to stay, joined with "; ",
// or an empty text when everything was undone.
QString Ordnerumzug::zurueck()
{
    Dateiserver& ds = DateiserverAktiv();
    QStringList bleibt;
    for (qsizetype i = teile.size() - 1; i >= 0; --i) {
        Teil& t = teile[i];
        if (!t.kopiert)
            continue;
        // A source or target the server does not answer for: nothing is
        // copied back or removed on a guess, the copy stays.
        const Ordnersicht von = OrdnerSehen(t.quelle);
        // An unanswered source is passed on as the answer for the target, so the one test below
        // covers both and the target is not even asked.
        const Ordnersicht nach = von.unbekannt() ? von : OrdnerSehen(t.ziel, {}, false);
        if (nach.unbekannt()) {
            bleibt << QStringLiteral("Kopie in ") + t.ziel + QStringLiteral(" bleibt: ") +
                          nach.text(von.unbekannt() ? t.quelle : t.ziel);
            continue;
        }
        // What the source lost comes back from the checked copy first.
        if (nach.da() && (!von.belegt() || !fehlendeDatei(ds, t.ziel, t.quelle).isEmpty())) {
            // The same checked copy with the roles swapped: the target now supplies the data.
            const VerschiebeErgebnis v = OrdnerKopierenGeprueft(t.ziel, t.quelle);
            // The copy may now be the only complete set of the data, so it must not reach the
            // removal below.
            if (!v.gestartet || v.exitCode >= 4) {
                bleibt << QStringLiteral("die Daten liegen in ") + t.ziel;
                continue;
            }
        }
        // Reached only when the source lacks nothing that the copy holds, or when the copy is gone
        // already.
        const DateiErgebnis weg = TeilkopieEntfernen(t.ziel, t.zielDa);
        if (!weg.ok()) {
            bleibt << QStringLiteral("Kopie in ") + t.ziel + QStringLiteral(" bleibt: ") + weg.text;
            continue;
        }
        // Cleared only after full success, so a part that had to stay remains marked.
        t.kopiert = false;
    }
    return bleibt.join(QStringLiteral("; "));
}

// Deletes files changed before grenze in the whole tree; folders stay, even when they end up
// empty. The level ebene is only counted up and passed on, it does not limit the depth.
void AlteDateienLoeschen(const QString& ordner, qint16 ebene, const QDateTime& grenze)
{
    const QString kopf =
        QStringLiteral("FEHLER! Beim Löschen der alten Dateien ist ein Fehler aufgetreten: ");
    bool ok = false;
    const QList<DateiEintrag> inhalt = ordnerInhalt(ordner, &ok);
    if (!ok) {
        // A folder that cannot be listed is logged and skipped with everything below it; the rest
        // of the tree goes on.
        Debuglog(kopf + ordner + QStringLiteral("\\") + QStringLiteral(" - nicht gefunden"));
        return;
    }
    Dateiserver& ds = DateiserverAktiv();
    for (const DateiEintrag& e : inhalt) {
        // The limit itself is not included: a file changed exactly at grenze stays.
        if (e.ordner || !(e.geaendert < grenze))
            continue;
        LoeschStatistik.Groesse += e.groesse;
        ++LoeschStatistik.Dateien;
        const DateiErgebnis r = ds.dateiLoeschen(kind(ordner, e.name));
        // One file that cannot be deleted does not stop the others.
        if (!r.ok())
            Debuglog(kopf + ordner + QStringLiteral("\\") + e.name + QStringLiteral(" - (") + r.text +
                     QStringLiteral(")"));
    }
    for (const DateiEintrag& e : inhalt) {
        if (e.ordner)
            AlteDateienLoeschen(kind(ordner, e.name), static_cast<qint16>(ebene + 1), grenze);
    }
}

// Adds everything below the folder to LoeschStatistik but not the folder itself, which the caller
// has to count. Folders that cannot be listed add nothing for their contents.
void DateienZaehlen(const QString& ordner)
{
    bool ok = false;
    const QList<DateiEintrag> inhalt = ordnerInhalt(ordner, &ok);
    if (!ok)
        return;
    for (const DateiEintrag& e : inhalt)
        ++(e.ordner ? LoeschStatistik.Ordner : LoeschStatistik.Dateien);
    for (const DateiEintrag& e : inhalt) {
        if (e.ordner)
            DateienZaehlen(kind(ordner, e.name));
    }
    for (const DateiEintrag& e : inhalt) {
        if (e.ordner)
            continue;
        // The number shown is the total found so far, not the position of this file in its folder.
        LoeschStatistik.Groesse += e.groesse;
        FortschrittText(Wartefenster::GeduldLoeschen, QStringLiteral("Zähle Datei Nr: ") +
                                                          QString::number(LoeschStatistik.Dateien) +
                                                          QStringLiteral(" -> ") + e.name);
    }
}

namespace {

// Deletes the tree depth first and counts only what is gone: each file
// deleted, each folder removed.
void baumLoeschen(Dateiserver& ds, const QString& ordner, const QList<DateiEintrag>& inhalt)
{
    // Subfolders come first, since a folder can be removed only after everything in it. The list
    // inhalt must be the listing of this same folder, which the caller has already read.
    for (const DateiEintrag& e : inhalt) {
        if (!e.ordner)
            continue;
        const QString unter = kind(ordner, e.name);
        bool ok = false;
        const QList<DateiEintrag> tiefer = ordnerInhalt(unter, &ok);
        // A subfolder that cannot be listed is left alone. It then keeps this folder and every one
        // above it from being empty, so they stay as well.
        if (ok)
            baumLoeschen(ds, unter, tiefer);
    }
    for (const DateiEintrag& e : inhalt) {
        if (e.ordner)
            continue;
        // The count rises only after a successful delete, so the file in hand is the next number.
        FortschrittText(Wartefenster::GeduldLoeschen, QStringLiteral("Lösche Datei Nr: ") +
                                                          QString::number(LoeschStatistik.Dateien + 1) +
                                                          QStringLiteral(" -> ") + e.name);
        if (ds.dateiLoeschen(kind(ordner, e.name), QString(), true).ok()) {
            ++LoeschStatistik.Dateien;
            LoeschStatistik.Groesse += e.groesse;
        }
    }
    // Listed afresh, because the first list says nothing about deletes that failed or files that
    // were added since. Only a folder proven empty is removed.
    bool leerOk = false;
    if (ordnerInhalt(ordner, &leerOk).isEmpty() && leerOk && ds.ordnerLoeschen(ordner, QString(), true).ok())
        ++LoeschStatistik.Ordner;
}

} // namespace

// Deletes a folder with its whole tree, after a question if groessenWarnung is set. The flag is
// the caller's own variable and takes the user's answer, so later calls with it can go without
// asking.
void PfadLoeschen(const QString& ordner, bool& groessenWarnung)
{
    bool ok = false;
    const QList<DateiEintrag> inhalt = ordnerInhalt(ordner, &ok);
    if (!ok)
        return;

    if (groessenWarnung) {
        // The question counts this folder's tree on its own; the run's totals
        // only take what is deleted below.
        const LoeschStatistikDaten vorher = LoeschStatistik;
        // The 1 stands for the folder itself, which DateienZaehlen leaves out.
        LoeschStatistik = {0, 1, 0};
        DateienZaehlen(ordner);
        const LoeschStatistikDaten baum = LoeschStatistik;
        LoeschStatistik = vorher;
        // Asks only when the tree holds data and at least one subfolder. A single folder with
        // files, or a tree without any bytes, is deleted without a question.
        if (baum.Groesse > 0 && baum.Ordner > 1) {
            // The size in kilobytes, rounded up.
            const qint64 kb = (baum.Groesse + 1023) / 1024;
            // By the rounding, 1 byte and 1024 bytes both show as 1 kb, and 1025 bytes as 2.
            const int antwort =
                Meldung(QStringLiteral("Wollen Sie wirklich ") + QString::number(baum.Ordner) +
                            QStringLiteral(" Ordner mit insgesamt ") + QString::number(kb) +
                            QStringLiteral(" kb löschen?"),
                        MB::YesNo + MB::Exclamation, QStringLiteral("Pfad löschen: ") + ordner);
            // Any answer but yes leaves before the first delete, with the run's totals already
            // restored.
            if (antwort != MB::AntwortYes)
                return;
            // Only a clear no turns the warnings off. The answer concerns later questions; this
            // folder is deleted either way.
            const bool weiter =
                Meldung(QStringLiteral("Soll ich weiterhin Löschwarnungen ausgeben?"),
                        MB::YesNo + MB::Question, QStringLiteral("Löschwarnung abschalten")) != MB::AntwortNo;
            GroessenWarnungAnzeigen(weiter);
            groessenWarnung = weiter;
        }
    }
    // The listing dates from before the question. A file added to this folder meanwhile is not
    // deleted, and it keeps the folder from being removed.
    baumLoeschen(DateiserverAktiv(), ordner, inhalt);
}
