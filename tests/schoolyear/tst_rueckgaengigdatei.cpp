// The undo files of the comparison and the promotion are the program's own or
// they are not read: planted writable by others, as a link to another file,
// or owned by another user, the undo names the file and the reason after its
// first question and stops there, before the question that starts any change.
#include "app/fenster.h"
#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/meldung.h"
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
};

QTEST_MAIN(TestRueckgaengigDatei)
#include "tst_rueckgaengigdatei.moc"
