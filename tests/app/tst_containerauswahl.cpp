// Container picker: tree and keys, take-over by caller name, new OUs with
// their prompts, and the promotion roots' class lists.
#include "baumtest.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmInputbox.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "directory/ouanlegen.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace baumtest;

namespace {

// A stand-in for a caller's window: named text fields and list boxes.
void aufruferEintragen(const QString& name, const QStringList& felder, const QStringList& listen = {})
{
    // The function is stored and may run long after this call has returned, so it captures the
    // name and both lists by value.
    FensterartEintragen(name, [name, felder, listen] {
        auto* f = new QDialog;
        f->setObjectName(name);
        // The dialog as parent owns the fields and makes them reachable for findChild; the object
        // name is the key by which they are found.
        for (const QString& feld : felder)
            (new QLineEdit(f))->setObjectName(feld);
        for (const QString& l : listen)
            (new QListWidget(f))->setObjectName(l);
        // Without the cast the lambda would return a QDialog pointer instead of a QWidget pointer.
        return static_cast<QWidget*>(f);
    });
}

// A missing window or field gives a marker text instead of an empty one. Checks that nothing was
// written compare with an empty text, and they must not pass just because the field does not
// exist.
QString feld(const QString& fenster, const QString& name)
{
    QWidget* f = FensterHolen(fenster);
    auto* t = f ? f->findChild<QLineEdit*>(name) : nullptr;
    return t ? t->text() : QStringLiteral("<kein Feld>");
}

// The window and the list must have been entered with aufruferEintragen before; the rows come back
// in the order shown.
QStringList listenEintraege(const QString& fenster, const QString& name)
{
    QStringList aus;
    auto* l = FensterHolen(fenster)->findChild<QListWidget*>(name);
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text();
    return aus;
}

// Fetches the picker anew for each use. Take-over and Cancel unload the window, so a reference
// kept over such a click would point to a window that is gone.
frmDirectoryAuswahl& picker()
{
    return Form<frmDirectoryAuswahl>();
}

// Making the node current stands for the user's click. If the node is missing, the check ends only
// this helper: the test is marked as failed but goes on with its next line.
void klick(const QString& schluessel)
{
    QTreeWidgetItem* k = knoten(picker().tree1, schluessel);
    QVERIFY2(k, qPrintable(schluessel));
    picker().tree1->setCurrentItem(k);
}

} // namespace

class TestContainerauswahl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFensterEintragen(); }
    void cleanup() { FensterRegister::alleEntladen(); }

    // Root keyed "LDAP://" + DN with the domain's name; every node its ADsPath,
    // relative name and picture.
    void knotenUndSchluessel()
    {
        TestDomaene d;
        // Set before the window opens, because the root node shows this name and not the domain's
        // DN.
        Modul.Domaene = QStringLiteral("SCHULE");
        const QString dn = domaenenDn();
        const QString s = ou(dn, QStringLiteral("Schueler"));
        const QString k7a = ou(s, QStringLiteral("7a"));
        user(k7a, QStringLiteral("Anna Berg"), QStringLiteral("berg.anna"));
        ObjektAnlegen(s, QStringLiteral("group"), QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        ObjektAnlegen(s, QStringLiteral("computer"), QStringLiteral("CN=PC01"), QStringLiteral("PC01$"));

        QVERIFY(FensterZeigen(QStringLiteral("frmDirectoryAuswahl")));
        frmDirectoryAuswahl& p = picker();
        QCOMPARE(p.windowTitle(), QStringLiteral("Active Directory"));
        QTreeWidgetItem* wurzel = p.tree1->topLevelItem(0);
        QVERIFY(wurzel);
        QCOMPARE(wurzel->data(0, Baumrolle::Schluessel).toString(), LdapPfad(dn));
        QCOMPARE(wurzel->text(0), QStringLiteral("SCHULE"));
        QCOMPARE(wurzel->data(0, Baumrolle::Bild).toString(), QStringLiteral("Domaene"));
        // Each row pairs a key with "text|picture", so one comparison covers both. The entries
        // reach three levels down, from the root over Schueler and 7a to Anna Berg, and include an
        // OU, a user, a group and a computer.
        const QList<QPair<QString, QString>> erwartet = {
            {LdapPfad(s), QStringLiteral("OU=Schueler|OUzu")},
            {LdapPfad(k7a), QStringLiteral("OU=7a|OUzu")},
            {LdapPfad(QStringLiteral("CN=Anna Berg,") + k7a), QStringLiteral("CN=Anna Berg|User")},
            {LdapPfad(QStringLiteral("CN=Lehrer,") + s), QStringLiteral("CN=Lehrer|Group")},
            {LdapPfad(QStringLiteral("CN=PC01,") + s), QStringLiteral("CN=PC01|Computer")},
        };
        for (const auto& [schluessel, text] : erwartet) {
            QTreeWidgetItem* k = knoten(p.tree1, schluessel);
            QVERIFY2(k, qPrintable(schluessel));
            QCOMPARE(k->text(0) + QLatin1Char('|') + k->data(0, Baumrolle::Bild).toString(), text);
        }
        // Whether opening already marks the root is left open, so both an empty field and the
        // root's key are accepted. The field is disabled, so its text comes from the tree and not
        // from typing.
        QVERIFY(p.txtContainer->text().isEmpty() || p.txtContainer->text() == LdapPfad(dn));
        QVERIFY(!p.txtContainer->isEnabled());
        QVERIFY(!FormGeladen(QStringLiteral("frmGeduld")));
    }

    // Every row of the caller table writes its window's field(s).
    void uebernahme_data()
    {
        QTest::addColumn<QString>("aufrufer");
        QTest::addColumn<QStringList>("ziele"); // "window.field"
        QTest::newRow("Import") << "frmImport" << QStringList{"frmImport.txtContainer"};
        QTest::newRow("Einstellungen") << "frmEinstellungen" << QStringList{"frmEinstellungen.txtUserOU"};
        // The caller name is not always a window name: this one and "frmEinstellungen" lead to the
        // same window but to different fields.
        QTest::newRow("Gruppen-OU") << "frmEinstellungenGroupOU" << QStringList{"frmEinstellungen.txtGruppenOU"};
        QTest::newRow("Drucker") << "frmLoginskriptBedingung_Drucker_OU"
                                 << QStringList{"frmLoginskriptBedingung_Drucker_OU.txtOU"};
        // One caller can have several targets. The preview and the import window behind it must
        // both receive the path.
        QTest::newRow("Importvorschau") << "frmImportUserText"
                                        << QStringList{"frmImportUserText.txtContainer", "frmImport.txtContainer"};
        // Here the caller and the window that is filled have quite different names, so the target
        // cannot be worked out from the caller's name.
        QTest::newRow("Abgleich alt") << "frmAbgleichAssistent02_OUAlt" << QStringList{"frmAbgleichSchritt03.txtOUAlt"};
        QTest::newRow("Einzelrechner") << "frmEinzelrechner" << QStringList{"frmEinzelrechner.txtContainer"};
    }
    void uebernahme()
    {
        QFETCH(QString, aufrufer);
        QFETCH(QStringList, ziele);
        TestDomaene d;
        const QString s = ou(domaenenDn(), QStringLiteral("Schueler"));
        // A target is split at its dot: "frmImport.txtContainer" gives the window "frmImport" and
        // the field "txtContainer".
        for (const QString& z : ziele)
            aufruferEintragen(z.section(QLatin1Char('.'), 0, 0), {z.section(QLatin1Char('.'), 1)});
        Modul.AufrufendesFormular = aufrufer;
        picker().zeigen();
        klick(LdapPfad(s));
        picker().cmdUebernehmen->click();
        QCOMPARE(Modul.AuswahlErgebnis, LdapPfad(s));
        for (const QString& z : ziele)
            QCOMPARE(feld(z.section(QLatin1Char('.'), 0, 0), z.section(QLatin1Char('.'), 1)), LdapPfad(s));
        // Taking over also unloads the picker, so the next opener starts with a new one.
        QVERIFY(!FormGeladen(QStringLiteral("frmDirectoryAuswahl")));
    }

    // The root's take-over binds; before a click the field is empty; an
    // unknown or case-different caller writes nothing; a second opener gets it.
    void uebernahmeSonderfaelle()
    {
        TestDomaene d;
        const QString dn = domaenenDn();
        aufruferEintragen(QStringLiteral("frmImport"), {QStringLiteral("txtContainer")});
        // A second caller is entered so that a path written into the wrong window would be
        // noticed.
        aufruferEintragen(QStringLiteral("frmUser"), {QStringLiteral("txtContainer")});

        Modul.AufrufendesFormular = QStringLiteral("frmImport");
        picker().zeigen();
        klick(LdapPfad(dn));
        picker().cmdUebernehmen->click();
        QCOMPARE(feld(QStringLiteral("frmImport"), QStringLiteral("txtContainer")), LdapPfad(dn));
        // The result has to work as a path for binding, also for the root, whose node shows only
        // the domain's name.
        QVERIFY(AdsBinden(Modul.AuswahlErgebnis).gueltig());

        FensterRegister::alleEntladen();
        Modul.AufrufendesFormular = QStringLiteral("frmimport");
        picker().zeigen();
        klick(LdapPfad(dn));
        picker().cmdUebernehmen->click();
        QCOMPARE(feld(QStringLiteral("frmImport"), QStringLiteral("txtContainer")), QString());
        QCOMPARE(Modul.AuswahlErgebnis, LdapPfad(dn));

        // Nothing chosen: the picker says so and writes nothing into the caller's field.
        Modul.AufrufendesFormular = QStringLiteral("frmUser");
        picker().zeigen();
        // Emptying the field stands for the state in which no node has been chosen.
        picker().txtContainer->clear();
        d.meldungen.gezeigt.clear();
        picker().cmdUebernehmen->click();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("Kein Objekt angewählt!"));
        // The refusal also leaves the earlier result as it was.
        QCOMPARE(Modul.AuswahlErgebnis, LdapPfad(dn));
        QCOMPARE(feld(QStringLiteral("frmUser"), QStringLiteral("txtContainer")), QString());

        // Second opener: the open picker keeps its node, the last name decides.
        Modul.AufrufendesFormular = QStringLiteral("frmImport");
        picker().zeigen();
        klick(LdapPfad(dn));
        // The caller changes while the picker is open with a node chosen. The node stays, but the
        // path goes to frmUser, and frmImport, which was named when the node was chosen, gets
        // nothing.
        Modul.AufrufendesFormular = QStringLiteral("frmUser");
        picker().zeigen();
        picker().cmdUebernehmen->click();
        QCOMPARE(feld(QStringLiteral("frmUser"), QStringLiteral("txtContainer")), LdapPfad(dn));
        QCOMPARE(feld(QStringLiteral("frmImport"), QStringLiteral("txtContainer")), QString());

        // Cancel writes nothing.
        Modul.AuswahlErgebnis = QStringLiteral("vorher");
        picker().zeigen();
        klick(LdapPfad(dn));
        picker().cmdCancel->click();
        QCOMPARE(Modul.AuswahlErgebnis, QStringLiteral("vorher"));
        QVERIFY(!FormGeladen(QStringLiteral("frmDirectoryAuswahl")));
    }

    // New OU: escaped name, description, node added; the prompts' cancel,
    // no node chosen and a refused creation are reported.
    void ouAnlegen_data()
    {
        QTest::addColumn<QStringList>("antworten");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("neuerRdn"); // empty: nothing created
        // An empty message column means that no message may appear at all. The comma is typed
        // plainly, and the expected name part has it escaped.
        QTest::newRow("angelegt") << QStringList{"5a, Gruppe 1", "AG Robotik"} << QString()
                                  << QStringLiteral("OU=5a\\, Gruppe 1");
        QTest::newRow("Name abgebrochen")
            << QStringList{"<Abbruch>"} << "Anlage OU abgebrochen!" << QString();
        // The name was already given when the second prompt is cancelled; even then no OU may be
        // left behind.
        QTest::newRow("Beschreibung abgebrochen")
            << QStringList{"6b", "<Abbruch>"} << "Anlage OU abgebrochen!" << QString();
        // Only the beginning is compared, because the reason for the refusal follows it.
        QTest::newRow("schon vorhanden") << QStringList{"Schueler", "doppelt"} << "OU Schueler konnte nicht angelegt werden: "
                                         << QString();
    }
    void ouAnlegen()
    {
        QFETCH(QStringList, antworten);
        QFETCH(QString, meldung);
        QFETCH(QString, neuerRdn);
        TestDomaene d;
        const QString dn = domaenenDn();
        ou(dn, QStringLiteral("Schueler"));
        // Counted after Schueler exists, so the final count must be exactly one higher for a new
        // OU and unchanged for a cancelled or refused one. Only the OUs directly below the root
        // are counted.
        const qsizetype vorher = AdsBinden(LdapPfad(dn)).Kinder({QStringLiteral("organizationalUnit")}).size();
        picker().zeigen();
        klick(LdapPfad(dn));
        // The answers must be waiting before the click, since the prompts are asked while it is
        // handled.
        eingaben(antworten);
        picker().cmdAddOU->click();
        if (meldung.isEmpty()) {
            QVERIFY(d.meldungen.gezeigt.isEmpty());
        } else {
            QCOMPARE(d.meldungen.gezeigt.size(), 1);
            QVERIFY2(d.meldungen.gezeigt[0].text.startsWith(meldung), qPrintable(d.meldungen.gezeigt[0].text));
        }
        if (!neuerRdn.isEmpty()) {
            const QString pfad = LdapPfad(neuerRdn + QLatin1Char(',') + dn);
            AdsObjekt neu = AdsBinden(pfad);
            QVERIFY(neu.gueltig());
            QCOMPARE(neu.Get(QStringLiteral("description")).toString(), QStringLiteral("AG Robotik"));
            QVERIFY(knoten(picker().tree1, pfad));
            // The parent stays chosen after the creation, so another new OU would go beside the
            // first one and not below it.
            QCOMPARE(picker().txtContainer->text(), LdapPfad(dn));
        }
        QCOMPARE(AdsBinden(LdapPfad(dn)).Kinder({QStringLiteral("organizationalUnit")}).size(),
                 vorher + (neuerRdn.isEmpty() ? 0 : 1));
    }

    // Emptying the text field is enough to get the refusal, so the button goes by this field and
    // not by the node marked in the tree.
    void ouAnlegenOhneKnoten()
    {
        TestDomaene d;
        picker().zeigen();
        picker().txtContainer->clear();
        picker().cmdAddOU->click();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("Kein Objekt angewählt!"));
    }

    // Promotion roots: class lists with direct users only, records and status,
    // the question only with both roots set, OUs past 200 not recorded.
    void versetzungswurzeln()
    {
        TestDomaene d;
        const QString dn = domaenenDn();
        const QString alt = ou(dn, QStringLiteral("Schuljahr 2023"));
        const QString neu = ou(dn, QStringLiteral("Schuljahr 2024"));
        const QString k7a = ou(alt, QStringLiteral("7a"));
        ou(alt, QStringLiteral("7b"));
        user(k7a, QStringLiteral("Anna Berg"), QStringLiteral("berg.anna"));
        user(k7a, QStringLiteral("Ben Cramer"), QStringLiteral("cramer.ben"));
        // Carl Dorn sits one level deeper, in the OU AG inside 7a. The list must show "OU=7a (2)"
        // although three users are found below 7a in all.
        const QString ag = ou(k7a, QStringLiteral("AG"));
        user(ag, QStringLiteral("Carl Dorn"), QStringLiteral("dorn.carl"));
        aufruferEintragen(QStringLiteral("frmVersetzungSchritt01"), {QStringLiteral("txtOUAlt"), QStringLiteral("txtOUNeu")},
                          {QStringLiteral("lstKlasseAlt"), QStringLiteral("lstKlasseNeu"), QStringLiteral("lstSchülerNeu")});

        // Source first, target empty: no question.
        Modul.AufrufendesFormular = QStringLiteral("OUAlt");
        picker().zeigen();
        klick(LdapPfad(alt));
        picker().cmdUebernehmen->click();
        QVERIFY(d.meldungen.gezeigt.isEmpty());
        QCOMPARE(listenEintraege(QStringLiteral("frmVersetzungSchritt01"), QStringLiteral("lstKlasseAlt")),
                 (QStringList{"OU=7a (2)", "OU=7b (0)"}));
        // The records count from 1: entry 1 is 7a and entry 2 is 7b. Entry 3 has an empty name,
        // which shows that nothing was recorded after the last class.
        QCOMPARE(Modul.KlassenOUsAlt[1].ADsPath, LdapPfad(k7a));
        QCOMPARE(Modul.KlassenOUsAlt[1].Anzahl, 2);
        QCOMPARE(Modul.KlassenOUsAlt[2].Name, QStringLiteral("OU=7b"));
        QCOMPARE(Modul.KlassenOUsAlt[2].Status, QStringLiteral("noch nicht versetzt"));
        QVERIFY(Modul.KlassenOUsAlt[3].Name.isEmpty());
        // The extra OU NEU belongs to the target root only; choosing the source must not create it
        // there.
        QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("OU=NEU,") + alt)).gueltig());

        // Target: asked, Yes takes the classes over.
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        Modul.AufrufendesFormular = QStringLiteral("OUNeu");
        picker().zeigen();
        klick(LdapPfad(neu));
        picker().cmdUebernehmen->click();
        QCOMPARE(d.meldungen.gezeigt.value(0).titel, QStringLiteral("Abgleich in andere OU"));
        // NEU and AUS come first, then the classes of the source. All counts are 0, because the
        // classes are created here but their pupils are not moved.
        QCOMPARE(listenEintraege(QStringLiteral("frmVersetzungSchritt01"), QStringLiteral("lstKlasseNeu")),
                 (QStringList{"OU=NEU (0)", "OU=AUS (0)", "OU=7a (0)", "OU=7b (0)"}));
        // List rows count from 0 and records from 1, so 7a is row 2 in the list but record 3.
        QCOMPARE(Modul.KlassenOUsNeu[3].Name, QStringLiteral("OU=7a"));
    }

    void klassenOUsUeber200()
    {
        TestDomaene d;
        QList<KlassenOU> ous;
        // One OU more than the records can take, to reach the limit by exactly one.
        for (int i = 1; i <= 201; ++i)
            ous.append(KlassenOU{QStringLiteral("OU=K%1").arg(i), QString(), 0, QString()});
        QCOMPARE(KlassenOUsSpeichern(ous, Modul.KlassenOUsAlt), 200);
        // As the records start at 1, entry 200 is the last one and holds K200. K201 is left out,
        // and the log counts it as the one OU that was not saved.
        QCOMPARE(Modul.KlassenOUsAlt[200].Name, QStringLiteral("OU=K200"));
        QVERIFY(DebuglogText().contains(QStringLiteral("1 OUs über 200 nicht gespeichert")));
    }
};

QTEST_MAIN(TestContainerauswahl)
#include "tst_containerauswahl.moc"
