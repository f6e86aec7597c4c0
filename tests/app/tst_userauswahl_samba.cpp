// The directory selection tree, the user chooser's found list and a bulk run
// of the frame on the Samba domain controller of the test script, in an OU of
// the test's own: users by login, no computers or groups, ticks going down,
// logins from a group and the tree in order, and a run with a deleted user
// and refused logins between changed ones.
#include "hlp_sammelfenster.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "core/debuglog.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace baumtest;
using namespace auswahltest;
using namespace sammeltest;

class TstUserAuswahlSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    QString m_ou, m_k5a, m_anton, m_berta, m_zeno, m_rechner, m_gruppe;
    QString m_anmeldungAnton, m_anmeldungBerta, m_anmeldungZeno;

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        eintragen();
    }

    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("sammel"), .domaene = true);
        m_ou = m_s->ouDn();
        const QString k = m_s->kennung;
        m_anmeldungAnton = QStringLiteral("Anton") + k;
        m_anmeldungBerta = QStringLiteral("berta") + k;
        m_anmeldungZeno = QStringLiteral("Zeno") + k;
        m_k5a = ou(m_ou, QStringLiteral("5a"));
        m_zeno = user(m_ou, QStringLiteral("Zeno ") + k, m_anmeldungZeno);
        m_anton = user(m_k5a, QStringLiteral("Anton ") + k, m_anmeldungAnton);
        m_berta = user(m_k5a, QStringLiteral("berta ") + k, m_anmeldungBerta);
        m_rechner = anlegen(m_k5a, "computer", QStringLiteral("CN=PC") + k, QStringLiteral("PC") + k + u'$');
        m_gruppe = anlegen(m_ou, "group", QStringLiteral("CN=Gruppe ") + k, QStringLiteral("Gruppe") + k);
        AdsObjekt g = AdsBinden(LdapPfad(m_gruppe));
        QVERIFY2(g.Add(LdapPfad(m_berta)), qPrintable(g.Fehlertext()));
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_s.reset();
    }

    // The OU's nodes: the user in the OU, then the class OU; users by their
    // login, the computer and the group without a node; ticks going down.
    // The found list takes the group's member and the ticked users in order.
    void baumUndGefunden()
    {
        frmUserAuswahlSammel& f = chooser();
        QTreeWidgetItem* eigene = knotenZuDn(f.tree1, m_ou);
        QVERIFY2(eigene, qPrintable(m_ou));
        QCOMPARE(f.tree1->topLevelItem(0)->text(0), Modul.Domaene);
        QCOMPARE(eigene->childCount(), 2);
        QTreeWidgetItem* k5a = knotenZuDn(f.tree1, m_k5a);
        QVERIFY(k5a);
        QCOMPARE(k5a->childCount(), 2);
        QStringList texteIn5a{k5a->child(0)->text(0), k5a->child(1)->text(0)};
        texteIn5a.sort();
        QCOMPARE(texteIn5a, (QStringList{m_anmeldungAnton, m_anmeldungBerta}));
        QVERIFY(!knotenZuDn(f.tree1, m_rechner));
        QVERIFY(!knotenZuDn(f.tree1, m_gruppe));
        QCOMPARE(knotenZuDn(f.tree1, m_zeno)->text(0), m_anmeldungZeno);

        auswahltest::haken(f.tree1, m_ou);
        QVERIFY(angehakt(f.tree1, m_anton));
        auswahltest::haken(f.tree1, m_berta, false);
        QVERIFY(angehakt(f.tree1, m_k5a));
        QListWidgetItem* gruppe = eintrag(f.lstGruppen, QStringLiteral("Gruppe") + m_s->kennung);
        QVERIFY(gruppe);
        gruppe->setCheckState(Qt::Checked);
        f.cmdGruppeOK->click();
        QCOMPARE(texte(f.lstExport), (QStringList{m_anmeldungAnton, m_anmeldungBerta, m_anmeldungZeno}));
    }

    // A run over the DC: the deleted user fails with a log line, the others
    // are changed once, "," and "*" logins bind nothing.
    void lauf()
    {
        uebergeben({m_anmeldungAnton, m_anmeldungZeno, m_anmeldungBerta,
                    m_anmeldungAnton + QStringLiteral(",x"), QStringLiteral("Zeno*")});
        auto& f = fenster<frmSammel_Test>();
        f.zeigen();
        f.Form_Activate();
        QCOMPARE(f.lstUser->count(), 5);
        QVERIFY(AdsBinden(LdapPfad(m_zeno)).DeleteObject());
        m_s->meldungen->antworten = {MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(beschreibung(m_anton), QStringLiteral("+"));
        QCOMPARE(beschreibung(m_berta), QStringLiteral("+"));
        const SammelErgebnis& e = f.letzterLauf();
        QCOMPARE(e.fehler, 3);
        QCOMPARE(e.user[0].second, QStringLiteral("OK"));
        QVERIFY(e.user[1].second != u"OK");
        QCOMPARE(e.user[2].second, QStringLiteral("OK"));
        QCOMPARE(e.user[3].second, QStringLiteral("User nicht gefunden"));
        QCOMPARE(e.user[4].second, QStringLiteral("User nicht gefunden"));
        QVERIFY(DebuglogTexte().join(u'\n').contains(QStringLiteral("Fehler bei User ") + m_anmeldungZeno));
    }
};

QTEST_MAIN(TstUserAuswahlSamba)
#include "tst_userauswahl_samba.moc"
