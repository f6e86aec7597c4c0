/*
 * Turns the wizard's settings into finished VBScript lines and prepares the text and path of the
 * log files. The section builders only return text: values that become VBScript literals are
 * escaped here, and the script evaluates names, dates and file checks at logon. UsernameGesetzt
 * reads the shared section table, and its answer decides whether LogfileAbschnitt must set
 * Username itself. A typed log folder goes through LogordnerErweitern, which expands the
 * placeholders with Umgebungsvariable and then tidies the backslashes.
 */
#include "logonscripts/abschnitte.h"

#include "core/domaenenquelle.h"
#include "core/text.h"

#include <QProcessEnvironment>

namespace {

const QString ZweiBlanks = QStringLiteral("  ");
const QString Q = QStringLiteral("\"");

// The value is escaped before the outer quotes are added, so that these two remain the delimiters
// of the literal.
QString literal(const QString& wert)
{
    return Q + VbsWertEscapen(wert) + Q;
}

QString rautenlinie()
{
    return Bannerzeile(QStringLiteral("' "), u'#', 98);
}

// The script's own log-file lines: a line of 101 "#" or "-" written into the file.
QString schreibzeile(QChar zeichen)
{
    return QStringLiteral("   LoginskriptFile.Writeline \"") + QString(101, zeichen) + Q;
}

// The script's heads pass 7 blanks, ZentrallogKopf passes 6. With 6, "Uhrzeit" starts after 5 + 6
// = 11 characters, the width of a date like "01.02.2024" and one blank.
QString spaltenkopf(int blanks)
{
    return QStringLiteral("Datum") + QString(blanks, u' ') + QStringLiteral("Uhrzeit");
}

// The column headings of a log file the script creates.
QString spaltenzeile()
{
    // The headings are 24 wide while the logged names are filled to 25. The tab after them evens
    // this out: with stops of 8 and a name column starting at 24, the ends 48 and 49 both move on
    // to 56.
    return QStringLiteral("   LoginskriptFile.Writeline \"") + spaltenkopf(7) +
           QStringLiteral("\" & vbTab & \"") + QStringLiteral("Loginname").leftJustified(24) +
           QStringLiteral("\" & vbTab & \"") + QStringLiteral("Rechnername").leftJustified(24) +
           QStringLiteral("\" & vbTab & \"Domäne\"");
}

// Head, columns and the first blank line of a log file the script creates,
// from the hash line after the title on.
QStringList neueLogdateiRest()
{
    // The Close has to stay last, because the caller's next lines open the same file again for
    // appending.
    return {
        schreibzeile(u'#'),
        spaltenzeile(),
        schreibzeile(u'-'),
        QStringLiteral("   LoginskriptFile.Writeline \" \""),
        QStringLiteral("   LoginskriptFile.Close"),
    };
}

// The per-user or per-computer log: its file from the pattern, created with
// its head when missing, then the logon line appended.
QStringList einzellog(const QString& ordner, const QString& muster, const QString& platzhalter,
                      const QString& wert, const QString& titel)
{
    QStringList z;
    // Replace runs at logon on folder and pattern together: "D:\Logs\USERLOG_%username%.txt"
    // becomes "D:\Logs\USERLOG_anna.txt" for anna. The parameter wert is a VBScript expression
    // such as Username and goes in without quotes or escaping, so it must be fixed text of the
    // caller and not user input.
    z << ZweiBlanks
      << QStringLiteral("strLoginskriptfile = Replace(") + literal(ordner + muster) + QStringLiteral(", \"") +
             platzhalter + QStringLiteral("\", ") + wert + u')'
      << QStringLiteral("If Not fs.FileExists(strLoginskriptfile) Then")
      << QStringLiteral("   Set LoginskriptFile = fs.createTextFile(strLoginskriptfile, True)")
      << schreibzeile(u'#') << titel;
    z << neueLogdateiRest();
    // The append stands after End If, so the first logon is also recorded in the file just
    // created. Mode 8 of openTextFile appends.
    z << QStringLiteral("End If") << ZweiBlanks << QStringLiteral("' Login in Textdatei protokollieren")
      << QStringLiteral("Set LoginskriptFile = fs.openTextFile(strLoginskriptfile,8, True)")
      << QStringLiteral("LoginskriptFile.WriteLine  strLogline") << QStringLiteral("LoginskriptFile.Close");
    return z;
}

} // namespace

Abschnittsbau VerknuepfungenAbschnitt(const QList<Verknuepfung>& zeilen)
{
    Abschnittsbau bau;
    bau.kopf = {
        Bannerzeile(QStringLiteral("' ##### VERKNÜPFUNGEN anlegen "), u'#', 98),
        QStringLiteral("' # ->  Programme, URLs und Ordner als Symbole für User anlegen"),
        rautenlinie(),
        ZweiBlanks,
    };
    for (const Verknuepfung& v : zeilen) {
        // The comparison is exact, so "hyperlink" would get ".lnk". The extension matters beyond
        // the name: CreateShortcut makes a web or a file shortcut according to it.
        const QString endung =
            v.art == QLatin1String("Hyperlink") ? QStringLiteral(".url") : QStringLiteral(".lnk");
        QStringList b;
        // Name and extension share the literal that begins with the backslash, so the name is
        // escaped without quotes of its own. Row "Intranet", "Hyperlink", "Desktop" gives
        // SpecialFolders("Desktop") & "\Intranet.url".
        b << QStringLiteral("' Verküpfung auf ") + VbsKommentar(v.ort) + QStringLiteral(" für  ") +
                 VbsKommentar(v.name)
          << QStringLiteral("Set objShortCut = wshShell.CreateShortcut(wshshell.SpecialFolders(") +
                 literal(v.ort) + QStringLiteral(") & \"\\") + VbsWertEscapen(v.name) + endung +
                 QStringLiteral("\")")
          << QStringLiteral("objShortCut.TargetPath = ") + literal(v.ziel);
        if (!BlankeEntfernen(v.symbol).isEmpty())
            b << QStringLiteral("objShortCut.IconLocation = ") + literal(v.symbol);
        b << QStringLiteral("objShortCut.Save") << QStringLiteral("'") + QString(74, u'-');
        bau.bloecke << b;
    }
    bau.fuss = {
        ZweiBlanks,
        Bannerzeile(QStringLiteral("' ----- Ende Verknüpfungen anlegen "), u'-', 97),
        ZweiBlanks,
    };
    return bau;
}

// Of the 68 lines, the user log and the computer log take 17 each and the event log 3, which
// leaves 31 with all three off. Setting Username here adds one line.
QStringList LogfileAbschnitt(const Logeinstellungen& e)
{
    // Fills a name to 25 characters: one of 8 letters gets 17 blanks.
    const QString fuellung = QStringLiteral(" String(25 - LEN(wshNetwork.%1),\" \")");
    QStringList z;
    z << Bannerzeile(QStringLiteral("' ##### LOGFILE führen "), u'#', 98)
      << QStringLiteral("' # ->  Alle Anmeldungen mit Datum, Uhrzeit und Rechner in Textdatei mitloggen")
      << rautenlinie() << ZweiBlanks;
    // The log line is joined once, after its four parts are set, and the same text goes to the
    // files and the event log. strLogLine and strLogline are one variable, as VBScript ignores
    // letter case in names.
    z << QStringLiteral("strUsername = wshNetwork.Username &") + fuellung.arg(QStringLiteral("Username"))
      << QStringLiteral("strComputerName = wshNetwork.ComputerName &") +
             fuellung.arg(QStringLiteral("ComputerName"))
      << QStringLiteral("strDomainName = wshNetwork.userDomain &") +
             fuellung.arg(QStringLiteral("userDomain"))
      << QStringLiteral("strDateTime = Now()")
      << QStringLiteral("strLogLine = strDateTime & vbTab & strUsername & vbTab  & strComputerName & vbTab & "
                        "strDomainName")
      << ZweiBlanks;

    const QString zentral = literal(e.zentral);
    // When the central file already exists, for instance with the head from ZentrallogKopf, this
    // block is skipped and the script only appends.
    z << QStringLiteral("If Not fs.FileExists(") + zentral + QStringLiteral(") Then")
      << QStringLiteral("   Set LoginskriptFile = fs.createTextFile(") + zentral + QStringLiteral(", True)")
      << schreibzeile(u'#')
      << QStringLiteral("   LoginskriptFile.Writeline \"  KAVRILON LOGFILE ALLER DOMÄNENLOGINS ... angelegt "
                        "am \" & Now()");
    z << neueLogdateiRest();
    z << QStringLiteral("End If") << ZweiBlanks << ZweiBlanks
      << QStringLiteral("' Login in Textdatei protokollieren")
      << QStringLiteral("Set LoginskriptFile = fs.openTextFile(") + zentral + QStringLiteral(",8, True)")
      << QStringLiteral("LoginskriptFile.WriteLine  strLogline") << QStringLiteral("LoginskriptFile.Close");

    if (e.userlog) {
        QStringList u = einzellog(
            e.ordner, QStringLiteral("USERLOG_%username%.txt"), QStringLiteral("%username%"),
            QStringLiteral("Username"),
            QStringLiteral(
                "   LoginskriptFile.Writeline \"  KAVRILON LOGFILE FUER USER: \" & UCASE(Username) & \" "
                "... angelegt am \" & Now()"));
        // Index 0 is the blank line and index 1 the Replace line that already uses Username, so
        // the assignment has to go between them.
        if (e.usernameSetzen)
            u.insert(1, QStringLiteral("Username = winNTInfo.Username"));
        z << u;
    }
    z << ZweiBlanks;
    if (e.rechnerlog)
        z << einzellog(e.ordner, QStringLiteral("RECHNERLOG_%computername%.txt"),
                       QStringLiteral("%computername%"), QStringLiteral("wshNetwork.ComputerName"),
                       QStringLiteral("   LoginskriptFile.Writeline \"  KAVRILON LOGFILE FUER RECHNER: \" & "
                                      "UCASE(wshNetwork.ComputerName) & \" ... angelegt am \" & Now()"));
    z << ZweiBlanks;
    // Type 4 of LogEvent is an information entry.
    if (e.ereignislog)
        z << QStringLiteral("' Anmeldung auch im Ereignisprotokoll des lokalen Rechners speichern")
          << QStringLiteral("wshShell.LogEvent 4, strLogLine")
          << QStringLiteral("'") + QString(55, u'-') + ZweiBlanks;
    z << ZweiBlanks << Bannerzeile(QStringLiteral("' ----- Ende Logfile führen "), u'-', 97) << ZweiBlanks;
    return z;
}

// Looks for the very wording that DruckerAbschnitt puts into its head; a change there must be made
// here too. The answer reflects the table at the time of the call, so sections 1 and 2 have to be
// stored before.
bool UsernameGesetzt()
{
    for (int a : {1, 2})
        if (Abschnitt(a).contains(QStringLiteral("Username = winNTInfo.Username")))
            return true;
    return false;
}

// This is the file's content itself, not script code, hence a real tab where spaltenzeile writes
// vbTab and no quoting.
QStringList ZentrallogKopf(const QDateTime& zeit)
{
    const QString tab = QStringLiteral("\t");
    return {
        QString(101, u'#'),
        QStringLiteral("  KAVRILON LOGFILE angelegt am ") +
            zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
        QString(101, u'#'),
        QString(),
        spaltenkopf(6) + tab + QStringLiteral("Loginname").leftJustified(24) + tab +
            QStringLiteral("Rechnername").leftJustified(24) + tab + QStringLiteral("Domäne"),
        QString(101, u'-'),
    };
}

// Scans once from left to right, and inserted values are not expanded again. In "100% %USER%" the
// first pair encloses a blank; if that name is unknown, "% " is copied and the second mark then
// opens USER.
QString UmgebungsvariablenErweitern(const QString& text,
                                    const std::function<std::optional<QString>(const QString&)>& wert)
{
    QString aus;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype auf = text.indexOf(u'%', i);
        const qsizetype zu = auf < 0 ? -1 : text.indexOf(u'%', auf + 1);
        // Without a closing mark the remainder is copied as it is, a single "%" included.
        if (zu < 0) {
            aus += text.mid(i);
            break;
        }
        aus += text.mid(i, auf - i);
        const QString name = text.mid(auf + 1, zu - auf - 1);
        // An empty name is not looked up. "%%USER%%" therefore keeps its outer marks and gives
        // "%anna%" when USER is anna.
        const std::optional<QString> w = name.isEmpty() ? std::nullopt : wert(name);
        if (w) {
            aus += *w;
            i = zu + 1;
        } else {
            // Kept as written; the closing mark may open the next name.
            aus += text.mid(auf, zu - auf);
            // zu lies behind i, so the loop still advances.
            i = zu;
        }
    }
    return aus;
}

std::optional<QString> Umgebungsvariable(const QString& name)
{
    // Tested before the environment, so a LOGONSERVER set on this computer has no effect.
    if (name.compare(QLatin1String("LOGONSERVER"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\\\\") + DomaenenQuelleAktuell().domaenencontroller();
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // A variable that is set but empty returns an empty text, not nullopt, so its placeholder
    // disappears instead of staying as written.
    if (umgebung.contains(name))
        return umgebung.value(name);
    for (const QString& n : umgebung.keys())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return umgebung.value(n);
    return std::nullopt;
}

// With the domain controller dc01, "\\%LOGONSERVER%\logs" expands to a path with four leading
// backslashes, which the replacement cuts to "\\dc01\logs". Typed without the leading pair, it
// gives the same path.
QString LogordnerErweitern(const QString& pfad)
{
    return UmgebungsvariablenErweitern(pfad, Umgebungsvariable)
        .replace(QLatin1String("\\\\\\\\"), QLatin1String("\\\\"));
}

// With symbol 0 the place between the commas stays empty, as in MsgBox "Hallo", , "Info", so the
// title remains the third argument.
QStringList MitteilungAbschnitt(const QString& text, int symbol, const QString& titel)
{
    return {
        Bannerzeile(QStringLiteral("' ##### MITTEILUNG AN USER "), u'#', 98),
        QStringLiteral("' # ->  Allen Usern eine Mitteilung beim Login ausgeben lassen"),
        rautenlinie(),
        ZweiBlanks,
        QStringLiteral("MsgBox ") + literal(text) + QStringLiteral(", ") +
            (symbol ? QString::number(symbol) : QString()) + QStringLiteral(", ") + literal(titel),
        ZweiBlanks,
        Bannerzeile(QStringLiteral("' ##### ENDE LOGFILE KAVRILON "), u'#', 98),
    };
}
