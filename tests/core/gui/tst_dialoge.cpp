// The real message box behind Meldung inside a running event loop: a box
// shown while no other window is open must not end the program when it closes
// (the setup wizard shows its last notice between two windows).
#include "core/gui/dialoge.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestDialoge : public QObject {
    Q_OBJECT
private slots:
    void meldungOhneFensterBeendetNichtDasProgramm_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<bool>("perEsc");
        QTest::newRow("OK") << 0 << false;
        QTest::newRow("Ja/Nein") << 4 + 32 << false;
        QTest::newRow("Esc") << 3 << true;
    }
    void meldungOhneFensterBeendetNichtDasProgramm()
    {
        QFETCH(int, stil);
        QFETCH(bool, perEsc);
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QtMeldungsAnzeige anzeige;
        bool gezeigt = false;
        int antwort = -1;
        QTimer::singleShot(0, this, [&] {
            // Answers the box once it is open.
            QTimer::singleShot(20, this, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                        gezeigt = true;
                        if (perEsc)
                            box->close();
                        else
                            box->defaultButton()->click();
                    }
            });
            antwort =
                anzeige.zeigen(QStringLiteral("Schließen Sie nun die Einrichtung ab."), stil, QString());
            // The program goes on: the next window would open here.
            QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
        });
        QCOMPARE(QApplication::exec(), 7);
        QVERIFY(gezeigt);
        QVERIFY(antwort > 0);
    }
};

QTEST_MAIN(TestDialoge)
#include "tst_dialoge.moc"
