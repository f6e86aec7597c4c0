// The user import ended at changing directory calls of the Samba domain
// controller (a sample: the first and the last call and each account's add),
// as a killed process ends it: after a restart the deletion by that import's
// log leaves no account the import made, and an account of a row's login
// another hand made stays.
#include "hlp_importende.h"

#include "support/sambatest.h"

#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

class TstImportlaufEndeSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    QString name(const QString& n) const { return n + m_s->kennung; }

    static QStringList kontenIn(const QString& dn)
    {
        const AdsErgebnis alle = AdsSuchen(QStringLiteral("<") + LdapPfad(dn) +
                                           QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
        QStringList konten;
        for (const AdsDatensatz& d : alle.datensaetze)
            konten << d.text(QStringLiteral("sAMAccountName")).toLower();
        konten.sort();
        return konten;
    }

    static QStringList zeile(const QString& login, const QString& klasse)
    {
        QStringList z(49);
        z[0] = login;
        z[2] = QStringLiteral("Nach");
        z[3] = QStringLiteral("Vor");
        z[5] = klasse;
        return z;
    }

    // The import of four rows into the OU `ou` of sample `k` (logins of
    // their own per sample), with class OU and class group; the row
    // "v<k>" has an account another hand made where the import would put it.
    QStringList einrichten(const QString& ou, int k)
    {
        FensterRegister::alleEntladen();
        Form<frmImport>(); // loading the window empties the class list
        const QString s = QString::number(k);
        const QString klasse = name(QStringLiteral("k") + s);
        const QStringList logins{name(QStringLiteral("a") + s), name(QStringLiteral("b") + s),
                                 name(QStringLiteral("v") + s), name(QStringLiteral("c") + s)};
        AdsObjekt kou = AdsBinden(LdapPfad(ou)).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse);
        if (!kou.SetInfo())
            return {};
        AdsObjekt vorher = kou.Create(QStringLiteral("user"), QStringLiteral("CN=") + logins.at(2));
        vorher.Put(QStringLiteral("sAMAccountName"), logins.at(2));
        if (!vorher.SetInfo())
            return {};
        frmImport& e = Form<frmImport>();
        e.txtRechner->setText(Modul.Domaene);
        ImportNurKonten(e, LdapPfad(ou), QStringLiteral("Ende.log"));
        frmImportUserText& t = Form<frmImportUserText>();
        t.chkLeerzeichen->setChecked(false);
        t.chkSonderzeichen->setChecked(false);
        t.chkUmlaute->setChecked(false);
        t.chk20Zeichen->setChecked(false);
        t.optExistierendeUpdaten->setChecked(true);
        auto& m = Modul;
        m.Klassenliste[1] = klasse;
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.Konfiguration[144] = QStringLiteral("gg_");
        m.Konfiguration[145] = QStringLiteral("True");
        ImportTabelleSetzen({zeile(logins.at(0), klasse), zeile(logins.at(1), klasse), zeile(logins.at(2), klasse),
                             zeile(logins.at(3), klasse)},
                            ImportSpaltenDurchgehend(), m_s->ordner->datei(QStringLiteral("Import/schueler.txt")));
        return logins;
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
        Fehlereinspeisung::aus();
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_s.reset();
    }

    void stichprobe()
    {
        QList<int> punkte;
        {
            TestOu ou(QStringLiteral("importende"));
            QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
            const QStringList logins = einrichten(ou.dn(), 0);
            QVERIFY(!logins.isEmpty());
            const QStringList aufrufe = ImportBeendetBei(*m_s->meldungen, 0);
            QCOMPARE(kontenIn(ou.dn()).size(), 4);
            // The first and the last call, and each account's add.
            punkte << 1 << int(aufrufe.size());
            for (int i = 0; i < aufrufe.size(); ++i)
                if (aufrufe.at(i).startsWith(QStringLiteral("anlegen CN=")) &&
                    std::any_of(logins.cbegin(), logins.cend(), [&](const QString& l) {
                        return aufrufe.at(i).startsWith(QStringLiteral("anlegen CN=") + l + u',', Qt::CaseInsensitive);
                    }))
                    punkte << i + 1;
            QCOMPARE(punkte.size(), 5);
        }
        for (int k : std::as_const(punkte)) {
            TestOu ou(QStringLiteral("importende") + QString::number(k));
            QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
            const QStringList logins = einrichten(ou.dn(), k);
            QVERIFY(!logins.isEmpty());
            ImportBeendetBei(*m_s->meldungen, k);
            const QString was = QStringLiteral("beendet bei Aufruf ") + QString::number(k);
            // Another hand makes an account of a row's login the import has not made yet, elsewhere.
            const QString c = logins.at(3).toLower();
            const bool fremd = !kontenIn(ou.dn()).contains(c);
            if (fremd) {
                AdsObjekt anderes = AdsBinden(LdapPfad(ou.dn())).Create(QStringLiteral("user"), QStringLiteral("CN=") + c);
                anderes.Put(QStringLiteral("sAMAccountName"), c);
                QVERIFY(anderes.SetInfo());
            }
            FensterRegister::alleEntladen();
            NachImportlogLoeschen(*m_s->meldungen);
            QStringList soll{logins.at(2).toLower()};
            if (fremd)
                soll << c;
            soll.sort();
            QVERIFY2(kontenIn(ou.dn()) == soll, qPrintable(was + QStringLiteral(": ") + kontenIn(ou.dn()).join(u',')));
        }
    }
};

QTEST_MAIN(TstImportlaufEndeSamba)
#include "tst_importlauf_ende_samba.moc"
