// The user deletion on the Samba domain controller of the test script, in an
// OU of the case's own with home and profile folders on the DC's shares:
// accounts, folders and home shares gone, a nested domain admin and the base
// folders kept; the inactive search reads the OU's accounts over LDAP.
#include "bulk/hlp_sammelumgebung.h"

#include "app/dateilisten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "cleanup/frmUserAuswahlLoeschen.h"
#include "cleanup/frmUserInaktivLoeschen.h"
#include "core/importlogcontainer.h"
#include "directory/userloeschen.h"
#include "hlp_importakte.h"
#include "platform/adsi/adsnamen.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace sammelumgebung;

class TstLoeschenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;

    // A pupil with home folder (two files) on its hidden share and a
    // profile folder with a ".V6" beside it below the profile share.
    QString schueler(const QString& name, const QString& profile)
    {
        const QString login = m_u->userAnlegen(name);
        // The hidden share bears the login (marked already) and "$".
        Dateiserver& fs = m_u->fs();
        const QString lokal = m_u->lokal(QStringLiteral("D:\\Homes\\") + login);
        ORDNER_DA(fs.ordnerErstellen(lokal, m_u->server));
        GELINGT(fs.freigabeAnlegen(m_u->server, Freigabe{login + u'$', lokal, {}, -1, 0}));
        const QString home = QStringLiteral("\\\\") + m_u->server + u'\\' + login + u'$';
        GELINGT(
            fs.dateiSchreiben(lokal + QStringLiteral("\\Referat.txt"), QByteArray(1000, 'x'), m_u->server));
        GELINGT(
            fs.dateiSchreiben(lokal + QStringLiteral("\\Notizen.txt"), QByteArray(536, 'x'), m_u->server));
        for (const char* v : {"", ".V6"})
            ORDNER_DA(fs.ordnerErstellen(
                m_u->lokal(QStringLiteral("D:\\Profile\\") + login + QLatin1String(v)), m_u->server));
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=") + login + u',' + m_u->basisDn);
        u.Put(QStringLiteral("homeDirectory"), home);
        u.Put(QStringLiteral("profilePath"), profile + u'\\' + login);
        [&] { QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext())); }();
        return login;
    }

private slots:
    void init()
    {
        m_u = std::make_unique<Umgebung>(true);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
    }
    void cleanup() { m_u.reset(); }

    void loeschen()
    {
        const QString homes = m_u->freigabeAnlegen(QStringLiteral("D:\\Homes"), QStringLiteral("Homes"));
        const QString profile =
            m_u->freigabeAnlegen(QStringLiteral("D:\\Profile"), QStringLiteral("Profile"));
        Modul.PfadHomes = homes + u'\\';
        Modul.PfadProfile = profile + u'\\';
        const QString a = schueler(QStringLiteral("la"), profile);
        const QString b = schueler(QStringLiteral("lb"), profile);
        // A teacher put into the domain admins through a group of the case.
        const QString technik = m_u->userAnlegen(QStringLiteral("lt"));
        const QString gruppe = m_u->gruppeAnlegen(QStringLiteral("tech"));
        AdsObjekt g = AdsBinden(QStringLiteral("LDAP://CN=") + gruppe + u',' + m_u->basisDn);
        QVERIFY(g.Add(QStringLiteral("LDAP://CN=") + technik + u',' + m_u->basisDn));
        const QString domaene = AdsSystemInformation().DomainDN;
        AdsObjekt da = AdsBinden(QStringLiteral("LDAP://CN=Domain Admins,CN=Users,") + domaene);
        QVERIFY2(da.gueltig(), qPrintable(da.Fehlertext()));
        QVERIFY2(da.Add(g.ADsPath()), qPrintable(da.Fehlertext()));
        const auto weg = qScopeGuard([&] { GELINGT(da.Remove(g.ADsPath())); });
        AdsFehlerLoeschen();

        auto& f = Form<frmUserAuswahlLoeschen>();
        f.lstLoeschen->clear();
        f.lstLoeschen->addItems({a, technik, QStringLiteral("krbtgt"), b});
        f.chkSizeWarning->setChecked(false);
        f.cmdFertig->click();

        for (const QString& l : {a, b}) {
            QVERIFY2(!AdsBinden(QStringLiteral("LDAP://CN=") + l + u',' + m_u->basisDn).gueltig(),
                     qPrintable(l));
            QVERIFY(!m_u->fs().ordnerExistiert(m_u->lokal(QStringLiteral("D:\\Homes\\") + l), m_u->server));
            QVERIFY(!m_u->fs().ordnerExistiert(m_u->lokal(QStringLiteral("D:\\Profile\\") + l), m_u->server));
            QVERIFY(!m_u->fs().ordnerExistiert(
                m_u->lokal(QStringLiteral("D:\\Profile\\") + l + QStringLiteral(".V6")), m_u->server));
            QVERIFY(!m_u->fs().freigabe(m_u->server, l + u'$').has_value());
        }
        QVERIFY(AdsBinden(QStringLiteral("LDAP://CN=") + technik + u',' + m_u->basisDn).gueltig());
        QVERIFY(AdsBinden(QStringLiteral("LDAP://CN=krbtgt,CN=Users,") + domaene).gueltig());
        QVERIFY(m_u->fs().ordnerExistiert(m_u->lokal(QStringLiteral("D:\\Homes")), m_u->server));
        QVERIFY(m_u->fs().ordnerExistiert(m_u->lokal(QStringLiteral("D:\\Profile")), m_u->server));
        const QString summe = m_u->meldungen().gezeigt.last().text;
        QVERIFY2(summe.startsWith(QStringLiteral("2 User entfernt\r\n\r\n4 Dateien gelöscht\r\n6 "
                                                 "Unterverzeichnisse gelöscht\r\n3 kb")),
                 qPrintable(summe));
        QVERIFY2(summe.contains(technik + QStringLiteral(" - Mitglied von Domain Admins")),
                 qPrintable(summe));
        QVERIFY2(summe.contains(QStringLiteral("krbtgt - ")), qPrintable(summe));
        Modul.PfadHomes.clear();
        Modul.PfadProfile.clear();
    }

    // An import log's accounts, named by its import's record in the
    // directory, go; a protected account named in the log stays. Before
    // that, the same log with a third account added to it and to its
    // account file (as one who can write the program folder would) deletes
    // nothing and says why.
    void importlog()
    {
        const QString a = m_u->userAnlegen(QStringLiteral("ga"));
        const QString b = m_u->userAnlegen(QStringLiteral("gb"));
        const QString c = m_u->userAnlegen(QStringLiteral("gc"));
        Modul.Domaenencontroller = AdsSystemInformation().PDC;
        const QString ordner = m_u->datei(QStringLiteral("Logs/Import"));
        QDir().mkpath(ordner);
        QFile f(ordner + QStringLiteral("/2026_09_02_1130.txt"));
        const QByteArray echt =
            (a + QStringLiteral(";;\r\nkrbtgt;;\r\n") + b + QStringLiteral(";;;\r\n")).toLatin1();
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(echt);
        f.close();
        // The two accounts the import made, in its record and account file.
        importakte::schreiben(f.fileName(), QStringList{a, b});
        const auto loeschen = [&] {
            auto& w = Form<frmLoeschenImportlog>();
            w.listen->ordnerSetzen(ordner);
            w.txtImportdatei->setText(QStringLiteral("2026_09_02_1130.txt"));
            w.cmdTesten->click();
            w.cmdLoeschen->click();
            return m_u->meldungen().gezeigt.last().text;
        };
        const auto da = [&](const QString& l) {
            const bool ja = AdsBinden(QStringLiteral("LDAP://CN=") + l + u',' + m_u->basisDn).gueltig();
            AdsFehlerLoeschen();
            return ja;
        };

        QFile k(ImportlogKontendatei(f.fileName()));
        QVERIFY(k.open(QIODevice::ReadOnly));
        const QByteArray konten = k.readAll();
        k.close();
        QVERIFY(f.open(QIODevice::Append));
        f.write((c + QStringLiteral(";;\r\n")).toLatin1());
        f.close();
        QVERIFY(ImportlogKontoEintragen(f.fileName(), c, importakte::konto(c).sid));
        const QString verweigert = loeschen();
        for (const QString& l : {a, b, c})
            QVERIFY2(da(l), qPrintable(l + u'\n' + verweigert));
        QVERIFY2(verweigert.contains(QStringLiteral("Das Logfile wurde nach dem Import verändert")),
                 qPrintable(verweigert));

        // The genuine files again.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(echt);
        f.close();
        QVERIFY(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
        k.write(konten);
        k.close();
        const QString summe = loeschen();
        Modul.Domaenencontroller.clear();
        for (const QString& l : {a, b})
            QVERIFY2(!da(l), qPrintable(l + u'\n' + summe));
        QVERIFY(da(c));
        QVERIFY(AdsBinden(QStringLiteral("LDAP://CN=krbtgt,CN=Users,") + AdsSystemInformation().DomainDN)
                    .gueltig());
        QVERIFY2(summe.contains(QStringLiteral("krbtgt - ")), qPrintable(summe));
    }

    // Accounts created today that never logged on: listed only once the
    // day count lies behind their creation.
    void inaktiveSuche()
    {
        const QString a = m_u->userAnlegen(QStringLiteral("ia"));
        const QString b = m_u->userAnlegen(QStringLiteral("ib"));
        auto& f = Form<frmUserInaktivLoeschen>();
        const auto gefunden = [&f] {
            QStringList l;
            for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
                l << f.ListView1->topLevelItem(i)->text(0);
            return l;
        };
        f.txtTage->setText(QStringLiteral("30"));
        f.heute = QDate::currentDate().addDays(31);
        f.cmdEinlesen->click();
        QVERIFY(gefunden().contains(a));
        QVERIFY(gefunden().contains(b));
        const int i = int(gefunden().indexOf(a));
        QCOMPARE(f.ListView1->topLevelItem(i)->text(frmUserInaktivLoeschen::LetztesLogin),
                 QStringLiteral("Nie!"));
        QCOMPARE(f.ListView1->topLevelItem(i)->text(frmUserInaktivLoeschen::TageInaktiv),
                 QStringLiteral("031"));
        f.heute = QDate::currentDate().addDays(30);
        f.cmdEinlesen->click();
        QVERIFY(!gefunden().contains(a));
    }
};

QTEST_MAIN(TstLoeschenSamba)
#include "tst_loeschen_samba.moc"
