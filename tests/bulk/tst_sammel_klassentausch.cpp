// The class exchange window: its OU tree (from the cache or the directory,
// OUs only, nothing below a container), the list of ticked classes and its
// buttons, and the run: folders below the base, their rights, the shares and
// the result rows, with class names that are no folder names, a missing
// base, an existing folder, another folder's share and the group prefix.
// The cases run on the embedded domain and on the Samba domain controller
// of the test script (directory over LDAP, shares over SMB).
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/auswahlbaum.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Klassentausch.h"
#include "platform/adsi/adsnamen.h"
#include "support/smblauscher.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace sammelumgebung;

namespace {

QTreeWidgetItem* knoten(QTreeWidget* baum, const QString& dn)
{
    QList<QTreeWidgetItem*> offen;
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        offen << baum->topLevelItem(i);
    while (!offen.isEmpty()) {
        QTreeWidgetItem* k = offen.takeFirst();
        const QString s = Auswahlbaum::schluessel(k);
        if (s.compare(dn, Qt::CaseInsensitive) == 0 || s.endsWith(u'/' + dn, Qt::CaseInsensitive))
            return k;
        for (int i = 0; i < k->childCount(); ++i)
            offen << k->child(i);
    }
    return nullptr;
}

QStringList texte(const QListWidget* l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text();
    return aus;
}

} // namespace

class TstSammelKlassentausch : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    QString m_schueler, m_k5a, m_k6b, m_gruppe7b; // DNs
    QString m_5a, m_6b;                           // class names (marked on Samba)
    QString m_tausch;                             // "\\server\Tausch<mark>"

    frmSammel_Klassentausch& fenster()
    {
        auto& f =
            *static_cast<frmSammel_Klassentausch*>(FensterHolen(QStringLiteral("frmSammel_Klassentausch")));
        f.zeigen();
        return f;
    }
    void haken(frmSammel_Klassentausch& f, const QString& dn)
    {
        QTreeWidgetItem* k = knoten(f.tree1, dn);
        QVERIFY2(k, qPrintable(dn));
        k->setCheckState(0, Qt::Checked);
    }
    // The classes set into the list (as the take-over would), the base, the run.
    QStringList laufen(frmSammel_Klassentausch& f, const QStringList& klassen, const QString& basis,
                       QList<int> antworten = {MB::AntwortOK})
    {
        f.lstTauschverzeichnisse->clear();
        f.lstTauschverzeichnisse->addItems(klassen);
        f.txtOrdnerKlassenverzeichnis->setText(basis);
        m_u->meldungen().antworten = antworten;
        f.cmdFertig->click();
        return m_u->meldungen().abholen();
    }
    static QString fertig(int n)
    {
        return QStringLiteral("64|Klassentauschverzeichnisse anlegen|Fertig!\r\n%1 Klassenordner bearbeitet.")
            .arg(n);
    }
    QList<QStringList> zeilen() { return Form<frmProtokoll>().zeilenWerte(); }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("samba") << true;
    }
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        QFETCH_GLOBAL(bool, samba);
        m_u.reset(); // a skipped case leaves its set-up behind
        m_u = std::make_unique<Umgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        Modul.SetaclVerwenden = true;
        for (int e = 141; e <= 144; ++e)
            Modul.Konfiguration[e].clear();
        KlassentauschGruppenPraefix().clear();
        m_schueler = m_u->ouAnlegen(QStringLiteral("Schueler"));
        m_5a = m_u->name(QStringLiteral("5a"));
        m_6b = m_u->name(QStringLiteral("6b"));
        m_k5a = m_u->ouAnlegen(m_5a, m_schueler);
        m_k6b = m_u->ouAnlegen(m_6b, m_schueler);
        m_gruppe7b = m_u->ouAnlegen(QStringLiteral("7b\\, Gruppe"), m_schueler);
        m_u->gruppeAnlegen(QStringLiteral("lg_") + QStringLiteral("5a"));
        m_tausch = m_u->freigabeAnlegen(QStringLiteral("D:\\Tausch"), QStringLiteral("Tausch"));
    }
    void cleanup() { m_u.reset(); }

    // Load reads the directory (box ticked): OUs only, none below CN=Users,
    // the cache written without ticks; unticked, the cache is loaded.
    void baum()
    {
        // Containers get no node (the directory keeps OUs out of them).
        const QString container = m_u->anlegen(QStringLiteral("container"), QStringLiteral("CN=Geraete"));
        {
            auto& f = fenster();
            QVERIFY(f.chkAutoEinlesen->isChecked());
            QVERIFY(knoten(f.tree1, m_k5a));
            QVERIFY(knoten(f.tree1, m_gruppe7b));
            QVERIFY(!knoten(f.tree1, QStringLiteral("CN=Users,") + AdsSystemInformation().DomainDN));
            QVERIFY(!knoten(f.tree1, container));
            QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Auswahl von Klassen/OUs"));
            QVERIFY(QFileInfo::exists(m_u->datei(QStringLiteral("Config/Sammel_OU_objects.dat"))));
            // A restored list does not survive the load.
            f.lstTauschverzeichnisse->addItem(QStringLiteral("alt"));
            f.chkAutoEinlesen->setChecked(false);
            FensterRegister::alleEntladen();
        }
        // Unticked: the cache, not the directory (an OU made meanwhile is absent).
        const QString neu = m_u->ouAnlegen(QStringLiteral("Neu"), m_schueler);
        auto& f = fenster();
        QVERIFY(!f.chkAutoEinlesen->isChecked());
        QCOMPARE(f.lstTauschverzeichnisse->count(), 0);
        QVERIFY(knoten(f.tree1, m_k5a));
        QVERIFY(!knoten(f.tree1, neu));
        // "AD neu einlesen": No keeps the tree, Yes reads it.
        m_u->meldungen().antworten = {MB::AntwortNo};
        f.cmdEinlesen->click();
        QVERIFY(!knoten(f.tree1, neu));
        m_u->meldungen().antworten = {MB::AntwortYes};
        f.cmdEinlesen->click();
        QCOMPARE(m_u->meldungen().abholen().last(),
                 QStringLiteral("4|Aktualisierung|Soll ich alle Active Directory Objekte neu einlesen?"));
        QVERIFY(knoten(f.tree1, neu));
    }

    // A ticked parent OU is taken as a class, the root never; the name
    // value stands, escapes gone; the list buttons ask first.
    void liste()
    {
        auto& f = fenster();
        haken(f, m_schueler); // ticks every OU below it as well
        f.tree1->topLevelItem(0)->setCheckState(0, Qt::Checked);
        f.cmdGruppeOK->click();
        QStringList l = texte(f.lstTauschverzeichnisse);
        QVERIFY2(l.contains(QStringLiteral("Schueler")), qPrintable(l.join(u',')));
        QVERIFY(l.contains(m_5a));
        QVERIFY(l.contains(QStringLiteral("7b, Gruppe")));
        QVERIFY(!l.contains(Modul.Domaene));
        QCOMPARE(f.lblAnzahlOUs->text(),
                 QString::number(l.size()) + QStringLiteral(" OUs/Klassen in Auswahl"));

        const QString frage =
            QStringLiteral("20|User aus Liste entfernen|Wollen Sie wirklich alle bereits in die "
                           "Liste übernommenen User wieder entfernen?");
        m_u->meldungen().antworten = {MB::AntwortNo, MB::AntwortNo};
        f.cmdAlleRaus->click();
        f.cmdLoeschenGefunden->click();
        QCOMPARE(m_u->meldungen().abholen(), (QStringList{frage, frage}));
        QCOMPARE(f.lstTauschverzeichnisse->count(), l.size());
        QCOMPARE(f.lblAnzahlOUs->text(), QString::number(l.size()) + QStringLiteral(" OUs in Auswahl"));
        f.lstTauschverzeichnisse->item(0)->setSelected(true);
        f.cmdNichtUebernehmen->click();
        QCOMPARE(f.lstTauschverzeichnisse->count(), l.size() - 1);
        m_u->meldungen().antworten = {MB::AntwortYes};
        f.cmdLoeschenGefunden->click();
        QCOMPARE(f.lblAnzahlOUs->text(), QStringLiteral("0 OUs in Auswahl"));

        // The empty list: the message, the window stays.
        f.cmdFertig->click();
        QCOMPARE(m_u->meldungen().abholen().last(), QStringLiteral("0||Bitte erst Klassen-OUs auswählen!"));
        QVERIFY(f.isVisible());
    }

    // Hidden share per class with its remark, folders with their rights, the
    // rows with the server's local path; the window hidden, shown again unchanged.
    void laufMitFreigabe()
    {
        auto& f = fenster();
        QCOMPARE(laufen(f, {m_5a, m_6b}, m_tausch), QStringList{fertig(2)});
        QVERIFY(f.isHidden());
        QCOMPARE(Modul.Konfiguration[18], m_tausch);
        QCOMPARE(Modul.Klassenliste[1], m_5a);
        QCOMPARE(Modul.Klassenliste[2], m_6b);
        QCOMPARE(Modul.Klassenliste[3], QString());
        const QString lokal = m_u->lokal(QStringLiteral("D:\\Tausch"));
        for (const QString& k : {m_5a, m_6b}) {
            const auto s = m_u->fs().freigabe(m_u->server, k + u'$');
            QVERIFY2(s, qPrintable(k));
            QCOMPARE(s->pfad.toLower(), (lokal + u'\\' + k).toLower());
            QCOMPARE(s->beschreibung, QStringLiteral("Klassentauschverzeichnis der Klasse ") + k);
        }
        const Sicherheit r = m_u->fs().rechteLesen(m_tausch + u'\\' + m_5a);
        QCOMPARE(r.rechtVon(Sid::Administratoren), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(m_u->sid(QStringLiteral("lg_5a") + m_u->kennung)), std::nullopt);
        QCOMPARE(r.rechtVon(m_u->sid(QStringLiteral("Administrator"))),
                 std::optional<Recht>(Recht::Vollzugriff));
        const auto z = zeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z.at(0), (QStringList{m_5a, lokal + u'\\' + m_5a,
                                       m_5a + QStringLiteral("$ erfolgreich angelegt! ")}));
        // The missing class group is logged, the run goes on.
        const QStringList log = m_u->debuglog();
        QVERIFY(log.contains(
            QStringLiteral("Trustee (User/Gruppe) nicht gefunden! -> Klassentauschverzeichnis - "
                           "Verzeichnisrechte setzen auf: ") +
            m_tausch + u'\\' + m_6b + QStringLiteral(" - für: ") + Modul.Domaene + u'\\' + m_6b));

        // Again, with a trailing "\": the same folders, used; the shares kept.
        f.optNormal->setChecked(false);
        QCOMPARE(laufen(f, {m_5a}, m_tausch + u'\\'), QStringList{fertig(1)});
        QVERIFY(m_u->debuglog().contains(
            m_tausch + u'\\' + m_5a + QStringLiteral(" Tauschordner bereits vorhanden - wird verwendet!")));
        QCOMPARE(zeilen().at(0).at(2),
                 QStringLiteral(" Share ") + m_5a +
                     QStringLiteral("$ bereits für diesen Ordner vorhanden - wird verwendet!"));
        // Shown again: the list as it was.
        f.zeigen();
        QCOMPARE(texte(f.lstTauschverzeichnisse), QStringList{m_5a});
    }

    // "Ohne Freigabe": folders and rights, no rows, all counted; the class
    // group takes the prefix of the configuration; bad names get a failure
    // row only; another folder's share of the name is left alone.
    void ohneFreigabeUndFehler()
    {
        auto& f = fenster();
        f.optOhne->setChecked(true);
        Modul.Konfiguration[143] = QStringLiteral("True");
        QCOMPARE(laufen(f, {m_5a, QStringLiteral("7b, Gruppe")}, m_tausch), QStringList{fertig(2)});
        QCOMPARE(zeilen().size(), 0);
        QCOMPARE(KlassentauschGruppenPraefix(), QStringLiteral("lg_"));
        QVERIFY(m_u->fs().ordnerExistiert(m_tausch + QStringLiteral("\\7b, Gruppe")));
        QVERIFY(!m_u->fs().freigabe(m_u->server, m_5a + u'$'));
        const auto recht = m_u->fs()
                               .rechteLesen(m_tausch + u'\\' + m_5a)
                               .rechtVon(m_u->sid(QStringLiteral("lg_5a") + m_u->kennung));
        QCOMPARE(recht, std::optional<Recht>(Recht::Aendern));
        // Entries 143 True and 144 Wahr: the last one wins; none: the prefix stays.
        Modul.Konfiguration[144] = QStringLiteral("Wahr");
        laufen(f, {m_5a}, m_tausch);
        QCOMPARE(KlassentauschGruppenPraefix(), QStringLiteral("gg_"));
        Modul.Konfiguration[143].clear();
        Modul.Konfiguration[144].clear();
        laufen(f, {m_5a}, m_tausch);
        QCOMPARE(KlassentauschGruppenPraefix(), QStringLiteral("gg_"));

        // Another folder already shared as 6b$: left alone, failure row.
        const QString fremd = m_u->lokal(QStringLiteral("D:\\Fremd"));
        QVERIFY(m_u->fs().ordnerErstellen(fremd, m_u->server).ok());
        QCOMPARE(m_u->fs().freigabeAnlegen(m_u->server, Freigabe{m_6b + u'$', fremd, {}, -1, 0}), 0);
        f.optVersteckt->setChecked(true);
        QCOMPARE(laufen(f, {QStringLiteral(".."), QStringLiteral("a/b"), m_6b}, m_tausch),
                 QStringList{fertig(3)});
        const auto z = zeilen();
        QCOMPARE(z.size(), 3);
        QCOMPARE(z.at(0).at(2), QStringLiteral("Ungültiger Klassenname - kein Ordnername, nichts angelegt!"));
        QCOMPARE(z.at(1).at(2), QStringLiteral("Ungültiger Klassenname - kein Ordnername, nichts angelegt!"));
        QVERIFY2(z.at(2).at(2).startsWith(QStringLiteral(" Share ") + m_6b +
                                          QStringLiteral("$ nicht angelegt! - FEHLER!")),
                 qPrintable(z.at(2).join(u'|')));
        QCOMPARE(m_u->fs().freigabe(m_u->server, m_6b + u'$')->pfad.toLower(), fremd.toLower());
    }

    // A base on a host that is no server of the domain: refused with its
    // reason before anything is kept or made (its server would get the
    // administrator's credentials).
    void fremderServer()
    {
        auto& f = fenster();
        Modul.Konfiguration[18] = m_tausch;
        const QString fremd = QStringLiteral("\\\\fremd.example.invalid\\Tausch");
        const QStringList m = laufen(f, {m_5a}, fremd, {MB::AntwortOK});
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(QStringLiteral("48|Klassentauschverzeichnisse anlegen|\"fremd.example.invalid\" "
                                                     "ist kein Server der Domäne")),
                 qPrintable(m.first()));
        QVERIFY(m.first().endsWith(QStringLiteral("Es wurde nichts angelegt.")));
        QCOMPARE(Modul.Konfiguration[18], m_tausch);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")) || zeilen().isEmpty());
    }

    // The same over SMB, seen from the foreign host: an SMB listener for it,
    // in a network namespace of the test's own, gets neither a connection
    // nor a session setup from the refused run. As a check on the check, it
    // does get the file server's connection once the host is the configured
    // base.
    void fremderServerOhneVerbindung()
    {
        if (!m_u->samba)
            QSKIP("die Dateiserver der eingebetteten Domäne bauen keine Verbindungen auf");
        PrivaterNetzraum netz;
        if (!netz.aktiv())
            QSKIP(qPrintable(QStringLiteral("kein eigener Netz-Namensraum: ") + netz.grund()));
        SmbLauscher fremd;
        QVERIFY2(fremd.ok(), qPrintable(fremd.fehler()));
        const QString basis = QStringLiteral("\\\\") + fremd.adresse() + QStringLiteral("\\Tausch");
        Modul.Konfiguration[18] = m_tausch;
        const QStringList m = laufen(fenster(), {m_5a}, basis, {MB::AntwortOK});
        QCOMPARE(fremd.verbindungenBisJetzt(), 0);
        QCOMPARE(fremd.sitzungen(), 0);
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(u'"' + fremd.adresse() + QStringLiteral("\" ist kein Server der Domäne")),
                 qPrintable(m.first()));
        QCOMPARE(Modul.Konfiguration[18], m_tausch);

        Modul.Konfiguration[18] = basis;
        QVERIFY(!m_u->fs().ordnerExistiert(basis));
        QVERIFY(fremd.verbindungenBisJetzt() > 0);
    }

    // A missing or empty base: a message, nothing made, no result window.
    void ohneBasis()
    {
        auto& f = fenster();
        const QStringList m = laufen(f, {m_5a}, QString(), {MB::AntwortOK});
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(
                     QStringLiteral("48|Klassentauschverzeichnisse anlegen|Kein Basisverzeichnis")),
                 qPrintable(m.first()));
        const QStringList n = laufen(f, {m_5a}, m_tausch + QStringLiteral("\\fehlt"), {MB::AntwortOK});
        QVERIFY2(n.first().contains(QStringLiteral("nicht vorhanden")), qPrintable(n.first()));
        QVERIFY(!m_u->fs().ordnerExistiert(m_tausch + QStringLiteral("\\fehlt")));
        // A drive path: this computer on the embedded domain; refused over SMB.
        const QStringList d = laufen(f, {m_5a}, QStringLiteral("D:\\Tausch"), {MB::AntwortOK});
        if (m_u->samba) {
            QVERIFY2(d.first().contains(QStringLiteral("kein UNC-Pfad")), qPrintable(d.first()));
        } else {
            QCOMPARE(d, QStringList{fertig(1)});
            QCOMPARE(zeilen().at(0).at(1), QStringLiteral("D:\\Tausch\\") + m_5a);
        }
    }
};

QTEST_MAIN(TstSammelKlassentausch)
#include "tst_sammel_klassentausch.moc"
