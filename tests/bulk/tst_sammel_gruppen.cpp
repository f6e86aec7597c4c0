// The bulk group window: groups listed from the domain or a typed server, the
// move buttons, and the run (groups outside, users inside) with its error
// count: an existing membership, an unknown login and a group the domain does
// not know each count per pair. Every case runs on the embedded domain and on
// the Samba domain controller of the test script.
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Gruppen.h"
#include "directory/kontoname.h"
#include "platform/adsi/adsnamen.h"
#include "workstations/workstations.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace sammelumgebung;

class TstSammelGruppen : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    QString m_lehrer, m_ag; // marked group names
    QString m_anna, m_ben;  // marked logins

    frmSammel_Gruppen& fenster()
    {
        auto& f = *static_cast<frmSammel_Gruppen*>(FensterHolen(QStringLiteral("frmSammel_Gruppen")));
        f.zeigen();
        return f;
    }
    static QStringList texte(const QListWidget* l)
    {
        QStringList aus;
        for (int i = 0; i < l->count(); ++i)
            aus << l->item(i)->text();
        return aus;
    }
    // Marks the named entries of the list.
    static void markieren(QListWidget* l, const QStringList& namen)
    {
        l->clearSelection();
        for (const QString& n : namen)
            for (QListWidgetItem* e : l->findItems(n, Qt::MatchExactly))
                e->setSelected(true);
    }
    bool mitglied(const QString& gruppe, const QString& login)
    {
        AdsObjekt g = AdsBinden(WinntGruppenPfad(Modul.Domaene, gruppe));
        const bool ja = g.IsMember(WinntUserPfad(Modul.Domaene, login));
        AdsFehlerLoeschen();
        return ja;
    }
    // Runs with the users handed over and the groups chosen; the summary.
    QString laufen(frmSammel_Gruppen& f, const QStringList& logins)
    {
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        m_u->meldungen().antworten = {MB::AntwortNo};
        f.cmdStart->click();
        const QStringList m = m_u->meldungen().abholen();
        return m.isEmpty() ? QString() : m.last();
    }
    static QString summe(int user, int gruppen, int fehler)
    {
        return QStringLiteral(
                   "68|Sammeländerung durchgeführt|%1 User in %2 Gruppen aufgenommen!\r\n%3 Fehler "
                   "aufgetreten\r\nSoll ich die Sammeländerung schließen?")
            .arg(user)
            .arg(gruppen)
            .arg(fehler);
    }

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
        WorkstationsFensterEintragen();
    }
    void init()
    {
        QFETCH_GLOBAL(bool, samba);
        m_u.reset(); // a skipped case leaves its set-up behind
        m_u = std::make_unique<Umgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        m_lehrer = m_u->gruppeAnlegen(QStringLiteral("Lehrer"));
        m_ag = m_u->gruppeAnlegen(QStringLiteral("AG"));
        const QString k = m_u->ouAnlegen(QStringLiteral("7a"));
        m_anna = m_u->userAnlegen(QStringLiteral("anna"), k);
        m_ben = m_u->userAnlegen(QStringLiteral("ben"), k);
    }
    void cleanup() { m_u.reset(); }

    // Load: the domain in the field; the refresh lists the domain's groups
    // and drops the chosen ones; ">" moves the marked, "<<" asks first.
    void gruppenListen()
    {
        auto& f = fenster();
        QCOMPARE(f.txtRechner->text(), Modul.Domaene);
        QVERIFY(f.Command10->isEnabled());
        f.cmdGruppenAnzeigen->click();
        QVERIFY(texte(f.lstGruppen).contains(m_lehrer));
        QVERIFY(texte(f.lstGruppen).contains(m_ag));
        markieren(f.lstGruppen, {m_lehrer, m_ag});
        f.cmdGruppenEinzeln->click();
        QCOMPARE(texte(f.lstExportGruppen).size(), 2);
        QVERIFY(!texte(f.lstGruppen).contains(m_lehrer));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));

        // "<<" answered No: both lists stay.
        m_u->meldungen().antworten = {MB::AntwortNo};
        f.cmdGruppenAlleWeg->click();
        QCOMPARE(m_u->meldungen().abholen(),
                 QStringList{
                     QStringLiteral("20|Gruppen aus Liste entfernen|Wollen Sie wirklich alle bereits in die "
                                    "Exportliste übernommenen Gruppen wieder entfernen?")});
        QCOMPARE(texte(f.lstExportGruppen).size(), 2);

        // The refresh empties the chosen list as well.
        f.cmdGruppenAnzeigen->click();
        QCOMPARE(f.lstExportGruppen->count(), 0);
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
        QVERIFY(texte(f.lstGruppen).contains(m_lehrer));

        // A name that is no domain or server lists nothing.
        f.txtRechner->setText(QStringLiteral("gibt/es,nicht"));
        f.cmdGruppenAnzeigen->click();
        QCOMPARE(f.lstGruppen->count(), 0);
    }

    // No user: the message and the chooser; no group: the summary only.
    void leereListen()
    {
        auto& f = fenster();
        m_u->meldungen().antworten = {};
        Umgebung::uebergeben({});
        f.Form_Activate();
        f.cmdStart->click();
        QCOMPARE(m_u->meldungen().abholen(), QStringList{QStringLiteral("0||Keine User in Auswahl!")});
        QVERIFY(FormGeladen(QStringLiteral("frmUserAuswahlSammel")));
        QVERIFY(Modul.UserAuswahlNeu);

        QCOMPARE(laufen(f, {m_anna, m_ben}), summe(2, 0, 0));
        QVERIFY(!Modul.UserAuswahlNeu);
        QVERIFY(!mitglied(m_lehrer, m_anna));
    }

    // Two groups, two users and an unknown login: the memberships, one error
    // per group for the unknown login; the second run fails every pair.
    void zweiLaeufe()
    {
        auto& f = fenster();
        f.cmdGruppenAnzeigen->click();
        markieren(f.lstGruppen, {m_lehrer, m_ag});
        f.cmdGruppenEinzeln->click();
        const QStringList logins{m_anna, QStringLiteral("gibtsnicht") + m_u->kennung, m_ben};
        QCOMPARE(laufen(f, logins), summe(3, 2, 2));
        for (const QString& g : {m_lehrer, m_ag})
            for (const QString& l : {m_anna, m_ben})
                QVERIFY2(mitglied(g, l), qPrintable(g + u' ' + l));
        // The progress of the last group, the title of its last user.
        QCOMPARE(f.PB1->value(), 3);
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("2. ") + m_ben);

        // The list stays (the flag is down); everyone is a member now.
        f.cmdStart->click();
        QCOMPARE(m_u->meldungen().abholen().last(), summe(3, 2, 6));
        QCOMPARE(f.letzterGruppenlauf().fehler, 6);
    }

    // A privileged group takes no member, whatever the list says: the
    // built-in Administrators (by SID, so German or English), a group marked
    // with adminCount and a group nested into that one; each pair counts.
    void privilegierteGruppen()
    {
        auto& f = fenster();
        const QString markiert = m_u->gruppeAnlegen(QStringLiteral("Markiert"));
        const QString innen = m_u->gruppeAnlegen(QStringLiteral("Innen"));
        AdsObjekt m = AdsBinden(LdapPfad(QStringLiteral("CN=") + markiert + u',' + m_u->basisDn));
        QVERIFY(m.Put(QStringLiteral("adminCount"), 1));
        QVERIFY2(m.SetInfo(), qPrintable(m.Fehlertext()));
        QVERIFY(m.Add(LdapPfad(QStringLiteral("CN=") + innen + u',' + m_u->basisDn)));
        AdsObjekt admins = AdsBekanntesKontoBinden(QStringLiteral("Administratoren"));
        QVERIFY2(admins.gueltig(), qPrintable(admins.Fehlertext()));
        const QString adminsName = admins.Get(QStringLiteral("sAMAccountName")).toString();
        f.lstExportGruppen->addItems({adminsName, markiert, innen, m_lehrer});
        QCOMPARE(laufen(f, {m_anna, m_ben}), summe(2, 4, 6));
        for (const QString& g : {adminsName, markiert, innen})
            for (const QString& l : {m_anna, m_ben})
                QVERIFY2(!mitglied(g, l), qPrintable(g + u' ' + l));
        QVERIFY(mitglied(m_lehrer, m_anna));
    }

    // Groups listed from a server typed into the field are bound in the
    // domain; a name the domain does not know fails for every user.
    void gebundenInDerDomaene()
    {
        auto& f = fenster();
        // The domain controller by its name.
        f.txtRechner->setText(AdsSystemInformation().PDC);
        f.cmdGruppenAnzeigen->click();
        QVERIFY2(texte(f.lstGruppen).contains(m_lehrer), qPrintable(texte(f.lstGruppen).join(u',')));
        markieren(f.lstGruppen, {m_lehrer});
        f.cmdGruppenEinzeln->click();
        f.lstExportGruppen->addItem(QStringLiteral("Fremd") + m_u->kennung);
        f.lstExportGruppen->addItem(QStringLiteral("a/b"));
        QCOMPARE(laufen(f, {m_anna, m_ben}), summe(2, 3, 4));
        QVERIFY(mitglied(m_lehrer, m_anna));
        QVERIFY(mitglied(m_lehrer, m_ben));
    }
};

QTEST_MAIN(TstSammelGruppen)
#include "tst_sammel_gruppen.moc"
