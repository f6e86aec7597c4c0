// The user import ended at each changing directory call, as a killed
// process or a domain controller gone ends it: after a restart the deletion
// by that import's log leaves no account the import made, and an account of
// a row's login another hand made stays.
#include "hlp_importlauf.h"

#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "cleanup/importlogdatei.h"
#include "cleanup/importlogloeschen.h"
#include "core/eigenedatei.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

const QString Basis = QStringLiteral("DC=schule,DC=local");
const QString Schueler = QStringLiteral("OU=Schueler,DC=schule,DC=local");
const QString Andere = QStringLiteral("OU=Andere,DC=schule,DC=local");

QStringList kontenIn(const QString& dn)
{
    const AdsErgebnis alle =
        AdsSuchen(QStringLiteral("<") + LdapPfad(dn) + QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
    QStringList konten;
    for (const AdsDatensatz& d : alle.datensaetze)
        konten << d.text(QStringLiteral("sAMAccountName"));
    konten.sort();
    return konten;
}

QStringList zeile(const QString& login, const QString& klasse)
{
    QStringList z(49);
    z[0] = login;
    z[2] = QStringLiteral("Nach_") + login;
    z[3] = QStringLiteral("Vor");
    z[5] = klasse;
    return z;
}

} // namespace

class TstImportlaufEnde : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    frmImport& e() { return Form<frmImport>(); }
    frmImportUserText& t() { return Form<frmImportUserText>(); }

    // A fresh domain with the pupil "vorher" made by another hand where the
    // import would put it, and the import of four rows set up: class OUs and
    // class groups, existing accounts updated.
    void einrichten()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
        m_dom = std::make_unique<TestDomaene>();
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Andere"));
        ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(QStringLiteral("OU=5a,") + Schueler, QStringLiteral("user"), QStringLiteral("CN=vorher"),
                      QStringLiteral("vorher"));
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        e().txtContainer->setText(LdapPfad(Schueler));
        e().txtLogfile->setText(QStringLiteral("Import.log"));
        e().chkCreateHome->setChecked(false);
        e().chkCreateProfile->setChecked(false);
        e().chkGemeinsamesProfil->setChecked(false);
        e().chkDiskquota->setChecked(false);
        e().chkPasswort->setChecked(false);
        e().chkLoginzeiten->setChecked(false);
        e().lstExportGruppen->clear();
        e().chkAlleWorkstations->setChecked(true);
        t().chkLeerzeichen->setChecked(false);
        t().optExistierendeUpdaten->setChecked(true);
        m.Klassenliste[1] = QStringLiteral("5a");
        m.Klassenliste[2] = QStringLiteral("5b");
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        m.Konfiguration[144] = QStringLiteral("lg_");
        m.Konfiguration[145] = QStringLiteral("False");
        m.Konfiguration[140] = LdapPfad(Schueler);
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
        ImportTabelleSetzen({zeile(QStringLiteral("ab"), QStringLiteral("5a")),
                             zeile(QStringLiteral("cd"), QStringLiteral("5b")),
                             zeile(QStringLiteral("vorher"), QStringLiteral("5a")),
                             zeile(QStringLiteral("ef"), QStringLiteral("5a"))},
                            ImportSpaltenDurchgehend(), m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
    }

    // The run with the k-th changing call ending the process right after it
    // acted (k = 0: no call fails); the calls counted.
    int laufen(int k)
    {
        Fehlereinspeisung::setzen(k, Fehlereinspeisung::Art::ZugriffVerweigert, Fehlereinspeisung::Form::Ende);
        try {
            ImportStarten(m_dom->meldungen, {MB::AntwortOK, MB::AntwortOK, MB::AntwortOK});
        } catch (const Fehlereinspeisung::Prozessende&) {
        }
        const int n = Fehlereinspeisung::gezaehlt();
        Fehlereinspeisung::aus();
        // What a new process would not inherit.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        Modul.AbbruchGewuenscht = false;
        return n;
    }

private slots:
    void cleanup()
    {
        Fehlereinspeisung::aus();
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_dom.reset();
    }

    void jederAufruf()
    {
        einrichten();
        const int n = laufen(0);
        QCOMPARE(kontenIn(Schueler), (QStringList{"ab", "cd", "ef", "vorher"}));
        QVERIFY(n > 8);
        for (int k = 1; k <= n; ++k) {
            einrichten();
            laufen(k);
            const QString was = QStringLiteral("beendet bei Aufruf ") + QString::number(k);
            const QString log = LetzterImportlauf() ? LetzterImportlauf()->ImportlogPfad : QString();
            // Another hand makes an account of a row's login the import has not made yet.
            const bool fremd = !kontenIn(Schueler).contains(QStringLiteral("ef"));
            if (fremd)
                ObjektAnlegen(Andere, QStringLiteral("user"), QStringLiteral("CN=ef"), QStringLiteral("ef"));
            FensterRegister::alleEntladen();
            if (!log.isEmpty()) {
                const EigeneDateiGelesen inhalt = EigeneDateiLesen(log);
                const ImportlogVermerk vermerk = ImportlogVermerkLesen(log);
                m_dom->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
                // Its result is the state read below.
                (void)ImportlogUserLoeschen(LogeintraegeLesen(inhalt.inhalt).eintraege,
                                            UserLoeschOptionen{false, false, false}, false, vermerk);
            }
            QVERIFY2(kontenIn(Schueler) == QStringList{QStringLiteral("vorher")},
                     qPrintable(was + QStringLiteral(": ") + kontenIn(Schueler).join(u',')));
            QCOMPARE(kontenIn(Andere), fremd ? QStringList{QStringLiteral("ef")} : QStringList());
        }
    }
};

QTEST_MAIN(TstImportlaufEnde)
#include "tst_importlauf_ende.moc"
