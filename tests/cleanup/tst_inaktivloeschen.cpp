// The inactive users' window on the embedded domain: who counts as inactive
// (150 and 151 days, never logged on, disabled, a logon only in the
// replicated timestamp, the later of both values), the refused day counts,
// rows sorted by value, the tree in its own cache file, the deletion list
// taken over and loaded from the chosen users' saved list, options kept.
#include "hlp_loeschumgebung.h"

#include "app/auswahlbaum.h"
#include "cleanup/frmUserAuswahlLoeschen.h"
#include "cleanup/frmUserInaktivLoeschen.h"
#include "cleanup/inaktivesuche.h"
#include "core/gui/listendateien.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace loeschtest;

namespace {

const QDate kHeute = QDate::currentDate();

QStringList spalte(QTreeWidget* l, int s)
{
    QStringList aus;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        aus << l->topLevelItem(i)->text(s);
    return aus;
}

frmUserInaktivLoeschen& suchen(const QString& tage, const QDate& heute = kHeute)
{
    auto& f = Form<frmUserInaktivLoeschen>();
    f.heute = heute;
    f.txtTage->setText(tage);
    f.cmdEinlesen->click();
    return f;
}

} // namespace

class TstInaktivLoeschen : public QObject {
    Q_OBJECT

    // Pupils of 7b with their logon values; the domain's own accounts were
    // created today and never logged on.
    static void schule(Umgebung& d)
    {
        d.user(QStringLiteral("t150"), {}, {});
        d.anmeldung(d.userDn(QStringLiteral("t150")), QStringLiteral("lastLogon"), kHeute.addDays(-150));
        d.user(QStringLiteral("t151"), {}, {});
        d.anmeldung(d.userDn(QStringLiteral("t151")), QStringLiteral("lastLogon"), kHeute.addDays(-151));
        d.user(QStringLiteral("tsperr"), {}, {}, QStringLiteral("8a"));
        d.anmeldung(d.userDn(QStringLiteral("tsperr"), QStringLiteral("8a")), QStringLiteral("lastLogon"),
                    kHeute.addDays(-1234));
        AdsObjekt g = AdsBinden(LdapPfad(d.userDn(QStringLiteral("tsperr"), QStringLiteral("8a"))));
        g.Put(QStringLiteral("userAccountControl"), 514);
        QVERIFY(g.SetInfo());
        d.user(QStringLiteral("tstempel"), {}, {});
        d.anmeldung(d.userDn(QStringLiteral("tstempel")), QStringLiteral("lastLogonTimestamp"),
                    kHeute.addDays(-200));
        // Logged on 10 days ago at another controller: the later value holds.
        d.user(QStringLiteral("tspaeter"), {}, {});
        d.anmeldung(d.userDn(QStringLiteral("tspaeter")), QStringLiteral("lastLogonTimestamp"),
                    kHeute.addDays(-400));
        d.anmeldung(d.userDn(QStringLiteral("tspaeter")), QStringLiteral("lastLogon"), kHeute.addDays(-10));
        d.user(QStringLiteral("tsieben"), {}, {});
        d.anmeldung(d.userDn(QStringLiteral("tsieben")), QStringLiteral("lastLogon"), kHeute.addDays(-7));
        d.klasse(QStringLiteral("9c")); // a class without inactive users
    }

private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void tageText_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("text");
        QTest::newRow("7") << 7 << "007";
        QTest::newRow("150") << 150 << "150";
        QTest::newRow("1234") << 1234 << "1234";
    }
    void tageText()
    {
        QFETCH(int, tage);
        QFETCH(QString, text);
        QCOMPARE(InaktivTageText(tage), text);
    }

    void inaktive()
    {
        Umgebung d;
        schule(d);
        auto& f = suchen(QStringLiteral("150"));
        QTreeWidget* l = f.ListView1;
        // Oldest logon first, the disabled account included.
        QCOMPARE(spalte(l, frmUserInaktivLoeschen::Loginname), (QStringList{"tsperr", "tstempel", "t151"}));
        QCOMPARE(spalte(l, frmUserInaktivLoeschen::TageInaktiv), (QStringList{"1234", "200", "151"}));
        QCOMPARE(spalte(l, frmUserInaktivLoeschen::OU), (QStringList{"8a", "7b", "7b"}));
        QCOMPARE(l->topLevelItem(2)->text(frmUserInaktivLoeschen::LetztesLogin),
                 kHeute.addDays(-151).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(f.lblInaktiv->text(), QStringLiteral("3 User inaktiv"));
        // The tree: containers (also without inactive users) and the inactive users.
        QStringList texte;
        std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) {
            texte << k->text(0);
            for (int i = 0; i < k->childCount(); ++i)
                gehen(k->child(i));
        };
        gehen(f.tree1->topLevelItem(0));
        for (const char* t : {"OU=7b", "OU=8a", "OU=9c", "CN=Users", "t151", "tsperr", "tstempel"})
            QVERIFY2(texte.contains(QString::fromLatin1(t)), t);
        for (const char* t : {"t150", "tspaeter", "tsieben", "Administrator"})
            QVERIFY2(!texte.contains(QString::fromLatin1(t)), t);

        // Sorted by value: the day count ascending puts 151 before 1234.
        l->header()->sectionClicked(frmUserInaktivLoeschen::TageInaktiv);
        QCOMPARE(spalte(l, frmUserInaktivLoeschen::TageInaktiv), (QStringList{"151", "200", "1234"}));
        l->header()->sectionClicked(frmUserInaktivLoeschen::TageInaktiv);
        QCOMPARE(spalte(l, frmUserInaktivLoeschen::TageInaktiv), (QStringList{"1234", "200", "151"}));
    }

    // Never logged on: counted from the creation (today), listed once
    // "today" lies far enough ahead, "Nie!" after every date.
    void nieAngemeldet()
    {
        Umgebung d;
        schule(d);
        auto& f = suchen(QStringLiteral("150"), kHeute.addDays(151));
        const QStringList logins = spalte(f.ListView1, frmUserInaktivLoeschen::Loginname);
        QVERIFY(logins.contains(QStringLiteral("Administrator")));
        QVERIFY(logins.contains(QStringLiteral("t150")));
        QCOMPARE(f.ListView1->topLevelItem(f.ListView1->topLevelItemCount() - 1)
                     ->text(frmUserInaktivLoeschen::LetztesLogin),
                 QStringLiteral("Nie!"));
        auto& g = suchen(QStringLiteral("150"), kHeute.addDays(150));
        QVERIFY(!spalte(g.ListView1, frmUserInaktivLoeschen::Loginname)
                     .contains(QStringLiteral("Administrator")));
    }

    void tageAbgelehnt_data()
    {
        QTest::addColumn<QString>("tage");
        QTest::newRow("abc") << "abc";
        QTest::newRow("leer") << "";
        QTest::newRow("0") << "0";
        QTest::newRow("zu groß") << "40000";
        QTest::newRow("Komma") << "1,5";
    }
    void tageAbgelehnt()
    {
        QFETCH(QString, tage);
        Umgebung d;
        schule(d);
        auto& f = suchen(tage);
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QVERIFY(d.texte()[0].contains(QStringLiteral("32767")));
    }

    // The search writes its own tree file; the choosers' tree stays whole.
    void eigenerBaumCache()
    {
        Umgebung d;
        schule(d);
        QDir().mkpath(d.TestDomaene::ordner.datei(QStringLiteral("Config")));
        const QString geteilt = d.TestDomaene::ordner.datei(QStringLiteral("Config/Sammel_AD_objects.dat"));
        QFile datei(geteilt);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("DC=schule,DC=local\tSCHULE\r\n");
        datei.close();
        suchen(QStringLiteral("150"));
        QFile nachher(geteilt);
        QVERIFY(nachher.open(QIODevice::ReadOnly));
        QCOMPARE(nachher.readAll(), QByteArray("DC=schule,DC=local\tSCHULE\r\n"));
        QVERIFY(QFileInfo::exists(
            d.TestDomaene::ordner.datei(QStringLiteral("Config/Sammel_AD_objects_inaktiv.dat"))));
    }

    // Ticked rows and tree nodes go into the deletion list, doubles kept.
    void uebernehmen()
    {
        Umgebung d;
        schule(d);
        auto& f = suchen(QStringLiteral("150"));
        f.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked); // tsperr
        QTreeWidgetItem* wurzel = f.tree1->topLevelItem(0);
        for (int i = 0; i < wurzel->childCount(); ++i)
            if (wurzel->child(i)->text(0) == u"OU=7b")
                wurzel->child(i)->setCheckState(0, Qt::Checked);
        f.cmdGruppeOK->click();
        QStringList liste;
        for (int i = 0; i < f.lstLoeschen->count(); ++i)
            liste << f.lstLoeschen->item(i)->text();
        QCOMPARE(liste, (QStringList{"tsperr", "t151", "tstempel"}));
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("3 User in Auswahl"));
    }

    // The list saved in the chosen users' window is what both windows load;
    // options and day count are kept.
    void gespeicherteListeUndOptionen()
    {
        Umgebung d;
        d.user(QStringLiteral("ab12"), {}, {});
        {
            auto& a = Form<frmUserAuswahlLoeschen>();
            a.lstLoeschen->clear();
            a.lstLoeschen->addItems({"ab12", "cd34"});
            a.chkExchange->setChecked(true);
            a.chkSizeWarning->setChecked(false);
            a.cmdSpeichern->click();
            a.cmdCancel->click();
        }
        auto& a = Form<frmUserAuswahlLoeschen>();
        QCOMPARE(a.lstLoeschen->count(), 2);
        QCOMPARE(a.lblAnzahlUser->text(), QStringLiteral("2 User in Auswahl"));
        QVERIFY(a.chkExchange->isChecked());
        QVERIFY(!a.chkSizeWarning->isChecked());

        auto& f = Form<frmUserInaktivLoeschen>();
        f.txtTage->setText(QStringLiteral("365"));
        f.chkHomes->setChecked(false);
        d.meldungen.antworten = {MB::AntwortNo};
        f.Form_Activate();
        QCOMPARE(d.texte(), QStringList{"Wollen Sie alle inaktiven User suchen?"});
        QCOMPARE(f.lstLoeschen->count(), 2);
        QCOMPARE(f.lstLoeschen->item(1)->text(), QStringLiteral("cd34"));
        f.cmdCancel->click();
        auto& g = Form<frmUserInaktivLoeschen>();
        QCOMPARE(g.txtTage->text(), QStringLiteral("365"));
        QVERIFY(!g.chkHomes->isChecked());
        QCOMPARE(g.lstLoeschen->count(), 0);
    }
};

QTEST_MAIN(TstInaktivLoeschen)
#include "tst_inaktivloeschen.moc"
