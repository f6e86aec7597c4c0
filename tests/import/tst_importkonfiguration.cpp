// Import configuration files: loading one into the import settings window,
// saving the settings with the settings window's dialog, and saving the field
// assignment with or without the settings from the user-import window.
#include "hlp_importdomaene.h"

#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmFeldzuordnungSpeichern.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmKonfigurationSpeichern.h"
#include "import/import.h"
#include "import/importdatensatz.h"
#include "import/importkonfiguration.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

namespace {

using Bytes = QMap<int, QByteArray>;

// A complete first line with a fixed time, used for files the tests write themselves. Its text is
// pure ASCII, so it reads the same in Windows-1252 and needs no encoding.
const QByteArray kAlterKopf = "Import Konfigurationsdatei Kavrilon 2023 gespeichert am 14.09.2023 07:35:12";
const QString kDefaultKopf = QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am ");
const QString kImportKopf = QStringLiteral("Import Konfigurationsdatei Kavrilon 2023 gespeichert am ");

// A configuration file of `anzahl` lines, CR LF after each, from raw bytes.
QByteArray dateiBytes(const Bytes& zeilen, const QByteArray& kopf = kAlterKopf, int anzahl = KonfigurationZeilen)
{
    QByteArray b = kopf + "\r\n";
    for (int n = 2; n <= anzahl; ++n)
        b += zeilen.value(n) + "\r\n";
    return b;
}

// A configuration as earlier Windows installations wrote it: Windows-1252
// bytes for the umlauts, truth values in English and German, lists joined by
// ",", the fixed password still in clear in line 65.
Bytes altzeilen()
{
    // Keys are line numbers counted from 1. Two literals are split after the escape because a hex
    // escape takes every hex digit that follows: "\xe4fte" would swallow the f and "\xfccherei"
    // the c, whereas the l in "Sch\xfcler" ends the escape by itself.
    return {
        {2, ";"},
        {3, "1"},
        {4, "Wahr"},
        {5, "Falsch"},
        {6, "49"},
        {7, "6"},
        {8, "1;0;2;3;0;4;"},
        {9, "%Vorname% %Nachname%"},
        {12, "2"},
        {22, "GYMNORD"},
        {23, "LDAP://OU=Sch\xfcler,OU=Gymnasium Nord,DC=gym-nord,DC=local"},
        {24, "1"},
        {25, "U:"},
        {26, "\\\\FS01\\Homes\\Sch\xfcler\\"},
        {27, "False"},
        {28, "True"},
        {29, "False"},
        {30, "Wahr"},
        {31, "Falsch"},
        {32, "2"},
        {33, "1"},
        {34, "\\\\FS01\\Profile\\"},
        {35, "0"},
        {36, "1"},
        {37, "1"},
        {38, "0"},
        {39, "False"},
        {40, "True"},
        {41, "False"},
        {42, "False"},
        {43, "False"},
        {44, "True"},
        {45, "False"},
        {46, "False"},
        {47, "True"},
        {48, "Administratoren\\Full,Lehrkr\xe4""fte\\Read"},
        {49, "sch\xfcler.bat"},
        {50, "Sch\xfcler,Internet,WLAN-Nutzer"},
        {51, "0"},
        {52, "1"},
        {53, "0"},
        {54, "True"},
        {55, "False"},
        {57, "0"},
        {58, "1"},
        {59, "8"},
        {60, "False"},
        {61, "False"},
        {62, "True"},
        {63, "False"},
        {64, "False"},
        {65, "Sommer2023!"},
        {66, "1"},
        {67, "500"},
        {68, "450"},
        {69, "d: [DATEN]"},
        {72, "EXCH01"},
        {73, "2010"},
        {74, "Gymnasium Nord"},
        {75, "Erste Speichergruppe"},
        {76, "Postfachspeicher"},
        {77, "10240"},
        {78, "10240"},
        {79, "200000"},
        {80, "250000"},
        {81, "300000"},
        {82, "@gym-nord.de"},
        {83, "False"},
        {84, "1"},
        {85, "Mustersch\xfcler"},
        {86, "PC-R101,PC-R102,PC-B\xfc""cherei"},
        {87, "False"},
        {88, "1"},
        {89, "True"},
        {90, "True"},
        {91, "True"},
        {92, "True"},
        {93, "0"},
        {94, "T:"},
        {97, "True"},
        {98, "False"},
        {99, "False"},
        {100, "1"},
        {101, "0"},
        {102, "0"},
        {103, "1"},
        {104, "1"},
        {113, "1"},
        {114, "[V1][N*]"},
        {116, "1200"},
        {120, "False"},
        {121, "1"},
        {122, "SMTP:%givenName%.%sn%@gym-nord.de"},
        {131, "1"},
    };
}

// Every value of the settings record, the workstation switch and the
// Exchange settings: what a refused file must leave alone.
QMap<QString, QString> zustand(const frmImport& f)
{
    // Three kinds of key share the map without clashing: bare line numbers for values read from
    // the window, "k" plus a number for the configuration array, and words for the rest. A value
    // that cannot be read becomes "<fehlt>", so it differs from a control that is merely empty.
    QMap<QString, QString> z;
    for (const ImportZeile& e : ImportDatensatz())
        z.insert(QString::number(e.zeile), ImportWertLesen(&f, e).value_or(QStringLiteral("<fehlt>")));
    // KonfigurationGeladen is not part of the snapshot. The tests for refused files can therefore
    // expect this flag to change and still demand that the two snapshots are equal.
    const auto& m = Modul;
    z.insert(QStringLiteral("alle"), FlagText(f.chkAlleWorkstations->isChecked()));
    z.insert(QStringLiteral("schema"), QString::number(m.LoginnamenSchema));
    z.insert(QStringLiteral("exchange"), QStringList{m.Exchangeserver, m.ExchangeVersion,
                                                     QString::number(m.ExchangeOutGoingLimit),
                                                     QString::number(m.ExchangeDefaultSpeicherwerte),
                                                     m.ExchangeAktiv}
                                             .join(QLatin1Char('|')));
    for (int n = 1; n <= KonfigurationZeilen; ++n)
        z.insert(QStringLiteral("k%1").arg(n), m.Konfiguration[n]);
    return z;
}

// Fills the array with markers that name their own line, so arrayMit("a")[72] is "a72". A marker
// found again in a saved file proves that nothing wrote to this line. Index 0 stays empty, because
// the index equals the line number. The type has to match Modul.Konfiguration, which is assigned
// from it and compared with it.
std::array<QString, 151> arrayMit(const QString& vorsilbe)
{
    std::array<QString, 151> k;
    for (int n = 1; n <= KonfigurationZeilen; ++n)
        k[n] = vorsilbe + QString::number(n);
    return k;
}

// The first value that differs, as "key: now / before"; empty when equal.
QString unterschied(const QMap<QString, QString>& jetzt, const QMap<QString, QString>& vorher)
{
    // Walks over the keys of the earlier snapshot, which suffices because both come from zustand()
    // and carry the same keys. Returning text instead of a bool lets a failing QCOMPARE against
    // QString() print the line and both values.
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
        if (jetzt.value(it.key()) != it.value())
            return it.key() + QStringLiteral(": ") + jetzt.value(it.key()) + QStringLiteral(" / ") + it.value();
    return QString();
}

// Asks for the effective user, since that is the identity the system checks file rights against.
// Root may write into a folder without write permission, so a test that relies on such a refusal
// needs another way to provoke it.
bool istRoot()
{
    return geteuid() == 0;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. File dialogs and message boxes are answered from scripts in m_dom. The answers must be
// in place before the click, because click() returns after the handler has run and the checks
// follow at once. Most checks compare three places: the controls, Modul.Konfiguration and the
// bytes on disk.
class TstImportKonfiguration : public QObject {
    Q_OBJECT

    std::unique_ptr<ImportDomaene> m_dom;

    // Needed wherever a full path is expected, such as the answer of a file dialog or a call to
    // QDir and QFile. The ordner helpers take the relative form themselves.
    QString pfad(const QString& relativ) const { return m_dom->pfad(relativ); }
    QStringList dateiZeilen(const QString& relativ) const { return AnsiDateiLesen(pfad(relativ)); }

    // Loads a file through the button with the file dialog answered.
    void laden(frmImport& f, const QString& relativ)
    {
        // Assigning replaces the whole list of answers, so one left over from an earlier step
        // cannot be used for this load.
        m_dom->dialoge.antworten = {pfad(relativ)};
        f.cmdLaden->click();
    }

    // Null when no message has appeared yet. The pointer leads into the recorded list and may
    // dangle once another message is appended, so it is fetched anew for each check and not kept.
    const MeldungsSkript::Gezeigt* letzteMeldung() const
    {
        return m_dom->meldungen.gezeigt.isEmpty() ? nullptr : &m_dom->meldungen.gezeigt.last();
    }

    // Null when no such window is registered, which the tests use to prove that it was closed. The
    // cast is unchecked and relies on the name belonging to this class. After a click that may
    // close the dialog, look it up again instead of keeping the old pointer.
    frmKonfigurationSpeichern* konfigurationsDialog() const
    {
        return static_cast<frmKonfigurationSpeichern*>(
            FensterRegister::finden(QStringLiteral("frmKonfigurationSpeichern")));
    }
    frmFeldzuordnungSpeichern* feldzuordnungsDialog() const
    {
        return static_cast<frmFeldzuordnungSpeichern*>(
            FensterRegister::finden(QStringLiteral("frmFeldzuordnungSpeichern")));
    }

    // Objects given to deleteLater() are destroyed when the deferred delete event is delivered,
    // and these tests run no event loop of their own in between. Delivering those events here
    // makes a closed window really disappear. Checks that a dialog stayed open call this too, as a
    // dialog merely waiting for its deletion could otherwise still be found.
    static void entladenAbwarten() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The user-import window as a school fills it for a class list.
    frmImportUserText& textfensterFuellen()
    {
        // Changes both the window and the global field assignment, so tests that want markers in
        // Modul.Konfiguration put them there after this call.
        frmImportUserText& t = Form<frmImportUserText>();
        t.txtTrennzeichen->setText(QStringLiteral(";"));
        t.chkFeldnamen->setChecked(true);
        t.optTextbegJA->setChecked(true);
        t.txtAnzeigename->setText(QStringLiteral("%Vorname% %Nachname%"));
        t.cmbExchangeserver->setCurrentText(QStringLiteral("EXCH01"));
        t.txtExchangeOrganisation->setText(QStringLiteral("Gymnasium Nord"));
        t.cmbExchangeSpeichergruppe->setCurrentText(QStringLiteral("Erste Speichergruppe"));
        t.txtExchangeMailboxstore->setText(QStringLiteral("Postfächer"));
        t.txtExchangeSMTP->setText(QStringLiteral("@gym-nord.de"));
        // The five limits are written in different ways on purpose: a thousands point, two decimal
        // commas that end in a half, surrounding blanks and a plain number. The first four are
        // expected later as 1500, 2, 4 and 4000.
        t.txtExchangeOutGoingLimit->setText(QStringLiteral("1.500"));
        t.txtExchangeIncomingLimit->setText(QStringLiteral("2,5"));
        t.txtExchangeStoreQuota->setText(QStringLiteral("3,5"));
        t.txtExchangeOverQuotaLimit->setText(QStringLiteral(" 4000 "));
        t.txtExchangeHardLimit->setText(QStringLiteral("5000"));
        t.chkExchange->setChecked(true);
        t.chkExchangeDefault->setChecked(false);
        t.chkUmlaute->setChecked(false);
        t.chkTerminalserveraktiv->setChecked(true);
        t.cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        t.txtTerminalserverPfadHomes->setText(QStringLiteral("\\\\TS01\\Homes\\"));
        t.txtTerminalserverPfadProfile->setText(QStringLiteral("\\\\TS01\\Profile\\"));
        t.optExistierendeUpdaten->setChecked(true);
        auto& m = Modul;
        m.ZielfeldAnzahl = 3;
        m.Feldanzahl = 4;
        m.Feldzuordnungen[1].Spalte = 3;
        m.Feldzuordnungen[2].Spalte = 1;
        m.Feldzuordnungen[3].Spalte = 0;
        m.ExchangeVersion = QStringLiteral("2010");
        return t;
    }

private slots:
    void init()
    {
        // Every test, and every row of a test with data, starts with a new domain. It must exist
        // before the first window is opened, since the paths and scripted answers come from it.
        m_dom = std::make_unique<ImportDomaene>(QStringLiteral("GYMNORD"));
        auto& m = Modul;
        m.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=gym-nord,DC=local");
        m.StandardLoginskript = QStringLiteral("login.cmd");
        m.DiskquotaKontingentMB = 100;
        m.DiskquotaWarnschwelleMB = 90;
    }

    // Runs after failed tests as well. The reset matters because the assignment in init() builds
    // the new domain first and releases the old one afterwards, so without it two domains would
    // exist for a moment.
    void cleanup() { m_dom.reset(); }

    // ------------------------------------------------------------ loading

    void altesFormatLaden()
    {
        // Covers the whole way from old bytes to controls and module variables. The window is
        // opened first and given a few values that the load must leave alone, so the checks at the
        // end can tell "not read" from "read as empty".
        frmImport& f = Form<frmImport>();
        m_dom->ordner.schreiben(QStringLiteral("Config/alt.cfg"), dateiBytes(altzeilen()));
        // The file's own first line must not replace this text, and a successful load must not set
        // the flag either. Both are checked at the end.
        Modul.Konfiguration[1] = QStringLiteral("Kopf bleibt");
        Modul.KonfigurationGeladen = false;
        // Lines 101 to 104 and 121 to 131 are not read.
        f.chkV5->setChecked(false);
        f.txtUPN->setText(QStringLiteral("bleibt"));

        laden(f, QStringLiteral("Config/alt.cfg"));

        QCOMPARE(m_dom->dialoge.titel, QStringList{QStringLiteral("Konfigurationsdatei laden")});
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Schüler,OU=Gymnasium Nord,DC=gym-nord,DC=local"));
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\FS01\\Homes\\Schüler\\"));
        QCOMPARE(f.txtProfil->text(), QStringLiteral("\\\\FS01\\Profile\\"));
        QCOMPARE(f.cmbHomeDrive->currentText(), QStringLiteral("U:"));
        QVERIFY(f.optNormalShare->isChecked());
        QVERIFY(f.optNoUserLimit->isChecked()); // "Wahr"
        QVERIFY(!f.optUserLimit->isChecked());  // "Falsch"
        QVERIFY(!f.chkAdmin->isChecked());
        QVERIFY(f.optWrite_User->isChecked());
        QCOMPARE(Eintraege(f.lstZugriffGruppen),
                 (QStringList{QStringLiteral("Administratoren\\Full"), QStringLiteral("Lehrkräfte\\Read")}));
        // The chosen groups' list is sorted.
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{QStringLiteral("Internet"), QStringLiteral("Schüler"),
                                                             QStringLiteral("WLAN-Nutzer")}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("3 Gruppen in Auswahl"));
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("schüler.bat"));
        QVERIFY(f.optAlpha->isChecked());
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("8"));
        QCOMPARE(f.txtPasswort->text(), QStringLiteral("Sommer2023!"));
        QVERIFY(f.chkDiskquota->isChecked());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("500"));
        // The file says "d: [DATEN]". The volume label is dropped and the letter is raised to
        // upper case before the entry is chosen.
        QCOMPARE(f.Drive1->currentText(), QStringLiteral("D:"));
        QCOMPARE(Eintraege(f.lstWorkstations), (QStringList{QStringLiteral("PC-R101"), QStringLiteral("PC-R102"),
                                                            QStringLiteral("PC-Bücherei")}));
        QVERIFY(!f.chkAlleWorkstations->isChecked());
        QVERIFY(f.lstWorkstations->isEnabled());
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Musterschüler"));
        QVERIFY(f.chkLoginzeiten->isChecked());
        QVERIFY(!f.optKomplex->isChecked());
        QVERIFY(f.chkV2->isChecked());
        QVERIFY(f.chkDubletten->isChecked());
        QCOMPARE(f.txtIndividuell->text(), QStringLiteral("[V1][N*]"));
        QCOMPARE(Modul.LoginnamenSchema, qint16(2));
        QVERIFY(f.opt[2]->isChecked());
        const auto& m = Modul;
        QCOMPARE(m.Exchangeserver, QStringLiteral("EXCH01"));
        QCOMPARE(m.ExchangeVersion, QStringLiteral("2010"));
        QCOMPARE(m.ExchangeMailboxstore, QStringLiteral("Postfachspeicher"));
        QCOMPARE(m.ExchangeOutGoingLimit, 10240);
        QCOMPARE(m.ExchangeHardLimit, 300000);
        QCOMPARE(m.ExchangeSMTP, QStringLiteral("@gym-nord.de"));
        QCOMPARE(m.ExchangeAktiv, QStringLiteral("False"));
        QCOMPARE(m.ExchangeDefaultSpeicherwerte, qint16(1));
        // Not read, not made anew, not set.
        QVERIFY(!f.chkV5->isChecked());
        QCOMPARE(f.txtUPN->text(), QStringLiteral("bleibt"));
        QCOMPARE(f.txtLogfile->text(), QStringLiteral("Userimport.log"));
        QVERIFY(!Modul.KonfigurationGeladen);
        QCOMPARE(m.Konfiguration[1], QStringLiteral("Kopf bleibt"));
        QCOMPARE(m.Konfiguration[116], QStringLiteral("1200"));
        QCOMPARE(m.Konfiguration[65], QStringLiteral("Sommer2023!"));
    }

    void ladenAbgebrochen()
    {
        // An empty path from the file dialog means that it was cancelled. The load then has to end
        // without a message and without touching the window, the module or the array.
        frmImport& f = Form<frmImport>();
        const auto vorher = zustand(f);
        m_dom->dialoge.antworten = {QString()};
        f.cmdLaden->click();
        QCOMPARE(unterschied(zustand(f), vorher), QString());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    void abgelehnteDatei_data()
    {
        // The value in art picks the branch that builds the file. "leer" has no branch of its own
        // and falls into the final else, so a new row needs a new branch or it would silently test
        // an empty file.
        QTest::addColumn<QString>("art");
        QTest::newRow("Kopf klein geschrieben") << QStringLiteral("klein");
        QTest::newRow("als UTF-16 gespeichert") << QStringLiteral("utf16");
        QTest::newRow("NUL-Byte in Zeile 80") << QStringLiteral("nul");
        QTest::newRow("unlesbar") << QStringLiteral("unlesbar");
        QTest::newRow("leer") << QStringLiteral("leer");
    }

    void abgelehnteDatei()
    {
        // The rows "klein" and "nul" start from the complete old file and spoil one thing, so the
        // refusal can be traced to exactly that.
        QFETCH(QString, art);
        const QString name = QStringLiteral("Config/kaputt.cfg");
        Bytes z = altzeilen();
        if (art == QLatin1String("klein")) {
            // This first line lacks the leading word and starts with a small k. It is expected to
            // be refused although the remaining lines are valid.
            m_dom->ordner.schreiben(name, dateiBytes(z, "konfigurationsdatei Kavrilon 2023"));
        } else if (art == QLatin1String("utf16")) {
            const QString text = AnsiDekodieren(dateiBytes(z));
            // FF FE is the byte order mark of little-endian UTF-16. The text's memory is copied as
            // it lies, which fits that mark on a little-endian machine. Each code unit has two
            // bytes, hence size() * 2.
            QByteArray b("\xff\xfe", 2);
            b += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            m_dom->ordner.schreiben(name, b);
        } else if (art == QLatin1String("nul")) {
            // The length is given because a plain literal would end at the NUL: three digits, the
            // NUL and three more digits make 7 bytes. The literal is split so that the following
            // zeros are not read as part of the octal escape.
            z[80] = QByteArray("250\0" "000", 7);
            m_dom->ordner.schreiben(name, dateiBytes(z));
        } else if (art == QLatin1String("unlesbar")) {
            // A folder under the file's name cannot be opened as a file. Unlike withdrawn read
            // rights, this also holds when the tests run as root.
            QVERIFY(QDir().mkpath(pfad(name)));
        } else {
            m_dom->ordner.schreiben(name, QByteArray());
        }
        frmImport& f = Form<frmImport>();
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            Modul.Konfiguration[n] = QStringLiteral("alt%1").arg(n);
        // Starts as true so that the later check proves the refusal itself clears the flag.
        Modul.KonfigurationGeladen = true;
        const auto vorher = zustand(f);

        laden(f, name);

        // A single message must appear, whatever the kind of damage. Checking the number first
        // also makes sure that letzteMeldung() is not null below.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Keine Kavrilon-Konfigurationsdatei!"));
        QCOMPARE(letzteMeldung()->stil, 16);
        QCOMPARE(letzteMeldung()->titel, QStringLiteral("Abbruch"));
        QVERIFY(!Modul.KonfigurationGeladen);
        QCOMPARE(unterschied(zustand(f), vorher), QString());
    }

    void kurzeDatei()
    {
        frmImport& f = Form<frmImport>();
        auto& k = Modul.Konfiguration;
        // Values for lines beyond the end of the short file. They must survive in the array and
        // then appear in the window, so a file of 60 lines is completed from memory instead of
        // being refused or filled with blanks.
        k[64] = QStringLiteral("True");
        k[67] = QStringLiteral("777");
        k[86] = QStringLiteral("PC-ALT");
        k[100] = QStringLiteral("0");
        for (int n = 61; n <= 63; ++n)
            k[n] = QStringLiteral("False");
        m_dom->ordner.schreiben(QStringLiteral("Config/kurz.cfg"), dateiBytes(altzeilen(), kAlterKopf, 60));

        laden(f, QStringLiteral("Config/kurz.cfg"));

        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QCOMPARE(k[60], QStringLiteral("False"));
        QCOMPARE(k[67], QStringLiteral("777"));
        // Neither the file nor the test supplied this line, so it stays empty.
        QCOMPARE(k[116], QString());
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Schüler,OU=Gymnasium Nord,DC=gym-nord,DC=local"));
        QVERIFY(f.optFest->isChecked());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("777"));
        QCOMPARE(Eintraege(f.lstWorkstations), QStringList{QStringLiteral("PC-ALT")});
        QVERIFY(!f.chkV2->isChecked());
    }

    void randfaelle()
    {
        frmImport& f = Form<frmImport>();
        f.chkCreateHome->setChecked(false);
        f.chkAlleWorkstations->setChecked(false);
        f.lstWorkstations->addItem(QStringLiteral("PC-R101"));
        Bytes z = altzeilen();
        // Unlike "1" or "Wahr", this word is not accepted as a truth value, so the box keeps the
        // state it had.
        z[24] = "Ja";
        z[48] = "";
        z[86] = "";
        z[12] = "3";
        m_dom->ordner.schreiben(QStringLiteral("Config/rand.cfg"), dateiBytes(z));

        laden(f, QStringLiteral("Config/rand.cfg"));

        QVERIFY(!f.chkCreateHome->isChecked()); // "Ja" is no check-box value
        // An empty line must give an empty list and not a list with one empty entry, which a plain
        // split of empty text would produce.
        QCOMPARE(f.lstZugriffGruppen->count(), 0);
        QCOMPARE(f.lstWorkstations->count(), 0);
        // No computer named means no restriction: the switch goes on, and the list and its input
        // field are locked.
        QVERIFY(f.chkAlleWorkstations->isChecked());
        QVERIFY(!f.lstWorkstations->isEnabled());
        QVERIFY(!f.txtWorkstation->isEnabled());
        QCOMPARE(Modul.LoginnamenSchema, qint16(3));
        QVERIFY(f.opt[3]->isChecked());
    }

    void ganzzahl_data()
    {
        // The third column counts only when gueltig is true; rows without a number carry 0 as a
        // filler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("zahl");
        QTest::newRow("schlicht") << QStringLiteral("10240") << true << 10240;
        QTest::newRow("Blanks") << QStringLiteral(" 4000 ") << true << 4000;
        // German notation: the point groups thousands and the comma marks decimals. Exact halves
        // go to the even neighbour, so 2,5 becomes 2 while 3,5 becomes 4. Rounding halves up would
        // give 3 for the first.
        QTest::newRow("Tausenderpunkt") << QStringLiteral("1.500") << true << 1500;
        QTest::newRow("halb zur geraden 2") << QStringLiteral("2,5") << true << 2;
        QTest::newRow("halb zur geraden 4") << QStringLiteral("3,5") << true << 4;
        QTest::newRow("negativ") << QStringLiteral("-1") << true << -1;
        QTest::newRow("leer") << QString() << false << 0;
        QTest::newRow("Text") << QStringLiteral("viel") << false << 0;
        // One more than the largest 32-bit int. It has to yield no value rather than wrap round to
        // a negative number; the row after it shows that the limit itself is still accepted.
        QTest::newRow("zu groß") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("größte") << QStringLiteral("2147483647") << true << 2147483647;
    }

    void ganzzahl()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(int, zahl);
        const auto z = GanzzahlAusText(text);
        QCOMPARE(z.has_value(), gueltig);
        // Reading an empty optional is undefined, so the number is compared only when one is
        // expected. A mismatch in has_value() has already left the test at this point.
        if (gueltig)
            QCOMPARE(*z, zahl);
    }

    void feldzuordnungszeile_data()
    {
        QTest::addColumn<QList<int>>("spalten");
        QTest::addColumn<QString>("zeile");
        // Every column is followed by a semicolon, the last one included. No fields therefore give
        // empty text and not a lone separator.
        QTest::newRow("drei Felder") << QList<int>{3, 1, 0} << QStringLiteral("3;1;0;");
        QTest::newRow("kein Feld") << QList<int>{} << QString();
    }

    void feldzuordnungszeile()
    {
        QFETCH(QList<int>, spalten);
        QFETCH(QString, zeile);
        // The assignments count from 1 and the row's list from 0, hence i + 1.
        for (int i = 0; i < spalten.size(); ++i)
            Modul.Feldzuordnungen[i + 1].Spalte = qint16(spalten.at(i));
        QCOMPARE(FeldzuordnungText(int(spalten.size())), zeile);
        // Asking for 500 fields gives 50 entries, counted by their semicolons. The function limits
        // the number itself, so an excessive count cannot run past the assignments.
        QCOMPARE(FeldzuordnungText(500).count(QLatin1Char(';')), 50);
    }

    // ------------------------------------------------ the settings window's dialog

    void speichernUndLaden()
    {
        // A round trip: load, change, save, forget everything, load again. The snapshot before
        // saving is the reference for the values after the second load.
        frmImport& f = Form<frmImport>();
        m_dom->ordner.schreiben(QStringLiteral("Config/alt.cfg"), dateiBytes(altzeilen()));
        laden(f, QStringLiteral("Config/alt.cfg"));
        f.txtHome->setText(QStringLiteral("\\\\FS02\\Homes\\"));
        f.opt[9]->setChecked(true);
        f.optKomplex->setChecked(true);
        f.chkAlleWorkstations->setChecked(true);
        f.lstWorkstations->clear();
        const auto gespeichert = zustand(f);

        f.cmdSpeichern->click();
        frmKonfigurationSpeichern* d = konfigurationsDialog();
        QVERIFY(d && d->isVisible() && !d->isModal());
        // The name has no extension on purpose; the file is read below under the name with ".cfg"
        // added.
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/gym-nord"))};
        d->cmdSpeichern->click();
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Konfiguration erfolgreich gespeichert!"));
        QCOMPARE(letzteMeldung()->stil, 64);
        QCOMPARE(letzteMeldung()->titel, QStringLiteral("Fertig"));
        // The dialog removes itself after a successful save, but it stays registered until the
        // deferred deletion has run.
        entladenAbwarten();
        QVERIFY(!konfigurationsDialog());
        // The name without an extension got ".cfg"; the password stays out of the file.
        const QStringList z = dateiZeilen(QStringLiteral("Config/gym-nord.cfg"));
        QCOMPARE(z.size(), KonfigurationZeilen);
        QVERIFY(z.at(0).startsWith(kDefaultKopf));
        QCOMPARE(z.at(64), QString());
        QCOMPARE(z.at(11), QStringLiteral("9"));
        QCOMPARE(z.at(85), QString());

        // A fresh window with other values, then the file loads back.
        FensterRegister::alleEntladen();
        // Unloading leaves a file with the window's state, from which the next window would take
        // its values. It is removed and the array cleared, so that the values below have to come
        // through the load.
        QFile::remove(pfad(QStringLiteral("Config/Forms/frmImport.dat")));
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            Modul.Konfiguration[n].clear();
        frmImport& neu = Form<frmImport>();
        // Confirms the starting point: if the new window already had this option on, the
        // comparison after loading would prove nothing for it.
        QVERIFY(!neu.optKomplex->isChecked());
        laden(neu, QStringLiteral("Config/gym-nord.cfg"));
        const auto geladen = zustand(neu);
        // Every line the loading reads shows the saved value.
        QList<int> gelesen{12, 85, 86, 87, 88, 100, 113, 114};
        for (int n = 23; n <= 69; ++n)
            gelesen << n;
        for (const int n : gelesen)
            QVERIFY2(geladen.value(QString::number(n)) == gespeichert.value(QString::number(n)),
                     qPrintable(QStringLiteral("line %1: %2 / %3")
                                    .arg(n)
                                    .arg(geladen.value(QString::number(n)), gespeichert.value(QString::number(n)))));
        QCOMPARE(neu.txtPasswort->text(), QStringLiteral("Sommer2023!"));
        QVERIFY(neu.chkAlleWorkstations->isChecked());
    }

    void byteGenaueDatei()
    {
        // Fixes the complete file byte by byte. Each line has one known source: a control of the
        // settings window, a module variable, the hidden user-import window or the array. A change
        // to the order or format of any line shows up here.
        frmImport& f = Form<frmImport>();
        // The user-import window was never opened: the save loads it hidden
        // and writes its start values.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmImportUserText")));
        auto& m = Modul;
        m.Konfiguration = arrayMit(QStringLiteral("z"));
        // The controls of the record from a fixed table.
        QMap<int, QString> eingabe = {
            {23, QStringLiteral("LDAP://OU=Schüler,DC=gym-nord,DC=local")},
            {24, QStringLiteral("1")},
            {25, QStringLiteral("U:")},
            {26, QStringLiteral("\\\\FS01\\Homes\\")},
            {27, QStringLiteral("True")},
            {28, QStringLiteral("False")},
            {29, QStringLiteral("False")},
            {30, QStringLiteral("False")},
            {31, QStringLiteral("True")},
            {32, QStringLiteral("5")},
            {33, QStringLiteral("1")},
            {34, QStringLiteral("\\\\FS01\\Profile\\")},
            {35, QStringLiteral("0")},
            {36, QStringLiteral("1")},
            {37, QStringLiteral("1")},
            {38, QStringLiteral("0")},
            {39, QStringLiteral("False")},
            {40, QStringLiteral("True")},
            {41, QStringLiteral("False")},
            {42, QStringLiteral("False")},
            {43, QStringLiteral("False")},
            {44, QStringLiteral("True")},
            {45, QStringLiteral("False")},
            {46, QStringLiteral("False")},
            {47, QStringLiteral("True")},
            {48, QStringLiteral("Administratoren\\Full,Lehrkräfte\\Read")},
            {49, QStringLiteral("schüler.bat")},
            {50, QStringLiteral("Internet,Schüler")}, // in the sorted list's order
            {51, QStringLiteral("0")},
            {52, QStringLiteral("1")},
            {53, QStringLiteral("0")},
            {54, QStringLiteral("False")},
            {55, QStringLiteral("True")},
            {56, QStringLiteral("31.07.2025")},
            {57, QStringLiteral("0")},
            {58, QStringLiteral("1")},
            {59, QStringLiteral("8")},
            {60, QStringLiteral("False")},
            {61, QStringLiteral("False")},
            {62, QStringLiteral("False")},
            {63, QStringLiteral("False")},
            {64, QStringLiteral("True")},
            {65, QStringLiteral("Geheim!")},
            {66, QStringLiteral("1")},
            {67, QStringLiteral("500")},
            {68, QStringLiteral("450")},
            {69, QStringLiteral("D:")},
            {85, QStringLiteral("Musterschüler")},
            {87, QStringLiteral("False")},
            {88, QStringLiteral("0")},
            {100, QStringLiteral("1")},
            {113, QStringLiteral("1")},
            {114, QStringLiteral("[V1][N*]")},
        };
        // A line that cannot be set ends the test with its number, so a wrong table entry is not
        // mistaken for a wrong save.
        for (auto it = eingabe.cbegin(); it != eingabe.cend(); ++it)
            QVERIFY2(ImportZeileSetzen(&f, it.key(), it.value()), qPrintable(QString::number(it.key())));
        f.txtRechner->setText(QStringLiteral("GYMNORD"));
        f.opt[4]->setChecked(true);
        f.chkAlleWorkstations->setChecked(false);
        f.lstWorkstations->clear();
        f.lstWorkstations->addItems({QStringLiteral("PC-R101"), QStringLiteral("PC-Bücherei")});
        // The Exchange lines are taken from module variables, not from a window. The limits 1 to 5
        // are all different, so two swapped lines would be noticed.
        m.Exchangeserver = QStringLiteral("EXCH01");
        m.ExchangeVersion = QStringLiteral("2010");
        m.ExchangeOrganisation = QStringLiteral("Gymnasium Nord");
        m.ExchangeSpeichergruppe = QStringLiteral("SG1");
        m.ExchangeMailboxstore = QStringLiteral("Postfächer");
        m.ExchangeOutGoingLimit = 1;
        m.ExchangeIncomingLimit = 2;
        m.ExchangeStoreQuota = 3;
        m.ExchangeOverQuotaLimit = 4;
        m.ExchangeHardLimit = 5;
        m.ExchangeSMTP = QStringLiteral("@gym-nord.de");
        m.ExchangeAktiv = QStringLiteral("True");
        m.ExchangeDefaultSpeicherwerte = -1;
        m.PasswoerterVerschluesseln = true;

        f.cmdSpeichern->click();
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/fest.cfg"))};
        konfigurationsDialog()->cmdSpeichern->click();
        QWidget* textfenster = FensterRegister::finden(QStringLiteral("frmImportUserText"));
        QVERIFY(textfenster && !textfenster->isVisible());

        // What the file must hold: the table, the lines of the windows and
        // variables, every other line as the array held it.
        QMap<int, QString> erwartet = eingabe;
        erwartet[65] = QString(); // the secret lines are kept in the secret store
        erwartet[118] = QString();
        erwartet[12] = QStringLiteral("4");
        erwartet[22] = QStringLiteral("GYMNORD");
        const QStringList exchange = {"EXCH01", "2010", "Gymnasium Nord", "SG1", "Postfächer", "1", "2",
                                      "3",      "4",    "5",              "@gym-nord.de", "True", "-1"};
        for (int i = 0; i < exchange.size(); ++i)
            erwartet[72 + i] = exchange.at(i);
        erwartet[86] = QStringLiteral("PC-R101,PC-Bücherei");
        const QStringList text = {"1", "1", "1", "1", "0", "H:", QString(), QString(), "True", "False", "False"};
        for (int i = 0; i < text.size(); ++i)
            erwartet[89 + i] = text.at(i);
        erwartet[120] = QStringLiteral("True");
        const QByteArray datei = m_dom->ordner.lesen(QStringLiteral("Config/fest.cfg"));
        const qsizetype ende = datei.indexOf("\r\n");
        const QByteArray kopf = datei.left(ende);
        // The time of saving cannot be predicted, so its form is checked here and the line found
        // is then used as the first line of the expected file.
        QVERIFY(QRegularExpression(QStringLiteral("^Default-Konfigurationsdatei Kavrilon 2023 gespeichert am "
                                                  "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromLatin1(kopf))
                    .hasMatch());
        QByteArray soll = kopf + "\r\n";
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            soll += AnsiKodieren(erwartet.contains(n) ? erwartet.value(n) : QStringLiteral("z%1").arg(n)) + "\r\n";
        QCOMPARE(datei, soll);
        // The expected bytes pass through AnsiKodieren, and the program may use the same function.
        // This check against a literal byte makes sure that both sides are not wrong in the same
        // way.
        QVERIFY(soll.contains("Mustersch\xfcler"));
        QCOMPARE(m.LoginnamenSchema, qint16(4));
    }

    void alsDefaultSpeichern()
    {
        frmImport& f = Form<frmImport>();
        f.txtHome->setText(QStringLiteral("\\\\FS02\\Homes\\"));
        f.opt[5]->setChecked(true);
        f.chkXP->setChecked(true);
        f.lstExportGruppen->addItems({QStringLiteral("Schüler"), QStringLiteral("Internet")});
        // Markers for the last lines, which this save must hand through from the array.
        for (int n = 121; n <= KonfigurationZeilen; ++n)
            Modul.Konfiguration[n] = QStringLiteral("o%1").arg(n);

        f.cmdSpeichern->click();
        konfigurationsDialog()->cmdDefault->click();

        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Default-Konfiguration erfolgreich gespeichert!"));
        QCOMPARE(letzteMeldung()->stil, 64);
        QCOMPARE(letzteMeldung()->titel, QStringLiteral("Fertig"));
        entladenAbwarten();
        QVERIFY(!konfigurationsDialog());
        const QStringList z = dateiZeilen(QStringLiteral("Config/default.cfg"));
        QCOMPARE(z.size(), KonfigurationZeilen);
        QVERIFY(z.at(0).startsWith(kDefaultKopf));
        QCOMPARE(z.at(11), QStringLiteral("5"));
        QCOMPARE(z.at(25), QStringLiteral("\\\\FS02\\Homes\\"));
        QCOMPARE(z.at(49), QStringLiteral("Internet,Schüler")); // the list is sorted
        QCOMPARE(z.at(100), QStringLiteral("1")); // chkXP, default save only
        for (int n = 121; n <= KonfigurationZeilen; ++n)
            QCOMPARE(z.at(n - 1), QStringLiteral("o%1").arg(n));
        // Read without selecting.
        QCOMPARE(f.lstExportGruppen->currentRow(), -1);
        QCOMPARE(Modul.LoginnamenSchema, qint16(5));
        // The window state for the next opening, without the domain.
        const QStringList dat = dateiZeilen(QStringLiteral("Config/Forms/frmImport.dat"));
        QVERIFY(dat.contains(QStringLiteral("sevTextbox;txtHome;\\\\FS02\\Homes\\")));
        QVERIFY(!dat.join(QLatin1Char('\n')).contains(QStringLiteral(";txtRechner;")));
    }

    void defaultNichtSchreibbar()
    {
        // default.cfg cannot be written; the window state is written first all the same.
        QVERIFY(QDir().mkpath(pfad(QStringLiteral("Config/default.cfg"))));
        frmImport& f = Form<frmImport>();
        f.txtHome->setText(QStringLiteral("\\\\FS03\\Homes\\"));
        f.cmdSpeichern->click();
        konfigurationsDialog()->cmdDefault->click();
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
        QCOMPARE(letzteMeldung()->stil, 0);
        QCOMPARE(letzteMeldung()->titel, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
        // The dialog closes although the save failed. A refused overwrite or a cancelled file
        // dialog keeps it open instead.
        entladenAbwarten();
        QVERIFY(!konfigurationsDialog());
        QVERIFY(dateiZeilen(QStringLiteral("Config/Forms/frmImport.dat"))
                    .contains(QStringLiteral("sevTextbox;txtHome;\\\\FS03\\Homes\\")));
        // The values were collected into the array before the write was tried, and they stay there
        // after the failure.
        QCOMPARE(Modul.Konfiguration[26], QStringLiteral("\\\\FS03\\Homes\\"));
    }

    void unterNamenSpeichern()
    {
        frmImport& f = Form<frmImport>();
        auto& k = Modul.Konfiguration;
        k = arrayMit(QStringLiteral("a"));
        // The array says "0" while chkXP is switched on. The "0" found in the file shows that a
        // named save does not read this box; the default save writes "1" from it.
        k[101] = QStringLiteral("0");
        f.chkXP->setChecked(true);
        f.opt[7]->setChecked(true);
        f.lstExportGruppen->addItems({QStringLiteral("Schüler"), QStringLiteral("Internet")});
        f.chkAlleWorkstations->setChecked(true);
        f.lstWorkstations->addItem(QStringLiteral("PC-R101"));

        f.cmdSpeichern->click();
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/klasse5.cfg"))};
        konfigurationsDialog()->cmdSpeichern->click();

        QCOMPARE(m_dom->dialoge.titel, QStringList{QStringLiteral("Konfigurationsdatei speichern unter")});
        const QStringList z = dateiZeilen(QStringLiteral("Config/klasse5.cfg"));
        QCOMPARE(z.size(), KonfigurationZeilen);
        QVERIFY(z.at(0).startsWith(kDefaultKopf));
        QCOMPARE(z.at(11), QStringLiteral("7")); // the scheme shown, also under a name of one's own
        QCOMPARE(z.at(100), QStringLiteral("0")); // line 101 as the array held it
        QCOMPARE(z.at(49), QStringLiteral("Internet,Schüler")); // the list is sorted
        QCOMPARE(z.at(85), QString());
        // Samples from ranges that no window supplies, from the field assignment at the top to the
        // last line.
        for (const int n : {2, 9, 10, 70, 105, 121, 131, 150})
            QCOMPARE(z.at(n - 1), QStringLiteral("a%1").arg(n));
        // Read by selecting each export group.
        QCOMPARE(f.lstExportGruppen->currentRow(), 1);
    }

    void ueberschreibenAbgelehnt()
    {
        frmImport& f = Form<frmImport>();
        // Short recognisable content, so even a partial overwrite would be noticed.
        m_dom->ordner.schreiben(QStringLiteral("Config/klasse5.cfg"), "alt\r\n");
        Modul.Konfiguration = arrayMit(QStringLiteral("a"));
        f.cmdSpeichern->click();
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/klasse5.cfg"))};
        // The refusal must come before anything is collected. The array still equals its markers
        // afterwards, and the dialog stays open for another name.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        konfigurationsDialog()->cmdSpeichern->click();

        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Vorhandene Datei überschreiben"));
        QCOMPARE(letzteMeldung()->stil, 52);
        QCOMPARE(letzteMeldung()->titel, QStringLiteral("Datei überschreiben?"));
        QCOMPARE(m_dom->ordner.lesen(QStringLiteral("Config/klasse5.cfg")), QByteArray("alt\r\n"));
        QVERIFY(Modul.Konfiguration == arrayMit(QStringLiteral("a")));
        entladenAbwarten();
        QVERIFY(konfigurationsDialog() && konfigurationsDialog()->isVisible());
    }

    void dateiauswahlAbgebrochen()
    {
        frmImport& f = Form<frmImport>();
        Modul.Konfiguration = arrayMit(QStringLiteral("a"));
        f.opt[7]->setChecked(true);
        f.cmdSpeichern->click();
        m_dom->dialoge.antworten = {QString()};
        konfigurationsDialog()->cmdSpeichern->click();
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QVERIFY(Modul.Konfiguration == arrayMit(QStringLiteral("a")));
        // Demands that the folder holds no files at all, which also rules out a default.cfg or a
        // leftover temporary file.
        QCOMPARE(QDir(pfad(QStringLiteral("Config"))).entryList(QDir::Files), QStringList());
        entladenAbwarten();
        QVERIFY(konfigurationsDialog() && konfigurationsDialog()->isVisible());
    }

    void schreibgeschuetzterOrdner()
    {
        const QString ordner = pfad(QStringLiteral("Config/Schule"));
        QVERIFY(QDir().mkpath(ordner));
        // As root the folder's rights do not hold; a name too long for the
        // temporary file beside it refuses the replacement the same way.
        const QString name = istRoot() ? QString(246, QLatin1Char('k')) + QStringLiteral(".cfg")
                                       : QStringLiteral("gym.cfg");
        // In the root case the name has 250 characters. Common file systems allow 255 bytes, so
        // the file itself can be created, but not a temporary one that adds a longer ending.
        const QString relativ = QStringLiteral("Config/Schule/") + name;
        m_dom->ordner.schreiben(relativ, "Import Konfigurationsdatei alt\r\n");
        // Reading and entering stay allowed, creating and renaming do not. The existing file must
        // therefore be written before this line.
        QVERIFY(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        frmImport& f = Form<frmImport>();
        f.cmdSpeichern->click();
        m_dom->dialoge.antworten = {pfad(relativ)};
        m_dom->meldungen.antworten = {MB::AntwortYes};
        konfigurationsDialog()->cmdSpeichern->click();
        // Stands before the checks on purpose: a failing check leaves the test at once, and the
        // folder would stay locked when the domain is removed.
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // The question about overwriting comes first and the error second. The old file must still
        // be whole, so the save may not empty it before the new content is complete.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 2);
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
        QCOMPARE(letzteMeldung()->stil, 0);
        // A failed named save shows its error without a title, unlike the default save in
        // defaultNichtSchreibbar().
        QCOMPARE(letzteMeldung()->titel, QString());
        QCOMPARE(m_dom->ordner.lesen(relativ), QByteArray("Import Konfigurationsdatei alt\r\n"));
        entladenAbwarten();
        QVERIFY(!konfigurationsDialog());
    }

    void geschlossenesFensterWirdGeladen()
    {
        // default.cfg says otherwise than the configuration in memory.
        Bytes d = altzeilen();
        d[121] = "aus default.cfg";
        m_dom->ordner.schreiben(QStringLiteral("Config/default.cfg"), dateiBytes(d));
        frmImport& f = Form<frmImport>();
        f.cmdSpeichern->click();
        f.txtHome->setText(QStringLiteral("\\\\FS04\\Homes\\"));
        // Closes the settings window while its save dialog stays open. The next line completes the
        // deletion, so the save has to load the window anew.
        f.cmdCancel_Click();
        entladenAbwarten();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmImport")));
        // Set after the window is gone. If loading it again read default.cfg into the array, this
        // text would be lost and the file would show "aus default.cfg".
        Modul.Konfiguration[121] = QStringLiteral("geladen");

        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/neu.cfg"))};
        konfigurationsDialog()->cmdSpeichern->click();

        const QStringList z = dateiZeilen(QStringLiteral("Config/neu.cfg"));
        QCOMPARE(z.at(120), QStringLiteral("geladen"));
        QCOMPARE(z.at(25), QStringLiteral("\\\\FS04\\Homes\\")); // the window as it was closed
        QVERIFY(FensterRegister::finden(QStringLiteral("frmImport")));
    }

    void speichernNachDefaultSpeichernSchliesst()
    {
        Form<frmImport>().cmdSpeichern->click();
        QVERIFY(konfigurationsDialog());
        // Called directly and not through the dialog's button: any default save closes an open
        // dialog, wherever it was started.
        DefaultKonfigurationSpeichern();
        entladenAbwarten();
        QVERIFY(!konfigurationsDialog());
    }

    // ------------------------------------------------ the field assignment's dialog

    void feldzuordnungOhneEinstellungen()
    {
        // Answering No to the question saves the field assignment and leaves the rest as it was
        // when the dialog opened. Two stages are checked: what the user-import window writes into
        // the array before the dialog opens, and what the dialog adds while saving.
        frmImport& f = Form<frmImport>();
        f.txtMusteruser->setText(QStringLiteral("Musterschüler"));
        f.optKomplex->setChecked(true);
        frmImportUserText& t = textfensterFuellen();
        auto& k = Modul.Konfiguration;
        // Set after both windows are filled and before the click, so anything that is no longer a
        // marker was written by the click.
        k = arrayMit(QStringLiteral("a"));

        t.cmdSpeichern->click();
        // The window's own lines are set before the dialog opens.
        QCOMPARE(k[72], QStringLiteral("EXCH01"));
        QCOMPARE(k[73], QStringLiteral("2010"));
        QCOMPARE(k[76], QStringLiteral("Postfächer"));
        // "1.500" has become 1500, "2,5" has become 2 and "3,5" has become 4, by the rules tested
        // in ganzzahl().
        QCOMPARE(k[77], QStringLiteral("1500"));
        QCOMPARE(k[78], QStringLiteral("2"));
        QCOMPARE(k[79], QStringLiteral("4"));
        QCOMPARE(k[80], QStringLiteral("4000"));
        QCOMPARE(k[83], QStringLiteral("1"));
        QCOMPARE(k[85], QStringLiteral("Musterschüler"));
        QCOMPARE(k[86], QStringLiteral("a86"));
        QCOMPARE(k[87], QStringLiteral("True"));
        QCOMPARE(k[90], QStringLiteral("0"));
        QCOMPARE(k[94], QStringLiteral("T:"));
        QCOMPARE(k[97], QStringLiteral("a97"));
        frmFeldzuordnungSpeichern* d = feldzuordnungsDialog();
        QVERIFY(d && d->isVisible() && !d->isModal());
        // k is a reference, but auto makes a real copy here. With a reference the save would
        // change the baseline as well, and the comparison below would prove nothing.
        const auto geoeffnet = k;

        m_dom->meldungen.antworten = {MB::AntwortNo};
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/5a.cfg"))};
        d->cmdSpeichern->click();

        // The question comes first and the success message second. The question names both
        // choices, so its full text is fixed here.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 2);
        const auto& frage = m_dom->meldungen.gezeigt.first();
        QCOMPARE(frage.text, QStringLiteral("Alle aktuellen Importeinstellungen in die Konfigurationsdatei übernehmen?"
                                            "\r\n\r\nJA -> es werden Feldzuordnung und Importeinstellungen "
                                            "gespeichert\r\nNEIN -> es wird nur die Feldzuordnung gespeichert"));
        QCOMPARE(frage.stil, 35);
        QCOMPARE(frage.titel, QStringLiteral("Importeinstellungen in Datei speichern"));
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Konfiguration erfolgreich gespeichert!"));
        QCOMPARE(letzteMeldung()->stil, 64);
        QCOMPARE(letzteMeldung()->titel, QStringLiteral("Fertig"));

        const QStringList z = dateiZeilen(QStringLiteral("Config/5a.cfg"));
        QCOMPARE(z.size(), KonfigurationZeilen);
        QVERIFY(z.at(0).startsWith(kImportKopf));
        // The lines that the dialog itself adds when it saves: the field assignment in 2 to 9 and
        // four choices in 97 to 100.
        const QMap<int, QString> aendert = {
            {2, ";"},  {3, "1"},       {4, "True"},  {5, "False"}, {6, "3"},    {7, "4"},
            {8, "3;1;0;"}, {9, "%Vorname% %Nachname%"}, {97, "False"}, {98, "False"}, {99, "True"}, {100, "1"},
        };
        for (int n = 2; n <= KonfigurationZeilen; ++n) {
            const QString soll = aendert.contains(n) ? aendert.value(n) : (n == 65 || n == 118) ? QString() : geoeffnet[n];
            QVERIFY2(z.at(n - 1) == soll, qPrintable(QStringLiteral("line %1: %2").arg(n).arg(z.at(n - 1))));
        }
        // A named save stays open.
        entladenAbwarten();
        QVERIFY(feldzuordnungsDialog() && feldzuordnungsDialog()->isVisible());
    }

    void feldzuordnungAbbrechen()
    {
        textfensterFuellen().cmdSpeichern->click();
        // Opening the dialog has already written some lines, so the markers are set afterwards.
        // What is compared below is the effect of cancelling alone.
        Modul.Konfiguration = arrayMit(QStringLiteral("a"));
        m_dom->meldungen.antworten = {MB::AntwortCancel};
        feldzuordnungsDialog()->cmdSpeichern->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QVERIFY(m_dom->dialoge.titel.isEmpty());
        QVERIFY(Modul.Konfiguration == arrayMit(QStringLiteral("a")));
        QCOMPARE(QDir(pfad(QStringLiteral("Config"))).entryList(QDir::Files), QStringList());
        entladenAbwarten();
        // Cancelling the question closes the dialog, while cancelling the file selection leaves it
        // open, see feldzuordnungDateiauswahlAbgebrochen().
        QVERIFY(!feldzuordnungsDialog());
    }

    void feldzuordnungMitEinstellungenAlsDefault()
    {
        // Answering Yes takes over the settings as well, here into default.cfg. The test also
        // combines this with an unreadable limit, to show that one bad value costs neither the
        // file nor the other lines.
        frmImport& f = Form<frmImport>();
        f.lstZugriffGruppen->clear();
        f.lstZugriffGruppen->addItems({QStringLiteral("Administratoren\\Full"), QStringLiteral("Lehrer\\Read")});
        f.chkAlleWorkstations->setChecked(false);
        f.lstWorkstations->addItems({QStringLiteral("PC-R101"), QStringLiteral("PC-R102")});
        f.opt[6]->setChecked(true);
        f.chkXP->setChecked(true);
        Modul.PasswoerterVerschluesseln = true;
        frmImportUserText& t = textfensterFuellen();
        t.txtExchangeOutGoingLimit->clear();
        Modul.Konfiguration = arrayMit(QStringLiteral("a"));
        t.cmdSpeichern->click();
        QCOMPARE(Modul.Konfiguration[77], QStringLiteral("a77"));

        m_dom->meldungen.antworten = {MB::AntwortYes};
        feldzuordnungsDialog()->cmdDefault->click();

        QCOMPARE(m_dom->meldungen.gezeigt.first().titel,
                 QStringLiteral("Importeinstellungen als Default (Standard) speichern"));
        QVERIFY(m_dom->meldungen.gezeigt.first().text.startsWith(
            QStringLiteral("Alle aktuellen Importeinstellungen in die Default-Konfigurationsdatei übernehmen?")));
        // The empty limit fails the save, the file is written all the same.
        QCOMPARE(letzteMeldung()->text, QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
        QCOMPARE(letzteMeldung()->stil, 0);
        QCOMPARE(letzteMeldung()->titel, QString());
        const QStringList z = dateiZeilen(QStringLiteral("Config/default.cfg"));
        QCOMPARE(z.size(), KonfigurationZeilen);
        QVERIFY(z.at(0).startsWith(kDefaultKopf));
        QCOMPARE(z.at(76), QStringLiteral("a77"));
        QCOMPARE(z.at(77), QStringLiteral("2"));
        QCOMPARE(z.at(47), QStringLiteral("Administratoren\\Full,Lehrer\\Read"));
        QCOMPARE(z.at(85), QStringLiteral("PC-R101,PC-R102"));
        QCOMPARE(z.at(119), QStringLiteral("True"));
        QCOMPARE(z.at(7), QStringLiteral("3;1;0;"));
        QCOMPARE(z.at(99), QStringLiteral("1"));
        // Never from the windows here: the scheme, profile versions, Office 365.
        for (const int n : {12, 101, 121, 131, 150})
            QCOMPARE(z.at(n - 1), QStringLiteral("a%1").arg(n));
        // The lists were read by selecting each entry.
        QCOMPARE(f.lstZugriffGruppen->currentRow(), 1);
        QCOMPARE(f.lstWorkstations->currentRow(), 1);
        // A default save closes.
        entladenAbwarten();
        QVERIFY(!feldzuordnungsDialog());
    }

    void feldzuordnungDateiauswahlAbgebrochen()
    {
        frmImportUserText& t = textfensterFuellen();
        t.cmdSpeichern->click();
        // The answers are used in the order of the messages: the first question, the success
        // message, the second question. The OK in the middle keeps the second No in its place.
        m_dom->meldungen.antworten = {MB::AntwortNo, MB::AntwortOK, MB::AntwortNo};
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/5a.cfg")), QString()};
        feldzuordnungsDialog()->cmdSpeichern->click();
        const QByteArray erste = m_dom->ordner.lesen(QStringLiteral("Config/5a.cfg"));
        QVERIFY(!erste.isEmpty());
        // Copies the array after the first save, as the state the cancelled second attempt has to
        // leave behind.
        const auto vorher = Modul.Konfiguration;
        t.txtTrennzeichen->setText(QStringLiteral(","));

        // The second file dialog is cancelled: the earlier file is not taken.
        feldzuordnungsDialog()->cmdSpeichern->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 3);
        QCOMPARE(m_dom->ordner.lesen(QStringLiteral("Config/5a.cfg")), erste);
        QVERIFY(Modul.Konfiguration == vorher);
        entladenAbwarten();
        QVERIFY(feldzuordnungsDialog() && feldzuordnungsDialog()->isVisible());
    }

    void feldzuordnungNachSchliessen()
    {
        // The settings window is closed while the dialog stays open; the save
        // loads it again without losing what the user-import window had set.
        Bytes d = altzeilen();
        d[85] = "aus default.cfg";
        m_dom->ordner.schreiben(QStringLiteral("Config/default.cfg"), dateiBytes(d));
        frmImport& f = Form<frmImport>();
        f.txtMusteruser->setText(QStringLiteral("Vorlage"));
        frmImportUserText& t = textfensterFuellen();
        t.cmdSpeichern->click();
        // The value is already in the array when the dialog opens. From here on it no longer
        // depends on the settings window, which is closed next.
        QCOMPARE(Modul.Konfiguration[85], QStringLiteral("Vorlage"));
        f.cmdCancel_Click();
        entladenAbwarten();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmImport")));

        m_dom->meldungen.antworten = {MB::AntwortNo};
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/5b.cfg"))};
        feldzuordnungsDialog()->cmdSpeichern->click();
        const QStringList z = dateiZeilen(QStringLiteral("Config/5b.cfg"));
        QCOMPARE(z.at(84), QStringLiteral("Vorlage"));
        QCOMPARE(z.at(71), QStringLiteral("EXCH01"));
    }
};

// The macro supplies main() with the application object that widgets need. The generated .moc file
// has to be included because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TstImportKonfiguration)
#include "tst_importkonfiguration.moc"
