// The real message box behind Meldung inside a running event loop: a box
// shown while no other window is open must not end the program when it closes
// (the setup wizard shows its last notice between two windows). A text
// longer than the screen scrolls, and the box's buttons stay on the screen.
#include "core/gui/dialoge.h"
#include "support/bildschirmfoto.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

    // The closing box of a deletion run lists a line for every account; on
    // any screen its OK button must be reachable. A short text keeps the
    // box as it was: the text in the box's own label, nothing scrolls.
    void langeMeldungRollt_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<bool>("rollt");
        QTest::newRow("kurz") << 3 << false;
        QTest::newRow("lang") << 160 << true;
    }
    void langeMeldungRollt()
    {
        QFETCH(int, zeilen);
        QFETCH(bool, rollt);
        QStringList text{QStringLiteral("Es wurden 20 User gelöscht!"), QString()};
        for (int i = 1; i <= zeilen; ++i)
            text << QStringLiteral("schueler%1: \\\\DC01\\Homes\\5a\\schueler%1 ist nicht die Freigabe des "
                                   "Homedirectorys - Ordner bleibt")
                        .arg(i);
        const QString ganz = text.join(QStringLiteral("\r\n"));
        QtMeldungsAnzeige anzeige;
        bool geprueft = false;
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                    box = b;
            QVERIFY(box);
            const auto ende = qScopeGuard([box] { box->defaultButton()->click(); });
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QCOMPARE(box->text(), ganz);
            const QRect platz = box->screen()->availableGeometry();
            QAbstractButton* ok = box->defaultButton();
            const QRect knopf(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            QVERIFY2(platz.contains(knopf), qPrintable(QStringLiteral("OK bei %1,%2 %3×%4, Bildschirm %5×%6")
                                                           .arg(knopf.x())
                                                           .arg(knopf.y())
                                                           .arg(knopf.width())
                                                           .arg(knopf.height())
                                                           .arg(platz.width())
                                                           .arg(platz.height())));
            QVERIFY(box->frameGeometry().height() <= platz.height());
            auto* rollen = box->findChild<QScrollArea*>();
            QCOMPARE(rollen != nullptr, rollt);
            QCOMPARE(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->isVisible(), !rollt);
            if (rollt) {
                QVERIFY(rollen->verticalScrollBar()->maximum() > 0);
                QCOMPARE(rollen->findChild<QLabel*>(QStringLiteral("lblMeldung"))->text(), ganz);
                // The picture shows the screen's upper part of the list.
                QVERIFY2(BildschirmfotoSpeichern(*box, QStringLiteral("Meldung_LangeListe")),
                         "Meldung_LangeListe");
            }
            geprueft = true;
        });
        QCOMPARE(anzeige.zeigen(ganz, MB::Exclamation, QStringLiteral("Löschen nach Importlog")),
                 MB::AntwortOK);
        QVERIFY(geprueft);
    }
};

QTEST_MAIN(TestDialoge)
#include "tst_dialoge.moc"
