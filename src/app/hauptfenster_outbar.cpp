// The outlook bar of the main window: what each (group, item) pair does.
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "app/hauptmenue.h"
#include "app/outbar.h"
#include "core/meldung.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// Keine is the answer for a pair without an entry and leaves the item disabled. NichtImplementiert
// is a real entry: it is enabled and answers a click with a message.
enum class Aktion { Keine, Fenster, Import, OuAnlegen, NichtImplementiert, Update };

struct Ziel {
    // Ziel{} has to mean no action, because zielVon returns it for unknown pairs. fenster is
    // filled for Fenster and Import and stays empty for the other actions.
    Aktion aktion = Aktion::Keine;
    QString fenster;
};

// The one table behind the bar: verfuegbar and OutBar1_ItemClick both ask it, so what is enabled
// and what is run cannot drift apart. Groups and items count from 1 and have to follow the order
// in which OutBar holds them. A number outside the table drops out of the switch and gives Keine.
Ziel zielVon(int g, int i)
{
    auto fenster = [](const char* name) { return Ziel{Aktion::Fenster, QString::fromLatin1(name)}; };
    const Ziel nicht{Aktion::NichtImplementiert, {}};
    switch (g) {
    case 1:
        switch (i) {
        case 1: return {Aktion::Import, QStringLiteral("frmImport")};
        case 2: return fenster("frmUserAuswahlExport");
        case 3: return fenster("frmUser");
        case 4: return fenster("frmAutogenerierung");
        }
        break;
    case 2:
        switch (i) {
        case 1: return fenster("frmGruppenAnlegen");
        case 2: return fenster("frmGruppenImportieren");
        case 3: return fenster("frmGruppenExportieren");
        }
        break;
    case 3:
        switch (i) {
        case 1: return fenster("frmEinzelrechner");
        case 2: return fenster("frmAutogenerierungPCs");
        case 3:
        case 4: return nicht;
        }
        break;
    case 4:
        switch (i) {
        case 1: return {Aktion::OuAnlegen, {}};
        case 2: return nicht;
        case 3: return fenster("frmExportOUs");
        }
        break;
    case 5:
        switch (i) {
        case 1: return fenster("frmEinrichtungSchritt1");
        case 2: return fenster("frmVersetzungAssistent01");
        case 3: return fenster("frmLoginskriptSchritt01");
        }
        break;
    case 6: {
        // Item i is entry i - 1: item 1 opens the Anmeldezeiten window, item 16 the RechteHomes
        // window. The order has to match the items of the group, and the bound 16 below is written
        // out, so it must change together with the table.
        static const char* const sammel[] = {
            "frmSammel_Anmeldezeiten", "frmSammel_Diskquota",  "frmSammel_Office365",      "frmSammel_Gruppen",
            "frmSammel_Konten",        "frmSammel_Loginskript", "frmSammel_Mandatory",     "frmSammel_Passwort",
            "frmSammel_PfadProfile",   "frmSammel_PfadHomes",  "frmSammel_Klassentausch", "frmSammel_Besitzordner",
            "frmSammel_Terminalserver", "frmSammel_Workstations", "frmSammel_Anzeigename", "frmSammel_RechteHomes"};
        if (i >= 1 && i <= 16)
            return fenster(sammel[i - 1]);
        break;
    }
    case 7:
        switch (i) {
        case 1: return fenster("frmSammel_AdminPasswort");
        case 2: return fenster("frmSammel_Hauptbenutzer");
        case 3: return fenster("frmRemote_Shutdown");
        case 4: return fenster("frmSammel_ProfileLoeschen");
        }
        break;
    case 8:
        switch (i) {
        case 1: return fenster("frmEinstellungen");
        case 2: return fenster("frmEinrichtungSchritt1");
        case 3: return {Aktion::Update, {}};
        }
        break;
    }
    return {};
}

// Tells whether a click on the pair would lead anywhere: windows need a known kind, OU creation
// its registered operation. The function itself is handed to OutBar::freigeben.
bool verfuegbar(int g, int i)
{
    const Ziel z = zielVon(g, i);
    switch (z.aktion) {
    case Aktion::Keine: return false;
    case Aktion::Fenster:
    case Aktion::Import: return FensterartBekannt(z.fenster);
    case Aktion::OuAnlegen: return BefehlsoperationBekannt(QStringLiteral("OU_Anlegen"));
    case Aktion::NichtImplementiert:
    case Aktion::Update: return true;
    }
    return false;
}

} // namespace

// The bar has to exist before it is measured, because the width comes from its buttons. The
// availability is set last.
void frmMain::outbarAufbauen()
{
    OutBar1 = new OutBar(this);
    // Wide enough for the longest entry beside the scroll bar of a long group.
    int breit = 0;
    for (const QToolButton* k : OutBar1->findChildren<QToolButton*>())
        breit = qMax(breit, k->sizeHint().width());
    // Added to the widest button: the scroll bar, the frame on both sides and 8 pixels of air.
    // With a button of 150, a scroll bar of 16 and a frame of 1 the bar becomes 150 + 16 + 2 + 8 =
    // 176 wide; a button of 120 gives 146 and is raised to 170.
    const int rand = OutBar1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * OutBar1->frameWidth() + 8;
    OutBar1->setFixedWidth(qMax(170, breit + rand));
    connect(OutBar1, &OutBar::ItemClick, this, &frmMain::OutBar1_ItemClick);
    outbarFreigeben();
}

// The answers of verfuegbar depend on what is registered at the moment, so this has to run again
// after baumoperationenEintragen or a newly known kind of window. Before the bar exists the call
// does nothing.
void frmMain::outbarFreigeben()
{
    if (OutBar1)
        OutBar1->freigeben(verfuegbar);
}

void frmMain::OutBar1_ItemClick(int Group, int Item)
{
    // The availability is asked again at the click, as it may have changed since the items were
    // last enabled.
    const Ziel z = zielVon(Group, Item);
    if (!verfuegbar(Group, Item))
        return;
    switch (z.aktion) {
    case Aktion::Keine: return;
    case Aktion::Fenster:
        // Opened as it stands: neither the current container nor the caller name is handed over.
        FensterZeigen(z.fenster);
        return;
    case Aktion::Import:
        // The same as the menu's import entry: the window on its first tab page.
        MenueBefehlAusfuehren(QStringLiteral("usr_importieren"), txtContainer->text());
        return;
    // Calls the method directly, although verfuegbar looks for the entry in the table of
    // operations.
    case Aktion::OuAnlegen: OU_Anlegen(); return;
    case Aktion::NichtImplementiert: Meldung(QStringLiteral("Noch nicht implementiert!")); return;
    case Aktion::Update:
        // Asks, starts the updater from the program folder and closes every
        // window; an updater that cannot start is reported and nothing closes.
        MenueBefehlAusfuehren(QStringLiteral("extras_update"), txtContainer->text());
        return;
    }
}
