// The undo files of the comparison and the promotion are the program's own or
// they are not read: planted writable by others, as a link to another file,
// or owned by another user, the undo names the file and the reason after its
// first question and stops there, before the question that starts any change.
#include "app/fenster.h"
#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "hlp_laufakte.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungsplan.h"
#include "support/fremdedatei.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class TestRueckgaengigDatei : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void gepflanzt_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("art");
        for (const bool abgleich : {true, false})
            for (const QString& art : fremd::arten())
                QTest::addRow("%s, %s", abgleich ? "Abgleich" : "Versetzung", qPrintable(art))
                    << abgleich << art;
    }
    void gepflanzt()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, art);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        TestDomaene d;
        const QString pfad = abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        const QString kopf = abgleich ? AbgleichlogKopf : VersetzungsplanKopf;
        // A file as the run writes it, then planted.
        QVERIFY(EigeneTextdateiSchreiben(pfad, {kopf}).isEmpty());
        QVERIFY(EigeneDateiLesen(pfad).gelesen());
        QVERIFY(fremd::pflanzen(pfad, art, d.ordner.datei(QStringLiteral("anderes.txt")),
                                AnsiKodieren(kopf + QStringLiteral("\r\n"))));
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, MB::AntwortYes, MB::AntwortNo};
        if (abgleich)
            AbgleichRueckgaengig();
        else
            VersetzungRueckgaengig();
        const QStringList t = d.meldungen.texte();
        QCOMPARE(t.size(), 2);
        QVERIFY2(
            t.at(1).startsWith(QStringLiteral("Datei ") + pfad + QStringLiteral(" wird nicht gelesen: ")),
            qPrintable(t.at(1)));
        QVERIFY(t.at(1).endsWith(QStringLiteral("Es wurde nichts rückgängig gemacht.")));
        // No undo run was started: it has no log.
        const QStringList logs =
            QDir(QFileInfo(pfad).absolutePath())
                .entryList({abgleich ? QStringLiteral("Abgleich_*") : QStringLiteral("Versetzung_*")},
                           QDir::Files);
        QVERIFY2(logs.isEmpty(), qPrintable(logs.join(u',')));
    }

    // The undo takes its settings from the configuration and the saved
    // states of the run's windows. One of them planted by another would
    // leave those settings empty: the undo names it after its first
    // question and stops before the question that starts any change. A
    // state the user's own private group may write (an older umask 002) is
    // the user's own and the undo goes on to its question.
    void einstellungsdatei_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("art");
        for (const bool abgleich : {true, false}) {
            const QString fenster = abgleich ? QStringLiteral("frmAbgleichSchritt03")
                                             : QStringLiteral("frmVersetzungSchritt02");
            const char* lauf = abgleich ? "Abgleich" : "Versetzung";
            QTest::addRow("%s, Fenster 0666", lauf) << abgleich << fenster << "Datei 0666";
            QTest::addRow("%s, Fenster Verweis", lauf) << abgleich << fenster << "Verweis auf andere Datei";
            QTest::addRow("%s, Konfiguration 0666", lauf) << abgleich << QString() << "Datei 0666";
            QTest::addRow("%s, Fenster 0664 private Gruppe", lauf) << abgleich << fenster << "private Gruppe";
        }
        QTest::newRow("Abgleich, Schritt 4 0666") << true << "frmAbgleichSchritt04" << "Datei 0666";
    }
    void einstellungsdatei()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, datei);
        QFETCH(QString, art);
        TestDomaene d;
        const QString undo = abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        QVERIFY(EigeneTextdateiSchreiben(undo, {abgleich ? AbgleichlogKopf : VersetzungsplanKopf}).isEmpty());
        // The run that wrote it left its record.
        QCOMPARE(lauf::akteFuerDatei(abgleich ? Laufart::Abgleich : Laufart::Versetzung, undo), QString());
        const QString pfad = datei.isEmpty() ? DefaultKonfigurationPfad() : FormularzustandsdateiVon(datei);
        if (!QFileInfo::exists(pfad))
            QVERIFY(EigeneTextdateiSchreiben(pfad, {QStringLiteral("Konfigurationsdatei")}).isEmpty());
        const struct passwd* pw = ::getpwuid(::geteuid());
        QVERIFY(pw);
        const QString ich = QString::fromLocal8Bit(pw->pw_name);
        const gid_t gruppe = pw->pw_gid;
        if (art == u"private Gruppe") {
            GruppensucheSetzen([=](unsigned gid) -> std::optional<Gruppenangabe> {
                if (gid != gruppe)
                    return std::nullopt;
                return Gruppenangabe{ich, {}, {}};
            });
            QCOMPARE(::chown(QFile::encodeName(pfad).constData(), uid_t(-1), gruppe), 0);
            QCOMPARE(::chmod(QFile::encodeName(pfad).constData(), 0664), 0);
        } else {
            QVERIFY(fremd::pflanzen(pfad, art, d.ordner.datei(QStringLiteral("anderes.dat")), "x\r\n"));
        }
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortNo, MB::AntwortNo};
        if (abgleich)
            AbgleichRueckgaengig();
        else
            VersetzungRueckgaengig();
        GruppensucheSetzen({});
        const QStringList t = d.meldungen.texte();
        QCOMPARE(t.size(), 2);
        if (art == u"private Gruppe") {
            QVERIFY2(t.at(1).startsWith(abgleich ? QStringLiteral("Den bereits ausgeführten Abgleich von ")
                                                 : QStringLiteral("Die bereit ausgeführte Versetzung von ")),
                     qPrintable(t.at(1)));
            return;
        }
        QVERIFY2(t.at(1).startsWith(QStringLiteral("Datei ") + pfad + QStringLiteral(" wird nicht gelesen: ")),
                 qPrintable(t.at(1)));
        QVERIFY(t.at(1).endsWith(QStringLiteral("Es wurde nichts rückgängig gemacht.")));
    }

};

QTEST_MAIN(TestRueckgaengigDatei)
#include "tst_rueckgaengigdatei.moc"
