/*
 * Builds the class step's controls, fills them from the import table and the configuration array,
 * and keeps the count of chosen classes and pupils current while boxes are ticked. Loading sets
 * defaults, lets readable configuration entries override them and applies the container rule last.
 * The list widget holds the user's choice, and Eintraege turns it into text and check pairs for
 * the counting functions. Changes made by code arrive through the same itemChanged signal as
 * clicks, so m_laedt tells the two apart.
 */
#include "import/frmUserimportKlassen.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/fortschritt.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QPushButton(text, eltern), name);
}

// An entry that KontrollkaestchenLesen cannot read leaves the box as it is, so the state set
// earlier, by aufbauen or by the single-class rule in laden, stays in force. A readable value
// other than 0 counts as checked.
void hakenLaden(QCheckBox* c, int zeile)
{
    if (const std::optional<int> w = KontrollkaestchenLesen(Modul.Konfiguration[std::size_t(zeile)]))
        c->setChecked(*w != 0);
}

// Handles three cases: an unreadable entry changes nothing, True chooses the option and lets Qt
// clear its siblings, and False clears this option only if it is chosen at that moment. The
// outcome therefore depends on the calls made before it for the same frame.
void optionLaden(QRadioButton* o, int zeile)
{
    const std::optional<bool> w = WahrheitswertLesen(Modul.Konfiguration[std::size_t(zeile)]);
    if (!w)
        return;
    if (*w) {
        o->setChecked(true);
    } else if (o->isChecked()) {
        // A False entry clears the option, even when no other one is chosen.
        const bool exklusiv = o->autoExclusive();
        // Qt ignores setChecked(false) on the chosen button of an auto-exclusive group, so
        // exclusivity is lifted for this one call. Putting the old value back keeps later clicks
        // in the frame mutually exclusive.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(exklusiv);
    }
}

const QString ContainerTitel = QStringLiteral("Container ist keine Organisationseinheit");

} // namespace

frmUserimportKlassen::frmUserimportKlassen()
{
    setObjectName(QStringLiteral("frmUserimportKlassen"));
    setWindowTitle(QStringLiteral("Einstellungen Klassen/Gruppen/Organisationseinheiten"));
    // laden writes into the widgets that aufbauen creates, so the two calls cannot be swapped.
    aufbauen();
    laden();
}

// The checked states passed here are the defaults that remain when a configuration entry is
// unreadable. The radio buttons exclude each other by parent widget: Frame6 holds the group type,
// sevFrame1 the name prefix and Frame5 the share kind. Moving an option to another frame would
// change its group.
void frmUserimportKlassen::aufbauen()
{
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Klassen / Gruppen / Organisationseinheiten"));
    Hervorheben(lblHeader, 1.4);

    // Left: the classes of the import file.
    Label2 = Beschriftung(this, "Label2", QStringLiteral("Klassen in Importdatei:"));
    lstKlassen = Benannt(new QListWidget(this), "lstKlassen");
    lstKlassen->setMinimumWidth(190);
    cmdAlle = knopf(this, "cmdAlle", QStringLiteral("ALLE"));
    cmdKeine = knopf(this, "cmdKeine", QStringLiteral("KEINE"));
    Label3 = Beschriftung(this, "Label3", QStringLiteral("markieren"));
    lblAusgabe = Beschriftung(this, "lblAusgabe", QStringLiteral("0 Schüler aus 0 Klassen werden übernommen"));
    lblAusgabe->setWordWrap(true);
    auto* links = new QVBoxLayout;
    links->addWidget(Label2);
    links->addWidget(lstKlassen, 1);
    auto* markieren = new QHBoxLayout;
    markieren->addWidget(cmdAlle);
    markieren->addWidget(cmdKeine);
    markieren->addWidget(Label3);
    markieren->addStretch();
    links->addLayout(markieren);
    links->addWidget(lblAusgabe);

    // OUs.
    Frame2 = rahmen(this, "Frame2", QStringLiteral("OUs anlegen"));
    chkOrganisationseinheit = Haken(Frame2, "chkOrganisationseinheit",
                                    QStringLiteral("Für jede Klasse eine eigene Organisationseinheit anlegen"), true);
    (new QVBoxLayout(Frame2))->addWidget(chkOrganisationseinheit);

    // Groups.
    Frame1 = rahmen(this, "Frame1", QStringLiteral("Gruppen anlegen"));
    chkGruppeKlasse = Haken(Frame1, "chkGruppeKlasse", QStringLiteral("Für jede Klasse eine Gruppe anlegen"), true);
    Frame6 = rahmen(Frame1, "Frame6", QStringLiteral("Gruppentyp"));
    optGlobal = Option(Frame6, "optGlobal", QStringLiteral("global"));
    optLokal = Option(Frame6, "optLokal", QStringLiteral("domänenlokal"), true);
    auto* typ = new QVBoxLayout(Frame6);
    typ->addWidget(optGlobal);
    typ->addWidget(optLokal);
    sevFrame1 = rahmen(Frame1, "sevFrame1", QStringLiteral("Gruppen-Name:"));
    optOhnePraefix = Option(sevFrame1, "optOhnePraefix", QStringLiteral("ohne Präfix (z.B. \"8a\")"));
    optPraefixKlasse =
        Option(sevFrame1, "optPraefixKlasse", QStringLiteral("mit Präfix \"Klasse\" (z.B. \"Klasse8a\")"));
    optPraefixTyp = Option(sevFrame1, "optPraefixTyp", QStringLiteral("mit Präfix \"Typ\" (z.B. \"lg_8a\")"), true);
    auto* name = new QVBoxLayout(sevFrame1);
    name->addWidget(optOhnePraefix);
    name->addWidget(optPraefixKlasse);
    name->addWidget(optPraefixTyp);
    lblGruppencontainer = Beschriftung(Frame1, "lblGruppencontainer", QStringLiteral("GruppenContainer: ..."));
    lblGruppencontainer->setWordWrap(true);
    Label4 = Beschriftung(Frame1, "Label4",
                          QStringLiteral("Die User werden automatisch in die Gruppen und OUs abgelegt."));
    Label5 = Beschriftung(Frame1, "Label5",
                          QStringLiteral("Sowohl die Gruppen, als auch die Organisationseinheiten,  werden im "
                                         "eingestellten AD-Container angelegt"));
    Label4->setWordWrap(true);
    Label5->setWordWrap(true);
    auto* gruppen = new QGridLayout(Frame1);
    gruppen->addWidget(chkGruppeKlasse, 0, 0, 1, 2);
    gruppen->addWidget(Frame6, 1, 0);
    gruppen->addWidget(sevFrame1, 1, 1);
    gruppen->addWidget(lblGruppencontainer, 2, 0, 1, 2);
    gruppen->addWidget(Label4, 3, 0, 1, 2);
    gruppen->addWidget(Label5, 4, 0, 1, 2);

    // Exchange folders.
    Frame4 = rahmen(this, "Frame4", QStringLiteral("Für jede Klasse ein gemeinsames Tauschverzeichnis anlegen"));
    chkKlassenverzeichnis =
        Haken(Frame4, "chkKlassenverzeichnis", QStringLiteral("Klassentauschverzeichnisse  anlegen"));
    Label6 = Beschriftung(Frame4, "Label6", QStringLiteral("Tauschverzeichnisse anlegen in:"));
    txtOrdnerKlassenverzeichnis = Textfeld(Frame4, "txtOrdnerKlassenverzeichnis");
    cmdAuswahlVerzeichnis = knopf(Frame4, "cmdAuswahlVerzeichnis", QString());
    cmdAuswahlVerzeichnis->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdAuswahlVerzeichnis->setToolTip(QStringLiteral("Verzeichnis auswählen"));
    Frame5 = rahmen(Frame4, "Frame5", QStringLiteral("Verzeichnis freigeben:"));
    optOhne = Option(Frame5, "optOhne", QStringLiteral("Ohne Freigabe"), true);
    optVersteckt = Option(Frame5, "optVersteckt", QStringLiteral("Versteckte Freigabe ($)"));
    optNormal = Option(Frame5, "optNormal", QStringLiteral("Normale Freigabe"));
    auto* freigabe = new QHBoxLayout(Frame5);
    freigabe->addWidget(optOhne);
    freigabe->addWidget(optVersteckt);
    freigabe->addWidget(optNormal);
    auto* tausch = new QGridLayout(Frame4);
    tausch->addWidget(chkKlassenverzeichnis, 0, 0, 1, 2);
    tausch->addWidget(Label6, 1, 0, 1, 2);
    tausch->addWidget(txtOrdnerKlassenverzeichnis, 2, 0);
    tausch->addWidget(cmdAuswahlVerzeichnis, 2, 1);
    tausch->addWidget(Frame5, 3, 0, 1, 2);

    // Class sub-folders of homes and profiles.
    Frame7 = rahmen(this, "Frame7",
                    QStringLiteral("Homes und Profile durch Klassenunterverzeichnis strukturieren "));
    lblHinweis = Beschriftung(Frame7, "lblHinweis", QStringLiteral("Noch nicht freigegeben!"));
    chkHomesStrukturieren = Haken(Frame7, "chkHomesStrukturieren",
                                  QStringLiteral("Homes und Profile jeweils in ein Klassenverzeichnis ablegen"), true);
    auto* homes = new QVBoxLayout(Frame7);
    homes->addWidget(chkHomesStrukturieren);
    homes->addWidget(lblHinweis);

    cmdZurueck = knopf(this, "cmdZurück", QStringLiteral(" Zurück"));
    cmdFertig = knopf(this, "cmdFertig", QStringLiteral("Fertig -Weiter "));
    cmdFertig->setDefault(true);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Frame2);
    rechts->addWidget(Frame1);
    rechts->addWidget(Frame4);
    rechts->addWidget(Frame7);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 2);
    mitte->addLayout(rechts, 5);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addWidget(cmdFertig);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(lblHeader);
    gesamt->addLayout(mitte, 1);
    gesamt->addLayout(knoepfe);

    // itemChanged fires for check changes made in code as well as for clicks, and this connection
    // already exists when laden runs. Code that sets checks in bulk has to raise m_laedt first.
    connect(lstKlassen, &QListWidget::itemChanged, this, &frmUserimportKlassen::eintragGeklickt);
    connect(cmdAlle, &QPushButton::clicked, this, &frmUserimportKlassen::cmdAlle_Click);
    connect(cmdKeine, &QPushButton::clicked, this, &frmUserimportKlassen::cmdKeine_Click);
    connect(cmdAuswahlVerzeichnis, &QPushButton::clicked, this, &frmUserimportKlassen::cmdAuswahlVerzeichnis_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmUserimportKlassen::cmdZurueck_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmUserimportKlassen::cmdFertig_Click);
}

int frmUserimportKlassen::Klassenspalte()
{
    return Modul.Feldzuordnungen[6].Spalte;
}

QList<Klasseneintrag> frmUserimportKlassen::Eintraege() const
{
    QList<Klasseneintrag> e;
    e.reserve(lstKlassen->count());
    for (int i = 0; i < lstKlassen->count(); ++i) {
        const QListWidgetItem* it = lstKlassen->item(i);
        e.append({it->text(), it->checkState() == Qt::Checked});
    }
    return e;
}

void frmUserimportKlassen::laden()
{
    BenutzerimportTabelleHolen();
    auto& m = Modul;
    // The import settings window is loaded first: its load empties the class list.
    const QString container = Form<frmImport>().txtContainer->text();
    // Setting flags and checks on the new entries emits itemChanged; without the mark each entry
    // would start a recount over a half-filled list.
    m_laedt = true;
    lstKlassen->clear();
    // Emptied in full, since a shorter list would otherwise leave old names behind it: after five
    // classes, a load with three would still hold the former names in elements 4 and 5.
    for (QString& k : m.Klassenliste)
        k.clear();

    // Distinct classes in order of first appearance; the list holds them all,
    // the class list of the run its first 150.
    FortschrittText(Wartefenster::Geduld, QStringLiteral("Lese ein...") + QString::number(m.UserAuswahlAnzahl));
    const QStringList klassen = KlassenErmitteln(Klassenspalte(), m.UserAuswahlAnzahl);
    FortschrittVerbergen(Wartefenster::Geduld);
    int markiert = 0;
    for (int i = 0; i < klassen.size(); ++i) {
        // The target index is one higher than the list index, so the first class goes to element 1
        // and element 0 stays empty. With the limit of 150, the last class stored is the one at i
        // = 149, in element 150; later ones appear in the list widget only.
        if (i < KlassenlisteGroesse)
            m.Klassenliste[std::size_t(i + 1)] = klassen.at(i);
        auto* eintrag = new QListWidgetItem(klassen.at(i), lstKlassen);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool an = KlasseVorgewaehlt(klassen.at(i));
        eintrag->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        if (an)
            ++markiert;
    }
    // The rows the finish will take, as the run will count them.
    lblAusgabe->setText(KlassenAusgabe(SchuelerDerAuswahl(Eintraege(), Klassenspalte(), m.UserAuswahlAnzahl),
                                       markiert));
    // With exactly one class ticked, group and OU per class start switched off. This is a default:
    // entries 14 and 16 are loaded below and replace it when they are readable.
    if (markiert == 1) {
        chkGruppeKlasse->setChecked(false);
        chkOrganisationseinheit->setChecked(false);
    }

    hakenLaden(chkGruppeKlasse, 14);
    optionLaden(optGlobal, 15);
    hakenLaden(chkOrganisationseinheit, 16);
    hakenLaden(chkKlassenverzeichnis, 17);
    txtOrdnerKlassenverzeichnis->setText(KlassentauschBasisordner());
    // Entries 19 False, 20 True and 21 False leave optNormal alone, choose optVersteckt, which
    // clears the default optOhne, and then find optOhne already off. If the three are False,
    // optOhne is cleared and no option is chosen; if several are True, the last one read wins.
    optionLaden(optNormal, 19);
    optionLaden(optVersteckt, 20);
    optionLaden(optOhne, 21);
    hakenLaden(chkHomesStrukturieren, 70);
    lblGruppencontainer->setText(QStringLiteral("Gruppencontainer: ") + m.Konfiguration[140]);
    optionLaden(optOhnePraefix, 141);
    optionLaden(optPraefixKlasse, 142);
    optionLaden(optPraefixTyp, 143);
    m_laedt = false;

    // Checked after entry 16 has been loaded, so a stored tick cannot switch the OUs back on for
    // such a container. The container text was taken from the import settings window at the start.
    if (ContainerOhneOUs(container)) {
        chkOrganisationseinheit->setChecked(false);
        Meldung(QStringLiteral("Im Container ") + container + QStringLiteral(" können keine OUs angelegt werden. ") +
                    QStringLiteral("\r\nOption abgeschaltet"),
                MB::Information, ContainerTitel);
    }
}

double frmUserimportKlassen::Schuelerzaehlen(qint16)
{
    return 0;
}

double frmUserimportKlassen::Klassen_zaehlen()
{
    return KlassenZaehlen(MarkierteKlassen(Eintraege()));
}

// One snapshot of the ticked names feeds both counts, so the two numbers in the label belong to
// the same choice. The double returned holds a whole number, which the caller turns back into int
// without loss.
double frmUserimportKlassen::SchuelerzaehlenNeu()
{
    const QStringList markiert = MarkierteKlassen(Eintraege());
    const int k = KlassenZaehlen(markiert);
    const int p = SchuelerZaehlen(markiert, Klassenspalte(), Modul.UserAuswahlAnzahl);
    lblAusgabe->setText(KlassenAusgabe(p, k));
    return p;
}

void frmUserimportKlassen::eintragGeklickt(QListWidgetItem* eintrag)
{
    if (m_laedt)
        return;
    BenutzerimportTabelleHolen();
    const int p = int(SchuelerzaehlenNeu());
    // ObjektZaehler is a 16-bit value. Without the bounds, 40000 pupils would wrap to -25536; with
    // them the counter stops at 32767, while the label still gets the full number.
    Modul.ObjektZaehler = qint16(qBound(-32768, p, 32767));
    if (eintrag)
        lstKlassen->setCurrentItem(eintrag);
}

// Sets the boxes under the mark and does not count. With 30 classes, separate signals could mean
// 30 passes over the import data; the callers write the label once afterwards.
void frmUserimportKlassen::alleSetzen(bool an)
{
    m_laedt = true;
    for (int i = 0; i < lstKlassen->count(); ++i)
        lstKlassen->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    m_laedt = false;
}

void frmUserimportKlassen::cmdAlle_Click()
{
    alleSetzen(true);
    SchuelerzaehlenNeu();
}

void frmUserimportKlassen::cmdKeine_Click()
{
    alleSetzen(false);
    // With no box ticked both numbers are zero, so the text is written without reading the rows.
    lblAusgabe->setText(KlassenAusgabe(0, 0));
}

void frmUserimportKlassen::cmdAuswahlVerzeichnis_Click()
{
    // Stored before the folder window is opened, so the caller's name is already in place when
    // that window comes up.
    Modul.AufrufendesFormular = QStringLiteral("frmUserimportKlassen");
    FensterZeigen(QStringLiteral("frmAuswahl_Tauschverzeichnis"));
}

void frmUserimportKlassen::cmdZurueck_Click()
{
    // Leaves without writing this window's options to the configuration. Nothing after the unload
    // touches the object, and code added here should keep to that.
    FensterRegister::entladen(this);
}
