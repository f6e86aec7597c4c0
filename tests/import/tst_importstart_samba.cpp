// The start of the import against the Samba domain controller of the test
// script: the domain lookup of txtRechner and the bind of the target
// container. Works only in an OU of its own, which is removed again.
#include "support/sambatest.h"

#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "core/konfiguration.h"
#include "import/importdatensatz.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class TstImportstartSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    std::unique_ptr<DateiDialogSkript> m_dialog;

    // Starts with the folders left out, so only domain and container count.
    QStringList starten(const QString& rechner, const QString& container)
    {
        frmImport& f = Form<frmImport>();
        f.chkCreateHome->setChecked(false);
        f.chkCreateProfile->setChecked(false);
        f.txtRechner->setText(rechner);
        f.txtContainer->setText(container);
        m_s->meldungen->gezeigt.clear();
        f.cmdImportStart->click();
        QStringList texte;
        for (const auto& g : m_s->meldungen->gezeigt)
            texte << g.titel + u'|' + g.text;
        return texte;
    }

    bool importfensterOffen()
    {
        QWidget* w = FensterRegister::finden(QStringLiteral("frmImportUserText"));
        return w && w->isVisible();
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s);
        m_dialog = std::make_unique<DateiDialogSkript>();
        ImportFensterEintragen();
        // The import window opens only on a file that exists.
        m_s->ordner->schreiben(QStringLiteral("Import/schueler.csv"),
                               QByteArrayLiteral("Nachname;Vorname\r\nWeber;Lena\r\n"));
        // The file a chain hands over for this start.
        ImportdateiUebergeben(m_s->ordner->datei(QStringLiteral("Import/schueler.csv")));
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        ImportdateiUebergeben({});
        ImportFensterWerteSetzen(nullptr);
        m_dialog.reset();
        m_s.reset();
    }

    void domaeneUndContainer()
    {
        TestOu ou(QStringLiteral("importstart"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString domaene = AdsSystemInformation().DomainShortName;
        QVERIFY(!domaene.isEmpty());
        QCOMPARE(DomainDNSName(domaene), qEnvironmentVariable("KAV_LDAP_REALM").toLower());

        // Domain and container found: on to the import window.
        QCOMPARE(starten(domaene, LdapPfad(ou.dn())), QStringList{});
        QVERIFY(importfensterOffen());
        FensterRegister::alleEntladen();
        ImportdateiUebergeben(
            m_s->ordner->datei(QStringLiteral("Import/schueler.csv"))); // taken by the start before

        // A name that is no domain controller of the domain: message, then the container test.
        QCOMPARE(starten(QStringLiteral("KEINESCHULE"), LdapPfad(ou.dn())),
                 QStringList{QStringLiteral("Fehler!|Server bzw. Domänenname überprüfen!\r\nKEINESCHULE")});
        QVERIFY(importfensterOffen());
        FensterRegister::alleEntladen();

        // A container that is not there: message and the end, no file dialog.
        ImportdateiUebergeben({});
        const QString fehlt = LdapPfad(QStringLiteral("OU=Fehlt,") + ou.dn());
        QCOMPARE(starten(domaene, fehlt),
                 QStringList{QStringLiteral("Fehler!|LDAP-Container überprüfen!\r\n") + fehlt});
        QVERIFY(!importfensterOffen());
        QVERIFY(m_dialog->titel.isEmpty());
    }
};

QTEST_MAIN(TstImportstartSamba)
#include "tst_importstart_samba.moc"
