/*
 * Fills the embedded domain with a small school and offers helpers that drive the wizard's lists,
 * combo boxes and condition dialogs as a user would. The constructor builds on the base fixture,
 * enters the real windows, then creates directory objects, servers, shares and printers in order
 * of dependence. The list helpers turn rows into plain strings, so that a test compares text
 * instead of items.
 */
#include "hlp_schritte.h"

#include "app/appfenster.h"
#include "core/state.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/logonscripts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

const QString SchrittSchule::D = QStringLiteral("DC=schule,DC=local");
const QString SchrittSchule::Sites =
    QStringLiteral("CN=Servers,CN=Default-First-Site-Name,CN=Sites,CN=Configuration,DC=schule,DC=local");

SchrittSchule::SchrittSchule(bool servern)
{
    AppFensterEintragen();
    // The real steps in place of the stand-ins.
    LogonscriptsFensterEintragen();
    // Parents come before children: the second call needs the OU made here and gives
    // OU=5a,OU=Schueler,DC=schule,DC=local.
    ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    ObjektAnlegen(QStringLiteral("OU=Schueler,") + D, QStringLiteral("organizationalUnit"),
                  QStringLiteral("OU=5a"));
    ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Lehrer"));
    if (!servern)
        return;

    server(QStringLiteral("FS01"));
    for (const char* n : {"Daten", "Klassen", "Tausch", "Programme$"})
        freigabe(QStringLiteral("FS01"), QString::fromLatin1(n));
    QVERIFY(fs->druckerAnlegen("FS01", "HP LaserJet R12", "R12-Laser").ok());
    QVERIFY(fs->druckerAnlegen("FS01", "Kyocera Farbe", "Farblaser").ok());
    QVERIFY(fs->druckerAnlegen("FS01", "Etikettendrucker", "").ok());
    // A print server that is switched off.
    server(QStringLiteral("FS02"));
    QVERIFY(fs->druckerAnlegen("FS02", "Lehrerzimmer", "LZ-Laser").ok());
    // Switched off last, after its directory objects and its printer have been set up.
    QVERIFY(fs->rechnerOnlineSetzen(QStringLiteral("FS02"), false));
    // A server with its administrative shares only, and one that is gone.
    server(QStringLiteral("ALT01"));
    ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=BACKUP01"));
    for (const char* n : {"R12-PC01", "R12-PC02", "R14-PC01"})
        rechnerkonto(QString::fromLatin1(n));
}

void SchrittSchule::server(const QString& name)
{
    QVERIFY(fs->rechnerAnlegen(name, Rechnerart::Server, {QStringLiteral("C"), QStringLiteral("D")}).ok());
    ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=") + name);
    rechnerkonto(name);
}

void SchrittSchule::rechnerkonto(const QString& name)
{
    // The last argument is the account name with the trailing dollar sign that Windows computer
    // accounts carry, such as R12-PC01$.
    ObjektAnlegen(QStringLiteral("CN=Computers,") + D, QStringLiteral("computer"),
                  QStringLiteral("CN=") + name, name + u'$');
}

void SchrittSchule::freigabe(const QString& server, const QString& name)
{
    // The folder drops the dollar sign while the share keeps it: Programme$ points to
    // D:\Programme. The copy is needed because remove() changes the string it is called on.
    const QString ordner = QStringLiteral("D:\\") + QString(name).remove(u'$');
    QVERIFY(fs->ordnerErstellen(ordner, server).ok());
    Freigabe f;
    f.name = name;
    f.pfad = ordner;
    QCOMPARE(fs->freigabeAnlegen(server, f), 0);
}

QStringList Eintraege(const QComboBox* feld)
{
    QStringList e;
    for (int i = 0; i < feld->count(); ++i)
        e << feld->itemText(i);
    return e;
}

QString Zeile(const QTreeWidget* liste, int i)
{
    const QTreeWidgetItem* e = liste->topLevelItem(i);
    // topLevelItem() gives null for an index outside the list; the marker then makes a comparison
    // fail with readable text.
    return e ? e->text(0) + u'|' + e->text(1) + u'|' + e->text(2) : QStringLiteral("<keine Zeile>");
}

QStringList Zeilen(const QTreeWidget* liste)
{
    QStringList z;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        z << Zeile(liste, i);
    return z;
}

void ZeilenMarkieren(QTreeWidget* liste, const QList<int>& zeilen)
{
    liste->clearSelection();
    for (int i : zeilen)
        liste->topLevelItem(i)->setSelected(true);
    // By default setCurrentItem() also changes the selection, which could undo the marks on the
    // other rows; NoUpdate moves the current row only. The indices in zeilen must exist in the
    // list.
    if (!zeilen.isEmpty())
        liste->setCurrentItem(liste->topLevelItem(zeilen.first()), 0, QItemSelectionModel::NoUpdate);
}

void Waehlen(QComboBox* feld, const QString& text)
{
    const int i = feld->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    feld->setCurrentIndex(i);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex(), so slots bound
    // to it need this emit.
    emit feld->activated(i);
}

void BedingungErfassen(QTreeWidget* liste, int zeile, QRadioButton* art, QPushButton* cmdBedingt,
                       const QString& zeilentext, const QString& wert)
{
    ZeilenMarkieren(liste, {zeile});
    art->setChecked(true);
    cmdBedingt->click();
    // The click returns with the dialog still open, so it is searched for by type among the loaded
    // windows. With several condition dialogs loaded the last one found would be used, hence a
    // test should have just one open here.
    frmLoginskriptBedingung* d = nullptr;
    for (QWidget* w : FensterRegister::geladene())
        if (auto* b = qobject_cast<frmLoginskriptBedingung*>(w))
            d = b;
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->lblZeile->text(), zeilentext);
    d->txtEingabe->setText(wert);
    d->cmdUebernehmen->click();
}
