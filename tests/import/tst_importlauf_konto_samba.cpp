// The account steps of the user import run against the Samba domain
// controller of the test script: attributes with multi-valued appends, the
// principal name, expiry and logon hours, a password the server's policy
// refuses, "cannot change the password" in the security descriptor, and the
// class OU, class group and membership. Everything lies in an OU of its own.
#include "hlp_importlauf.h"

#include "support/sambatest.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/passwortoptionen.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapverbindung.h"
#include "core/importlogcontainer.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>

#include <memory>

class TstImportlaufKontoSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    QString name(const QString& n) const { return n + m_s->kennung; }

    static AdsObjekt konto(const QString& dn) { return AdsBinden(LdapPfad(dn)); }

    void tabelle(const QList<QStringList>& zeilen)
    {
        ImportTabelleSetzen(zeilen, ImportSpaltenDurchgehend(),
                            m_s->ordner->datei(QStringLiteral("Import/schueler.txt")));
    }

    QStringList zeile(const QString& login, const QString& klasse, const QMap<int, QString>& mehr) const
    {
        QStringList z(49);
        z[0] = login;
        z[2] = QStringLiteral("Nach");
        z[3] = QStringLiteral("Vor");
        z[5] = klasse;
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            z[it.key() - 1] = it.value();
        return z;
    }

    // The settings of both windows for a run into the test's OU.
    void einstellen(const QString& ou, const QString& logfile)
    {
        frmImport& e = Form<frmImport>();
        e.txtRechner->setText(Modul.Domaene);
        e.txtContainer->setText(LdapPfad(ou));
        e.txtLogfile->setText(logfile);
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkGemeinsamesProfil->setChecked(false);
        e.chkDiskquota->setChecked(false);
        e.chkPasswort->setChecked(false);
        e.chkAlleWorkstations->setChecked(true);
        e.lstExportGruppen->clear();
        e.chkPW_aendern->setChecked(true);
        e.chkPW_laeuftnieab->setChecked(true);
        e.chkPW_naechstesLogin->setChecked(false);
        e.txtExpiration->setText(QStringLiteral("31.07.2030"));
        {
            const QSignalBlocker b(e.chkLoginzeiten);
            e.chkLoginzeiten->setChecked(true);
        }
        e.txtMusteruser->setText(name(QStringLiteral("keinmuster")));
        e.Anmeldezeiten->AlleSetzen(false);
        e.Anmeldezeiten->ZelleSetzen(9, true);
        frmImportUserText& t = Form<frmImportUserText>();
        t.chkLeerzeichen->setChecked(false);
        t.chkSonderzeichen->setChecked(false);
        t.chkUmlaute->setChecked(false);
        t.chk20Zeichen->setChecked(false);
        t.optExistierendeUpdaten->setChecked(true);
        t.txtAnzeigename->setText(QStringLiteral("%Vorname% %Nachname%"));
    }

    void starten(const QList<int>& weitere) { ImportStarten(*m_s->meldungen, weitere); }

    // A run into the test's OU that makes the class's OU and group ("gg_").
    void klassenlaufEinstellen(const QString& ou, const QString& klasse, const QString& logfile)
    {
        Form<frmImport>(); // loading the window empties the class list
        einstellen(ou, logfile);
        auto& m = Modul;
        m.Klassenliste[1] = klasse;
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.Konfiguration[144] = QStringLiteral("gg_");
        m.Konfiguration[145] = QStringLiteral("True");
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .domaene = true);
        ImportFensterEintragen();
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_s.reset();
    }

    void lauf()
    {
        TestOu ou(QStringLiteral("importkonto"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString klasse = name(QStringLiteral("k"));
        const QString gut = name(QStringLiteral("ia"));
        const QString schwach = name(QStringLiteral("ib"));
        const QString dritt = name(QStringLiteral("ic"));
        const QString kennwort = QStringLiteral("Sonne-2024!") + m_s->kennung;

        klassenlaufEinstellen(ou.dn(), klasse, QStringLiteral("Import.log"));
        auto& m = Modul;
        tabelle({zeile(gut, klasse,
                       {{2, kennwort},
                        {13, QStringLiteral("schule.example")},
                        {35, QStringLiteral("0301-1")},
                        {48, QStringLiteral("smtp:") + gut + QStringLiteral("@alt.example")}}),
                 zeile(schwach, klasse, {{2, QStringLiteral("abc")}}),
                 zeile(dritt, klasse, {{2, kennwort}})});
        starten({MB::AntwortNo, MB::AntwortNo, MB::AntwortOK});

        const auto z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 3);
        QVERIFY2(z.at(0).last() == QStringLiteral("o.k. erfolgreich angelegt!"), qPrintable(z.at(0).last()));
        QVERIFY2(z.at(1).last().startsWith(QStringLiteral("Fehler! -> Passworterror:")),
                 qPrintable(z.at(1).last()));
        QVERIFY2(z.at(2).last() == QStringLiteral("o.k. erfolgreich angelegt!"), qPrintable(z.at(2).last()));

        const QString ouDn = QStringLiteral("OU=") + klasse + u',' + ou.dn();
        const QString dn = QStringLiteral("CN=") + gut + u',' + ouDn;
        AdsObjekt u = konto(dn);
        QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
        QCOMPARE(u.Get(QStringLiteral("userPrincipalName")).toString(),
                 gut + QStringLiteral("@schule.example"));
        QCOMPARE(u.Get(QStringLiteral("department")).toString(), klasse);
        QCOMPARE(u.AccountExpirationDate().toLocalTime().date(), QDate(2030, 8, 1));
        QByteArray stunden(21, '\0');
        stunden[1] = 2;
        QCOMPARE(u.Get(QStringLiteral("logonHours")).toByteArray(), stunden);
        QVERIFY(!u.AccountDisabled());
        QCOMPARE(PasswortAendernVerweigert(u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(true));
        AdsObjekt w =
            AdsBinden(QStringLiteral("WinNT://") + m.Domaene + u'/' + gut + QStringLiteral(",user"));
        QVERIFY(w.userFlags() & AdsUac::PasswortLaeuftNieAb);

        // The account whose password was refused is removed again: none is left half-made.
        QVERIFY(!konto(QStringLiteral("CN=") + schwach + u',' + ouDn).gueltig());
        // The later account got password, flags and the descriptor in its add:
        // the same state, the same explicit entries as the first.
        AdsObjekt u3 = konto(QStringLiteral("CN=") + dritt + u',' + ouDn);
        QVERIFY2(u3.gueltig(), qPrintable(u3.Fehlertext()));
        QCOMPARE(u3.userFlags(), AdsUac::NormalesKonto | AdsUac::PasswortLaeuftNieAb);
        QVERIFY(!u3.PasswordExpired());
        const QByteArray sd3 = u3.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        QCOMPARE(PasswortAendernVerweigert(sd3), std::optional<bool>(true));
        QCOMPARE(PasswortAendernVorlage(sd3, true),
                 PasswortAendernVorlage(u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray(), true));

        AdsObjekt g = konto(QStringLiteral("CN=gg_") + klasse + u',' + ouDn);
        QVERIFY2(g.gueltig(), qPrintable(g.Fehlertext()));
        QCOMPARE(g.Get(QStringLiteral("groupType")).toLongLong(), -2147483646LL);
        QVERIFY(g.IsMember(LdapPfad(dn)));

        // A second run updates the account: the multi-valued values are added.
        FensterRegister::alleEntladen();
        Form<frmImport>();
        einstellen(ou.dn(), QStringLiteral("Import2.log"));
        m.Klassenliste[1] = klasse;
        tabelle({zeile(gut, klasse, {{2, kennwort}, {35, QStringLiteral("0301-2")}})});
        starten({MB::AntwortOK, MB::AntwortOK});
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().at(0).last(), QStringLiteral("Vorh. User aktualisiert!"));
        QStringList telefone;
        for (const QVariant& v : konto(dn).GetEx(QStringLiteral("otherHomePhone")))
            telefone << v.toString();
        telefone.sort();
        QCOMPARE(telefone, (QStringList{"0301-1", "0301-2"}));
        // Without a UPN column the domain's own suffix; what the run does not put is kept.
        QCOMPARE(konto(dn).Get(QStringLiteral("userPrincipalName")).toString().toLower(),
                 (gut + u'@' + AdsSystemInformation().DomainDNSName).toLower());
        QCOMPARE(konto(dn).GetEx(QStringLiteral("proxyAddresses")).size(), 1);
    }

    // New accounts with password and class group: the run looks up whether
    // their logins are taken in one search for all rows, not one per row,
    // and per account reads what the import log's account file and the
    // run's record need (SID, GUID), never the whole entry with its
    // security descriptor; the file names every account by its SID.
    void neueKontenLesenWenig()
    {
        TestOu ou(QStringLiteral("importlesen"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString klasse = name(QStringLiteral("kl"));
        const QString kennwort = QStringLiteral("Sonne-2024!") + m_s->kennung;
        klassenlaufEinstellen(ou.dn(), klasse, QStringLiteral("Lesen.log"));
        constexpr int kKonten = 6;
        QList<QStringList> zeilen;
        for (int i = 0; i < kKonten; ++i)
            zeilen << zeile(name(QStringLiteral("l%1x").arg(i)), klasse, {{2, kennwort}});
        tabelle(zeilen);
        LdapSuchartenErfassen(true);
        starten({MB::AntwortOK});
        const QList<LdapSuchart> arten = LdapSuchartenStand();
        LdapSuchartenErfassen(false);
        const auto z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), kKonten);
        for (const QStringList& r : z)
            QCOMPARE(r.last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        // Entries in the class OU read whole: the class group once, the
        // first account once for its descriptor; not each account.
        qint64 ganz = 0;
        QStringList alle;
        for (const LdapSuchart& a : arten) {
            alle << QStringLiteral("%1x %2").arg(a.anzahl).arg(a.art);
            if (a.art.startsWith(QStringLiteral("CN,OU,OU,DC base")) && a.art.contains(QStringLiteral("[*")))
                ganz += a.anzahl;
        }
        QVERIFY2(ganz <= 2, qPrintable(alle.join(QStringLiteral("\n"))));
        qint64 teilbaum = 0;
        for (const LdapSuchart& a : arten)
            if (a.art.startsWith(QStringLiteral("DC sub")))
                teilbaum += a.anzahl;
        QVERIFY2(teilbaum <= 3, qPrintable(alle.join(QStringLiteral("\n"))));
        const Importlauf* lauf = LetzterImportlauf();
        QVERIFY(lauf);
        QList<ImportlogKonto> konten;
        ImportlogKontenLesen(lauf->ImportlogPfad, nullptr, &konten);
        QCOMPARE(konten.size(), kKonten);
        for (const ImportlogKonto& k : std::as_const(konten))
            QVERIFY2(k.sid.startsWith(QStringLiteral("S-1-5-21-")), qPrintable(k.sid));
    }
};

QTEST_MAIN(TstImportlaufKontoSamba)
#include "tst_importlauf_konto_samba.moc"
