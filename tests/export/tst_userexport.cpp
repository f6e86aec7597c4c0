// The user export on the embedded domain: the thirteen values of an account,
// the text file byte for byte (header only, an account that cannot be read,
// an entry not found between two, values with ";" and a quote, a character
// beyond Windows-1252, a file replaced, the picker closed, a folder that is
// not there), the sheet read back from its .xlsx file, and the window's
// lists (caches, "[ALLE USER]" before and after sorting, doubles, re-read).
#include "hlp_export.h"

#include "app/appfenster.h"
#include "app/auswahlbaum.h"
#include "app/dateizeigen.h"
#include "app/fenster.h"
#include "core/state.h"
#include "export/export.h"
#include "export/frmUserAuswahlExport.h"
#include "export/userexport.h"
#include "platform/adsi/adsnamen.h"
#include "support/adsweiterleitung.h"
#include "support/dateimodus.h"
#include "support/tabellentest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

using namespace exporttest;

namespace {

const QByteArray kKopf = "Loginname;Nachname;Vorname;Beschreibung;HomeDrive;Home;Profil;ADsPath;UPN;Voller "
                         "Name;Name;Loginskript;Login-Workstations\r\n";

// Reads one entry once and refuses it afterwards, as a directory does when
// the account is found and then cannot be bound (rights changed, deleted).
class LesenVerweigert : public AdsWeiterleitung {
public:
    explicit LesenVerweigert(QString dn) : m_dn(std::move(dn)) {}
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& aus) override
    {
        if (dn.compare(m_dn, Qt::CaseInsensitive) == 0 && ++m_gelesen > 1)
            return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
        return AdsWeiterleitung::lesen(s, dn, aus);
    }

private:
    QString m_dn;
    int m_gelesen = 0;
};

QTreeWidgetItem* knotenMitText(QTreeWidgetItem* k, const QString& text)
{
    if (k->text(0) == text)
        return k;
    for (int i = 0; i < k->childCount(); ++i)
        if (QTreeWidgetItem* t = knotenMitText(k->child(i), text))
            return t;
    return nullptr;
}

QStringList eintraege(const QListWidget* l)
{
    QStringList e;
    for (int i = 0; i < l->count(); ++i)
        e << l->item(i)->text();
    return e;
}

} // namespace

class TstUserexport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    TabellenRecorder m_anwendung;
    QString m_wurzel, m_klasse;
    Konto m_anna, m_ben, m_clara;

    QString exportOrdner() const { return QDir::cleanPath(m_d->ordner.datei(QStringLiteral("Export"))); }
    QString exportDatei() const { return exportOrdner() + QStringLiteral("/export_users.csv"); }

    frmUserAuswahlExport& fenster(const QStringList& liste)
    {
        frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
        f.lstExport->clear();
        f.lstExport->addItems(liste);
        return f;
    }

    QByteArray zeile(const Konto& k) const { return k.werte.join(u';').toLatin1() + "\r\n"; }

    // The text export of the list with the picker saving at `name` and the answers.
    void textExport(const QStringList& liste,
                    const QList<int>& antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo},
                    const QString& name = QStringLiteral("export_users.csv"))
    {
        frmUserAuswahlExport& f = fenster(liste);
        m_d->meldungen.antworten = antworten;
        pickerDruecken("cmdSpeichern", exportOrdner(), name);
        f.cmdUser2Text->click();
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        ExportFensterEintragen();
    }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        QDir().mkpath(exportOrdner());
        Exportdatei.clear();
        m_anwendung.geoeffnet.clear();
        m_anwendung.startbar = true;
        TabellenAnwendungSetzen(&m_anwendung);
        TabellenOrdnerSetzen(m_d->ordner.datei(QStringLiteral("Tabellen")));
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        m_wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString schueler =
            ObjektAnlegen(m_wurzel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"))
                .DistinguishedName();
        m_klasse = ObjektAnlegen(schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"))
                       .DistinguishedName();
        m_anna = vollerUser(m_klasse, QStringLiteral("Anna"), QStringLiteral("Berger"),
                            QStringLiteral("berger.anna"));
        m_ben =
            vollerUser(m_klasse, QStringLiteral("Ben"), QStringLiteral("Wolf"), QStringLiteral("wolf.ben"));
        m_clara = vollerUser(m_klasse, QStringLiteral("Clara"), QStringLiteral("Koch"),
                             QStringLiteral("koch.clara"));
        AdsObjekt g = ObjektAnlegen(m_wurzel, QStringLiteral("group"), QStringLiteral("CN=Klasse5a"),
                                    QStringLiteral("Klasse5a"));
        QVERIFY(g.Add(LdapPfad(m_anna.dn)));
        QVERIFY(g.Add(LdapPfad(m_ben.dn)));
        m_d->meldungen.gezeigt.clear();
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        TabellenAnwendungSetzen(nullptr);
        TabellenOrdnerSetzen({});
        AdsBackendSetzen(nullptr);
        m_d.reset();
    }

    // The thirteen values, each read on its own: an account without the
    // optional ones gives empty fields.
    void lesen()
    {
        QStringList werte;
        QVERIFY(UserExportLesen(m_anna.login, werte));
        QCOMPARE(werte, m_anna.werte);
        ObjektAnlegen(m_klasse, QStringLiteral("user"), QStringLiteral("CN=Leer Lea"),
                      QStringLiteral("leer.lea"));
        QVERIFY(UserExportLesen(QStringLiteral("leer.lea"), werte));
        QCOMPARE(werte.size(), 13);
        QCOMPARE(werte.at(0), QStringLiteral("leer.lea"));
        QCOMPARE(werte.at(10), QStringLiteral("CN=Leer Lea"));
        for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 11, 12})
            QVERIFY2(werte.at(i).isEmpty(), qPrintable(QString::number(i)));
        // "*" is a name, not a wildcard.
        QVERIFY(!UserExportLesen(QStringLiteral("*"), werte));
        QVERIFY(!UserExportLesen(QStringLiteral("gibt.es.nicht"), werte));
    }

    void textdatei_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("beschreibung"); // of Clara; empty: unchanged
        QTest::addColumn<QString>("nachname");     // of Clara; empty: unchanged
        QTest::addColumn<QByteArray>("erwartet");  // "{anna}" ... stand for the accounts' lines
        QTest::newRow("nur Kopf") << QStringList{"gibt.es.nicht"} << ""
                                  << "" << kKopf;
        QTest::newRow("nicht gefunden zwischen zwei")
            << QStringList{"berger.anna", "niemand", "wolf.ben"} << ""
            << "" << kKopf + "{anna}{ben}";
        QTest::newRow("doppelt") << QStringList{"wolf.ben", "wolf.ben"} << ""
                                 << "" << kKopf + "{ben}{ben}";
        QTest::newRow("Semikolon und Anführungszeichen")
            << QStringList{"koch.clara"} << "Klasse 5a; \"Streitschlichter\""
            << "" << QByteArray();
        QTest::newRow("außerhalb Windows-1252") << QStringList{"koch.clara"} << ""
                                                << "Şahin" << QByteArray();
    }
    void textdatei()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, beschreibung);
        QFETCH(QString, nachname);
        QFETCH(QByteArray, erwartet);
        AdsObjekt c = AdsBinden(LdapPfad(m_clara.dn));
        if (!beschreibung.isEmpty())
            c.Put(QStringLiteral("description"), beschreibung);
        if (!nachname.isEmpty())
            c.Put(QStringLiteral("sn"), nachname);
        QVERIFY(c.SetInfo());
        textExport(liste);

        if (!beschreibung.isEmpty()) {
            QStringList w = m_clara.werte;
            w[3] = QStringLiteral("\"Klasse 5a; \"\"Streitschlichter\"\"\"");
            erwartet = kKopf + w.join(u';').toLatin1() + "\r\n";
        } else if (!nachname.isEmpty()) {
            QStringList w = m_clara.werte;
            w[1] = nachname;
            // The program's text files keep such a name whole: UTF-8 with its mark.
            erwartet = "\xEF\xBB\xBF" + kKopf + w.join(u';').toUtf8() + "\r\n";
        } else {
            erwartet.replace("{anna}", zeile(m_anna)).replace("{ben}", zeile(m_ben));
        }
        QFile f(exportDatei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), erwartet);
        QCOMPARE(Dateimodus(exportDatei()), 0600);

        const auto& g = m_d->meldungen.gezeigt;
        QCOMPARE(g.size(), 3);
        QCOMPARE(g.at(0).text, QStringLiteral("Soll der Export gestartet werden?"));
        QCOMPARE(g.at(0).titel, QStringLiteral("Export von Usern"));
        QCOMPARE(g.at(1).titel, QStringLiteral("Exportdatei erstellt!"));
        QVERIFY(g.at(1).text.startsWith(QStringLiteral("Exportdatei: ") +
                                        QDir::toNativeSeparators(exportDatei()) +
                                        QStringLiteral(" erfolgreich angelegt!")));
        // The entries not found are named, as the sheet's closing message does.
        for (const QString& l : liste) {
            const bool gefunden = l != u"niemand" && l != u"gibt.es.nicht";
            QCOMPARE(g.at(1).text.contains(QStringLiteral("User ") + l + QStringLiteral(" wurde nicht")),
                     !gefunden);
        }
        QCOMPARE(g.at(2).text, QStringLiteral("Soll ich die Exportdatei zur Kontrolle öffnen?"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserAuswahlExport")));
    }

    // Yes to the last question shows the file with the desktop's program for it.
    void zurKontrolleOeffnen()
    {
        QStringList geoeffnet;
        DesktopSetzen({[](const QString&) { return true; },
                       [&geoeffnet](const QString& pfad) {
                           geoeffnet << pfad;
                           return true;
                       }});
        textExport({QStringLiteral("berger.anna")}, {MB::AntwortYes, MB::AntwortOK, MB::AntwortYes});
        DesktopSetzen({});
        QCOMPARE(geoeffnet, QStringList{exportDatei()});
    }

    // An account the search finds but that cannot be bound: 12 separators.
    void nichtLesbar()
    {
        AdsBackendSetzen(std::make_unique<LesenVerweigert>(m_ben.dn));
        textExport({QStringLiteral("wolf.ben"), QStringLiteral("berger.anna")});
        QFile f(exportDatei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kKopf + ";;;;;;;;;;;;\r\n" + zeile(m_anna));
    }

    // A file of that name is replaced; closing the picker without saving, or
    // answering No, writes nothing and leaves the window open.
    void ersetzenUndAbbrechen()
    {
        m_d->ordner.schreiben(QStringLiteral("Export/export_users.csv"), "alter Inhalt\r\n");
        frmUserAuswahlExport& f = fenster({QStringLiteral("berger.anna")});
        pickerDruecken("cmdZurück");
        f.cmdUser2Text->click();
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
        m_d->meldungen.antworten = {MB::AntwortNo};
        pickerDruecken("cmdSpeichern", exportOrdner(), QStringLiteral("export_users.csv"));
        f.cmdUser2Text->click();
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Export/export_users.csv")),
                 QByteArray("alter Inhalt\r\n"));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmUserAuswahlExport")));

        textExport({QStringLiteral("berger.anna")});
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Export/export_users.csv")), kKopf + zeile(m_anna));
        // The replaced file is the owner's alone, like the sheets.
        QCOMPARE(Dateimodus(exportDatei()), 0600);
    }

    // A file that cannot be written is reported with its path and why; the
    // window stays open.
    void schreibfehler()
    {
        textExport({QStringLiteral("berger.anna")}, {MB::AntwortYes, MB::AntwortOK},
                   QStringLiteral("fehlt/export.csv"));
        const auto& g = m_d->meldungen.gezeigt;
        QCOMPARE(g.size(), 2);
        QCOMPARE(g.at(1).stil, MB::Critical);
        QVERIFY2(g.at(1).text.contains(QDir::toNativeSeparators(exportOrdner() + QStringLiteral("/fehlt"))),
                 qPrintable(g.at(1).text));
        QVERIFY(!g.at(1).text.contains(QStringLiteral("erfolgreich")));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmUserAuswahlExport")));
    }

    void leereListe()
    {
        frmUserAuswahlExport& f = fenster({});
        const QString titel = f.sevXPForm1->text();
        f.cmdUser2Text->click();
        f.cmdUser2Excel->click();
        const QString m =
            QStringLiteral("48|Keine User in Auswahl|Bitte erst die zu exportierenden User auswählen!");
        QCOMPARE(m_d->meldungen.abholen(), (QStringList{m, m}));
        // The export's wait caption goes with the export.
        QCOMPARE(f.sevXPForm1->text(), titel);
    }

    // The sheet read back: widths, headers, the band over A1:N1, rows of the
    // found accounts side by side, the closing message with the count and
    // the entry not found.
    void tabelle()
    {
        frmUserAuswahlExport& f =
            fenster({QStringLiteral("berger.anna"), QStringLiteral("niemand"), QStringLiteral("wolf.ben")});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdUser2Excel->click();
        QCOMPARE(m_anwendung.geoeffnet.size(), 1);
        const Mappe m = MappeLesen(m_anwendung.geoeffnet.first());
        const QList<double> breiten{20, 20, 20, 30, 5, 30, 30, 40, 30, 30, 20, 20, 30};
        for (int s = 1; s <= 13; ++s)
            QVERIFY2(qAbs(m.spalten.value(s).first - breiten.at(s - 1)) < 1, qPrintable(QString::number(s)));
        const QStringList kopf{
            "samAccountName", "sn",          "GivenName",       "Description",       "HomeDrive",
            "HomeDirectory",  "ProfilePath", "ADsPath",         "UserPrincipalName", "DisplayName",
            "Name",           "ScriptPath",  "UserWorkstations"};
        for (int s = 0; s < 13; ++s) {
            const QString spalte = QString(QChar(u'A' + s));
            QCOMPARE(m.zellen.value(spalte + u'1'), kopf.at(s));
            QCOMPARE(m.zellen.value(spalte + u'2'), m_anna.werte.at(s));
            QCOMPARE(m.zellen.value(spalte + u'3'), m_ben.werte.at(s));
        }
        // N1 is empty but carries the band like A1 to M1; A2 does not.
        QVERIFY(!m.zellen.contains(QStringLiteral("N1")));
        QVERIFY(!m.stile.value(QStringLiteral("N1")).isEmpty());
        QCOMPARE(m.stile.value(QStringLiteral("N1")), m.stile.value(QStringLiteral("A1")));
        QCOMPARE(m.stile.value(QStringLiteral("M1")), m.stile.value(QStringLiteral("A1")));
        QVERIFY(m.stile.value(QStringLiteral("A2")) != m.stile.value(QStringLiteral("A1")));
        QVERIFY(!m.zellen.contains(QStringLiteral("A4")));

        const auto& g = m_d->meldungen.gezeigt;
        QCOMPARE(g.size(), 2);
        QCOMPARE(g.at(0).titel, QStringLiteral("Export der Containerobjekte"));
        QCOMPARE(g.at(1).titel, QStringLiteral("Fehler beim Export"));
        QCOMPARE(g.at(1).text,
                 QStringLiteral("2 User nach Excel exportiert!\r\n\r\nFehler aufgetreten:\r\nUser niemand "
                                "wurde nicht im Active Directory gefunden! - Stimmen Loginname und "
                                "Netbios-Benutzername überein?\r\n"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserAuswahlExport")));
    }

    void tabelleEinUser()
    {
        frmUserAuswahlExport& f = fenster({QStringLiteral("koch.clara")});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdUser2Excel->click();
        QCOMPARE(m_d->meldungen.gezeigt.last().text,
                 QStringLiteral(
                     "1 User nach Excel exportiert!\r\nNicht vergessen die Exceldatei zu speichern..."));
        QCOMPARE(m_d->meldungen.gezeigt.last().titel, QString());
    }

    // No program shows the workbook and none can be started: the message,
    // the window stays with its title; No to the question writes nothing.
    void tabelleOhneProgramm()
    {
        frmUserAuswahlExport& f = fenster({QStringLiteral("koch.clara")});
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.cmdUser2Excel->click();
        QVERIFY(m_anwendung.geoeffnet.isEmpty());
        m_anwendung.startbar = false;
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdUser2Excel->click();
        QCOMPARE(m_d->meldungen.gezeigt.last().text,
                 QStringLiteral("Kann Excel auf diesem Rechner nicht starten!"));
        QCOMPARE(m_d->meldungen.gezeigt.last().stil, MB::Critical);
        QVERIFY(FensterRegister::finden(QStringLiteral("frmUserAuswahlExport")));
    }

    // ------------------------------------------------------------ the window

    // Without caches the opening reads the directory and writes both files;
    // with them it reads nothing; "Automatisch neu einlesen" reads again.
    void caches()
    {
        QVERIFY(!QFile::exists(m_d->ordner.datei(QStringLiteral("Config/Sammel_AD_objects.dat"))));
        {
            frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
            QCOMPARE(f.lstGruppen->item(0)->text(), QStringLiteral("[ALLE USER]"));
            QVERIFY(eintraege(f.lstGruppen).contains(QStringLiteral("Klasse5a")));
            QVERIFY(knotenMitText(f.tree1->topLevelItem(0), QStringLiteral("koch.clara")));
            QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Auswahl von Usern"));
            QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("0 User in Auswahl"));
            // Ticked at first; the window state keeps it cleared.
            QVERIFY(f.chkAutoEinlesen->isChecked());
            f.chkAutoEinlesen->setChecked(false);
            FensterRegister::alleEntladen();
        }
        QVERIFY(QFile::exists(m_d->ordner.datei(QStringLiteral("Config/Sammel_AD_objects.dat"))));
        QVERIFY(QFile::exists(m_d->ordner.datei(QStringLiteral("Config/Sammel_list_gruppen.dat"))));
        // The cache stands for the directory until it is read again.
        QVERIFY(AdsBinden(LdapPfad(m_clara.dn)).DeleteObject());
        {
            frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
            QVERIFY(!f.chkAutoEinlesen->isChecked());
            QVERIFY(knotenMitText(f.tree1->topLevelItem(0), QStringLiteral("koch.clara")));
            f.chkAutoEinlesen->setChecked(true);
            FensterRegister::alleEntladen();
        }
        frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
        QVERIFY(f.chkAutoEinlesen->isChecked());
        QVERIFY(!knotenMitText(f.tree1->topLevelItem(0), QStringLiteral("koch.clara")));
        QVERIFY(knotenMitText(f.tree1->topLevelItem(0), QStringLiteral("wolf.ben")));
    }

    // A list saved in the bulk changes' chooser is there when the window opens.
    void gespeicherteListe()
    {
        m_d->ordner.schreiben(QStringLiteral("Config/Sammel_list_export.dat"), "wolf.ben\r\nberger.anna\r\n");
        frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
        QCOMPARE(eintraege(f.lstExport), (QStringList{"wolf.ben", "berger.anna"}));
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("2 User in Auswahl"));
    }

    // "[ALLE USER]" first ends the take-over: every account once, the ticked
    // nodes and later groups not looked at. After sorting the group before
    // it has added its members first, and they stand twice.
    void alleUser()
    {
        frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
        QTreeWidgetItem* ben = knotenMitText(f.tree1->topLevelItem(0), QStringLiteral("wolf.ben"));
        QVERIFY(ben);
        ben->setCheckState(0, Qt::Checked);
        for (int i = 0; i < f.lstGruppen->count(); ++i)
            f.lstGruppen->item(i)->setSelected(f.lstGruppen->item(i)->text() == u"[ALLE USER]" ||
                                               f.lstGruppen->item(i)->text() == u"Klasse5a");
        QCOMPARE(f.lstGruppen->item(0)->text(), QStringLiteral("[ALLE USER]"));
        f.cmdGruppeOK->click();
        const QStringList alle = eintraege(f.lstExport);
        QCOMPARE(alle.count(QStringLiteral("wolf.ben")), 1);
        QCOMPARE(alle.count(QStringLiteral("berger.anna")), 1);
        QVERIFY(alle.contains(QStringLiteral("koch.clara")));
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Export User"));
        QCOMPARE(f.lblAnzahlUser->text(), QString::number(alle.size()) + QStringLiteral(" User in Auswahl"));

        f.cmdSortieren->click();
        const QStringList sortiert = eintraege(f.lstGruppen);
        QVERIFY(sortiert.indexOf(QStringLiteral("Klasse5a")) <
                sortiert.indexOf(QStringLiteral("[ALLE USER]")));
        f.cmdGruppeOK->click();
        const QStringList danach = eintraege(f.lstExport);
        QCOMPARE(danach.mid(0, 2), (QStringList{"berger.anna", "wolf.ben"}));
        QCOMPARE(danach.count(QStringLiteral("wolf.ben")), 2);
        QCOMPARE(danach.size(), alle.size() + 2);
    }

    // A user of a selected group who is also ticked stands twice, in the
    // order added; nothing selected or ticked gives an empty list.
    void doppeltUndLeer()
    {
        frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
        f.cmdGruppeOK->click();
        QCOMPARE(f.lstExport->count(), 0);
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("0 User in Auswahl"));
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Export User"));

        QTreeWidgetItem* klasse = knotenMitText(f.tree1->topLevelItem(0), QStringLiteral("OU=5a"));
        QVERIFY(klasse);
        klasse->setCheckState(0, Qt::Checked); // ticks the three below it
        f.lstGruppen->findItems(QStringLiteral("Klasse5a"), Qt::MatchExactly).first()->setSelected(true);
        f.cmdGruppeOK->click();
        QCOMPARE(eintraege(f.lstExport),
                 (QStringList{"berger.anna", "wolf.ben", "berger.anna", "wolf.ben", "koch.clara"}));
    }

    // The re-read answered No keeps both lists and resets label, bar and title.
    void neuEinlesenNein()
    {
        frmUserAuswahlExport& f = fenster({QStringLiteral("wolf.ben")});
        const QStringList gruppen = eintraege(f.lstGruppen);
        f.titelSetzen(QStringLiteral("Export User"));
        f.ProgressBar1->setValue(5);
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.cmdEinlesen->click();
        QCOMPARE(m_d->meldungen.abholen(),
                 QStringList{QStringLiteral(
                     "4|Aktualisierung|Soll ich alle Active Directory Objekte neu einlesen?")});
        QCOMPARE(eintraege(f.lstExport), QStringList{QStringLiteral("wolf.ben")});
        QCOMPARE(eintraege(f.lstGruppen), gruppen);
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("1 User in Auswahl"));
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Auswahl von Usern"));
        QVERIFY(f.ProgressBar1->value() < f.ProgressBar1->minimum());
    }
};

QTEST_MAIN(TstUserexport)
#include "tst_userexport.moc"
