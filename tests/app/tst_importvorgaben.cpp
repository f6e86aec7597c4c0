// What the last import ran with, taken from the import window's saved state
// when the window is closed: read by the rule of every window state. A copy
// that is not the program user's own (writable by others, another owner, a
// link) is not taken: the values come from the configuration and one message
// names the file and the reason; the school's own file is read.
#include "app/importvorgaben.h"
#include "core/eigenedatei.h"
#include "core/gui/fensterstatus.h"
#include "core/state.h"
#include "support/fremdedatei.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QTest>

class TestImportvorgaben : public QObject {
    Q_OBJECT

    // The configuration says scheme 3 and .V6; the saved state says scheme 7
    // and no .V6.
    static void vorgabenSetzen(TestProgrammordner& ordner, const QString& datei)
    {
        Modul.Konfiguration[12] = QStringLiteral("3");
        Modul.Konfiguration[104] = QStringLiteral("1");
        QVERIFY(QDir().mkpath(ordner.datei(QStringLiteral("Config/Forms"))));
        QCOMPARE(EigeneTextdateiSchreiben(datei, {QStringLiteral("OptionButton;opt3;False"),
                                                  QStringLiteral("OptionButton;opt7;True"),
                                                  QStringLiteral("CheckBox;chkV6;0")}),
                 QString());
    }

private slots:
    // The last message of a test may be said again by the next one.
    void init() { QCoreApplication::processEvents(); }

    void eigeneDateiGilt()
    {
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        const QString datei = FormularzustandsdateiVon(QStringLiteral("frmImport"));
        vorgabenSetzen(ordner, datei);
        QCOMPARE(ImportLoginnamenSchema(), 7);
        QCOMPARE(ImportProfilversion("chkV6"), std::optional<bool>(false));
        QVERIFY2(meldungen.gezeigt.isEmpty(), qPrintable(meldungen.texte().join(u'\n')));
    }

    void gepflanzteDatei_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString& art : fremd::arten())
            QTest::newRow(qPrintable(art)) << art;
        QTest::newRow("harter Verweis") << QStringLiteral("harter Verweis");
    }
    void gepflanzteDatei()
    {
        QFETCH(QString, art);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root, a shared group one besides the own");
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        const QString datei = FormularzustandsdateiVon(QStringLiteral("frmImport"));
        vorgabenSetzen(ordner, datei);
        if (art == u"harter Verweis") {
            QVERIFY(QFile::copy(datei, ordner.datei(QStringLiteral("kopie.dat"))));
            QVERIFY(QFile::remove(datei));
            QVERIFY(::link(QFile::encodeName(ordner.datei(QStringLiteral("kopie.dat"))).constData(),
                           QFile::encodeName(datei).constData()) == 0);
        } else if (art.startsWith(u"Verweis")) {
            QVERIFY(fremd::pflanzen(datei, art, ordner.datei(QStringLiteral("anderes.dat")),
                                    "OptionButton;opt7;True\r\nCheckBox;chkV6;0\r\n"));
        } else {
            QVERIFY(fremd::pflanzen(datei, art));
        }
        // The window's loading asks for the scheme and every version box.
        QCOMPARE(ImportLoginnamenSchema(), 3);
        QCOMPARE(ImportProfilversion("chkV6"), std::optional<bool>(true));
        QCOMPARE(ImportProfilversion("chkV2"), std::optional<bool>());
        QCOMPARE(meldungen.gezeigt.size(), 1);
        const QString text = meldungen.gezeigt.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Datei ") + datei + QStringLiteral(" wird nicht gelesen: ")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("kommen aus der Konfiguration")), qPrintable(text));
        // The next window that asks says it again.
        QCoreApplication::processEvents();
        QCOMPARE(ImportLoginnamenSchema(), 3);
        QCOMPARE(meldungen.gezeigt.size(), 2);
    }
};

QTEST_MAIN(TestImportvorgaben)
#include "tst_importvorgaben.moc"
