/*
 * Turns the rows of the drive list into the VBScript lines of the network drive section and
 * answers two questions for the step's lists: which letters are free and which share a removed row
 * gives back. NetzlaufwerkeAbschnitt makes one block per row and wraps the mapping in the lines
 * BedingungPruefen returns for the row's condition. The generated code relies on objects that the
 * script head from SkriptKopf creates, so that head has to come first in the script.
 */
#include "logonscripts/netzlaufwerke.h"

#include "core/text.h"

namespace {

// Spacer lines hold blanks because an empty string marks the end of a section in the table, and
// AbschnittSetzen refuses it.
const QString ZweiBlanks = QStringLiteral("  ");
const QString Q = QStringLiteral("\"");

QString literal(const QString& wert)
{
    return Q + VbsWertEscapen(wert) + Q;
}

// The nine lines that look the logged-on user (or the computer) up in the directory.
QStringList objektAbfrage(Bedingungsziel ziel)
{
    // The filter text closes the VBScript literal opened before it, joins the name when the script
    // runs, and opens a new literal that the tail ");*;subtree" ends. Its own last bracket closes
    // the name test, the tail's first one the surrounding "(&".
    const QString filter =
        ziel == Bedingungsziel::Laufwerk
            ? QStringLiteral("(&(objectcategory=person)(objectclass=user)(samaccountName=\" & UserName & \")")
            : QStringLiteral("(&(objectcategory=computer)(objectclass=computer)(cn=\" & ComputerName & \")");
    // The last line opens an If that the caller must close; hence the two End If lines of the OU
    // condition.
    return {
        QStringLiteral("Set conn = CreateObject(\"ADODB.Connection\")"),
        QStringLiteral("Set cmd = CreateObject(\"ADODB.Command\")"),
        QStringLiteral("conn.Provider = \"adsdsoobject\""),
        QStringLiteral("conn.Open \"active directory provider\""),
        QStringLiteral("cmd.ActiveConnection = conn"),
        QStringLiteral(
            "cmd.CommandText = \"<LDAP://\" & GetObject(\"LDAP://rootdse\").Get(\"defaultnamingcontext\") "
            "& \">;") +
            filter + QStringLiteral(");*;subtree\""),
        QStringLiteral("Set rs = cmd.Execute"),
        QStringLiteral("Set oComp = GetObject(rs.Fields(\"ADsPath\"))"),
        QStringLiteral("If rs.RecordCount > 0 then"),
    };
}

} // namespace

QString BedingteKopfzeile(const QString& name, bool bedingt)
{
    const QString kopf = bedingt ? QStringLiteral("'----> Bedingte Verknüpfung auf ")
                                 : QStringLiteral("'----> Verknüpfung auf ");
    const QString text = VbsKommentar(name);
    // Head text, name, one blank and dashes add up to 75: the plain head has 23 characters, the
    // conditional one 32. A 17 character name in a plain row gets 51 - 17 = 34 dashes, and 23 + 17
    // + 1 + 34 = 75.
    const int striche = (bedingt ? 42 : 51) - int(text.size());
    return kopf + text + u' ' + QString(qMax(0, striche), u'-');
}

Bedingungsblock BedingungPruefen(const QString& c, Bedingungsziel ziel)
{
    const bool drucker = ziel == Bedingungsziel::Drucker;
    const QString einzug(drucker ? 4 : 3, u' ');
    const QString tief(drucker ? 7 : 6, u' ');
    Bedingungsblock b;
    // The prefix picks the kind of condition and mid() cuts it off: "Gruppe = Vertrieb" tests
    // membership in the group "Vertrieb". A blank text matches no branch and leaves the block
    // empty but known, so the row is mapped without a test.
    if (c.startsWith(BedingungGruppe)) {
        b.oeffnen << QStringLiteral("Set oGroup = GetObject(\"WinNT://\" & Domainname & \"/") +
                         VbsWertEscapen(c.mid(BedingungGruppe.size())) + QStringLiteral(",group\")")
                  << QStringLiteral("If oGroup.IsMember(\"WinNT://\" & Domainname & \"/\" & Username) Then");
        b.einzug = einzug;
        b.schliessen << QStringLiteral("End If");
    } else if (c.startsWith(BedingungRechnername)) {
        // "Rechnername enthält = PC-" becomes If InStr(ComputerName, "PC-") <> 0 Then; InStr gives
        // 0 when the part isn't found.
        b.oeffnen << QStringLiteral("If InStr(ComputerName, ") + literal(c.mid(BedingungRechnername.size())) +
                         QStringLiteral(") <> 0 Then");
        b.einzug = einzug;
        b.schliessen << QStringLiteral("End If");
    } else if (c.startsWith(BedingungOU)) {
        // A condition on "%Klasse%" arrives upper-cased and takes this block
        // like any other OU.
        b.oeffnen << objektAbfrage(ziel)
                  << QStringLiteral("   If UCASE(oComp.Parent) = ") + literal(c.mid(BedingungOU.size())) +
                         QStringLiteral(" Then");
        // The mapping stands inside two Ifs here, the record count and the OU comparison, so it is
        // indented one level deeper. UCASE acts on the directory's value only; the condition text
        // must already be in capitals to match.
        b.einzug = tief;
        b.schliessen << QStringLiteral("   End If") << QStringLiteral("End If");
    } else if (!BlankeEntfernen(c).isEmpty()) {
        b.bekannt = false;
    }
    return b;
}

Abschnittsbau NetzlaufwerkeAbschnitt(const QList<Netzlaufwerk>& zeilen, bool loeschen)
{
    Abschnittsbau bau;
    // These three variables feed the conditions below; VBScript ignores case in names, so Username
    // and UserName are the same one.
    bau.kopf = {
        Bannerzeile(QStringLiteral("' ##### NETZLAUFWERKE verbinden "), u'#', 98),
        QStringLiteral("' # ->  Lokale Laufwerksbuchstaben werden mit Freigaben auf Server verknüpft"),
        Bannerzeile(QStringLiteral("' "), u'#', 98),
        ZweiBlanks,
        QStringLiteral("Computername = wshNetwork.Computername"),
        QStringLiteral("Domainname = winNTInfo.DomainName"),
        QStringLiteral("Username = winNTInfo.Username"),
    };
    for (const Netzlaufwerk& n : zeilen) {
        const bool bedingt = !BlankeEntfernen(n.bedingung).isEmpty();
        QStringList b;
        b << BedingteKopfzeile(n.laufwerk + u' ' + n.pfad, bedingt);
        const Bedingungsblock c = BedingungPruefen(n.bedingung);
        // A row with an unknown condition keeps its head line but gets no mapping, rather than one
        // that applies to everybody.
        if (c.bekannt) {
            b << c.oeffnen;
            // The letter is released first because mapping to one in use fails. If nothing was
            // connected, "On error resume next" in the script head lets the script go on.
            if (loeschen)
                b << c.einzug + QStringLiteral("wshNetwork.RemoveNetworkDrive ") + literal(n.laufwerk);
            b << c.einzug + QStringLiteral("wshNetwork.MapNetworkDrive ") + literal(n.laufwerk) +
                     QStringLiteral(", ") + literal(n.pfad);
            b << c.schliessen;
        }
        b << QStringLiteral("   ");
        bau.bloecke << b;
    }
    bau.fuss = {
        ZweiBlanks,
        Bannerzeile(QStringLiteral("' ----- Ende Netzlaufwerke verbinden "), u'-', 98),
        ZweiBlanks,
    };
    return bau;
}

QStringList FreieLaufwerke(const QList<Netzlaufwerk>& zeilen)
{
    QStringList frei;
    for (char c = 'D'; c <= 'Z'; ++c) {
        const QString l = QString(QChar::fromLatin1(c)) + u':';
        bool belegt = false;
        // The whole cell is compared, so "h:" takes "H:" off the list.
        for (const Netzlaufwerk& n : zeilen)
            belegt = belegt || n.laufwerk.compare(l, Qt::CaseInsensitive) == 0;
        if (!belegt)
            frei << l;
    }
    return frei;
}

QString FreigabeZurueck(const QString& pfad, const QString& server)
{
    // "\\Server\Freigabe": empty, empty, server, share.
    const QStringList teile = pfad.split(u'\\');
    // The length is tested first, as the parts are indexed afterwards. A blank server is ruled out
    // because it would equal the empty server part of a path such as "\\\Daten".
    if (teile.size() < 4 || BlankeEntfernen(server).isEmpty() ||
        teile[2].compare(server, Qt::CaseInsensitive) != 0)
        return QString();
    // For "\\SRV\Daten\Alt" and server "srv" this is "Daten"; deeper folders are dropped.
    return teile[3];
}
