// What only the embedded domain does: its layout on disk, the default shares,
// escapes that never touch the disk, simulated computers and workstations.

#include "platform/adsi/adskennwort.h"
#include "support/gelingt.h"
#include "testumgebung.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <sys/stat.h>

namespace {
int modus(const QString& pfad)
{
    // lstat looks at a link itself, not at its target. The mask removes the file type and leaves
    // the permission bits, so a result compares directly with octal values such as 0600; -1 stands
    // for a path that could not be examined.
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

QStringList allesUnter(const QString& ordner)
{
    QStringList l;
    // Hidden and System bring in dot files and links without a target, which a stray write could
    // leave behind. Links are listed but not entered, because FollowSymlinks is not given.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    // The iterator promises no order; two listings can be compared only once sorted.
    l.sort();
    return l;
}
// A second connection to a computer's database, as another process would hold it.
struct FremdeVerbindung {
    explicit FremdeVerbindung(const QString& datei)
    {
        // The connection has a fixed name, and adding the same name again would replace the first
        // connection, so only one object of this type may live at a time. `name` is declared last
        // but is initialised before this body runs.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(datei);
        d.open();
    }
    // Qt wants no database handle or query in use when a connection is removed. That is why the
    // methods fetch the handle into a local variable and the struct does not keep one.
    ~FremdeVerbindung() { QSqlDatabase::removeDatabase(name); }
    bool ausfuehren(const QString& text)
    {
        QSqlDatabase d = QSqlDatabase::database(name);
        QSqlQuery q(d);
        return q.exec(text);
    }
    // Every row of every table, to see that nothing changed.
    QStringList inhalt()
    {
        QSqlDatabase d = QSqlDatabase::database(name);
        QSqlQuery tabellen(d);
        // Lists tables only, so a trigger created by a test does not show up in the result.
        tabellen.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList zeilen;
        while (tabellen.next()) {
            const QString tabelle = tabellen.value(0).toString();
            QSqlQuery q(d);
            // A table name cannot be bound as a parameter, so it is put into the text; it comes
            // from the database's own catalogue. The order by rowid makes two readings comparable
            // line by line.
            q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabelle));
            while (q.next()) {
                // A row becomes its table name and its values joined by bars, for example
                // "rechner|admin_hash|" followed by the hash. adminKennwortHash() searches for
                // exactly this form.
                QStringList werte{tabelle};
                for (int i = 0; i < q.record().count(); ++i)
                    werte << q.value(i).toString();
                zeilen << werte.join(QLatin1Char('|'));
            }
        }
        return zeilen;
    }
    const QString name = QStringLiteral("fremd");
};
} // namespace

class Eingebettet : public QObject {
    Q_OBJECT
private slots:
    void layoutUndStandardfreigaben()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        // The path is resolved in two steps: the share "Daten" leads to D:\Daten, and drive D is
        // the folder "D" below the computer's own folder, as the next check shows.
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\x.txt"), "x").ok());
        QVERIFY(QFile::exists(u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten/x.txt")));
        QVERIFY(QFile::exists(u.tmp.path() + QStringLiteral("/Domaene/DC01/Dateiserver.sqlite")));
        // Letter case and the backslash at the end are ignored, but the result has the spelling
        // found on disk; on a case-sensitive file system another spelling would be another folder.
        QCOMPARE(d.ordnerAufPlatte(QStringLiteral("\\\\dc01\\DATEN\\")),
                 u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten"));

        QStringList namen;
        for (const Freigabe& f : d.freigaben(QStringLiteral("DC01")))
            namen << f.name;
        // The comparison includes the order, so freigaben() has to return the shares sorted by
        // name.
        QCOMPARE(namen, (QStringList{"ADMIN$", "C$", "D$", "Daten", "IPC$", "NETLOGON", "SYSVOL"}));
        // The optional may be dereferenced without a test because the list above has already shown
        // that NETLOGON exists.
        QCOMPARE(d.freigabe(QStringLiteral("DC01"), QStringLiteral("NETLOGON"))->pfad,
                 QStringLiteral("C:\\Windows\\SYSVOL\\sysvol\\schule.local\\SCRIPTS"));
        QVERIFY(d.ordnerExistiert(QStringLiteral("\\\\DC01\\NETLOGON")));
        QVERIFY(d.ordnerExistiert(QStringLiteral("\\\\DC01\\D$\\Daten")));
        // IPC$ is listed as a share but has no folder behind it.
        QVERIFY(!d.ordnerExistiert(QStringLiteral("\\\\DC01\\IPC$")));
        // The environment's constructor has made the first call.
        QCOMPARE(d.standardAnlegen().nummer, 0); // a second call changes nothing
    }

    // A member server with three visible shares has the hidden C$, ADMIN$, IPC$ too.
    void mitgliedsserver()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QVERIFY(d.rechnerAnlegen(QStringLiteral("FS01"), Rechnerart::Server).ok());
        // Computer names are compared without regard to case, and a second creation is an error,
        // not a silent success.
        QCOMPARE(d.rechnerAnlegen(QStringLiteral("fs01"), Rechnerart::Server).nummer,
                 VBFehler::DateiExistiert);
        // The name becomes a folder below the domain's folder, so one with path parts must not be
        // accepted.
        QVERIFY(!d.rechnerAnlegen(QStringLiteral("../x"), Rechnerart::Server).ok());
        for (const QString& n : QStringList{"Homes", "Profile", "Tausch"}) {
            QVERIFY(d.ordnerErstellen(QStringLiteral("C:\\") + n, QStringLiteral("FS01")).ok());
            QCOMPARE(
                d.freigabeAnlegen(QStringLiteral("FS01"), Freigabe{n, QStringLiteral("C:\\") + n, {}, -1, 0}),
                0);
        }
        const QList<Freigabe> alle = d.freigaben(QStringLiteral("fs01"));
        // The three shares made above and the three hidden ones that rechnerAnlegen() brings
        // along.
        QCOMPARE(alle.size(), 6);
        int sichtbar = 0;
        for (const Freigabe& f : alle)
            sichtbar += f.name.endsWith(QLatin1Char('$')) ? 0 : 1;
        QCOMPARE(sichtbar, 3);
        QVERIFY(d.druckerAnlegen(QStringLiteral("FS01"), QStringLiteral("Laser 1"), QStringLiteral("Laser1"))
                    .ok());
        // A printer may be created with an empty third argument.
        QVERIFY(d.druckerAnlegen(QStringLiteral("FS01"), QStringLiteral("Fax"), QString()).ok());
        QCOMPARE(d.drucker(QStringLiteral("FS01")).size(), 2);
        // A second domain object on the same folder sees everything again.
        EingebetteteDomaene wieder(u.tmp.path() + QStringLiteral("/Domaene"));
        // The new object has nothing in memory from the first, so what it lists must come from the
        // files on disk.
        QCOMPARE(wieder.freigaben(QStringLiteral("FS01")).size(), 6);
        QCOMPARE(wieder.rechner(), (QStringList{"DC01", "FS01"}));
    }

    // Escapes never reach the disk, and a link that leads out is refused.
    void nichtsAusserhalb()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QDir(u.tmp.path()).mkdir(QStringLiteral("draussen"));
        // The folder is still empty, so at the end of the case it has to be empty again.
        const QStringList vorher = allesUnter(u.tmp.path() + QStringLiteral("/draussen"));
        const QStringList wurzelVorher =
            QDir(u.tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The steps up are counted to arrive exactly at the neighbouring folder if they were
        // simply followed. From D/Daten four of them lead over D, DC01 and Domaene to the
        // temporary folder; from the drive D itself three are enough.
        for (const QString& p :
             QStringList{"\\\\DC01\\Daten\\..\\..\\..\\..\\draussen\\x", "D:\\..\\..\\..\\draussen\\x",
                         "\\\\DC01\\Daten\\..\\..\\..\\..\\draussen"}) {
            // The path is refused as a malformed name, not as a missing folder: it is rejected for
            // its ".." parts and not looked up.
            QCOMPARE(d.ordnerErstellen(p, QStringLiteral("DC01")).nummer, VBFehler::DateinameFalsch);
            QVERIFY(
                !d.dateiSchreiben(QString(p) + QStringLiteral("\\y.txt"), "x", QStringLiteral("DC01")).ok());
            QVERIFY(!d.ordnerLoeschen(p, QStringLiteral("DC01"), true).ok());
        }
        // The link is made directly on the disk, because it stands for something the backend did
        // not create itself.
        QVERIFY(QFile::link(u.tmp.path() + QStringLiteral("/draussen"),
                            u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten/link")));
        const DateiErgebnis e = d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\link\\y.txt"), "x");
        QCOMPARE(e.nummer, VBFehler::ZugriffVerweigert);
        // The number alone would also fit missing rights; the text has to tell that the path leads
        // outside.
        QVERIFY(e.text.contains(QStringLiteral("außerhalb")));
        // A query has no error to return, so a folder reached through such a link counts as
        // absent.
        QVERIFY(!d.ordnerExistiert(QStringLiteral("\\\\DC01\\Daten\\link")));
        // A link whose target does not exist yet leads out just the same.
        QVERIFY(QFile::link(u.tmp.path() + QStringLiteral("/draussen/neu.txt"),
                            u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten/haengend")));
        // Opening a dangling link for writing would create its target, here draussen/neu.txt. A
        // check that merely asks whether the target exists would miss this.
        QCOMPARE(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\haengend"), "x").nummer,
                 VBFehler::ZugriffVerweigert);
        // The same link in the middle of a path, where it would have to be a folder.
        QCOMPARE(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\haengend\\y.txt"), "x").nummer,
                 VBFehler::ZugriffVerweigert);
        QCOMPARE(allesUnter(u.tmp.path() + QStringLiteral("/draussen")), vorher);
        // Also compares the level above, where a path with one step too many or too few would have
        // left something.
        QCOMPARE(QDir(u.tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), wurzelVorher);

        // A backend without a domain folder knows no computer.
        EingebetteteDomaene leer{QString()};
        // An empty domain folder must not be read as the current directory; the drive is simply
        // not found.
        QCOMPARE(leer.ordnerErstellen(QStringLiteral("C:\\x")).nummer, VBFehler::PfadNichtGefunden);
        // The environment does not install its domain as the active file server, so this call
        // reaches the default one, which has to answer in the same way.
        QCOMPARE(DateiserverAktiv().ordnerErstellen(QStringLiteral("\\\\DC01\\C$\\x")).nummer,
                 VBFehler::PfadNichtGefunden);
    }

    // A link further down a tree is never followed: copies, moves and
    // deletions of the tree neither read, write nor delete what it points to.
    void verweiseImBaum()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        const QString draussen = u.tmp.path() + QStringLiteral("/draussen");
        QDir(u.tmp.path()).mkdir(QStringLiteral("draussen"));
        QFile geheim(draussen + QStringLiteral("/geheim.txt"));
        // The marker file outside the domain. Its later existence shows that nothing was deleted
        // through a link, its absence elsewhere that nothing was copied through one.
        QVERIFY(geheim.open(QIODevice::WriteOnly) && geheim.write("geheim") == 6);
        geheim.close();
        const QString daten = u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten");
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Klasse")).ok());
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\Klasse\\a.txt"), "a").ok());
        // The link lies inside the tree, so a check of the path passed by the caller does not meet
        // it; the walk through the tree has to notice it.
        QVERIFY(QFile::link(draussen, daten + QStringLiteral("/Klasse/link")));

        QVERIFY(d.ordnerKopieren(QStringLiteral("\\\\DC01\\Daten\\Klasse"),
                                 QStringLiteral("\\\\DC01\\Daten\\Kopie"))
                    .ok());
        QVERIFY(QFile::exists(daten + QStringLiteral("/Kopie/a.txt")));
        // QFile::exists follows links, so this fails in both cases: when the contents were copied
        // and when the link itself was made again in the copy.
        QVERIFY(!QFile::exists(daten + QStringLiteral("/Kopie/link/geheim.txt")));

        // A target folder that is a link is not written through.
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Ziel")).ok());
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Quelle")).ok());
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Quelle\\sub")).ok());
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\Quelle\\sub\\x.txt"), "x").ok());
        // The source has a real folder "sub" with a file, the target a link of the same name.
        // Merging the two by name would put x.txt into the outside folder.
        QVERIFY(QFile::link(draussen, daten + QStringLiteral("/Ziel/sub")));
        GELINGT(
            d.robocopy(QStringLiteral("\\\\DC01\\Daten\\Quelle"), QStringLiteral("\\\\DC01\\Daten\\Ziel")));
        QVERIFY(!QFile::exists(draussen + QStringLiteral("/x.txt")));

        const VerschiebeErgebnis v =
            d.robocopy(QStringLiteral("\\\\DC01\\Daten\\Klasse"), QStringLiteral("\\\\DC01\\Daten\\Neu"));
        // The exit code is a set of bits, as with the Windows tool. Values below Fehlgeschlagen
        // only tell what was done, so zero is not the only success.
        QVERIFY(v.exitCode < Robocopy::Fehlgeschlagen);
        QVERIFY(QFile::exists(daten + QStringLiteral("/Neu/a.txt")));
        QVERIFY(!QFile::exists(daten + QStringLiteral("/Neu/link/geheim.txt")));
        QVERIFY(geheim.exists());

        // Set just before the recursive deletion, which has to remove the link as an entry of its
        // own without going into it.
        QVERIFY(QFile::link(draussen, daten + QStringLiteral("/Neu/link2")));
        QVERIFY(d.ordnerLoeschen(QStringLiteral("\\\\DC01\\Daten\\Neu"), QString(), true).ok());
        // The link must not keep the folder alive either: skipping it would leave "Neu" behind
        // with something in it.
        QVERIFY(!QFileInfo::exists(daten + QStringLiteral("/Neu")));
        QVERIFY(geheim.exists());
        // Compares the whole listing, so files added outside are noticed as well as a lost one.
        QCOMPARE(allesUnter(draussen), QStringList{draussen + QStringLiteral("/geheim.txt")});
    }

    // A copy that fills the disk: the target's file stays as it was, the
    // failure is reported, no piece of the copy is left; with room again
    // the copy replaces it.
    void platteVoll()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        const QString q = QStringLiteral("\\\\DC01\\Daten\\Q");
        const QString z = QStringLiteral("\\\\DC01\\Daten\\Z");
        QVERIFY(d.ordnerErstellen(q).ok());
        QVERIFY(d.ordnerErstellen(z).ok());
        QVERIFY(d.dateiSchreiben(q + QStringLiteral("\\a.txt"), "neuer Inhalt").ok());
        QVERIFY(d.dateiSchreiben(z + QStringLiteral("\\a.txt"), "alt").ok());
        // The limit comes after the files have been written. "neuer Inhalt" has 12 bytes and does
        // not fit into 5, while the old file with its 3 bytes is already there.
        d.platzBegrenzen(QStringLiteral("DC01"), 5);
        const VerschiebeErgebnis v = d.robocopy(q, z);
        // Tests the bit and not the whole value, since other bits may be set beside it.
        QVERIFY(v.exitCode & Robocopy::Fehlgeschlagen);
        QVERIFY2(v.fehler.contains(VBFehlertext(VBFehler::DatentraegerVoll)), qPrintable(v.fehler));
        QByteArray inhalt;
        QVERIFY(d.dateiLesen(z + QStringLiteral("\\a.txt"), &inhalt).ok());
        // The old content must survive, so the copy may not write straight over the target file
        // before it is known to be complete.
        QCOMPARE(inhalt, QByteArray("alt"));
        // Hidden entries are included because a half-written copy may well have a name starting
        // with a dot.
        QCOMPARE(QDir(d.ordnerAufPlatte(z)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a.txt"});
        // The source must still be there after a failed run, or the new content would be lost on
        // both sides.
        QVERIFY(d.dateiExistiert(q + QStringLiteral("\\a.txt")));

        // nullopt lifts the limit; the same run then shows that the failure left nothing that
        // stands in its way.
        d.platzBegrenzen(QStringLiteral("DC01"), std::nullopt);
        QVERIFY(d.robocopy(q, z).exitCode < Robocopy::Fehlgeschlagen);
        QVERIFY(d.dateiLesen(z + QStringLiteral("\\a.txt"), &inhalt).ok());
        QCOMPARE(inhalt, QByteArray("neuer Inhalt"));
    }

    // Names with characters beyond the basic plane: the rights of a moved
    // folder's contents move with it and nothing stays at the old place.
    void zeichenJenseitsBmp()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        // U+1F600 takes two units in a QString but is one character to SQLite: "K" with it has
        // length 3 here and 2 there. Code that cuts a path prefix in SQL by a length counted in Qt
        // would miss the names below by one character.
        const QString alt = QStringLiteral("\\\\DC01\\Daten\\K\U0001F600");
        QVERIFY(d.ordnerErstellen(alt).ok());
        QVERIFY(d.ordnerErstellen(alt + QStringLiteral("\\sub")).ok());
        RechteAuftrag a;
        a.trustee = u.konto(1);
        a.recht = Recht::Aendern;
        // The right is set on the subfolder, so the move has to carry over records of paths below
        // the folder and not just the one for the folder itself.
        QVERIFY(d.rechteSetzen(alt + QStringLiteral("\\sub"), a).ok());
        QVERIFY(d.ordnerVerschieben(alt, QStringLiteral("\\\\DC01\\Daten\\Neu")).ok());
        // Asked by SID, since the right was given by account name and is looked up by the resolved
        // trustee.
        QVERIFY(d.rechteLesen(QStringLiteral("\\\\DC01\\Daten\\Neu\\sub")).rechtVon(u.sid(1)).has_value());
        QVERIFY(d.ordnerErstellen(alt).ok());
        QVERIFY(d.ordnerErstellen(alt + QStringLiteral("\\sub")).ok());
        // The folders at the old path are new. A record left over from before the move would give
        // them the account's right at once.
        QVERIFY(!d.rechteLesen(alt + QStringLiteral("\\sub")).rechtVon(u.sid(1)).has_value());
    }

    // Windows ignores letter case and trailing blanks and dots of path parts.
    void schreibweise()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Klasse5a")).ok());
        QVERIFY(d.ordnerExistiert(QStringLiteral("\\\\dc01\\daten\\KLASSE5A")));
        // "klasse5A. " loses the blank and the dot at its end and then differs from "Klasse5a"
        // only in case, so the folder already exists.
        QCOMPARE(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\klasse5A. ")).nummer,
                 VBFehler::DateiExistiert);
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\KLASSE5A\\a.txt"), "x").ok());
        // Shows that the write with another spelling went into the existing folder. On a
        // case-sensitive disk a second folder "KLASSE5A" would otherwise stand next to it.
        QCOMPARE(QDir(u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten"))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"Klasse5a"});

        // A copy writes into what the target already has under another spelling.
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Q")).ok());
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Q\\Dok")).ok());
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\Q\\Dok\\a.txt"), "neu").ok());
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\Q\\b.txt"), "neu").ok());
        // The target has "DOK" and "B.TXT" where the source has "Dok" and "b.txt", so both a
        // folder and a file have to be matched without regard to case.
        QVERIFY(d.ordnerErstellen(QStringLiteral("\\\\DC01\\Daten\\Klasse5a\\DOK")).ok());
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\Klasse5a\\B.TXT"), "alt").ok());
        QVERIFY(d.robocopy(QStringLiteral("\\\\DC01\\Daten\\Q"), QStringLiteral("\\\\DC01\\Daten\\KLASSE5A"))
                    .exitCode < 8);
        const QString ziel = u.tmp.path() + QStringLiteral("/Domaene/DC01/D/Daten/Klasse5a");
        // With QDir::Name alone capitals sort before small letters, which gives this order. Three
        // entries mean that nothing was duplicated, and the target's spelling was kept.
        QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"B.TXT", "DOK", "a.txt"}));
        QCOMPARE(QDir(ziel + QStringLiteral("/DOK")).entryList(QDir::Files), QStringList{"a.txt"});
        QByteArray inhalt;
        // The name is asked for in small letters but stored as "B.TXT"; the new content shows that
        // the file was replaced, not passed over.
        QVERIFY(d.dateiLesen(QStringLiteral("\\\\DC01\\Daten\\Klasse5a\\b.txt"), &inhalt).ok());
        QCOMPARE(inhalt, QByteArray("neu"));
    }

    // An enforced quota refuses a write that would pass the owner's limit.
    void quotaErzwungen()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QuotaEinstellungen v;
        // Status 2 is the one under which writes beyond a limit are refused.
        v.status = 2;
        QVERIFY(d.quotaEinstellungenSetzen(QStringLiteral("DC01"), QStringLiteral("D"), v).ok());
        // The drive is given as "D" above and as "D:" here; both mean the same volume.
        QVERIFY(d.quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("D:"),
                                      QStringLiteral("Administratoren"))
                    .ok());
        // The files written below count for this account, so its limit of 100 decides.
        QVERIFY(d.quotaEintragSetzen(QStringLiteral("DC01"), QStringLiteral("D:"),
                                     QStringLiteral("Administratoren"), 100, 80)
                    .ok());
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\a.bin"), QByteArray(60, 'x')).ok());
        // 60 bytes are already used; another 60 would make 120 and pass the limit of 100.
        QCOMPARE(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\b.bin"), QByteArray(60, 'x')).nummer,
                 VBFehler::DatentraegerVoll);
        // Replacing a file counts its new size in place of the old one: 90 fits, whereas adding it
        // to the 60 already there would give 150 and be refused.
        QVERIFY(d.dateiSchreiben(QStringLiteral("\\\\DC01\\Daten\\a.bin"), QByteArray(90, 'x')).ok());
    }

    void erreichbarkeit()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QVERIFY(d.rechnerAnlegen(QStringLiteral("PC01"), Rechnerart::Arbeitsstation).ok());
        using A = Erreichbarkeit::Antwort;
        QCOMPARE(d.pruefen(QStringLiteral("pc01")), A::Online);
        // A full name is accepted when its suffix is the domain's own; the same computer name
        // under another domain counts as a different computer.
        QCOMPARE(d.pruefen(QStringLiteral("PC01.schule.local")), A::Online);
        QCOMPARE(d.pruefen(QStringLiteral("PC01.anders.local")), A::Offline);
        QCOMPARE(d.pruefen(QStringLiteral("PC02")), A::Offline);
        // Neither a name like an option nor a path part may be taken for a computer, above all
        // "..", which does exist as a folder.
        QCOMPARE(d.pruefen(QStringLiteral("-c")), A::Offline);
        QCOMPARE(d.pruefen(QStringLiteral("..")), A::Offline);
        GELINGT(d.rechnerOnlineSetzen(QStringLiteral("PC01"), false));
        QCOMPARE(d.pruefen(QStringLiteral("PC01")), A::Offline);
        // A computer that is off does not serve its shares, although its folder is still on disk.
        QVERIFY(!d.ordnerExistiert(QStringLiteral("\\\\PC01\\C$")));

        // Opens the same folder a second time and installs this object for all three roles: file
        // server, reachability and workstations. The three checks below look at one role each.
        auto installiert = EingebetteteDomaeneInstallieren(u.tmp.path() + QStringLiteral("/Domaene"));
        QCOMPARE(ErreichbarkeitAktiv().pruefen(QStringLiteral("DC01")), A::Online);
        // Compares addresses, so the active file server must be this very object and not an equal
        // one.
        QCOMPARE(&DateiserverAktiv(), static_cast<Dateiserver*>(installiert.get()));
        QVERIFY(ArbeitsstationenAktiv().vorhanden(QStringLiteral("DC01")));
        // All three are global and would otherwise keep a domain whose temporary folder goes away
        // with u.
        DateiserverSetzen(nullptr);
        ErreichbarkeitSetzen(nullptr);
        ArbeitsstationenSetzen(nullptr);
    }

    // The servers' databases hold password hashes: the domain's folder 0700,
    // each database 0600 whatever the umask.
    void datenbankenNurFuerBesitzer()
    {
        // Under this umask a new file usually ends up as 0644 and a new folder as 0755, readable
        // for others. The modes below can thus come only from the domain setting them itself.
        const mode_t vorher = ::umask(022);
        {
            // The inner block ends the environment while the umask is still 022; the umask belongs
            // to the whole process and is put back afterwards.
            EingebetteteUmgebung u;
            QVERIFY(u.domaene->rechnerAnlegen(QStringLiteral("PC07"), Rechnerart::Arbeitsstation).ok());
            const QString ordner = u.tmp.path() + QStringLiteral("/Domaene");
            QCOMPARE(modus(ordner), 0700);
            for (const QString& r : {QStringLiteral("DC01"), QStringLiteral("PC07")}) {
                const QString db = ordner + u'/' + r + QStringLiteral("/Dateiserver.sqlite");
                QCOMPARE(modus(db), 0600);
                // SQLite's companion files can hold the same pages as the database. They exist
                // only at times, depending on the journal mode and open connections, so just those
                // present are checked.
                for (const char* anhang : {"-wal", "-shm", "-journal"})
                    if (QFile::exists(db + QLatin1String(anhang)))
                        QCOMPARE(modus(db + QLatin1String(anhang)), 0600);
            }
        }
        ::umask(vorher);
    }

    // The local administrator's password as an Argon2id hash; a hash of the
    // earlier kind still matches and is replaced then.
    void adminKennwortHash()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QVERIFY(d.rechnerAnlegen(QStringLiteral("PC07"), Rechnerart::Arbeitsstation).ok());
        QVERIFY(d.adminPasswortSetzen(QStringLiteral("PC07"), QStringLiteral("Geheim!2025")).ok());
        const QString datei = u.tmp.path() + QStringLiteral("/Domaene/PC07/Dateiserver.sqlite");
        // The stored hash, read as another process would.
        auto gespeichert = [&] {
            // Opened anew for each call and closed on return. It sees what has been committed by
            // then, and its fixed connection name is free again for the blocks below.
            FremdeVerbindung f(datei);
            for (const QString& z : f.inhalt())
                if (z.startsWith(QStringLiteral("rechner|admin_hash|")))
                    return z.mid(19);
            return QString();
        };
        // The text carries its own parameters: 19456 KiB of memory, 2 passes, 1 lane. A change of
        // these in the domain has to be made here too.
        QVERIFY2(gespeichert().startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$")),
                 qPrintable(gespeichert()));

        const QByteArray salz = AdsSalzErzeugen();
        {
            // Puts a record of the earlier kind in place of the new one: salt and hash as two
            // separate values in hexadecimal. Hexadecimal digits contain no quotes, so they can
            // stand directly in the SQL text.
            FremdeVerbindung f(datei);
            QVERIFY(f.ausfuehren(QStringLiteral("UPDATE rechner SET wert='%1' WHERE schluessel='admin_salz'")
                                     .arg(QString::fromLatin1(salz.toHex()))));
            QVERIFY(f.ausfuehren(QStringLiteral("UPDATE rechner SET wert='%1' WHERE schluessel='admin_hash'")
                                     .arg(QString::fromLatin1(
                                         AdsKennwortHash(salz, QStringLiteral("Alt!2020"), 10000).toHex()))));
        }
        // A wrong password must be refused and must also leave the old hash alone, as the next
        // line checks; replacing it here would make the wrong password the valid one.
        QVERIFY(!d.adminPasswortPruefen(QStringLiteral("PC07"), QStringLiteral("Alt!2021")));
        QVERIFY(!gespeichert().contains(QStringLiteral("argon2id")));
        // Only a successful check knows the plain password, so this is the moment at which the new
        // hash can be made.
        QVERIFY(d.adminPasswortPruefen(QStringLiteral("PC07"), QStringLiteral("Alt!2020")));
        QVERIFY2(gespeichert().startsWith(QStringLiteral("$argon2id$")), qPrintable(gespeichert()));
        // Asked again, now against the replaced hash: the same password still counts and its
        // neighbour still does not.
        QVERIFY(d.adminPasswortPruefen(QStringLiteral("PC07"), QStringLiteral("Alt!2020")));
        QVERIFY(!d.adminPasswortPruefen(QStringLiteral("PC07"), QStringLiteral("Alt!2021")));
    }

    void arbeitsstationen()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        QVERIFY(d.rechnerAnlegen(QStringLiteral("PC07"), Rechnerart::Arbeitsstation).ok());

        QVERIFY(d.lokaleGruppeAufnehmen(QStringLiteral("PC07"), QStringLiteral("Hauptbenutzer"),
                                        QStringLiteral("SCHULE\\ab12"))
                    .ok());
        QCOMPARE(d.lokaleGruppeMitglieder(QStringLiteral("PC07"), QStringLiteral("Hauptbenutzer")),
                 QStringList{"SCHULE\\ab12"});
        // Another spelling of the same account; membership is compared by account, not by text.
        QCOMPARE(d.lokaleGruppeAufnehmen(QStringLiteral("PC07"), QStringLiteral("Hauptbenutzer"),
                                         QStringLiteral("schule\\AB12"))
                     .nummer,
                 Aktionsfehler::BereitsMitglied);
        // The embedded workstation has German group names, so the English name of the same group
        // is unknown when given as a name.
        QCOMPARE(d.lokaleGruppeAufnehmen(QStringLiteral("PC07"), QStringLiteral("Power Users"),
                                         QStringLiteral("SCHULE\\ab12"))
                     .nummer,
                 Aktionsfehler::GruppeNichtGefunden);
        // The prefix is the right domain, but the trustee hook knows only ab12 and cd34. The group
        // exists, so the account must be named as the cause.
        const AktionsErgebnis fremd = d.lokaleGruppeAufnehmen(
            QStringLiteral("PC07"), QStringLiteral("Administratoren"), QStringLiteral("SCHULE\\gibtsnicht"));
        QCOMPARE(fremd.nummer, Aktionsfehler::BenutzerNichtGefunden);
        QVERIFY(!fremd.text.isEmpty());
        QCOMPARE(d.lokaleGruppeAufnehmen(QStringLiteral("PC99"), QStringLiteral("Administratoren"),
                                         QStringLiteral("SCHULE\\ab12"))
                     .nummer,
                 Aktionsfehler::NetzwerkpfadNichtGefunden);

        // The password is kept as a salted hash only.
        const QString geheim = QStringLiteral("Geheim!2025");
        QVERIFY(d.adminPasswortSetzen(QStringLiteral("PC07"), geheim).ok());
        QVERIFY(d.adminPasswortPruefen(QStringLiteral("PC07"), geheim));
        QVERIFY(!d.adminPasswortPruefen(QStringLiteral("PC07"), QStringLiteral("falsch")));
        QFile db(u.tmp.path() + QStringLiteral("/Domaene/PC07/Dateiserver.sqlite"));
        QVERIFY(db.open(QIODevice::ReadOnly));
        // Searches the raw bytes of the file, so the plain password would be found in whatever
        // table or column it stood.
        QVERIFY(!db.readAll().contains(geheim.toUtf8()));

        // Old local profiles go, recent ones and the system's own stay.
        for (const QString& p : QStringList{"alt", "neu", "Public"})
            QVERIFY(d.ordnerErstellen(QStringLiteral("C:\\Users\\") + p, QStringLiteral("PC07")).ok());
        // 120 days back is beyond the 90 given to profileLoeschen() below; "neu" keeps the time of
        // its creation and stays.
        QVERIFY(d.geaendertSetzen(QStringLiteral("C:\\Users\\alt"),
                                  QDateTime::currentDateTime().addDays(-120), QStringLiteral("PC07"))
                    .ok());
        // "alt" and "neu" are counted, "Public" is not a user's profile.
        QCOMPARE(d.lokaleProfile(QStringLiteral("PC07")).size(), 2);
        QVERIFY(d.profileLoeschen(QStringLiteral("PC07"), 90).ok());
        QVERIFY(!d.ordnerExistiert(QStringLiteral("\\\\PC07\\C$\\Users\\alt")));
        QVERIFY(d.ordnerExistiert(QStringLiteral("\\\\PC07\\C$\\Users\\neu")));
        QVERIFY(d.ordnerExistiert(QStringLiteral("\\\\PC07\\C$\\Users\\Public")));
        // A negative age would put the limit into the future and make every profile old enough, so
        // it is refused.
        QVERIFY(!d.profileLoeschen(QStringLiteral("PC07"), -1).ok());

        // Shutting down: 0, then the computer no longer answers; 53 for an unknown one.
        AbschaltAuftrag neustart;
        neustart.modus = AbschaltAuftrag::Modus::Neustart;
        QCOMPARE(d.herunterfahren(QStringLiteral("PC07"), neustart), 0);
        // A restart leaves the computer reachable, unlike the shutdown further down.
        QVERIFY(d.vorhanden(QStringLiteral("PC07")));
        // A mode number outside the known ones is refused as an invalid parameter.
        AbschaltAuftrag unbekannt;
        unbekannt.modus = static_cast<AbschaltAuftrag::Modus>(-1);
        // 87 is the Windows code for an invalid parameter. The values -1 and 6 lie on either side
        // of the valid modes.
        QCOMPARE(d.herunterfahren(QStringLiteral("PC07"), unbekannt), 87);
        unbekannt.modus = static_cast<AbschaltAuftrag::Modus>(6);
        QCOMPARE(d.herunterfahren(QStringLiteral("PC07"), unbekannt), 87);
        // The record is still that of the restart: the two refused orders have not been written
        // down.
        QVERIFY(d.letzteAbschaltung(QStringLiteral("PC07")).startsWith(QStringLiteral("Neustart;")));
        AbschaltAuftrag aus;
        // The mode is left at its default, which is switching off, as the first word of the record
        // below shows.
        aus.erzwingen = true;
        aus.countdown = 15;
        QCOMPARE(d.herunterfahren(QStringLiteral("PC07"), aus), 0);
        QVERIFY(d.letzteAbschaltung(QStringLiteral("PC07"))
                    .startsWith(QStringLiteral("Ausschalten;erzwungen;15")));
        QVERIFY(!d.vorhanden(QStringLiteral("PC07")));
        // The computer is off by now, so the same order gives the same answer as for one that
        // never existed.
        QCOMPARE(d.herunterfahren(QStringLiteral("PC07"), aus), 53);
        QCOMPARE(d.herunterfahren(QStringLiteral("PC99"), aus), 53);
    }

    // A write the database refuses part-way is reported as an error, and what
    // the operation had written before is rolled back.
    void schreibfehler_data()
    {
        // "ausloeser" is the head of an SQL trigger, saying which write is to fail, and
        // "operation" selects the case in both switches of the test; the numbers have to agree
        // with them.
        QTest::addColumn<QString>("ausloeser");
        QTest::addColumn<int>("operation");
        // The trigger sits on the rights and not on the share itself, so the failure comes after
        // the share has been entered and there is something to roll back.
        QTest::newRow("Freigabe anlegen") << "BEFORE INSERT ON freigaberechte" << 0;
        QTest::newRow("Freigabe löschen") << "BEFORE DELETE ON freigaberechte" << 1;
        QTest::newRow("Drucker anlegen") << "BEFORE INSERT ON drucker" << 2;
        QTest::newRow("Gruppenmitglied") << "BEFORE INSERT ON gruppen" << 3;
        // The condition lets other keys of the same table pass and stops the operation only at the
        // hash.
        QTest::newRow("Adminpasswort") << "BEFORE INSERT ON rechner WHEN NEW.schluessel = 'admin_hash'" << 4;
        QTest::newRow("Herunterfahren") << "BEFORE INSERT ON rechner WHEN NEW.schluessel = 'online'" << 5;
    }
    void schreibfehler()
    {
        QFETCH(QString, ausloeser);
        QFETCH(int, operation);
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        const QString pc = QStringLiteral("PC07");
        QVERIFY(d.rechnerAnlegen(pc, Rechnerart::Arbeitsstation).ok());
        const Freigabe neu{QStringLiteral("Neu"), QStringLiteral("C:\\Users"), {}, -1, 0};
        // Deleting needs a share that exists, and it must be made before the trigger and before
        // the snapshot.
        if (operation == 1)
            QCOMPARE(d.freigabeAnlegen(pc, neu), Freigabefehler::Erfolg);
        FremdeVerbindung fremd(u.tmp.path() + QStringLiteral("/Domaene/PC07/Dateiserver.sqlite"));
        // RAISE(ABORT) fails the statement and undoes that statement alone; the transaction stays
        // open with the earlier writes in it. Taking those back is left to the domain, and this is
        // what the case tests.
        QVERIFY(fremd.ausfuehren(QStringLiteral("CREATE TRIGGER verweigern %1 BEGIN SELECT RAISE(ABORT, "
                                                "'verweigert'); END")
                                     .arg(ausloeser)));
        const QStringList vorher = fremd.inhalt();
        // If the second connection could not read, both snapshots would be empty and equal, and
        // the comparison below would prove nothing.
        QVERIFY(!vorher.isEmpty());

        AbschaltAuftrag aus;
        // Each kind of operation has its own way to report the failure, so the expected code
        // differs even though the cause is the same.
        switch (operation) {
        case 0: QCOMPARE(d.freigabeAnlegen(pc, neu), Freigabefehler::UnbekannterFehler); break;
        case 1: QCOMPARE(d.freigabeLoeschen(pc, neu.name), Freigabefehler::UnbekannterFehler); break;
        case 2:
            QCOMPARE(d.druckerAnlegen(pc, QStringLiteral("HP"), QStringLiteral("HP")).nummer,
                     VBFehler::PfadZugriffsfehler);
            break;
        case 3:
            QCOMPARE(
                d.lokaleGruppeAufnehmen(pc, QStringLiteral("Hauptbenutzer"), QStringLiteral("SCHULE\\ab12"))
                    .nummer,
                Aktionsfehler::ZugriffVerweigert);
            break;
        case 4:
            QCOMPARE(d.adminPasswortSetzen(pc, QStringLiteral("Geheim!2025")).nummer,
                     Aktionsfehler::ZugriffVerweigert);
            break;
        // 5 is the Windows code for access denied; 53 would wrongly say that the computer is
        // absent.
        case 5: QCOMPARE(d.herunterfahren(pc, aus), 5); break;
        }
        QCOMPARE(fremd.inhalt(), vorher);
        // The failed shutdown must leave the computer online, for the object in use as well as in
        // the database.
        QVERIFY(d.vorhanden(pc));

        // Once the database takes writes again, the same operation works.
        QVERIFY(fremd.ausfuehren(QStringLiteral("DROP TRIGGER verweigern")));
        switch (operation) {
        case 0: QCOMPARE(d.freigabeAnlegen(pc, neu), Freigabefehler::Erfolg); break;
        case 1: QCOMPARE(d.freigabeLoeschen(pc, neu.name), Freigabefehler::Erfolg); break;
        case 2: QVERIFY(d.druckerAnlegen(pc, QStringLiteral("HP"), QStringLiteral("HP")).ok()); break;
        case 3:
            QVERIFY(
                d.lokaleGruppeAufnehmen(pc, QStringLiteral("Hauptbenutzer"), QStringLiteral("SCHULE\\ab12"))
                    .ok());
            break;
        case 4: QVERIFY(d.adminPasswortSetzen(pc, QStringLiteral("Geheim!2025")).ok()); break;
        case 5: QCOMPARE(d.herunterfahren(pc, aus), 0); break;
        }
        // An operation that reports success without writing is caught here.
        QVERIFY(fremd.inhalt() != vorher);
    }

    // Changes of shares, rights, quotas, attributes, the online flag and the
    // records of deleted or moved folders: a write the database refuses is
    // reported and rolled back, never taken for success.
    void schreibfehlerAmServer_data()
    {
        // Built like schreibfehler_data(), with its own numbering for the switch in
        // schreibfehlerAmServer().
        QTest::addColumn<QString>("ausloeser");
        QTest::addColumn<int>("operation");
        QTest::newRow("Freigabe ändern") << "BEFORE UPDATE ON freigaben" << 0;
        QTest::newRow("Freigaberechte") << "BEFORE INSERT ON freigaberechte" << 1;
        QTest::newRow("online") << "BEFORE INSERT ON rechner WHEN NEW.schluessel = 'online'" << 2;
        QTest::newRow("Rechte setzen") << "BEFORE INSERT ON eintraege" << 3;
        QTest::newRow("Rechte entfernen") << "BEFORE DELETE ON eintraege" << 4;
        QTest::newRow("Vererbung") << "BEFORE UPDATE ON objekte" << 5;
        // The same trigger as for removing rights, but reached by another operation that deletes
        // the entries of the folders below.
        QTest::newRow("Kinder zurücksetzen") << "BEFORE DELETE ON eintraege" << 6;
        QTest::newRow("Besitzer") << "BEFORE UPDATE ON objekte" << 7;
        QTest::newRow("Quota Laufwerk") << "BEFORE INSERT ON quota_volumes" << 8;
        QTest::newRow("Quota anlegen") << "BEFORE INSERT ON quota" << 9;
        QTest::newRow("Quota setzen") << "BEFORE UPDATE ON quota" << 10;
        QTest::newRow("Attribute") << "BEFORE UPDATE ON objekte" << 11;
        // A move by renaming changes the path in the existing records, hence UPDATE; the last row
        // copies into an existing target and so has to insert records.
        QTest::newRow("Ordner verschieben") << "BEFORE UPDATE ON eintraege" << 12;
        QTest::newRow("Ordner löschen") << "BEFORE DELETE ON objekte" << 13;
        QTest::newRow("Verschieben mit Kopie") << "BEFORE INSERT ON eintraege" << 14;
    }
    void schreibfehlerAmServer()
    {
        QFETCH(QString, ausloeser);
        QFETCH(int, operation);
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        const QString dc = QStringLiteral("DC01");
        const QString k = QStringLiteral("\\\\DC01\\Daten\\K");
        const QString ziel = QStringLiteral("\\\\DC01\\Daten\\Z");
        // The whole preparation comes before the trigger, which would otherwise already refuse
        // parts of it.
        QVERIFY(d.ordnerErstellen(k).ok());
        QVERIFY(d.ordnerErstellen(k + QStringLiteral("\\sub")).ok());
        QVERIFY(d.dateiSchreiben(k + QStringLiteral("\\sub\\a.txt"), "a").ok());
        RechteAuftrag eins;
        eins.trustee = u.konto(1);
        QVERIFY(d.rechteSetzen(k, eins).ok());
        // Entries for the first account on both levels give the removing, resetting and moving
        // operations something to delete or change; a trigger fires only for rows that are really
        // touched.
        QVERIFY(d.rechteSetzen(k + QStringLiteral("\\sub"), eins).ok());
        // The quota entry of the first account is the one operation 10 changes; operation 9 adds
        // one for the second account, which does not exist yet.
        QVERIFY(d.quotaEintragAnlegen(dc, QStringLiteral("D"), u.konto(1)).ok());
        RechteAuftrag zwei;
        // The second account has no right so far, so setting one has to insert an entry and meets
        // the trigger.
        zwei.trustee = u.konto(2);
        QuotaEinstellungen v;
        v.status = 2;
        v.standardLimit = 1000;
        VerschiebeOptionen verschieben;
        if (operation == 14)
            QVERIFY(d.ordnerErstellen(ziel).ok()); // the target is there before the run

        FremdeVerbindung fremd(u.tmp.path() + QStringLiteral("/Domaene/DC01/Dateiserver.sqlite"));
        QVERIFY(fremd.ausfuehren(QStringLiteral("CREATE TRIGGER verweigern %1 BEGIN SELECT RAISE(ABORT, "
                                                "'verweigert'); END")
                                     .arg(ausloeser)));
        // Taken after the preparation and the trigger, so a difference later can come from the
        // tested operation only.
        const QStringList vorher = fremd.inhalt();

        // Runs the operation; true when it reports success.
        auto ausfuehren = [&]() -> bool {
            // The calls return numbers, results or exit codes; each is reduced to one yes or no,
            // so that the same code serves for the refused run and for the repeated one.
            switch (operation) {
            case 0:
                return d.freigabeAendern(dc, QStringLiteral("Daten"), QStringLiteral("neu"), 5) ==
                       Freigabefehler::Erfolg;
            case 1: return d.freigaberechteSetzen(dc, QStringLiteral("Daten"), zwei).ok();
            case 2: return d.rechnerOnlineSetzen(dc, false);
            case 3: return d.rechteSetzen(k, zwei).ok();
            case 4: return d.rechteEntfernen(k, u.konto(1), true).ok();
            case 5: return d.schutzSetzen(k, Schutz::GeschuetztOhneKopie, true).ok();
            case 6: return d.kinderZuruecksetzen(k).ok();
            case 7: return d.besitzerSetzen(k, u.konto(2), true).ok();
            case 8: return d.quotaEinstellungenSetzen(dc, QStringLiteral("D"), v).ok();
            case 9: return d.quotaEintragAnlegen(dc, QStringLiteral("D"), u.konto(2)).ok();
            case 10: return d.quotaEintragSetzen(dc, QStringLiteral("D"), u.konto(1), 100, 50).ok();
            case 11: return d.attributeSetzen(k, Attribut::Versteckt).ok();
            case 12: return d.ordnerVerschieben(k, ziel).ok();
            case 13: return d.ordnerLoeschen(k).ok();
            case 14: return d.robocopy(k, ziel, verschieben).exitCode < Robocopy::Fehlgeschlagen;
            }
            // An operation number without a case counts as failed, so a new data row without code
            // stops at the second run.
            return false;
        };
        QVERIFY(!ausfuehren());
        QCOMPARE(fremd.inhalt(), vorher);
        // The folder is moved on the disk, which no database rollback undoes. The domain has to
        // move it back itself, or records and disk would name different paths.
        if (operation == 12) {
            // The folder went back where it was.
            QVERIFY(d.ordnerExistiert(k + QStringLiteral("\\sub")));
            QVERIFY(!d.ordnerExistiert(ziel));
        }
        // Deleting and copying have already changed files when the records are refused, so the
        // starting point for a second run is gone and the repetition below is left out.
        if (operation >= 13)
            return; // the disk changed; the records stayed as they were

        QVERIFY(fremd.ausfuehren(QStringLiteral("DROP TRIGGER verweigern")));
        QVERIFY(ausfuehren());
        // The success has to show in the database too, not only in the return value.
        QVERIFY(fremd.inhalt() != vorher);
    }

    // Another process holding the write lock: the new share is refused, not half made.
    void datenbankGesperrt()
    {
        EingebetteteUmgebung u;
        EingebetteteDomaene& d = *u.domaene;
        // The folder is made before the lock is taken, so that the share alone can fail.
        QVERIFY(d.ordnerErstellen(QStringLiteral("D:\\Tausch"), QStringLiteral("DC01")).ok());
        FremdeVerbindung fremd(u.tmp.path() + QStringLiteral("/Domaene/DC01/Dateiserver.sqlite"));
        const QStringList vorher = fremd.inhalt();
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // lock nothing here.
        QVERIFY(fremd.ausfuehren(QStringLiteral("BEGIN IMMEDIATE")));
        const Freigabe tausch{QStringLiteral("Tausch"), QStringLiteral("D:\\Tausch"), {}, -1, 0};
        QCOMPARE(d.freigabeAnlegen(QStringLiteral("DC01"), tausch), Freigabefehler::UnbekannterFehler);
        // Releases the lock. Nothing was written under it, so the comparison that follows shows
        // only what the domain did.
        QVERIFY(fremd.ausfuehren(QStringLiteral("ROLLBACK")));
        QCOMPARE(fremd.inhalt(), vorher);
        // Asks the domain as well as the database: no trace of the refused share may remain in its
        // memory.
        QVERIFY(!d.freigabe(QStringLiteral("DC01"), tausch.name));
        QCOMPARE(d.freigabeAnlegen(QStringLiteral("DC01"), tausch), Freigabefehler::Erfolg);
    }

    void trustees_data()
    {
        // An empty "sid" means that the name must not be resolved.
        QTest::addColumn<QString>("trustee");
        QTest::addColumn<QString>("sid");
        const QString dom = EingebetteteUmgebung::DomaenenSid;
        QTest::newRow("Jeder") << "Jeder"
                               << "S-1-1-0";
        QTest::newRow("Everyone") << "everyone"
                                  << "S-1-1-0";
        // Built-in groups are accepted with the domain in front although they do not belong to it;
        // the result is still the SID of the BUILTIN domain.
        QTest::newRow("Domäne\\Administratoren") << "SCHULE\\Administratoren"
                                                 << "S-1-5-32-544";
        QTest::newRow("BUILTIN\\Administrators") << "BUILTIN\\Administrators"
                                                 << "S-1-5-32-544";
        QTest::newRow("SYSTEM") << "SYSTEM"
                                << "S-1-5-18";
        QTest::newRow("SID System") << "S-1-5-18"
                                    << "S-1-5-18";
        QTest::newRow("Authentifizierte") << "Authentifizierte Benutzer"
                                          << "S-1-5-11";
        // 500, 512 and 513 are the fixed last parts for the administrator, the domain
        // administrators and the domain users; they are appended to this domain's SID.
        QTest::newRow("Administrator") << "Administrator" << dom + "-500";
        QTest::newRow("SCHULE\\Domänen-Admins") << "SCHULE\\Domänen-Admins" << dom + "-512";
        QTest::newRow("Domain Users") << "schule\\Domain Users" << dom + "-513";
        QTest::newRow("Domänen-SID") << dom + "-513" << dom + "-513";
        // The blanks around the name have to be removed before the hook is asked, because the hook
        // compares names exactly apart from their case.
        QTest::newRow("Hook") << " SCHULE\\ab12 " << dom + "-1105";
        // The name is known, but the domain is not this one, so it must not fall back to the local
        // administrator.
        QTest::newRow("andere Domäne") << "ANDERE\\Administrator"
                                       << "";
        QTest::newRow("unbekannt") << "SCHULE\\niemand"
                                   << "";
        // Ends in the known 500 but starts with a foreign domain SID; the last part alone does not
        // make a known account.
        QTest::newRow("unbekannte SID") << "S-1-5-21-9-9-9-500"
                                        << "";
        // With two backslashes it is not clear where the domain ends, so nothing is resolved.
        QTest::newRow("zwei Striche") << "SCHULE\\a\\b"
                                      << "";
        QTest::newRow("leer") << ""
                              << "";
    }
    void trustees()
    {
        QFETCH(QString, trustee);
        QFETCH(QString, sid);
        EingebetteteUmgebung u;
        // u is needed only because its constructor makes the checker active; the question goes to
        // the global checker, not to the domain.
        const auto t = TrusteePrueferAktiv().aufloesen(trustee);
        // An unresolved name becomes an empty string and so matches the rows with an empty SID.
        QCOMPARE(t ? t->sid : QString(), sid);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(Eingebettet)
#include "tst_dateiserver_eingebettet.moc"
