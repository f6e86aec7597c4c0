// The group step of the import wizard against the Samba domain controller of
// the test script: the domain's groups listed and sorted. Works only in an OU
// of its own, which is removed again.
#include "hlp_samba.h"

#include "app/fensterarten.h"
#include "core/state.h"
#include "import/import.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "wizard/frmImportAssistent04.h"
#include "wizard/wizard.h"

#include <QCollator>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <memory>

class TstImportassistentSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;

private slots:
    void init()
    {
        if (!SambaVerfuegbar())
            QSKIP("kein Samba-DC (scripts/services/samba.sh)");
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
        ImportFensterEintragen();
        WizardFensterEintragen();
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        AdsBackendSetzen(nullptr);
        m_meldungen.reset();
        m_ordner.reset();
    }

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
        AdsBinden(QStringLiteral("LDAP://") + dn).DeleteObject(0);
    }
};

QTEST_MAIN(TstImportassistentSamba)
#include "tst_importassistent_samba.moc"
