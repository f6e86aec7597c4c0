// Numbered computer accounts on the Samba domain controller of the test
// script: the attributes as written, a second run of failure rows, and a
// container that does not bind. Works only in an OU of its own, with names
// unique per run, and removes them again.
#include "hlp_rechnerlauf.h"
#include "support/sambatest.h"

#include "app/fensterarten.h"
#include "core/konfiguration.h"
#include "import/import.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"

#include <QDir>
#include <QRandomGenerator>

#include <memory>

// Runs the window for numbered computer accounts against a real directory server and reads the
// accounts back over LDAP. init sets up the connection and draws a new name prefix for each test,
// and cleanup unloads the windows before the connection object is released. The tests share no
// accounts, since they build their names from that prefix. One test creates a short series and
// repeats it, the other aims at a container that does not exist.
class TstAutogenerierungPcsSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    // Holds r, up to four base-36 digits and a hyphen. The random number stays below 36^4 =
    // 1679616, so the longest digits are zzzz and an account is called rzzzz-01 at most, while
    // 1295 gives rzz-01.
    QString m_praefix;

private slots:
    void init()
    {
        // This has to come first, because the folder created next belongs to m_s.
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("Rechner"), .debuglog = false);
        QDir().mkpath(m_s->ordner->datei(QStringLiteral("Config/Forms")));
        ImportFensterEintragen();
        // Account names are unique in the whole domain: short and per run.
        m_praefix = QStringLiteral("r") + QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36) +
                    u'-';
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        m_s.reset();
    }

    void anlegenUndWiederholen()
    {
        const QString container = m_s->ouPfad();
        // The umlaut and the trailing blank of the description must survive the trip to the server
        // and back unchanged, whereas a location of blanks alone must not be written.
        const Rechnerlauf l = RechnerlaufStarten(container, m_praefix, QStringLiteral("1"), QStringLiteral("3"),
                                                 QStringLiteral("Schülerrechner "), QStringLiteral("   "));
        QCOMPARE(l.titel, QStringLiteral("3 Computer angelegt!   0 Fehler aufgetreten"));
        QCOMPARE(l.zeilen.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString name = m_praefix + QStringLiteral("0") + QString::number(i + 1);
            QCOMPARE(l.zeilen.at(i), (QStringList{name, QStringLiteral("o.k."),
                                                  QStringLiteral("Computerobjekt erfolgreich angelegt")}));
            const QVariantMap a = RechnerLesen(m_s->ouDn(), name);
            QCOMPARE(a.value("sAMAccountName").toString(), name + u'$');
            QCOMPARE(a.value("userAccountControl").toLongLong(), 4128);
            QCOMPARE(a.value("description").toString(), QStringLiteral("Schülerrechner "));
            QVERIFY(!a.contains("location"));
        }
        const Rechnerlauf z = RechnerlaufStarten(container, m_praefix, QStringLiteral("1"), QStringLiteral("3"));
        QCOMPARE(z.titel, QStringLiteral("0 Computer angelegt!   3 Fehler aufgetreten"));
        // The result window keeps the three rows of the first run, so the failures are rows 3 to
        // 5.
        QCOMPARE(z.zeilen.size(), 6);
        for (int i = 3; i < 6; ++i)
            QVERIFY2(z.zeilen.at(i).at(1).startsWith(QStringLiteral("Fehler: ")), qPrintable(z.zeilen.at(i).at(1)));
    }

    void containerNichtBindbar()
    {
        // The missing OU is looked for beneath the test's own OU, so its parent does exist and
        // only the last step of the path fails.
        const Rechnerlauf l = RechnerlaufStarten(QStringLiteral("LDAP://OU=Fehlt,") + m_s->ouDn(), m_praefix,
                                                 QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(l.titel, QStringLiteral("0 Computer angelegt!   2 Fehler aufgetreten"));
        QCOMPARE(l.zeilen.size(), 2);
        // The code is the same one the embedded domain is held to, so both must report a missing
        // container alike.
        for (const QStringList& z : l.zeilen)
            QCOMPARE(z.at(1), QStringLiteral("Fehler: ") + QString::number(AdsHr::KeinObjekt));
    }
};

QTEST_MAIN(TstAutogenerierungPcsSamba)
#include "tst_autogenerierung_pcs_samba.moc"
