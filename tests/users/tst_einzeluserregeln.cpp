// Rules of creating one user without a window: working values, home
// directory value, display name, expiry, DNS name and quota bytes.
#include "platform/adsi/adsnamen.h"
#include "users/einzeluserregeln.h"

#include <QTest>

class TstEinzeluserRegeln : public QObject {
    Q_OBJECT

private slots:
    void homeWert_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("ohne Freigabe") << 0 << QStringLiteral("\\\\srv\\homes\\\\%Klasse%\\%username%\\")
                                       << QStringLiteral("5a") << QStringLiteral("\\\\srv\\homes\\5a\\max");
        QTest::newRow("leere Klasse") << 0 << QStringLiteral("\\\\srv\\homes\\%Klasse%\\%username%")
                                      << QString() << QStringLiteral("\\\\srv\\homes\\\\max");
        QTest::newRow("Freigabe") << 1 << QStringLiteral("\\\\srv\\homes\\%Klasse%\\") << QStringLiteral("5a")
                                  << QStringLiteral("\\\\srv\\max");
        QTest::newRow("versteckt") << 2 << QStringLiteral("\\\\srv\\homes\\") << QStringLiteral("5a")
                                   << QStringLiteral("\\\\srv\\max$");
    }
    void homeWert()
    {
        QFETCH(int, art);
        QFETCH(QString, home);
        QFETCH(QString, klasse);
        QFETCH(QString, erwartet);
        const QString server = EinzeluserHomeserver(home);
        QCOMPARE(server, QStringLiteral("srv"));
        QCOMPARE(EinzeluserHomeWert(EinzeluserFreigabe(art), server, QStringLiteral("max"), home, klasse,
                                    QStringLiteral("max")),
                 erwartet);
    }

    void homeserverOhneBackslash()
    {
        QCOMPARE(EinzeluserHomeserver(QStringLiteral("\\\\srv")), QStringLiteral("srv"));
    }

    void containerKlasseEscaped()
    {
        QCOMPARE(EinzeluserContainerPfad(QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,DC=s,DC=l"),
                                         QStringLiteral("5a,OU=x")),
                 QStringLiteral("LDAP://OU=5a\\,OU\\=x,OU=Schueler,DC=s,DC=l"));
        QCOMPARE(EinzeluserContainerPfad(QStringLiteral("LDAP://OU=%OU%,DC=s"), QStringLiteral("7b")),
                 QStringLiteral("LDAP://OU=7b,DC=s"));
    }

    void profilpfad()
    {
        QCOMPARE(EinzeluserProfilpfad(QStringLiteral("\\\\srv\\p\\%Klasse%\\%Username%\\%USERNAME%"),
                                      QStringLiteral("5a"), QStringLiteral("max")),
                 QStringLiteral("\\\\srv\\p\\5a\\max\\%USERNAME%"));
    }

    void anzeigename_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Klammern") << QStringLiteral("(%Klasse%)") << QStringLiteral("max");
        QTest::newRow("leer") << QString() << QStringLiteral("max");
        QTest::newRow("Namen") << QStringLiteral("%Nachname%, %Vorname%") << QStringLiteral("Meier, Max");
    }
    void anzeigename()
    {
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        QCOMPARE(EinzeluserAnzeigename(muster, QStringLiteral("Meier"), QStringLiteral("Max"), QStringLiteral("max")),
                 erwartet);
    }

    void ablauf()
    {
        QCOMPARE(EinzeluserAblauf(QStringLiteral("31.07.2024")), QDateTime(QDate(2024, 8, 1), QTime(0, 0)));
        QVERIFY(!EinzeluserAblauf(QStringLiteral("31.02.2024")).isValid());
        QVERIFY(!EinzeluserAblauf(QStringLiteral("morgen")).isValid());
        QVERIFY(!EinzeluserAblauf(QString()).isValid());
    }

    void dnsName()
    {
        QCOMPARE(AdsDnsAusDn(QStringLiteral("DC=a,DC=b,DC=c")), QStringLiteral("a.b.c"));
    }

    void zeitstempel()
    {
        QCOMPARE(EinzeluserZeitstempel(QDateTime(QDate(2024, 3, 2), QTime(8, 5, 3))),
                 QStringLiteral("2024_03_02__08:05:03"));
    }

    void quotaBytes_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<double>("bytes");
        QTest::newRow("500") << QStringLiteral("500") << 524288000.0;
        QTest::newRow("450") << QStringLiteral("450") << 471859200.0;
        QTest::newRow("4096") << QStringLiteral("4096") << 4294967296.0;
        QTest::newRow("keine Zahl") << QStringLiteral("viel") << 0.0;
    }
    void quotaBytes()
    {
        QFETCH(QString, feld);
        QFETCH(double, bytes);
        QCOMPARE(EinzeluserQuotaBytes(feld), bytes);
    }
};

QTEST_GUILESS_MAIN(TstEinzeluserRegeln)
#include "tst_einzeluserregeln.moc"
