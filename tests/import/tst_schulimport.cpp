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

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "directory/kennwortrichtlinie.h"
#include "directory/suche.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "platform/adsi/adskennwort.h"
#include "support/schulgenerator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Answers as an administrator would: no summary, no stored settings, go on
// after errors and ignore the rest, no log viewer; yes to everything else.
class Bediener : public MeldungsAnzeige {
public:
    Bediener() : m_vorher(MeldungsAnzeigeAktuell()) { MeldungsAnzeigeSetzen(this); }
    ~Bediener() override { MeldungsAnzeigeSetzen(m_vorher); }
    int zeigen(const QString& text, int, const QString& titel) override
    {
        gezeigt << titel + u'|' + text;
        for (const char* nein :
             {"Zusammenfassung", "Wollen Sie", "Es sind Fehler", "Alle aktuellen Importeinstellungen"})
            if (text.startsWith(QLatin1String(nein)))
                return MB::AntwortNo;
        return MB::AntwortYes;
    }
    QStringList gezeigt;

private:
    MeldungsAnzeige* m_vorher;
};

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
            QSKIP(qPrintable(m_u->grund));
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
    void lesen(const Schulexport& schule, Bediener& bediener)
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
        Bediener bediener;
        lesen(SchuleErzeugen(true), bediener);
    }

    void ersterImport()
    {
        QFETCH_GLOBAL(bool, samba);
        // The shared domain controller gets a smaller school with classes of
        // this run's own; KAV_SCHULIMPORT_SAMBA=900 imports the whole school
        // there (some minutes).
        const int sambaAnzahl = qEnvironmentVariableIsSet("KAV_SCHULIMPORT_SAMBA")
                                    ? qBound(40, qEnvironmentVariableIntValue("KAV_SCHULIMPORT_SAMBA"), 900)
                                    : 40;
        const Schulexport schule =
            samba ? SchuleErzeugen(false, sambaAnzahl, qBound(4, sambaAnzahl / 26, 34), 4711, m_u->kennung)
                  : SchuleErzeugen(false);
        Bediener bediener;
        if (!samba) {
            // The embedded domain asks for what a domain controller asks for.
            AdsObjekt d = AdsBinden(LdapPfad(m_u->basisDn));
            QVERIFY(d.Put(QStringLiteral("pwdProperties"), 1) && d.SetInfo());
        }

        // The settings window as a school fills it: container and (on the
        // domain controller) home folders.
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
            return;
        frmImportUserText& t = Form<frmImportUserText>();
        BenutzerimportFelderSetzen();
        Modul.ZielfeldAnzahl = 49;
        Modul.Feldzuordnungen[3].Spalte = 1;
        Modul.Feldzuordnungen[4].Spalte = 2;
        Modul.Feldzuordnungen[6].Spalte = 3;
        Modul.Feldzuordnungen[5].Spalte = 4;
        // An account of another test run with the same login gets a number.
        t.optLaufendeNummer->setChecked(true);

        // The login-name step and the class step with their defaults; the class step starts the run.
        FensterZeigen(QStringLiteral("frmUserimportLoginnamen"));
        auto* login = qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
        QVERIFY(login);
        login->cmdWeiter->click();
        auto* klassen = qobject_cast<frmUserimportKlassen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportKlassen")));
        QVERIFY(klassen);
        QVERIFY(klassen->chkGruppeKlasse->isChecked());
        klassen->chkOrganisationseinheit->setChecked(true);
        bediener.gezeigt.clear();
        klassen->cmdFertig->click();
        QCoreApplication::processEvents();

        // The preset password (the birth date) is refused before anything exists.
        const KennwortRichtlinie richtlinie = KennwortRichtlinieLesen();
        if (richtlinie.komplex) {
            QVERIFY2(
                bediener.gezeigt.join(u'\n').contains(QStringLiteral("Kennwortrichtlinie der Domäne|Das "
                                                                     "Geburtsdatum als Passwort erfüllt")),
                qPrintable(bediener.gezeigt.join(u'\n')));
            QCOMPARE(konten().size(), 0);
            e.optKomplex->setChecked(true);
            e.txtZeichen->setText(QStringLiteral("10"));
            t.cmdStart->click();
        }
        const Importlauf* lauf = LetzterImportlauf();
        QVERIFY(lauf);
        QVERIFY2(lauf->AngelegtAnzahl > 0, qPrintable(bediener.gezeigt.join(u'\n')));

        // Every chosen row created or refused with its reason.
        const auto& daten = Modul.ImportDaten;
        const QHash<QString, QString> vorhanden = konten();
        QSet<QString> logins;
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
            QVERIFY2(ergebnis == ImportErgebnis::Angelegt || ergebnis == ImportErgebnis::Fehler,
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
        // Refused rows name their reason in the result list.
        for (const QStringList& z : Form<frmProtokoll>().zeilenWerte())
            if (z.last().startsWith(QStringLiteral("Fehler! -> ")))
                QVERIFY2(z.last().size() > 14, qPrintable(z.join(u'|')));
        // Nothing left behind: the totals are what exists.
        QCOMPARE(vorhanden.size(), lauf->AngelegtAnzahl);
        QCOMPARE(lauf->AngelegtAnzahl + lauf->FehlgeschlagenAnzahl, gewaehlt);
        QVERIFY(lauf->AngelegtAnzahl >= gewaehlt - 3);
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
};

QTEST_MAIN(TstSchulimport)
#include "tst_schulimport.moc"
