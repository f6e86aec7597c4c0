/*
 * Lays out the choices of wizard step 3, fills them from the configuration and the saved window
 * state, and writes them back. The constructor creates the controls, renames the base class
 * buttons, connects the handlers, presets the group prefix and finally calls FormularLaden, whose
 * values win over the preset. The save button writes both Modul.Konfiguration and the window
 * state, while the forward button saves the window state alone before it moves on to step 4. The
 * two OU pickers learn who called them through Modul.AufrufendesFormular, which is set before they
 * open.
 */
#include "schoolyear/frmAbgleichSchritt03.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/klassengruppenpraefix.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// These names are the keys by which the window functions find or create the other windows, so they
// must match the names registered there exactly.
const QString kSchritt2 = QStringLiteral("frmAbgleichSchritt02");
const QString kSchritt4 = QStringLiteral("frmAbgleichSchritt04");
const QString kAuswahl = QStringLiteral("frmDirectoryAuswahl");

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// The wrapping lets a long explanation grow downwards; without it the text's full length would set
// the minimum width of the window.
QLabel* hinweis(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmAbgleichSchritt03::frmAbgleichSchritt03()
    : Abgleichschritt(QStringLiteral("frmAbgleichSchritt03"), 3,
                      QStringLiteral("Auswahl von Quell- und Zielcontainer (OU) im AD"))
{
    setWindowTitle(QStringLiteral("Automatische Versetzung durch Abgleichsdatei"));

    // Source and target container.
    QGroupBox* fraContainer = rahmen(inhalt(), "fraContainer", QString());
    QLabel* lblAlt =
        Beschriftung(fraContainer, "lblOUAlt", QStringLiteral("Klassencontainer-OU  Altes Schuljahr:"));
    Hervorheben(lblAlt);
    QLabel* lblQuelle = Beschriftung(fraContainer, "lblQuelle", QStringLiteral("Quell-StammOU:"));
    txtOUAlt = Textfeld(fraContainer, "txtOUAlt");
    cmdOUaussuchen = Benannt(new QPushButton(fraContainer), "cmdOUaussuchen");
    cmdOUaussuchen->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdOUaussuchen->setToolTip(QStringLiteral("Quell-OU auswählen"));
    QLabel* lblAltHinweis =
        hinweis(fraContainer, "lblOUAltHinweis",
                QStringLiteral("Nur Schüler in diesem Container und seinen Unter-OUs werden "
                               "mit der Abgleichsdatei verglichen."));
    QLabel* lblNeu =
        Beschriftung(fraContainer, "lblOUNeu", QStringLiteral("Klassencontainer-OU  Neues Schuljahr:"));
    Hervorheben(lblNeu);
    QLabel* lblZiel = Beschriftung(fraContainer, "lblZiel", QStringLiteral("Ziel-StammOU:"));
    txtOUNeu = Textfeld(fraContainer, "txtOUNeu");
    cmdOUAussuchenNeu = Knopf(fraContainer, "cmdOUAussuchenNeu", QStringLiteral("Ziel-OU auswählen"));
    auto* c = new QGridLayout(fraContainer);
    c->addWidget(lblAlt, 0, 0, 1, 3);
    c->addWidget(lblQuelle, 1, 0);
    c->addWidget(txtOUAlt, 1, 1);
    c->addWidget(cmdOUaussuchen, 1, 2);
    c->addWidget(lblAltHinweis, 2, 1, 1, 2);
    c->addWidget(lblNeu, 3, 0, 1, 3);
    c->addWidget(lblZiel, 4, 0);
    c->addWidget(txtOUNeu, 4, 1);
    c->addWidget(cmdOUAussuchenNeu, 4, 2);
    c->setColumnStretch(1, 1);

    fraIdentisch =
        rahmen(inhalt(), "fraIdentisch", QStringLiteral("Quell- und Zielcontainer (OU) für Klassen gleich"));
    chkIdentisch = Haken(fraIdentisch, "chkIdentisch", QStringLiteral("Identischer Klassencontainer"));
    auto* i = new QVBoxLayout(fraIdentisch);
    i->addWidget(chkIdentisch);
    i->addWidget(hinweis(fraIdentisch, "lblIdentisch",
                         QStringLiteral("Die Schüler wechseln innerhalb desselben Stammcontainers aus der "
                                        "alten in die neue Klassen-OU.")));

    // Class groups.
    fraGruppen = rahmen(inhalt(), "fraGruppen", QStringLiteral("Gruppen anlegen"));
    chkGruppeKlasse =
        Haken(fraGruppen, "chkGruppeKlasse", QStringLiteral("Für jede Klasse eine Gruppe anlegen"), true);
    // The group type and the prefix each get a frame of their own inside fraGruppen. Radio buttons
    // exclude each other per parent, so in one common frame the choice of a type would undo the
    // choice of a prefix.
    fraGruppentyp = rahmen(fraGruppen, "fraGruppentyp", QStringLiteral("Gruppentyp"));
    optLokal = Option(fraGruppentyp, "optLokal", QStringLiteral("domänenlokal"), true);
    optGlobal = Option(fraGruppentyp, "optGlobal", QStringLiteral("global"));
    auto* t = new QVBoxLayout(fraGruppentyp);
    t->addWidget(optLokal);
    t->addWidget(optGlobal);
    fraPraefix = rahmen(fraGruppen, "fraPraefix", QStringLiteral("Name Gruppe Präfix (z. B. Klasse5a)"));
    opt_lg = Option(fraPraefix, "opt_lg", QStringLiteral("lg_<Klasse>"));
    opt_gg = Option(fraPraefix, "opt_gg", QStringLiteral("gg_<Klasse>"));
    optKlasse = Option(fraPraefix, "optKlasse", QStringLiteral("Klasse<Klassenname>"), true);
    optOhnePraefix = Option(fraPraefix, "optOhnePraefix", QStringLiteral("OHNE"));
    auto* p = new QVBoxLayout(fraPraefix);
    p->addWidget(opt_lg);
    p->addWidget(opt_gg);
    p->addWidget(optKlasse);
    p->addWidget(optOhnePraefix);
    auto* g = new QGridLayout(fraGruppen);
    g->addWidget(chkGruppeKlasse, 0, 0, 1, 2);
    g->addWidget(fraGruppentyp, 1, 0, Qt::AlignTop);
    g->addWidget(fraPraefix, 1, 1);
    g->addWidget(hinweis(fraGruppen, "lblGruppen",
                         QStringLiteral("Die Gruppen werden im gewählten AD-Container angelegt, die Schüler "
                                        "automatisch in ihre Klassengruppe aufgenommen.")),
                 2, 0, 1, 2);

    // Class OUs.
    fraOUs = rahmen(inhalt(), "fraOUs", QStringLiteral("OUs anlegen"));
    chkOrganisationseinheit =
        Haken(fraOUs, "chkOrganisationseinheit",
              QStringLiteral("Für jede Klasse automatisch eine eigene Organisationseinheit anlegen"), true);
    auto* o = new QVBoxLayout(fraOUs);
    o->addWidget(chkOrganisationseinheit);
    o->addWidget(
        hinweis(fraOUs, "lblOUs",
                QStringLiteral("Die OUs werden im Zielcontainer angelegt, die Schüler automatisch in "
                               "die OU ihrer Klasse verschoben.")));

    fraAusgetreten = rahmen(inhalt(), "fraAusgetreten", QStringLiteral("Ausgetretene Schüler:"));
    chkDeaktivieren =
        Haken(fraAusgetreten, "chkDeaktivieren",
              QStringLiteral("Ausgetretene Schüler deaktivieren (Kein Login mehr möglich)"), true);
    auto* a = new QVBoxLayout(fraAusgetreten);
    a->addWidget(chkDeaktivieren);
    QLabel* freigabe =
        Beschriftung(fraAusgetreten, "lblNichtFreigegeben", QStringLiteral("Noch nicht freigegeben!"));
    Hervorheben(freigabe);
    a->addWidget(freigabe);

    // The footer's buttons are the main pair under their own names; the
    // second bar keeps cmdZurueck and cmdWeiter.
    cmdBack = cmdZurueck;
    // The buttons of the second bar are given the names cmdZurueck and cmdWeiter, so the visible
    // pair is renamed to keep each object name unique within the window.
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdWeiter2 = cmdWeiter;
    cmdWeiter2->setObjectName(QStringLiteral("cmdWeiter2"));
    cmdSpeichern = Knopf(picFooter, "cmdSpeichern", QStringLiteral("Einstellungen speichern"));
    knopfHinzufuegen(cmdSpeichern);
    // A child of the window that is put into no layout and hidden below, so it takes up no space.
    picFooter2 = Benannt(new QFrame(this), "picFooter2");
    lblSchritt2 = Beschriftung(picFooter2, "lblSchritt2", QStringLiteral("Schritt 1"));
    cmdZurueck = Knopf(picFooter2, "cmdZurueck", QStringLiteral("Zurück"));
    cmdWeiter = Knopf(picFooter2, "cmdWeiter", QStringLiteral("  Weiter "));
    auto* f2 = new QHBoxLayout(picFooter2);
    f2->addWidget(lblSchritt2);
    f2->addStretch();
    f2->addWidget(cmdZurueck);
    f2->addWidget(cmdWeiter);
    picFooter2->hide();

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fraOUs);
    rechts->addWidget(fraAusgetreten);
    rechts->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(fraGruppen, 1);
    unten->addLayout(rechts, 1);
    auto* l = new QVBoxLayout(inhalt());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(fraContainer);
    l->addWidget(fraIdentisch);
    l->addLayout(unten);
    l->addStretch();
    resize(820, 600);

    // clicked is raised by the user's click and not by setChecked. Restoring a saved state or
    // unticking the box from code therefore does not run the handler and leaves txtOUNeu alone.
    connect(chkIdentisch, &QCheckBox::clicked, this, &frmAbgleichSchritt03::chkIdentisch_Click);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmAbgleichSchritt03::cmdOUaussuchen_Click);
    connect(cmdOUAussuchenNeu, &QPushButton::clicked, this, &frmAbgleichSchritt03::cmdOUAussuchenNeu_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmAbgleichSchritt03::cmdSpeichern_Click);
    connect(cmdWeiter2, &QPushButton::clicked, this, &frmAbgleichSchritt03::cmdWeiter2_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmAbgleichSchritt03::cmdBack_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmAbgleichSchritt03::cmdBack_Click);
    // The picker comes with its own window.
    cmdOUaussuchen->setEnabled(FensterartBekannt(kAuswahl));
    // Without a registered picker window both buttons stay disabled, and the two paths can still
    // be typed in.
    cmdOUAussuchenNeu->setEnabled(FensterartBekannt(kAuswahl));

    // The prefix starts from the one the import used, so a first comparison
    // does not make a second set of class groups; a saved state wins.
    if (const auto praefix = AbgleichImportPraefix()) {
        // Without a usable prefix in the configuration this block is skipped and the options stay
        // as they were created. "gg_" ticks opt_gg, for example, and the last branch takes what
        // remains, which is "Klasse". Ticking one option releases the others in the frame.
        if (praefix->isEmpty())
            optOhnePraefix->setChecked(true);
        else if (*praefix == u"gg_")
            opt_gg->setChecked(true);
        else if (*praefix == u"lg_")
            opt_lg->setChecked(true);
        else
            optKlasse->setChecked(true);
    }
    // Has to stay at the end: it works on the finished controls under their final object names,
    // and it must come after the prefix preset to be able to override it.
    FormularLaden(this);
}

std::optional<QString> AbgleichImportPraefix()
{
    return KlassengruppenImportPraefix();
}

// Copies the source path once, at the moment of the click. A later change in txtOUAlt is not
// carried over, and unticking empties the target field.
void frmAbgleichSchritt03::chkIdentisch_Click()
{
    txtOUNeu->setText(chkIdentisch->isChecked() ? txtOUAlt->text() : QString());
}

void frmAbgleichSchritt03::cmdOUaussuchen_Click()
{
    // Set before the picker opens, so that it can tell its caller. The value is not this window's
    // object name; the endings _OUAlt and _OUNeu keep the two buttons apart, and the texts must
    // match what the picker expects.
    Modul.AufrufendesFormular = QStringLiteral("frmAbgleichAssistent02_OUAlt");
    FensterZeigen(kAuswahl);
}

void frmAbgleichSchritt03::cmdOUAussuchenNeu_Click()
{
    // Picking a target of its own contradicts the identical container, so the tick goes first. As
    // setChecked raises no clicked signal, txtOUNeu keeps its text even if the picker is left
    // without a choice.
    chkIdentisch->setChecked(false);
    Modul.AufrufendesFormular = QStringLiteral("frmAbgleichAssistent02_OUNeu");
    FensterZeigen(kAuswahl);
}

void frmAbgleichSchritt03::cmdSpeichern_Click()
{
    // A reference, so the assignments below change the program's shared configuration at once,
    // before it is written to disk.
    auto& k = Modul.Konfiguration;
    k[139] = HakenText(chkGruppeKlasse);
    k[145] = HakenText(chkOrganisationseinheit);
    // There is no flag for "gg_" here; it shows only in entry 144. With opt_gg chosen, the flags
    // 141, 142 and 143 are all written as not set and entry 144 becomes "gg_".
    k[141] = FlagText(optOhnePraefix->isChecked());
    k[143] = FlagText(opt_lg->isChecked());
    k[142] = FlagText(optKlasse->isChecked());
    // The empty prefix is written together with flag 141, which tells "without prefix" from
    // "nothing stored"; AbgleichImportPraefix relies on this pair. If no option is chosen, entry
    // 144 keeps its former value.
    if (optOhnePraefix->isChecked())
        k[144] = QString();
    else if (opt_gg->isChecked())
        k[144] = QStringLiteral("gg_");
    else if (opt_lg->isChecked())
        k[144] = QStringLiteral("lg_");
    else if (optKlasse->isChecked())
        k[144] = QStringLiteral("Klasse");
    // Of the two containers only the target gets a configuration entry here; the source is not
    // written to one.
    k[23] = txtOUNeu->text();
    DefaultKonfigurationSpeichern();
    FormularSpeichern(this);
    Meldung(QStringLiteral("Gespeichert!"), MB::Information, QStringLiteral("Einstellungen Abgleich"));
}

void frmAbgleichSchritt03::cmdWeiter2_Click()
{
    // Saved before step 4 is fetched. Unlike the save button, this leaves Modul.Konfiguration
    // untouched, so going forward does not change the default configuration.
    FormularSpeichern(this);
    // Loading step 4 runs its load; it is shown once it is there.
    if (!FensterHolen(kSchritt4))
        return; // step 4 is not available
    FensterZeigen(kSchritt4);
    // Hidden only once step 4 is on its way; the early return above leaves this window open, so
    // the user is not left without one.
    hide();
}

// Goes back without saving. The window is hidden and not destroyed, so its controls keep their
// contents for the next showing.
void frmAbgleichSchritt03::cmdBack_Click()
{
    hide();
    FensterZeigen(kSchritt2);
}
