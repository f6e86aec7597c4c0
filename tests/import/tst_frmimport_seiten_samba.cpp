// The group and logon-hours pages of the import settings window against the
// Samba domain controller of the test script: the refresh lists the domain's
// groups (English names there), switching the restriction on creates the
// template account in CN=Users with the password of the setting, and the
// grid's hours go into the account and come back. Works in an OU of its own;
// the template account is removed again.
#include "support/steuerelemente.h"
#include "support/sambatest.h"

#include "app/fensterarten.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "import/importgruppen.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"
#include "directory/musteruser.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TstFrmImportSeitenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    QString name(const QString& n) const { return QStringLiteral("z") + m_s->kennung + n; }

    static bool anlegen(const QString& elternDn, const QString& klasse, const QString& login)
    {
        AdsObjekt o = AdsBinden(LdapPfad(elternDn)).Create(klasse, QStringLiteral("CN=") + login);
        o.Put(QStringLiteral("sAMAccountName"), login);
        if (!o.SetInfo()) {
            qWarning() << "nicht angelegt:" << login << o.Fehlertext();
            return false;
        }
        return true;
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .domaene = true, .geheimnisdatei = true);
        for (QString& k : Modul.Konfiguration)
            k.clear();
        ImportFensterEintragen();
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        m_s.reset();
    }

    void gruppenDerDomaene()
    {
        TestOu ou(QStringLiteral("importgruppen"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        QVERIFY(anlegen(ou.dn(), QStringLiteral("group"), name(QStringLiteral("Lehrer"))));
        QVERIFY(anlegen(ou.dn(), QStringLiteral("group"), name(QStringLiteral("schueler"))));
        QVERIFY(anlegen(ou.dn(), QStringLiteral("user"), name(QStringLiteral("user"))));

        frmImport& f = Form<frmImport>();
        f.txtRechner->setText(AdsSystemInformation().DomainShortName);
        f.lstExportGruppen->addItem(QStringLiteral("Domain Users"));
        // Other tests add and remove groups on the shared server meanwhile (some
        // live only between two reads): every group there just before and just
        // after is listed.
        const QStringList vorher = DomaenenGruppen(f.txtRechner->text());
        f.cmdAktualisieren->click();
        const QStringList liste = Eintraege(f.lstGruppen);
        const QStringList nachher = DomaenenGruppen(f.txtRechner->text());
        for (const QString& g : vorher)
            if (nachher.contains(g))
                QVERIFY2(liste.contains(g), qPrintable(g));
        for (const QString& g : {QStringLiteral("Domain Users"), QStringLiteral("Domain Admins"),
                                 name(QStringLiteral("Lehrer")), name(QStringLiteral("schueler"))})
            QVERIFY2(liste.contains(g), qPrintable(g));
        QVERIFY(!liste.contains(name(QStringLiteral("user"))));
        QVERIFY(liste.indexOf(name(QStringLiteral("Lehrer"))) < liste.indexOf(name(QStringLiteral("schueler"))));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());

        // A name that is not the domain: an empty list, no message.
        f.txtRechner->setText(QStringLiteral("KEINESCHULE"));
        f.cmdAktualisieren->click();
        QCOMPARE(f.lstGruppen->count(), 0);
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
    }

    void musteruserUndAnmeldezeiten()
    {
        const QString muster = name(QStringLiteral("mu"));
        const QString kennwort = QStringLiteral("Zeit-2024!") + m_s->kennung;
        QVERIFY(GeheimnisSpeichern(MusteruserKennwortSchluessel, kennwort));
        Modul.Konfiguration[85] = muster;
        const QString dn = QStringLiteral("CN=") + muster + QStringLiteral(",CN=Users,") + SambaEinstellung().basis;
        m_s->aufraeumen << dn;

        frmImport& f = Form<frmImport>();
        QVERIFY(!f.chkLoginzeiten->isChecked());
        f.chkLoginzeiten->click();
        QCOMPARE(f.txtMusteruser->text(), muster);
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen->gezeigt.at(0).text,
                 QStringLiteral("Kavrilon hat einen Musteruser ") + muster +
                     QStringLiteral(" angelegt, bitte setzen Sie die gewünschten Anmeldezeiten!"));
        QCOMPARE(f.Anmeldezeiten->Zustaende(), AnmeldezeitenAlle(false));

        AdsObjekt konto = AdsBinden(LdapPfad(dn));
        QVERIFY2(konto.gueltig(), qPrintable(konto.Fehlertext()));
        QVERIFY(konto.AccountDisabled());
        QVERIFY(!konto.Get(QStringLiteral("logonHours")).isValid());
        // The password of the setting was set: the server refuses the logon
        // because the account is disabled (533), not for the password (52e).
        const AdsFehler anmeldung = AdsBackendAktuell()->anmelden({}, muster, kennwort);
        QVERIFY(!anmeldung.ok());
        QVERIFY2(anmeldung.text.contains(QStringLiteral("533")), qPrintable(anmeldung.text));

        // School hours Monday to Friday, 7 to 16, saved into the new account.
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 16; ++stunde)
                f.Anmeldezeiten->Zelle(tag, stunde)->zustandSetzen(true);
        const AnmeldezeitenZustaende gesetzt = f.Anmeldezeiten->Zustaende();
        m_s->meldungen->gezeigt.clear();
        m_s->meldungen->antworten = {MB::AntwortYes};
        f.Anmeldezeiten->cmdMusterSpeichern->click();
        QCOMPARE(m_s->meldungen->gezeigt.value(1).text,
                 QStringLiteral("Erfolgreich Anmeldezeiten bei User: \r\n") + muster +
                     QStringLiteral("\r\ngespeichert!"));
        const QByteArray wert = AdsBinden(LdapPfad(dn)).Get(QStringLiteral("logonHours")).toByteArray();
        QCOMPARE(wert.size(), 21);
        QCOMPARE(wert, AnmeldezeitenSchreiben(gesetzt));

        // Read back through the window's button.
        f.Anmeldezeiten->AlleSetzen(true);
        m_s->meldungen->antworten = {MB::AntwortYes};
        f.Anmeldezeiten->cmdMusterHolen->click();
        QCOMPARE(f.Anmeldezeiten->Zustaende(), gesetzt);

        // Switching off and on again finds the account and shows its hours.
        f.chkLoginzeiten->click();
        QCOMPARE(f.Anmeldezeiten->Zustaende(), AnmeldezeitenAlle(true));
        m_s->meldungen->gezeigt.clear();
        f.chkLoginzeiten->click();
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
        QCOMPARE(f.Anmeldezeiten->Zustaende(), gesetzt);
    }
};

QTEST_MAIN(TstFrmImportSeitenSamba)
#include "tst_frmimport_seiten_samba.moc"
