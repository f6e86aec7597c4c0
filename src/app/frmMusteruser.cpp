/*
 * Lets the user pick one account as a template and hands it to the window that asked for it. The
 * constructor fills the list once through laden(), which takes its source from Quellname() and
 * reports progress in the frmGeduld window. Confirming a choice looks up the logon-hours grid of
 * the window named in Modul.AufrufendesFormular, writes the name there and, if that grid's options
 * allow it, has the grid load the account's hours. Modul.AufrufendesFormular therefore has to be
 * set before a choice is confirmed.
 */
#include "app/frmMusteruser.h"

#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "app/Anmeldezeitenraster.h"
#include "directory/musteruser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Window names that Aufruferraster() accepts. A new window with a grid must be entered here, or
// the picker will not write into it.
const QStringList kAufrufer = {QStringLiteral("frmImport"), QStringLiteral("frmImportAssistent07"),
                               QStringLiteral("frmSammel_Anmeldezeiten"), QStringLiteral("frmUserEditieren"),
                               QStringLiteral("frmAbgleichSchritt05")};

} // namespace

frmMusteruser::frmMusteruser()
{
    setWindowTitle(QStringLiteral("Musteruser"));

    Label1 = Beschriftung(this, "Label1", QStringLiteral("User auswählen"));
    Hervorheben(Label1, 1.3);
    Label4 = Beschriftung(this, "Label4", QStringLiteral("Verfügbare User:"));
    lstGefunden = new QListWidget(this);
    lstGefunden->setObjectName(QStringLiteral("lstGefunden"));
    lstGefunden->setSelectionMode(QAbstractItemView::SingleSelection);
    lstGefunden->setUniformItemSizes(true);
    Label4->setBuddy(lstGefunden);
    Label3 = Beschriftung(this, "Label3", QStringLiteral("Bitte den gewünschten User per Klick auswählen!"));
    cmdFertig = new QPushButton(QStringLiteral("Musteruser übernehmen "), this);
    cmdFertig->setObjectName(QStringLiteral("cmdFertig"));
    cmdZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdFertig);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(Label1);
    gesamt->addSpacing(6);
    gesamt->addWidget(Label4);
    gesamt->addWidget(lstGefunden, 1);
    gesamt->addWidget(Label3);
    gesamt->addSpacing(6);
    gesamt->addLayout(knoepfe);
    resize(340, 420);

    connect(cmdFertig, &QPushButton::clicked, this, &frmMusteruser::cmdFertig_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmMusteruser::cmdZurueck_Click);
    // A double click takes the same path as the button, including the confirmation question.
    connect(lstGefunden, &QListWidget::itemDoubleClicked, this, &frmMusteruser::cmdFertig_Click);

    // Runs last because it fills lstGefunden, which has to exist by then.
    laden();
}

QString frmMusteruser::Quellname()
{
    // The text is returned as it stands, even when it is empty. The logged-on domain is used only
    // when the window or its field is not found.
    if (QWidget* import = FensterRegister::finden(QStringLiteral("frmImport")))
        if (auto* rechner = import->findChild<QLineEdit*>(QStringLiteral("txtRechner")))
            return rechner->text();
    return AngemeldeteDomaene();
}

void frmMusteruser::laden()
{
    const QString name = Quellname();
    lstGefunden->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.ProgressBar1->setRange(1, 100);
    geduld.ProgressBar1->setValue(1);
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Verbinde mich mit ... ") + name);

    QStringList namen = WinntUserListe(name);
    int zaehler = 0;
    QElapsedTimer anzeige;
    anzeige.start();
    for (const QString& n : std::as_const(namen)) {
        // Counts from 1, so the first and the last user are reported however fast the loop runs.
        // In between, at least 40 ms must pass since the last report.
        ++zaehler;
        // The wait window shows the progress without redrawing for every user.
        if (zaehler == 1 || zaehler == int(namen.size()) || anzeige.elapsed() >= 40) {
            // The bar ends at 100 whatever the number of users: with 250 names it is full from the
            // 100th on, and only the text still moves.
            geduld.ProgressBar1->setValue(qMin(zaehler, 100));
            geduld.ausgabeSetzen(QStringLiteral("Lese User ein...") + n);
            // Lets the wait window paint but holds back clicks and keys, since this loop runs
            // inside the constructor and the picker is not ready for input.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            anzeige.restart();
        }
    }
    // Sorted only after the loop, so the progress texts follow the order in which the names were
    // delivered.
    namen.sort(Qt::CaseInsensitive);
    lstGefunden->addItems(namen);
    FensterRegister::entladen(&geduld);
    QApplication::restoreOverrideCursor();
}

Anmeldezeitenraster* frmMusteruser::Aufruferraster()
{
    const QString name = Modul.AufrufendesFormular;
    // An unknown or empty name ends here, before the window register is searched.
    if (!kAufrufer.contains(name))
        return nullptr;
    QWidget* fenster = FensterRegister::finden(name);
    return fenster ? fenster->findChild<Anmeldezeitenraster*>() : nullptr;
}

void frmMusteruser::PullUserLogonHourRestriction(const QString& domaene, const QString& name)
{
    // The grid is looked up anew on each call, because the calling window may have been unloaded
    // while the picker stayed hidden. Without a grid, or with auswahlFuelltRaster off, nothing
    // happens.
    Anmeldezeitenraster* raster = Aufruferraster();
    if (raster && raster->optionen().auswahlFuelltRaster)
        raster->PullUserLogonHourRestriction(domaene, name);
}

void frmMusteruser::cmdFertig_Click()
{
    // Stays empty when no row is selected, which leads to the prompt below and leaves the picker
    // open.
    QString name;
    for (int i = 0; i < lstGefunden->count(); ++i)
        if (lstGefunden->item(i)->isSelected())
            name = lstGefunden->item(i)->text();
    if (name.isEmpty()) {
        Meldung(QStringLiteral("Bitte User auswählen!"));
        return;
    }
    if (Meldung(QStringLiteral("Soll der Musteruser ") + QStringLiteral("\r\n") + name +
                    QStringLiteral(" übernommen werden?"),
                MB::YesNo + MB::Question, QStringLiteral("User übernehmen")) != MB::AntwortYes) {
        hide();
        return;
    }
    // The name is written whenever a grid is found; loading the hours below depends on the grid's
    // option as well.
    if (Anmeldezeitenraster* raster = Aufruferraster())
        raster->txtMusteruser->setText(name);
    // Modul.Domaene has priority; the logged-on domain stands in while it is empty.
    PullUserLogonHourRestriction(Modul.Domaene.isEmpty() ? AngemeldeteDomaene() : Modul.Domaene, name);
    hide();
}

void frmMusteruser::cmdZurueck_Click()
{
    hide();
}
