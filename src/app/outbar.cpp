/*
 * Builds a tool box with one scrollable page per group and one button per item, driven by two
 * constant tables. An item belongs to the group whose position in the group table, counted from 1,
 * equals its group number. The constructor names each button from its two numbers, and Eintrag
 * finds it again by that name, which is also how freigeben reaches the buttons. A click leaves the
 * class as ItemClick with the same two numbers.
 */
#include "app/outbar.h"

#include "app/hauptbilder.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The captions contain umlauts, so the narrow literals are read as UTF-8 explicitly; the result
// fills the struct in the order of its fields.
OutbarGruppe gruppe(const char* s, const char* b, const char* titel, const char* tip, int stil, const char* bild)
{
    return {QString::fromUtf8(s), QString::fromUtf8(b), QString::fromUtf8(titel), QString::fromUtf8(tip), stil,
            QString::fromUtf8(bild)};
}

OutbarEintrag eintrag(int g, int n, const char* b, const char* bild, const char* tip = "")
{
    return {g, n, QString::fromUtf8(b), QString::fromUtf8(bild), QString::fromUtf8(tip)};
}

// Shared by the constructor and Eintrag, so that the name given and the name searched for cannot
// drift apart. Group 6, item 8 gives "OutBar1_6_8".
QString knopfName(int g, int n)
{
    return QStringLiteral("OutBar1_%1_%2").arg(g).arg(n);
}

} // namespace

// Built on the first call and kept for the rest of the run, so references into the list stay
// valid. The order matters: moving a group changes its number, and the items below as well as the
// receivers of ItemClick go by that number.
const QList<OutbarGruppe>& OutbarGruppen()
{
    static const QList<OutbarGruppe> g = {
        gruppe("grpUser", "User", "Menü User", "Importieren, Exportieren und Bearbeiten von Userobjekten", 0, "user"),
        gruppe("grpGruppen", "Gruppen", "Gruppen", "Importieren, Exportieren und Bearbeiten von Gruppenobjekten", 0,
               "group"),
        gruppe("grpRechner", "Rechner", "Rechner", "Importieren, exportieren und bearbeiten von Rechnerobjekten", 0,
               "computer_add"),
        gruppe("grpOUs", "OUs", "OUs", "Bearbeiten von Organisationseinheiten im Active Directory", 0, "tree"),
        gruppe("grpAssistenten", "Assistenten", "", "Assitentengestütze Bearbeitung von Import, Versetzung etc.", 0,
               "organization"),
        gruppe("grpSammeländerung", "Sammeländerung", "", "Sammeländerungen an beliebig vielen Userobjekten", 1,
               "user_list"),
        gruppe("grpRemote", "Remote", "", "Remote-Bearbeitung von Rechnereinstellungen", 1, "computer_internet"),
        gruppe("grpSetup", "Setup", "", "", 0, "computer_info"),
    };
    return g;
}

// The buttons of a group appear in table order, not sorted by item number. A pair of numbers must
// occur only once, because it forms the button's name and Eintrag would find just one of two equal
// ones. An item whose group number has no group gets no button.
const QList<OutbarEintrag>& OutbarEintraege()
{
    static const QList<OutbarEintrag> e = {
        eintrag(1, 1, "User importieren", "import_disk", "User aus einer Textdatei importieren"),
        eintrag(1, 2, "User exportieren", "export_disk"),
        eintrag(1, 3, "Einzeluser anlegen", "user_add"),
        eintrag(1, 4, "Autogenerierung Logins", "user_list"),
        eintrag(2, 1, "Gruppe anlegen", "group"),
        eintrag(2, 2, "Gruppen importieren", "import_disk"),
        eintrag(2, 3, "Gruppen exportieren", "export_disk"),
        eintrag(3, 1, "Rechner anlegen", "computer_add"),
        eintrag(3, 2, "Autogenerierung PC-Objekte", "computer_key"),
        eintrag(3, 3, "Rechner importieren", "import_disk"),
        eintrag(3, 4, "Rechnerobjekte exportieren", "export_disk"),
        eintrag(4, 1, "Organisationseinheit anlegen", "tree_add"),
        eintrag(4, 2, "OU-Struktur importieren", "import_disk"),
        eintrag(4, 3, "OU-Struktur exportieren", "tree"),
        eintrag(5, 1, "Assistent Einrichtung Netz", "organization"),
        eintrag(5, 2, "Assistent Versetzung/Abgleich", "folder_arrows"),
        eintrag(5, 3, "Assistent Loginskript", "user_document"),
        eintrag(6, 1, "Anmeldezeiten", "user_clock"),
        eintrag(6, 2, "Diskquota", "database_ok"),
        eintrag(6, 3, "Mailkonten (Office365)", "Email"),
        eintrag(6, 4, "Gruppenmitgliedschaft", "group"),
        eintrag(6, 5, "Konten-Einstellungen", "user"),
        eintrag(6, 6, "Loginskript", "user_document"),
        eintrag(6, 7, "Mandatory profiles", "lock"),
        eintrag(6, 8, "Passwort", "key"),
        eintrag(6, 9, "Pfade Profildirectory", "folder_user"),
        eintrag(6, 10, "Pfade Homedirectory", "folder_user"),
        eintrag(6, 11, "Klassentauschordner", "folder_arrows"),
        eintrag(6, 12, "Besitzübernahme Ordner", "folder_save"),
        eintrag(6, 13, "Terminalserver", "computer_internet"),
        eintrag(6, 14, "Erlaubte Workstations", "computer_key"),
        eintrag(6, 15, "Displayname im AD", "user_ide"),
        eintrag(6, 16, "Rechte Homedirectory", "folder_user"),
        eintrag(7, 1, "Lokales Admin-Passwort", "schluessel"),
        eintrag(7, 2, "Hauptbenutzer-Gruppe", "group"),
        eintrag(7, 3, "Remote Shutdown", "close"),
        eintrag(7, 4, "Lokale Profile bereinigen", "user_delete2"),
        eintrag(8, 1, "Grundeinstellungen", "computer_info"),
        eintrag(8, 2, "Einrichtung Netz", "organization"),
        eintrag(8, 3, "Online-Update", "internet_update"),
    };
    return e;
}

OutBar::OutBar(QWidget* eltern)
    : QToolBox(eltern)
{
    setObjectName(QStringLiteral("OutBar1"));
    const QList<OutbarGruppe>& gruppen = OutbarGruppen();
    for (int gi = 0; gi < gruppen.size(); ++gi) {
        const OutbarGruppe& g = gruppen.at(gi);
        // Item numbers count groups from 1, the list index from 0.
        const int nummer = gi + 1;
        // Created without a parent: addItem below puts the scroll area into the tool box, and
        // setWidget hands the page to the scroll area, so both are deleted with the bar.
        auto* flaeche = new QScrollArea;
        flaeche->setObjectName(g.schluessel);
        flaeche->setWidgetResizable(true);
        flaeche->setFrameShape(QFrame::NoFrame);
        auto* seite = new QWidget;
        auto* spalte = new QVBoxLayout(seite);
        spalte->setContentsMargins(2, 2, 2, 2);
        spalte->setSpacing(g.stil == 0 ? 4 : 1);
        // The whole item table is walked once per group; with eight groups and some forty items
        // that costs nothing noticeable.
        for (const OutbarEintrag& e : OutbarEintraege()) {
            if (e.gruppe != nummer)
                continue;
            auto* k = new QToolButton(seite);
            k->setObjectName(knopfName(e.gruppe, e.nummer));
            k->setText(e.beschriftung);
            k->setIcon(MenueBild(e.bild));
            k->setAutoRaise(true);
            // Expanding lets the buttons fill the width of the page, so captions of different
            // length still give an even column.
            k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            if (g.stil == 0) {
                k->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                k->setIconSize(QSize(32, 32));
                k->setMinimumHeight(56);
            } else {
                k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                k->setIconSize(QSize(16, 16));
            }
            if (!e.tooltip.isEmpty())
                k->setToolTip(e.tooltip);
            // The numbers are captured by value, so the click handler does not depend on the loop
            // variable. A disabled button emits no clicked signal, hence no ItemClick either.
            const int gr = e.gruppe, nr = e.nummer;
            connect(k, &QToolButton::clicked, this, [this, gr, nr] { emit ItemClick(gr, nr); });
            spalte->addWidget(k);
        }
        // The stretch takes up the spare height below the last button; without it a short group
        // would be spread over the page.
        spalte->addStretch(1);
        flaeche->setWidget(seite);
        const int index = addItem(flaeche, MenueBild(g.bild), g.beschriftung);
        // With a title the tooltip becomes rich text, so both parts are escaped to keep characters
        // such as "&" or "<" literal. Without a title the text is passed on as it is, as for
        // "Assistenten"; "Setup" has neither and gets no tooltip.
        if (!g.tooltip.isEmpty())
            setItemToolTip(index, g.tooltipTitel.isEmpty()
                                      ? g.tooltip
                                      : QStringLiteral("<b>%1</b><br>%2").arg(g.tooltipTitel.toHtmlEscaped(),
                                                                              g.tooltip.toHtmlEscaped()));
    }
    setCurrentIndex(0);
}

// findChild searches all levels below the bar, which is needed because the buttons sit inside the
// pages of the scroll areas.
QToolButton* OutBar::Eintrag(int gruppe, int nummer) const
{
    return findChild<QToolButton*>(knopfName(gruppe, nummer));
}

// Buttons start enabled, and a state set here stays until the next call, so this has to run again
// whenever the answers change. The function must not be empty, since calling an empty
// std::function throws.
void OutBar::freigeben(const std::function<bool(int, int)>& verfuegbar)
{
    for (const OutbarEintrag& e : OutbarEintraege())
        if (QToolButton* k = Eintrag(e.gruppe, e.nummer))
            k->setEnabled(verfuegbar(e.gruppe, e.nummer));
}
