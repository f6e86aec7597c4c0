// The directory selection tree and the user chooser of the bulk changes on the
// embedded domain: nodes, keys and order, the raised progress maximum, an
// unreachable domain, ticks going down, the caches, the found list in its
// order from groups and tree, "[ALLE USER]", the hand-over and its limit.
#include "hlp_userauswahl.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/userauswahl.h"
#include "core/ansi.h"
#include "platform/adsi/eingebettet.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace baumtest;
using namespace auswahltest;

namespace {

// The embedded domain with its RootDSE and WinNT domain out of reach.
class UnerreichbaresBackend : public AdsEingebettet {
public:
    AdsFehler rootDse(const QString&, AdsAttributliste&) override
    {
        return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
    }
};

QList<QTreeWidgetItem*> alleKnoten(QTreeWidget* baum)
{
    QList<QTreeWidgetItem*> aus;
    knotenSuchen(baum, [&](const QString& schluessel) {
        aus << knoten(baum, schluessel);
        return false;
    });
    return aus;
}

QStringList dateiZeilen(const TestDomaene& d, const char* datei)
{
    return AnsiDateiLesen(d.ordner.datei(QString::fromLatin1(datei)));
}

} // namespace

class TstUserAuswahlSammel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppFensterEintragen(); }
    void cleanup()
    {
        FensterRegister::alleEntladen();
        AdsBackendSetzen(nullptr);
    }

    // Root keyed by the bare DN; users by login, OUs and containers by their
    // RDN; no computers or groups; a user in the root; children in the
    // directory's order; both caches written.
    void baumKnoten()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        QCOMPARE(f.tree1->topLevelItemCount(), 1);
        QTreeWidgetItem* wurzel = f.tree1->topLevelItem(0);
        QCOMPARE(Auswahlbaum::schluessel(wurzel), s.dn);
        QCOMPARE(wurzel->text(0), Modul.Domaene);
        QVERIFY(wurzel->isExpanded());

        QTreeWidgetItem* k5a = knotenZuDn(f.tree1, s.k5a);
        QVERIFY(k5a);
        QCOMPARE(Auswahlbaum::schluessel(k5a), LdapPfad(s.k5a));
        QCOMPARE(k5a->text(0), QStringLiteral("OU=5a"));
        QCOMPARE(kinder(k5a), (QStringList{LdapPfad(s.anton), LdapPfad(s.berta), LdapPfad(s.ag)}));
        QCOMPARE(k5a->child(0)->text(0), QStringLiteral("Anton"));
        QCOMPARE(k5a->child(1)->text(0), QStringLiteral("berta"));
        QCOMPARE(kinder(knotenZuDn(f.tree1, s.schueler)), (QStringList{LdapPfad(s.k5a), LdapPfad(s.k5b)}));
        QTreeWidgetItem* geraete = knotenZuDn(f.tree1, s.leer);
        QVERIFY(geraete);
        QCOMPARE(geraete->childCount(), 0);
        QTreeWidgetItem* wanda = knotenZuDn(f.tree1, s.rootUser);
        QVERIFY(wanda);
        QCOMPARE(wanda->parent(), wurzel);
        QCOMPARE(wanda->text(0), QStringLiteral("wanda"));
        QTreeWidgetItem* users = knotenZuDn(f.tree1, QStringLiteral("CN=Users,") + s.dn);
        QVERIFY(users);
        QCOMPARE(users->text(0), QStringLiteral("CN=Users"));
        for (QTreeWidgetItem* k : alleKnoten(f.tree1)) {
            const QString bild = k->data(0, Baumrolle::Bild).toString();
            QVERIFY2(bild == u"User" || bild == u"OUzu" || bild == u"Domaene", qPrintable(k->text(0)));
            QVERIFY(k->data(0, Qt::CheckStateRole).isValid());
        }
        QVERIFY(!knotenZuDn(f.tree1, s.rechner));
        QVERIFY(!knotenZuDn(f.tree1, s.gruppeInOu));
        QVERIFY(!knotenZuDn(f.tree1, s.lehrer));

        QCOMPARE(f.lstGruppen->item(0)->text(), QStringLiteral("[ALLE USER]"));
        QVERIFY(eintrag(f.lstGruppen, QStringLiteral("Lehrer")));
        QVERIFY(f.lstGruppen->item(1)->data(Qt::CheckStateRole).isValid());
        QCOMPARE(dateiZeilen(d, "Config/Sammel_list_gruppen.dat"), texte(f.lstGruppen));
        QCOMPARE(dateiZeilen(d, "Config/Sammel_AD_objects.dat").size(), knotenAnzahl(f.tree1));
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Auswahl von Usern"));
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("0 User in Auswahl"));
    }

    void useranzahl_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("nachher");
        for (int n : {0, 1, 2, 3})
            QTest::newRow(qPrintable(QString::number(n))) << n << 300;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("1200") << 1200 << 1200;
    }
    // Below 4 the read raises the maximum to 300; the counter stays at the maximum.
    void useranzahl()
    {
        QFETCH(int, vorher);
        QFETCH(int, nachher);
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        Modul.Useranzahl = vorher;
        f.tree1->AD_Einlesen(QStringLiteral("egal"));
        QCOMPARE(Modul.Useranzahl, nachher);
        QCOMPARE(f.ProgressBar1->maximum(), nachher);
        QVERIFY(Modul.ObjektZaehler <= nachher);
        QVERIFY(Modul.ObjektZaehler > 0);
        QVERIFY(knotenZuDn(f.tree1, s.zeno));
    }

    // A domain out of reach: an empty tree, "[ALLE USER]" alone, both caches overwritten.
    void unerreichbar()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        QVERIFY(dateiZeilen(d, "Config/Sammel_AD_objects.dat").size() > 5);
        AdsBackendSetzen(std::make_unique<UnerreichbaresBackend>());
        Modul.Domaene = QStringLiteral("NIRGENDS");
        d.meldungen.antworten = {MB::AntwortYes};
        f.cmdEinlesen->click();
        QCOMPARE(d.meldungen.texte(),
                 QStringList{QStringLiteral("Soll ich alle Active Directory Objekte neu einlesen?")});
        QCOMPARE(f.tree1->topLevelItemCount(), 0);
        QCOMPARE(texte(f.lstGruppen), QStringList{QStringLiteral("[ALLE USER]")});
        QCOMPARE(dateiZeilen(d, "Config/Sammel_AD_objects.dat"), QStringList{});
        QCOMPARE(dateiZeilen(d, "Config/Sammel_list_gruppen.dat"),
                 QStringList{QStringLiteral("[ALLE USER]")});
        QVERIFY(!FormGeladen(QStringLiteral("frmGeduld")));
    }

    // Ticks go down only: the root ticks all; a user cleared below a ticked
    // OU leaves the OU ticked; a user alone changes only itself.
    void haken()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        QTreeWidgetItem* wurzel = f.tree1->topLevelItem(0);
        wurzel->setCheckState(0, Qt::Checked);
        QCOMPARE(f.tree1->currentItem(), wurzel);
        QCOMPARE(f.tree1->angehakteKnoten().size(), knotenAnzahl(f.tree1));

        auswahltest::haken(f.tree1, s.berta, false);
        QVERIFY(!angehakt(f.tree1, s.berta));
        QVERIFY(angehakt(f.tree1, s.k5a));
        QVERIFY(angehakt(f.tree1, s.anton));
        QVERIFY(angehakt(f.tree1, s.schueler));
        QCOMPARE(f.tree1->currentItem(), knotenZuDn(f.tree1, s.berta));

        auswahltest::haken(f.tree1, s.k5a, false);
        QVERIFY(!angehakt(f.tree1, s.anton));
        QVERIFY(!angehakt(f.tree1, s.ag));
        QVERIFY(angehakt(f.tree1, s.zeno));
        wurzel->setCheckState(0, Qt::Unchecked);
        QVERIFY(f.tree1->angehakteKnoten().isEmpty());

        auswahltest::haken(f.tree1, s.zeno);
        QCOMPARE(f.tree1->angehakteKnoten().size(), 1);
        // Text and picture changes are no check events.
        knotenZuDn(f.tree1, s.k5b)->setText(0, QStringLiteral("OU=5b"));
        QCOMPARE(f.tree1->angehakteKnoten().size(), 1);
    }

    // Logins from a group and from the tree stand in alphabetical order,
    // case ignored, in the found list and in the selection handed over.
    void gefundenInReihenfolge()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        eintrag(f.lstGruppen, QStringLiteral("Lehrer"))->setCheckState(Qt::Checked);
        auswahltest::haken(f.tree1, s.anton);
        auswahltest::haken(f.tree1, s.carl);
        auswahltest::haken(f.tree1, s.ag); // an OU without users adds nothing
        f.cmdGruppeOK->click();
        const QStringList erwartet{QStringLiteral("Anton"), QStringLiteral("berta"), QStringLiteral("carl"),
                                   QStringLiteral("Zeno")};
        QCOMPARE(texte(f.lstExport), erwartet);
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("4 User in Auswahl"));
        QVERIFY(!FormGeladen(QStringLiteral("frmGeduld")));

        Modul.UserAuswahlNeu = false;
        f.cmdFertig->click();
        QCOMPARE(Modul.UserAuswahl, erwartet);
        QCOMPARE(UserAuswahlUebergabe(), erwartet);
        QCOMPARE(Modul.UserAuswahlAnzahl, 4);
        QVERIFY(Modul.UserAuswahlNeu);
        QVERIFY(f.isHidden());
        QVERIFY(FormGeladen(QStringLiteral("frmUserAuswahlSammel")));

        // Hidden and opened again: the same window with its list and ticks.
        QVERIFY(FensterZeigen(QStringLiteral("frmUserAuswahlSammel")));
        QCOMPARE(&Form<frmUserAuswahlSammel>(), &f);
        QVERIFY(f.isVisible());
        QCOMPARE(texte(f.lstExport), erwartet);
        QVERIFY(angehakt(f.tree1, s.carl));

        // Nothing ticked: the found list is emptied.
        eintrag(f.lstGruppen, QStringLiteral("Lehrer"))->setCheckState(Qt::Unchecked);
        f.tree1->topLevelItem(0)->setCheckState(0, Qt::Checked);
        f.tree1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        f.cmdGruppeOK->click();
        QCOMPARE(f.lstExport->count(), 0);
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("0 User in Auswahl"));
        // An empty hand-over.
        f.cmdFertig->click();
        QCOMPARE(Modul.UserAuswahlAnzahl, 0);
        QVERIFY(UserAuswahlUebergabe().isEmpty());
        QVERIFY(Modul.UserAuswahlNeu);
    }

    // After sorting a group stands above "[ALLE USER]": its members come
    // first, then every account, so they stand twice; groups and nodes below
    // "[ALLE USER]" are not taken.
    void alleUserUnterGruppe()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        f.cmdSortieren->click();
        const QStringList gruppen = texte(f.lstGruppen);
        QVERIFY(gruppen.indexOf(QStringLiteral("Lehrer")) < gruppen.indexOf(QStringLiteral("[ALLE USER]")));
        eintrag(f.lstGruppen, QStringLiteral("Lehrer"))->setCheckState(Qt::Checked);
        f.cmdSortieren->click(); // ticks stay with their entries
        QCOMPARE(eintrag(f.lstGruppen, QStringLiteral("Lehrer"))->checkState(), Qt::Checked);
        eintrag(f.lstGruppen, QStringLiteral("[ALLE USER]"))->setCheckState(Qt::Checked);
        auswahltest::haken(f.tree1, s.k5a);

        QStringList alle;
        for (const AdsObjekt& u :
             AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene).Kinder({QStringLiteral("user")}))
            alle << u.Name();
        QVERIFY(alle.contains(QStringLiteral("wanda")));
        f.cmdGruppeOK->click();
        const QStringList gefunden = texte(f.lstExport);
        QCOMPARE(gefunden.size(), alle.size() + 2);
        QCOMPARE(gefunden.count(QStringLiteral("berta")), 2);
        QCOMPARE(gefunden.count(QStringLiteral("Zeno")), 2);
        QCOMPARE(gefunden.count(QStringLiteral("Anton")), 1);
        QCOMPARE(gefunden.at(gefunden.indexOf(QStringLiteral("Zeno")) + 1), QStringLiteral("Zeno"));
    }

    // A ticked node whose user was deleted meanwhile adds nothing.
    void geloeschterUser()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        auswahltest::haken(f.tree1, s.k5b);
        QVERIFY(AdsBinden(LdapPfad(s.k5b)).Delete(QStringLiteral("user"), QStringLiteral("CN=Zeno Zander")));
        f.cmdGruppeOK->click();
        QCOMPARE(texte(f.lstExport), QStringList{QStringLiteral("carl")});
    }

    // A tick saved with the tree comes back from the cache; unloading and
    // loading restores the found list from the last save, not from the
    // window state.
    void cacheUndFensterzustand()
    {
        TestDomaene d;
        QVERIFY(QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms"))));
        const Schule s;
        {
            frmUserAuswahlSammel& f = chooser();
            auswahltest::haken(f.tree1, s.k5b);
            f.cmdGruppeOK->click();
            QCOMPARE(texte(f.lstExport), (QStringList{QStringLiteral("carl"), QStringLiteral("Zeno")}));
            f.cmdSpeichern->click();
            f.lstExport->item(0)->setSelected(true);
            f.cmdNichtUebernehmen->click();
            QCOMPARE(texte(f.lstExport), QStringList{QStringLiteral("Zeno")});
            f.chkAutoEinlesen->setChecked(false);
            f.cmdBack->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!FormGeladen(QStringLiteral("frmUserAuswahlSammel")));
        // The user below the ticked OU is gone from the directory; the cached tree still holds it.
        baumtest::user(s.k5b, QStringLiteral("Xaver Xylo"), QStringLiteral("xaver"));
        frmUserAuswahlSammel& f = chooser();
        QVERIFY(!f.chkAutoEinlesen->isChecked());
        QVERIFY(!knotenZuDn(f.tree1, QStringLiteral("CN=Xaver Xylo,") + s.k5b)); // from the cache
        QVERIFY(angehakt(f.tree1, s.zeno));
        QCOMPARE(texte(f.lstExport), (QStringList{QStringLiteral("carl"), QStringLiteral("Zeno")}));
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("2 User in Auswahl"));
        f.lstExport->clear();
        f.cmdGruppeOK->click();
        QCOMPARE(texte(f.lstExport), (QStringList{QStringLiteral("carl"), QStringLiteral("Zeno")}));

        // Removing all asks first.
        d.meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        f.cmdAlleRaus->click();
        QCOMPARE(f.lstExport->count(), 2);
        f.cmdAlleRaus->click();
        QCOMPARE(f.lstExport->count(), 0);
        QCOMPARE(d.meldungen.gezeigt.size(), 2);
        QCOMPARE(d.meldungen.gezeigt[0].stil, 20);
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("User aus Liste entfernen"));
    }

    // The list file with each user's class; a name no account may bear is not searched.
    void listeMitOU()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        f.lstExport->addItems({QStringLiteral("Anton"), QStringLiteral("wanda"), QStringLiteral("Z*")});
        f.cmdSaveList->click();
        const QStringList zeilen = dateiZeilen(d, "Config/Sammel_list_UserMitOU.dat");
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen[0], QStringLiteral("5a;Anton"));
        QVERIFY2(zeilen[1].endsWith(QStringLiteral(";wanda")), qPrintable(zeilen[1]));
        QCOMPARE(zeilen[2], QStringLiteral(";Z*"));
    }

    // More logins than the selection holds are refused with a message, the
    // chooser stays open and nothing is handed over; 10,000 go through.
    void zuVieleLogins()
    {
        TestDomaene d;
        const Schule s;
        frmUserAuswahlSammel& f = chooser();
        QStringList zeilen;
        for (int i = 0; i < 10001; ++i)
            zeilen << QStringLiteral("u%1").arg(i, 5, 10, QChar(u'0'));
        QVERIFY(AnsiDateiSchreiben(d.ordner.datei(QStringLiteral("Config/Sammel_list_export.dat")), zeilen));
        f.cmdLaden->click();
        QCOMPARE(f.lstExport->count(), 10001);
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("10001 User in Auswahl"));
        Modul.UserAuswahlAnzahl = 7;
        f.cmdFertig->click();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QVERIFY(d.meldungen.gezeigt[0].text.contains(QStringLiteral("10000")));
        QVERIFY(!Modul.UserAuswahlNeu);
        QCOMPARE(Modul.UserAuswahlAnzahl, 7);
        QVERIFY(f.isVisible());

        f.lstExport->item(5000)->setSelected(true);
        f.cmdNichtUebernehmen->click();
        f.cmdFertig->click();
        QCOMPARE(Modul.UserAuswahlAnzahl, 10000);
        QCOMPARE(UserAuswahlUebergabe().size(), 10000);
        QVERIFY(!UserAuswahlUebergabe().contains(QStringLiteral("u05000")));
        QVERIFY(Modul.UserAuswahlNeu);
    }
};

QTEST_MAIN(TstUserAuswahlSammel)
#include "tst_userauswahlsammel.moc"
