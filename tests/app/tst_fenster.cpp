// Window registry, window helpers and the real message box.
#include "app/dialoge.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class frmTestA : public Fenster {
    Q_OBJECT
public:
    frmTestA()
    {
        ++geladen;
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
    }
    QLineEdit* txtName;
    static inline int geladen = 0;
    static inline int entladen = 0;

protected:
    void beimEntladen() override { ++entladen; }
};

class TestFenster : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void einmalGeladenBisEntladen()
    {
        frmTestA::geladen = frmTestA::entladen = 0;
        Form<frmTestA>().txtName->setText(QStringLiteral("x")); // writing a control loads the window
        QCOMPARE(frmTestA::geladen, 1);
        QVERIFY(!Form<frmTestA>().isVisible());
        QCOMPARE(Form<frmTestA>().txtName->text(), QStringLiteral("x"));
        QCOMPARE(frmTestA::geladen, 1);
        QCOMPARE(Form<frmTestA>().objectName(), QStringLiteral("frmTestA"));
        QVERIFY(FormGeladen(QStringLiteral("FRMTESTA")));

        Form<frmTestA>().zeigen();
        Form<frmTestA>().close(); // closing unloads
        QCOMPARE(frmTestA::entladen, 1);
        QVERIFY(!FormGeladen(QStringLiteral("frmTestA")));
        QCOMPARE(Form<frmTestA>().txtName->text(), QString()); // a fresh instance
        QCOMPARE(frmTestA::geladen, 2);
    }

    void fensterNachNamen()
    {
        QVERIFY(!FensterartBekannt(QStringLiteral("frmTestA")));
        QCOMPARE(FensterHolen(QStringLiteral("frmTestA")), nullptr);
        QVERIFY(!FensterZeigen(QStringLiteral("frmTestA")));
        FensterartEintragen<frmTestA>();
        QVERIFY(FensterartBekannt(QStringLiteral("frmTestA")));
        QWidget* w = FensterHolen(QStringLiteral("frmTestA"));
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(static_cast<QWidget*>(&Form<frmTestA>()), w); // one instance by name and by type
        QVERIFY(FensterZeigen(QStringLiteral("frmTestA")));
        QVERIFY(w->isVisible());
        QVERIFY(FensterartNamen().contains(QStringLiteral("frmTestA")));
    }

    void alleFormsEntladenZuletztHauptfenster()
    {
        Form<frmMain>();
        Form<frmTestA>();
        QVERIFY(FormGeladen(QStringLiteral("FRMMAIN")));
        QList<QString> reihenfolge;
        for (QWidget* w : FensterRegister::geladene())
            connect(w, &QObject::destroyed, this,
                    [&reihenfolge, n = w->objectName()] { reihenfolge.append(n); });
        AlleFormsEntladen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(reihenfolge, (QList<QString>{"frmTestA", "frmMain"}));
        QVERIFY(FensterRegister::geladene().isEmpty());
    }

    // With the event loop running, unloading everything ends it.
    void alleFormsEntladenBeendetProgramm()
    {
        Form<frmMain>().show();
        Form<frmTestA>().show();
        QTimer notbremse;
        notbremse.setSingleShot(true);
        bool abgebrochen = false;
        connect(&notbremse, &QTimer::timeout, this, [&abgebrochen] {
            abgebrochen = true;
            QCoreApplication::exit(1);
        });
        notbremse.start(5000);
        QTimer::singleShot(0, this, [] { AlleFormsEntladen(); });
        const int rc = QCoreApplication::exec();
        notbremse.stop();
        QVERIFY(!abgebrochen);
        QCOMPARE(rc, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(FensterRegister::geladene().isEmpty());
    }

    void listeSortieren_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("Groß vor klein") << QStringList{"b", "A", "a", "B"} << QStringList{"A", "B", "a", "b"};
        QTest::newRow("leer") << QStringList{} << QStringList{};
        QTest::newRow("Trenner im Eintrag")
            << QStringList{"z", "b\u00A6\u00A6a"} << QStringList{"a", "b", "z"};
        QTest::newRow("gleiche bleiben") << QStringList{"x", "x", "a"} << QStringList{"a", "x", "x"};
    }

    void listeSortieren()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QStringList, nachher);
        QWidget fenster;
        auto* liste = new QListWidget(&fenster);
        liste->addItems(vorher);
        fenster.show();
        ListeSortieren(liste);
        QStringList ist;
        for (int i = 0; i < liste->count(); ++i)
            ist.append(liste->item(i)->text());
        QCOMPARE(ist, nachher);
        QVERIFY(liste->isVisible());
    }

    void hintergrundfarbe()
    {
        QWidget fenster;
        auto* feld = new QLineEdit(&fenster);
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, Qt::red);
        feld->setPalette(p);
        HintergrundfarbeSetzen(&fenster);
        QCOMPARE(feld->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }

    void tastenSenden()
    {
        QWidget fenster;
        auto* a = new QLineEdit(&fenster);
        auto* b = new QLineEdit(&fenster);
        auto* knopf = new QPushButton(QStringLiteral("OK"), &fenster);
        QWidget::setTabOrder(a, b);
        QWidget::setTabOrder(b, knopf);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        a->setFocus();
        TastenSenden(QStringLiteral("{TAB}"), false);
        QCOMPARE(QApplication::focusWidget(), b);
        TastenSenden(QStringLiteral("abc"), true);
        QCOMPARE(b->text(), QStringLiteral("abc"));
        knopf->setFocus();
        bool geklickt = false;
        connect(knopf, &QPushButton::clicked, this, [&] { geklickt = true; });
        TastenSenden(QStringLiteral("{Enter}"), false);
        QVERIFY(geklickt);
    }

    void echteMeldung_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<int>("antwort");
        QTest::newRow("36 Ja") << 36 << int(QMessageBox::Yes) << 6;
        QTest::newRow("36 Nein") << 36 << int(QMessageBox::No) << 7;
        QTest::newRow("0 OK") << 0 << int(QMessageBox::Ok) << 1;
        QTest::newRow("35 Abbrechen") << 35 << int(QMessageBox::Cancel) << 2;
        QTest::newRow("54 Hinweis mit Knopf") << 54 << int(QMessageBox::Ok) << 1;
        QTest::newRow("5 Wiederholen") << 5 << int(QMessageBox::Retry) << 4;
    }

    void echteMeldung()
    {
        QFETCH(int, stil);
        QFETCH(int, knopf);
        QFETCH(int, antwort);
        QtMeldungsAnzeige anzeige;
        QString gesehen;
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    gesehen = box->text() + QLatin1Char('|') + box->windowTitle();
                    box->button(static_cast<QMessageBox::StandardButton>(knopf))->click();
                }
            }
        });
        QCOMPARE(anzeige.zeigen(QStringLiteral("Text"), stil, QStringLiteral("Titel")), antwort);
        QCOMPARE(gesehen, QStringLiteral("Text|Titel"));
    }
};

QTEST_MAIN(TestFenster)
#include "tst_fenster.moc"
