// A real school's first import: the class export of the realistic school of
// the tests, read through the import window, the login-name and the class
// step with their defaults, and run. On the embedded domain the whole school
// of 900 pupils (accounts, class OUs and groups), on the Samba domain
// controller of the test script a smaller one with its home folders on the
// DC's SMB service (classes marked for the shared domain; skipped when none
// runs). The export in Windows-1252 is read as well. Checked afterwards
// in the directory: every row created or refused with its reason, names as in
// the file, unique ASCII logins of at most 20 characters, class groups with
// exactly their pupils, "normal account" 512, nothing left of a refused row,
// totals equal to what exists.
#include "hlp_ordnerumgebung.h"
#include "hlp_verzeichnisabbruch.h"
#include "support/testteile.h"

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "directory/kennwortrichtlinie.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "platform/adsi/adskennwort.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/importbediener.h"
#include "support/schulgenerator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

QVariantList werte(const QString& pfad, const QString& attribut)
{
    AdsObjekt o = AdsBinden(pfad);
    const QVariant v = o.gueltig() ? o.Get(attribut) : QVariant();
    return v.typeId() == QMetaType::QVariantList ? v.toList()
                                                 : (v.isValid() ? QVariantList{v} : QVariantList{});
}

} // namespace

class TstSchulimport : public QObject {
    Q_OBJECT

    std::unique_ptr<OrdnerUmgebung> m_u;

    QString schueler() const { return QStringLiteral("OU=Schueler,") + m_u->basisDn; }

    // The accounts below OU=Schueler by login, with their paths.
    QHash<QString, QString> konten() const
    {
        QHash<QString, QString> k;
        const AdsErgebnis e =
            AdsSuchen(QStringLiteral("<") + LdapPfad(schueler()) +
                      QStringLiteral(">;(objectClass=user);sAMAccountName,ADsPath;subtree"));
        for (const AdsDatensatz& d : e.datensaetze)
            k.insert(d.text(QStringLiteral("sAMAccountName")), d.text(QStringLiteral("ADsPath")));
        return k;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("samba") << true;
    }

    void init()
    {
        QFETCH_GLOBAL(bool, samba);
        m_u = std::make_unique<OrdnerUmgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        ObjektAnlegen(m_u->basisDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        Dateiserver& fs = DateiserverAktiv();
        QVERIFY(fs.ordnerErstellen(m_u->ort(QStringLiteral("D:\\Homes")), m_u->server).ok());
        QCOMPARE(fs.freigabeAnlegen(m_u->server, Freigabe{m_u->ort(QStringLiteral("Homes")),
                                                          m_u->ort(QStringLiteral("D:\\Homes")),
                                                          {},
                                                          -1,
                                                          0}),
                 0);
        ImportFensterEintragen();
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
        // The embedded domain's password hashes at test cost: 900 at the
        // program's cost take longer than the whole rest of the run.
        if (!samba)
            AdsKennwortKostenSetzen({1, 8192});
    }

    void cleanup()
    {
        AdsKennwortKostenSetzen(AdsKennwortStandardkosten());
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        BefehlsumgebungZuruecksetzen();
        m_u.reset();
    }

    // The file written below the program folder and read through the import
    // window: every row with four fields, as the file spells it, and the
    // reading's notes on the empty line, the short line and the repetition.
    void lesen(const Schulexport& schule, ImportBediener& bediener)
    {
        const QString pfad = m_u->datei(QStringLiteral("Import/schule.csv"));
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(schule.datei) == schule.datei.size());
        f.close();
        Modul.Konfiguration[3] = QStringLiteral("1");
        Modul.Importdatei = pfad;
        FensterZeigen(QStringLiteral("frmImportUserText"));
        QCOMPARE(Modul.ImportDaten.size(), schule.schueler.size());
        for (int i = 0; i < schule.schueler.size(); ++i)
            QCOMPARE(Modul.ImportDaten.at(i).Felder.join(u';'), schule.schueler.at(i).zeile());
        const QString lesefehler = bediener.gezeigt.join(u'\n');
        QVERIFY2(lesefehler.contains(
                     QStringLiteral("Leere Zeile in Importdatei! (Zeile %1)").arg(schule.leereZeile)),
                 qPrintable(lesefehler));
        QVERIFY(lesefehler.contains(
            QStringLiteral("Falsche Anzahl der Datenfelder in Zeile %1").arg(schule.falscheZeile)));
        QVERIFY(lesefehler.contains(QStringLiteral("Zeile %1 ist gleich Zeile %2")
                                        .arg(schule.schueler.at(schule.dublette).dateizeile)
                                        .arg(schule.schueler.at(schule.dubletteVon).dateizeile)));
    }

    // The export in Windows-1252 reads as the school wrote it (letters
    // outside the code page already their base letters).
    void ansiDatei()
    {
        QFETCH_GLOBAL(bool, samba);
        if (samba)
            QSKIP("das Lesen hängt nicht am Verzeichnis");
        ImportBediener bediener;
        lesen(SchuleErzeugen(true), bediener);
    }

    // The school read and run as an administrator would: the settings window
    // as a school fills it (home folders on the domain controller), the
    // login-name and class steps with their defaults; a domain asking for
    // complex passwords refuses the preset password before anything exists,
    // then the run goes with complex ones. The run's object, or null.
    const Importlauf* importieren(const Schulexport& schule, ImportBediener& bediener, bool samba)
    {
        frmImport& e = Form<frmImport>();
        e.txtContainer->setText(LdapPfad(schueler()));
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        e.chkCreateHome->setChecked(samba);
        e.txtHome->setText(m_u->ort(QStringLiteral("\\\\DC01\\Homes\\")));
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);
        // The groups' container as the first start's settings store it.
        Modul.Konfiguration[140] = LdapPfad(schueler());

        lesen(schule, bediener);
        if (QTest::currentTestFailed())
            return nullptr;
        frmImportUserText& t = Form<frmImportUserText>();
        KlassenexportZuordnen();
        // An account of another test run with the same login gets a number.
        t.optLaufendeNummer->setChecked(true);

        // The login-name step and the class step with their defaults; the class step starts the run.
        FensterZeigen(QStringLiteral("frmUserimportLoginnamen"));
        auto* login = qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
        if (!login)
            return nullptr;
        login->cmdWeiter->click();
        auto* klassen = qobject_cast<frmUserimportKlassen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportKlassen")));
        if (!klassen || !klassen->chkGruppeKlasse->isChecked())
            return nullptr;
        klassen->chkOrganisationseinheit->setChecked(true);
        bediener.gezeigt.clear();
        const qsizetype vorher = konten().size();
        klassen->cmdFertig->click();
        QCoreApplication::processEvents();

        if (KennwortRichtlinieLesen().komplex) {
            if (!bediener.gezeigt.join(u'\n').contains(QStringLiteral("Kennwortrichtlinie der Domäne|Das "
                                                                        "Geburtsdatum als Passwort erfüllt")) ||
                konten().size() != vorher)
                return nullptr;
            e.optKomplex->setChecked(true);
            e.txtZeichen->setText(QStringLiteral("10"));
            t.cmdStart->click();
        }
        return LetzterImportlauf();
    }

    // Every chosen row created (or completed) or refused with its reason,
    // names as in the file, unique ASCII logins of at most 20 characters, one
    // account per person, class groups with exactly their pupils, nothing
    // left of a refused row, totals equal to what exists.
    void schulePruefen(const Schulexport& schule, const Importlauf* lauf)
    {
        const auto& daten = Modul.ImportDaten;
        const QHash<QString, QString> vorhanden = konten();
        QSet<QString> logins;
        QSet<QString> personen;
        int gewaehlt = 0;
        QHash<QString, QSet<QString>> klassenmitglieder;
        for (int i = 0; i < daten.size(); ++i) {
            const SchulSchueler& p = schule.schueler.at(i);
            if (i == schule.dublette) {
                QVERIFY(!daten.at(i).Importieren);
                continue;
            }
            if (!daten.at(i).Importieren)
                continue;
            ++gewaehlt;
            const ImportErgebnis ergebnis = lauf->Ergebnisse.value(i + 1, ImportErgebnis::Keins);
            const QString zeile = QString::number(p.dateizeile) + u' ' + p.zeile();
            QVERIFY2(ergebnis == ImportErgebnis::Angelegt || ergebnis == ImportErgebnis::Aktualisiert ||
                         ergebnis == ImportErgebnis::Fehler,
                     qPrintable(zeile));
            if (ergebnis == ImportErgebnis::Fehler) {
                QVERIFY2(daten.at(i).ADsPath.isEmpty(), qPrintable(zeile));
                continue;
            }
            const QString l = daten.at(i).Login;
            QVERIFY2(l.size() <= 20 && !l.isEmpty(), qPrintable(zeile + u' ' + l));
            for (const QChar c : l)
                QVERIFY2(c.unicode() < 0x80, qPrintable(zeile + u' ' + l));
            QVERIFY2(!logins.contains(l.toLower()), qPrintable(zeile + u' ' + l));
            logins.insert(l.toLower());
            const QString konto = vorhanden.value(l);
            QVERIFY2(!konto.isEmpty(), qPrintable(zeile + u' ' + l));
            QCOMPARE(werte(konto, QStringLiteral("sn")).value(0).toString(), p.nachname);
            QCOMPARE(werte(konto, QStringLiteral("givenName")).value(0).toString(), p.vorname);
            QCOMPARE(werte(konto, QStringLiteral("userAccountControl")).value(0).toInt(), 512);
            klassenmitglieder[p.klasse].insert(AdsBinden(konto).DistinguishedName().toLower());
        }
        // One account per person: name, class and birth date.
        for (const QString& konto : vorhanden) {
            const QString person = werte(konto, QStringLiteral("sn")).value(0).toString() + u'|' +
                                   werte(konto, QStringLiteral("givenName")).value(0).toString() + u'|' +
                                   werte(konto, QStringLiteral("department")).value(0).toString() + u'|' +
                                   werte(konto, QStringLiteral("employeeID")).value(0).toString();
            QVERIFY2(!personen.contains(person), qPrintable(konto + u' ' + person));
            personen.insert(person);
        }
        // Refused rows name their reason in the result list.
        for (const QStringList& z : Form<frmProtokoll>().zeilenWerte())
            if (z.last().startsWith(QStringLiteral("Fehler! -> ")))
                QVERIFY2(z.last().size() > 14, qPrintable(z.join(u'|')));
        // Nothing left behind: the totals are what exists.
        QCOMPARE(vorhanden.size(), lauf->AngelegtAnzahl + lauf->AktualisiertAnzahl);
        QCOMPARE(lauf->AngelegtAnzahl + lauf->AktualisiertAnzahl + lauf->FehlgeschlagenAnzahl, gewaehlt);
        if (schule.ohneKlasse >= 0 && daten.at(schule.ohneKlasse).Importieren)
            QCOMPARE(lauf->Ergebnisse.value(schule.ohneKlasse + 1), ImportErgebnis::Fehler);

        // Each class group holds exactly the pupils of its class.
        for (auto it = klassenmitglieder.cbegin(); it != klassenmitglieder.cend(); ++it) {
            const QString gruppe = FindGroup(lauf->GruppenPraefix + it.key());
            QVERIFY2(gruppe != GruppeNichtGefunden, qPrintable(it.key()));
            QSet<QString> mitglieder;
            for (const QVariant& m : werte(gruppe, QStringLiteral("member")))
                mitglieder.insert(m.toString().toLower());
            QCOMPARE(mitglieder, it.value());
        }
    }

    void ersterImport()
    {
        QFETCH_GLOBAL(bool, samba);
        // The shared domain controller gets a smaller school with classes of
        // this run's own: every special row of the generated school (the
        // namesakes, twins, foreign letters, the long surname, the pupil
        // without a class, the repeated, empty and short lines) and a few
        // ordinary pupils, each with its home share on the DC;
        // KAV_SCHULIMPORT_SAMBA=900 imports the whole school there (some minutes).
        const int sambaAnzahl = qEnvironmentVariableIsSet("KAV_SCHULIMPORT_SAMBA")
                                    ? qBound(24, qEnvironmentVariableIntValue("KAV_SCHULIMPORT_SAMBA"), 900)
                                    : 24;
        const Schulexport schule =
            samba ? SchuleErzeugen(false, sambaAnzahl, qBound(4, sambaAnzahl / 26, 34), 4711, m_u->kennung)
                  : SchuleErzeugen(false);
        ImportBediener bediener;
        if (!samba) {
            // The embedded domain asks for what a domain controller asks for.
            AdsObjekt d = AdsBinden(LdapPfad(m_u->basisDn));
            QVERIFY(d.Put(QStringLiteral("pwdProperties"), 1) && d.SetInfo());
        }
        const Importlauf* lauf = importieren(schule, bediener, samba);
        QVERIFY2(lauf, qPrintable(bediener.gezeigt.join(u'\n')));
        QVERIFY2(lauf->AngelegtAnzahl > 0, qPrintable(bediener.gezeigt.join(u'\n')));
        QCOMPARE(lauf->AktualisiertAnzahl, 0);
        schulePruefen(schule, lauf);
        const int gewaehlt = int(std::count_if(Modul.ImportDaten.cbegin(), Modul.ImportDaten.cend(),
                                               [](const ImportDatenzeile& z) { return z.Importieren; }));
        QVERIFY(lauf->AngelegtAnzahl >= gewaehlt - 3);
    }

    // The domain controller stops answering in the middle of the run (its
    // line cut after a number of accounts): the run stops after that row
    // with one message, its counts are what exists, the accounts made are in
    // their class groups as far as the directory let them. Back again, the
    // same file into the same container completes the accounts made instead
    // of numbering second ones: one account per pupil, each in its class group.
    void abbruchUndNeustart()
    {
        QFETCH_GLOBAL(bool, samba);
        // On the shared DC the special rows and a few ordinary pupils, as in ersterImport.
        const Schulexport schule = samba ? SchuleErzeugen(false, 24, 4, 815, m_u->kennung)
                                         : SchuleErzeugen(false, 120, 5, 815);
        const int nach = samba ? 15 : 50;
        ImportBediener bediener;
        std::unique_ptr<TcpRelais> relais;
        AdsAbbruchNachKonten* dc = nullptr;
        if (samba) {
            // The directory reached through a relay that is cut after the n-th account.
            relais = std::make_unique<TcpRelais>(quint16(636));
            LdapEinstellung e = SambaEinstellung();
            e.server = QStringLiteral("ldaps://127.0.0.1:%1").arg(relais->port());
            TcpRelais* r = relais.get();
            dc = new AdsAbbruchNachKonten(nach, std::make_unique<AdsLdap>(e, SambaKennwort()), [r] { r->trennen(); });
        } else {
            AdsObjekt d = AdsBinden(LdapPfad(m_u->basisDn));
            QVERIFY(d.Put(QStringLiteral("pwdProperties"), 1) && d.SetInfo());
            dc = new AdsAbbruchNachKonten(nach);
        }
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        // The test's own directory goes again whatever way the test ends.
        struct Zurueck {
            bool samba;
            ~Zurueck() { AdsBackendSetzen(samba ? AdsBackendAusEinstellung() : nullptr); }
        } zurueck{samba};
        const auto wieder = [&] {
            if (relais)
                relais->oeffnen();
            dc->wieder();
        };

        const Importlauf* lauf = importieren(schule, bediener, samba);
        wieder();
        QVERIFY2(lauf, qPrintable(bediener.gezeigt.join(u'\n')));
        QCOMPARE(lauf->ImportAbbruch, 4);
        QVERIFY(dc->angelegt >= nach);
        const QString gezeigt = bediener.gezeigt.join(u'\n');
        QCOMPARE(gezeigt.count(QStringLiteral("|Der Domänencontroller antwortet nicht mehr")), 1);
        QVERIFY(lauf->NichtErreichtAnzahl > 0);
        // What exists is what the run counts.
        QCOMPARE(konten().size(), lauf->AngelegtAnzahl);
        QVERIFY(lauf->AngelegtAnzahl > 0);
        const int ersteAnzahl = lauf->AngelegtAnzahl;

        // The rerun through the directory that is back.
        FensterRegister::alleEntladen();
        bediener.gezeigt.clear();
        lauf = importieren(schule, bediener, samba);
        QVERIFY2(lauf, qPrintable(bediener.gezeigt.join(u'\n')));
        QCOMPARE(lauf->ImportAbbruch, 0);
        QCOMPARE(lauf->AktualisiertAnzahl, ersteAnzahl);
        schulePruefen(schule, lauf);
    }
};

KAV_TEST_MAIN(TstSchulimport)
#include "tst_schulimport.moc"
