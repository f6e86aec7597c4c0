// Deleting the users of an import log on the embedded domain: the file test
// (three and four fields, bad lines, empty and unreadable files, a second
// test), the marks, the passes with every option, the counts of what was
// deleted, and a hostile log that deletes nothing.
#include "hlp_importakte.h"
#include "hlp_loeschumgebung.h"
#include "hlp_stoerformen.h"

#include "app/dateilisten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "cleanup/importlogdatei.h"
#include "cleanup/importlogloeschen.h"
#include "core/ansi.h"
#include "core/importlogcontainer.h"
#include "directory/postfach.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "support/fremdedatei.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace loeschtest;

namespace {

struct Postfaecher : PostfachDienst {
    QStringList geloescht;
    Postfaecher() { PostfachDienstSetzen(this); }
    ~Postfaecher() override { PostfachDienstSetzen(nullptr); }
    AdsFehler postfachLoeschen(const QString& userAdsPath) override
    {
        geloescht << userAdsPath;
        return {};
    }
};

// Records every account below the class 7b as made by the import of the
// log `pfad`, and the logins `gegangen` as accounts it made that are gone
// since, as its run does: the account file and the record in the directory.
void kontenVermerken(const QString& pfad, const QStringList& gegangen = {})
{
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<") + LdapPfad(klasseDn(QStringLiteral("7b"))) +
                                    QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
    QStringList logins;
    for (const AdsDatensatz& k : e.datensaetze)
        logins << k.text(QStringLiteral("sAMAccountName"));
    importakte::schreiben(pfad, logins + gegangen);
}

// Tests the log `name` of `ordner` in the window.
frmLoeschenImportlog& oeffnen(const QString& ordner, const QString& name)
{
    auto& w = Form<frmLoeschenImportlog>();
    w.listen->ordnerSetzen(ordner);
    w.txtImportdatei->setText(name);
    w.cmdTesten->click();
    return w;
}

// Writes the log into `ordner` (the program's Logs/Import when empty), with
// the accounts of the class 7b recorded as made by its import (no record
// at all when `vermerkt` is false), and tests it in the window.
frmLoeschenImportlog& testen(Umgebung& d, const QByteArray& inhalt,
                             const QString& name = QStringLiteral("log.txt"), bool vermerkt = true,
                             QString ordner = {})
{
    if (ordner.isEmpty())
        ordner = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import"));
    QDir().mkpath(ordner);
    QFile f(ordner + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    f.close();
    if (vermerkt) {
        kontenVermerken(f.fileName());
    } else {
        QFile::remove(ImportlogKontendatei(f.fileName()));
        importakte::alleLoeschen();
    }
    return oeffnen(ordner, name);
}

QStringList eintraege(const QListWidget* l, bool nurMarkierte = false)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        if (!nurMarkierte || l->item(i)->isSelected())
            aus << l->item(i)->text();
    return aus;
}

// The summary's counts: folders, files, the accounts and shares deleted.
QString summe(int profile, int homes, int dateien, int ordner, const QString& kb, int konten, int freigaben)
{
    return QString::number(profile) + QStringLiteral(" Profilverzeichnisse\r\n") + QString::number(homes) +
           QStringLiteral(" Homeverzeichnisse\r\n") + QString::number(dateien) +
           QStringLiteral(" Dateien gelöscht\r\n") + QString::number(ordner) +
           QStringLiteral(" Unterordner gelöscht\r\n") + kb + QStringLiteral(" kb Speicher freigesetzt\r\n") +
           QString::number(konten) + QStringLiteral(" Benutzerkonten gelöscht\r\n") +
           QString::number(freigaben) + QStringLiteral(" Freigaben gelöscht\r\n");
}

const QString kGeschuetzt = QStringLiteral("Nicht gelöscht (geschützt):");
const QString kOhneVermerk = QStringLiteral("Nicht gelöscht - zu diesem Logfile sind keine");
const QString kFremd = QStringLiteral("Nicht gelöscht - nicht von diesem Import angelegt:");
const QString kVerschoben = QStringLiteral("Nicht gelöscht - aus dem Schuljahr dieses Imports verschoben:");
const QString kErledigt = QStringLiteral("Bereits bei einem früheren Löschen nach diesem Logfile gelöscht:");
const QString kFehler = QStringLiteral(" Fehler - bleibt für einen weiteren Lauf");

// The lines of the summary's section whose heading begins (or, for the
// failures, contains) `kopf`, up to the next empty line.
QStringList abschnitt(const QString& summe, const QString& kopf)
{
    QStringList aus;
    bool drin = false;
    for (const QString& l : summe.split(QStringLiteral("\r\n"))) {
        if (drin && l.isEmpty())
            break;
        if (drin)
            aus << l;
        else if (l.startsWith(kopf) || (kopf.startsWith(u' ') && l.contains(kopf)))
            drin = true;
    }
    return aus;
}

// The number at the start of the summary's line `zeile` (0: profiles,
// 1: homes, 2: files, 3: folders).
int zahl(const QString& summe, int zeile)
{
    return summe.split(QStringLiteral("\r\n")).value(zeile).section(u' ', 0, 0).toInt();
}

// Files and folders of a pupil's home and profile folders (D:\Homes\<l>,
// D:\Profile\<l>, .V2, .V6), each folder itself counted.
struct Bestand {
    int dateien = 0;
    int ordner = 0;
};

void zaehlen(Umgebung& d, const QString& pfad, Bestand& b)
{
    if (!d.da(pfad))
        return;
    ++b.ordner;
    for (const DateiEintrag& e : d.fs->auflisten(pfad, DC)) {
        if (e.ordner)
            zaehlen(d, pfad + u'\\' + e.name, b);
        else
            ++b.dateien;
    }
}

Bestand bestand(Umgebung& d, const QString& login)
{
    Bestand b;
    zaehlen(d, QStringLiteral("D:\\Homes\\") + login, b);
    for (const char* v : {"", ".V2", ".V6"})
        zaehlen(d, QStringLiteral("D:\\Profile\\") + login + QLatin1String(v), b);
    return b;
}

const QByteArray kZeile = "ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$\r\n";

} // namespace

class TstLoeschenImportlog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void dateitest_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<int>("felder"); // 0: no message
        QTest::newRow("vier Felder") << QByteArray(kZeile +
                                                   "cd34;\\\\DC01\\Homes\\cd34;\\\\DC01\\Profile$\\cd34;\r\n")
                                     << QStringList{"ab12", "cd34"} << 0;
        QTest::newRow("drei Felder, ohne Zeilenende")
            << QByteArray("ab12;\\\\DC01\\Homes\\ab12;") << QStringList{"ab12"} << 0;
        QTest::newRow("dritte Zeile mit zwei Feldern")
            << QByteArray("a;b;c\r\nd;e;f\r\ng;h\r\ni;j;k\r\n") << QStringList{"a", "d"} << 2;
        QTest::newRow("fünf Felder") << QByteArray("a;b;c;d;e\r\n") << QStringList{} << 5;
        QTest::newRow("Leerzeile") << QByteArray("a;b;c\r\n\r\nd;e;f\r\n") << QStringList{"a"} << 1;
        QTest::newRow("leere Datei") << QByteArray() << QStringList{} << 0;
        QTest::newRow("Umlaute der Codepage") << QByteArray("m\xfcller;;\r\n") << QStringList{"müller"} << 0;
    }
    void dateitest()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, logins);
        QFETCH(int, felder);
        Umgebung d;
        auto& w = testen(d, inhalt);
        QCOMPARE(eintraege(w.List1), logins);
        QCOMPARE(eintraege(w.List1, true), logins); // all marked
        if (felder == 0) {
            QVERIFY(d.meldungen.gezeigt.isEmpty());
            QCOMPARE(w.lblUseranzahl->text(),
                     QString::number(logins.size()) + QStringLiteral(" Userkonten löschen"));
        } else {
            QCOMPARE(d.texte(),
                     QStringList{QStringLiteral("Fehler in Importdatei!\rOffensichtlich sind nur ") +
                                 QString::number(felder) + QStringLiteral(" Felder vorhanden")});
            QCOMPARE(d.meldungen.gezeigt[0].stil, 16);
            QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("Importdatei nicht kompatibel"));
            QCOMPARE(w.lblUseranzahl->text(), QStringLiteral("0 User Auswahl"));
        }
    }

    void dateitestOhneUndUnlesbar()
    {
        Umgebung d;
        auto& w = testen(d, kZeile + kZeile);
        QCOMPARE(w.List1->count(), 2);
        // A second test replaces the list; a missing file reads as one field.
        w.txtImportdatei->setText(QStringLiteral("fehlt.txt"));
        w.cmdTesten->click();
        QCOMPARE(w.List1->count(), 0);
        QCOMPARE(d.texte().last(),
                 QStringLiteral("Fehler in Importdatei!\rOffensichtlich sind nur 1 Felder vorhanden"));
        // A name that leaves the folder is not opened.
        w.txtImportdatei->setText(QStringLiteral("../log.txt"));
        w.cmdTesten->click();
        QCOMPARE(w.List1->count(), 0);
        w.txtImportdatei->clear();
        w.cmdTesten->click();
        QCOMPARE(d.meldungen.gezeigt.last().titel, QStringLiteral("Dateiname fehlt"));
        QCOMPARE(d.texte().last(), QStringLiteral("Bitte erst eine Datei auswählen!"));
        // A click on a listed file tests it at once.
        QListWidgetItem* datei = w.File1->findItems(QStringLiteral("log.txt"), Qt::MatchExactly).value(0);
        QVERIFY(datei);
        emit w.File1->itemClicked(datei);
        QCOMPARE(w.txtImportdatei->text(), QStringLiteral("log.txt"));
        QCOMPARE(w.List1->count(), 2);
        // " Zurück" hides the window and keeps its list.
        w.cmdCancel->click();
        QVERIFY(w.isHidden());
        QCOMPARE(Form<frmLoeschenImportlog>().List1->count(), 2);
    }

    void exchangeEinstellung_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("an");
        for (const char* w : {"1", "True", "Wahr", "-1"})
            QTest::newRow(w) << QString::fromLatin1(w) << true;
        for (const char* w : {"0", "", "False"})
            QTest::newRow(*w ? w : "leer") << QString::fromLatin1(w) << false;
    }
    void exchangeEinstellung()
    {
        QFETCH(QString, wert);
        QFETCH(bool, an);
        Umgebung d;
        Modul.ExchangeAktiv = wert;
        QCOMPARE(Form<frmLoeschenImportlog>().chkExchange->isChecked(), an);
        Modul.ExchangeAktiv.clear();
        QVERIFY(QFileInfo(d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import"))).isDir());
    }

    // One line with every option: mailbox (before the account), account,
    // share, home, profile and its versions; counts of what was deleted.
    void allesGeloescht()
    {
        Umgebung d;
        Postfaecher postfaecher;
        d.schueler(QStringLiteral("ab12"));
        for (const char* v : {".V4", ".V5"})
            d.ordner(QStringLiteral("D:\\Profile\\ab12") + QLatin1String(v));
        auto& w = testen(d, kZeile);
        w.chkExchange->setChecked(true);
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QCOMPARE(postfaecher.geloescht, QStringList{LdapPfad(d.userDn(QStringLiteral("ab12")))});
        QVERIFY(!d.freigabeDa(QStringLiteral("ab12$")));
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\ab12")));
        for (const char* v : {"", ".V2", ".V4", ".V5", ".V6"})
            QVERIFY2(!d.da(QStringLiteral("D:\\Profile\\ab12") + QLatin1String(v)), v);
        QVERIFY(d.da(QStringLiteral("D:\\Homes")));
        QVERIFY(d.da(QStringLiteral("D:\\Profile")));
        QCOMPARE(d.texte().first(),
                 QStringLiteral("1 User löschen?\r\nEINSTELLUNG:\r\nLöschen Homedirectories = JA\r\n"
                                "Löschen Profildirectories = JA\r\nLöschen Exchangekonten = JA"));
        // Home: 2 files, 1 folder; profile: 3 files in 3 folders, 2 empty ones.
        QCOMPARE(d.texte().last(), summe(1, 1, 5, 6, QStringLiteral("1,8"), 1, 1));
        QVERIFY(Modul.AD_Geaendert);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmLoeschenImportlog")));
    }

    void markierungen_data()
    {
        QTest::addColumn<QList<int>>("abwaehlen");
        QTest::addColumn<QStringList>("bleiben");
        QTest::addColumn<QString>("frage");
        QTest::newRow("eine abgewählt") << QList<int>{1} << QStringList{"cd34"} << "2 User löschen?";
        QTest::newRow("keine markiert")
            << QList<int>{0, 1, 2} << QStringList{"ab12", "cd34", "ef56"} << "0 User löschen?";
    }
    void markierungen()
    {
        QFETCH(QList<int>, abwaehlen);
        QFETCH(QStringList, bleiben);
        QFETCH(QString, frage);
        Umgebung d;
        QByteArray log;
        for (const char* l : {"ab12", "cd34", "ef56"}) {
            d.schueler(QString::fromLatin1(l));
            log += QByteArray(l) + ";\\\\DC01\\" + l + "$;\\\\DC01\\Profile$\\" + l + ";" + l + "$\r\n";
        }
        auto& w = testen(d, log);
        for (int i : abwaehlen)
            w.List1->item(i)->setSelected(false);
        w.cmdLoeschen->click();
        QVERIFY(d.texte().first().startsWith(frage));
        for (const char* l : {"ab12", "cd34", "ef56"}) {
            const QString login = QString::fromLatin1(l);
            const bool bleibt = bleiben.contains(login);
            QCOMPARE(d.kontoDa(login), bleibt);
            QCOMPARE(d.da(QStringLiteral("D:\\Homes\\") + login), bleibt);
            QCOMPARE(d.freigabeDa(login + u'$'), bleibt);
        }
        if (bleiben.size() == 3)
            QCOMPARE(d.texte().last(), summe(0, 0, 0, 0, QStringLiteral("0"), 0, 0));
        // "ALLE zum Löschen markieren" marks every entry again (a new window).
        auto& neu = testen(d, log);
        neu.List1->clearSelection();
        neu.cmdAlle->click();
        QCOMPARE(eintraege(neu.List1, true).size(), 3);
    }

    // The account the import made is gone already: its folders still go. A
    // shared profile is logged and kept. Only homes: the counts of the home alone.
    void ohneKontoUndGemeinsamesProfil()
    {
        Umgebung d;
        const QString h = QStringLiteral("D:\\Homes\\xy99");
        d.ordner(h);
        d.datei(h + QStringLiteral("\\a.txt"), 512);
        d.datei(h + QStringLiteral("\\b.txt"), 512);
        d.datei(h + QStringLiteral("\\c.txt"), 512);
        d.ordner(QStringLiteral("D:\\Profile\\mandatory"));
        auto& w = testen(d, "xy99;\\\\DC01\\Homes\\xy99;\\\\DC01\\Profile$\\mandatory\r\n");
        const QString logpfad = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import/log.txt"));
        kontenVermerken(logpfad, {QStringLiteral("xy99")});
        w.cmdTesten->click();
        w.chkProfiles->setChecked(false);
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY(!d.da(h));
        QCOMPARE(d.texte().last(), summe(0, 1, 3, 1, QStringLiteral("1,5"), 0, 0));

        auto& p = testen(d, "man;;\\\\DC01\\Profile$\\mandatory\r\n");
        kontenVermerken(logpfad, {QStringLiteral("man")});
        p.cmdTesten->click();
        p.cmdLoeschen->click();
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\mandatory")));
        QVERIFY(DebuglogTexte().contains(QStringLiteral(
            "FEHLER! \\\\DC01\\Profile$\\mandatoryist möglicherweise ein gemeinsames (Mandatory) Profil!  "
            "Löschen wird abgebrochen...")));
    }

    // A line whose login has no account deletes only folders the import
    // recorded as made for that login (an account of that login in its
    // record), and never a folder holding another account's home or profile
    // below it: a class folder named like a class-room login stays with the
    // pupil's home and a teacher's file in it; a pupil's own home goes.
    void ohneKontoNurVermerkteOrdner_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<bool>("vermerkt"); // the import recorded an account of this login
        QTest::addColumn<QString>("grund"); // empty: deleted
        QTest::newRow("Klassenordner ohne Vermerk") << "7c"
                                                    << "\\\\DC01\\Homes\\7c"
                                                    << "\\\\DC01\\Profile$\\7c" << false << "kein Konto 7c";
        QTest::newRow("Klassenordner vermerkt") << "7c"
                                                << "\\\\DC01\\Homes\\7c"
                                                << "\\\\DC01\\Profile$\\7c" << true << "ab12";
        QTest::newRow("eigenes Home vermerkt") << "xy99"
                                               << "\\\\DC01\\Homes\\xy99"
                                               << "" << true << "";
        QTest::newRow("eigenes Home ohne Vermerk") << "xy99"
                                                   << "\\\\DC01\\Homes\\xy99"
                                                   << "" << false << "kein Konto xy99";
    }
    void ohneKontoNurVermerkteOrdner()
    {
        QFETCH(QString, login);
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(bool, vermerkt);
        QFETCH(QString, grund);
        Umgebung d;
        // The class folder 7c with a pupil's home (behind its share) and
        // profile, and a teacher's file.
        for (const char* o : {"D:\\Homes\\7c", "D:\\Homes\\7c\\ab12", "D:\\Profile\\7c",
                              "D:\\Profile\\7c\\ab12", "D:\\Homes\\xy99"})
            d.ordner(QString::fromLatin1(o));
        d.datei(QStringLiteral("D:\\Homes\\7c\\ab12\\Referat.docx"), 100);
        d.datei(QStringLiteral("D:\\Homes\\7c\\plan_lehrer.xlsx"), 100);
        d.datei(QStringLiteral("D:\\Profile\\7c\\ab12\\NTUSER.DAT"), 100);
        d.datei(QStringLiteral("D:\\Homes\\xy99\\a.txt"), 512);
        GELINGT(d.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("ab12$"), QStringLiteral("D:\\Homes\\7c\\ab12"), {}, -1, 0}));
        d.user(QStringLiteral("ab12"), QStringLiteral("\\\\DC01\\ab12$"),
               QStringLiteral("\\\\DC01\\Profile$\\7c\\ab12"));
        auto& w = testen(d, (login + u';' + home + u';' + profil + QStringLiteral(";\r\n")).toLatin1());
        if (vermerkt) {
            kontenVermerken(d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import/log.txt")), {login});
            w.cmdTesten->click();
        }
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        const QString s = d.texte().last();
        QVERIFY(d.kontoDa(QStringLiteral("ab12")));
        for (const char* o : {"D:\\Homes\\7c\\ab12\\Referat.docx", "D:\\Homes\\7c\\plan_lehrer.xlsx",
                              "D:\\Profile\\7c\\ab12\\NTUSER.DAT"})
            QVERIFY2(d.fs->dateiExistiert(QString::fromLatin1(o), DC), o);
        QVERIFY(d.freigabeDa(QStringLiteral("ab12$")));
        if (grund.isEmpty()) {
            QVERIFY(!d.da(QStringLiteral("D:\\Homes\\xy99")));
            QVERIFY2(s.startsWith(summe(0, 1, 1, 1, QStringLiteral("0,5"), 0, 0)), qPrintable(s));
            QVERIFY2(abschnitt(s, kGeschuetzt).isEmpty(), qPrintable(s));
            return;
        }
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\xy99")));
        QVERIFY2(s.startsWith(summe(0, 0, 0, 0, QStringLiteral("0"), 0, 0)), qPrintable(s));
        const QStringList genannt = abschnitt(s, kGeschuetzt);
        QVERIFY2(genannt.filter(home + QStringLiteral(" - ")).join(u'|').contains(grund), qPrintable(s));
        if (!profil.isEmpty())
            QVERIFY2(genannt.filter(profil + QStringLiteral(" - "))
                         .join(u'|')
                         .contains(vermerkt ? QStringLiteral("enthält den Ordner des Users ab12") : grund),
                     qPrintable(s));
    }

    // After the school year the import's accounts are found by the GUID its
    // record names wherever the promotion moved them below the school-year
    // root (the class OU the import made still there, or renamed); their current
    // home with its share and their profile with every version go, the log's
    // import-time paths no longer exist, the class folder and a classmate's
    // folders stay. An account moved out of the school year stays, named
    // under that reason, with a pointer to the deletion by OU.
    void versetzteKonten_data()
    {
        QTest::addColumn<QString>("ou");      // where the account is now, below the domain
        QTest::addColumn<bool>("importOuDa"); // the class OU the import recorded still exists
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("versetzt") << "OU=6a,OU=Schuljahr" << true << true;
        QTest::newRow("Klassen-OU umbenannt") << "OU=6a,OU=Schuljahr" << false << true;
        QTest::newRow("aus dem Schuljahr genommen") << "OU=Lehrer" << true << false;
    }
    void versetzteKonten()
    {
        QFETCH(QString, ou);
        QFETCH(bool, importOuDa);
        QFETCH(bool, geloescht);
        Umgebung d;
        const QString jahr =
            ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schuljahr"))
                .DistinguishedName();
        AdsFehlerLoeschen();
        const QString importOu = QStringLiteral("OU=5a,") + jahr;
        if (importOuDa)
            ObjektAnlegen(jahr, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(jahr, QStringLiteral("organizationalUnit"), QStringLiteral("OU=6a"));
        const QString jetzt = ou + u',' + kDomaene;
        if (!AdsBinden(LdapPfad(jetzt)).gueltig())
            ObjektAnlegen(AdsDnEltern(jetzt), QStringLiteral("organizationalUnit"), AdsDnErstesRdn(jetzt));
        AdsFehlerLoeschen();
        // Both pupils as the promotion left them: folders below 6a, the home
        // behind its share.
        for (const QString& l : {QStringLiteral("ab12"), QStringLiteral("cd34")}) {
            const QString h = QStringLiteral("D:\\Homes\\6a\\") + l;
            for (const QString& o : {QStringLiteral("D:\\Homes\\6a"), h, QStringLiteral("D:\\Profile\\6a")})
                if (!d.da(o))
                    d.ordner(o);
            d.datei(h + QStringLiteral("\\Referat.docx"), 1000);
            d.datei(h + QStringLiteral("\\Notizen.txt"), 536);
            GELINGT(d.fs->freigabeAnlegen(DC, Freigabe{l + u'$', h, {}, -1, 0}));
            for (const char* v : {"", ".V2", ".V6"}) {
                d.ordner(QStringLiteral("D:\\Profile\\6a\\") + l + QLatin1String(v));
                d.datei(QStringLiteral("D:\\Profile\\6a\\") + l + QLatin1String(v) +
                            QStringLiteral("\\NTUSER.DAT"),
                        100);
            }
            AdsObjekt u = ObjektAnlegen(l == u"ab12" ? jetzt : QStringLiteral("OU=6a,") + jahr,
                                        QStringLiteral("user"), QStringLiteral("CN=") + l, l);
            u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + l + u'$');
            u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\6a\\") + l);
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        }
        // The log of the import, with its paths of the year before.
        auto& w = testen(d, "ab12;\\\\DC01\\Homes\\5a\\ab12;\\\\DC01\\Profile$\\5a\\ab12;ab12$\r\n",
                         QStringLiteral("log.txt"), false);
        const QString pfad = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import/log.txt"));
        // The import made ab12 in its class OU 5a.
        importakte::Gemacht ab12 = importakte::konto(QStringLiteral("ab12"));
        ab12.dn = QStringLiteral("CN=ab12,") + importOu;
        importakte::schreiben(pfad, QList<importakte::Gemacht>{ab12});
        w.cmdTesten->click();
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        const QString s = d.texte().last();
        QCOMPARE(UserADsPath(QStringLiteral("ab12")).isEmpty(), geloescht);
        QCOMPARE(d.da(QStringLiteral("D:\\Homes\\6a\\ab12")), !geloescht);
        QCOMPARE(d.freigabeDa(QStringLiteral("ab12$")), !geloescht);
        for (const char* v : {"", ".V2", ".V6"})
            QCOMPARE(d.da(QStringLiteral("D:\\Profile\\6a\\ab12") + QLatin1String(v)), !geloescht);
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Homes\\6a\\cd34\\Referat.docx"), DC));
        QVERIFY(d.freigabeDa(QStringLiteral("cd34$")));
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\6a\\cd34.V6")));
        if (geloescht) {
            QCOMPARE(s, summe(1, 1, 5, 4, QStringLiteral("1,8"), 1, 1));
            return;
        }
        QVERIFY2(s.startsWith(summe(0, 0, 0, 0, QStringLiteral("0"), 0, 0)), qPrintable(s));
        QVERIFY2(abschnitt(s, kVerschoben)
                         .filter(QStringLiteral(
                             "ab12 - nicht mehr im Schuljahr dieses Imports (CN=ab12,OU=Lehrer,"))
                         .size() == 1,
                 qPrintable(s));
        QVERIFY2(abschnitt(s, kGeschuetzt).isEmpty(), qPrintable(s));
        QVERIFY2(s.contains(ImportlogAuswahlHinweis), qPrintable(s));
    }

    // A log of the older form (three fields, no share named): the pupil's
    // own share goes after its home, and is counted.
    void dreiFelder()
    {
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("cd34"));
        auto& w = testen(d, "ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12\r\n");
        QCOMPARE(w.List1->count(), 1);
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QCOMPARE(bestand(d, QStringLiteral("ab12")).ordner, 0);
        QVERIFY(!d.freigabeDa(QStringLiteral("ab12$")));
        QVERIFY(d.freigabeDa(QStringLiteral("cd34$")));
        QCOMPARE(bestand(d, QStringLiteral("cd34")).dateien, 5);
        QCOMPARE(d.texte().last(), summe(1, 1, 5, 4, QStringLiteral("1,8"), 1, 1));
    }

    // Accounts the import did not make (a teacher in another container, any
    // account of a log without its record) stay with their folders and
    // are named; a folder or share whose name merely holds the login stays.
    void fremdeKonten_data()
    {
        QTest::addColumn<bool>("vermerkt"); // the accounts the import made are recorded
        QTest::newRow("Konten vermerkt") << true;
        QTest::newRow("ohne Vermerk") << false;
    }
    void fremdeKonten()
    {
        QFETCH(bool, vermerkt);
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("lehrer1"), QStringLiteral("Lehrer"));
        d.schueler(QStringLiteral("johanna"));
        d.schueler(QStringLiteral("anna"));
        const QByteArray log = "ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$\r\n"
                               "lehrer1;\\\\DC01\\lehrer1$;\\\\DC01\\Profile$\\lehrer1;lehrer1$\r\n"
                               "anna;\\\\DC01\\Homes\\johanna;;\r\n"
                               "ann;\\\\DC01\\Homes\\ann;;anna$\r\n";
        auto& w = testen(d, log, QStringLiteral("log.txt"), vermerkt);
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY(d.kontoDa(QStringLiteral("lehrer1"), QStringLiteral("Lehrer")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\lehrer1")));
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\lehrer1")));
        QVERIFY(d.freigabeDa(QStringLiteral("lehrer1$")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\johanna")));
        QVERIFY(d.kontoDa(QStringLiteral("johanna")));
        // anna's own home and share go with her account, not by the line naming johanna's.
        QCOMPARE(d.freigabeDa(QStringLiteral("anna$")), !vermerkt);
        QCOMPARE(d.da(QStringLiteral("D:\\Homes\\anna")), !vermerkt);
        QCOMPARE(d.kontoDa(QStringLiteral("ab12")), !vermerkt);
        QCOMPARE(d.da(QStringLiteral("D:\\Homes\\ab12")), !vermerkt);
        QCOMPARE(d.kontoDa(QStringLiteral("anna")), !vermerkt);
        const QString s = d.texte().last();
        if (vermerkt) {
            QVERIFY2(s.contains(QStringLiteral("lehrer1 - nicht von diesem Import angelegt")), qPrintable(s));
        } else {
            // A log without a record: its accounts under a heading of their own.
            QVERIFY2(abschnitt(s, kOhneVermerk).contains(QStringLiteral("lehrer1")), qPrintable(s));
            QVERIFY2(abschnitt(s, kOhneVermerk).contains(ImportlogAuswahlHinweis), qPrintable(s));
            QVERIFY2(abschnitt(s, kGeschuetzt).filter(QStringLiteral("lehrer1")).isEmpty(), qPrintable(s));
        }
        QVERIFY2(s.contains(QStringLiteral("\\\\DC01\\Homes\\johanna - ")) == vermerkt, qPrintable(s));
    }

    // Homes laid out as Homes\Schueler\<class>\<login> beside a generic
    // account "schueler" and a class-room account "7b" with homes of their
    // own elsewhere: the pupil's home, share and profile go with its account.
    void klassenordnerWieKonten()
    {
        Umgebung d;
        for (const char* o :
             {"D:\\Homes\\Schueler", "D:\\Homes\\Schueler\\7b", "D:\\Homes\\Schueler\\7b\\ab12",
              "D:\\Profile\\Schueler", "D:\\Profile\\Schueler\\7b", "D:\\Profile\\Schueler\\7b\\ab12",
              "D:\\Profile\\Schueler\\7b\\ab12.V6"})
            d.ordner(QString::fromLatin1(o));
        d.datei(QStringLiteral("D:\\Homes\\Schueler\\7b\\ab12\\a.txt"), 10);
        GELINGT(d.fs->freigabeAnlegen(
            DC,
            Freigabe{QStringLiteral("ab12$"), QStringLiteral("D:\\Homes\\Schueler\\7b\\ab12"), {}, -1, 0}));
        d.user(QStringLiteral("ab12"), QStringLiteral("\\\\DC01\\ab12$"),
               QStringLiteral("\\\\DC01\\Profile$\\Schueler\\7b\\ab12"));
        d.user(QStringLiteral("schueler"), QStringLiteral("\\\\DC01\\Verwaltung\\schueler"), {},
               QStringLiteral("Konten"));
        d.user(QStringLiteral("7b"), QStringLiteral("\\\\DC01\\Raeume\\7b"), {}, QStringLiteral("Konten"));
        auto& w = testen(d, "ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\Schueler\\7b\\ab12;ab12$\r\n");
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\Schueler\\7b\\ab12")));
        QVERIFY(!d.freigabeDa(QStringLiteral("ab12$")));
        QVERIFY(!d.da(QStringLiteral("D:\\Profile\\Schueler\\7b\\ab12")));
        QVERIFY(!d.da(QStringLiteral("D:\\Profile\\Schueler\\7b\\ab12.V6")));
        QVERIFY(d.kontoDa(QStringLiteral("schueler"), QStringLiteral("Konten")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\Schueler\\7b")));
        const QString s = d.texte().last();
        QVERIFY2(!s.contains(QStringLiteral("geschützt")), qPrintable(s));
    }

    // Entries without an account whose folders lie outside every base, or
    // inside another user's folder: nothing is deleted, each is named.
    void ausserhalbDerBasis()
    {
        Umgebung d;
        d.schueler(QStringLiteral("hannah"));
        for (const char* o :
             {"D:\\Lehrer", "D:\\Lehrer\\schmidt", "D:\\Lehrer\\schmidt\\noten", "D:\\Homes\\hannah\\mathe"})
            d.ordner(QString::fromLatin1(o));
        d.datei(QStringLiteral("D:\\Lehrer\\plan.txt"), 10);
        d.datei(QStringLiteral("D:\\Lehrer\\schmidt\\noten\\5a.xlsx"), 10);
        d.datei(QStringLiteral("D:\\Homes\\hannah\\mathe\\a.txt"), 10);
        GELINGT(d.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Lehrer"), QStringLiteral("D:\\Lehrer"), {}, -1, 0}));
        const QByteArray log = "lehrer;\\\\DC01\\Lehrer;;Lehrer\r\n"
                               "noten;\\\\DC01\\D$\\Lehrer\\schmidt\\noten;;\r\n"
                               "mathe;\\\\DC01\\Homes\\hannah\\mathe;;\r\n"
                               "Lehrer;;\\\\DC01\\Lehrer;\r\n";
        for (bool vermerkt : {true, false}) {
            auto& w = testen(d, log, QStringLiteral("log.txt"), vermerkt);
            QCOMPARE(w.List1->count(), 4);
            w.chkSizeWarning->setChecked(false);
            w.cmdLoeschen->click();
            for (const char* o : {"D:\\Lehrer", "D:\\Lehrer\\schmidt\\noten", "D:\\Homes\\hannah\\mathe",
                                  "D:\\Homes\\hannah"})
                QVERIFY2(d.da(QString::fromLatin1(o)), o);
            QVERIFY(d.freigabeDa(QStringLiteral("Lehrer")));
            const QString s = d.texte().last();
            QVERIFY2(s.startsWith(summe(0, 0, 0, 0, QStringLiteral("0"), 0, 0)), qPrintable(s));
            // Without a record the log's paths are not even looked at.
            if (!vermerkt) {
                QVERIFY2(abschnitt(s, kOhneVermerk).contains(QStringLiteral("noten")), qPrintable(s));
                continue;
            }
            for (const char* n : {"\\\\DC01\\Lehrer - ", "\\\\DC01\\D$\\Lehrer\\schmidt\\noten - ",
                                  "\\\\DC01\\Homes\\hannah\\mathe - "})
                QVERIFY2(s.contains(QString::fromUtf8(n)), n);
        }
    }

    // A log without a record in the directory deletes nothing, whatever
    // container and account files lie beside it or in the program's folder:
    // a container file naming the whole domain, a stick with its own files.
    void vermerkNurAusEigenemOrdner()
    {
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("lehrer1"), QStringLiteral("Lehrer"));
        const QByteArray log = "ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$\r\n"
                               "lehrer1;\\\\DC01\\lehrer1$;\\\\DC01\\Profile$\\lehrer1;lehrer1$\r\n";
        const QString fremd = d.TestDomaene::ordner.datei(QStringLiteral("Stick"));
        for (const QString& ordner : {QString(), fremd}) {
            auto& w = testen(d, log, QStringLiteral("log.txt"), false, ordner);
            const QString pfad =
                (ordner.isEmpty() ? d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import")) : ordner) +
                QStringLiteral("/log.txt");
            // A file of containers as older versions kept beside the log.
            QDir().mkpath(QFileInfo(pfad).path() + QStringLiteral("/Container"));
            QFile c(QFileInfo(pfad).path() + QStringLiteral("/Container/log.txt"));
            QVERIFY(c.open(QIODevice::WriteOnly));
            c.write((QStringLiteral("LDAP://") + kDomaene + QStringLiteral("\r\n") + kDomaene +
                     QStringLiteral("\r\n"))
                        .toUtf8());
            c.close();
            if (!ordner.isEmpty()) {
                // The stick's own record beside its log names both.
                QDir().mkpath(ordner + QStringLiteral("/Konten"));
                QFile k(ordner + QStringLiteral("/Konten/log.txt"));
                QVERIFY(k.open(QIODevice::WriteOnly));
                for (const QString& l : {QStringLiteral("ab12"), QStringLiteral("lehrer1")})
                    k.write(
                        (AdsSidAusWert(AdsBinden(UserADsPath(l)).Get(QStringLiteral("objectSid"))) + u';' + l)
                            .toUtf8() +
                        "\r\n");
            }
            w.cmdTesten->click();
            w.chkSizeWarning->setChecked(false);
            w.cmdLoeschen->click();
            QVERIFY(d.kontoDa(QStringLiteral("lehrer1"), QStringLiteral("Lehrer")));
            QVERIFY(d.kontoDa(QStringLiteral("ab12")));
            QVERIFY(d.da(QStringLiteral("D:\\Homes\\lehrer1")));
            QVERIFY2(abschnitt(d.texte().last(), kOhneVermerk).contains(QStringLiteral("lehrer1")),
                     qPrintable(d.texte().last()));
        }
    }

    // Another PC's import in the same minute gives its log the same name.
    // Begun later and still open, its record names no line yet: the log
    // whose bytes this run's record names still deletes what this run made.
    void gleichnamigerImportEinesAnderenPcs()
    {
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        const QString ordner = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import"));
        QDir().mkpath(ordner);
        QFile f(ordner + QStringLiteral("/log.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kZeile);
        f.close();
        kontenVermerken(f.fileName());
        // The record's start is the directory's clock, to the second.
        QTest::qWait(1100);
        const QString anderer = d.TestDomaene::ordner.datei(QStringLiteral("AndererPc"));
        QDir().mkpath(anderer);
        Importaktenschreiber offen;
        QCOMPARE(offen.beginnen(anderer + QStringLiteral("/log.txt"), anderer + QStringLiteral("/konten.txt")),
                 QString());
        auto& w = oeffnen(ordner, QStringLiteral("log.txt"));
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY2(!d.kontoDa(QStringLiteral("ab12")), qPrintable(d.texte().join(u'|')));
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\ab12")));
    }

    // The log and the record of the accounts its import made are the
    // program's own files or they are not read: planted writable by others,
    // as a link to another file, or owned by another user, the window names
    // the file and why, lists nothing, and the run deletes nothing (not the
    // teacher the planted record names, not the pupil the log names).
    void gepflanzterVermerk_data()
    {
        QTest::addColumn<QString>("datei"); // "Konten" or "Log"
        QTest::addColumn<QString>("art");
        for (const char* datei : {"Konten", "Log"})
            for (const QString& art : fremd::arten())
                QTest::addRow("%s, %s", datei, qPrintable(art)) << QString::fromLatin1(datei) << art;
    }
    void gepflanzterVermerk()
    {
        QFETCH(QString, datei);
        QFETCH(QString, art);
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("lehrer1"), QStringLiteral("Lehrer"));
        const QByteArray log = "ab12;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$\r\n"
                               "lehrer1;\\\\DC01\\lehrer1$;\\\\DC01\\Profile$\\lehrer1;lehrer1$\r\n";
        auto& w = testen(d, log);
        const QString logpfad = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import/log.txt"));
        const QString konten = ImportlogKontendatei(logpfad);
        // The planter's record names the teacher too.
        const QByteArray lehrer =
            (AdsSidAusWert(
                 AdsBinden(UserADsPath(QStringLiteral("lehrer1"))).Get(QStringLiteral("objectSid"))) +
             QStringLiteral(";lehrer1\r\n"))
                .toUtf8();
        QFile k(konten);
        QVERIFY(k.open(QIODevice::ReadOnly));
        const QByteArray geplant = k.readAll() + lehrer;
        k.close();
        QVERIFY(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
        k.write(geplant);
        k.close();
        const QString ziel = d.TestDomaene::ordner.datei(QStringLiteral("anderes.txt"));
        QVERIFY(
            fremd::pflanzen(datei == u"Log" ? logpfad : konten, art, ziel, datei == u"Log" ? log : geplant));
        w.cmdTesten->click();
        const QString m = d.texte().value(d.texte().size() - 1);
        const int gelistet = w.List1->count();
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        QVERIFY(d.kontoDa(QStringLiteral("lehrer1"), QStringLiteral("Lehrer")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\lehrer1")));
        QVERIFY(d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\ab12")));
        QCOMPARE(d.texte().last(), QStringLiteral("Bitte wählen Sie erst eine Importdatei aus!"));
        QCOMPARE(gelistet, 0);
        QVERIFY2(m.startsWith(QStringLiteral("Datei ") + (datei == u"Log" ? logpfad : konten) +
                              QStringLiteral(" wird nicht gelesen: ")),
                 qPrintable(m));
    }

    // Only the import's own accounts: named by GUID in its record, not
    // protected. The pupil the record names goes; the teacher it does not
    // name stays, named with the reason, also when the teacher's line is in
    // the genuine log (an account the import found and updated).
    void nurKontenDesImports_data()
    {
        QTest::addColumn<QString>("login");       // the log's line
        QTest::addColumn<QStringList>("vermerk"); // logins the record names as made
        QTest::addColumn<QString>("kopf");        // the summary's heading; empty: deleted
        QTest::addColumn<QString>("grund");
        QTest::newRow("eigener Schüler") << "ab12" << QStringList{"ab12"} << QString() << QString();
        QTest::newRow("Lehrer nicht vermerkt")
            << "lehrer1" << QStringList{"ab12"} << kFremd << "nicht von diesem Import angelegt";
        QTest::newRow("geschützt (adminCount)")
            << "admin12" << QStringList{"admin12"} << kGeschuetzt << "adminCount";
    }
    void nurKontenDesImports()
    {
        QFETCH(QString, login);
        QFETCH(QStringList, vermerk);
        QFETCH(QString, kopf);
        QFETCH(QString, grund);
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("admin12"));
        d.schueler(QStringLiteral("lehrer1"), QStringLiteral("Lehrer"));
        AdsObjekt a = AdsBinden(UserADsPath(QStringLiteral("admin12")));
        a.Put(QStringLiteral("adminCount"), 1);
        QVERIFY2(a.SetInfo(), qPrintable(a.Fehlertext()));
        const QString kl = login == u"lehrer1" ? QStringLiteral("Lehrer") : QStringLiteral("7b");
        const QByteArray log =
            (login + QStringLiteral(";\\\\DC01\\") + login + QStringLiteral("$;\\\\DC01\\Profile$\\") +
             login + u';' + login + QStringLiteral("$\r\n"))
                .toLatin1();
        auto& w = testen(d, log, QStringLiteral("log.txt"), false);
        importakte::schreiben(d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import/log.txt")), vermerk);
        w.cmdTesten->click();
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        const bool bleibt = !grund.isEmpty();
        QCOMPARE(d.kontoDa(login, kl), bleibt);
        QCOMPARE(d.da(QStringLiteral("D:\\Homes\\") + login), bleibt);
        QCOMPARE(d.freigabeDa(login + u'$'), bleibt);
        QCOMPARE(d.da(QStringLiteral("D:\\Profile\\") + login), bleibt);
        const QString s = d.texte().last();
        if (bleibt)
            QVERIFY2(abschnitt(s, kopf).filter(login + QStringLiteral(" - ")).join(u'|').contains(grund),
                     qPrintable(s));
        else
            QVERIFY2(abschnitt(s, kGeschuetzt).isEmpty() && abschnitt(s, kFremd).isEmpty(), qPrintable(s));
    }

    // The directory refuses the account's deletion: the account keeps its
    // home, share and profile, the summary names it, the other pupil goes
    // whole; a second run over the same log finishes it.
    void kontoBleibtMitOrdnern()
    {
        Umgebung d;
        QByteArray log;
        for (const char* l : {"ab12", "cd34"}) {
            d.schueler(QString::fromLatin1(l));
            log += QByteArray(l) + ";\\\\DC01\\" + l + "$;\\\\DC01\\Profile$\\" + l + ";" + l + "$\r\n";
        }
        auto& w = testen(d, log);
        w.chkSizeWarning->setChecked(false);
        Fehlereinspeisung::setzen(1);
        w.cmdLoeschen->click();
        const QString aufruf = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        QVERIFY2(aufruf.startsWith(QStringLiteral("loeschen CN=ab12,")), qPrintable(aufruf));
        QVERIFY(d.kontoDa(QStringLiteral("ab12")));
        QCOMPARE(bestand(d, QStringLiteral("ab12")).dateien, 5);
        QVERIFY(d.freigabeDa(QStringLiteral("ab12$")));
        QVERIFY(!d.kontoDa(QStringLiteral("cd34")));
        QCOMPARE(bestand(d, QStringLiteral("cd34")).ordner, 0);
        QVERIFY(!d.freigabeDa(QStringLiteral("cd34$")));
        const QString s = d.texte().last();
        QVERIFY2(s.startsWith(summe(1, 1, 5, 4, QStringLiteral("1,8"), 1, 1)), qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral("\r\n1") + kFehler), qPrintable(s));
        const QStringList f = abschnitt(s, kFehler);
        QCOMPARE(f.size(), 1);
        QVERIFY2(f.first().startsWith(QStringLiteral("ab12 - Konto nicht gelöscht: ")),
                 qPrintable(f.first()));
        QVERIFY2(f.first().endsWith(QStringLiteral(" - Home und Profil bleiben")), qPrintable(f.first()));

        // The same log, its record unchanged: only ab12 is left to do, and
        // the summary says cd34 went with the first run.
        auto& zweiter =
            oeffnen(d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import")), QStringLiteral("log.txt"));
        zweiter.chkSizeWarning->setChecked(false);
        zweiter.cmdLoeschen->click();
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QCOMPARE(bestand(d, QStringLiteral("ab12")).ordner, 0);
        QVERIFY(!d.freigabeDa(QStringLiteral("ab12$")));
        const QString z = d.texte().last();
        QVERIFY2(z.startsWith(summe(1, 1, 5, 4, QStringLiteral("1,8"), 1, 1)), qPrintable(z));
        QCOMPARE(abschnitt(z, kErledigt), QStringList{QStringLiteral("cd34")});
        QVERIFY2(abschnitt(z, kFehler).isEmpty(), qPrintable(z));
    }

    // Every changing call of the run fails in turn, in each of the three
    // forms. Afterwards: every file of an account that stays is there, what
    // is left is named, the counts are what is gone, and a second run over
    // the same log leaves nothing of the two pupils.
    void jederAufruf_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("dreiFelder"); // a log of the older form: no share named
        for (stoerform::Form f :
             {stoerform::Form::Vorher, stoerform::Form::AntwortVerloren, stoerform::Form::Abbruch})
            for (bool drei : {false, true})
                QTest::addRow("%s%s", stoerform::name(f), drei ? ", drei Felder" : "") << int(f) << drei;
    }
    void jederAufruf()
    {
        QFETCH(int, form);
        QFETCH(bool, dreiFelder);
        const QStringList logins{QStringLiteral("ab12"), QStringLiteral("cd34")};
        QByteArray log;
        for (const QString& l : logins)
            log += (l + QStringLiteral(";\\\\DC01\\") + l + QStringLiteral("$;\\\\DC01\\Profile$\\") + l +
                    (dreiFelder ? QString() : u';' + l + u'$') + QStringLiteral("\r\n"))
                       .toLatin1();
        const QList<Logeintrag> eintraege = LogeintraegeLesen(log).eintraege;
        std::unique_ptr<Umgebung> d;
        ImportlogVermerk vermerk;
        QHash<QString, Bestand> vor;
        auto laufen = [&] {
            const ImportlogErgebnis e =
                ImportlogUserLoeschen(eintraege, UserLoeschOptionen{true, true, false}, false, vermerk);
            QVERIFY(e.gelaufen);
        };
        auto vorbereiten = [&] {
            d.reset();
            d = std::make_unique<Umgebung>();
            auto fs = std::make_shared<stoerform::Dateiserver>(d->fs->domaenenOrdner());
            DateiserverSetzen(fs);
            d->fs = fs.get();
            AdsBackendSetzen(std::make_unique<stoerform::Verzeichnis>());
            for (const QString& l : logins) {
                d->schueler(l);
                vor.insert(l, bestand(*d, l));
            }
            const QString pfad = d->TestDomaene::ordner.datei(QStringLiteral("Logs/Import/log.txt"));
            QDir().mkpath(QFileInfo(pfad).path());
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(log);
            f.close();
            importakte::schreiben(pfad, logins);
            vermerk = ImportlogVermerkLesen(pfad);
            QVERIFY(vermerk.pruefung.ok());
        };
        auto pruefen = [&](const QString& aufruf) {
            const QString s = d->texte().last();
            const QString was = aufruf + QStringLiteral("\n") + s;
            const QStringList fehler = abschnitt(s, kFehler);
            const QString genannt = fehler.join(u'|');
            int homes = 0, profile = 0, dateien = 0, ordner = 0;
            for (const QString& l : logins) {
                const Bestand n = bestand(*d, l);
                dateien += vor[l].dateien - n.dateien;
                ordner += vor[l].ordner - n.ordner;
                const bool homeDa = d->da(QStringLiteral("D:\\Homes\\") + l);
                homes += homeDa ? 0 : 1;
                bool profilWeg = false;
                for (const char* v : {"", ".V2", ".V6"}) {
                    const bool da = d->da(QStringLiteral("D:\\Profile\\") + l + QLatin1String(v));
                    profilWeg = profilWeg || !da;
                    if (da && !d->kontoDa(l))
                        QVERIFY2(genannt.contains(QStringLiteral("\\\\DC01\\Profile$\\") + l +
                                                  QLatin1String(v) + QStringLiteral(" - ")),
                                 qPrintable(was));
                }
                profile += profilWeg ? 1 : 0;
                if (d->kontoDa(l)) {
                    // An account that stays keeps every file and its share.
                    QCOMPARE(n.dateien, vor[l].dateien);
                    QVERIFY2(d->freigabeDa(l + u'$'), qPrintable(was));
                    QVERIFY2(!fehler.filter(l + QStringLiteral(" - Konto nicht gelöscht")).isEmpty(),
                             qPrintable(was));
                    continue;
                }
                if (homeDa)
                    QVERIFY2(genannt.contains(QStringLiteral("\\\\DC01\\") + l + QStringLiteral("$ - ")),
                             qPrintable(was));
                if (d->freigabeDa(l + u'$'))
                    QVERIFY2(genannt.contains(QStringLiteral("Freigabe ") + l + u'$'), qPrintable(was));
            }
            QCOMPARE(zahl(s, 0), profile);
            QCOMPARE(zahl(s, 1), homes);
            QCOMPARE(zahl(s, 2), dateien);
            QCOMPARE(zahl(s, 3), ordner);
            // The second run finishes what is left.
            laufen();
            const QString z = d->texte().last();
            QVERIFY2(abschnitt(z, kFehler).isEmpty() && abschnitt(z, kGeschuetzt).isEmpty(),
                     qPrintable(aufruf + QStringLiteral("\n") + z));
            for (const QString& l : logins) {
                QVERIFY2(!d->kontoDa(l), qPrintable(aufruf + u' ' + l));
                QVERIFY2(bestand(*d, l).ordner == 0, qPrintable(aufruf + u' ' + l));
                QVERIFY2(!d->freigabeDa(l + u'$'), qPrintable(aufruf + u' ' + l));
            }
        };
        stoerform::jederAufruf(stoerform::Form(form), vorbereiten, laufen, pruefen, 20);
        d.reset();
    }

    // A log that names protected accounts, bases, drives and other users'
    // shares deletes nothing and names each.
    void feindlichesLog()
    {
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("cd34"));
        // The drive's administrative share: DC01 has it already (22); made where it lacks it.
        std::ignore =
            d.fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("D$"), QStringLiteral("D:\\"), {}, -1, 0});
        QVERIFY(d.fs->freigabe(DC, QStringLiteral("D$")));
        const QByteArray log = "Administrator;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$\r\n"
                               "krbtgt;\\\\DC01\\Homes;\\\\DC01\\Profile$;Homes\r\n"
                               ";\\\\DC01\\Homes\\ab12;\\\\DC01\\Profile$\\ab12;ab12$\r\n"
                               "cd34;\\\\DC01\\Homes;\\\\DC01\\Profile$;Homes\r\n"
                               "cd34;\\\\DC01\\D$;;Profile$\r\n"
                               "cd34;\\\\DC01\\Homes\\cd34\\..\\..;\\\\DC01\\Profile$\\cd34\\..\\ab12;\r\n"
                               "cd34;\\\\DC01\\ab12$;\\\\DC01\\Profile$\\ab12;ab12$\r\n";
        auto& w = testen(d, log);
        QCOMPARE(w.List1->count(), 7);
        w.chkSizeWarning->setChecked(false);
        w.cmdLoeschen->click();
        for (const char* o :
             {"D:\\Homes", "D:\\Profile", "D:\\Homes\\ab12", "D:\\Profile\\ab12", "D:\\Profile\\ab12.V2"})
            QVERIFY2(d.da(QString::fromLatin1(o)), o);
        for (const char* s : {"Homes", "Profile$", "ab12$", "D$"})
            QVERIFY2(d.freigabeDa(QString::fromLatin1(s)), s);
        QVERIFY(d.kontoDa(QStringLiteral("ab12")));
        // The account named in the log goes, and with it its own folders and
        // share as the directory names them, none of the log's paths.
        QVERIFY(!d.kontoDa(QStringLiteral("cd34")));
        QCOMPARE(bestand(d, QStringLiteral("cd34")).ordner, 0);
        QVERIFY(!d.freigabeDa(QStringLiteral("cd34$")));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=krbtgt,CN=Users,") + kDomaene)).gueltig());
        const QString s = d.texte().last();
        QVERIFY2(s.startsWith(summe(1, 1, 5, 4, QStringLiteral("1,8"), 1, 1)), qPrintable(s));
        for (const char* n : {"Administrator - ", "krbtgt - ", "(leer) - ", "\\\\DC01\\Homes - ",
                              "\\\\DC01\\D$ - ", "\\\\DC01\\ab12$ - ", "ungültiger Pfad"})
            QVERIFY2(s.contains(QString::fromUtf8(n)), n);
    }
};

QTEST_MAIN(TstLoeschenImportlog)
#include "tst_loeschenimportlog.moc"
