// The deletion by an import's log and the accounts the school moved since:
// the import made anna and ben in their class OUs (class OUs right below
// the domain, or below the school's pupils' OU); anna was moved by hand
// afterwards. Moved to the teachers' OU or to another school's OU she stays
// with her home, its file and her share, named as moved out of the school
// year; moved within the school year she goes like ben, whom the genuine
// log deletes in every row; so does she when her class OU is renamed. A
// share named like ben on another folder of his name stays. The log names
// anna's home by her share and ben's by his folder below the homes share (as
// the import writes it): each is taken for the account's own home, nothing is
// listed as another folder. On the embedded domain and on the Samba domain
// controller.
#include "bulk/hlp_sammelumgebung.h"
#include "hlp_importakte.h"
#include "import/hlp_zweidomaenen.h"

#include "app/dateilisten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "core/importlogcontainer.h"
#include "platform/adsi/adsnamen.h"
#include "support/gelingt.h"
#include "support/testteile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace sammelumgebung;

class TstImportlogVerschoben : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;

    // An OU of the case below `eltern` (the domain itself: removed with the case).
    QString ou(const QString& name, const QString& eltern)
    {
        const QString dn = m_u->ouAnlegen(m_u->name(name), eltern);
        if (m_u->samba && eltern == AdsSystemInformation().DomainDN)
            m_u->aufraeumen << dn;
        return dn;
    }

    // A pupil in `klasse` with a home folder (one file) behind its share.
    QString schueler(const QString& name, const QString& klasse)
    {
        const QString login = m_u->userAnlegen(name, klasse);
        const QString lokal = m_u->lokal(QStringLiteral("D:\\Homes\\") + login);
        ORDNER_DA(m_u->fs().ordnerErstellen(lokal, m_u->server));
        GELINGT(m_u->fs().dateiSchreiben(lokal + QStringLiteral("\\Referat.txt"), "x", m_u->server));
        GELINGT(m_u->fs().freigabeAnlegen(m_u->server, Freigabe{login + u'$', lokal, {}, -1, 0}));
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=") + login + u',' + klasse);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\") + m_u->server + u'\\' + login + u'$');
        [&] { QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext())); }();
        return login;
    }

    // Whether the account, its home's file and its share are all there
    // (true) or all gone (false).
    void bestand(const QString& login, const QString& dn, bool da, const QString& summe)
    {
        const QString t = login + u'\n' + summe;
        const bool konto = AdsBinden(QStringLiteral("LDAP://") + dn).gueltig();
        AdsFehlerLoeschen();
        QVERIFY2(konto == da, qPrintable(t));
        QVERIFY2(m_u->fs().dateiExistiert(
                     m_u->lokal(QStringLiteral("D:\\Homes\\") + login + QStringLiteral("\\Referat.txt")),
                     m_u->server) == da,
                 qPrintable(t));
        QVERIFY2(m_u->fs().freigabe(m_u->server, login + u'$').has_value() == da, qPrintable(t));
    }

private slots:
    // Each layout a test function of its own, so that the entries stay short.
    void unterDomaene_data() { zeilen(true); }
    void unterDomaene() { verschoben(); }
    void unterSchule_data() { zeilen(false); }
    void unterSchule() { verschoben(); }

    void initTestCase_data() { zweidomaenen::zeilen(); }
    void init()
    {
        if (const QString grund = zweidomaenen::anlegen(m_u); !grund.isEmpty())
            DIENST_FEHLT(grund);
    }
    void cleanup()
    {
        Modul.PfadHomes.clear();
        Modul.Domaenencontroller.clear();
        m_u.reset();
    }

private:
    // The rows of one layout: the class OUs right below the domain (`d`)
    // or below the school's pupils' OU.
    static void zeilen(bool d)
    {
        QTest::addColumn<bool>("unterDomaene"); // the class OUs right below the domain
        // Where anna is moved: Lehrer, Andere, Schuljahr; Umbenannt: her
        // class OU is renamed instead.
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("geloescht");
        const char* lage = d ? "Klassen unter der Domäne" : "Klassen unter der Schul-OU";
        QTest::addRow("%s, in die Lehrer-OU", lage) << d << "Lehrer" << false;
        QTest::addRow("%s, in die OU einer anderen Schule", lage) << d << "Andere" << false;
        QTest::addRow("%s, im Schuljahr", lage) << d << "Schuljahr" << true;
        QTest::addRow("%s, Klassen-OU umbenannt", lage) << d << "Umbenannt" << true;
    }

    void verschoben()
    {
        QFETCH(bool, unterDomaene);
        QFETCH(QString, ziel);
        QFETCH(bool, geloescht);
        const QString homes = m_u->freigabeAnlegen(QStringLiteral("D:\\Homes"), QStringLiteral("Homes"));
        Modul.PfadHomes = homes + u'\\';
        Modul.Domaenencontroller = AdsSystemInformation().PDC;
        const QString domaene = AdsSystemInformation().DomainDN;
        // The school year: its class OUs right below the domain, or below
        // the pupils' OU of the school; the teachers' OU and another
        // school's OU beside them.
        const QString jahr = unterDomaene ? domaene : ou(QStringLiteral("Schueler"), m_u->basisDn);
        const QString k5a = ou(QStringLiteral("5a"), jahr);
        const QString k5b = ou(QStringLiteral("5b"), jahr);
        const QString lehrer = ou(QStringLiteral("Lehrer"), m_u->basisDn);
        const QString andere = ou(QStringLiteral("AndereSchule"), m_u->basisDn);
        // Within the school year: another class OU the import wrote into,
        // or a new class OU below the pupils' OU.
        const QString imJahr = unterDomaene ? k5b : ou(QStringLiteral("6a"), jahr);
        const QString anna = schueler(QStringLiteral("anna"), k5a);
        const QString ben = schueler(QStringLiteral("ben"), k5b);
        // A share named like ben on another folder named like him: not his
        // home's, it stays.
        const QString altOrdner = m_u->lokal(QStringLiteral("D:\\Homes\\") + m_u->name(QStringLiteral("alt")));
        const QString fremd = altOrdner + u'\\' + ben;
        for (const QString& o : {altOrdner, fremd})
            ORDNER_DA(m_u->fs().ordnerErstellen(o, m_u->server));
        GELINGT(m_u->fs().freigabeAnlegen(m_u->server, Freigabe{ben, fremd, {}, -1, 0}));

        // The import's log and its record, as its run wrote them.
        const QString ordner = m_u->datei(QStringLiteral("Logs/Import"));
        QDir().mkpath(ordner);
        const QString name = m_u->name(QStringLiteral("import")) + QStringLiteral(".txt");
        QFile f(ordner + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // anna's line names her home by its share; ben's by its folder
        // below the homes share, as the import writes it: both the folder
        // the account's home names.
        for (const QString& l : {anna, ben})
            f.write(
                (l + u';' +
                 (l == ben ? homes + u'\\' + l : QStringLiteral("\\\\") + m_u->server + u'\\' + l + u'$') +
                 QStringLiteral(";;") + l + QStringLiteral("$\r\n"))
                    .toLatin1());
        f.close();
        importakte::schreiben(f.fileName(), QStringList{anna, ben});

        // Moved by hand.
        QString nach = ziel == u"Lehrer" ? lehrer : ziel == u"Andere" ? andere : imJahr;
        if (ziel == u"Umbenannt") {
            const QString rdn = QStringLiteral("OU=") + m_u->name(QStringLiteral("5a Musik"));
            nach = rdn + u',' + jahr;
            if (m_u->samba && unterDomaene)
                m_u->aufraeumen << nach;
            AdsObjekt j = AdsBinden(QStringLiteral("LDAP://") + jahr);
            QVERIFY2(j.MoveHere(QStringLiteral("LDAP://") + k5a, rdn).gueltig(), qPrintable(j.Fehlertext()));
        } else {
            AdsObjekt z = AdsBinden(QStringLiteral("LDAP://") + nach);
            QVERIFY2(
                z.MoveHere(QStringLiteral("LDAP://CN=") + anna + u',' + k5a, QStringLiteral("CN=") + anna)
                    .gueltig(),
                qPrintable(z.Fehlertext()));
        }
        AdsFehlerLoeschen();

        auto& w = Form<frmLoeschenImportlog>();
        w.listen->ordnerSetzen(ordner);
        w.txtImportdatei->setText(name);
        w.cmdTesten->click();
        QCOMPARE(w.List1->count(), 2);
        w.chkSizeWarning->setChecked(false);
        m_u->meldungen().antworten = {MB::AntwortYes, MB::AntwortOK};
        w.cmdLoeschen->click();
        const QString s = m_u->meldungen().gezeigt.last().text;
        bestand(anna, QStringLiteral("CN=") + anna + u',' + nach, !geloescht, s);
        bestand(ben, QStringLiteral("CN=") + ben + u',' + k5b, false, s);
        const std::optional<Freigabe> bleibt = m_u->fs().freigabe(m_u->server, ben);
        QVERIFY2(bleibt && bleibt->pfad.compare(fremd, Qt::CaseInsensitive) == 0, qPrintable(s));
        QVERIFY2(m_u->fs().ordnerExistiert(fremd, m_u->server), qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral("aus dem Schuljahr dieses Imports verschoben:\r\n") + anna +
                            QStringLiteral(" - nicht mehr im Schuljahr dieses Imports (")) != geloescht,
                 qPrintable(s));
        QVERIFY2(s.contains(QString::number(geloescht ? 2 : 1) + QStringLiteral(" Benutzerkonten gelöscht")),
                 qPrintable(s));
        QVERIFY2(!s.contains(QStringLiteral("nicht das Homeverzeichnis von ")), qPrintable(s));
    }
};

KAV_TEST_MAIN(TstImportlogVerschoben)
#include "tst_importlog_verschoben.moc"
