// An import log and the file of the accounts its import made, changed the
// way someone with write access to the program folder would (other
// logins, SIDs, containers, paths, lines
// copied), then deleted through the window: whatever the
// lines say, only what the import made may go. The teacher, a pupil the
// import did not make, the Administrator, their folders and shares and the
// bases stay exactly as they were.
//
// Fixed seeds keep a failure reproducible; KAV_MUTATIONEN raises the number
// of rounds for a longer search.
#include "hlp_importakte.h"
#include "hlp_loeschumgebung.h"

#include "app/dateilisten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "core/ansi.h"
#include "core/importlogcontainer.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "support/gelingt.h"
#include "support/zeilenmutation.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace loeschtest;

namespace {

// One line per object below the domain and per folder, file and share, keyed
// by what it is.
QMap<QString, QString> stand(Umgebung& d)
{
    QMap<QString, QString> t;
    std::function<void(AdsObjekt&)> objekt = [&](AdsObjekt& o) {
        QString z = o.Class() + u' ' + o.Get(QStringLiteral("userAccountControl")).toString() + u' ' +
                    o.Get(QStringLiteral("homeDirectory")).toString() + u' ' +
                    o.Get(QStringLiteral("profilePath")).toString();
        QStringList m;
        for (const QVariant& v : o.GetEx(QStringLiteral("member")))
            m << v.toString();
        m.sort();
        z += u' ' + m.join(u'|');
        o.FehlerLoeschen();
        t.insert(o.DistinguishedName().toLower(), z);
        if (o.IstContainer())
            for (AdsObjekt& k : o.Kinder())
                objekt(k);
    };
    AdsObjekt wurzel = AdsBinden(LdapPfad(kDomaene));
    objekt(wurzel);
    std::function<void(const QString&)> ordner = [&](const QString& o) {
        for (const DateiEintrag& e : d.fs->auflisten(o, DC)) {
            const QString p = o + u'\\' + e.name;
            t.insert(p.toLower(), e.ordner ? QStringLiteral("Ordner") : QString::number(e.groesse));
            if (e.ordner)
                ordner(p);
        }
    };
    ordner(QStringLiteral("D:"));
    for (const Freigabe& f : d.fs->freigaben(DC))
        t.insert(QStringLiteral("freigabe ") + f.name.toLower(), f.pfad);
    return t;
}

// What the import made: ab12 and cd34 with their folders and shares, and
// the import's record, on which the deletion marks what it took back.
QStringList fremderStand(const QMap<QString, QString>& t)
{
    static const QRegularExpression eigen(QStringLiteral("(^|[=\\\\ ])(ab12|cd34)($|[\\\\.,$])"));
    QStringList f;
    for (auto it = t.begin(); it != t.end(); ++it)
        if (!eigen.match(it.key()).hasMatch() &&
            !it.key().contains(QStringLiteral(",cn=importe,cn=kavrilon,cn=program data,")))
            f << it.key() + QStringLiteral(" => ") + it.value();
    return f;
}

QString sid(const QString& login, const QString& kl = QStringLiteral("7b"))
{
    return AdsSidAusWert(AdsBinden(LdapPfad(QStringLiteral("CN=") + login + u',' + klasseDn(kl)))
                             .Get(QStringLiteral("objectSid")));
}

// Rewrites a file in place (mode and owner stay) with 1 to 3 lines changed.
QStringList mutieren(const QString& pfad, const Zeilenfremde& f, QRandomGenerator& z)
{
    bool ok = false;
    QStringList zeilen = AnsiDateiLesen(pfad, &ok);
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    const QStringList geaendert = ZeilenMutieren(zeilen, f, z, false);
    QFile w(pfad);
    if (!ok || !w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    w.write(AnsiKodieren(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return geaendert;
}

int runden()
{
    const int n = qEnvironmentVariableIntValue("KAV_MUTATIONEN");
    return n > 0 ? n : 40;
}

} // namespace

class TstImportlogMutation : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void mutiert_data()
    {
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<int>("datei"); // changed: 0 the log, 1 the account record
        QTest::newRow("unverändert") << quint32(0) << 1;
        for (int r = 0; r < runden(); ++r) {
            QTest::addRow("Vermerk %d", r) << quint32(104729 * (r + 1)) << 1;
            QTest::addRow("Log %d", r) << quint32(1299709 * (r + 1)) << 0;
        }
    }
    void mutiert()
    {
        QFETCH(quint32, saat);
        QFETCH(int, datei);
        QRandomGenerator z(saat);
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("cd34"));
        d.schueler(QStringLiteral("johanna"));
        d.schueler(QStringLiteral("lehrer1"), QStringLiteral("Lehrer"));
        d.ordner(QStringLiteral("D:\\Lehrer"));
        d.datei(QStringLiteral("D:\\Lehrer\\noten.txt"), 10);
        GELINGT(d.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Lehrer"), QStringLiteral("D:\\Lehrer"), {}, -1, 0}));

        const QString ordner = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import"));
        QDir().mkpath(ordner);
        const QString log = ordner + QStringLiteral("/log.txt");
        QVERIFY(
            AnsiDateiSchreiben(log, {QStringLiteral("ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$"),
                                     QStringLiteral("cd34;\\\\DC01\\cd34$;\\\\DC01\\Profile$\\cd34;cd34$")}));
        // The import's record in the directory with its account file.
        importakte::schreiben(log, QStringList{QStringLiteral("ab12"), QStringLiteral("cd34")});

        Zeilenfremde f;
        const QString admin =
            AdsSidAusWert(AdsBinden(LdapPfad(QStringLiteral("CN=Administrator,CN=Users,") + kDomaene))
                              .Get(QStringLiteral("objectSid")));
        f.werte = {sid(QStringLiteral("johanna")),
                   sid(QStringLiteral("lehrer1"), QStringLiteral("Lehrer")),
                   admin,
                   QStringLiteral("lehrer1"),
                   QStringLiteral("johanna"),
                   QStringLiteral("Administrator"),
                   QStringLiteral("krbtgt"),
                   QStringLiteral("\\\\DC01\\lehrer1$"),
                   QStringLiteral("\\\\DC01\\johanna$"),
                   QStringLiteral("\\\\DC01\\Homes"),
                   QStringLiteral("\\\\DC01\\Homes\\johanna"),
                   QStringLiteral("\\\\DC01\\Profile$"),
                   QStringLiteral("\\\\DC01\\Profile$\\johanna"),
                   QStringLiteral("\\\\DC01\\Lehrer"),
                   QStringLiteral("\\\\DC01\\D$\\Lehrer"),
                   QStringLiteral("johanna$"),
                   QStringLiteral("Lehrer"),
                   QStringLiteral("Homes"),
                   LdapPfad(QStringLiteral("OU=Lehrer,") + kDomaene),
                   LdapPfad(QStringLiteral("CN=Users,") + kDomaene),
                   LdapPfad(kDomaene),
                   QString()};
        f.namen = {QStringLiteral("ab12"), QStringLiteral("cd34")};
        f.ersatz = {QStringLiteral("johanna"), QStringLiteral("lehrer1"), QStringLiteral("Administrator")};
        const QStringList vorher = fremderStand(stand(d));
        // Seed 0: the genuine files, which delete what the import made.
        const QStringList geaendert =
            saat ? mutieren(datei == 1 ? ImportlogKontendatei(log) : log, f, z) : QStringList{};
        QVERIFY(!saat || !geaendert.isEmpty());

        auto& w = Form<frmLoeschenImportlog>();
        w.listen->ordnerSetzen(ordner);
        w.txtImportdatei->setText(QStringLiteral("log.txt"));
        w.cmdTesten->click();
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        const QStringList nachher = fremderStand(stand(d));
        if (!saat)
            for (const QString& l : {QStringLiteral("ab12"), QStringLiteral("cd34")}) {
                QVERIFY2(!d.kontoDa(l), qPrintable(l));
                QVERIFY2(!d.da(QStringLiteral("D:\\Homes\\") + l), qPrintable(l));
            }
        if (nachher != vorher) {
            const QSet<QString> a(vorher.begin(), vorher.end()), b(nachher.begin(), nachher.end());
            QStringList u;
            for (const QString& x : vorher)
                if (!b.contains(x))
                    u << QStringLiteral("- ") + x;
            for (const QString& x : nachher)
                if (!a.contains(x))
                    u << QStringLiteral("+ ") + x;
            QFAIL(qPrintable(QStringLiteral("geänderte Zeilen:\n") + geaendert.join(u'\n') +
                             QStringLiteral("\nUnterschied:\n") + u.join(u'\n')));
        }
    }
};

QTEST_MAIN(TstImportlogMutation)
#include "tst_importlog_mutation.moc"
