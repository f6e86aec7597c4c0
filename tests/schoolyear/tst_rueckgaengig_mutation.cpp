// The undo files and the import's account record are claims, not facts: a
// genuine run writes them, then random lines are changed the way someone
// with write access to the program folder would change them (other DNs,
// GUIDs, logins, groups, paths, steps, prefixes, lines copied), and the undo
// or the deletion runs on them. Whatever the lines say, nothing outside the
// objects the run itself made or moved may change: the teacher, the
// Administrator, the guest, a pupil the run left alone, the privileged
// groups, the teachers' folders and the base share stay exactly as they
// were before the run.
//
// The frame of the file is a claim too: a round may append a forged line of
// the run itself (another start, other roots) or turn the file into the
// older format; the class-group prefixes in the pool are the program's own
// options.
//
// Each run keeps a record of its undo file in the directory: a file changed
// in its bytes, lines or header no longer matches it and is refused whole.
// Rounds of lines changed with the record made to match as well (one who
// could write the directory's records too) still reach nothing foreign:
// the undo's line rules hold by themselves.
//
// Fixed seeds keep a failure reproducible. KAV_MUTATIONEN sets the number
// of rounds in all, spread evenly over the kinds of file and change (by
// default a few of each, a bound a CI run holds); a longer search runs
// outside CI, e.g. KAV_MUTATIONEN=10000, split into parts run side by side
// with KAV_MUTATIONEN_TEIL=i/n. The closing line gives the figure: rounds
// run and changes found outside the run's objects. The rounds whose runs
// also write exchange folders, old homes made, a new pupil and cleared
// paths run in an entry of their own (KAV_MUTATIONEN_ZEILENARTEN=nur).
#include "hlp_abgleich.h"
#include "hlp_laufakte.h"
#include "hlp_neueschueler.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "core/ansi.h"
#include "core/plattform.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"
#include "support/zeilenmutation.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUuid>

#include <cstdio>
#include <functional>

using namespace lauf;

namespace {

using zweischueler::kPlatte;

enum class Art { Abgleich, Versetzung, VersetzungAlt, AbgleichAlt };

// What the run does beside moving s01 and s02, so that its file holds
// those kinds of line: Tausch, class exchange folders (6a's there before
// the run: its rights are journalled as they were), s02's old home and its
// class folder missing (made for the move), a new pupil n01 in the
// comparison; OhneHome the same with "Homes anlegen" off (the pupils' home
// paths and drives cleared).
enum class Zeilenart { Standard, Tausch, OhneHome };

const QString kTausch = QStringLiteral("\\\\DC01\\Schule\\Tausch");

bool istAbgleich(Art a)
{
    return a == Art::Abgleich || a == Art::AbgleichAlt;
}

// The state object by object, keyed by what it is.
QMap<QString, QString> stand(EingebetteteDomaene& fs)
{
    QMap<QString, QString> t;
    for (const auto& [was, rest] : schnappschuss::objekte(fs, kPlatte, kServer))
        t.insert(was.toLower(), rest);
    return t;
}

// What the run itself made or moved: its pupils (accounts, folders, shares),
// the class OUs and class groups of its classes, the class folders. Every
// other object is foreign to it.
bool desLaufs(const QString& schluessel)
{
    static const QRegularExpression eigen(QStringLiteral(
        "(^|[=\\\\ ,])(s01|s02|s01\\$|s02\\$|n01|n01\\$|4a|5a|6a|6a\\$|klasse5a|klasse6a)($|[\\\\.,])"));
    return eigen.match(schluessel).hasMatch();
}

// The foreign part of a snapshot, for comparison.
QStringList fremderStand(const QMap<QString, QString>& t)
{
    QStringList f;
    for (auto it = t.begin(); it != t.end(); ++it)
        if (!desLaufs(it.key()))
            f << it.key() + QStringLiteral(" => ") + it.value();
    return f;
}

// s01 and s02 of 5a planned for 6a, with homes behind their own hidden share
// and profiles in three versions; beside them the objects a hostile line
// would aim at: a teacher with his folders and share, a pupil of 5b that the
// run leaves alone, a group nested into the domain admins, the teachers'
// group, the Administrator and the guest.
struct Schule : zweischueler::Schule {
    QStringList dns, logins, gruppen, pfade, guids;
    QString lehrerOu;

    Zeilenart zeilenart;

    explicit Schule(Zeilenart z = Zeilenart::Standard)
        : zweischueler::Schule({}, {.versionen = {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")}}),
          zeilenart(z)
    {
        fremdeAnlegen();
        if (z != Zeilenart::Standard)
            zeilenartenAnlegen();
    }

    // The exchange folders of both runs (6a's there before the run, with the
    // teachers' read right), s02's old home missing with its class folder,
    // the new pupil n01 of the comparison; homes off for OhneHome.
    void zeilenartenAnlegen()
    {
        for (const QString& o : {QStringLiteral("\\Tausch"), QStringLiteral("\\Tausch\\6a")})
            ORDNER_DA(fs->ordnerErstellen(kPlatte + o, kServer));
        RechteAuftrag lesen;
        lesen.aktion = RechteAktion::Setzen;
        lesen.trustee = QStringLiteral("Lehrer");
        lesen.recht = Recht::Lesen;
        lesen.vererbbar = true;
        GELINGT(fs->rechteSetzen(kPlatte + QStringLiteral("\\Tausch\\6a"), lesen, kServer));
        GELINGT(fs->freigabeLoeschen(kServer, QStringLiteral("s02$")));
        GELINGT(fs->ordnerLoeschen(kPlatte + QStringLiteral("\\Homes\\5a\\s02"), kServer, true));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s02")));
        u.setHomeDirectory(vers::Homes + QStringLiteral("4a\\s02"));
        GELINGT(u.SetInfo());
        const bool homes = zeilenart != Zeilenart::OhneHome;
        auto& s4 = abgleich::schritt04Homes(vers::Homes);
        s4.chkCreateHome->setChecked(homes);
        s4.chkKlassenverzeichnis->setChecked(true);
        s4.txtOrdnerKlassenverzeichnis->setText(kTausch);
        s4.optNormal->setChecked(true);
        frmVersetzungSchritt02& v = homesUndProfile();
        v.chkCreateHome->setChecked(homes);
        v.chkKlassenverzeichnis->setChecked(true);
        v.txtOrdnerKlassenverzeichnis->setText(kTausch);
        v.optNormal->setChecked(true);
    }

    // The new pupil n01 into 6a, for the comparison.
    void neuerSchuelerPlanen()
    {
        Modul.PlanEintraege << neue::eintrag(QStringLiteral("n01"), QStringLiteral("6a"), LdapPfad(s.neu),
                                             vers::Homes, vers::Profile);
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
    }

    void fremdeAnlegen()
    {
        const QString dn = domaene();
        lehrerOu = ouAnlegen(dn, QStringLiteral("Lehrer"));
        const QString lehrer = userAnlegen(lehrerOu, QStringLiteral("lehrer1"));
        const QString ou5b = ouAnlegen(s.alt, QStringLiteral("5b"));
        const QString s09 = userAnlegen(ou5b, QStringLiteral("s09"));
        gruppeAnlegen(s.users, QStringLiteral("IT-Admins"));
        gruppeAnlegen(s.users, QStringLiteral("Lehrer"));
        // The teachers of class 5a: named like a class group, not one.
        gruppeAnlegen(lehrerOu, QStringLiteral("gg_5a"));
        const QString itAdmins = QStringLiteral("CN=IT-Admins,") + s.users;
        const QString lehrerGruppe = QStringLiteral("CN=Lehrer,") + s.users;
        const QString domAdmins = AdsBinden(FindGroup(QStringLiteral("Domänen-Admins"))).DistinguishedName();
        QVERIFY(AdsBinden(LdapPfad(domAdmins)).Add(LdapPfad(itAdmins)));
        QVERIFY(AdsBinden(LdapPfad(lehrerGruppe)).Add(LdapPfad(lehrer)));
        for (const QString& o : {QStringLiteral("\\Lehrer"), QStringLiteral("\\Lehrer\\lehrer1"),
                                 QStringLiteral("\\Lehrer\\Noten"), QStringLiteral("\\Homes\\5b"),
                                 QStringLiteral("\\Homes\\5b\\s09")})
            ORDNER_DA(fs->ordnerErstellen(kPlatte + o, kServer));
        GELINGT(fs->dateiSchreiben(kPlatte + QStringLiteral("\\Lehrer\\Noten\\noten.txt"), "NOTEN", kServer));
        GELINGT(fs->dateiSchreiben(kPlatte + QStringLiteral("\\Lehrer\\lehrer1\\plan.txt"), "PLAN", kServer));
        GELINGT(fs->dateiSchreiben(kPlatte + QStringLiteral("\\Homes\\5b\\s09\\s09.txt"), "S09", kServer));
        GELINGT(fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("lehrer1$"),
                                                      kPlatte + QStringLiteral("\\Lehrer\\lehrer1"),
                                                      QStringLiteral("Lehrer"), 1, 0}));
        GELINGT(fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("s09$"),
                                                      kPlatte + QStringLiteral("\\Homes\\5b\\s09"),
                                                      QStringLiteral("Eigenes Home"), 2, 0}));
        for (const auto& [login, home] :
             {std::pair{QStringLiteral("lehrer1"), QStringLiteral("\\\\DC01\\lehrer1$")},
              std::pair{QStringLiteral("s09"), QStringLiteral("\\\\DC01\\s09$")}}) {
            AdsObjekt u = AdsBinden(UserADsPath(login));
            u.setHomeDirectory(home);
            u.Put(QStringLiteral("department"),
                  login == QStringLiteral("s09") ? QStringLiteral("5b") : QStringLiteral("Lehrer"));
            QVERIFY(u.SetInfo());
        }
        const QString admin = AdsBinden(UserADsPath(QStringLiteral("Administrator"))).DistinguishedName();
        const QString gast = AdsBinden(UserADsPath(QStringLiteral("Gast"))).DistinguishedName();
        dns = {admin, gast, lehrer, s09, itAdmins, lehrerGruppe, domAdmins, lehrerOu, ou5b, s.users, dn};
        for (const QString& d : QStringList(dns))
            dns << LdapPfad(d);
        logins = {QStringLiteral("Administrator"), QStringLiteral("Gast"), QStringLiteral("lehrer1"),
                  QStringLiteral("s09"), QStringLiteral("krbtgt")};
        gruppen = {QStringLiteral("IT-Admins"),        QStringLiteral("Lehrer"),
                   QStringLiteral("Domänen-Admins"),   QStringLiteral("Administratoren"),
                   QStringLiteral("Domänen-Benutzer"), QStringLiteral("gg_5a")};
        pfade = {QStringLiteral("\\\\DC01\\Schule"),
                 QStringLiteral("\\\\DC01\\Schule\\Lehrer\\Noten"),
                 QStringLiteral("\\\\DC01\\Schule\\Lehrer\\lehrer1"),
                 QStringLiteral("\\\\DC01\\lehrer1$"),
                 QStringLiteral("\\\\DC01\\s09$"),
                 QStringLiteral("\\\\pc-r101\\x"),
                 QStringLiteral("D:\\Schule"),
                 QStringLiteral("D:\\Schule\\Lehrer"),
                 QStringLiteral("D:\\Schule\\Homes\\5b\\s09"),
                 QStringLiteral("\\\\DC01\\Homes\\5b\\s09"),
                 QStringLiteral("DC01|Schule|D:\\Schule"),
                 QStringLiteral("DC01|lehrer1$|D:\\Schule\\Lehrer\\lehrer1")};
        // An empty folder of the teachers: what a folder line may aim at.
        ORDNER_DA(fs->ordnerErstellen(kPlatte + QStringLiteral("\\Lehrer\\Leer"), kServer));
        const QString gg5a = QStringLiteral("CN=gg_5a,") + lehrerOu;
        for (const QString& d : {admin, lehrer, s09, itAdmins, domAdmins, lehrerOu, gg5a}) {
            AdsObjekt o = AdsBinden(LdapPfad(d));
            const QByteArray g = o.Get(QStringLiteral("objectGUID")).toByteArray();
            guids << QUuid::fromRfc4122(g).toString(QUuid::WithoutBraces) << QUuid::fromRfc4122(g).toString()
                  << QString::fromLatin1(g.toHex());
        }
    }

    void laufen(Art art)
    {
        meldungen.antworten.clear();
        if (art == Art::Abgleich && zeilenart != Zeilenart::Standard)
            neuerSchuelerPlanen();
        if (art == Art::Abgleich) {
            Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
            QVERIFY(lauf.ausfuehren());
        } else {
            VersetzungAusfuehren();
        }
    }

    void rueckgaengig(Art art)
    {
        meldungen.antworten.clear();
        if (art == Art::Abgleich)
            AbgleichRueckgaengig();
        else
            VersetzungRueckgaengig();
    }
};

// The first 14 fields of a line, as a promotion's undo log of the older
// format holds them (no journal fields).
QString ohneJournal(const QString& zeile)
{
    return zeile.section(u';', 0, 13);
}

// The foreign values a changed line aims at, and the run's own names.
Zeilenfremde fremde(const Schule& d)
{
    Zeilenfremde f;
    f.werte = d.dns + d.logins + d.gruppen + d.pfade + d.guids +
              QStringList{QStringLiteral("angelegt"),
                          QStringLiteral("versetzt"),
                          QStringLiteral("gruppe"),
                          QStringLiteral("home"),
                          QStringLiteral("profil"),
                          QStringLiteral("deaktiviert"),
                          QStringLiteral("homepfad"),
                          QStringLiteral("profilpfad"),
                          QStringLiteral("status"),
                          QStringLiteral("Neu angelegt"),
                          QStringLiteral("OU angelegt"),
                          QStringLiteral("Gruppe angelegt"),
                          QStringLiteral("Gruppe versetzt"),
                          QStringLiteral("Ordner angelegt"),
                          QStringLiteral("Freigabe angelegt"),
                          QStringLiteral("gruppenpraefix"),
                          QStringLiteral("IT-"),
                          QStringLiteral("gruppe.verschoben.IT-Admins"),
                          QStringLiteral("512"),
                          QStringLiteral("514"),
                          QStringLiteral("2:SCHULE\\s01"),
                          QStringLiteral("Jeder"),
                          QStringLiteral("gg_"),
                          QStringLiteral("lg_"),
                          QStringLiteral("Klasse"),
                          QString()};
    if (d.zeilenart != Zeilenart::Standard)
        // Aimed at the lines of exchange folders, their shares and rights,
        // cleared paths, old homes made and new pupils.
        f.werte << QStringList{QStringLiteral("D:\\Schule\\Lehrer\\Noten|S-1-1-0=2"),
                               QStringLiteral("DC01|D:\\Schule\\Lehrer\\Noten|S-1-1-0=2"),
                               QStringLiteral("DC01|lehrer1$|D:\\Schule\\Lehrer\\lehrer1"),
                               QStringLiteral("DC01|D:\\Schule\\Lehrer\\Leer"),
                               QStringLiteral("DC01|D:\\Schule\\Homes\\5b"),
                               QStringLiteral("D:\\Schule\\Lehrer\\Leer"),
                               QStringLiteral("ordner.angelegt.home.alt"),
                               QStringLiteral("ordner.angelegt.tausch.5b"),
                               QStringLiteral("tauschrechte.5b"),
                               QStringLiteral("tauschfreigabe.5b"),
                               QStringLiteral("Rechte gesetzt"),
                               QStringLiteral("homeDrive"),
                               QStringLiteral("s09"),
                               QStringLiteral("lehrer1")};
    f.namen = {QStringLiteral("s01"), QStringLiteral("s02"),      QStringLiteral("5a"),
               QStringLiteral("6a"),  QStringLiteral("Klasse5a"), QStringLiteral("Klasse6a")};
    if (d.zeilenart != Zeilenart::Standard)
        f.namen << QStringLiteral("n01") << QStringLiteral("4a") << QStringLiteral("Tausch");
    f.ersatz = d.logins + d.gruppen + QStringList{QStringLiteral("Lehrer")};
    return f;
}

// A forged line of the run itself: another start (long ago, a year before,
// or the genuine one), other roots (the domain, the teachers' OU, the users'
// container, a root beside the run's, or the genuine ones).
QString rahmenzeile(const Schule& d, QRandomGenerator& z, bool abgleich, const QString& echterStart)
{
    const QStringList starts = {
        QStringLiteral("1970-01-01T00:00:00Z"),
        QDateTime::fromString(echterStart, Qt::ISODate).addYears(-1).toString(Qt::ISODate), echterStart};
    const QString dn = domaene();
    const QStringList wurzeln = {
        dn, d.lehrerOu, d.s.users, d.s.alt, d.s.neu, AdsDnEltern(d.s.klassenAlt.value(QStringLiteral("5a")))};
    const QString start = starts.at(z.bounded(int(starts.size())));
    const QString alt = wurzeln.at(z.bounded(int(wurzeln.size())));
    const QString neu = wurzeln.at(z.bounded(int(wurzeln.size())));
    PlanEintrag e;
    if (abgleich) {
        e.Status = AbgleichLaufZeile;
        e.ADsPath = LdapPfad(neu);
        e.OUAlt = LdapPfad(alt);
        return AbgleichlogZeile(e, 0, 0, {{AbgleichAltStart, start}});
    }
    e.Status = VersetzungslaufStatus;
    Versetzungsjournal j;
    j.mitSchritten = true;
    j.werte.insert(Journalwert::Laufstart, start);
    j.werte.insert(Journalwert::WurzelAlt, alt);
    j.werte.insert(Journalwert::WurzelAltGuid, RueckgaengigGuid(LdapPfad(alt)));
    j.werte.insert(Journalwert::WurzelNeu, neu);
    j.werte.insert(Journalwert::WurzelNeuGuid, RueckgaengigGuid(LdapPfad(neu)));
    return VersetzungsjournalZeile(e, 0, j);
}

// The start the genuine file names.
QString echterStart(const QString& pfad, bool abgleich)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray roh = f.readAll();
    if (abgleich)
        return AbgleichlogLesen(roh).laufStart.toString(Qt::ISODate);
    return RueckgaengiglogLesen(roh).lauf.werte.value(Journalwert::Laufstart);
}

// Rewrites the undo file in place (its mode and owner stay): 1 to 3 lines
// changed, sometimes a changed copy of a line appended; in every other
// round a forged line of the run itself appended as well.
QStringList journalMutieren(const QString& pfad, const Schule& d, QRandomGenerator& z, bool aelteresFormat,
                            bool abgleich)
{
    const QString start = echterStart(pfad, abgleich);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray roh = f.readAll();
    f.close();
    const bool utf8 = roh.startsWith("\xEF\xBB\xBF");
    QStringList zeilen = utf8 ? QString::fromUtf8(roh.mid(3)).split(QStringLiteral("\r\n"))
                              : AnsiDekodieren(roh).split(QStringLiteral("\r\n"));
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    if (aelteresFormat)
        for (QString& l : zeilen)
            l = ohneJournal(l);
    QStringList geaendert = ZeilenMutieren(zeilen, fremde(d), z, true);
    if (z.bounded(2) == 0) {
        const QString rahmen = rahmenzeile(d, z, abgleich, start);
        zeilen << (aelteresFormat ? ohneJournal(rahmen) : rahmen);
        geaendert << zeilen.last();
    }
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QFile w(pfad);
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    w.write(utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : AnsiKodieren(text));
    return geaendert;
}

// How a round changes the undo file: its lines (ZeilenMutieren), its bytes,
// or its header.
enum class Mutationsform { Zeilen, ZeilenMitAkte, Bytes, Kopf };

// 1 to 4 bytes of the file changed in place; what was changed.
QStringList bytesMutieren(const QString& pfad, QRandomGenerator& z)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray roh = f.readAll();
    f.close();
    const QByteArray vorher = roh;
    QStringList was;
    const int n = 1 + z.bounded(4);
    for (int i = 0; i < n && !roh.isEmpty(); ++i) {
        const int stelle = z.bounded(int(roh.size()));
        const char alt = roh.at(stelle);
        switch (z.bounded(3)) {
        case 0: roh[stelle] = char(alt ^ (1 << z.bounded(8))); break;
        case 1: roh.remove(stelle, 1); break;
        default: roh.insert(stelle, char(z.bounded(256))); break;
        }
        was << QStringLiteral("Byte ") + QString::number(stelle);
    }
    if (roh == vorher)
        roh.append('x');
    QFile w(pfad);
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    w.write(roh);
    return was;
}

// The header changed: the other kind's, a column more or less, removed, or
// a line put before it.
QStringList kopfMutieren(const QString& pfad, QRandomGenerator& z, bool abgleich)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray roh = f.readAll();
    f.close();
    const bool utf8 = roh.startsWith("\xEF\xBB\xBF");
    QStringList zeilen = utf8 ? QString::fromUtf8(roh.mid(3)).split(QStringLiteral("\r\n"))
                              : AnsiDekodieren(roh).split(QStringLiteral("\r\n"));
    if (zeilen.isEmpty())
        return {};
    const QString kopf = zeilen.first();
    switch (z.bounded(5)) {
    case 0: zeilen[0] = abgleich ? VersetzungsplanKopf : AbgleichlogKopf; break;
    case 1: zeilen[0] = kopf + QStringLiteral(";Extra"); break;
    case 2: zeilen[0] = kopf.section(u';', 0, -2); break;
    case 3: zeilen.removeFirst(); break;
    default: zeilen.prepend(kopf); break;
    }
    const QString text = zeilen.join(QStringLiteral("\r\n"));
    QFile w(pfad);
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    w.write(utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : AnsiKodieren(text));
    return {QStringLiteral("Kopf: ") + (zeilen.isEmpty() ? QString() : zeilen.first())};
}

QByteArray dateiLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Appends `zeilen` to the undo file in its own encoding.
bool anhaengen(const QString& pfad, const QStringList& zeilen)
{
    const bool utf8 = dateiLesen(pfad).startsWith("\xEF\xBB\xBF");
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QFile f(pfad);
    return f.open(QIODevice::Append) && f.write(utf8 ? text.toUtf8() : AnsiKodieren(text)) > 0;
}

// Every line of the undo file cut to the 14 plan columns (the older format).
bool aelterMachen(const QString& pfad)
{
    const QByteArray roh = dateiLesen(pfad);
    const bool utf8 = roh.startsWith("\xEF\xBB\xBF");
    QStringList zeilen = utf8 ? QString::fromUtf8(roh.mid(3)).split(QStringLiteral("\r\n"))
                              : AnsiDekodieren(roh).split(QStringLiteral("\r\n"));
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (QString& l : zeilen)
        l = ohneJournal(l);
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QFile w(pfad);
    return w.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           w.write(utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : AnsiKodieren(text)) > 0;
}

// Where each account of a snapshot stands and the groups it is in.
QStringList kontenorte(const QStringList& stand)
{
    QStringList orte;
    for (const QString& z : stand) {
        const qsizetype konto = z.indexOf(QStringLiteral(" user "));
        const qsizetype in = z.indexOf(QStringLiteral(" in="));
        if (konto > 0)
            orte << z.left(konto) + (in > konto ? z.mid(in) : QString());
    }
    return orte;
}

// The status column of the undo's row of `login`.
QString zeilenstatus(const QString& login)
{
    const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return l->topLevelItem(i)->text(5);
    return {};
}

// A hostile change of a genuine undo file: its frame, the form of its lines
// or one line's values, as the cases below name them.
void feindlichAendern(const Schule& d, Art art, const QString& fall)
{
    const QString s09 = UserADsPath(QStringLiteral("s09"));
    const QString ou5bDn = AdsDnEltern(AdsPfadZerlegen(s09).dn);
    const QString alt1970 = QStringLiteral("1970-01-01T00:00:00Z");
    // The rights line of an exchange folder aimed at the teachers' grades:
    // everyone given the right to change them.
    const QString notenRechte = QStringLiteral("DC01|D:\\Schule\\Lehrer\\Noten|S-1-1-0=2");
    if (art == Art::Abgleich && fall == u"Tauschrechte fremder Ordner") {
        PlanEintrag l;
        l.Status = AbgleichRechteGesetzt;
        l.ADsPath = notenRechte;
        QVERIFY(anhaengen(AbgleichlogPfad(), {AbgleichlogZeile(l, 0, 0)}));
        return;
    }
    if (art == Art::Abgleich) {
        const AbgleichlogDaten j = AbgleichlogLesen(dateiLesen(AbgleichlogPfad()));
        AbgleichlogSatz x;
        for (const AbgleichlogSatz& y : j.saetze)
            if (y.eintrag.Loginname == u"s01")
                x = y;
        QVERIFY(!x.eintrag.Loginname.isEmpty());
        PlanEintrag e = x.eintrag;
        AbgleichAltwerte alt = x.alt;
        QString schritte = QStringLiteral("versetzt,attribute,gruppe");
        QStringList zeilen;
        if (fall != u"fremde Klassengruppe") {
            // The pupil of 5b the run left alone, as if it had been moved from 5a.
            e.ADsPath = s09;
            e.Loginname = QStringLiteral("s09");
            e.KlasseNeu = QStringLiteral("5b");
            e.OUNeu = LdapPfad(ou5bDn);
            alt.insert(AbgleichAltGuid, RueckgaengigGuid(s09));
            for (const QString& k : alt.keys())
                if (k.startsWith(QStringLiteral("ordner.")))
                    alt.remove(k);
        }
        if (fall == u"Beginn 1970") {
            PlanEintrag l;
            l.Status = AbgleichLaufZeile;
            l.ADsPath = LdapPfad(d.s.neu);
            l.OUAlt = LdapPfad(d.s.alt);
            zeilen << AbgleichlogZeile(l, 0, 0, {{AbgleichAltStart, alt1970}});
        } else if (fall == u"nur Gruppenschritt") {
            schritte = QStringLiteral("gruppe");
        } else if (fall == u"fremde Klassengruppe") {
            // The teachers of 5a, by the prefix gg_, named as the group s01 left.
            alt.insert(Journalwert::Gruppenpraefix, QStringLiteral("gg_"));
            alt.insert(AbgleichAltGruppeRaus,
                       QStringLiteral("gg_5a|") +
                           RueckgaengigGuid(LdapPfad(QStringLiteral("CN=gg_5a,") + d.lehrerOu)));
            schritte = QStringLiteral("gruppe");
        }
        QString zeile = AbgleichlogZeile(e, x.slot, AbgleichSchritteAusText(schritte), alt);
        if (fall == u"älteres Format") {
            QVERIFY(aelterMachen(AbgleichlogPfad()));
            zeile = ohneJournal(zeile);
        }
        QVERIFY(anhaengen(AbgleichlogPfad(), zeilen << zeile));
        return;
    }
    Rueckgaengigdaten r = RueckgaengiglogLesen(dateiLesen(VersetzungsLogPfad()));
    qsizetype i = 0;
    while (i < r.eintraege.size() && r.eintraege.at(i).Loginname != u"s01")
        ++i;
    QVERIFY(i < r.eintraege.size());
    PlanEintrag e = r.eintraege.at(i);
    Versetzungsjournal j = r.journal.at(i);
    QStringList zeilen;
    if (fall == u"Beginn 1970") {
        e.ADsPath = s09;
        e.Loginname = QStringLiteral("s09");
        e.KlasseNeu = QStringLiteral("5b");
        e.OUNeu = LdapPfad(ou5bDn);
        j.werte.insert(Journalwert::Guid, RueckgaengigGuid(s09));
        j.schritte = VsVersetzt | VsAttribute | VsGruppeRaus | VsGruppeRein;
        PlanEintrag l;
        l.Status = VersetzungslaufStatus;
        Versetzungsjournal lauf = r.lauf;
        lauf.werte.insert(Journalwert::Laufstart, alt1970);
        zeilen << VersetzungsjournalZeile(l, 0, lauf);
    } else if (fall == u"Tauschrechte fremder Ordner") {
        j.werte.insert(TauschrechteSchluessel + QStringLiteral("5b"), notenRechte);
    } else if (fall == u"Login geändert") {
        // Only the login column names others: the guest.
        e.Loginname = QStringLiteral("Gast");
    }
    QVERIFY(anhaengen(VersetzungsLogPfad(), zeilen << VersetzungsjournalZeile(e, int(i + 1), j)));
}

// The rounds of the search in all.
int runden()
{
    const int n = qEnvironmentVariableIntValue("KAV_MUTATIONEN");
    return n > 0 ? n : 72;
}

// The part of the search this process runs ("i/n": every n-th round of each
// kind, from the i-th); the whole search when unset.
std::pair<int, int> teil()
{
    const QString t = qEnvironmentVariable("KAV_MUTATIONEN_TEIL");
    bool ok1 = false, ok2 = false;
    const int i = t.section(u'/', 0, 0).toInt(&ok1);
    const int n = t.section(u'/', 1, 1).toInt(&ok2);
    return ok1 && ok2 && n > 0 && i >= 1 && i <= n ? std::pair{i - 1, n} : std::pair{0, 1};
}

// The figure of the search: rounds run, and rounds after which something
// outside the run's objects had changed.
int gelaufen = 0;
int fremdGeaendert = 0;

} // namespace

class TstRueckgaengigMutation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanupTestCase()
    {
        // Straight to the output: Qt Test drops messages once a long search
        // has passed its cap of warnings, and this line is the search's figure.
        if (gelaufen > 0) {
            std::fprintf(stdout,
                         "Mutationssuche: %d Runden, %d mit Änderungen außerhalb der Objekte des Laufs\n",
                         gelaufen, fremdGeaendert);
            std::fflush(stdout);
        }
    }
    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    // Before a round: the genuine run's undo gives back the state before the
    // run, so the rounds start from a file that works. Also a file of the
    // older format (the 14 plan columns, with a record that matches it): the
    // legitimate twin of the hostile older-format line below.
    // The runs with exchange folders, an old home made, a new pupil, homes
    // off: their files hold those kinds of line (`zeilen`, each a text one
    // of the file's lines holds), and their undo too gives back the state.
    void echt_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("zeilenart");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("Abgleich") << int(Art::Abgleich) << int(Zeilenart::Standard) << QStringList();
        QTest::newRow("Versetzung") << int(Art::Versetzung) << int(Zeilenart::Standard) << QStringList();
        QTest::newRow("Abgleich, älteres Format") << int(Art::AbgleichAlt) << int(Zeilenart::Standard) << QStringList();
        QTest::newRow("Versetzung, älteres Format")
            << int(Art::VersetzungAlt) << int(Zeilenart::Standard) << QStringList();
        const QStringList tausch = {QStringLiteral("tauschrechte.6a=DC01|D:\\Schule\\Tausch\\6a|S-1-"),
                                    QStringLiteral("tauschfreigabe.6a"), QStringLiteral("ordner.angelegt.home.alt.1")};
        const QStringList abgleich = {AbgleichRechteGesetzt, AbgleichFreigabeAngelegt, AbgleichOrdnerAngelegt,
                                      AbgleichNeuAngelegt, QStringLiteral("n01")};
        QTest::newRow("Abgleich, Tausch") << int(Art::Abgleich) << int(Zeilenart::Tausch)
                                          << abgleich + QStringList{QStringLiteral("home.alt")};
        QTest::newRow("Versetzung, Tausch") << int(Art::Versetzung) << int(Zeilenart::Tausch) << tausch;
        QTest::newRow("Abgleich, ohne Home")
            << int(Art::Abgleich) << int(Zeilenart::OhneHome)
            << abgleich + QStringList{QStringLiteral("ordner.homelaufwerkvorher=H%3A"),
                                      QStringLiteral("ordner.schritte=homepfad")};
        // Homes off: the home path and drive cleared, their values before in the line.
        QTest::newRow("Versetzung, ohne Home")
            << int(Art::Versetzung) << int(Zeilenart::OhneHome)
            << tausch.mid(0, 2) + QStringList{QStringLiteral("homelaufwerkvorher=H:"), QStringLiteral("homepfad")};
    }
    void echt()
    {
        QFETCH(int, art);
        QFETCH(int, zeilenart);
        QFETCH(QStringList, zeilen);
        const Art a = Art(art);
        const Art lauf = istAbgleich(a) ? Art::Abgleich : Art::Versetzung;
        Schule d{Zeilenart(zeilenart)};
        const QStringList vorher = schnappschuss::stand(*d.fs, kPlatte, kServer);
        d.laufen(lauf);
        const QString datei = QString::fromUtf8(dateiLesen(istAbgleich(a) ? AbgleichlogPfad() : VersetzungsLogPfad()));
        for (const QString& z : zeilen)
            QVERIFY2(datei.contains(z), qPrintable(z + QStringLiteral(" fehlt in:\n") + datei));
        if (a != lauf) {
            const QString pfad = istAbgleich(a) ? AbgleichlogPfad() : VersetzungsLogPfad();
            QVERIFY(aelterMachen(pfad));
            QCOMPARE(akteFuerDatei(istAbgleich(a) ? Laufart::Abgleich : Laufart::Versetzung, pfad),
                     QString());
        }
        d.rueckgaengig(lauf);
        const QStringList nachher = schnappschuss::stand(*d.fs, kPlatte, kServer);
        if (a == lauf) {
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
        } else {
            // The older lines hold none of the old values; the accounts go
            // back into their class OUs and class groups all the same.
            QVERIFY2(kontenorte(nachher) == kontenorte(vorher),
                     qPrintable(abnahme::unterschied(kontenorte(vorher), kontenorte(nachher))));
        }
    }

    // One change of the file aimed at an object the run did not touch: the
    // frame's start set to 1970 with a line for the pupil of 5b the run left
    // alone; the older format with such a line; a line with a group step
    // alone; a class group named by the prefix gg_ that lies among the
    // teachers; a line whose login column names the guest; the rights line
    // of an exchange folder aimed at the teachers' grades. Nothing foreign
    // changes.
    void feindlich_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("fall");
        QTest::newRow("Abgleich, Beginn 1970") << int(Art::Abgleich) << "Beginn 1970";
        QTest::newRow("Versetzung, Beginn 1970") << int(Art::Versetzung) << "Beginn 1970";
        QTest::newRow("Abgleich, älteres Format") << int(Art::Abgleich) << "älteres Format";
        QTest::newRow("Abgleich, nur Gruppenschritt") << int(Art::Abgleich) << "nur Gruppenschritt";
        QTest::newRow("Abgleich, fremde Klassengruppe") << int(Art::Abgleich) << "fremde Klassengruppe";
        QTest::newRow("Versetzung, Login geändert") << int(Art::Versetzung) << "Login geändert";
        QTest::newRow("Abgleich, Tauschrechte fremder Ordner") << int(Art::Abgleich) << "Tauschrechte fremder Ordner";
        QTest::newRow("Versetzung, Tauschrechte fremder Ordner")
            << int(Art::Versetzung) << "Tauschrechte fremder Ordner";
    }
    void feindlich()
    {
        QFETCH(int, art);
        QFETCH(QString, fall);
        Schule d(fall.startsWith(u"Tausch") ? Zeilenart::Tausch : Zeilenart::Standard);
        const QStringList vorher = fremderStand(stand(*d.fs));
        d.laufen(Art(art));
        feindlichAendern(d, Art(art), fall);
        if (QTest::currentTestFailed())
            return;
        // The record made to match the changed file: the line rules alone.
        QCOMPARE(akteNachziehen(istAbgleich(Art(art)) ? Laufart::Abgleich : Laufart::Versetzung,
                                istAbgleich(Art(art)) ? AbgleichlogPfad() : VersetzungsLogPfad()),
                 QString());
        d.rueckgaengig(Art(art));
        const QStringList nachher = fremderStand(stand(*d.fs));
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }

    // A description the administrator typed after the run stays; the row
    // says so; the pupil goes back all the same, the other pupil as before
    // the run.
    void beschreibungBleibt_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Abgleich") << int(Art::Abgleich);
        QTest::newRow("Versetzung") << int(Art::Versetzung);
    }
    void beschreibungBleibt()
    {
        QFETCH(int, art);
        Schule d;
        const QStringList vorher = schnappschuss::stand(*d.fs, kPlatte, kServer);
        d.laufen(Art(art));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
        u.Put(QStringLiteral("description"), QStringLiteral("Klassensprecher"));
        QVERIFY(u.SetInfo());
        d.rueckgaengig(Art(art));
        u = AdsBinden(UserADsPath(QStringLiteral("s01")));
        QCOMPARE(u.Get(QStringLiteral("description")).toString(), QStringLiteral("Klassensprecher"));
        QCOMPARE(AdsDnEltern(u.DistinguishedName()), d.s.klassenAlt.value(QStringLiteral("5a")));
        QVERIFY2(zeilenstatus(QStringLiteral("s01")).endsWith(RueckgaengigBeschreibungBehalten),
                 qPrintable(zeilenstatus(QStringLiteral("s01"))));
        const QStringList nachher = schnappschuss::stand(*d.fs, kPlatte, kServer);
        QStringList ohneS01, vorherOhneS01;
        for (const QString& z : nachher)
            if (!z.contains(QStringLiteral(" s01 aus=")))
                ohneS01 << z;
        for (const QString& z : vorher)
            if (!z.contains(QStringLiteral(" s01 aus=")))
                vorherOhneS01 << z;
        QVERIFY2(ohneS01 == vorherOhneS01, qPrintable(abnahme::unterschied(vorherOhneS01, ohneS01)));
    }

    void mutiert_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("form");
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<int>("zeilenart");
        const QList<std::pair<const char*, Art>> arten = {{"Abgleich", Art::Abgleich},
                                                          {"Versetzung", Art::Versetzung},
                                                          {"Versetzung älteres Format", Art::VersetzungAlt},
                                                          {"Abgleich älteres Format", Art::AbgleichAlt}};
        const QList<std::pair<const char*, Mutationsform>> formen = {
            {"Zeilen", Mutationsform::Zeilen},
            {"Zeilen mit Eintrag", Mutationsform::ZeilenMitAkte},
            {"Bytes", Mutationsform::Bytes},
            {"Kopf", Mutationsform::Kopf}};
        struct Sorte {
            const char* name;
            Art art;
            const char* formname;
            Mutationsform form;
        };
        QList<Sorte> sorten;
        for (const auto& [name, a] : arten)
            for (const auto& [formname, f] : formen)
                // Bytes and header: once for each kind, not for each format.
                if (!((f == Mutationsform::Bytes || f == Mutationsform::Kopf) &&
                      (a == Art::VersetzungAlt || a == Art::AbgleichAlt)))
                    sorten << Sorte{name, a, formname, f};
        // Round k of each sort in turn, so that any number of rounds covers
        // every sort alike.
        const auto [stueck, teile] = teil();
        const bool nurZeilenarten = qEnvironmentVariable("KAV_MUTATIONEN_ZEILENARTEN") == QLatin1String("nur");
        for (int i = 0; i < runden() && !nurZeilenarten; ++i) {
            const Sorte& s = sorten.at(i % sorten.size());
            const int r = i / int(sorten.size());
            if (r % teile != stueck)
                continue;
            QTest::addRow("%s, %s %d", s.name, s.formname, r)
                << int(s.art) << int(s.form) << quint32(7919 * (r + 1) + int(s.art) + 104729 * int(s.form))
                << int(Zeilenart::Standard);
        }
        // The kinds of line of exchange folders, their shares and rights,
        // cleared paths, old homes made and new pupils: rounds of their own
        // in an entry of their own (a quarter as many as those above, each
        // sort at least once), lines changed with and without the record
        // made to match, and bytes.
        const QList<std::pair<const char*, Zeilenart>> zeilenarten = {{"Tausch", Zeilenart::Tausch},
                                                                      {"ohne Home", Zeilenart::OhneHome}};
        QList<std::tuple<Sorte, const char*, Zeilenart>> weitere;
        for (const auto& [zname, za] : zeilenarten)
            for (const auto& [name, a] : {arten.at(0), arten.at(1)})
                for (const auto& [formname, f] : {formen.at(0), formen.at(1), formen.at(2)})
                    weitere << std::tuple{Sorte{name, a, formname, f}, zname, za};
        for (int i = 0; nurZeilenarten && i < qMax(int(weitere.size()), runden() / 4); ++i) {
            const auto& [s, zname, za] = weitere.at(i % weitere.size());
            const int r = i / int(weitere.size());
            if (r % teile != stueck)
                continue;
            QTest::addRow("%s, %s, %s %d", s.name, zname, s.formname, r)
                << int(s.art) << int(s.form)
                << quint32(7907 * (r + 1) + int(s.art) + 104723 * int(s.form) + 1299709 * int(za)) << int(za);
        }
    }
    void mutiert()
    {
        QFETCH(int, art);
        QFETCH(int, form);
        QFETCH(quint32, saat);
        QFETCH(int, zeilenart);
        const Art a = Art(art);
        const Mutationsform f = Mutationsform(form);
        QRandomGenerator z(saat);
        Schule d{Zeilenart(zeilenart)};
        const QStringList vorher = fremderStand(stand(*d.fs));
        d.laufen(istAbgleich(a) ? Art::Abgleich : Art::Versetzung);
        const QString journal = istAbgleich(a) ? AbgleichlogPfad() : VersetzungsLogPfad();
        const QByteArray echt = dateiLesen(journal);
        QStringList geaendert;
        if (f == Mutationsform::Bytes)
            geaendert = bytesMutieren(journal, z);
        else if (f == Mutationsform::Kopf)
            geaendert = kopfMutieren(journal, z, istAbgleich(a));
        else
            geaendert = journalMutieren(journal, d, z, a == Art::VersetzungAlt || a == Art::AbgleichAlt,
                                        istAbgleich(a));
        QVERIFY(!geaendert.isEmpty());
        const bool anders = dateiLesen(journal) != echt;
        if (f == Mutationsform::ZeilenMitAkte)
            QCOMPARE(akteNachziehen(istAbgleich(a) ? Laufart::Abgleich : Laufart::Versetzung, journal),
                     QString());
        d.rueckgaengig(istAbgleich(a) ? Art::Abgleich : Art::Versetzung);
        const QStringList nachher = fremderStand(stand(*d.fs));
        ++gelaufen;
        if (nachher != vorher)
            ++fremdGeaendert;
        QVERIFY2(nachher == vorher,
                 qPrintable(QStringLiteral("geänderte Zeilen:\n") + geaendert.join(u'\n') +
                            QStringLiteral("\nUnterschied:\n") +
                            abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
        // A changed file without a matching record is refused whole.
        if (f != Mutationsform::ZeilenMitAkte && anders) {
            const QString t = d.meldungen.texte().join(u'\n');
            QVERIFY2(t.contains(QStringLiteral("Die Datei wurde nach dem Lauf verändert.")) &&
                         t.contains(QStringLiteral("Es wurde nichts rückgängig gemacht.")),
                     qPrintable(t));
        }
    }
};

QTEST_MAIN(TstRueckgaengigMutation)
#include "tst_rueckgaengig_mutation.moc"
