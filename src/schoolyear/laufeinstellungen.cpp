/*
 * Turns the settings a school-year run works by into key and value texts for its undo file, and
 * back. LaufeinstellungenAus builds the frame, LaufeinstellungenEintragen puts it into a map, and
 * LaufeinstellungenLesen rebuilds it from such a map or takes the caller's settings when the
 * marker key is absent. Writer and reader share the two flag tables and spell the remaining keys
 * out on both sides, so a new text setting has to be added to both functions.
 * LaufeinstellungenZusammenfuehren files a later run's container under numbered keys, which the
 * reader collects and LaufGruppenContainer joins to the first one.
 */
#include "schoolyear/laufeinstellungen.h"

#include "directory/userloeschen.h"

namespace {

// Every key below this prefix; "einst.da" marks a line that holds them.
const QString kDa = QStringLiteral("einst.da");
QString schluessel(const char* name)
{
    return QStringLiteral("einst.") + QLatin1String(name);
}

// The flags as one text of "0" and "1", in a fixed order.
using E = VersetzungEinstellungen;
struct Flag {
    const char* name;
    bool E::*feld;
};
// Each flag is stored under a key of its own, so the names matter and not their order. A renamed
// entry is no longer found in files already written and reads as off. The names must also differ
// from those in kRechte and from the text keys, since all share one prefix: "admin" here and
// "admins" there are two keys.
const Flag kFlags[] = {
    {"homeanlegen", &E::homeAnlegen},
    {"userlimit", &E::userLimit},
    {"profilanlegen", &E::profilAnlegen},
    {"gemeinsam", &E::gemeinsamesProfil},
    {"v2", &E::v2},
    {"v4", &E::v4},
    {"v5", &E::v5},
    {"v6", &E::v6},
    {"xp", &E::xp},
    {"homesstrukturieren", &E::homesStrukturieren},
    {"profilestrukturieren", &E::profileStrukturieren},
    {"rechteneu", &E::rechteNeu},
    {"changebekannt", &E::changeBekannt},
    {"profilrechtenurlogin", &E::profilrechteNurLogin},
    {"admin", &E::admin},
    {"readadmin", &E::readAdmin},
    {"writeadmin", &E::writeAdmin},
    {"fulladmin", &E::fullAdmin},
    {"deaktivieren", &E::deaktivieren},
    {"gruppeklasse", &E::gruppeKlasse},
    {"gruppeglobal", &E::gruppeGlobal},
    {"praefixauseinstellungen", &E::praefixAusEinstellungen},
    {"klassenverzeichnis", &E::klassenverzeichnis},
};
struct Rechteflag {
    const char* name;
    bool Zugriffsoptionen::*feld;
};
// changeBekannt exists in both structures; here it is stored as "rechtechange" because kFlags
// already uses "changebekannt".
const Rechteflag kRechte[] = {
    {"fulluser", &Zugriffsoptionen::fullUser},       {"readuser", &Zugriffsoptionen::readUser},
    {"writeuser", &Zugriffsoptionen::writeUser},     {"admins", &Zugriffsoptionen::admins},
    {"fulladmins", &Zugriffsoptionen::fullAdmins},   {"readadmins", &Zugriffsoptionen::readAdmins},
    {"writeadmins", &Zugriffsoptionen::writeAdmins}, {"rechtechange", &Zugriffsoptionen::changeBekannt},
};

QString freigabeText(E::Freigabe f)
{
    return f == E::Freigabe::Versteckt ? QStringLiteral("versteckt")
           : f == E::Freigabe::Normal  ? QStringLiteral("normal")
                                       : QStringLiteral("ohne");
}

// Any text but the two names gives Ohne, and so does a missing value.
E::Freigabe freigabeAusText(const QString& t)
{
    return t == u"versteckt" ? E::Freigabe::Versteckt
           : t == u"normal"  ? E::Freigabe::Normal
                             : E::Freigabe::Ohne;
}

} // namespace

Laufeinstellungen LaufeinstellungenAus(const VersetzungEinstellungen& s, const QString& gruppenPraefix,
                                       const QString& gruppenContainer)
{
    Laufeinstellungen l;
    l.s = s;
    l.gruppenPraefix = gruppenPraefix;
    l.gruppenContainer = gruppenContainer.trimmed();
    // The base paths of the program come first, the path from the settings last. A blank path is
    // skipped, and so is one already listed in other case: with D:\Homes as a base, a home of
    // "d:\homes " adds nothing. Whole paths are compared, so a folder below a listed base still
    // becomes an entry.
    for (const auto& [basen, liste] : {std::pair{&l.homeBasen, HomeGrundpfade() << s.home},
                                       std::pair{&l.profilBasen, ProfilGrundpfade() << s.profil}})
        for (const QString& b : liste)
            if (!b.trimmed().isEmpty() && !basen->contains(b.trimmed(), Qt::CaseInsensitive))
                *basen << b.trimmed();
    return l;
}

void LaufeinstellungenEintragen(QMap<QString, QString>& werte, const Laufeinstellungen& l)
{
    const VersetzungEinstellungen& s = l.s;
    werte.insert(kDa, QStringLiteral("1"));
    for (const Flag& f : kFlags)
        werte.insert(schluessel(f.name), s.*f.feld ? QStringLiteral("1") : QStringLiteral("0"));
    for (const Rechteflag& f : kRechte)
        werte.insert(schluessel(f.name), s.rechte.*f.feld ? QStringLiteral("1") : QStringLiteral("0"));
    // The access groups in list order.
    werte.insert(schluessel("rechtegruppen"), s.rechte.gruppen.join(QLatin1Char('|')));
    werte.insert(schluessel("home"), s.home);
    werte.insert(schluessel("homelaufwerk"), s.homeLaufwerk);
    werte.insert(schluessel("homefreigabe"), freigabeText(s.homeFreigabe));
    werte.insert(schluessel("useranzahl"), s.userAnzahl);
    werte.insert(schluessel("profil"), s.profil);
    werte.insert(schluessel("tauschordner"), s.tauschOrdner);
    werte.insert(schluessel("tauschfreigabe"), freigabeText(s.tauschFreigabe));
    werte.insert(schluessel("gruppenpraefix"), l.gruppenPraefix);
    werte.insert(schluessel("gruppencontainer"), l.gruppenContainer);
    // The reader splits at the same character, so the separator can only be changed in both
    // functions together.
    werte.insert(schluessel("homebasen"), l.homeBasen.join(QLatin1Char('|')));
    werte.insert(schluessel("profilbasen"), l.profilBasen.join(QLatin1Char('|')));
}

Laufeinstellungen LaufeinstellungenLesen(const QMap<QString, QString>& werte,
                                         const std::function<Laufeinstellungen()>& heute)
{
    // heute() is called in this case alone. ausDemLauf is reset afterwards, so the result is
    // marked as not the run's own whatever the callback returned.
    if (werte.value(kDa) != QLatin1String("1")) {
        Laufeinstellungen l = heute();
        l.ausDemLauf = false;
        return l;
    }
    Laufeinstellungen l;
    l.ausDemLauf = true;
    E& s = l.s;
    // A key the line lacks yields an empty text and reads as off, which is also how a flag added
    // to the table later comes out of an older file.
    for (const Flag& f : kFlags)
        s.*f.feld = werte.value(schluessel(f.name)) == QLatin1String("1");
    for (const Rechteflag& f : kRechte)
        s.rechte.*f.feld = werte.value(schluessel(f.name)) == QLatin1String("1");
    const QString gruppen = werte.value(schluessel("rechtegruppen"));
    // Splitting an empty text would give a list with one empty group; the base lists below are
    // guarded for the same reason.
    s.rechte.gruppen = gruppen.isEmpty() ? QStringList() : gruppen.split(QLatin1Char('|'));
    s.home = werte.value(schluessel("home"));
    s.homeLaufwerk = werte.value(schluessel("homelaufwerk"));
    s.homeFreigabe = freigabeAusText(werte.value(schluessel("homefreigabe")));
    s.userAnzahl = werte.value(schluessel("useranzahl"));
    s.profil = werte.value(schluessel("profil"));
    s.tauschOrdner = werte.value(schluessel("tauschordner"));
    s.tauschFreigabe = freigabeAusText(werte.value(schluessel("tauschfreigabe")));
    l.gruppenPraefix = werte.value(schluessel("gruppenpraefix"));
    l.gruppenContainer = werte.value(schluessel("gruppencontainer"));
    const QString weitere = schluessel("gruppencontainer") + QStringLiteral(".f");
    // The map is sorted by key, so the further containers stand together and the loop can stop at
    // the first key without the prefix. The ".f" keeps the plain container key, read above, out of
    // it.
    for (auto it = werte.lowerBound(weitere); it != werte.cend() && it.key().startsWith(weitere); ++it)
        l.weitereGruppenContainer << it.value();
    for (const auto& [basen, name] :
         {std::pair{&l.homeBasen, "homebasen"}, std::pair{&l.profilBasen, "profilbasen"}})
        if (const QString t = werte.value(schluessel(name)); !t.isEmpty())
            *basen = t.split(QLatin1Char('|'));
    // The run named its class groups by this prefix whatever its options.
    const QString& p = l.gruppenPraefix;
    // Three prefixes have a value of their own; any other gives Ohne, and one that is not empty is
    // kept in gruppenPraefixEigen too. So "gg_" gives Gg alone, while "kl_" gives Ohne with "kl_"
    // as the own prefix.
    s.gruppenPraefix = p == u"gg_"      ? E::Praefix::Gg
                       : p == u"lg_"    ? E::Praefix::Lg
                       : p == u"Klasse" ? E::Praefix::Klasse
                                        : E::Praefix::Ohne;
    if (!p.isEmpty() && p != u"gg_" && p != u"lg_" && p != u"Klasse")
        s.gruppenPraefixEigen = p;
    return l;
}

QStringList LaufGruppenContainer(const Laufeinstellungen& l)
{
    // The run's own container stays first; blank entries and repeats in other case drop out, so
    // the list is empty when no container was recorded.
    QStringList c;
    for (const QString& x : QStringList{l.gruppenContainer} + l.weitereGruppenContainer)
        if (!x.trimmed().isEmpty() && !c.contains(x.trimmed(), Qt::CaseInsensitive))
            c << x.trimmed();
    return c;
}

void LaufeinstellungenZusammenfuehren(QMap<QString, QString>& frueher, const QMap<QString, QString>& spaeter)
{
    if (spaeter.value(kDa) != QLatin1String("1"))
        return;
    const QString container = spaeter.value(schluessel("gruppencontainer")).trimmed();
    const QString weitere = schluessel("gruppencontainer") + QStringLiteral(".f");
    // An empty container counts as known, so it is never added.
    bool bekannt =
        container.isEmpty() ||
        container.compare(frueher.value(schluessel("gruppencontainer")).trimmed(), Qt::CaseInsensitive) == 0;
    int n = 0;
    for (auto it = frueher.lowerBound(weitere); it != frueher.cend() && it.key().startsWith(weitere);
         ++it, ++n)
        bekannt = bekannt || container.compare(it.value().trimmed(), Qt::CaseInsensitive) == 0;
    // n has counted the further containers, so it is the next free number: the first goes under
    // ".f000", the second under ".f001". The zeros keep the map's text order equal to the numeric
    // one, as "10" would sort before "2".
    if (!bekannt)
        frueher.insert(weitere + QString::number(n).rightJustified(3, QLatin1Char('0')), container);
}
