/*
 * Holds the script as a table of sections and lines in the global Loginskript, and supplies the
 * text rules the sections are built with. The steps build an Abschnittsbau and store it through
 * AbschnittUebernehmen; at the end SkriptZeilenfolge joins the sections and SkriptKodieren makes
 * the file's bytes. An empty line ends a section and an empty section ends the script, so blank
 * lines must contain a space and skipped sections a comment.
 */
#include "logonscripts/skriptzeilen.h"

#include "core/ansi.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QRegularExpression>

namespace {

const QString CRLF = QStringLiteral("\r\n");

bool gueltigerAbschnitt(int abschnitt)
{
    return abschnitt >= 0 && abschnitt < SkriptAbschnitte;
}

std::function<QDateTime()>& uhr()
{
    // A static inside the function is created on first use, so it doesn't depend on the order in
    // which global objects are set up.
    static std::function<QDateTime()> u;
    return u;
}

// Characters that would end a line or cannot stand in a literal as they are.
bool steuerzeichen(QChar c)
{
    // Tab is below 0x20 and counts too. The other ranges are DEL with the C1 controls, and
    // Unicode's line and paragraph separators.
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

} // namespace

LoginskriptZustand Loginskript;

void LoginskriptZuruecksetzen()
{
    SkriptzeilenLeeren();
    Loginskript.Skriptdateipfad.clear();
}

void SkriptzeilenLeeren()
{
    for (int a = 0; a < SkriptAbschnitte; ++a)
        AbschnittLeeren(a);
}

void AbschnittLeeren(int abschnitt)
{
    if (!gueltigerAbschnitt(abschnitt))
        return;
    // Clears every slot, so no remnant of a longer earlier version stays behind the new lines.
    for (QString& z : Loginskript.Skriptzeilen[abschnitt])
        z.clear();
}

QStringList Abschnitt(int abschnitt)
{
    QStringList zeilen;
    if (!gueltigerAbschnitt(abschnitt))
        return zeilen;
    const auto& a = Loginskript.Skriptzeilen[abschnitt];
    // Lines are counted from 1, and reading stops at the first empty one.
    for (int z = 1; z <= SkriptZeilenMax && !a[z].isEmpty(); ++z)
        zeilen << a[z];
    return zeilen;
}

bool AbschnittSetzen(int abschnitt, const QStringList& zeilen)
{
    // All checks come before the clearing, so a refused call leaves the old section intact. An
    // empty list is accepted and just empties the section.
    if (!gueltigerAbschnitt(abschnitt) || zeilen.size() > SkriptZeilenMax)
        return false;
    for (const QString& z : zeilen)
        if (z.isEmpty())
            return false;
    AbschnittLeeren(abschnitt);
    for (int i = 0; i < zeilen.size(); ++i)
        Loginskript.Skriptzeilen[abschnitt][i + 1] = zeilen.at(i);
    return true;
}

QString AusgeschaltetZeile(int abschnitt)
{
    switch (abschnitt) {
    case 1: return QStringLiteral("' -> OHNE NETZLAUFWERKE ");
    case 2: return QStringLiteral("' -> OHNE DRUCKER ");
    case 3: return QStringLiteral("' -> OHNE VERKNÜPFUNGEN ");
    case 4: return QStringLiteral("' -> OHNE LOGFILES ");
    case 5: return QStringLiteral("' -> OHNE MITTEILUNG AN USER ");
    default: return {};
    }
}

void AbschnittAusschalten(int abschnitt)
{
    const QString zeile = AusgeschaltetZeile(abschnitt);
    // Section 0, the script head, has no such text, so a call for it changes nothing.
    if (!zeile.isEmpty())
        AbschnittSetzen(abschnitt, {zeile});
}

QStringList Abschnittsbau::zeilen() const
{
    QStringList alle = kopf;
    for (const QStringList& b : bloecke)
        alle += b;
    alle += fuss;
    return alle;
}

int Abschnittsbau::passendeBloecke() const
{
    // Head and tail are always needed, so they are counted first; a drive section starts at 7 + 3
    // = 10 lines.
    qsizetype belegt = kopf.size() + fuss.size();
    int passend = 0;
    for (const QStringList& b : bloecke) {
        // Counting ends at the first block that doesn't fit, even if a shorter one follows,
        // because the blocks keep their order.
        if (belegt + b.size() > SkriptZeilenMax)
            break;
        belegt += b.size();
        ++passend;
    }
    return passend;
}

bool AbschnittUebernehmen(int abschnitt, const Abschnittsbau& bau)
{
    const QStringList zeilen = bau.zeilen();
    // Either the whole section is stored or nothing: when it is too long, the user learns how many
    // entries would fit and the table keeps its previous content.
    if (zeilen.size() <= SkriptZeilenMax)
        return AbschnittSetzen(abschnitt, zeilen);
    Meldung(QStringLiteral("Dieser Schritt würde mehr als ") + QString::number(SkriptZeilenMax) +
                QStringLiteral(" Zeilen des Loginskripts belegen: Von den ") +
                QString::number(bau.bloecke.size()) + QStringLiteral(" Einträgen passen nur ") +
                QString::number(bau.passendeBloecke()) + QStringLiteral(" in das Skript.") + CRLF +
                QStringLiteral("Bitte Einträge entfernen!"),
            MB::OK | MB::Exclamation, QStringLiteral("Zu viele Einträge"));
    return false;
}

QStringList SkriptKopf(const QDateTime& zeit)
{
    // Later sections use the objects created here, such as wshNetwork and winNTInfo. "On error
    // resume next" keeps one failing statement from ending the logon script.
    return {
        Bannerzeile(QStringLiteral("' ##### Kavrilon Loginskript "), u'#', 95),
        QStringLiteral("' # erstellt am ") + zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
        Bannerzeile(QStringLiteral("' "), u'#', 95),
        QStringLiteral(" "),
        QStringLiteral("'Alle Objekte referenzieren"),
        QStringLiteral("On error resume next"),
        QStringLiteral("Set wshshell = CreateObject(\"WScript.Shell\")"),
        QStringLiteral("Set fs = CreateObject(\"Scripting.FileSystemObject\")"),
        QStringLiteral("Set wshNetwork = CreateObject(\"Wscript.Network\")"),
        QStringLiteral("Set ADSysInfo = CreateObject(\"ADSystemInfo\")"),
        QStringLiteral("Set winNTInfo = CreateObject(\"WinNTSystemInfo\") "),
        QStringLiteral(" "),
    };
}

void SkriptUhrSetzen(std::function<QDateTime()> u)
{
    // An empty function brings the system clock back, since SkriptUhrzeit falls back to it.
    uhr() = std::move(u);
}

QDateTime SkriptUhrzeit()
{
    return uhr() ? uhr()() : QDateTime::currentDateTime();
}

QStringList SkriptZeilenfolge()
{
    QStringList zeilen;
    for (int a = 0; a < SkriptAbschnitte; ++a) {
        const QStringList teil = Abschnitt(a);
        // With sections 0, 1 and 3 filled and 2 empty, only 0 and 1 reach the file.
        if (teil.isEmpty())
            break;
        zeilen += teil;
    }
    return zeilen;
}

QByteArray SkriptKodieren(const QStringList& zeilen)
{
    QString text;
    for (const QString& z : zeilen)
        text += z + CRLF;
    // The choice holds for the whole text: a single character outside the ANSI code page switches
    // the file to UTF-16, which Windows Script Host recognises by its byte order mark.
    if (AnsiDarstellbar(text))
        return AnsiKodieren(text);
    // The mark FF FE announces little endian, so the low byte goes first below: 0x03A9 becomes A9
    // 03. Surrogate pairs need no special care, as their two units are written in turn.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

QString VbsWertEscapen(const QString& wert)
{
    // The result belongs between quotes that the caller adds. A quote is doubled, so a"b gives
    // a""b; a tab between a and b gives a" & Chr(9) & "b.
    QString aus;
    aus.reserve(wert.size());
    for (qsizetype i = 0; i < wert.size();) {
        const QChar c = wert.at(i);
        if (!steuerzeichen(c)) {
            aus += c;
            if (c == u'"')
                aus += c;
            ++i;
            continue;
        }
        // The literal is closed, the run of control characters joined to it
        // and a new literal opened.
        aus += u'"';
        // The inner loop moves i past the whole run, so CR LF becomes " & Chr(13) & Chr(10) & "
        // without an empty literal between the two.
        for (; i < wert.size() && steuerzeichen(wert.at(i)); ++i) {
            const char16_t u = wert.at(i).unicode();
            // Chr depends on the code page above 127, so ChrW takes over from there.
            aus += (u < 0x80 ? QStringLiteral(" & Chr(") : QStringLiteral(" & ChrW(")) + QString::number(u) +
                   u')';
        }
        aus += QStringLiteral(" & \"");
    }
    return aus;
}

QString VbsKommentar(const QString& wert)
{
    QString aus = wert;
    // A line break left in a comment would turn the rest of the value into a script statement.
    for (QChar& c : aus)
        if (steuerzeichen(c))
            c = u' ';
    return aus;
}

QString Bannerzeile(const QString& anfang, QChar fuellung, int laenge)
{
    // "' " filled to 98 gets 96 fill characters; a start that is already long enough is returned
    // uncut.
    return anfang.size() >= laenge ? anfang : anfang + QString(laenge - anfang.size(), fuellung);
}

QString SkriptnameErgaenzen(const QString& name)
{
    // A name that already has the ending comes back unchanged, so a second call does no harm.
    return name.right(4) == QLatin1String(".vbs") ? name : name + QStringLiteral(".vbs");
}

bool SkriptnameZulaessig(const QString& name)
{
    // Only relative names pass: no leading separator and no colon, which rules out drive letters.
    if (name.startsWith(u'\\') || name.startsWith(u'/') || name.contains(u':'))
        return false;
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    // Subfolders such as "abt\start" are allowed, but a part that is just ".." is not, as it would
    // lead out of the target folder. Dots within a name, as in "a..b", pass.
    for (const QString& teil : name.split(trenner))
        if (teil.trimmed() == QLatin1String(".."))
            return false;
    return true;
}

QString Logonfreigabe()
{
    return QStringLiteral("\\\\") + Modul.Domaenencontroller.trimmed() + QStringLiteral("\\Netlogon\\");
}

QString SkriptErsatzordner()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Loginskripts/"));
}

QString SkriptErsatzpfad(const QString& name)
{
    // Works on a copy, because replace changes the string in place: "abt\start.vbs" ends up as
    // "abt/start.vbs" below the fallback folder.
    return SkriptErsatzordner() + QString(name).replace(u'\\', u'/');
}
