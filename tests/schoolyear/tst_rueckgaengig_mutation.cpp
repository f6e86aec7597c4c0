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
// Fixed seeds keep a failure reproducible; KAV_MUTATIONEN raises the number
// of rounds for a longer search.
#include "hlp_abgleich.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"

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
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"
#include "support/zeilenmutation.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include <functional>

using namespace lauf;

namespace {

const QString kPlatte = QStringLiteral("D:\\Schule");

enum class Art { Abgleich, Versetzung, VersetzungAlt };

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
    static const QRegularExpression eigen(
        QStringLiteral("(^|[=\\\\ ,])(s01|s02|s01\\$|s02\\$|5a|6a|klasse5a|klasse6a)($|[\\\\.,])"));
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
struct Schule : TestDomaene {
    Laufschule s;
    QStringList dns, logins, gruppen, pfade, guids;

    Schule()
    {
        vers::dateiserverAnlegen(*this);
        s = anlegen({{"s01", "5a", "6a"}, {"s02", "5a", "6a"}});
        uhrSetzen();
        for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")}) {
            const QString home = kPlatte + QStringLiteral("\\Homes\\5a\\") + l;
            const QString profil = kPlatte + QStringLiteral("\\Profile\\5a\\") + l;
            for (const QString& o :
                 {kPlatte + QStringLiteral("\\Homes\\5a"), kPlatte + QStringLiteral("\\Profile\\5a"), home,
                  profil + QStringLiteral(".V2"), profil + QStringLiteral(".V5"),
                  profil + QStringLiteral(".V6")})
                ORDNER_DA(fs->ordnerErstellen(o, kServer));
            GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), l.toLatin1(), kServer));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                GELINGT(
                    fs->dateiSchreiben(profil + v + QStringLiteral("\\ntuser.dat"), v.toLatin1(), kServer));
            GELINGT(
                fs->freigabeAnlegen(kServer, Freigabe{l + u'$', home, QStringLiteral("Eigenes Home"), 2, 0}));
            AdsObjekt u = AdsBinden(UserADsPath(l));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + l + u'$');
            u.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
            u.setProfile(vers::Profile + QStringLiteral("5a\\") + l);
            u.Put(QStringLiteral("description"), QStringLiteral("vorher"));
            u.Put(QStringLiteral("department"), QStringLiteral("5a"));
            QVERIFY(u.SetInfo());
        }
        fremdeAnlegen();
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        Modul.PasswoerterVerschluesseln = false;
    }

    void fremdeAnlegen()
    {
        const QString dn = domaene();
        const QString lehrerOu = ouAnlegen(dn, QStringLiteral("Lehrer"));
        const QString lehrer = userAnlegen(lehrerOu, QStringLiteral("lehrer1"));
        const QString ou5b = ouAnlegen(s.alt, QStringLiteral("5b"));
        const QString s09 = userAnlegen(ou5b, QStringLiteral("s09"));
        gruppeAnlegen(s.users, QStringLiteral("IT-Admins"));
        gruppeAnlegen(s.users, QStringLiteral("Lehrer"));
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
        gruppen = {QStringLiteral("IT-Admins"), QStringLiteral("Lehrer"), QStringLiteral("Domänen-Admins"),
                   QStringLiteral("Administratoren"), QStringLiteral("Domänen-Benutzer")};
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
        for (const QString& d : {admin, lehrer, s09, itAdmins, domAdmins, lehrerOu}) {
            AdsObjekt o = AdsBinden(LdapPfad(d));
            const QByteArray g = o.Get(QStringLiteral("objectGUID")).toByteArray();
            guids << QUuid::fromRfc4122(g).toString(QUuid::WithoutBraces) << QUuid::fromRfc4122(g).toString()
                  << QString::fromLatin1(g.toHex());
        }
    }

    void einstellungen()
    {
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abnahme::schritt04(vers::Homes, vers::Profile);
        for (QCheckBox* c : {s4.chkV2, s4.chkV5, s4.chkV6})
            c->setChecked(true);
        s4.chkHomesStrukturieren->setChecked(true);
        s4.chkProfileStrukturieren->setChecked(true);
        s4.chkCreateHome->setChecked(true);
        s4.chkCreateProfile->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));

        frmVersetzungSchritt02& f = homesUndProfile();
        for (QCheckBox* c : {f.chkV2, f.chkV5, f.chkV6})
            c->setChecked(true);
        f.chkHomesStrukturieren->setChecked(true);
        f.chkCreateHome->setChecked(true);
        f.chkCreateProfile->setChecked(true);
    }

    void laufen(Art art)
    {
        meldungen.antworten.clear();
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
                          QStringLiteral("Jeder")};
    f.namen = {QStringLiteral("s01"), QStringLiteral("s02"),      QStringLiteral("5a"),
               QStringLiteral("6a"),  QStringLiteral("Klasse5a"), QStringLiteral("Klasse6a")};
    f.ersatz = d.logins + d.gruppen + QStringList{QStringLiteral("Lehrer")};
    return f;
}

// Rewrites the undo file in place (its mode and owner stay): 1 to 3 lines
// changed, sometimes a changed copy of a line appended.
QStringList journalMutieren(const QString& pfad, const Schule& d, QRandomGenerator& z, bool aelteresFormat)
{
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
    const QStringList geaendert = ZeilenMutieren(zeilen, fremde(d), z, true);
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QFile w(pfad);
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    w.write(utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : AnsiKodieren(text));
    return geaendert;
}

int runden()
{
    const int n = qEnvironmentVariableIntValue("KAV_MUTATIONEN");
    return n > 0 ? n : 40;
}

} // namespace

class TstRueckgaengigMutation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        abgleich::laufEinrichten();
    }
    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    // Before a round: the genuine run's undo gives back the state before the
    // run, so the rounds start from a file that works.
    void echt_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Abgleich") << int(Art::Abgleich);
        QTest::newRow("Versetzung") << int(Art::Versetzung);
    }
    void echt()
    {
        QFETCH(int, art);
        Schule d;
        d.einstellungen();
        const QStringList vorher = schnappschuss::stand(*d.fs, kPlatte, kServer);
        d.laufen(Art(art));
        d.rueckgaengig(Art(art));
        const QStringList nachher = schnappschuss::stand(*d.fs, kPlatte, kServer);
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }

    void mutiert_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<quint32>("saat");
        const QList<std::pair<const char*, Art>> arten = {{"Abgleich", Art::Abgleich},
                                                          {"Versetzung", Art::Versetzung},
                                                          {"Versetzung älteres Format", Art::VersetzungAlt}};
        for (const auto& [name, a] : arten)
            for (int r = 0; r < runden(); ++r)
                QTest::addRow("%s %d", name, r) << int(a) << quint32(7919 * (r + 1) + int(a));
    }
    void mutiert()
    {
        QFETCH(int, art);
        QFETCH(quint32, saat);
        const Art a = Art(art);
        QRandomGenerator z(saat);
        Schule d;
        d.einstellungen();
        const QStringList vorher = fremderStand(stand(*d.fs));
        d.laufen(a == Art::Abgleich ? Art::Abgleich : Art::Versetzung);
        const QString journal = a == Art::Abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        const QStringList geaendert = journalMutieren(journal, d, z, a == Art::VersetzungAlt);
        QVERIFY(!geaendert.isEmpty());
        d.rueckgaengig(a == Art::Abgleich ? Art::Abgleich : Art::Versetzung);
        const QStringList nachher = fremderStand(stand(*d.fs));
        QVERIFY2(nachher == vorher,
                 qPrintable(QStringLiteral("geänderte Zeilen:\n") + geaendert.join(u'\n') +
                            QStringLiteral("\nUnterschied:\n") +
                            abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }
};

QTEST_MAIN(TstRueckgaengigMutation)
#include "tst_rueckgaengig_mutation.moc"
