// The drive and printer steps of the logon-script wizard against the Samba
// domain controller of the test script, wired as at start-up (directory over
// LDAP, file service over SMB): the servers of the sites, the DC's shares by
// the hidden-shares switch, the computer search over the whole domain in the
// SQL dialect, and the OU picker's path without a server part.
#include "hlp_assistent.h"
#include "hlp_samba.h"
#include "hlp_schritte.h"

#include "app/appfenster.h"
#include "app/frmDirectoryAuswahl.h"
#include "core/domaenenquelle.h"
#include "core/plattform.h"
#include "core/state.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/frmLoginskriptSchritt02.h"
#include "logonscripts/frmLoginskriptSchritt03.h"
#include "logonscripts/logonscripts.h"
#include "logonscripts/skriptzeilen.h"
#include "logonscripts/verbindungsliste.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Runs wizard steps 02 and 03 against a live Samba domain controller and compares what the forms
// show or write with what the directory and the SMB share list report. Before each test, init
// builds a program folder, writes the LDAP settings, starts the platform from them, creates a test
// OU and opens the wizard window. The tests then set widgets, trigger the handlers and read the
// result from lists, collected messages or script section 1. Backends, message answers and the
// Modul fields are shared state, so cleanup takes them down again in a fixed order.
class TestLoginskriptschritteSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> ordner;
    std::unique_ptr<MeldungsSkript> meldungen;
    std::unique_ptr<SambaKennwortSkript> kennwort;
    std::unique_ptr<AssistentFenster> fenster;
    std::unique_ptr<TestOu> ou;
    QString server;

private slots:
    void init()
    {
        // Checked before anything is built, because every later step needs the domain controller.
        if (!SambaVerfuegbar())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        ordner = std::make_unique<TestProgrammordner>();
        meldungen = std::make_unique<MeldungsSkript>();
        kennwort = std::make_unique<SambaKennwortSkript>();
        QDir().mkpath(ordner->datei(QStringLiteral("Logs/Debug")));
        // The path comes first, then the settings are written to it, and only then does
        // PlattformEinrichten start the platform.
        LdapEinstellungsdateiSetzen(ordner->datei(QStringLiteral("Kavrilon.ini")));
        QVERIFY(LdapEinstellungSchreiben(SambaEinstellung()));
        QVERIFY(PlattformEinrichten());
        // The pointer cast gives null for any other file server, so the test stops here instead of
        // running against the wrong backend.
        QVERIFY(dynamic_cast<SmbDateiserver*>(&DateiserverAktiv()));
        ou = std::make_unique<TestOu>(QStringLiteral("loginskript"));
        QVERIFY2(ou->ok(), qPrintable(ou->fehler()));
        fenster = std::make_unique<AssistentFenster>();
        AppFensterEintragen();
        LogonscriptsFensterEintragen();
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
        Modul.Domaenencontroller = server;
    }

    void cleanup()
    {
        // Window and OU are released while the directory backend is still set; the backends are
        // detached only after that.
        fenster.reset();
        ou.reset();
        AdsBackendSetzen(nullptr);
        DateiserverSetzen(nullptr);
        TrusteePrueferSetzen(nullptr);
        AdsFreigabenQuelleSetzen(nullptr);
        DomaenenQuelleSetzen(nullptr);
        LdapKennwortVergessen();
        LdapEinstellungsdateiSetzen(QString());
        AdsFehlerLoeschen();
        kennwort.reset();
        meldungen.reset();
        ordner.reset();
    }

    // The sites hold the domain controller's server object.
    void standortserver()
    {
        // RootDSE names the controller that answered. From "dc1.schule.local" section() keeps the
        // part before the first dot, "dc1".
        const QString dns =
            AdsBinden(QStringLiteral("LDAP://RootDSE")).Get(QStringLiteral("dnsHostName")).toString();
        const QString name = dns.section(u'.', 0, 0);
        QVERIFY2(!name.isEmpty(), "kein dnsHostName");
        // This local list hides the member server for the rest of the slot.
        const QStringList server = ServerDerStandorte();
        QVERIFY2(server.contains(name, Qt::CaseInsensitive), qPrintable(server.join(u',')));
    }

    // The DC's shares over SMB, hidden ones by the switch; a row of one of
    // them in the section.
    void freigabenDesDC()
    {
        // The answer must be in place before the form is built. The messages up to that point are
        // then collected and dropped, so the isEmpty check further down sees only those of the
        // share listing.
        meldungen->antworten = {MB::AntwortNo};
        auto& f = Form<frmLoginskriptSchritt02>();
        meldungen->abholen();
        f.chkVersteckt->setChecked(true);
        f.cmbServer->setEditText(server);
        f.cmbServer_Click();
        const QStringList alle = Eintraege(f.cmbFreigabe);
        for (const char* n : {"netlogon", "sysvol", "IPC$"})
            QVERIFY2(alle.contains(QString::fromLatin1(n), Qt::CaseInsensitive), qPrintable(alle.join(u',')));
        // The switch is followed by another call of the handler, and only then is the list read
        // again.
        f.chkVersteckt->setChecked(false);
        f.cmbServer_Click();
        const QStringList sichtbar = Eintraege(f.cmbFreigabe);
        // The pattern matches a literal dollar at the end of the name, so a remaining "IPC$" would
        // fail here.
        QVERIFY(sichtbar.filter(QRegularExpression(QStringLiteral("\\$$"))).isEmpty());
        QVERIFY(sichtbar.contains(QStringLiteral("netlogon"), Qt::CaseInsensitive));
        QVERIFY(meldungen->abholen().isEmpty());
        // Takes the share name in the server's own spelling: the lookups ignore case, but the
        // script line below is compared exactly.
        const QString netlogon = sichtbar.filter(QStringLiteral("netlogon"), Qt::CaseInsensitive).value(0);
        f.cmbDrive->setCurrentIndex(f.cmbDrive->findText(QStringLiteral("N:")));
        f.cmbFreigabe->setEditText(netlogon);
        f.cmdAdd->click();
        QVERIFY(f.SkriptAufbauen());
        QVERIFY(Abschnitt(1).contains("wshNetwork.MapNetworkDrive \"N:\", \"\\\\" + server + '\\' + netlogon +
                                      '"'));
    }

    // Every computer account of the domain is examined (the SQL dialect in
    // pages); none that does not answer is offered.
    void druckersuche()
    {
        // A number below 46656 has at most three digits in base 36, so a name such as "KTa7xPC1"
        // has eight characters at most. The random part keeps runs on the same domain apart.
        const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("KT%1PC%2").arg(kennung).arg(i);
            ObjektAnlegen(ou->dn(), QStringLiteral("computer"), QStringLiteral("CN=") + name, name + u'$');
        }
        const QString nc = AdsBinden(QStringLiteral("LDAP://RootDSE"))
                               .Get(QStringLiteral("defaultNamingContext"))
                               .toString();
        // Counts with the LDAP dialect (base, filter, attribute, scope), so the expected number
        // does not come from the SQL query under test.
        const AdsErgebnis alle = AdsSuchen(QStringLiteral("<LDAP://") + nc +
                                           QStringLiteral(">;(objectClass=computer);name;subtree"));
        QVERIFY(alle.ok());
        // Three accounts were just created, and the domain controller has one of its own.
        QVERIFY(alle.datensaetze.size() >= 4);

        auto& f = Form<frmLoginskriptSchritt03>();
        // The Yes has to be ready before the click, since the search runs and reports within it.
        meldungen->antworten = {MB::AntwortYes};
        f.cmdSuchen->click();
        const QStringList m = meldungen->abholen();
        QCOMPARE(m.size(), 3);
        // Other tests add and remove computers meanwhile: the count is near the one read here.
        const QRegularExpressionMatch z =
            QRegularExpression(QStringLiteral("^0\\|\\|(\\d+) Rechner in Domäne$")).match(m[1]);
        QVERIFY2(z.hasMatch(), qPrintable(m[1]));
        // With 120 accounts read here, any reported count from 71 to 169 passes.
        QVERIFY2(qAbs(z.captured(1).toInt() - int(alle.datensaetze.size())) < 50, qPrintable(m[1]));
        QCOMPARE(m[2], QStringLiteral("0||Fertig! Bitte Server und Freigabe wählen..."));
        // No machine stands behind the new accounts, so none of them may appear in the server
        // list.
        for (int i = 0; i < f.cmbServer->count(); ++i)
            QVERIFY2(!f.cmbServer->itemText(i).startsWith(QStringLiteral("KT") + kennung),
                     qPrintable(f.cmbServer->itemText(i)));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
    }

    // The picker's node on the real directory: "LDAP://" and the DN, no server.
    void pickerOhneServer()
    {
        auto& f = Form<frmLoginskriptSchritt03>();
        // The row is put in by hand and needs no real printer; the tree given as parent owns it.
        auto* e = new QTreeWidgetItem(f.ListView1);
        e->setText(0, "\\\\" + server + "\\Drucker");
        ZeilenMarkieren(f.ListView1, {0});
        f.optOU->setChecked(true);
        f.cmdBedingt->click();
        auto* d = qobject_cast<frmLoginskriptBedingung*>(
            FensterRegister::finden(QStringLiteral("frmLoginskriptBedingung_Drucker_OU")));
        // A missing window or one of another type gives null, and the test ends before the pointer
        // is used.
        QVERIFY(d);
        d->cmdOUaussuchen->click();
        auto* p = qobject_cast<frmDirectoryAuswahl*>(
            FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(p);
        QTreeWidgetItem* knoten = nullptr;
        // For "OU=x,DC=schule,DC=local" this is "OU=x", the text the node is expected to show.
        const QString rdn = ou->dn().section(u',', 0, 0);
        for (QTreeWidgetItemIterator it(p->tree1); *it && !knoten; ++it)
            if ((*it)->text(0).compare(rdn, Qt::CaseInsensitive) == 0)
                knoten = *it;
        QVERIFY2(knoten, qPrintable(rdn));
        // Emits the signal directly, so the node need not be visible or scrolled into view.
        emit p->tree1->itemClicked(knoten, 0);
        p->cmdUebernehmen->click();
        QCOMPARE(d->txtEingabe->text().toUpper(), QString(QStringLiteral("LDAP://") + ou->dn()).toUpper());
        d->cmdUebernehmen->click();
        // Here only the expected DN is upper-cased, so the cell itself must hold capitals. The
        // script compares with UCASE(oComp.Parent), which a lower-case letter could never equal.
        QCOMPARE(e->text(2), QStringLiteral("OU = LDAP://") + ou->dn().toUpper());
    }
};

QTEST_MAIN(TestLoginskriptschritteSamba)
#include "tst_loginskriptschritte_samba.moc"
