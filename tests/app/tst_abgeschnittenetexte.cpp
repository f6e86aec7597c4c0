// The check every picture program runs: texts wider than their room and
// windows larger than 1600×1000 are found, texts that fit are not.
#include "support/bildschirmfoto.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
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
        else {
            auto* t = new QTableWidget(3, 2, &fenster);
            t->setHorizontalHeaderLabels({text, QStringLiteral("Klasse")});
            t->horizontalHeader()->resizeSection(0, breite);
            t->resize(560, 200);
            w = t;
        }
        if (art != QLatin1String("spalte"))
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
