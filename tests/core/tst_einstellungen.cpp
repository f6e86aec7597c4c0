// Settings file Kavrilon.ini: first start, reading pair by pair, round trip,
// and the user's secret store.
#include "core/ansi.h"
#include "core/domaenenquelle.h"
#include "core/einstellungen.h"
#include "core/state.h"
#include "support/fremdedatei.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {

// Stands in for a directory that gives no answers: each query returns an empty QString.
// ersterStartOhneDomaene installs it to see what the derived paths look like when their inputs are
// empty.
class LeereQuelle : public DomaenenQuelle {
public:
    QString dnsDomaenenname() const override { return {}; }
    QString netbiosDomaene() const override { return {}; }
    QString benutzerDomaene() const override { return {}; }
    QString domaenencontroller() const override { return {}; }
    QString defaultNamingContext() const override { return {}; }
};

// The file a first start writes in the embedded domain: 29 pairs.
QByteArray ersterStartDatei()
{
    // Each pair is a key line and a value line, both ending in CRLF, so 29 pairs make 58 line
    // ends. An empty value still takes its own line, as after [Loginskript]; leaving it out would
    // shift every later line from key to value. ersterStart compares the file byte for byte, so
    // the order of the pairs and the spelling of the keys count as well.
    return "[Auto]\r\n0\r\n"
           "[Domaene]\r\nSCHULE\r\n"
           "[Domaenencontroller]\r\nDC01\r\n"
           "[PfadHomes]\r\n\\\\DC01\\HOMES\\\r\n"
           "[PfadProfile]\r\n\\\\DC01\\PROFILE\\\r\n"
           "[Standard-User-OU]\r\nLDAP://CN=Users,DC=schule,DC=local\r\n"
           "[Loginskript]\r\n\r\n"
           "[Exchangeserver]\r\n\r\n"
           "[Exchangeserver-Version]\r\n\r\n"
           "[ExchangeOrganisation]\r\n\r\n"
           "[ExchangeDefaultSpeicherwerte]\r\n0\r\n"
           "[ExchangeSpeichergruppe]\r\n\r\n"
           "[ExchangeMailboxstore]\r\n\r\n"
           "[ExchangeOutGoingLimit]\r\n0\r\n"
           "[ExchangeIncomingLimit]\r\n0\r\n"
           "[ExchangeStoreQuota]\r\n0\r\n"
           "[ExchangeOverQuotaLimit]\r\n0\r\n"
           "[ExchangeHardLimit]\r\n0\r\n"
           "[ExchangeSMTP]\r\n\r\n"
           "[Exchange Version]\r\n\r\n"
           "[Exchange aktiv]\r\nFalse\r\n"
           "[Terminalserver]\r\n\r\n"
           "[TerminalserverPfadHomes]\r\n\r\n"
           "[TerminalserverPfadProfile]\r\n\r\n"
           "[Terminalserver aktiv]\r\nFalse\r\n"
           "[Diskquota aktiviert]\r\n0\r\n"
           "[Diskquota Kontingent MB]\r\n0\r\n"
           "[Diskquota Warnschwelle MB]\r\n0\r\n"
           "[GruppenContainer]\r\nLDAP://OU=Gruppen,DC=schule,DC=local\r\n";
}

// Fills the global Modul for the round trip. The four limits from 100 to 400 differ from each
// other, so two swapped pairs would show, and the umlauts in PfadHomes and StandardUserOU put the
// file's encoding to the test.
void alleWerteSetzen()
{
    auto& m = Modul;
    m.AutoErkennung = true;
    m.Domaene = "SCHULE";
    m.Domaenencontroller = "DC02";
    m.PfadHomes = "\\\\fs\\Häuser\\";
    m.PfadProfile = "\\\\fs\\Profile\\";
    m.StandardUserOU = "LDAP://OU=Schüler,DC=schule,DC=local";
    m.StandardLoginskript = "start.bat";
    m.Exchangeserver = "EX1";
    m.ExchangeVersion = "2016";
    m.ExchangeOrganisation = "Org";
    m.ExchangeDefaultSpeicherwerte = 1;
    m.ExchangeSpeichergruppe = "SG";
    m.ExchangeMailboxstore = "MS";
    m.ExchangeOutGoingLimit = 100;
    m.ExchangeIncomingLimit = 200;
    m.ExchangeStoreQuota = 300;
    m.ExchangeOverQuotaLimit = 400;
    // A negative number has to survive being written as text and parsed again.
    m.ExchangeHardLimit = -1;
    m.ExchangeSMTP = "%Loginname%@schule.de";
    // This field is text, unlike TerminalserverAktiv, so the round trip must return exactly "1"
    // and not some other word for true.
    m.ExchangeAktiv = "1";
    m.Terminalserver = "TS1";
    m.TerminalserverPfadHomes = "\\\\TS1\\h";
    m.TerminalserverPfadProfile = "\\\\TS1\\p";
    m.TerminalserverAktiv = true;
    m.DiskquotaAktiviert = true;
    m.DiskquotaKontingentMB = 500;
    m.DiskquotaWarnschwelleMB = 450;
    // Set to true so that rundreise can tell it was not read back: after the reset and the read it
    // expects false, even in the row whose file holds this pair as True.
    m.PasswoerterVerschluesseln = true;
    m.GruppenContainer = "LDAP://OU=Gruppen,DC=schule,DC=local";
}

} // namespace

// Most tests work on the global Modul: they prepare a file in a temporary program folder, call
// GrundeinstellungenEinlesen and compare the fields. That call returns true when the file was
// missing and defaults were set, and false when a file was there, even an empty or refused one.
// MeldungsSkript records the messages shown, so a test can check their number and text. The secret
// store tests instead point the store at a file of their own with GeheimnisDateiSetzen. Slots
// ending in _data supply the rows for the slot of the same name.
class TestEinstellungen : public QObject {
    Q_OBJECT
private slots:
    void ersterStart()
    {
        TestProgrammordner p;
        MeldungsSkript meldungen;
        const QString ini = p.datei("Kavrilon.ini");
        QVERIFY(GrundeinstellungenEinlesen(ini));
        // Compared as raw bytes, so line ends, order and empty values are all covered, not just
        // the parsed result.
        QCOMPARE(p.lesen("Kavrilon.ini"), ersterStartDatei());
        QCOMPARE(Modul.StandardUserOU, QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QCOMPARE(
            meldungen.gezeigt[0].text,
            QStringLiteral("Grundeinstellungen bitte überprüfen!\r\nStandardeinstellungen vorgenommen..."));
        QCOMPARE(meldungen.gezeigt[0].stil, 64);
        QCOMPARE(meldungen.gezeigt[0].titel,
                 QStringLiteral("Erster Start von Kavrilon 2023 - Grundeinstellungen"));

        // The next start reads the same values back and asks nothing.
        const ModulZustand vorher = Modul;
        // Without this reset the comparisons below would also pass if the second read did nothing,
        // because Modul would still hold the values of the first start. The copy in vorher is
        // taken before it for the same reason.
        ModulZuruecksetzen();
        ProgrammpfadSetzen(QFileInfo(ini).path());
        QVERIFY(!GrundeinstellungenEinlesen(ini));
        // The count covers both starts: the one message is still that of the first, so the second
        // showed none.
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QCOMPARE(Modul.Domaene, vorher.Domaene);
        QCOMPARE(Modul.Domaenencontroller, vorher.Domaenencontroller);
        QCOMPARE(Modul.PfadHomes, vorher.PfadHomes);
        QCOMPARE(Modul.PfadProfile, vorher.PfadProfile);
        QCOMPARE(Modul.GruppenContainer, vorher.GruppenContainer);
        // The same word in the file ends up in two types: [Exchange aktiv] is kept as the text
        // "False", while [Terminalserver aktiv] becomes the bool false.
        QCOMPARE(Modul.ExchangeAktiv, QStringLiteral("False"));
        QCOMPARE(Modul.TerminalserverAktiv, false);
    }

    // Without answers from the directory the derived values stay incomplete,
    // but the file is still written.
    void ersterStartOhneDomaene()
    {
        TestProgrammordner p;
        MeldungsSkript meldungen;
        LeereQuelle leer;
        DomaenenQuelleSetzen(&leer);
        QVERIFY(GrundeinstellungenEinlesen(p.datei("Kavrilon.ini")));
        DomaenenQuelleSetzen(nullptr);
        // Unescaped this is \\\HOMES\: the two leading backslashes, an empty server name, then
        // \HOMES\. With DC01 as the server the same pattern gives \\DC01\HOMES\. In the same way
        // the OU below ends at the comma where the naming context would follow.
        QCOMPARE(Modul.PfadHomes, QStringLiteral("\\\\\\HOMES\\"));
        QCOMPARE(Modul.StandardUserOU, QStringLiteral("LDAP://CN=Users,"));
        QVERIFY(p.lesen("Kavrilon.ini").contains("[PfadProfile]\r\n\\\\\\PROFILE\\\r\n"));
    }

    void ersterStartOhneSchreibrecht()
    {
        TestProgrammordner p;
        MeldungsSkript meldungen;
        // The subfolder "fehlt" is not created by the test, so the file cannot be written. The
        // call must still report a first start, fill Modul with the derived values and show its
        // single message.
        const QString ini = p.datei("fehlt/Kavrilon.ini");
        QVERIFY(GrundeinstellungenEinlesen(ini));
        QVERIFY(!QFileInfo::exists(ini));
        QCOMPARE(Modul.Domaenencontroller, QStringLiteral("DC01"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
    }

    void rundreise_data()
    {
        QTest::addColumn<bool>("mitFensterpaaren");
        QTest::newRow("29 Paare") << false;
        QTest::newRow("31 Paare") << true;
    }

    void rundreise()
    {
        // Writes all values, clears Modul and reads them back, once with and once without the two
        // extra pairs. The raw bytes are checked before the read, since a writer and a reader
        // sharing the same mistake would still agree with each other.
        QFETCH(bool, mitFensterpaaren);
        TestProgrammordner p;
        alleWerteSetzen();
        const ModulZustand soll = Modul;
        QVERIFY(GrundeinstellungenSchreiben(p.datei("Kavrilon.ini"), mitFensterpaaren));
        const QByteArray roh = p.lesen("Kavrilon.ini");
        // Two line ends per pair: 29 pairs give 58, 31 pairs give 62. A value that brought a line
        // break of its own would raise the count.
        QCOMPARE(roh.count("\r\n"), mitFensterpaaren ? 62 : 58);
        // \xF6 and \xFC are ö and ü as single Windows-1252 bytes; in UTF-8 each would take two
        // bytes and the search would fail. Comparing with mitFensterpaaren also demands that the
        // pair is absent when it was not asked for.
        QCOMPARE(roh.contains("[Passw\xF6rter verschl\xFCsselt speichern]\r\nTrue\r\n"), mitFensterpaaren);
        QCOMPARE(roh.contains("[Programmverzeichnis > Rechte setzen]\r\n\r\n"), mitFensterpaaren);
        // This pair stays empty although ExchangeVersion is "2016". The value travels in the later
        // [Exchange Version] pair, which is why the comparison after the read still finds "2016".
        QVERIFY(roh.contains("[Exchangeserver-Version]\r\n\r\n"));

        ModulZuruecksetzen();
        QVERIFY(!GrundeinstellungenEinlesen(p.datei("Kavrilon.ini")));
        const auto& m = Modul;
        QCOMPARE(m.AutoErkennung, soll.AutoErkennung);
        QCOMPARE(m.Domaene, soll.Domaene);
        QCOMPARE(m.Domaenencontroller, soll.Domaenencontroller);
        QCOMPARE(m.PfadHomes, soll.PfadHomes);
        QCOMPARE(m.PfadProfile, soll.PfadProfile);
        QCOMPARE(m.StandardUserOU, soll.StandardUserOU);
        QCOMPARE(m.StandardLoginskript, soll.StandardLoginskript);
        QCOMPARE(m.Exchangeserver, soll.Exchangeserver);
        QCOMPARE(m.ExchangeVersion, soll.ExchangeVersion);
        QCOMPARE(m.ExchangeOrganisation, soll.ExchangeOrganisation);
        QCOMPARE(m.ExchangeDefaultSpeicherwerte, soll.ExchangeDefaultSpeicherwerte);
        QCOMPARE(m.ExchangeSpeichergruppe, soll.ExchangeSpeichergruppe);
        QCOMPARE(m.ExchangeMailboxstore, soll.ExchangeMailboxstore);
        QCOMPARE(m.ExchangeOutGoingLimit, soll.ExchangeOutGoingLimit);
        QCOMPARE(m.ExchangeIncomingLimit, soll.ExchangeIncomingLimit);
        QCOMPARE(m.ExchangeStoreQuota, soll.ExchangeStoreQuota);
        QCOMPARE(m.ExchangeOverQuotaLimit, soll.ExchangeOverQuotaLimit);
        QCOMPARE(m.ExchangeHardLimit, soll.ExchangeHardLimit);
        QCOMPARE(m.ExchangeSMTP, soll.ExchangeSMTP);
        QCOMPARE(m.ExchangeAktiv, soll.ExchangeAktiv);
        QCOMPARE(m.Terminalserver, soll.Terminalserver);
        QCOMPARE(m.TerminalserverPfadHomes, soll.TerminalserverPfadHomes);
        QCOMPARE(m.TerminalserverPfadProfile, soll.TerminalserverPfadProfile);
        QCOMPARE(m.TerminalserverAktiv, soll.TerminalserverAktiv);
        QCOMPARE(m.DiskquotaAktiviert, soll.DiskquotaAktiviert);
        QCOMPARE(m.DiskquotaKontingentMB, soll.DiskquotaKontingentMB);
        QCOMPARE(m.DiskquotaWarnschwelleMB, soll.DiskquotaWarnschwelleMB);
        QCOMPARE(m.GruppenContainer, soll.GruppenContainer);
        QCOMPARE(m.PasswoerterVerschluesseln, false); // the settings file does not hold it for the reader
    }

    // Pairs are read key line, value line; what does not fit is passed over.
    void lesen_data()
    {
        // The first column is the file's content, the others are the values expected after
        // reading. "alt" and 9 are what lesen puts into Modul beforehand, so they mean that the
        // file did not change the field. In the last row [Domaene] takes "[Auto]" as its value,
        // which leaves "1" in the place of a key with nothing after it; AutoErkennung therefore
        // stays false.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("domaene");
        QTest::addColumn<int>("kontingent");
        QTest::addColumn<QString>("exchangeVersion");
        QTest::addColumn<QString>("gruppen");
        QTest::addColumn<bool>("auto_");

        // [GruppenContainer] is the last line and has no value line, so the field keeps "alt"
        // instead of becoming empty. The complete pair before it still counts.
        QTest::newRow("letzter Schluessel ohne Wert")
            << QByteArray("[Domaene]\r\nD\r\n[GruppenContainer]\r\n") << "D" << 9 << "alt"
            << "alt" << false;
        // An empty or non-numeric quota leaves the 9 in place; it is not turned into 0.
        QTest::newRow("Kontingent leer")
            << QByteArray("[Diskquota Kontingent MB]\r\n\r\n") << "alt" << 9 << "alt"
            << "alt" << false;
        QTest::newRow("Kontingent kein Zahl")
            << QByteArray("[Diskquota Kontingent MB]\r\nviel\r\n") << "alt" << 9 << "alt"
            << "alt" << false;
        // Blanks around the number are tolerated: " 250 " gives 250.
        QTest::newRow("Kontingent Zahl")
            << QByteArray("[Diskquota Kontingent MB]\r\n 250 \r\n") << "alt" << 250 << "alt"
            << "alt" << false;
        // Both keys feed the same field, and the pair further down the file wins: A is set first,
        // then replaced by B.
        QTest::newRow("spaetere Exchange Version gilt")
            << QByteArray("[Exchangeserver-Version]\r\nA\r\n[Exchange Version]\r\nB\r\n") << "alt" << 9 << "B"
            << "alt" << false;
        // Both pairs must be skipped together with their value lines, the empty one included. Only
        // then does [GruppenContainer] fall on a key line and deliver G.
        QTest::newRow("Fensterpaare werden uebergangen")
            << QByteArray("[Programmverzeichnis > Rechte setzen]\r\n\r\n[Passw\xF6rter verschl\xFCsselt "
                          "speichern]\r\nTrue\r\n[GruppenContainer]\r\nG\r\n")
            << "alt" << 9 << "alt"
            << "G" << false;
        // An unknown key uses up its value line too. If only the key were skipped, "x" would be
        // taken as a key and [Auto] as its value.
        QTest::newRow("unbekannter Schluessel")
            << QByteArray("[Fremd]\r\nx\r\n[Auto]\r\n1\r\n") << "alt" << 9 << "alt"
            << "alt" << true;
        QTest::newRow("Auto als Wahrheitswort") << QByteArray("[Auto]\r\nWahr\r\n") << "alt" << 9 << "alt"
                                                << "alt" << true;
        QTest::newRow("nur LF") << QByteArray("[Domaene]\nLF\n[Auto]\n1\n") << "LF" << 9 << "alt"
                                << "alt" << true;
        // Byte FC is ü in Latin-1 as well, but 80 is the euro sign only in Windows-1252, so this
        // row tells the two encodings apart.
        QTest::newRow("Windows-1252")
            << QByteArray("[Domaene]\r\nD\xFC\x80\r\n") << QString::fromUtf8("Dü€") << 9 << "alt"
            << "alt" << false;
        // An empty file is still an existing file: no first start, no message, and nothing is
        // changed.
        QTest::newRow("leer") << QByteArray("") << "alt" << 9 << "alt"
                              << "alt" << false;
        // A value that looks like a key stays a value.
        QTest::newRow("Wert wie Schluessel")
            << QByteArray("[Domaene]\r\n[Auto]\r\n1\r\n") << "[Auto]" << 9 << "alt"
            << "alt" << false;
    }

    void lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, domaene);
        QFETCH(int, kontingent);
        QFETCH(QString, exchangeVersion);
        QFETCH(QString, gruppen);
        QFETCH(bool, auto_);
        TestProgrammordner p;
        MeldungsSkript meldungen;
        p.schreiben("Kavrilon.ini", inhalt);
        // Recognisable old values go in before the read, so a field the reader left alone can be
        // told from one it set to empty or 0.
        Modul.Domaene = Modul.ExchangeVersion = Modul.GruppenContainer = QStringLiteral("alt");
        Modul.DiskquotaKontingentMB = 9;
        QVERIFY(!GrundeinstellungenEinlesen(p.datei("Kavrilon.ini")));
        QCOMPARE(Modul.Domaene, domaene);
        QCOMPARE(Modul.DiskquotaKontingentMB, kontingent);
        QCOMPARE(Modul.ExchangeVersion, exchangeVersion);
        QCOMPARE(Modul.GruppenContainer, gruppen);
        QCOMPARE(Modul.AutoErkennung, auto_);
        QVERIFY(meldungen.gezeigt.isEmpty());
    }

    void geheimnisablage()
    {
        TestProgrammordner p;
        // The folder "privat" is not created here; the first save has to make it, and its rights
        // are checked below.
        const QString datei = p.datei("privat/g.ini");
        GeheimnisDateiSetzen(datei);
        // Starts as true so that the check after the read proves GeheimnisLesen cleared it for a
        // missing key.
        bool vorhanden = true;
        QCOMPARE(GeheimnisLesen("a/b", &vorhanden), QString());
        QVERIFY(!vorhanden);
        QVERIFY(GeheimnisSpeichern("a/b", "gehe!m ä"));
        QCOMPARE(GeheimnisLesen("a/b", &vorhanden), QStringLiteral("gehe!m ä"));
        QVERIFY(vorhanden);
        // Qt's permission flags use one hex digit per class of user, with group and others in the
        // last two. The mask 0x0077 must leave nothing: neither the file nor its folder grants
        // anything to anyone but the owner.
        QCOMPARE(QFileInfo(datei).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(p.datei("privat")).permissions() & 0x0077, QFileDevice::Permissions());
        // Saving an empty text removes the entry: the next read reports the key as not present,
        // rather than present with an empty value.
        QVERIFY(GeheimnisSpeichern("a/b", QString()));
        GeheimnisLesen("a/b", &vorhanden);
        QVERIFY(!vorhanden);
        GeheimnisDateiSetzen(QString());
    }

    // Planted links and loose rights: the save is refused, no secret reaches
    // another place, and the store keeps what it held.
    void geheimnisablageAngriffe_data()
    {
        QTest::addColumn<QString>("angriff");
        QTest::newRow("link statt datei") << "dateilink";
        QTest::newRow("link statt ordner") << "ordnerlink";
        QTest::newRow("ordner fuer alle") << "ordner0777";
        QTest::newRow("ordner lesbar") << "ordner0755";
        QTest::newRow("datei lesbar") << "datei0644";
    }

    void geheimnisablageAngriffe()
    {
        QFETCH(QString, angriff);
        // Sets up a sound store, changes one thing about its place according to the row, and
        // expects both saving and reading to refuse. Afterwards the place is put right and the old
        // secret must still be readable.
        TestProgrammordner p;
        const QString ordner = p.datei("privat");
        const QString datei = ordner + "/g.ini";
        const QString fremd = p.datei("offen");
        QVERIFY(QDir().mkpath(fremd));
        // Open to all, written in Qt's hex form of the flags. The folder and the file ziel.ini in
        // it are where the links of two rows lead.
        QVERIFY(QFile::setPermissions(fremd, QFileDevice::Permissions(0x7777)));
        const QString ziel = fremd + "/ziel.ini";
        p.schreiben("offen/ziel.ini", "unberuehrt");
        GeheimnisDateiSetzen(datei);
        // For the folder link the name "privat" must still be free, because a link cannot be made
        // over an existing folder. So nothing is saved beforehand in that row, and the recovery
        // part at the end is left out.
        const bool mitAltem = angriff != "ordnerlink";
        if (mitAltem)
            QVERIFY(GeheimnisSpeichern("k", "alt"));

        // Takes ordinary octal modes, such as 0755, and reports success as a bool so that QVERIFY
        // can check it in the test itself.
        auto rechte = [](const QString& pfad, int modus) {
            return ::chmod(QFile::encodeName(pfad).constData(), static_cast<mode_t>(modus)) == 0;
        };
        if (angriff == "dateilink") {
            // The real file is moved aside, not deleted, because it holds the old secret and is
            // put back at the end.
            QVERIFY(QFile::rename(datei, ordner + "/weg.ini"));
            QVERIFY(QFile::link(ziel, datei));
        } else if (angriff == "ordnerlink") {
            // With this link the path privat/g.ini would lead to offen/g.ini, so a save that
            // followed it would leave a new file in the open folder.
            QVERIFY(QFile::link(fremd, ordner));
        } else if (angriff == "ordner0777") {
            QVERIFY(rechte(ordner, 0777));
        } else if (angriff == "ordner0755") {
            QVERIFY(rechte(ordner, 0755));
        } else if (angriff == "datei0644") {
            QVERIFY(rechte(datei, 0644));
        }

        QVERIFY(!GeheimnisSpeichern("k", "neu"));
        // The message has to name the place. The file's path begins with the folder's, so a
        // message naming either one passes.
        QVERIFY2(GeheimnisFehler().contains(ordner), qPrintable(GeheimnisFehler()));
        // Nothing of the secret went through the link or into the open folder.
        QCOMPARE(p.lesen("offen/ziel.ini"), QByteArray("unberuehrt"));
        // Hidden files are listed as well, so a temporary file with a leading dot would also be
        // noticed.
        QCOMPARE(QDir(fremd).entryList(QDir::Files | QDir::Hidden), QStringList{"ziel.ini"});
        bool vorhanden = true;
        // Reading is refused as well, not only saving: the result is empty and the flag false,
        // even where the old secret is still in the file.
        QCOMPARE(GeheimnisLesen("k", &vorhanden), QString());
        QVERIFY(!vorhanden);
        QVERIFY(!GeheimnisFehler().isEmpty());

        // Once the place is sound again, the old secret is there unchanged.
        if (mitAltem) {
            if (angriff == "dateilink") {
                QVERIFY(QFile::remove(datei));
                QVERIFY(QFile::rename(ordner + "/weg.ini", datei));
            }
            // Both modes are set in every row that gets here, whichever of them had been changed.
            // The read below then needs no new GeheimnisDateiSetzen.
            QVERIFY(rechte(ordner, 0700));
            QVERIFY(rechte(datei, 0600));
            QCOMPARE(GeheimnisLesen("k", &vorhanden), QStringLiteral("alt"));
            QVERIFY(vorhanden);
            // Only g.ini may be left, so the refused save left no temporary file behind in the
            // store's own folder either.
            QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"g.ini"});
        }
        GeheimnisDateiSetzen(QString());
    }

    // A file of the earlier INI form is read and rewritten in the new form.
    void geheimnisablageAlteForm()
    {
        TestProgrammordner p;
        const QString ordner = p.datei("privat");
        QVERIFY(QDir().mkpath(ordner));
        // The rights are narrowed by hand to the owner alone, here and for the file below, since
        // the store refuses a folder or file that others may read.
        QVERIFY(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        const QString datei = ordner + "/g.ini";
        {
            // The inner block ends the life of the QSettings object, whose destructor writes the
            // file. Without it the file might not exist yet when its rights are set and it is
            // read.
            QSettings s(datei, QSettings::IniFormat);
            // The key contains a literal %2F, which must stay text and not turn into a slash,
            // although the INI form uses percent escapes itself. The value adds a quotation mark,
            // an equals sign and an umlaut, which also need quoting or escaping there.
            s.setValue("Konfiguration/Zeile7_%2Fx", "gehe!m ä=\"x\"");
        }
        QVERIFY(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        GeheimnisDateiSetzen(datei);
        QCOMPARE(GeheimnisLesen("Konfiguration/Zeile7_%2Fx"), QStringLiteral("gehe!m ä=\"x\""));
        // Saving a different key makes the store write its file again. The old entry is then read
        // once more to show that it was carried over.
        QVERIFY(GeheimnisSpeichern("b", "2"));
        QCOMPARE(GeheimnisLesen("Konfiguration/Zeile7_%2Fx"), QStringLiteral("gehe!m ä=\"x\""));
        QCOMPARE(GeheimnisLesen("b"), QStringLiteral("2"));
        GeheimnisDateiSetzen(QString());
    }

    // The settings file below the program folder is read only as the
    // program's own: planted by another, it is left as it is, the settings
    // keep their values and the user is told the file, the reason and (for
    // a mode or an owner) the command that mends it.
    void fremdeDatei_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString& art : fremd::arten())
            QTest::newRow(qPrintable(art)) << art;
    }
    void fremdeDatei()
    {
        QFETCH(QString, art);
        // Not every kind can be produced in every environment; such a row is skipped rather than
        // failed.
        if (!fremd::moeglich(art))
            QSKIP("the case cannot be made here");
        TestProgrammordner p;
        MeldungsSkript meldungen;
        const QByteArray inhalt("[Domaene]\r\nFREMD\r\n");
        p.schreiben("Kavrilon.ini", inhalt);
        const QString ini = p.datei("Kavrilon.ini");
        QVERIFY(fremd::pflanzen(ini, art, p.datei("anderes.ini"), inhalt));
        Modul.Domaene = QStringLiteral("alt");
        // False although nothing was read: a refused file does not count as a missing one, so no
        // first start follows that would write defaults over it.
        QVERIFY(!GrundeinstellungenEinlesen(ini));
        QCOMPARE(Modul.Domaene, QStringLiteral("alt"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        const QString text = meldungen.gezeigt.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Datei ") + ini + QStringLiteral(" wird nicht gelesen: ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Standardeinstellungen")));
        // The rows whose name begins with "Verweis" need not offer a command. For the others the
        // text is matched only up to "ch", which fits both chmod and chown.
        if (!art.startsWith(u"Verweis"))
            QVERIFY2(text.contains(QStringLiteral(" - Abhilfe: ch")), qPrintable(text));
        // The content is 18 bytes long, while the defaults of a first start would be far longer,
        // so an overwritten file would show here.
        QCOMPARE(QFileInfo(ini).size(), inhalt.size());
        // The program's own file is read.
        ::chmod(QFile::encodeName(p.datei("")).constData(), 0700);
        // If the planted entry is a link, this removes the link itself and not the file it points
        // to, so the write below creates a file of the program's own.
        QFile::remove(ini);
        p.schreiben("Kavrilon.ini", inhalt);
        if (art.contains(u"fremder Eigentümer"))
            return; // the program folder was another's: left so
        QVERIFY(!GrundeinstellungenEinlesen(ini));
        // The same bytes are now accepted, which shows that the earlier refusal was due to the
        // kind of file and not to its content.
        QCOMPARE(Modul.Domaene, QStringLiteral("FREMD"));
    }

};

// Runs the slots under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
