// The group step and the logon-hours step of the import wizard against the
// Samba domain controller of the test script: the domain's groups listed and
// sorted; a template account's logonHours written from the grid, read back and
// handed to the import settings. Works only in an OU of its own, which is
// removed again. The server step with the file servers wired as at start-up:
// a host that is no server of the domain is never contacted.
#include "support/dateiserverumgebung.h"
#include "support/smblauscher.h"
#include "support/sambatest.h"

#include "app/Anmeldezeitenraster.h"
#include "app/fensterarten.h"
#include "core/anmeldezeiten.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "platform/ldap/adsldap.h"
#include "support/gelingt.h"
#include "support/testsupport.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent04.h"
#include "wizard/frmImportAssistent07.h"
#include "wizard/wizard.h"

#include <QCheckBox>
#include <QCollator>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <memory>

class TstImportassistentSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s);
        ImportFensterEintragen();
        WizardFensterEintragen();
    }

    void cleanup() { m_s.reset(); }

    void gruppenDerDomaene()
    {
        TestOu ou(QStringLiteral("importassistent"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString gruppe = QStringLiteral("kavassi") + QString::number(QCoreApplication::applicationPid());
        const QString dn = QStringLiteral("CN=") + gruppe + u',' + ou.dn();
        AdsObjekt g = AdsBinden(QStringLiteral("LDAP://") + ou.dn()).Create(QStringLiteral("group"),
                                                                           QStringLiteral("CN=") + gruppe);
        g.Put(QStringLiteral("sAMAccountName"), gruppe);
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));

        Modul.Domaene = AdsSystemInformation().DomainShortName;
        QVERIFY(!Modul.Domaene.isEmpty());
        Modul.Konfiguration[50] = gruppe;
        auto& s4 = Form<frmImportAssistent04>();
        QStringList namen;
        for (int i = 0; i < s4.lstGruppen->count(); ++i)
            namen << s4.lstGruppen->item(i)->text();
        QVERIFY2(namen.contains(gruppe), qPrintable(namen.join(u',')));
        QVERIFY2(namen.contains(QStringLiteral("Domain Users")), qPrintable(namen.join(u',')));
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        for (int i = 1; i < namen.size(); ++i)
            QVERIFY2(c.compare(namen.at(i - 1), namen.at(i)) <= 0, qPrintable(namen.at(i)));
        QCOMPARE(s4.lstExportGruppen->count(), 1);
        QCOMPARE(s4.lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        GELINGT(AdsBinden(QStringLiteral("LDAP://") + dn).DeleteObject(0));
    }

    // A host typed into the server step that is no server of the domain:
    // refused, and an SMB listener for it, in a network namespace of the
    // test's own, gets neither a connection nor a session setup when the
    // file servers are then asked for it (as the import's folder steps
    // would). As a check on the check, it does get a connection once the
    // host is the configured domain controller.
    void schritt1_fremderServerOhneVerbindung()
    {
        m_s.reset(); // the case brings the directory and its file servers as at start-up
        DateiserverUmgebung u(true, QStringLiteral("assistent"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        PrivaterNetzraum netz;
        if (!netz.aktiv())
            QSKIP(qPrintable(QStringLiteral("kein eigener Netz-Namensraum: ") + netz.grund()));
        SmbLauscher fremd;
        QVERIFY2(fremd.ok(), qPrintable(fremd.fehler()));
        const QString rechner = fremd.adresse();
        Modul.Domaenencontroller = u.server;
        auto& s1 = Form<frmImportAssistent01>();
        s1.show();
        s1.txtRechner->setText(rechner);
        s1.txtContainer->setText(QStringLiteral("LDAP://") + u.basisDn);
        s1.cmdWeiter->click();
        QVERIFY(!u.fs().serverErreichbar(rechner));
        QVERIFY(!u.fs().ordnerExistiert(QStringLiteral("D:\\"), rechner));
        QCOMPARE(fremd.verbindungenBisJetzt(), 0);
        QCOMPARE(fremd.sitzungen(), 0);
        const QStringList m = u.meldungen().abholen();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(u'"' + rechner + QStringLiteral("\" ist kein Server der Domäne")),
                 qPrintable(m.first()));
        QCOMPARE(Modul.Domaenencontroller, u.server);

        Modul.Domaenencontroller = rechner;
        QVERIFY(u.fs().serverErreichbar(rechner));
        QVERIFY(fremd.verbindungenBisJetzt() > 0);
    }

    void anmeldezeitenHinUndZurueck()
    {
        TestOu ou(QStringLiteral("importassistent7"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString muster = QStringLiteral("kavmu") + QString::number(QCoreApplication::applicationPid());
        const QString dn = QStringLiteral("CN=") + muster + u',' + ou.dn();
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://") + ou.dn()).Create(QStringLiteral("user"),
                                                                           QStringLiteral("CN=") + muster);
        u.Put(QStringLiteral("sAMAccountName"), muster);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));

        Modul.Domaene = AngemeldeteDomaene();
        QVERIFY(!Modul.Domaene.isEmpty());
        Modul.Konfiguration[85] = muster;
        Modul.Konfiguration[88] = QStringLiteral("1");
        // No hours stored: every cell allowed.
        auto& s7 = Form<frmImportAssistent07>();
        QVERIFY(s7.chkLoginzeiten->isChecked());
        QCOMPARE(s7.Anmeldezeiten->Zustaende(), AnmeldezeitenAlle(true));
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());

        // A school week, Monday to Friday 7 to 16, saved into the account.
        s7.Anmeldezeiten->AlleSetzen(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 16; ++stunde)
                s7.Anmeldezeiten->Zelle(tag, stunde)->zustandSetzen(true);
        const AnmeldezeitenZustaende woche = s7.Anmeldezeiten->Zustaende();
        m_s->meldungen->antworten = {MB::AntwortYes, MB::AntwortOK};
        s7.Anmeldezeiten->cmdMusterSpeichern->click();
        const QByteArray wert = AdsBinden(QStringLiteral("LDAP://") + dn).Get(QStringLiteral("logonHours")).toByteArray();
        QCOMPARE(wert.size(), 21);
        QCOMPARE(wert, AnmeldezeitenSchreiben(woche));

        // Read back by the step's button, and handed on as stored, not as edited.
        s7.Anmeldezeiten->AlleSetzen(true);
        m_s->meldungen->antworten = {MB::AntwortYes};
        s7.Anmeldezeiten->cmdMusterHolen->click();
        QCOMPARE(s7.Anmeldezeiten->Zustaende(), woche);
        s7.Anmeldezeiten->ZelleSetzen(0, true);
        m_s->meldungen->gezeigt.clear();
        FensterartEintragen(QStringLiteral("frmImportAssistent08"), {});
        s7.show();
        s7.cmdWeiter->click();
        frmImport& imp = Form<frmImport>();
        QCOMPARE(imp.txtMusteruser->text(), muster);
        QVERIFY(imp.chkLoginzeiten->isChecked());
        QCOMPARE(imp.Anmeldezeiten->Zustaende(), woche);
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
        GELINGT(AdsBinden(QStringLiteral("LDAP://") + dn).DeleteObject(0));
    }
};

QTEST_MAIN(TstImportassistentSamba)
#include "tst_importassistent_samba.moc"
