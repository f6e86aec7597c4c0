// Whose folder a folder is, as every deletion and both runs' folder steps ask
// it: another account's only when that account's own home or profile path
// (or the folder of the share such a path names) is the folder, one above
// it or one below it. A generic account "schueler" and class-room accounts "5a"/"6a" with
// homes of their own elsewhere own no folder of the layout
// Homes\Schueler\<class>\<login>; hannah's folder below her home stays hers.
#include "hlp_loeschumgebung.h"

#include "directory/ordnerschutz.h"
#include "directory/userloeschen.h"

using namespace loeschtest;

class TstFremderOrdner : public QObject {
    Q_OBJECT
private slots:
    void urteil_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("erwartet"); // empty: the folder is the user's; else part of the reason
        QTest::newRow("Klassenordner wie Konten benannt") << "\\\\DC01\\Homes\\Schueler\\5a\\max"
                                                          << "max"
                                                          << "";
        QTest::newRow("lokal, andere Klasse") << "D:\\Homes\\Schueler\\6a\\lea"
                                              << "lea"
                                              << "";
        QTest::newRow("Profil im Klassenordner") << "\\\\DC01\\Profile$\\Schueler\\5a\\max.V6"
                                                 << "max"
                                                 << "";
        QTest::newRow("im Home von hannah") << "\\\\DC01\\Homes\\hannah\\mathe"
                                            << "mathe"
                                            << "im Ordner des Users hannah";
        QTest::newRow("lokal im Home von hannah") << "D:\\Homes\\hannah\\mathe"
                                                  << "mathe"
                                                  << "im Ordner des Users hannah";
        QTest::newRow("im Home hinter der Freigabe") << "\\\\DC01\\Homes\\lena\\x"
                                                     << "x"
                                                     << "im Ordner des Users lena";
        QTest::newRow("in der Profilversion") << "\\\\DC01\\Profile$\\paul.V6\\x"
                                              << "x"
                                              << "im Ordner des Users paul";
        QTest::newRow("Klassenordner mit Homes darunter") << "\\\\DC01\\Homes\\Schueler\\5a"
                                                          << "5a"
                                                          << "enthält den Ordner des Users max";
        QTest::newRow("lokal, Klassenordner mit Homes darunter") << "D:\\Homes\\Schueler\\5a"
                                                                 << "5a"
                                                                 << "enthält den Ordner des Users max";
        QTest::newRow("Klassenordner mit Profilen darunter") << "\\\\DC01\\Profile$\\Schueler\\5a"
                                                             << "5a"
                                                             << "enthält den Ordner des Users max";
        // Refused already as the folder of a share below it.
        QTest::newRow("Klassenordner mit einer Home-Freigabe darunter") << "\\\\DC01\\Homes\\7c"
                                                                        << "7c"
                                                                        << "lisa$";
        QTest::newRow("derselbe Ordner ein fremdes Home") << "\\\\DC01\\Homes\\Schueler\\5a\\tim"
                                                          << "tim"
                                                          << "im Ordner des Users tom";
    }
    void urteil()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, login);
        QFETCH(QString, erwartet);
        Umgebung d;
        // The generic and the class-room accounts, homes elsewhere.
        d.user(QStringLiteral("schueler"), QStringLiteral("\\\\DC01\\Verwaltung\\schueler"), {},
               QStringLiteral("Konten"));
        d.user(QStringLiteral("5a"), {}, {}, QStringLiteral("Konten"));
        d.user(QStringLiteral("6a"), QStringLiteral("\\\\DC01\\Raeume\\6a"), {}, QStringLiteral("Konten"));
        d.user(QStringLiteral("max"), QStringLiteral("\\\\DC01\\Homes\\Schueler\\5a\\max"),
               QStringLiteral("\\\\DC01\\Profile$\\Schueler\\5a\\max"), QStringLiteral("5a"));
        d.user(QStringLiteral("hannah"), QStringLiteral("\\\\DC01\\Homes\\hannah"), {});
        d.ordner(QStringLiteral("D:\\Homes\\lena"));
        GELINGT(d.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("lena$"), QStringLiteral("D:\\Homes\\lena"), {}, -1, 0}));
        d.user(QStringLiteral("lena"), QStringLiteral("\\\\DC01\\lena$"), {});
        d.user(QStringLiteral("paul"), {}, QStringLiteral("\\\\DC01\\Profile$\\paul"));
        d.ordner(QStringLiteral("D:\\Homes\\7c"));
        d.ordner(QStringLiteral("D:\\Homes\\7c\\lisa"));
        GELINGT(d.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("lisa$"), QStringLiteral("D:\\Homes\\7c\\lisa"), {}, -1, 0}));
        d.user(QStringLiteral("lisa"), QStringLiteral("\\\\DC01\\lisa$"), {});
        d.user(QStringLiteral("tom"), QStringLiteral("\\\\DC01\\Homes\\Schueler\\5a\\tim"), {});
        const QString server = ordner.startsWith(QLatin1String("\\\\")) ? QString() : DC;
        const QString grund =
            LoeschordnerGesperrt(ordner, login, HomeGrundpfade() + ProfilGrundpfade(), server);
        if (erwartet.isEmpty())
            QVERIFY2(grund.isEmpty(), qPrintable(grund));
        else
            QVERIFY2(grund.contains(erwartet), qPrintable(grund));
    }

    // A pupil's guards one after the other with the pupil's kept shares and
    // directory answers (Freigabenstand), as a run's steps ask them: the
    // second folder judged by every account that names it, whether the
    // first guard's search found that account already or the second one
    // must ask for names of its own.
    void nacheinander_data()
    {
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::addColumn<QString>("erwartet"); // empty: the second folder is max's
        QTest::newRow("Profil nach dem Home, dieselben Namen")
            << "\\\\DC01\\Homes\\Schueler\\5a\\max" << "\\\\DC01\\Profile$\\Schueler\\5a\\max"
            << "im Ordner des Users ole";
        QTest::newRow("Profilversion nach dem Home") << "\\\\DC01\\Homes\\Schueler\\5a\\max"
                                                     << "\\\\DC01\\Profile$\\Schueler\\5a\\max.V2"
                                                     << "im Ordner des Users ole";
        QTest::newRow("andere Namen danach") << "\\\\DC01\\Homes\\Schueler\\5a\\max"
                                             << "\\\\DC01\\Homes\\hannah\\mathe"
                                             << "im Ordner des Users hannah";
        QTest::newRow("Klassenordner danach") << "\\\\DC01\\Homes\\Schueler\\5a\\max"
                                              << "\\\\DC01\\Profile$\\Schueler\\5a"
                                              << "enthält den Ordner des Users ole";
        QTest::newRow("Home nach dem Profil") << "\\\\DC01\\Profile$\\Schueler\\5a\\max"
                                              << "\\\\DC01\\Homes\\Schueler\\5a\\max"
                                              << "";
    }
    void nacheinander()
    {
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        QFETCH(QString, erwartet);
        Umgebung d;
        d.user(QStringLiteral("max"), QStringLiteral("\\\\DC01\\Homes\\Schueler\\5a\\max"), {},
               QStringLiteral("5a"));
        // ole's profile path names max's profile folder.
        d.user(QStringLiteral("ole"), {}, QStringLiteral("\\\\DC01\\Profile$\\Schueler\\5a\\max"),
               QStringLiteral("5a"));
        d.user(QStringLiteral("hannah"), QStringLiteral("\\\\DC01\\Homes\\hannah"), {});
        const QStringList basen = HomeGrundpfade() + ProfilGrundpfade();
        Freigabenstand stand;
        const QString vorher = FremderUserordner(erster, QStringLiteral("max"), basen, {}, &stand);
        if (erster.contains(QLatin1String("Homes")))
            QVERIFY2(vorher.isEmpty(), qPrintable(vorher));
        const QString grund = FremderUserordner(zweiter, QStringLiteral("max"), basen, {}, &stand);
        if (erwartet.isEmpty())
            QVERIFY2(grund.isEmpty(), qPrintable(grund));
        else
            QVERIFY2(grund.contains(erwartet), qPrintable(grund));
    }

    // What max's guard kept holds for max alone: max's own path written
    // since (as his steps write it), another account's guard on max's old
    // folder asks the directory as it is now.
    void anderesKontoDanach()
    {
        Umgebung d;
        const QString alt = QStringLiteral("\\\\DC01\\Homes\\Schueler\\5a\\max");
        d.user(QStringLiteral("max"), alt, {}, QStringLiteral("5a"));
        d.user(QStringLiteral("ole"), {}, {}, QStringLiteral("5a"));
        const QStringList basen = HomeGrundpfade() + ProfilGrundpfade();
        Freigabenstand stand;
        QCOMPARE(FremderUserordner(alt, QStringLiteral("max"), basen, {}, &stand), QString());
        AdsObjekt max = AdsBinden(LdapPfad(QStringLiteral("CN=max,") + klasseDn(QStringLiteral("5a"))));
        max.setHomeDirectory(QStringLiteral("\\\\DC01\\Homes\\Schueler\\6a\\max"));
        QVERIFY2(max.SetInfo(), qPrintable(max.Fehlertext()));
        const QString grund = FremderUserordner(alt, QStringLiteral("ole"), basen, {}, &stand);
        QVERIFY2(grund.isEmpty(), qPrintable(grund));
    }
};

QTEST_MAIN(TstFremderOrdner)
#include "tst_fremderordner.moc"
