// Terminal-server settings in the userParameters value: its byte layout,
// the round trip, what other programs stored there, and both operations on
// the embedded domain.
#include "core/state.h"
#include "directory/terminalserver.h"
#include "platform/adsi/ads.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

const QString kDomaene = QStringLiteral("DC=schule,DC=local");
const QString kUser = QStringLiteral("LDAP://CN=amei,CN=Users,") + kDomaene;
// Start of each error result; the reason follows it. Success is the plain text "OK".
const QString kPraefix = QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen ");

// A userParameters value written out by hand: reserved part, "P", count, and
// per property its name length, value length, type 1, name, value (the hex
// digits, two per unit, the first in the low byte).
QString vonHand(const QString& reserviert, const QList<QPair<QString, QByteArray>>& eigenschaften)
{
    // Nothing is padded here: the caller has to pass exactly 48 units, because the "P" is expected
    // at index 48.
    QString w = reserviert;
    w += QLatin1Char('P');
    // The count occupies a single 16-bit unit, so a list can hold 65535 properties at most.
    w += QChar(char16_t(eigenschaften.size()));
    for (const auto& [name, hex] : eigenschaften) {
        // Name lengths are in bytes, two per unit: the 13 characters of "CtxCfgPresent" give 26.
        w += QChar(char16_t(name.size() * 2));
        // The value length counts hex digits, one byte each: "551e0bb0" gives 8 and takes four
        // units.
        w += QChar(char16_t(hex.size()));
        w += QChar(char16_t(1));
        w += name;
        // Packs two digits into one unit: "55" becomes 0x3535. The number of digits has to be
        // even, or the second access would run past the end.
        for (int i = 0; i < hex.size(); i += 2)
            w += QChar(char16_t(quint8(hex.at(i)) | quint8(hex.at(i + 1)) << 8));
    }
    return w;
}

// Reserved part of a value in which no other program has stored anything.
const QString kLeer = QString(48, QLatin1Char(' '));

// The domain with a single user, "amei", who starts without terminal-server settings.
struct Domaene : TestDomaene {
    Domaene()
    {
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,") + kDomaene)
                          .Create(QStringLiteral("user"), QStringLiteral("CN=amei"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("amei"));
        // Create() and Put() only prepare the object; the account is in the directory once
        // SetInfo() has succeeded.
        if (!u.SetInfo())
            qWarning("user: %s", qPrintable(u.Fehlertext()));
    }
    // Binds anew on each call, so a test sees what was stored and not the state of an object it
    // still holds.
    QString userParameters() const
    {
        return AdsBinden(kUser).Get(QStringLiteral("userParameters")).toString();
    }
};

} // namespace

class TestTerminalserver : public QObject {
    Q_OBJECT
private slots:
    void aufbauDesWertes()
    {
        // Even an empty input yields the presence mark and the first flags, which is why they lead
        // the expected list although the test does not set them.
        TsUserParameter p = TsUserParameter::aus(QString());
        // One call writes two properties, a one-byte text and a wide one with "W" added to the
        // name. Both include the closing zero: "H:" is 48 3a 00 and 48 00 3a 00 00 00.
        p.setzenText(QStringLiteral("CtxWFHomeDirDrive"), QStringLiteral("H:"));
        p.setzenText(QStringLiteral("CtxInitialProgram"), QStringLiteral("ABCDE"));
        const QString erwartet =
            vonHand(kLeer, {
                               {QStringLiteral("CtxCfgPresent"), "551e0bb0"},
                               {QStringLiteral("CtxCfgFlags1"), "00f02090"},
                               {QStringLiteral("CtxWFHomeDirDrive"), "483a00"},
                               {QStringLiteral("CtxWFHomeDirDriveW"), "48003a000000"},
                               {QStringLiteral("CtxInitialProgram"), "414243444500"},
                               {QStringLiteral("CtxInitialProgramW"), "410042004300440045000000"},
                           });
        // Compares the whole text, so the order in which the properties were added counts as well.
        QCOMPARE(p.alsText(), erwartet);
        // The presence mark and the first flags, as numbers.
        QCOMPARE(p.zahl(QStringLiteral("CtxCfgPresent")), std::optional<quint32>(0xB00B1E55));
        // Numbers are stored with the low byte first: 00 f0 20 90 reads as 0x9020F000.
        QCOMPARE(p.zahl(QStringLiteral("CtxCfgFlags1")), std::optional<quint32>(0x9020F000));
    }

    void hinUndZurueck_data()
    {
        QTest::addColumn<bool>("anmelden");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<int>("zeit");
        QTest::newRow("erlaubt") << true << "\\\\dc01\\tshome\\amei"
                                 << "\\\\dc01\\tsprofile\\amei" << 60;
        // Empty paths and times of 0 must come back as such and not as defaults.
        QTest::newRow("gesperrt, leer") << false << ""
                                        << "" << 0;
        // The umlauts still fit a one-byte text; 65535 tries a large time.
        QTest::newRow("umlaute") << true << "\\\\dc01\\tshome\\Jörg Müßig"
                                 << "D:\\Profile\\Jörg" << 65535;
        // "Ł" is missing from the Western one-byte character set, so only the wide property can
        // bring it back unchanged.
        QTest::newRow("außerhalb ansi") << true << "\\\\dc01\\tshome\\Łukasz"
                                        << "x" << 1;
    }
    void hinUndZurueck()
    {
        QFETCH(bool, anmelden);
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(int, zeit);
        TerminalserverEinstellungen e;
        e.AllowLogon = anmelden;
        e.TerminalServicesHomeDirectory = home;
        e.TerminalServicesHomeDrive = QStringLiteral("T:");
        e.TerminalServicesProfilePath = profil;
        e.EnableRemoteControl = 4;
        // This action and the next get opposite values, as do drives and printers below, so that
        // exchanged flags would be noticed.
        e.BrokenConnectionAction = anmelden ? 1 : 0;
        e.ReconnectionAction = anmelden ? 0 : 1;
        e.MaxConnectionTime = zeit;
        // The three times differ from each other in most rows, 60, 30 and 7 in the first, to
        // reveal a mix-up.
        e.MaxDisconnectionTime = zeit / 2;
        e.MaxIdleTime = 7;
        e.ConnectClientDrivesAtLogon = anmelden;
        e.ConnectClientPrintersAtLogon = !anmelden;
        e.DefaultToMainPrinter = anmelden;
        const QString wert = TerminalserverWerteSchreiben(QString(), e);
        const TerminalserverEinstellungen z = TerminalserverWerteLesen(wert);
        QCOMPARE(z.AllowLogon, e.AllowLogon);
        QCOMPARE(z.TerminalServicesHomeDirectory, e.TerminalServicesHomeDirectory);
        QCOMPARE(z.TerminalServicesHomeDrive, e.TerminalServicesHomeDrive);
        QCOMPARE(z.TerminalServicesProfilePath, e.TerminalServicesProfilePath);
        QCOMPARE(z.EnableRemoteControl, e.EnableRemoteControl);
        QCOMPARE(z.BrokenConnectionAction, e.BrokenConnectionAction);
        QCOMPARE(z.ReconnectionAction, e.ReconnectionAction);
        QCOMPARE(z.MaxConnectionTime, e.MaxConnectionTime);
        QCOMPARE(z.MaxDisconnectionTime, e.MaxDisconnectionTime);
        QCOMPARE(z.MaxIdleTime, e.MaxIdleTime);
        QCOMPARE(z.ConnectClientDrivesAtLogon, e.ConnectClientDrivesAtLogon);
        QCOMPARE(z.ConnectClientPrintersAtLogon, e.ConnectClientPrintersAtLogon);
        QCOMPARE(z.DefaultToMainPrinter, e.DefaultToMainPrinter);
        // Writing the same again changes nothing.
        QCOMPARE(TerminalserverWerteSchreiben(wert, e), wert);
    }

    void fremdeDatenBleiben()
    {
        // Dial-in data in the reserved part, a property of another tool and
        // one-byte value: all kept when the settings are written.
        const QString reserviert = QStringLiteral("m:") + QString(45, QLatin1Char(' ')) + QStringLiteral("d");
        // The reserved part is 2 + 45 + 1 = 48 units long. The flags 00f02010 read as 0x1020F000:
        // logon is not blocked, and a bit is set that the settings do not cover.
        const QString alt = vonHand(reserviert, {
                                                    {QStringLiteral("CtxCfgPresent"), "551e0bb0"},
                                                    {QStringLiteral("CtxMinEncryptionLevel"), "01"},
                                                    {QStringLiteral("CtxInitialProgram"), "414243444500"},
                                                    {QStringLiteral("CtxCfgFlags1"), "00f02010"},
                                                });
        TsUserParameter vorher = TsUserParameter::aus(alt);
        QVERIFY(vorher.gueltig());
        QCOMPARE(vorher.zahl(QStringLiteral("CtxMinEncryptionLevel")), std::optional<quint32>(1));
        // Only the one-byte property exists here, without its "W" partner, and text() still finds
        // the value.
        QCOMPARE(vorher.text(QStringLiteral("CtxInitialProgram")),
                 std::optional<QString>(QStringLiteral("ABCDE")));

        TerminalserverEinstellungen e;
        e.AllowLogon = false;
        const QString neu = TerminalserverWerteSchreiben(alt, e);
        QCOMPARE(neu.left(48), reserviert);
        const TsUserParameter p = TsUserParameter::aus(neu);
        // Properties that were already there keep their place, even when their value is rewritten;
        // new ones follow behind them.
        QCOMPARE(p.namen().mid(0, 4),
                 (QStringList{QStringLiteral("CtxCfgPresent"), QStringLiteral("CtxMinEncryptionLevel"),
                              QStringLiteral("CtxInitialProgram"), QStringLiteral("CtxCfgFlags1")}));
        // The length 6 takes in the closing zero. The settings have no field for this property, so
        // its bytes must be untouched.
        QCOMPARE(p.roh(QStringLiteral("CtxInitialProgram")), QByteArray("ABCDE", 6));
        // Bits nobody asked for stay as they were.
        QCOMPARE(*p.zahl(QStringLiteral("CtxCfgFlags1")) & 0x10000000u, 0x10000000u);
        // Blocking the logon adds its bit to the old flags.
        QCOMPARE(*p.zahl(QStringLiteral("CtxCfgFlags1")) & TsFlag::AnmeldungGesperrt,
                 TsFlag::AnmeldungGesperrt);

        // A value without the signature keeps its first 48 units only.
        const TsUserParameter ohne = TsUserParameter::aus(QStringLiteral("nur Text"));
        QVERIFY(!ohne.gueltig());
        const QString geschrieben = TerminalserverWerteSchreiben(QStringLiteral("nur Text"), e);
        // The eight characters are filled up with 40 blanks, so that the signature lands at index
        // 48.
        QCOMPARE(geschrieben.left(48), QStringLiteral("nur Text") + QString(40, QLatin1Char(' ')));
        QCOMPARE(geschrieben.at(48), QLatin1Char('P'));
        // A damaged list is not taken for one.
        QVERIFY(!TsUserParameter::aus(alt.left(alt.size() - 3)).gueltig());
    }

    // Lengths and the count are 16-bit fields: a value that would pass them
    // is refused instead of written with wrapped lengths.
    void grenzenDerFelder_data()
    {
        QTest::addColumn<int>("textlaenge");
        QTest::addColumn<int>("fremde");
        QTest::addColumn<bool>("ok");
        // The wide text sets the limit: 16382 characters and the closing zero are 16383 units, or
        // 65532 hex digits, which still fits 65535.
        QTest::newRow("Text an der Grenze") << 16382 << 0 << true;
        // One character more makes 16384 units and 65536 digits, one too many for the field.
        QTest::newRow("Text darüber") << 16383 << 0 << false;
        // Writing adds twelve properties of its own, so 65523 foreign ones bring the count to
        // exactly 65535.
        QTest::newRow("Anzahl an der Grenze") << 10 << 65535 - 12 << true;
        // With 65524 foreign ones the count would be 65536, which wraps to 0 in 16 bits.
        QTest::newRow("Anzahl darüber") << 10 << 65535 - 11 << false;
    }
    void grenzenDerFelder()
    {
        QFETCH(int, textlaenge);
        QFETCH(int, fremde);
        QFETCH(bool, ok);
        QList<QPair<QString, QByteArray>> liste;
        for (int i = 0; i < fremde; ++i)
            liste.append({QStringLiteral("X%1").arg(i), "01"});
        // Without foreign properties the write starts from an empty value.
        const QString alt = fremde ? vonHand(kLeer, liste) : QString();
        TerminalserverEinstellungen e;
        e.TerminalServicesHomeDirectory = QString(textlaenge, QLatin1Char('h'));
        // Starts as the opposite of what is expected, so a function that never sets it fails the
        // test.
        bool geschrieben = !ok;
        const QString wert = TerminalserverWerteSchreiben(alt, e, &geschrieben);
        QCOMPARE(geschrieben, ok);
        if (!ok) {
            // A refusal returns an empty text and not the old value, so the flag tells a caller
            // that there is nothing to store.
            QVERIFY(wert.isEmpty());
            return;
        }
        const TsUserParameter p = TsUserParameter::aus(wert);
        QVERIFY(p.gueltig());
        QCOMPARE(p.namen().size(), fremde + 12);
        QCOMPARE(TerminalserverWerteLesen(wert).TerminalServicesHomeDirectory,
                 e.TerminalServicesHomeDirectory);
    }

    void zuLangAmUserNichtGeschrieben()
    {
        Domaene d;
        // Stores a valid value first, so that there is something a failed write could damage.
        QCOMPARE(TerminalserverSetzen(kUser, QStringLiteral("H:\\home"), QString(), QString(), true),
                 QStringLiteral("OK"));
        const QString vorher = d.userParameters();
        // 20000 characters are beyond the limit of 16382, so the write has to fail before the user
        // is changed.
        const QString fehler =
            TerminalserverSetzen(kUser, QString(20000, QLatin1Char('h')), QString(), QString(), true);
        QVERIFY2(fehler.startsWith(kPraefix), qPrintable(fehler));
        QCOMPARE(d.userParameters(), vorher);
        // The second operation has to refuse the same length, with the same prefix and without
        // touching the user.
        QVERIFY(TerminalserverSetzenPerBefehl(QStringLiteral("TS01"), QStringLiteral("amei"),
                                              QString(20000, QLatin1Char('h')), QString(), QString(), true)
                    .startsWith(kPraefix));
        QCOMPARE(d.userParameters(), vorher);
    }

    void setzenAmUser()
    {
        Domaene d;
        QCOMPARE(TerminalserverSetzen(kUser, QStringLiteral("\\\\dc01\\tshome\\amei"), QString(),
                                      QStringLiteral("T:"), false),
                 QStringLiteral("OK"));
        const TerminalserverEinstellungen e = TerminalserverWerteLesen(d.userParameters());
        QVERIFY(!e.AllowLogon);
        QCOMPARE(e.TerminalServicesHomeDirectory, QStringLiteral("\\\\dc01\\tshome\\amei"));
        QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("T:"));
        QCOMPARE(e.TerminalServicesProfilePath, QString());
        // From here on the values are not passed in: TerminalserverSetzen() writes them itself,
        // whatever paths it is given.
        QCOMPARE(e.EnableRemoteControl, 3);
        QCOMPARE(e.BrokenConnectionAction, 1);
        QCOMPARE(e.MaxConnectionTime, 60);
        QCOMPARE(e.MaxDisconnectionTime, 1);
        QCOMPARE(e.MaxIdleTime, 10);
        QCOMPARE(e.ReconnectionAction, 1);
        QVERIFY(e.ConnectClientDrivesAtLogon && e.ConnectClientPrintersAtLogon && e.DefaultToMainPrinter);

        QCOMPARE(TerminalserverSetzen(kUser, QString(), QString(), QString(), true), QStringLiteral("OK"));
        QVERIFY(TerminalserverWerteLesen(d.userParameters()).AllowLogon);

        const QString fehler = TerminalserverSetzen(QStringLiteral("LDAP://CN=weg,CN=Users,") + kDomaene,
                                                    QString(), QString(), QString(), true);
        QVERIFY(fehler.startsWith(kPraefix));
        // The prefix alone would not do; a reason has to follow it.
        QVERIFY(fehler.size() > kPraefix.size());
    }

    void perBefehl()
    {
        Domaene d;
        // Gives the user a complete set of settings, so that the connection time of 60 checked
        // below can only come from here.
        GELINGT(TerminalserverSetzen(kUser, QString(), QString(), QString(), true));
        // Takes an account name instead of an ADsPath and puts it in place of %username% in both
        // paths.
        QCOMPARE(TerminalserverSetzenPerBefehl(QStringLiteral("TS01"), QStringLiteral("amei"),
                                               QStringLiteral("\\\\dc01\\tshome\\%username%"),
                                               QStringLiteral("\\\\dc01\\tsprofile\\%username%"),
                                               QStringLiteral("U:"), false),
                 QStringLiteral("OK"));
        TerminalserverEinstellungen e = TerminalserverWerteLesen(d.userParameters());
        QCOMPARE(e.TerminalServicesHomeDirectory, QStringLiteral("\\\\dc01\\tshome\\amei"));
        QCOMPARE(e.TerminalServicesProfilePath, QStringLiteral("\\\\dc01\\tsprofile\\amei"));
        QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("U:"));
        QVERIFY(!e.AllowLogon);
        // The settings it does not name stay.
        QCOMPARE(e.MaxConnectionTime, 60);

        // A shared profile keeps its placeholder.
        QCOMPARE(TerminalserverSetzenPerBefehl(QStringLiteral("TS01"), QStringLiteral("amei"), QString(),
                                               QStringLiteral("\\\\dc01\\tsprofile\\%username%"), QString(),
                                               true, true),
                 QStringLiteral("OK"));
        // The value has to be read again, since e still holds the settings from before the second
        // call.
        e = TerminalserverWerteLesen(d.userParameters());
        QCOMPARE(e.TerminalServicesProfilePath, QStringLiteral("\\\\dc01\\tsprofile\\%username%"));
        QVERIFY(e.AllowLogon);

        const QString fehler = TerminalserverSetzenPerBefehl(
            QStringLiteral("TS01"), QStringLiteral("niemand"), QString(), QString(), QString(), true);
        // For an unknown account the reason is exactly the text of the error code BenutzerFehlt.
        QCOMPARE(fehler, kPraefix + AdsFehlertext(AdsHr::BenutzerFehlt));
    }
};

QTEST_GUILESS_MAIN(TestTerminalserver)
#include "tst_terminalserver.moc"
