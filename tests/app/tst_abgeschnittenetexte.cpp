// The check every picture program runs: texts wider than their room and
// windows larger than 1600×1000 are found, texts that fit are not.
#include "support/bildschirmfoto.h"

#include "core/meldung.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

class TestAbgeschnitteneTexte : public QObject {
    Q_OBJECT
private slots:
    void befunde_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("Beschriftung passt") << "label" << 400 << false;
        QTest::newRow("Beschriftung zu schmal") << "label" << 30 << true;
        QTest::newRow("Knopf passt") << "knopf" << 400 << false;
        QTest::newRow("Knopf zu schmal") << "knopf" << 30 << true;
        QTest::newRow("Kontrollkästchen passt") << "haken" << 400 << false;
        QTest::newRow("Kontrollkästchen zu schmal") << "haken" << 30 << true;
        QTest::newRow("Spaltenkopf passt") << "spalte" << 400 << false;
        QTest::newRow("Spaltenkopf zu schmal") << "spalte" << 30 << true;
        // A bold header needs more than the plain text.
        QTest::newRow("Spaltenkopf fett zu schmal") << "fett" << 0 << true;
        QTest::newRow("Zelle passt") << "zelle" << 400 << false;
        QTest::newRow("Zelle zu schmal") << "zelle" << 60 << true;
    }

    void befunde()
    {
        QFETCH(QString, art);
        QFETCH(int, breite);
        QFETCH(bool, gefunden);
        const QString text = QStringLiteral("Klassenordner anlegen und freigeben");
        QWidget fenster;
        fenster.resize(600, 300);
        QWidget* w = nullptr;
        if (art == QLatin1String("label"))
            w = new QLabel(text, &fenster);
        else if (art == QLatin1String("knopf"))
            w = new QPushButton(QStringLiteral("&") + text, &fenster);
        else if (art == QLatin1String("haken"))
            w = new QCheckBox(text, &fenster);
        else if (art == QLatin1String("spalte")) {
            auto* t = new QTableWidget(3, 2, &fenster);
            t->setHorizontalHeaderLabels({text, QStringLiteral("Klasse")});
            t->horizontalHeader()->resizeSection(0, breite);
            t->resize(560, 200);
            w = t;
        } else if (art == QLatin1String("fett")) {
            // Sized for the plain text and its margins, then made bold.
            auto* t = new QTableWidget(3, 2, &fenster);
            t->setHorizontalHeaderLabels({text, QStringLiteral("Klasse")});
            const int rand = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t->horizontalHeader());
            t->horizontalHeader()->resizeSection(0, t->fontMetrics().horizontalAdvance(text) + 2 * rand);
            QFont f = t->horizontalHeaderItem(0)->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.2);
            t->horizontalHeaderItem(0)->setFont(f);
            t->resize(560, 200);
            w = t;
        } else {
            auto* t = new QTableWidget(3, 2, &fenster);
            t->setItem(0, 0, new QTableWidgetItem(text));
            t->setColumnWidth(0, breite);
            t->resize(560, 200);
            w = t;
        }
        if (!w->inherits("QTableWidget"))
            w->setGeometry(10, 10, breite, 30);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const QStringList befunde = AbgeschnitteneTexte(fenster);
        QCOMPARE(!befunde.isEmpty(), gefunden);
        if (gefunden)
            QVERIFY2(befunde.first().contains(QStringLiteral("Klassenordner")), qPrintable(befunde.first()));
    }

    void unsichtbaresZaehltNicht()
    {
        QWidget fenster;
        fenster.resize(300, 100);
        auto* l = new QLabel(QStringLiteral("Ein viel zu langer Text für den Platz"), &fenster);
        l->setGeometry(0, 0, 20, 20);
        l->hide();
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QVERIFY(AbgeschnitteneTexte(fenster).isEmpty());
    }

    void umbrochenerText()
    {
        QWidget fenster;
        fenster.resize(300, 300);
        auto* l = new QLabel(QStringLiteral("Ein langer Hinweis, der umbrochen wird und mehrere Zeilen braucht."),
                             &fenster);
        l->setWordWrap(true);
        l->setGeometry(0, 0, 120, 200);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QVERIFY(AbgeschnitteneTexte(fenster).isEmpty());
        l->setGeometry(0, 0, 120, 16);
        QCOMPARE(AbgeschnitteneTexte(fenster).size(), 1);
    }

    // A button that touches the window's edge is found.
    void knopfAmRand_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("mit Abstand") << 200 << false;
        QTest::newRow("am rechten Rand") << 300 << true;
    }
    void knopfAmRand()
    {
        QFETCH(int, x);
        QFETCH(bool, gefunden);
        QWidget fenster;
        fenster.resize(400, 100);
        auto* b = new QPushButton(QStringLiteral("Weiter"), &fenster);
        b->setGeometry(x, 40, 100, 30);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(!AbgeschnitteneTexte(fenster).isEmpty(), gefunden);
    }

    // Message boxes: a title wider than the box is found; the program's own
    // boxes are as wide as their titles, with and without an icon.
    void meldungsfenster_data()
    {
        QTest::addColumn<bool>("eigene");
        QTest::addColumn<int>("stil");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("Qt-Fenster, langer Titel") << false << int(MB::Information) << true;
        QTest::newRow("Meldung ohne Symbol") << true << int(MB::OK) << false;
        QTest::newRow("Meldung mit Information") << true << int(MB::Information) << false;
        QTest::newRow("Meldung mit Frage") << true << int(MB::YesNo + MB::Question) << false;
    }
    void meldungsfenster()
    {
        QFETCH(bool, eigene);
        QFETCH(int, stil);
        QFETCH(bool, gefunden);
        const QString titel = QStringLiteral("Erster Start von Kavrilon 2023 - Grundeinstellungen");
        const QString text = QStringLiteral("Grundeinstellungen bitte prüfen.");
        QStringList befunde;
        bool geprueft = false;
        QTimer pruefer;
        pruefer.setInterval(20);
        connect(&pruefer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || geprueft)
                return;
            QCoreApplication::processEvents();
            befunde = AbgeschnitteneTexte(*box);
            geprueft = true;
            box->done(0);
        });
        pruefer.start();
        if (eigene) {
            QtMeldungsAnzeige anzeige;
            anzeige.zeigen(text, stil, titel);
        } else {
            QMessageBox box(QMessageBox::Information, titel, text);
            box.exec();
        }
        QVERIFY(geprueft);
        QCOMPARE(!befunde.isEmpty(), gefunden);
        if (gefunden)
            QVERIFY2(befunde.join(u'\n').contains(QStringLiteral("Titel")), qPrintable(befunde.join(u'\n')));
        else
            QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    void fensterZuGross()
    {
        QWidget fenster;
        fenster.resize(1700, 900);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const QStringList befunde = AbgeschnitteneTexte(fenster);
        QCOMPARE(befunde.size(), 1);
        QVERIFY(befunde.first().contains(QStringLiteral("1600×1000")));
    }
};

QTEST_MAIN(TestAbgeschnitteneTexte)
#include "tst_abgeschnittenetexte.moc"
