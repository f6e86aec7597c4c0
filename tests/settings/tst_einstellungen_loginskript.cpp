// The settings window's logon-script button on the embedded domain: the
// chooser lists the logon share of DC01, the field gets the path relative to
// the share, cancel and a failed listing are reported, and Yes to the edit
// question starts the opener with the script as its one argument.
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"
#include "support/testdomaene.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

// Presses the logon-script button without a user, through two replaceable hooks: one takes the
// place of running the chooser dialog, the other names the program that opens the script. A test
// builds a Schule, which fills the share, the files and the settings in Modul, then sets its hooks
// and scripted answers, and clicks last. The outcome is read from the text field, the recorded
// messages and what the hook noted. The hooks outlast a test unless they are reset, which the
// destructor of Schule does; the windows live on until cleanup unloads them.
void LoginskriptDialogSetzen(std::function<int(QDialog&)> ausfuehren);
void LoginskriptEditorSetzen(const QString& programm);

namespace {

const QString Logonfreigabe = QStringLiteral("\\\\DC01\\NETLOGON");

// The base TestDomaene is complete before this constructor runs, so its folder, file system and
// messages can be used here. The settings must be in Modul before a test calls Form, because the
// window shows them from the start.
struct Schule : TestDomaene {
    Schule()
    {
        AppFensterEintragen();
        SettingsFensterEintragen();
        Modul.Domaene = QStringLiteral("SCHULE");
        // The blanks belong to the test: the listing must still reach the share \\DC01\NETLOGON,
        // so the name has to be trimmed on the way.
        Modul.Domaenencontroller = QStringLiteral(" DC01 ");
        Modul.StandardLoginskript = QStringLiteral("login.bat");
        Modul.AutoErkennung = false;
        Modul.BaumGeladen = true;
        ordner.schreiben(QStringLiteral("Kavrilon.ini"), "[Einstellungen]\r\nDomaene=SCHULE\r\n");
        QDir().mkpath(ordner.datei(QStringLiteral("Config")));
        ordner.schreiben(QStringLiteral("Config/default.cfg"), "eintrag\r\n");
        // Two scripts at different depths and one text file: enough to tell the two filters apart
        // and to see a path relative to the share.
        QVERIFY(fs->ordnerErstellen(Logonfreigabe + QStringLiteral("\\sub")).ok());
        QVERIFY(fs->dateiSchreiben(Logonfreigabe + QStringLiteral("\\sub\\x.cmd"), "@echo off\r\n").ok());
        QVERIFY(fs->dateiSchreiben(Logonfreigabe + QStringLiteral("\\login.bat"), "@echo off\r\n").ok());
        QVERIFY(fs->dateiSchreiben(Logonfreigabe + QStringLiteral("\\notiz.txt"), "text\r\n").ok());
    }
    ~Schule()
    {
        // The chooser hook holds pointers or references to locals of the test, so it must not
        // survive into the next one.
        LoginskriptDialogSetzen({});
        LoginskriptEditorSetzen({});
    }
};

QStringList eintraege(QDialog& d)
{
    QStringList l;
    auto* liste = d.findChild<QListWidget*>(QStringLiteral("lstDateien"));
    // A dialog without the list gives an empty result, which then fails the comparison in the test
    // instead of crashing here.
    for (int i = 0; liste && i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

// Picks the entry in the chooser (empty: cancels it) and records what both filters showed.
std::function<int(QDialog&)> waehle(const QString& eintrag, QStringList* skripte, QStringList* alle)
{
    // Captures by value: the entry is copied, so a temporary may be passed, but of the two lists
    // just the pointers are kept. They must live until the button has been clicked.
    return [=](QDialog& d) {
        *skripte = eintraege(d);
        auto* filter = d.findChild<QComboBox*>(QStringLiteral("cboFilter"));
        filter->setCurrentIndex(1);
        *alle = eintraege(d);
        // Back to the first filter before the choice, so that the entry is picked from the scripts
        // and not from all files.
        filter->setCurrentIndex(0);
        if (eintrag.isEmpty())
            return int(QDialog::Rejected);
        auto* liste = d.findChild<QListWidget*>(QStringLiteral("lstDateien"));
        const auto treffer = liste->findItems(eintrag, Qt::MatchExactly);
        // An entry that is not listed ends like a cancel, and first() is not called on an empty
        // list.
        if (treffer.isEmpty())
            return int(QDialog::Rejected);
        liste->setCurrentItem(treffer.first());
        return int(QDialog::Accepted);
    };
}

} // namespace

class TestEinstellungenLoginskript : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void unterordnerRelativOhneOeffnen()
    {
        Schule s;
        QStringList skripte, alle;
        LoginskriptDialogSetzen(waehle(QStringLiteral("sub\\x.cmd"), &skripte, &alle));
        s.meldungen.antworten = {MB::AntwortNo};
        auto& f = Form<frmEinstellungen>();
        f.cmdLoginskriptAnlegen->click();
        // The content of the subfolder comes before the files of the share itself.
        QCOMPARE(skripte, (QStringList{QStringLiteral("sub\\x.cmd"), QStringLiteral("login.bat")}));
        QCOMPARE(alle, (QStringList{QStringLiteral("sub\\x.cmd"), QStringLiteral("login.bat"),
                                    QStringLiteral("notiz.txt")}));
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("sub\\x.cmd"));
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt[0].text,
                 QStringLiteral("Soll ich das gewählte Loginskript zum Bearbeiten öffnen?"));
        QCOMPARE(s.meldungen.gezeigt[0].stil, 36);
        // The choice lands in the field alone; the setting in Modul keeps its old value.
        QCOMPARE(Modul.StandardLoginskript, QStringLiteral("login.bat"));
    }

    void abbruchBehaeltFeld()
    {
        Schule s;
        QStringList skripte, alle;
        LoginskriptDialogSetzen(waehle({}, &skripte, &alle));
        auto& f = Form<frmEinstellungen>();
        // Differs from the setting login.bat, so a cancel that put the setting back into the field
        // would be noticed.
        f.txtLoginskript->setText(QStringLiteral("alt.bat"));
        f.cmdLoginskriptAnlegen->click();
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("alt.bat"));
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt[0].text, QStringLiteral("Auswahl wurde abgebrochen!"));
        QCOMPARE(s.meldungen.gezeigt[0].stil, 0);
    }

    void fehlgeschlageneListe()
    {
        Schule s;
        // Set after the constructor, which enters DC01. No share exists on this server, so the
        // listing fails and the chooser must not come up at all.
        Modul.Domaenencontroller = QStringLiteral("NIRGENDS");
        bool gezeigt = false;
        LoginskriptDialogSetzen([&](QDialog&) {
            gezeigt = true;
            return int(QDialog::Rejected);
        });
        auto& f = Form<frmEinstellungen>();
        f.cmdLoginskriptAnlegen->click();
        QVERIFY(!gezeigt);
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("login.bat"));
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QVERIFY(
            s.meldungen.gezeigt[0].text.startsWith(QStringLiteral("Es ist folgender Fehler aufgetreten:")));
        // Some error text has to follow the fixed opening; its wording is left open.
        QVERIFY(s.meldungen.gezeigt[0].text.size() >
                QStringLiteral("Es ist folgender Fehler aufgetreten:").size());
    }

    void jaOeffnetImEditor()
    {
        Schule s;
        QTemporaryDir tmp;
        const QString protokoll = tmp.filePath(QStringLiteral("argumente.txt"));
        const QString programm = tmp.filePath(QStringLiteral("editor.sh"));
        QFile p(programm);
        QVERIFY(p.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and then one argument per line. It writes
        // to a temporary name and renames at the end, so the log file appears complete and the
        // wait below cannot read half of it.
        p.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"" +
                protokoll.toUtf8() + "\"\n");
        // Closed before it is started: the content must be on disk, and Unix can refuse to run a
        // file that is still open for writing.
        p.close();
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LoginskriptEditorSetzen(programm);
        QStringList skripte, alle;
        LoginskriptDialogSetzen(waehle(QStringLiteral("sub\\x.cmd"), &skripte, &alle));
        s.meldungen.antworten = {MB::AntwortYes};
        auto& f = Form<frmEinstellungen>();
        f.cmdLoginskriptAnlegen->click();
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("sub\\x.cmd"));
        // The opener is a process of its own, so its output can come after click() has returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(protokoll), 10000);
        QFile l(protokoll);
        QVERIFY(l.open(QIODevice::ReadOnly));
        const QStringList zeilen =
            QString::fromUtf8(l.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString aufPlatte = PfadAufPlatte(Logonfreigabe + QStringLiteral("\\sub\\x.cmd"));
        QVERIFY(!aufPlatte.isEmpty());
        // The 1 is the argument count: a path split into pieces or an extra option would change
        // it. The path is the one on disk, not the share name.
        QCOMPARE(zeilen, (QStringList{QStringLiteral("1"), aufPlatte}));
        QVERIFY(QFileInfo::exists(aufPlatte));
    }
};

QTEST_MAIN(TestEinstellungenLoginskript)
#include "tst_einstellungen_loginskript.moc"
