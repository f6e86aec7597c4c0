/*
 * Reads groups through the WinNT provider and turns them into text lines or a spreadsheet.
 * GruppeLesen fetches one group into a Gruppendaten record, and both exports walk the given names
 * in order and format what it returns. A group that cannot be read does not stop a run; its ok
 * flag stays false and its name is still written.
 */
#include "groups/gruppenexport.h"

#include "core/ansi.h"
#include "platform/adsi/ads.h"

// The flags are tested on the unsigned 32-bit form: -2147483646 is 0x80000002 and gives 2, while
// -2147483643 is 0x80000005, has the built-in bit and gives 4. Mixed scope bits such as 0x80000006
// match no case and come out as 6.
qint64 WinntGruppentyp(qint64 groupType)
{
    const auto v = static_cast<quint32>(groupType);
    if (v & 0x1u)
        return 4; // built-in groups are local ones
    const quint32 bereich = v & 0xEu;
    if (bereich == 2 || bereich == 4 || bereich == 8)
        return bereich;
    return v & 0x7FFFFFFFu;
}

QString Gruppentypname(qint64 typ)
{
    switch (typ) {
    case 2: return QStringLiteral("globale Gruppe");
    case 4: return QStringLiteral("lokale Gruppe");
    case 8: return QStringLiteral("universale Gruppe");
    default: return QStringLiteral("unbekannter Gruppentyp");
    }
}

Gruppendaten GruppeLesen(const QString& server, const QString& name)
{
    Gruppendaten g;
    g.Name = name;
    AdsObjekt o = AdsBinden(QStringLiteral("WinNT://") + server + u'/' + name + QStringLiteral(",group"));
    if (!o.gueltig()) {
        AdsFehlerLoeschen();
        return g;
    }
    const QVariant typ = o.Get(QStringLiteral("groupType"));
    QStringList mitglieder;
    for (AdsObjekt& m : o.Members())
        mitglieder << m.Name();
    // Checked after the members are listed, so an error recorded there also rejects the group; g
    // is filled only past this point and never holds half a result.
    if (!typ.isValid() || o.Fehlernummer() != AdsHr::OK) {
        AdsFehlerLoeschen();
        return g;
    }
    g.ok = true;
    g.Name = o.Name();
    g.GroupType = WinntGruppentyp(typ.toLongLong());
    g.ADsPath = o.ADsPath();
    g.Mitglieder = mitglieder;
    return g;
}

QString GruppenexportKopf(bool mitMitglieder)
{
    return mitMitglieder ? QStringLiteral("Gruppenname;Typ;ADsPath;Gruppentyp;Mitglieder")
                         : QStringLiteral("Gruppenname");
}

QString GruppenexportZeile(const QString& name, const Gruppendaten& g, bool mitMitglieder)
{
    if (!mitMitglieder)
        return name;
    // Four separators keep the five columns of the header.
    if (!g.ok)
        return name + QStringLiteral(";;;;");
    return name + u';' + QString::number(g.GroupType) + u';' + g.ADsPath + u';' + Gruppentypname(g.GroupType) +
           u';' + g.Mitglieder.join(u',');
}

// Without members no group is bound, so fehler can come only from the file. With 5 groups of which
// 2 are unreadable it is 2; if the file then cannot be written it becomes 5.
Textexport GruppenTextexport(const QString& pfad, const QStringList& gruppen, const QString& server,
                             bool mitMitglieder, const std::function<void(int)>& schritt)
{
    Textexport t;
    QStringList zeilen{GruppenexportKopf(mitMitglieder)};
    for (int i = 0; i < gruppen.size(); ++i) {
        if (schritt)
            schritt(i);
        const QString& name = gruppen.at(i);
        Gruppendaten g;
        if (mitMitglieder) {
            g = GruppeLesen(server, name);
            if (!g.ok)
                ++t.fehler;
        }
        zeilen << GruppenexportZeile(name, g, mitMitglieder);
        ++t.gruppen;
    }
    // A file that cannot be written fails every group's line.
    if (!AnsiDateiSchreiben(pfad, zeilen))
        t.fehler = t.gruppen;
    return t;
}

Tabellenblatt GruppenTabelle(const QStringList& gruppen, const QString& server, bool mitMitglieder,
                             const std::function<void(int)>& schritt)
{
    Tabellenblatt b;
    const double breiten[] = {30, 5, 40, 30, 50};
    for (int s = 0; s < 5; ++s)
        b.spaltenbreite(s + 1, breiten[s]);
    if (!mitMitglieder)
        b.spaltenbreite(5, 0);
    const char* const kopf[] = {"Gruppenname", "Typ", "ADsPath", "Gruppentyp", "Mitglieder"};
    for (int s = 0; s < 5; ++s)
        b.zelle(1, s + 1, QString::fromLatin1(kopf[s]));
    b.auswaehlen(1, 1, 1, 5);
    TabellenFormat band;
    band.fett = true;
    band.innenfarbe = 1;
    band.muster = 1;
    band.schriftfarbe = 2;
    b.formatieren(1, 1, 1, 5, band);
    for (int i = 0; i < gruppen.size(); ++i) {
        if (schritt)
            schritt(i);
        // Unlike the text export, each group is read even when members are not wanted, because
        // type and path are shown in either case.
        const Gruppendaten g = GruppeLesen(server, gruppen.at(i));
        // Row 1 is the header, so index 0 lands in row 2.
        const int zeile = i + 2;
        b.zelle(zeile, 1, g.ok ? g.Name : gruppen.at(i));
        if (!g.ok)
            continue;
        b.zelle(zeile, 2, g.GroupType);
        b.zelle(zeile, 3, g.ADsPath);
        b.zelle(zeile, 4, Gruppentypname(g.GroupType));
        if (mitMitglieder)
            b.zelle(zeile, 5, g.Mitglieder.isEmpty() ? QStringLiteral("(leer)") : g.Mitglieder.join(u','));
    }
    return b;
}
