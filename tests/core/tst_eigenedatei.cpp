// Files the program reads back: written 0600 into a folder 0700 of its user,
// read only when they are that user's own and nobody else may write them.
#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/importlogcontainer.h"
#include "core/state.h"
#include "support/dateimodus.h"
#include "support/fremdedatei.h"
#include "support/testsupport.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct Benutzer {
    QString name;
    gid_t gruppe;
};

Benutzer benutzer()
{
    const struct passwd* pw = ::getpwuid(::geteuid());
    return pw ? Benutzer{QString::fromLocal8Bit(pw->pw_name), pw->pw_gid} : Benutzer{QString(), gid_t(-1)};
}

// The group database for one test: the user's primary group as given,
// with the users whose primary group it is (the user alone when none given).
struct Gruppen {
    Gruppen(const QString& name, const QStringList& mitglieder, QStringList primaer = {})
    {
        const gid_t eigene = benutzer().gruppe;
        if (primaer.isEmpty())
            primaer << benutzer().name;
        GruppensucheSetzen([=](unsigned gid) -> std::optional<Gruppenangabe> {
            if (gid != eigene)
                return std::nullopt;
            return Gruppenangabe{name, mitglieder, primaer};
        });
    }
    ~Gruppen() { GruppensucheSetzen({}); }
    Gruppen(const Gruppen&) = delete;
    Gruppen& operator=(const Gruppen&) = delete;
};

bool modusSetzen(const QString& pfad, mode_t modus, gid_t gruppe = gid_t(-1))
{
    const QByteArray p = QFile::encodeName(pfad);
    return ::chown(p.constData(), uid_t(-1), gruppe) == 0 && ::chmod(p.constData(), modus) == 0;
}

// Sets the access list of a file or folder as setfacl writes it in text
// ("u::rwx,u:4321:rwx,g::---,m::rwx,o::---").
bool zugriffslisteSetzen(const QString& pfad, const QString& text)
{
    acl_t acl = ::acl_from_text(text.toLatin1().constData());
    if (!acl)
        return false;
    const bool ok = ::acl_set_file(QFile::encodeName(pfad).constData(), ACL_TYPE_ACCESS, acl) == 0;
    ::acl_free(acl);
    return ok;
}

} // namespace

class TestEigeneDatei : public QObject {
    Q_OBJECT
private slots:
    // Writing by the group is the user's own when the group is the user's
    // private group (files and folders made under umask 002); a group of
    // that name with another member, or a shared admin group, is not.
    void privateGruppe_data()
    {
        const QString ich = benutzer().name;
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QStringList>("mitglieder");
        QTest::addColumn<QStringList>("primaer"); // users with it as primary group; empty: the user
        QTest::addColumn<bool>("eigen");
        QTest::newRow("private Gruppe") << ich << QStringList() << QStringList() << true;
        QTest::newRow("private Gruppe, Benutzer gelistet") << ich << QStringList{ich} << QStringList() << true;
        QTest::newRow("Gruppe des Namens mit weiterem Mitglied")
            << ich << QStringList{ich, "hannah"} << QStringList() << false;
        QTest::newRow("geteilte Admingruppe") << "schuladmin" << QStringList{ich, "hannah"} << QStringList() << false;
        QTest::newRow("geteilte Gruppe ohne Liste") << "schuladmin" << QStringList() << QStringList() << false;
        // Another account whose primary group it is writes as that group too.
        QTest::newRow("Primärgruppe eines weiteren Benutzers")
            << ich << QStringList() << QStringList{ich, "hannah"} << false;
    }
    void privateGruppe()
    {
        QFETCH(QString, gruppe);
        QFETCH(QStringList, mitglieder);
        QFETCH(QStringList, primaer);
        QFETCH(bool, eigen);
        const Benutzer ich = benutzer();
        if (ich.name.isEmpty())
            QSKIP("the user has no name");
        TestProgrammordner ordner;
        const QString pfad = ordner.datei("Logs/Abgleich/Log_Abgleich.txt");
        const QString abgleich = ordner.datei("Logs/Abgleich");
        QVERIFY(EigeneDateiSchreiben(pfad, "genau\r\n").isEmpty());
        // As an older umask 002 left them: the file 0664, its folder and the one above 0775.
        QVERIFY(modusSetzen(pfad, 0664, ich.gruppe));
        QVERIFY(modusSetzen(abgleich, 0775, ich.gruppe));
        QVERIFY(modusSetzen(ordner.datei("Logs"), 0775, ich.gruppe));
        const Gruppen g(gruppe, mitglieder, primaer);
        const EigeneDateiGelesen gelesen = EigeneDateiLesen(pfad);
        QVERIFY2(gelesen.gelesen() == eigen, qPrintable(gelesen.grund));
        if (eigen) {
            QCOMPARE(gelesen.inhalt, QByteArray("genau\r\n"));
            // Appending makes the file and its folder the user's alone again.
            QVERIFY(EigeneDateiAnhaengen(pfad, "mehr\r\n").isEmpty());
            QCOMPARE(Dateimodus(pfad), 0600);
            QCOMPARE(Dateimodus(abgleich), 0700);
            return;
        }
        // The first one found is named with the command that mends it.
        QCOMPARE(gelesen.grund, QStringLiteral("andere Benutzer dürfen in den übergeordneten Ordner ") +
                                    ordner.datei("Logs") + QStringLiteral(" schreiben - Abhilfe: chmod go-w ") +
                                    ordner.datei("Logs"));
        QVERIFY(modusSetzen(ordner.datei("Logs"), 0755));
        QCOMPARE(EigeneDateiLesen(pfad).grund,
                 QStringLiteral("andere Benutzer dürfen in den Ordner schreiben - Abhilfe: chmod go-w ") + abgleich);
        QVERIFY(modusSetzen(abgleich, 0700));
        QCOMPARE(EigeneDateiLesen(pfad).grund,
                 QStringLiteral("andere Benutzer dürfen die Datei ändern - Abhilfe: chmod go-w ") + pfad);
        QVERIFY(!EigeneDateiAnhaengen(pfad, "mehr\r\n").isEmpty());
        QCOMPARE(ordner.lesen("Logs/Abgleich/Log_Abgleich.txt"), QByteArray("genau\r\n"));
    }

    // An entry of a POSIX access list that lets another user or group
    // write counts as a mode bit does, on the file, its folder, a folder
    // above it, the program folder and a folder above that: refused with the
    // entry and the command that removes it. The mask bounds what an entry
    // gives; reading alone, and writing by the user's private group, pass.
    void zugriffsliste_data()
    {
        QTest::addColumn<QString>("wo");    // "Datei", "Ordner", "darüber", "Programmordner", "oben"
        QTest::addColumn<QString>("wer");   // "u:4321", "g:4322", "g:eigen"; empty: no access list
        QTest::addColumn<QString>("recht"); // the entry's right: "w" write, "r" read only
        QTest::addColumn<QString>("maske"); // the mask: "w" or "r"
        QTest::addColumn<bool>("geht");
        QTest::newRow("Datei ohne Zugriffsliste") << "Datei" << "" << "" << "" << true;
        QTest::newRow("Datei, fremder Benutzer schreibt") << "Datei" << "u:4321" << "w" << "w" << false;
        QTest::newRow("Datei, fremde Gruppe schreibt") << "Datei" << "g:4322" << "w" << "w" << false;
        QTest::newRow("Datei, Maske ohne Schreiben") << "Datei" << "u:4321" << "w" << "r" << true;
        QTest::newRow("Datei, fremder Benutzer liest") << "Datei" << "u:4321" << "r" << "w" << true;
        QTest::newRow("Datei, private Gruppe schreibt") << "Datei" << "g:eigen" << "w" << "w" << true;
        QTest::newRow("Ordner, fremder Benutzer schreibt") << "Ordner" << "u:4321" << "w" << "w" << false;
        QTest::newRow("Ordner darüber, fremde Gruppe schreibt") << "darüber" << "g:4322" << "w" << "w" << false;
        QTest::newRow("Programmordner, fremder Benutzer schreibt")
            << "Programmordner" << "u:4321" << "w" << "w" << false;
        QTest::newRow("über dem Programmordner, fremder Benutzer schreibt")
            << "oben" << "u:4321" << "w" << "w" << false;
        QTest::newRow("über dem Programmordner, fremder Benutzer liest") << "oben" << "u:4321" << "r" << "w" << true;
    }
    void zugriffsliste()
    {
        QFETCH(QString, wo);
        QFETCH(QString, wer);
        QFETCH(QString, recht);
        QFETCH(QString, maske);
        QFETCH(bool, geht);
        const Benutzer ich = benutzer();
        if (ich.name.isEmpty())
            QSKIP("the user has no name");
        // The user's primary group is private: writing by it alone is the user's.
        const Gruppen g(ich.name, {});
        TestProgrammordner basis;
        QString programm = QDir::cleanPath(basis.pfad());
        if (wo == u"oben") {
            programm = basis.datei("oben/Programm");
            QVERIFY(QDir().mkpath(programm));
            ProgrammpfadSetzen(programm);
        }
        const QString datei = programm + QStringLiteral("/Logs/Abgleich/Log_Abgleich.txt");
        QVERIFY(EigeneDateiSchreiben(datei, "eigen").isEmpty());
        const QHash<QString, QString> orte{{QStringLiteral("Datei"), datei},
                                           {QStringLiteral("Ordner"), programm + QStringLiteral("/Logs/Abgleich")},
                                           {QStringLiteral("darüber"), programm + QStringLiteral("/Logs")},
                                           {QStringLiteral("Programmordner"), programm},
                                           {QStringLiteral("oben"), basis.datei("oben")}};
        const QString ziel = orte.value(wo);
        const bool istDatei = wo == u"Datei";
        const QString x = istDatei ? QStringLiteral("-") : QStringLiteral("x");
        const auto rechte = [&](const QString& r) { return (r == u"w" ? QStringLiteral("rw") : QStringLiteral("r-")) + x; };
        const QString grund = QStringLiteral("u::rw") + x + QStringLiteral(",g::---,o::---");
        if (!wer.isEmpty()) {
            const QString eintrag =
                wer == u"g:eigen" ? QStringLiteral("g:%1").arg(ich.gruppe) : wer;
            QVERIFY(zugriffslisteSetzen(ziel, grund + u',' + eintrag + u':' + rechte(recht) +
                                                 QStringLiteral(",m::") + rechte(maske)));
        }
        const EigeneDateiGelesen gelesen = EigeneDateiLesen(datei);
        if (geht) {
            QVERIFY2(gelesen.gelesen(), qPrintable(gelesen.grund));
            QCOMPARE(gelesen.inhalt, QByteArray("eigen"));
            return;
        }
        QVERIFY(gelesen.verweigert());
        QVERIFY(gelesen.inhalt.isEmpty());
        const QString wie = istDatei           ? QStringLiteral("andere Benutzer dürfen die Datei ändern")
                            : wo == u"Ordner" ? QStringLiteral("andere Benutzer dürfen in den Ordner schreiben")
                                              : QStringLiteral("andere Benutzer dürfen in den übergeordneten Ordner ") +
                                                    ziel + QStringLiteral(" schreiben");
        QCOMPARE(gelesen.grund, wie + QStringLiteral(" (Zugriffsliste: ") + wer +
                                    QStringLiteral(") - Abhilfe: setfacl -x ") + wer + u' ' + ziel);
        QCOMPARE(gelesen.meldung(datei), QStringLiteral("Datei ") + datei + QStringLiteral(" wird nicht gelesen: ") +
                                             gelesen.grund);
        // Mended as the reason says (the entry removed), the file is read again.
        QVERIFY(zugriffslisteSetzen(ziel, grund));
        QVERIFY2(EigeneDateiLesen(datei).gelesen(), qPrintable(EigeneDateiLesen(datei).grund));
    }

    // Below the program folder every folder down to the file counts: one
    // another user owns or may write, or a link in its place, lets an older
    // genuine file be swapped in. Outside the program folder the file's own
    // folder is checked as before.
    void ordnerDarueber_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Logs 0777") << "0777" << "andere Benutzer dürfen in den übergeordneten Ordner %1 schreiben"
                                                " - Abhilfe: chmod go-w %1";
        QTest::newRow("Logs 1777") << "1777" << "andere Benutzer dürfen in den übergeordneten Ordner %1 schreiben"
                                                " - Abhilfe: chmod go-w %1";
        QTest::newRow("Logs fremd") << "fremd" << "der übergeordnete Ordner %1 gehört einem anderen Benutzer";
        QTest::newRow("Logs Verweis") << "Verweis" << "der übergeordnete Ordner %1 ist ein Verweis";
        QTest::newRow("Logs 0755") << "0755" << QString();
    }
    void ordnerDarueber()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        if (art == u"fremd" && ::geteuid() != 0)
            QSKIP("another owner needs root");
        TestProgrammordner ordner;
        const QString logs = ordner.datei("Logs");
        const QString pfad = ordner.datei("Logs/Abgleich/Log_Abgleich.txt");
        QVERIFY(EigeneDateiSchreiben(pfad, "neu").isEmpty());
        if (art == u"Verweis") {
            // An older genuine journal in a folder of the same user, linked in.
            QVERIFY(EigeneDateiSchreiben(ordner.datei("Alt/Abgleich/Log_Abgleich.txt"), "alt").isEmpty());
            QVERIFY(QDir(logs).removeRecursively());
            QVERIFY(QFile::link(ordner.datei("Alt"), logs));
        } else if (art == u"fremd") {
            QCOMPARE(::chown(QFile::encodeName(logs).constData(), fremd::andererNutzer(), gid_t(-1)), 0);
            QVERIFY(modusSetzen(logs, 0755));
        } else {
            QVERIFY(modusSetzen(logs, mode_t(art.toInt(nullptr, 8))));
        }
        const EigeneDateiGelesen g = EigeneDateiLesen(pfad);
        if (grund.isEmpty()) {
            QVERIFY2(g.gelesen(), qPrintable(g.grund));
            return;
        }
        QVERIFY(g.verweigert());
        QVERIFY(g.inhalt.isEmpty());
        QVERIFY2(g.grund.startsWith(grund.arg(logs)), qPrintable(g.grund));
        // The writers do not write there either.
        QVERIFY(!EigeneDateiAnhaengen(pfad, "x").isEmpty());
        // The program folder itself is checked too.
        if (art == u"0777") {
            QVERIFY(modusSetzen(logs, 0755));
            QVERIFY(EigeneDateiLesen(pfad).gelesen());
            QVERIFY(modusSetzen(ordner.datei(""), 0777));
            QVERIFY(EigeneDateiLesen(pfad).grund.startsWith(
                QStringLiteral("andere Benutzer dürfen in den übergeordneten Ordner ")));
            QVERIFY(modusSetzen(ordner.datei(""), 0700));
        }
    }

    // Above the program folder every folder up to the root counts too: one
    // another user owns, or anyone may write without the sticky bit, lets
    // the program folder be swapped for one with planted files. A shared
    // sticky folder (as /tmp) passes when the folder below it is the user's.
    // The folder "oben" lies in a folder of the test's own below /tmp; the
    // program folder is oben/Programm, or oben/zwischen/Programm.
    void ordnerUeberDemProgrammordner_data()
    {
        QTest::addColumn<QString>("oben");     // mode of "oben", "fremd" for owner 4321
        QTest::addColumn<QString>("zwischen"); // empty: no such folder; else as "oben"
        QTest::addColumn<QString>("grund");    // %1 "oben", %2 "zwischen"; empty: read
        QTest::newRow("fremder Ordner 0777 darüber")
            << "fremd 0777" << "" << "der übergeordnete Ordner %1 gehört einem anderen Benutzer (4321)";
        QTest::newRow("eigener Ordner 0777 ohne Sticky-Bit darüber")
            << "0777" << "" << "andere Benutzer dürfen in den übergeordneten Ordner %1 schreiben - Abhilfe: chmod go-w %1";
        QTest::newRow("fremder Ordner 0755 zwei Stufen darüber")
            << "fremd 0755" << "0755" << "der übergeordnete Ordner %1 gehört einem anderen Benutzer (4321)";
        QTest::newRow("Ordner 1777 darüber, fremder Ordner darin")
            << "1777" << "fremd 0755"
            << "andere Benutzer dürfen in den übergeordneten Ordner %1 schreiben und der Ordner %2 darin "
               "gehört nicht dem Benutzer";
        QTest::newRow("0777 zwei Stufen darüber") << "0777" << "0755"
                                                  << "andere Benutzer dürfen in den übergeordneten Ordner %1";
        // The legitimate ones: like /tmp with the user's folder in it, plain folders.
        QTest::newRow("Ordner 1777 darüber, Programmordner eigen") << "1777" << "" << "";
        QTest::newRow("Ordner 1777 darüber, eigener Ordner darin") << "1777" << "0755" << "";
        QTest::newRow("Ordner 0755 darüber") << "0755" << "" << "";
        QTest::newRow("Verweis darüber auf eigenen Ordner") << "Verweis" << "" << "";
    }
    void ordnerUeberDemProgrammordner()
    {
        QFETCH(QString, oben);
        QFETCH(QString, zwischen);
        QFETCH(QString, grund);
        if ((oben.startsWith(u"fremd") || zwischen.startsWith(u"fremd")) && ::geteuid() != 0)
            QSKIP("another owner needs root");
        TestProgrammordner basis;
        const QString obenPfad = basis.datei(oben == u"Verweis" ? "echt" : "oben");
        const QString zwischenPfad = obenPfad + QStringLiteral("/zwischen");
        const QString programm = (zwischen.isEmpty() ? obenPfad : zwischenPfad) + QStringLiteral("/Programm");
        QVERIFY(QDir().mkpath(programm));
        if (oben == u"Verweis")
            QVERIFY(QFile::link(obenPfad, basis.datei("oben")));
        const QString pfad = QStringLiteral("Logs/Fensterstatus.txt");
        ProgrammpfadSetzen(programm);
        QVERIFY(EigeneDateiSchreiben(programm + u'/' + pfad, "gepflanzt").isEmpty());
        // "oben" or "zwischen" as the row has it, the deeper one first.
        const auto setzen = [](const QString& ordner, const QString& art) {
            const bool fremdeigen = art.startsWith(u"fremd");
            const mode_t modus = mode_t(art.section(u' ', -1).toInt(nullptr, 8));
            return (!fremdeigen ||
                    ::chown(QFile::encodeName(ordner).constData(), 4321, gid_t(-1)) == 0) &&
                   ::chmod(QFile::encodeName(ordner).constData(), modus) == 0;
        };
        if (!zwischen.isEmpty())
            QVERIFY(setzen(zwischenPfad, zwischen));
        if (oben != u"Verweis")
            QVERIFY(setzen(obenPfad, oben));
        else
            ProgrammpfadSetzen(basis.datei("oben/Programm"));
        const QString datei = Modul.Programmpfad + pfad;
        const EigeneDateiGelesen g = EigeneDateiLesen(datei);
        if (grund.isEmpty()) {
            QVERIFY2(g.gelesen(), qPrintable(g.grund));
            QCOMPARE(g.inhalt, QByteArray("gepflanzt"));
            QVERIFY(EigenenOrdnerPruefen(Modul.Programmpfad).isEmpty());
            QVERIFY(EigeneDateiAnhaengen(datei, "x").isEmpty());
            return;
        }
        QVERIFY(g.verweigert());
        QVERIFY(g.inhalt.isEmpty());
        QVERIFY2(g.grund.startsWith(QString(grund).replace(QStringLiteral("%1"), obenPfad).replace(QStringLiteral("%2"), zwischenPfad)),
                 qPrintable(g.grund));
        QVERIFY2(g.grund.contains(QStringLiteral(" - Abhilfe: ")), qPrintable(g.grund));
        QCOMPARE(EigenenOrdnerPruefen(Modul.Programmpfad), g.grund);
        // The writers do not write there either.
        QVERIFY(!EigeneDateiAnhaengen(datei, "x").isEmpty());
        QVERIFY(!EigeneDateiSchreiben(datei, "x").isEmpty());
        QVERIFY(EigeneDateiNeuOeffnen(Modul.Programmpfad + QStringLiteral("Logs/neu.txt")) < 0);
        // Mended as the message says, the file is read again.
        for (const QString& o : {obenPfad, zwischenPfad})
            if (QFileInfo::exists(o))
                QVERIFY(::chown(QFile::encodeName(o).constData(), ::geteuid(), gid_t(-1)) == 0 &&
                        ::chmod(QFile::encodeName(o).constData(), 0755) == 0);
        QVERIFY2(EigeneDateiLesen(datei).gelesen(), qPrintable(EigeneDateiLesen(datei).grund));
    }

    // A program folder where programs are installed (root's, as /usr) and
    // one below the user's home pass as the test's own below /tmp does.
    void ordnerUeberDemProgrammordnerRechtmaessig()
    {
        TestProgrammordner ordner;
        QVERIFY(EigeneDateiSchreiben(ordner.datei("Config/a.txt"), "a").isEmpty());
        QVERIFY(EigeneDateiLesen(ordner.datei("Config/a.txt")).gelesen());
        ProgrammpfadSetzen(QStringLiteral("/usr"));
        QVERIFY2(EigenenOrdnerPruefen(QStringLiteral("/usr/share")).isEmpty(),
                 qPrintable(EigenenOrdnerPruefen(QStringLiteral("/usr/share"))));
        QTemporaryDir heim(QDir::homePath() + QStringLiteral("/.kav-eigenedatei-XXXXXX"));
        if (!heim.isValid())
            QSKIP("the home folder is not writable");
        ProgrammpfadSetzen(heim.path());
        QVERIFY(EigeneDateiSchreiben(heim.filePath("Config/a.txt"), "a").isEmpty());
        const EigeneDateiGelesen g = EigeneDateiLesen(heim.filePath("Config/a.txt"));
        QVERIFY2(g.gelesen(), qPrintable(g.grund));
    }

    // Each way another could plant the file is refused with its reason,
    // naming the file; the program's own file is read.
    void lesen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("eigene Datei") << QString() << QString();
        QTest::newRow("Datei 0666") << "Datei 0666"
                                    << "andere Benutzer dürfen die Datei ändern";
        QTest::newRow("Datei 0620") << "Datei gruppenschreibbar"
                                    << "andere Benutzer dürfen die Datei ändern";
        QTest::newRow("Ordner 0770") << "Ordner gruppenschreibbar"
                                     << "andere Benutzer dürfen in den Ordner schreiben";
        QTest::newRow("Verweis") << "Verweis auf andere Datei"
                                 << "die Datei ist ein Verweis";
        QTest::newRow("Datei fremd") << "Datei fremder Eigentümer"
                                     << "die Datei gehört einem anderen Benutzer";
        QTest::newRow("Ordner fremd") << "Ordner fremder Eigentümer"
                                      << "der Ordner gehört einem anderen Benutzer";
    }
    void lesen()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        TestProgrammordner ordner;
        const QString pfad = ordner.datei("Logs/Eigen/datei.txt");
        QVERIFY(EigeneDateiSchreiben(pfad, "eigener Inhalt").isEmpty());
        QCOMPARE(Dateimodus(pfad), 0600);
        QCOMPARE(Dateimodus(ordner.datei("Logs/Eigen")), 0700);
        if (!art.isEmpty())
            QVERIFY(fremd::pflanzen(pfad, art, ordner.datei("anderes.txt"), "fremder Inhalt"));
        const EigeneDateiGelesen g = EigeneDateiLesen(pfad);
        if (art.isEmpty()) {
            QVERIFY(g.gelesen());
            QCOMPARE(g.inhalt, QByteArray("eigener Inhalt"));
            QVERIFY(EigeneDateiPruefen(pfad).isEmpty());
            return;
        }
        QVERIFY(g.verweigert());
        QVERIFY(g.inhalt.isEmpty());
        QVERIFY2(g.grund.startsWith(grund), qPrintable(g.grund));
        QCOMPARE(g.meldung(pfad),
                 QStringLiteral("Datei ") + pfad + QStringLiteral(" wird nicht gelesen: ") + g.grund);
        QCOMPARE(EigeneDateiPruefen(pfad), g.grund);
    }

    // Nobody else may write: a folder or file others may only read is read.
    void lesbarFuerAndereGenuegt()
    {
        TestProgrammordner ordner;
        const QString pfad = ordner.datei("Logs/Eigen/datei.txt");
        QVERIFY(EigeneDateiSchreiben(pfad, "x").isEmpty());
        QCOMPARE(::chmod(QFile::encodeName(ordner.datei("Logs/Eigen")).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(pfad).constData(), 0644), 0);
        QVERIFY(EigeneDateiLesen(pfad).gelesen());
    }

    void fehltUndSonderfaelle()
    {
        TestProgrammordner ordner;
        QCOMPARE(EigeneDateiLesen(ordner.datei("fehlt/x.txt")).stand, EigeneDateiGelesen::Fehlt);
        QCOMPARE(EigeneDateiLesen(ordner.datei("fehlt.txt")).stand, EigeneDateiGelesen::Fehlt);
        // The folder is a link to a folder of the program's user: refused all the same.
        QVERIFY(EigeneDateiSchreiben(ordner.datei("echt/d.txt"), "x").isEmpty());
        QVERIFY(QFile::link(ordner.datei("echt"), ordner.datei("verweis")));
        QCOMPARE(EigeneDateiLesen(ordner.datei("verweis/d.txt")).grund,
                 QStringLiteral("der Ordner ist ein Verweis"));
        // A second name of another file.
        QCOMPARE(::link(QFile::encodeName(ordner.datei("echt/d.txt")).constData(),
                        QFile::encodeName(ordner.datei("echt/zweit.txt")).constData()),
                 0);
        QVERIFY(EigeneDateiLesen(ordner.datei("echt/zweit.txt"))
                    .grund.contains(QStringLiteral("weiteren Namen")));
        // A pipe does not hang the reader.
        QCOMPARE(::mkfifo(QFile::encodeName(ordner.datei("echt/rohr.txt")).constData(), 0600), 0);
        QCOMPARE(EigeneDateiLesen(ordner.datei("echt/rohr.txt")).grund,
                 QStringLiteral("keine gewöhnliche Datei"));
    }

    // The writers: the folder made 0700 (an own wider one narrowed), the
    // file 0600; a planted link is never followed and another's file never
    // changed, not even its mode.
    void anhaengen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("geht");
        QTest::newRow("neu") << QString() << true;
        QTest::newRow("Datei 0666") << "Datei 0666" << false;
        QTest::newRow("Ordner 0770") << "Ordner gruppenschreibbar" << true;
        QTest::newRow("Verweis") << "Verweis auf andere Datei" << false;
        QTest::newRow("Datei fremd") << "Datei fremder Eigentümer" << false;
        QTest::newRow("Ordner fremd") << "Ordner fremder Eigentümer" << false;
    }
    void anhaengen()
    {
        QFETCH(QString, art);
        QFETCH(bool, geht);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        TestProgrammordner ordner;
        const QString pfad = ordner.datei("Logs/Konten/log.txt");
        const QString ziel = ordner.datei("ziel.txt");
        QVERIFY(EigeneDateiAnhaengen(pfad, "a\r\n").isEmpty());
        if (!art.isEmpty())
            QVERIFY(fremd::pflanzen(pfad, art, ziel, "ziel\r\n"));
        const int modusVorher = Dateimodus(pfad);
        const QString grund = EigeneDateiAnhaengen(pfad, "b\r\n");
        QCOMPARE(grund.isEmpty(), geht);
        if (geht) {
            QCOMPARE(Dateimodus(pfad), 0600);
            QCOMPARE(Dateimodus(ordner.datei("Logs/Konten")), 0700);
            QCOMPARE(ordner.lesen("Logs/Konten/log.txt"), QByteArray("a\r\nb\r\n"));
            return;
        }
        QVERIFY2(
            grund.startsWith(QStringLiteral("Datei ") + pfad + QStringLiteral(" wird nicht geschrieben: ")),
            qPrintable(grund));
        // Nothing written, no mode changed.
        QCOMPARE(Dateimodus(pfad), modusVorher);
        if (art.startsWith(u"Verweis")) {
            QCOMPARE(ordner.lesen("ziel.txt"), QByteArray("ziel\r\n"));
            QCOMPARE(Dateimodus(ziel), 0600);
        } else if (!art.startsWith(u"Ordner")) {
            QCOMPARE(ordner.lesen("Logs/Konten/log.txt"), QByteArray("a\r\n"));
        }
    }

    // Replacing a file whole puts a new file in place of a planted link; the
    // link's target stays as it was.
    void schreibenErsetztVerweis()
    {
        TestProgrammordner ordner;
        const QString pfad = ordner.datei("Logs/Abgleich/undo.txt");
        QVERIFY(EigeneDateiSchreiben(pfad, "alt").isEmpty());
        QVERIFY(fremd::pflanzen(pfad, QStringLiteral("Verweis auf andere Datei"), ordner.datei("ziel.txt"),
                                "ziel"));
        QCOMPARE(::chmod(QFile::encodeName(ordner.datei("ziel.txt")).constData(), 0644), 0);
        QVERIFY(EigeneDateiSchreiben(pfad, "neu").isEmpty());
        QVERIFY(!QFileInfo(pfad).isSymLink());
        QCOMPARE(Dateimodus(pfad), 0600);
        QCOMPARE(ordner.lesen("Logs/Abgleich/undo.txt"), QByteArray("neu"));
        QCOMPARE(ordner.lesen("ziel.txt"), QByteArray("ziel"));
        QCOMPARE(Dateimodus(ordner.datei("ziel.txt")), 0644);
        // An own folder wider than 0700 is narrowed by the writer.
        QCOMPARE(::chmod(QFile::encodeName(ordner.datei("Logs/Abgleich")).constData(), 0755), 0);
        QVERIFY(EigeneDateiSchreiben(pfad, "wieder").isEmpty());
        QCOMPARE(Dateimodus(ordner.datei("Logs/Abgleich")), 0700);
        // A folder that is a link is not written into.
        QVERIFY(QFile::link(ordner.datei("Logs/Abgleich"), ordner.datei("Logs/Verweis")));
        QVERIFY(EigeneDateiSchreiben(ordner.datei("Logs/Verweis/x.txt"), "x")
                    .contains(QStringLiteral("Verweis")));
        QVERIFY(!QFile::exists(ordner.datei("Logs/Abgleich/x.txt")));
        // A new file: only when none stands at the name.
        QString grund;
        QCOMPARE(EigeneDateiNeuOeffnen(pfad, &grund), -1);
        QVERIFY(!grund.isEmpty());
        const int fd = EigeneDateiNeuOeffnen(ordner.datei("Logs/Abgleich/neu.txt"), &grund);
        QVERIFY(fd >= 0);
        ::close(fd);
        QCOMPARE(Dateimodus(ordner.datei("Logs/Abgleich/neu.txt")), 0600);
    }

    // The import log's account record is appended through the same routine:
    // a record planted as a link leaves its target and its mode as they
    // were, another's record is not written to, and neither is read back.
    void importlogVermerke_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString& art : fremd::arten())
            QTest::addRow("Konten, %s", qPrintable(art)) << art;
    }
    void importlogVermerke()
    {
        QFETCH(QString, art);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        TestProgrammordner ordner;
        const QString log = ordner.datei("Logs/Import/20260101_0800.txt");
        QVERIFY(EigeneDateiSchreiben(log, "a;;;\r\n").isEmpty());
        const auto eintragen = [&](const QString& wert) {
            return ImportlogKontoEintragen(log, QStringLiteral("a"), wert);
        };
        const auto lesen = [&](QString* verweigert) { return ImportlogKontenLesen(log, verweigert); };
        const QString erster = QStringLiteral("S-1-5-21-1-2-3-1001");
        const QString zweiter = QStringLiteral("S-1-5-21-1-2-3-1002");
        QVERIFY(eintragen(erster));
        const QString datei = ImportlogKontendatei(log);
        QCOMPARE(Dateimodus(datei), 0600);
        QCOMPARE(Dateimodus(QFileInfo(datei).absolutePath()), 0700);
        QString verweigert;
        QCOMPARE(lesen(&verweigert), QStringList{erster});
        QVERIFY(verweigert.isEmpty());

        const QString ziel = ordner.datei("ziel.txt");
        QVERIFY(fremd::pflanzen(datei, art, ziel, "ziel\r\n"));
        const int modus = Dateimodus(datei);
        const bool ordnerFremd = art.startsWith(u"Ordner");
        // An own folder others may write is narrowed by the account record's
        // writer (the file in it is its own again). Every other case is
        // refused.
        QCOMPARE(eintragen(zweiter), art == u"Ordner gruppenschreibbar");
        if (!ordnerFremd)
            QCOMPARE(Dateimodus(datei), modus);
        if (art.startsWith(u"Verweis")) {
            QCOMPARE(ordner.lesen("ziel.txt"), QByteArray("ziel\r\n"));
            QCOMPARE(Dateimodus(ziel), 0600);
        }
        if (art == u"Ordner gruppenschreibbar")
            QCOMPARE(::chmod(QFile::encodeName(QFileInfo(datei).absolutePath()).constData(), 0770), 0);
        QVERIFY(lesen(&verweigert).isEmpty());
        QVERIFY2(
            verweigert.startsWith(QStringLiteral("Datei ") + datei + QStringLiteral(" wird nicht gelesen: ")),
            qPrintable(verweigert));
    }

    // Text lines keep the file's encoding; a line Windows-1252 cannot hold
    // turns the file into UTF-8 with its mark, whole.
    void textzeilen()
    {
        TestProgrammordner ordner;
        const QString pfad = ordner.datei("Logs/t.txt");
        QVERIFY(EigeneTextdateiSchreiben(pfad, {QStringLiteral("Größe")}).isEmpty());
        QVERIFY(EigeneTextzeileAnhaengen(pfad, QStringLiteral("€")).isEmpty());
        QCOMPARE(ordner.lesen("Logs/t.txt"), QByteArray("Gr\xF6\xDF"
                                                        "e\r\n\x80\r\n"));
        QVERIFY(EigeneTextzeileAnhaengen(pfad, QStringLiteral("Ł")).isEmpty());
        QCOMPARE(AnsiDateiLesen(pfad), (QStringList{"Größe", "€", "Ł"}));
        QVERIFY(ordner.lesen("Logs/t.txt").startsWith(Utf8Marke()));
        QCOMPARE(Dateimodus(pfad), 0600);
        QVERIFY(fremd::pflanzen(pfad, QStringLiteral("Datei 0666")));
        QVERIFY(!EigeneTextzeileAnhaengen(pfad, QStringLiteral("x")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEigeneDatei)
#include "tst_eigenedatei.moc"
