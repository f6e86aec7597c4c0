// The embedded domain's file: kept across runs, never half written, never
// damaged by bad input, passwords only as salted hashes.
#include "platform/adsi/adskennwort.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int modus(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// The stored hash row of an account, read with a connection of its own.
struct KennwortZeile {
    QByteArray salz, hash;
};
KennwortZeile kennwortZeile(const QString& datei, const QString& dn, const KennwortZeile* neu = nullptr)
{
    KennwortZeile z;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zeile"));
        db.setDatabaseName(datei);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT id FROM eintrag WHERE dn=?"));
        q.addBindValue(dn);
        const qint64 id = q.exec() && q.next() ? q.value(0).toLongLong() : -1;
        if (neu) {
            q.prepare(QStringLiteral("UPDATE kennwort SET salz=?, hash=? WHERE eintrag=?"));
            q.addBindValue(neu->salz);
            q.addBindValue(neu->hash);
            q.addBindValue(id);
            q.exec();
        }
        q.prepare(QStringLiteral("SELECT salz, hash FROM kennwort WHERE eintrag=?"));
        q.addBindValue(id);
        if (q.exec() && q.next())
            z = {q.value(0).toByteArray(), q.value(1).toByteArray()};
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("zeile"));
    return z;
}

quint32 le(const QByteArray& b, qsizetype pos, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(b.at(pos + i));
    return v;
}

// A descriptor read field by field: "owner", "group", then one line per DACL
// entry: "<type> <mask in hex> <object type in hex or -> <SID>".
QStringList sdLesen(const QByteArray& sd)
{
    if (sd.size() < 20 || !(le(sd, 2, 2) & 0x8000))
        return {QStringLiteral("kein Deskriptor")};
    auto sid = [&](qsizetype pos) { return AdsSidText(sd.mid(pos, 8 + 4 * quint8(sd.at(pos + 1)))); };
    QStringList aus{sid(le(sd, 4, 4)), sid(le(sd, 8, 4))};
    const qsizetype dacl = le(sd, 16, 4);
    qsizetype pos = dacl + 8;
    for (quint32 i = 0; i < le(sd, dacl + 4, 2); ++i) {
        const int typ = quint8(sd.at(pos));
        const bool objekt = typ == 5 || typ == 6;
        qsizetype sidPos = pos + (objekt ? 12 : 8);
        QString guid = QStringLiteral("-");
        if (objekt && (le(sd, pos + 8, 4) & 1)) {
            guid = QString::fromLatin1(sd.mid(sidPos, 16).toHex());
            sidPos += 16;
        }
        aus << QStringLiteral("%1 %2 %3 %4").arg(typ).arg(le(sd, pos + 4, 4), 0, 16).arg(guid, sid(sidPos));
        pos += le(sd, pos + 2, 2);
    }
    return aus;
}

} // namespace

class TestAdsEingebettet : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString datei() const { return m_dir.path() + QStringLiteral("/Domaene/domaene.sqlite"); }
    void backend() { AdsBackendSetzen(std::make_unique<AdsEingebettet>(datei())); }

private slots:
    void init()
    {
        QFile::remove(datei());
        QFile::remove(datei() + QStringLiteral("-wal"));
        QFile::remove(datei() + QStringLiteral("-shm"));
    }
    void cleanup() { AdsBackendSetzen(nullptr); }

    void standardDateiUnterProgrammordner()
    {
        AdsProgrammordnerSetzen(m_dir.path() + QStringLiteral("/prog"));
        AdsBackendSetzen(nullptr);
        QVERIFY(AdsBinden(QStringLiteral("LDAP://RootDSE")).gueltig());
        QVERIFY(QFile::exists(m_dir.path() + QStringLiteral("/prog/Domaene/domaene.sqlite")));
    }

    void bleibtErhalten()
    {
        backend();
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                          .Create(QStringLiteral("user"), QStringLiteral("CN=Jürgen\\, Test"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("jt"));
        // Every hour allowed: the logon further down must not depend on the clock.
        u.Put(QStringLiteral("logonHours"), QByteArray(21, char(0xFF)));
        QVERIFY(u.SetInfo());
        QVERIFY(u.SetPassword(QStringLiteral("Sehr-Geheim-99")));
        AdsObjekt g = AdsBinden(QStringLiteral("WinNT://SCHULE/Domänen-Admins,group"));
        QVERIFY(g.Add(QStringLiteral("WinNT://SCHULE/jt")));
        AdsBackendSetzen(nullptr);

        backend();
        AdsObjekt l = AdsBinden(u.ADsPath());
        QVERIFY2(l.gueltig(), qPrintable(l.Fehlertext()));
        QCOMPARE(l.LoginHours(), QByteArray(21, char(0xFF)));
        QVERIFY(l.Get(QStringLiteral("whenCreated")).toDateTime().isValid());
        QVERIFY(AdsBinden(QStringLiteral("WinNT://SCHULE/Domänen-Admins,group"))
                    .IsMember(QStringLiteral("WinNT://SCHULE/jt")));
        QVERIFY(AdsBindenMit(u.ADsPath(), QStringLiteral("SCHULE\\jt"), QStringLiteral("Sehr-Geheim-99"))
                    .gueltig() == false);
        QVERIFY(l.setAccountDisabled(false));
        QVERIFY(l.SetInfo());
        QVERIFY(AdsBindenMit(u.ADsPath(), QStringLiteral("jt@schule.local"), QStringLiteral("Sehr-Geheim-99"))
                    .gueltig());
        // The same RID is not handed out twice after reopening.
        AdsObjekt u2 = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                           .Create(QStringLiteral("user"), QStringLiteral("CN=jt2"));
        u2.Put(QStringLiteral("sAMAccountName"), QStringLiteral("jt2"));
        QVERIFY(u2.SetInfo());
        QVERIFY(AdsBinden(u2.ADsPath()).Get(QStringLiteral("objectSid")) !=
                l.Get(QStringLiteral("objectSid")));
        AdsBackendSetzen(nullptr);
        // No password in clear in the file.
        QFile f(datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        QFile w(datei() + QStringLiteral("-wal"));
        const QByteArray wal = w.open(QIODevice::ReadOnly) ? w.readAll() : QByteArray();
        QVERIFY(!inhalt.contains("Sehr-Geheim-99") && !wal.contains("Sehr-Geheim-99"));
        QVERIFY(!inhalt.contains(QStringLiteral("Sehr-Geheim-99").toUtf8().toHex()));
    }

    // A committed change survives the program ending without closing the file.
    void commitUeberstehtAbsturz()
    {
        backend();
        QVERIFY(AdsBinden(QStringLiteral("LDAP://RootDSE")).gueltig());
        AdsBackendSetzen(nullptr);
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            // The child: one user committed, then gone at once, no clean-up.
            backend();
            AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                              .Create(QStringLiteral("user"), QStringLiteral("CN=absturz"));
            u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("absturz"));
            const bool ok = u.SetInfo() &&
                            u.Put(QStringLiteral("description"), QStringLiteral("zweiter Commit")) &&
                            u.SetInfo();
            std::_Exit(ok ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        backend();
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=absturz,CN=Users,DC=schule,DC=local"));
        QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
        QCOMPARE(u.Get(QStringLiteral("description")).toString(), QStringLiteral("zweiter Commit"));
        const AdsErgebnis e =
            AdsSuchen(QStringLiteral("<LDAP://DC=schule,DC=local>;(sAMAccountName=absturz);ADsPath;subtree"));
        QCOMPARE(e.datensaetze.size(), 1);
    }

    // A file of the first layout (one row per value) opens and is turned into
    // the current one; names, logins, SIDs and classes stay.
    void ersteDateiformUmgestellt()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/Domaene"));
        const QString dom = QStringLiteral("DC=alt,DC=local");
        const QByteArray sid = AdsSidBinaer(QStringLiteral("S-1-5-21-1-2-3-1105"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt"));
            db.setDatabaseName(datei());
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char* sql :
                 {"CREATE TABLE meta(schluessel TEXT PRIMARY KEY, wert TEXT)",
                  "CREATE TABLE eintrag(id INTEGER PRIMARY KEY, eltern INTEGER NOT NULL, dn TEXT NOT NULL)",
                  "CREATE TABLE wert(eintrag INTEGER NOT NULL, attribut TEXT NOT NULL, nr INTEGER NOT NULL, "
                  "wert, "
                  "PRIMARY KEY(eintrag, attribut, nr)) WITHOUT ROWID",
                  "CREATE TABLE mitglied(gruppe INTEGER NOT NULL, mitglied INTEGER NOT NULL, nr INTEGER NOT "
                  "NULL, "
                  "PRIMARY KEY(gruppe, mitglied)) WITHOUT ROWID",
                  "CREATE TABLE kennwort(eintrag INTEGER PRIMARY KEY, salz BLOB NOT NULL, hash BLOB NOT "
                  "NULL)",
                  "INSERT INTO meta VALUES('schema','1'),('domainDn','DC=alt,DC=local'),"
                  "('domainSid','S-1-5-21-1-2-3'),('naechsteRid','1200'),('usn','9')",
                  "INSERT INTO eintrag VALUES(1,0,'DC=alt,DC=local'),(2,1,'CN=Users,DC=alt,DC=local'),"
                  "(3,2,'CN=Anna Alt,CN=Users,DC=alt,DC=local')",
                  "INSERT INTO wert VALUES(1,'objectClass',0,'top'),(1,'objectClass',1,'domain'),"
                  "(1,'objectClass',2,'domainDNS'),(2,'objectClass',0,'top'),(2,'objectClass',1,'container'),"
                  "(3,'objectClass',0,'top'),(3,'objectClass',1,'person'),"
                  "(3,'objectClass',2,'organizationalPerson'),(3,'objectClass',3,'user'),"
                  "(3,'sAMAccountName',0,'aalt'),(3,'userAccountControl',0,512),"
                  "(3,'whenCreated',0,'2023-08-01T07:30:00.000Z')"})
                QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
            q.prepare(QStringLiteral("INSERT INTO wert VALUES(3,'objectSid',0,?)"));
            q.addBindValue(sid);
            QVERIFY(q.exec());
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("alt"));

        for (int runde = 0; runde < 2; ++runde) {
            backend();
            AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Anna Alt,CN=Users,") + dom);
            QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
            QCOMPARE(u.Class(), QStringLiteral("user"));
            QCOMPARE(u.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("aalt"));
            QCOMPARE(u.Get(QStringLiteral("objectSid")).toByteArray(), sid);
            QCOMPARE(u.Get(QStringLiteral("whenCreated")).toDateTime(),
                     QDateTime(QDate(2023, 8, 1), QTime(7, 30), Qt::UTC));
            const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + dom +
                                            QStringLiteral(">;(sAMAccountName=AALT);ADsPath;subtree"));
            QCOMPARE(e.datensaetze.size(), 1);
            if (runde == 0) {
                QVERIFY(u.Put(QStringLiteral("description"), QStringLiteral("umgestellt")));
                QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
            } else {
                QCOMPARE(u.Get(QStringLiteral("description")).toString(), QStringLiteral("umgestellt"));
            }
            AdsBackendSetzen(nullptr);
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pruefen"));
        db.setDatabaseName(datei());
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT wert FROM meta WHERE schluessel='schema'")) && q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            QVERIFY(!db.tables().contains(QStringLiteral("wert")));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("pruefen"));
    }

    // The file holds password hashes: folder 0700, file and its SQLite
    // companions 0600, whatever the umask; looser rights of an older folder
    // are narrowed at the next opening.
    void dateiNurFuerBesitzer()
    {
        const mode_t vorher = ::umask(022);
        const QString ordner = m_dir.path() + QStringLiteral("/Domaene");
        QDir(ordner).removeRecursively();
        backend();
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                          .Create(QStringLiteral("user"), QStringLiteral("CN=rechte"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("rechte"));
        QVERIFY(u.SetInfo());
        QCOMPARE(modus(ordner), 0700);
        QCOMPARE(modus(datei()), 0600);
        for (const char* anhang : {"-wal", "-shm"})
            if (QFile::exists(datei() + QLatin1String(anhang)))
                QCOMPARE(modus(datei() + QLatin1String(anhang)), 0600);
        AdsBackendSetzen(nullptr);

        QVERIFY(::chmod(QFile::encodeName(ordner).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(datei()).constData(), 0644) == 0);
        backend();
        QVERIFY(AdsBinden(u.ADsPath()).gueltig());
        QCOMPARE(modus(ordner), 0700);
        QCOMPARE(modus(datei()), 0600);
        AdsBackendSetzen(nullptr);
        ::umask(vorher);
    }

    // Passwords as Argon2id hashes with their parameters; hashes of the
    // earlier kind (SHA-256 with salt) still log on and are replaced then, as
    // are hashes of another cost.
    void kennwortHashes()
    {
        backend();
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                          .Create(QStringLiteral("user"), QStringLiteral("CN=hash"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("hash"));
        u.Put(QStringLiteral("logonHours"), QByteArray(21, char(0xFF)));
        QVERIFY(u.SetInfo());
        QVERIFY(u.SetPassword(QStringLiteral("Erstes-Kennwort-1")));
        QVERIFY(u.setAccountDisabled(false));
        QVERIFY(u.SetInfo());
        const QString dn = QStringLiteral("CN=hash,CN=Users,DC=schule,DC=local");
        KennwortZeile z = kennwortZeile(datei(), dn);
        QVERIFY2(z.hash.startsWith("$argon2id$v=19$m=19456,t=2,p=1$"), z.hash.constData());
        auto anmelden = [&](const QString& kennwort) {
            return AdsBindenMit(u.ADsPath(), QStringLiteral("SCHULE\\hash"), kennwort).gueltig();
        };
        QVERIFY(anmelden(QStringLiteral("Erstes-Kennwort-1")));
        QVERIFY(!anmelden(QStringLiteral("Erstes-Kennwort-2")));
        QCOMPARE(kennwortZeile(datei(), dn).hash, z.hash);

        // A row of the earlier kind.
        const QByteArray salz = AdsSalzErzeugen();
        const KennwortZeile alt{salz, AdsKennwortHash(salz, QStringLiteral("Altes-Kennwort-1"), 1000)};
        kennwortZeile(datei(), dn, &alt);
        QVERIFY(!anmelden(QStringLiteral("Altes-Kennwort-2")));
        QCOMPARE(kennwortZeile(datei(), dn).hash, alt.hash);
        QVERIFY(anmelden(QStringLiteral("Altes-Kennwort-1")));
        z = kennwortZeile(datei(), dn);
        QVERIFY2(z.hash.startsWith("$argon2id$v=19$m=19456,t=2,p=1$"), z.hash.constData());
        QVERIFY(anmelden(QStringLiteral("Altes-Kennwort-1")));
        QVERIFY(!anmelden(QStringLiteral("Altes-Kennwort-2")));

        // Another cost: the next logon stores a hash of the current one.
        AdsKennwortKostenSetzen({1, 8192});
        QVERIFY(anmelden(QStringLiteral("Altes-Kennwort-1")));
        z = kennwortZeile(datei(), dn);
        AdsKennwortKostenSetzen(AdsKennwortStandardkosten());
        QVERIFY2(z.hash.startsWith("$argon2id$v=19$m=8,t=1,p=1$"), z.hash.constData());
        // The user's own change checks the old password the same way.
        QVERIFY(!u.ChangePassword(QStringLiteral("falsch"), QStringLiteral("Neues-Kennwort-1")));
        QVERIFY2(u.ChangePassword(QStringLiteral("Altes-Kennwort-1"), QStringLiteral("Neues-Kennwort-1")),
                 qPrintable(u.Fehlertext()));
        QVERIFY(anmelden(QStringLiteral("Neues-Kennwort-1")));
        QVERIFY(kennwortZeile(datei(), dn).hash.startsWith("$argon2id$v=19$m=19456,t=2,p=1$"));
    }

    void beschaedigteDatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("Text") << QByteArray("das ist keine Datenbank\n");
        QTest::newRow("fremde Datenbank") << QByteArray();
    }
    void beschaedigteDatei()
    {
        QFETCH(QByteArray, inhalt);
        QDir().mkpath(m_dir.path() + QStringLiteral("/Domaene"));
        if (inhalt.isEmpty()) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
            db.setDatabaseName(datei());
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE x(a)"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
        } else {
            QFile f(datei());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        QFile f(datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray vorher = f.readAll();
        f.close();
        backend();
        AdsObjekt o = AdsBinden(QStringLiteral("LDAP://DC=schule,DC=local"));
        QVERIFY(!o.gueltig());
        QCOMPARE(o.Fehlernummer(), AdsHr::Intern);
        QVERIFY(o.Fehlertext().contains(QStringLiteral("Domänendatei")));
        QVERIFY(!AdsSuchen(QStringLiteral("<LDAP://DC=schule,DC=local>;(cn=*);ADsPath;subtree")).ok());
        QVERIFY(AdsNamespaceLdap().isEmpty());
        AdsBackendSetzen(nullptr);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
    }

    void gesperrteDateiLaesstNichtsHalbes()
    {
        backend();
        QVERIFY(AdsBinden(QStringLiteral("LDAP://RootDSE")).gueltig());
        {
            // Another writer holds the file: the change fails as a whole.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperre"));
            db.setDatabaseName(datei());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                              .Create(QStringLiteral("user"), QStringLiteral("CN=halb"));
            u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("halb"));
            u.Put(QStringLiteral("description"), QStringLiteral("x"));
            QVERIFY(!u.SetInfo());
            QCOMPARE(u.Fehlernummer(), AdsHr::Intern);
            QVERIFY(!AdsBinden(QStringLiteral("LDAP://CN=halb,CN=Users,DC=schule,DC=local")).gueltig());
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            // Afterwards the same object goes in whole.
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sperre"));
        AdsBackendSetzen(nullptr);
        backend();
        AdsObjekt l = AdsBinden(QStringLiteral("LDAP://CN=halb,CN=Users,DC=schule,DC=local"));
        QVERIFY(l.gueltig());
        QCOMPARE(l.Get(QStringLiteral("description")).toString(), QStringLiteral("x"));
    }

    void sicherheitsbeschreibung()
    {
        backend();
        const QString dom = AdsSystemInformation().DomainSid;
        const QString da = dom + QStringLiteral("-512");
        const QString kennwort = QStringLiteral("531a72ab2f1ed011981900aa0040529b");
        const QStringList grund = {da, da, QStringLiteral("0 f01ff - ") + da,
                                   QStringLiteral("0 f01ff - S-1-5-18"),
                                   QStringLiteral("0 20094 - S-1-5-11")};
        const QStringList benutzer =
            grund + QStringList{QStringLiteral("5 100 ") + kennwort + QStringLiteral(" S-1-1-0"),
                                QStringLiteral("5 100 ") + kennwort + QStringLiteral(" S-1-5-10")};

        // A new user, a user of the fresh domain and an OU.
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                          .Create(QStringLiteral("user"), QStringLiteral("CN=sd"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("sd"));
        QVERIFY(u.SetInfo());
        u = AdsBinden(QStringLiteral("LDAP://CN=sd,CN=Users,DC=schule,DC=local"));
        const QByteArray sd = u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        QCOMPARE(sdLesen(sd), benutzer);
        QCOMPARE(sdLesen(AdsBinden(QStringLiteral("LDAP://CN=Administrator,CN=Users,DC=schule,DC=local"))
                             .Get(QStringLiteral("nTSecurityDescriptor"))
                             .toByteArray()),
                 benutzer);
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://DC=schule,DC=local"))
                           .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klassen"));
        QVERIFY(ou.SetInfo());
        QCOMPARE(sdLesen(AdsBinden(QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local"))
                             .Get(QStringLiteral("nTSecurityDescriptor"))
                             .toByteArray()),
                 grund);

        // Not a descriptor, or one cut short: refused, the old one stays.
        for (const QByteArray& falsch : {QByteArray("kein Deskriptor"), sd.left(sd.size() - 4)}) {
            QVERIFY(u.Put(QStringLiteral("nTSecurityDescriptor"), falsch));
            QVERIFY(!u.SetInfo());
            QCOMPARE(u.Fehlernummer(), AdsHr::Einschraenkung);
            u.FehlerLoeschen();
            QVERIFY(u.GetInfo());
        }
        QVERIFY(u.PutEx(AdsPutEx::Leeren, QStringLiteral("nTSecurityDescriptor"), {}));
        QVERIFY(!u.SetInfo());
        QCOMPARE(u.Fehlernummer(), AdsHr::NichtBereit);
        u.FehlerLoeschen();
        QVERIFY(u.GetInfo());
        QCOMPARE(u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray(), sd);

        // Another descriptor is kept as written, across reopening.
        const QByteArray ohneGruppe = QByteArray(sd).replace(8, 4, QByteArray(4, '\0'));
        QVERIFY(u.Put(QStringLiteral("nTSecurityDescriptor"), ohneGruppe));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        AdsBackendSetzen(nullptr);
        backend();
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://CN=sd,CN=Users,DC=schule,DC=local"))
                     .Get(QStringLiteral("nTSecurityDescriptor"))
                     .toByteArray(),
                 ohneGruppe);
    }

    void fehlendeMailattribute()
    {
        auto b = std::make_unique<AdsEingebettet>(datei());
        b->attributeSperren({QStringLiteral("targetAddress"), QStringLiteral("mailNickname")});
        AdsBackendSetzen(std::move(b));
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Administrator,CN=Users,DC=schule,DC=local"));
        QVERIFY(u.Put(QStringLiteral("targetAddress"), QStringLiteral("SMTP:a@b.de")));
        QVERIFY(!u.SetInfo());
        QCOMPARE(u.Fehlernummer(), AdsHr::AttributUnbekannt);
        QVERIFY(u.GetInfo());
        QVERIFY(u.Put(QStringLiteral("mail"), QStringLiteral("a@b.de")));
        QVERIFY(u.SetInfo());
    }

    // A search naming its attributes returns exactly those of the full entry
    // (plus distinguishedName and objectClass), whatever the filter reads.
    void sucheMitAttributen_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("attribute");
        QTest::newRow("baum") << QStringLiteral("(objectClass=*)")
                              << QStringList{QStringLiteral("objectClass"), QStringLiteral("name"),
                                             QStringLiteral("ADsPath")};
        QTest::newRow("gruppen") << QStringLiteral("(objectClass=group)")
                                 << QStringList{QStringLiteral("CN"), QStringLiteral("member"),
                                                QStringLiteral("memberOf")};
        QTest::newRow("filter liest anderes")
            << QStringLiteral("(&(objectCategory=person)(|(name=Jürgen*)(memberOf=*)))")
            << QStringList{QStringLiteral("sAMAccountName")};
        QTest::newRow("rdn und verneinung")
            << QStringLiteral("(!(cn=Administrator))")
            << QStringList{QStringLiteral("ou"), QStringLiteral("NAME"), QStringLiteral("distinguishedName"),
                           QStringLiteral("description"), QStringLiteral("dc")};
    }
    void sucheMitAttributen()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, attribute);
        backend();
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                          .Create(QStringLiteral("user"), QStringLiteral("CN=Jürgen\\, Test"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("jtest"));
        u.Put(QStringLiteral("description"), QStringLiteral("Lehrer"));
        QVERIFY(u.SetInfo());
        AdsBackend* b = AdsBackendAktuell();
        AdsLdapSuche suche;
        suche.basisDn = QStringLiteral("DC=schule,DC=local");
        suche.filter = filter;
        QList<AdsAttributliste> voll, teil;
        QVERIFY(!b->suchen({}, suche, voll));
        suche.attribute = attribute;
        QVERIFY(!b->suchen({}, suche, teil));
        QVERIFY(!voll.isEmpty());
        QCOMPARE(teil.size(), voll.size());
        QStringList gewuenscht{QStringLiteral("distinguishedname"), QStringLiteral("objectclass")};
        for (const QString& a : attribute)
            gewuenscht << a.toLower();
        for (qsizetype i = 0; i < voll.size(); ++i) {
            QStringList erwartet;
            for (const QString& n : voll[i].namen())
                if (gewuenscht.contains(n.toLower()))
                    erwartet << n;
            QCOMPARE(teil[i].namen(), erwartet);
            for (const QString& n : erwartet)
                QCOMPARE(teil[i].werte(n), voll[i].werte(n));
        }
    }
};

QTEST_GUILESS_MAIN(TestAdsEingebettet)
#include "tst_adseingebettet.moc"
