/*
 * Finds users, groups, organisational units and domain controllers in the directory and takes
 * names out of distinguished names. The lookups build a request text, run it through AdsSuchen and
 * return a path, a count or a yes or no. FindUser and FindGroup answer a miss with a fixed text,
 * while GruppeGenau and UserADsPath return an empty string, so callers have to test for the right
 * one. The counts go through the shared Modul.ObjektZaehler. The functions that cut names apart
 * work on text alone and do not ask the directory.
 */
#include "directory/suche.h"

#include "core/auswahl.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QStringList>

namespace {

const QString kUeberlauf = QStringLiteral("Überlauf");

QString anfrage(const QString& basis, const QString& filter, const QString& attribute, const QString& bereich)
{
    return QLatin1Char('<') + basis + QStringLiteral(">;") + filter + QLatin1Char(';') + attribute +
           QLatin1Char(';') + bereich;
}

QString fehlerzeile(const QString& routine, const AdsFehler& f)
{
    return QStringLiteral("Fehler in Routine ") + routine + QStringLiteral(": ") + QString::number(f.nummer) +
           QStringLiteral("\r\n") + f.text;
}

// Cuts at "," while keeping escaped commas inside their part (as ";").
QStringList teileMitMaskiertemKomma(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\\,"), QStringLiteral(";"));
    return t.split(QLatin1Char(','));
}

QString kommaZurueck(QString text)
{
    return text.replace(QLatin1Char(';'), QStringLiteral("\\,"));
}

// Shared walk of the two counting operations. An empty result is a count
// of 0, not a failure; only a search that cannot run is reported.
qint16 zaehlen(const QString& adsPath, const QString& filter, bool mitLog)
{
    // mitLog is set only by OU_Count_Users, which is why that name can stand fixed in the log
    // line.
    auto melden = [mitLog](const QString& text) {
        Meldung(text, MB::OK, QString());
        if (mitLog)
            Debuglog(QStringLiteral("!!!FEHLER!!! in OU_Count_Users(): ") + text);
    };
    Modul.ObjektZaehler = 1;
    const AdsErgebnis e =
        AdsSuchen(anfrage(adsPath, filter, QStringLiteral("ADsPath"), QStringLiteral("subtree")));
    // Reset before the result is looked at, so that a search that could not run leaves 0 in the
    // shared counter as well.
    Modul.ObjektZaehler = 0;
    if (!e.ok()) {
        // The search could not run at all: one message, nothing counted.
        melden(e.fehler.text);
        return 0;
    }
    for (qsizetype i = 0; i < e.datensaetze.size(); ++i) {
        // 32767 is the largest qint16. Stopping before the increment keeps the count from wrapping
        // to a negative number; the caller then gets 32767 after the message.
        if (Modul.ObjektZaehler == 32767) {
            melden(kUeberlauf);
            break;
        }
        ++Modul.ObjektZaehler;
    }
    return Modul.ObjektZaehler;
}

} // namespace

QString FilterwertEscapen(const QString& wert, bool sternAlsPlatzhalter)
{
    // Splitting at "*" keeps the stars out of the escaping, and the join puts them back: "ab*"
    // becomes "ab" and "", then "ab*" again. Without sternAlsPlatzhalter the value is escaped in
    // one piece, star included.
    QStringList teile = sternAlsPlatzhalter ? wert.split(QLatin1Char('*')) : QStringList{wert};
    for (QString& t : teile) {
        t = AdsFilterEscapen(t);
        // ";" separates the parts of a search request.
        t.replace(QLatin1Char(';'), QStringLiteral("\\3b"));
    }
    return teile.join(QLatin1Char('*'));
}

QString SqlWertEscapen(const QString& wert)
{
    // For a value between single quotes in the SQL form of a search: a doubled quote stays part of
    // the literal, so "x'y" becomes "x''y".
    QString t = FilterwertEscapen(wert, false);
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString DomaenenSuchbasis()
{
    const QStringList eintraege = AdsNamespaceLdap();
    return eintraege.isEmpty() ? QString() : eintraege.constLast();
}

QString FindUser(const QString& name)
{
    QString ergebnis;
    QStringList treffer;
    // An empty base is only logged here; the search below still runs and logs its own failure.
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty())
        Debuglog(fehlerzeile(QStringLiteral("FindUser"), AdsLetzterFehler()));
    const QString filter = QStringLiteral("(&(objectClass=user)(objectCategory=person)(samaccountName=") +
                           FilterwertEscapen(name, true) + QStringLiteral("))");
    const AdsErgebnis e =
        AdsSuchen(anfrage(basis, filter, QStringLiteral("ADsPath,userPrincipalName,cn,distinguishedName"),
                          QStringLiteral("subtree")));
    if (!e.ok())
        Debuglog(fehlerzeile(QStringLiteral("FindUser"), e.fehler));
    if (e.datensaetze.isEmpty()) {
        ergebnis = UserNichtGefunden;
    } else {
        for (const AdsDatensatz& d : e.datensaetze) {
            ergebnis = d.text(QStringLiteral("ADsPath"));
            treffer << ergebnis;
        }
    }
    const QString kopf = QStringLiteral("FindUser: ") + name + QStringLiteral(" ergab ") +
                         QString::number(treffer.size()) + QStringLiteral(" Treffer");
    // With no hit or one, ergebnis already holds the answer: the not-found text or the single
    // path. Only from two hits on is the user asked to choose.
    if (treffer.size() < 2) {
        Debuglog(kopf + QStringLiteral(" - ") + ergebnis);
        return ergebnis;
    }
    Debuglog(kopf + QStringLiteral("\r\nÜbergebe den letzten der Treffer: ") + ergebnis);
    const QString gewaehlt = UserAuswaehlen(treffer);
    // Leaving the list without a choice must not hand back another path.
    return gewaehlt.isEmpty() ? UserNichtGefunden : gewaehlt;
}

QString FindGroup(const QString& name)
{
    const QString filter = QStringLiteral("(&(objectClass=group)(samaccountName=") +
                           FilterwertEscapen(name, true) + QStringLiteral("))");
    const AdsErgebnis e =
        AdsSuchen(anfrage(DomaenenSuchbasis(), filter, QStringLiteral("ADsPath"), QStringLiteral("subtree")));
    // A failed search and an empty one give the same answer, and neither is logged here.
    if (!e.ok() || e.datensaetze.isEmpty())
        return GruppeNichtGefunden;
    // Stars in the name act as wildcards, so several groups can match; the last one is taken
    // without asking.
    return e.datensaetze.constLast().text(QStringLiteral("ADsPath"));
}

QString GruppeGenau(const QString& name, AdsFehler* fehler)
{
    const QString basis = DomaenenSuchbasis();
    // These early returns leave *fehler untouched, so a caller that evaluates it has to start with
    // a value of its own. Once the search has run it is overwritten, on success too.
    if (basis.isEmpty() || name.trimmed().isEmpty())
        return {};
    const QString filter = QStringLiteral("(&(objectClass=group)(sAMAccountName=") +
                           FilterwertEscapen(name.trimmed(), false) + QStringLiteral("))");
    const AdsErgebnis e = AdsSuchen(anfrage(basis, filter, QStringLiteral("ADsPath"), QStringLiteral("subtree")));
    if (fehler)
        *fehler = e.fehler;
    if (!e.ok() || e.datensaetze.isEmpty())
        return {};
    return e.datensaetze.constLast().text(QStringLiteral("ADsPath"));
}

// Takes the search base from the directory's defaultNamingContext instead of DomaenenSuchbasis,
// and the name literally, without wildcards. Each step needs the one before, so any object that
// cannot be bound ends in an empty string. The user found is bound once more, and the path
// returned is the one that object reports.
QString UserADsPath(const QString& name)
{
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://rootDSE"));
    if (!rootDse.gueltig())
        return {};
    const QString nc = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
    if (nc.isEmpty())
        return {};
    AdsObjekt domaene = AdsBinden(QStringLiteral("LDAP://") + nc);
    if (!domaene.gueltig())
        return {};
    const QString filter = QStringLiteral("(&(objectCategory=person)(objectClass=user)(SAMAccountName=") +
                           FilterwertEscapen(name, false) + QStringLiteral("))");
    const AdsErgebnis e =
        AdsSuchen(anfrage(domaene.ADsPath(), filter, QStringLiteral("adsPath"), QStringLiteral("subTree")));
    if (!e.ok() || e.datensaetze.isEmpty())
        return {};
    AdsObjekt user = AdsBinden(e.datensaetze.constFirst().text(QStringLiteral("adsPath")));
    return user.gueltig() ? user.ADsPath() : QString();
}

QString OUvonUser(const QString& name)
{
    // FindUser can open the selection list, and it can return UserNichtGefunden instead of a path.
    // That text is not tested for here; the validity check after the bind is what stops it.
    const QString pfad = FindUser(name);
    AdsObjekt user = AdsBinden(pfad);
    if (!user.gueltig())
        return {};
    AdsObjekt eltern = AdsBinden(user.Parent());
    if (!eltern.gueltig())
        return {};
    // Only "OU=" is removed: a parent whose name starts with "CN=" keeps that prefix.
    return eltern.Name().remove(QStringLiteral("OU="));
}

QString KlasseAusDN(const QString& dn)
{
    const QStringList teile = teileMitMaskiertemKomma(dn);
    if (teile.size() < 2)
        return {};
    // Part 1 is the direct parent, and mid(3) drops its "OU=" or "CN=": "CN=a,OU=5b,DC=x" gives
    // "5b".
    return kommaZurueck(teile.at(1).mid(3));
}

QString ContainerpfadAusDN(const QString& dnOderPfad)
{
    const QStringList teile = teileMitMaskiertemKomma(dnOderPfad);
    QStringList behalten;
    for (qsizetype i = 1; i < teile.size(); ++i) {
        if (!teile.at(i).left(2).startsWith(QStringLiteral("DC"), Qt::CaseInsensitive))
            behalten << teile.at(i);
    }
    return kommaZurueck(behalten.join(QLatin1Char(',')));
}

QString KlasseAusADsPath(const QString& adsPath)
{
    const QStringList teile = teileMitMaskiertemKomma(adsPath);
    QString rest = teile.constFirst().mid(7);
    if (rest.contains(QLatin1Char('/')))
        rest = rest.section(QLatin1Char('/'), 1, 1);
    return kommaZurueck(rest);
}

QString DomainDNSName(const QString& name)
{
    // Naming the server or domain in the path makes that one answer, so the result is its domain
    // and not necessarily that of the logged-on user.
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://") + name + QStringLiteral("/RootDSE"));
    if (!rootDse.gueltig())
        return {};
    return AdsDnsAusDn(rootDse.Get(QStringLiteral("defaultNamingContext")).toString());
}

// Active Directory keeps an nTDSDSA object below the server object of each domain controller, so
// the parent's CN is the computer name to compare. False also comes back when the root or the
// search cannot be reached, so it does not prove that the computer is no controller.
bool DomaenencontrollerSuchen(const QString& rechnername)
{
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    if (!rootDse.gueltig())
        return false;
    const QString nc = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
    if (nc.isEmpty())
        return false;
    QString von = QStringLiteral("LDAP://CN=Configuration,") + nc;
    // The path stands between single quotes in the SELECT below, so quotes within it are doubled.
    von.replace(QLatin1Char('\''), QStringLiteral("''"));
    AdsSuchoptionen optionen;
    optionen.seitengroesse = 50;
    optionen.suchbereich = 2;
    const AdsErgebnis e = AdsSuchen(
        QStringLiteral("SELECT * FROM '") + von + QStringLiteral("' WHERE objectClass='nTDSDSA'"), optionen);
    if (!e.ok())
        return false;
    const QString gesucht = rechnername.trimmed().toUpper();
    for (const AdsDatensatz& d : e.datensaetze) {
        AdsObjekt einstellungen = AdsBinden(d.text(QStringLiteral("AdsPath")));
        // An entry that cannot be bound is passed over, so that the remaining controllers are
        // still compared.
        if (!einstellungen.gueltig())
            continue;
        AdsObjekt server = AdsBinden(einstellungen.Parent());
        if (!server.gueltig())
            continue;
        const QVariant cn = server.Get(QStringLiteral("CN"));
        if (!server.Fehler().ok())
            continue;
        if (cn.toString().trimmed().toUpper() == gesucht)
            return true;
    }
    return false;
}

// A base OU with three OUs below it gives four hits and returns 3; no hits would give -1, which
// qMax lifts to 0.
qint16 OU_Count_OUs(const QString& adsPath)
{
    // The subtree search finds the base itself; a base that is no OU, or a
    // search that failed, is no OU below it.
    return qint16(
        qMax(0, zaehlen(adsPath, QStringLiteral("(&(objectClass=organizationalUnit))"), false) - 1));
}

// Persons in nested OUs count too, because zaehlen searches the whole subtree.
qint16 OU_Count_Users(const QString& adsPath)
{
    // Computer accounts are of class user too: only persons are counted.
    return zaehlen(adsPath, QStringLiteral("(&(objectClass=user)(objectCategory=person))"), true);
}
