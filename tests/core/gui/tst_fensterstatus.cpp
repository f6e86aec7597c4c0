// Window-state files: round trip through real controls, the file's bytes, and
// files that are damaged or come from older installations.
#include "core/gui/fensterstatus.h"
#include "support/dateimodus.h"
#include "support/fremdedatei.h"
#include "support/testsupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A small window with one control of every kind, named as the program's windows name them.
class Testfenster : public QWidget {
public:
    Testfenster()
    {
        setObjectName(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(this);
        auto* rahmen = new QGroupBox(this); // controls inside frames count as well
        auto* rahmenLayout = new QVBoxLayout(rahmen);
        layout->addWidget(rahmen);

        txtContainer = neu<QLineEdit>(rahmen, "txtContainer");
        rahmenLayout->addWidget(txtContainer);
        txtPasswort = neu<QLineEdit>(this, "txtPasswort");
        txtPasswort->setEchoMode(QLineEdit::Password);
        optSchueler = neu<QRadioButton>(rahmen, "optSchueler");
        optLehrer = neu<QRadioButton>(rahmen, "optLehrer");
        rahmenLayout->addWidget(optSchueler);
        rahmenLayout->addWidget(optLehrer);
        optSchueler->setChecked(true);
        chkAktiv = neu<QCheckBox>(this, "chkAktiv");
        chkGrau = neu<QCheckBox>(this, "chkGrau");
        lstGruppen = neu<QListWidget>(this, "lstGruppen");
        cmbDrive = neu<QComboBox>(this, "cmbDrive");
        cmbDrive->addItems({"H:", "P:", "Z:"});
        cmbUseranzahl = neu<QComboBox>(this, "cmbUseranzahl");
        cmbUseranzahl->setEditable(true);
        spnAnzahl = neu<QSpinBox>(this, "spnAnzahl");
        spnAnzahl->setRange(0, 5000);
        spnFaktor = neu<QDoubleSpinBox>(this, "spnFaktor");
        spnFaktor->setRange(0, 10000);
        ListView1 = neu<QTreeWidget>(this, "ListView1");
        ListView1->setRootIsDecorated(false);
        ListView1->setColumnCount(3);
        tree1 = neu<QTreeWidget>(this, "tree1"); // a real tree: never written
        new QTreeWidgetItem(tree1, {"Domäne"});
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != rahmen)
                layout->addWidget(w);
    }

    template <class T> T* neu(QWidget* eltern, const char* name)
    {
        auto* w = new T(eltern);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    QLineEdit* txtContainer;
    QLineEdit* txtPasswort;
    QRadioButton* optSchueler;
    QRadioButton* optLehrer;
    QCheckBox* chkAktiv;
    QCheckBox* chkGrau;
    QListWidget* lstGruppen;
    QComboBox* cmbDrive;
    QComboBox* cmbUseranzahl;
    QSpinBox* spnAnzahl;
    QDoubleSpinBox* spnFaktor;
    QTreeWidget* ListView1;
    QTreeWidget* tree1;
};

// Lines of a file as its bytes (Windows-1252), without the CR LF ends.
QByteArrayList zeilenVon(const QByteArray& bytes)
{
    QByteArrayList z = bytes.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& zeile : z)
        if (zeile.endsWith('\r'))
            zeile.chop(1);
    return z;
}

} // namespace

class TestFensterstatus : public QObject {
    Q_OBJECT
private slots:
    void rundreiseUndDateiformat()
    {
        TestProgrammordner ordner;
        QDir().mkpath(ordner.datei("Config/Forms"));
        {
            Testfenster f;
            f.txtContainer->setText(QStringLiteral("OU=5a;OU=Schüler,DC=schule"));
            f.txtPasswort->setText(QStringLiteral("geheim"));
            f.optLehrer->setChecked(true);
            f.chkAktiv->setChecked(true);
            f.chkGrau->setCheckState(Qt::PartiallyChecked);
            f.lstGruppen->addItems({"Lehrer", "", "Domänen-Benutzer"});
            f.cmbDrive->setCurrentText(QStringLiteral("P:"));
            f.cmbUseranzahl->setCurrentText(QStringLiteral("250"));
            f.spnAnzahl->setValue(1200);
            f.spnFaktor->setValue(1234.5);
            new QTreeWidgetItem(f.ListView1, {"meier", "Meier", "5a"});
            new QTreeWidgetItem(f.ListView1, {"huber", "", "6b"});
            FormularSpeichern(&f);
        }
        const QByteArray bytes = ordner.lesen("Config/Forms/frmTest.dat");
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.contains("geheim"));
        QCOMPARE(zeilenVon(bytes), (QByteArrayList{
                                       "sevTextbox;txtContainer;OU=5a;OU=Sch\xFC"
                                       "ler,DC=schule",
                                       "OptionButton;optSchueler;False",
                                       "OptionButton;optLehrer;True",
                                       "CheckBox;chkAktiv;1",
                                       "CheckBox;chkGrau;2",
                                       "ListBox;lstGruppen;[#]Lehrer[#][#]Dom\xE4nen-Benutzer",
                                       "sevDropDownList(Selected);cmbDrive;P:",
                                       "sevImageComboBox(Selected);cmbUseranzahl;250",
                                       "sevTextbox;spnAnzahl;1200",
                                       "sevTextbox;spnFaktor;1234,50",
                                       "ListView;ListView1;[#]meier[#]Meier[#]5a",
                                       "ListView;ListView1;[#]huber[#][#]6b",
                                   }));

        Testfenster g;
        g.lstGruppen->addItem(QStringLiteral("vom Fenster vorher gefüllt"));
        new QTreeWidgetItem(g.ListView1, {"eigen"});
        QSignalSpy geaendert(g.txtContainer, &QLineEdit::textChanged);
        FormularLaden(&g);
        // A value holding ";" comes back whole.
        QCOMPARE(g.txtContainer->text(), QStringLiteral("OU=5a;OU=Schüler,DC=schule"));
        QCOMPARE(geaendert.count(), 1);
        QVERIFY(g.txtPasswort->text().isEmpty());
        QVERIFY(!g.optSchueler->isChecked());
        QVERIFY(g.optLehrer->isChecked());
        QCOMPARE(g.chkAktiv->checkState(), Qt::Checked);
        QCOMPARE(g.chkGrau->checkState(), Qt::PartiallyChecked);
        QCOMPARE(g.lstGruppen->count(), 3);
        QCOMPARE(g.lstGruppen->item(1)->text(), QString());
        QCOMPARE(g.lstGruppen->item(2)->text(), QStringLiteral("Domänen-Benutzer"));
        QCOMPARE(g.cmbDrive->currentIndex(), 1);
        QCOMPARE(g.cmbUseranzahl->currentText(), QStringLiteral("250"));
        QCOMPARE(g.spnAnzahl->value(), 1200);
        QCOMPARE(g.spnFaktor->value(), 1234.5);
        // The list view is not emptied: the records add to what the window put there.
        QCOMPARE(g.ListView1->topLevelItemCount(), 3);
        QCOMPARE(g.ListView1->topLevelItem(1)->text(0), QStringLiteral("meier"));
        QCOMPARE(g.ListView1->topLevelItem(2)->text(2), QStringLiteral("6b"));
        QCOMPARE(g.tree1->topLevelItemCount(), 1);
    }

    void ohneDateiBleibtAllesUndErstesSchliessenLegtAn()
    {
        TestProgrammordner ordner;
        QDir().mkpath(ordner.datei("Config/Forms"));
        Testfenster f;
        f.lstGruppen->addItem(QStringLiteral("x"));
        FormularLaden(&f);
        QVERIFY(f.optSchueler->isChecked());
        QCOMPARE(f.lstGruppen->count(), 1);
        QVERIFY(!QFile::exists(ordner.datei("Config/Forms/frmTest.dat")));

        // An empty list is written as "ListBox;name;" and empties the list on reading.
        f.lstGruppen->clear();
        FormularSpeichern(&f);
        QVERIFY(zeilenVon(ordner.lesen("Config/Forms/frmTest.dat")).contains("ListBox;lstGruppen;"));
        Testfenster g;
        g.lstGruppen->addItems({"a", "b"});
        FormularLaden(&g);
        QCOMPARE(g.lstGruppen->count(), 0);
    }

    // The state file is its owner's alone, in a folder of his alone, also
    // when an older, wider file and folder were there; a password field is
    // not in it.
    void nurFuerDenEigentuemer()
    {
        TestProgrammordner ordner;
        const QString forms = ordner.datei("Config/Forms");
        QDir().mkpath(forms);
        ordner.schreiben("Config/Forms/frmTest.dat", "sevTextbox;txtContainer;alt\r\n");
        const auto weit = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(ordner.datei("Config/Forms/frmTest.dat"), weit));
        QVERIFY(QFile::setPermissions(forms, weit | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                 QFileDevice::ExeOther));
        Testfenster f;
        auto* kennwort = new QLineEdit(&f);
        kennwort->setObjectName(QStringLiteral("txtKennwort"));
        kennwort->setEchoMode(QLineEdit::Password);
        kennwort->setText(QStringLiteral("Geheim-55"));
        FormularSpeichern(&f);
        const QString datei = ordner.datei("Config/Forms/frmTest.dat");
        QCOMPARE(Dateimodus(datei), 0600);
        QCOMPARE(Dateimodus(forms), 0700);
        QVERIFY(!ordner.lesen("Config/Forms/frmTest.dat").contains("Geheim-55"));
        QVERIFY(!ordner.lesen("Config/Forms/frmTest.dat").contains("alt"));
        // A new file under another name: the same.
        FormularSpeichernUnter(&f, ordner.datei("Config/Forms/neu.dat"));
        QCOMPARE(Dateimodus(ordner.datei("Config/Forms/neu.dat")), 0600);
    }

    void ohneOrdnerWirdNichtsGeschrieben()
    {
        TestProgrammordner ordner;
        Testfenster f;
        FormularSpeichern(&f); // Config/Forms missing: nothing, no crash
        QVERIFY(!QFile::exists(ordner.datei("Config/Forms/frmTest.dat")));
    }

    void optionswerte_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("an");
        QTest::newRow("Falsch") << QByteArray("Falsch") << false;
        QTest::newRow("False") << QByteArray("False") << false;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("Wahr") << QByteArray("Wahr") << true;
        QTest::newRow("True") << QByteArray("True") << true;
        QTest::newRow("leer") << QByteArray("") << true;
    }

    void optionswerte()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, an);
        TestProgrammordner ordner;
        // Both options of the group: the checked one may be switched off too.
        ordner.schreiben("Config/Forms/frmTest.dat",
                         "sevOption;optSchueler;" + wert + "\r\nsevOption;optLehrer;Falsch\r\n");
        Testfenster f;
        FormularLaden(&f);
        QCOMPARE(f.optSchueler->isChecked(), an);
        QVERIFY(!f.optLehrer->isChecked());
    }

    void beschaedigteUndFremdeDateien()
    {
        TestProgrammordner ordner;
        // Older kind words, unknown names and kinds, lines without separator,
        // a value a control refuses, a last line cut short.
        ordner.schreiben("Config/Forms/frmTest.dat", "sevTextbox;txtContainer;erst\r\n"
                                                     "ohne Trenner\r\n"
                                                     "CheckBox;chkAktiv\r\n"
                                                     "sevCheck;chkAktiv;7\r\n"
                                                     "sevCheck;chkGrau;1\r\n"
                                                     "Unbekannt;txtContainer;zweit\r\n"
                                                     "DriveListBox;Drive1;c: [System]\r\n"
                                                     "sevTextbox;gibtEsNicht;x\r\n"
                                                     "sevTextbox;spnAnzahl;viele\r\n"
                                                     "sevDropDownList(Selected);cmbDrive;Q:\r\n"
                                                     "ListView;ListView1;[#]a[#]b[#]c[#]d\r\n"
                                                     "ListView;ListView1;kaputt\r\n"
                                                     "ListBox;lstGruppen;[#]eins[#]zw");
        Testfenster f;
        f.spnAnzahl->setValue(3);
        FormularLaden(&f);
        QCOMPARE(f.txtContainer->text(), QStringLiteral("zweit")); // the last record of a name wins
        QCOMPARE(f.chkAktiv->checkState(), Qt::Unchecked);
        QCOMPARE(f.chkGrau->checkState(), Qt::Checked);
        QCOMPARE(f.spnAnzahl->value(), 3);
        QCOMPARE(f.cmbDrive->currentText(), QStringLiteral("H:"));
        QCOMPARE(f.ListView1->topLevelItemCount(), 1);
        QCOMPARE(f.ListView1->topLevelItem(0)->text(2), QStringLiteral("c"));
        QCOMPARE(f.lstGruppen->count(), 2);
        QCOMPARE(f.lstGruppen->item(1)->text(), QStringLiteral("zw"));

        // The next save writes the window's full state again.
        QDir().mkpath(ordner.datei("Config/Forms"));
        FormularSpeichern(&f);
        const QByteArrayList z = zeilenVon(ordner.lesen("Config/Forms/frmTest.dat"));
        QCOMPARE(z.size(), 11);
        QVERIFY(z.contains("sevTextbox;txtContainer;zweit"));
        QVERIFY(z.contains("ListBox;lstGruppen;[#]eins[#]zw"));
    }

    // A state file that is no longer the program user's own (planted the
    // ways another local user could) is not taken: the window keeps its
    // values and a message names the file and the reason.
    void gepflanzteDatei_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString& art : fremd::arten())
            QTest::newRow(qPrintable(art)) << art;
    }
    void gepflanzteDatei()
    {
        QFETCH(QString, art);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        QDir().mkpath(ordner.datei("Config/Forms"));
        const QString datei = ordner.datei("Config/Forms/frmTest.dat");
        {
            Testfenster f;
            f.txtContainer->setText(QStringLiteral("OU=Schueler,DC=schule,DC=local"));
            FormularSpeichern(&f);
        }
        const QByteArray fremderInhalt = "sevTextbox;txtContainer;CN=Users,DC=schule,DC=local\r\n";
        if (art.startsWith(u"Verweis")) {
            QVERIFY(fremd::pflanzen(datei, art, ordner.datei("anderes.dat"), fremderInhalt));
        } else {
            ordner.schreiben("Config/Forms/frmTest.dat", fremderInhalt);
            QVERIFY(fremd::pflanzen(datei, art));
        }
        Testfenster g;
        g.txtContainer->setText(QStringLiteral("leer"));
        FormularLaden(&g);
        QCOMPARE(g.txtContainer->text(), QStringLiteral("leer"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QVERIFY2(meldungen.gezeigt.first().text.startsWith(QStringLiteral("Datei ") + datei +
                                                           QStringLiteral(" wird nicht gelesen: ")),
                 qPrintable(meldungen.gezeigt.first().text));
    }

    void gleichnamigeSteuerelementeUndLangeDateien()
    {
        TestProgrammordner ordner;
        QByteArray inhalt;
        for (int i = 0; i < 200; ++i)
            inhalt += "ListView;ListView1;[#]Eintrag " + QByteArray::number(i) + "\r\n";
        inhalt += "sevTextbox;txtFeld;a\r\nsevTextbox;txtFeld;b\r\n";
        ordner.schreiben("Vorlagen/Schueler.vorlage", inhalt);

        Testfenster f;
        auto* zweites = f.neu<QLineEdit>(&f, "txtFeld");
        auto* drittes = f.neu<QLineEdit>(&f, "txtFeld");
        FormularLadenVon(&f, ordner.datei("Vorlagen/Schueler.vorlage"));
        // Each control of an indexed group gets every record of its name.
        QCOMPARE(zweites->text(), QStringLiteral("b"));
        QCOMPARE(drittes->text(), QStringLiteral("b"));
        // Nothing beyond a fixed number of lines is dropped.
        QCOMPARE(f.ListView1->topLevelItemCount(), 200);

        FormularSpeichernUnter(&f, ordner.datei("Vorlagen/Kopie.vorlage"));
        const QByteArrayList kopie = zeilenVon(ordner.lesen("Vorlagen/Kopie.vorlage"));
        QCOMPARE(std::count_if(kopie.begin(), kopie.end(),
                               [](const QByteArray& z) { return z.startsWith("ListView;"); }),
                 200);
    }

    // A text field of several lines is kept on one line, its breaks as blanks.
    void mehrzeiligesTextfeld()
    {
        TestProgrammordner ordner;
        QDir().mkpath(ordner.datei("Vorlagen"));
        Testfenster f;
        auto* text = f.neu<QPlainTextEdit>(&f, "txtTextinhalt");
        text->setPlainText(QStringLiteral("Willkommen\nim Schulnetz;\r\nbitte abmelden"));
        FormularSpeichernUnter(&f, ordner.datei("Vorlagen/Text.vorlage"));
        QVERIFY(zeilenVon(ordner.lesen("Vorlagen/Text.vorlage"))
                    .contains("sevTextbox;txtTextinhalt;Willkommen im Schulnetz; bitte abmelden"));
        text->clear();
        FormularLadenVon(&f, ordner.datei("Vorlagen/Text.vorlage"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Willkommen im Schulnetz; bitte abmelden"));
    }
};

QTEST_MAIN(TestFensterstatus)
#include "tst_fensterstatus.moc"
