/*
 * Lets the administrator choose how passwords for the imported users are made and which expiry and
 * password options apply, then hands the choices on. The constructor builds the controls, connects
 * their clicked signals and calls laden, which fills them from entries 51 to 65 and 87 of
 * Modul.Konfiguration. While the step is open, the click handlers enable, disable or revert
 * controls to fit the current choice. cmdWeiter_Click first has richtlinienFehler test the choice
 * against the domain policy; only when that finds nothing does it write the entries back, copy the
 * controls to frmImport and move on.
 */
#include "wizard/frmImportAssistent03.h"

#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kennwortrichtlinie.h"
#include "import/frmImport.h"
#include "import/importregeln.h"
#include "wizard/uebertragung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmImportAssistent03::frmImportAssistent03()
    : Assistentenschritt(3, QStringLiteral("Einstellungen bezüglich Passwörtern und Kontooptionen"))
{
    QGroupBox* generierung =
        Benannt(new QGroupBox(QStringLiteral("    Sollen automatisch Passwörter generiert werden?"), inhalt()),
                "fraGenerierung");
    chkPasswort = Haken(generierung, "chkPasswort", QStringLiteral("Automatische Generierung von Passwörtern aktivieren"));
    optKomplex = Option(generierung, "optKomplex", QStringLiteral("komplex (Buchstaben, Sonderzeichen und Zahlen)"), true);
    optAlpha = Option(generierung, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"));
    optZahlen = Option(generierung, "optZahlen", QStringLiteral("nur Zahlen"));
    optBuchstaben = Option(generierung, "optBuchstaben", QStringLiteral("nur Buchstaben"));
    optGeburtsdatum = Option(generierung, "optGeburtsdatum", QStringLiteral("Geburtsdatum (nur wenn in Importdatei!)"));
    optFest = Option(generierung, "optFest", QStringLiteral("Festes Passwort (vorgegeben für alle):"));
    txtPasswort = Textfeld(generierung, "txtPasswort");
    txtPasswort->setEchoMode(QLineEdit::Password);
    txtZeichen = Textfeld(generierung, "txtZeichen", QStringLiteral("7"));
    txtZeichen->setAlignment(Qt::AlignCenter);
    txtZeichen->setMaximumWidth(50);
    txtSonderzeichen = Textfeld(generierung, "txtSonderzeichen", QStringLiteral("§$%&/()=?*#!+-"));
    // Everything behind chkPasswort starts disabled. The list type is spelled out because a braced
    // list of radio buttons and line edits has no common type the loop could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{optKomplex, optAlpha, optZahlen, optBuchstaben, optGeburtsdatum,
                                                      optFest, txtPasswort, txtZeichen, txtSonderzeichen})
        w->setEnabled(false);
    auto* g = new QGridLayout(generierung);
    g->addWidget(chkPasswort, 0, 0, 1, 3);
    g->addWidget(optKomplex, 1, 0, 1, 3);
    g->addWidget(optAlpha, 2, 0, 1, 3);
    g->addWidget(optZahlen, 3, 0, 1, 3);
    g->addWidget(optBuchstaben, 4, 0, 1, 3);
    g->addWidget(optGeburtsdatum, 5, 0, 1, 3);
    g->addWidget(optFest, 6, 0);
    g->addWidget(txtPasswort, 6, 1, 1, 2);
    // Created without a parent; addLayout below hands it to the grid, which then owns it.
    auto* laenge = new QHBoxLayout;
    laenge->addWidget(txtZeichen);
    laenge->addWidget(Beschriftung(generierung, "lblZeichen", QStringLiteral("Zeichen lang")));
    laenge->addStretch();
    g->addLayout(laenge, 7, 0, 1, 3);
    g->addWidget(txtSonderzeichen, 8, 0);
    g->addWidget(Beschriftung(generierung, "lblSonderzeichen",
                              QStringLiteral("...dabei diese Sonderzeichen verwenden")),
                 8, 1, 1, 2);

    // Qt keeps radio buttons exclusive among those with the same parent, so this box of its own
    // lets optAm be chosen without clearing the password kind.
    QGroupBox* ablauf = Benannt(new QGroupBox(QStringLiteral("Ablaufdatum des Kontos:"), inhalt()), "fraAblauf");
    optNie = Option(ablauf, "optNie", QStringLiteral("NIE"), true);
    optAm = Option(ablauf, "optAm", QStringLiteral("am:"));
    txtExpiration = Textfeld(ablauf, "txtExpiration");
    txtExpiration->setEnabled(false);
    auto* a = new QHBoxLayout(ablauf);
    a->addWidget(optNie);
    a->addWidget(optAm);
    a->addWidget(txtExpiration, 1);

    QGroupBox* sonstige =
        Benannt(new QGroupBox(QStringLiteral("Sonstige Passwortoptionen:"), inhalt()), "fraSonstige");
    chkPW_laeuftnieab = Haken(sonstige, "chkPW_laeuftnieab", QStringLiteral("Passwort läuft nie ab"));
    chkPW_aendern = Haken(sonstige, "chkPW_aendern", QStringLiteral("User darf Passwort nicht ändern"));
    chkPW_naechstesLogin = Haken(sonstige, "chkPW_naechstesLogin",
                                 QStringLiteral("Benutzer muss Passwort beim nächsten Login ändern"), true);
    auto* s = new QVBoxLayout(sonstige);
    s->addWidget(chkPW_laeuftnieab);
    s->addWidget(chkPW_aendern);
    s->addWidget(chkPW_naechstesLogin);

    chkKontoDeaktiviert = Haken(inhalt(), "chkKontoDeaktiviert", QStringLiteral("Konto deaktiviert "));

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ablauf);
    rechts->addWidget(sonstige);
    rechts->addWidget(chkKontoDeaktiviert);
    rechts->addStretch();
    auto* gesamt = new QHBoxLayout(inhalt());
    gesamt->addWidget(generierung, 1);
    gesamt->addLayout(rechts, 1);
    resize(820, 460);

    // The rules hang on clicked, which Qt emits for a user's click but not for setChecked. So
    // laden can restore boxes, and one handler can change another box, without setting off further
    // rules. With toggled instead, loading the entries would already run them.
    connect(chkPasswort, &QCheckBox::clicked, this, &frmImportAssistent03::chkPasswort_Click);
    connect(optFest, &QRadioButton::clicked, this, &frmImportAssistent03::optFest_Click);
    connect(optAlpha, &QRadioButton::clicked, this, &frmImportAssistent03::optAlpha_Click);
    for (QRadioButton* o : {optBuchstaben, optZahlen, optKomplex})
        connect(o, &QRadioButton::clicked, this, &frmImportAssistent03::optArt_Click);
    connect(optGeburtsdatum, &QRadioButton::clicked, this, &frmImportAssistent03::optGeburtsdatum_Click);
    connect(optAm, &QRadioButton::clicked, this, &frmImportAssistent03::optAm_Click);
    connect(optNie, &QRadioButton::clicked, this, &frmImportAssistent03::optNie_Click);
    connect(chkPW_aendern, &QCheckBox::clicked, this, &frmImportAssistent03::chkPW_aendern_Click);
    connect(chkPW_laeuftnieab, &QCheckBox::clicked, this, &frmImportAssistent03::chkPW_laeuftnieab_Click);
    connect(chkPW_naechstesLogin, &QCheckBox::clicked, this, &frmImportAssistent03::chkPW_naechstesLogin_Click);

    // Has to come last, since it writes to the controls created above.
    laden();
}

// Lets the six kinds be enabled and disabled together. A further kind also needs its own entry in
// laden and cmdWeiter_Click, its name in the copy list and a branch in richtlinienFehler.
QList<QRadioButton*> frmImportAssistent03::arten() const
{
    return {optKomplex, optAlpha, optZahlen, optBuchstaben, optGeburtsdatum, optFest};
}

void frmImportAssistent03::laden()
{
    const auto& k = Modul.Konfiguration;
    // Entry order: within an option group a later "True" wins (87 last).
    HakenAusEintrag(chkPW_aendern, k[51]);
    HakenAusEintrag(chkPW_naechstesLogin, k[52]);
    HakenAusEintrag(chkPW_laeuftnieab, k[53]);
    OptionAusEintrag(optNie, k[54]);
    OptionAusEintrag(optAm, k[55]);
    txtExpiration->setText(k[56]);
    HakenAusEintrag(chkKontoDeaktiviert, k[57]);
    HakenAusEintrag(chkPasswort, k[58]);
    txtZeichen->setText(k[59]);
    // Example: if entries 61 and 87 both say "True", optZahlen is checked first and optKomplex
    // then takes over. cmdWeiter_Click itself stores "True" for one kind at most, because the
    // buttons exclude each other.
    OptionAusEintrag(optBuchstaben, k[60]);
    OptionAusEintrag(optZahlen, k[61]);
    OptionAusEintrag(optAlpha, k[62]);
    OptionAusEintrag(optGeburtsdatum, k[63]);
    OptionAusEintrag(optFest, k[64]);
    OptionAusEintrag(optKomplex, k[87]);
    txtPasswort->setText(k[65]);

    // Runs after the entries are in the controls, because it depends on the loaded chkPasswort and
    // on the length from entry 59. The policy is read only if that length counts as missing.
    if (chkPasswort->isChecked()) {
        // The preset length is at least what the domain asks for.
        if (PasswortlaengeFehlt(txtZeichen->text()))
            txtZeichen->setText(QString::number(KennwortVorgabelaenge(7, KennwortRichtlinieLesen())));
        txtZeichen->setEnabled(true);
        for (QRadioButton* o : arten())
            o->setEnabled(true);
    } else {
        // Without generated passwords the length loaded from entry 59 is replaced by 0, and
        // cmdWeiter_Click later stores that 0.
        txtZeichen->setText(QStringLiteral("0"));
        txtZeichen->setEnabled(false);
        for (QRadioButton* o : arten())
            o->setEnabled(false);
        txtPasswort->setEnabled(false);
    }
}

// Works on the state after the click. Switching off discards the typed length in favour of 0;
// switching on asks for a preset only if the length counts as missing. The chosen kind itself
// stays checked in both cases, merely enabled or disabled.
void frmImportAssistent03::chkPasswort_Click()
{
    const bool an = chkPasswort->isChecked();
    if (an) {
        if (PasswortlaengeFehlt(txtZeichen->text()))
            txtZeichen->setText(QString::number(KennwortVorgabelaenge(6, KennwortRichtlinieLesen())));
    } else {
        txtZeichen->setText(QStringLiteral("0"));
        txtPasswort->setEnabled(false);
    }
    txtZeichen->setEnabled(an);
    for (QRadioButton* o : arten())
        o->setEnabled(an);
    txtSonderzeichen->setEnabled(an);
}

// Swaps the two input fields: a fixed password needs its text and no length, the other kinds the
// reverse. The handlers of the other kinds call this too; Qt has already unchecked optFest when
// their click arrives, so for them it locks the password and opens the length.
void frmImportAssistent03::optFest_Click()
{
    const bool fest = optFest->isChecked();
    txtPasswort->setEnabled(fest);
    txtZeichen->setEnabled(!fest);
}

void frmImportAssistent03::optAlpha_Click()
{
    txtZeichen->setEnabled(true);
    optFest_Click();
}

// Ends in the same state as optAlpha_Click: password field locked, length field open. The length
// text is not touched.
void frmImportAssistent03::optArt_Click()
{
    optFest_Click();
    txtZeichen->setEnabled(true);
}

void frmImportAssistent03::optGeburtsdatum_Click()
{
    // This order matters: optFest_Click opens the length field, so it has to be locked afterwards.
    // The 8 stays when another kind is chosen next: a length of 12 becomes 8 here and is still 8
    // after a click on optZahlen.
    optFest_Click();
    txtZeichen->setEnabled(false);
    if (optGeburtsdatum->isChecked())
        txtZeichen->setText(QStringLiteral("8"));
}

void frmImportAssistent03::optAm_Click()
{
    if (!optAm->isChecked())
        return;
    // Enabled before the focus call, since Qt gives no focus to a disabled widget.
    txtExpiration->setEnabled(true);
    txtExpiration->setFocus();
}

// Locks the date but keeps its text, which cmdWeiter_Click still stores in entry 56. Whether the
// date applies is told by entries 54 and 55, not by an empty field.
void frmImportAssistent03::optNie_Click()
{
    txtExpiration->setEnabled(false);
}

// Takes back the click just made: Qt has already changed the box when clicked arrives, so
// unchecking it here has the last word. chkPW_naechstesLogin wins and must be cleared first.
void frmImportAssistent03::chkPW_aendern_Click()
{
    if (chkPW_naechstesLogin->isChecked())
        chkPW_aendern->setChecked(false);
}

// Same rule as for chkPW_aendern: while chkPW_naechstesLogin is set, this box springs back to
// unchecked.
void frmImportAssistent03::chkPW_laeuftnieab_Click()
{
    if (chkPW_naechstesLogin->isChecked())
        chkPW_laeuftnieab->setChecked(false);
}

// Counterpart of chkPW_aendern_Click: whichever of the two boxes was set first stays, and the
// later click is undone.
void frmImportAssistent03::chkPW_naechstesLogin_Click()
{
    if (chkPW_aendern->isChecked())
        chkPW_naechstesLogin->setChecked(false);
}

// An empty result also covers the cases that are not tested here: no generated passwords, or birth
// dates.
QString frmImportAssistent03::richtlinienFehler() const
{
    if (!chkPasswort->isChecked() || optGeburtsdatum->isChecked())
        return {}; // birth dates are the run's to check, row by row
    // Turns the checked button into the word the policy check expects. Komplex is the fallback, so
    // it also stands for no button being checked. Example: optZahlen with length 4 is tested as
    // "Zahlen" and "4".
    const QString art = optFest->isChecked()         ? QStringLiteral("Fest")
                        : optZahlen->isChecked()     ? QStringLiteral("Zahlen")
                        : optBuchstaben->isChecked() ? QStringLiteral("Buchstaben")
                        : optAlpha->isChecked()      ? QStringLiteral("Alpha")
                                                     : QStringLiteral("Komplex");
    const QString fehler =
        PasswortwahlRichtlinieFehler(art, txtZeichen->text(), txtPasswort->text(), KennwortRichtlinieLesen());
    return fehler.isEmpty() ? QString()
                            : fehler + QStringLiteral("\r\nBitte Passwortart oder Zeichenzahl ändern.");
}

// On a policy error this returns before anything is written, so the configuration and frmImport
// keep their former values and the wizard stays on this step.
void frmImportAssistent03::cmdWeiter_Click()
{
    // Accounts the domain would refuse passwords for are never planned.
    if (const QString fehler = richtlinienFehler(); !fehler.isEmpty()) {
        Meldung(fehler, MB::Critical, QStringLiteral("Kennwortrichtlinie der Domäne"));
        txtZeichen->setFocus();
        return;
    }
    // Index for index the counterpart of laden; an entry changed here has to be changed there as
    // well.
    auto& k = Modul.Konfiguration;
    k[51] = HakenText(chkPW_aendern);
    k[52] = HakenText(chkPW_naechstesLogin);
    k[53] = HakenText(chkPW_laeuftnieab);
    k[54] = FlagText(optNie->isChecked());
    k[55] = FlagText(optAm->isChecked());
    k[56] = txtExpiration->text();
    k[57] = HakenText(chkKontoDeaktiviert);
    k[58] = HakenText(chkPasswort);
    k[59] = txtZeichen->text();
    k[60] = FlagText(optBuchstaben->isChecked());
    k[61] = FlagText(optZahlen->isChecked());
    k[62] = FlagText(optAlpha->isChecked());
    k[63] = FlagText(optGeburtsdatum->isChecked());
    k[64] = FlagText(optFest->isChecked());
    // The fixed password stays in memory; the configuration writer keeps it out of files.
    k[65] = txtPasswort->text();
    k[87] = FlagText(optKomplex->isChecked());

    // The strings are the names given to the controls in the constructor, so a renamed control
    // must be renamed here too. The content of txtSonderzeichen is not among the entries written
    // above and leaves this step only through this copy.
    SteuerelementeKopieren(
        this, &Form<frmImport>(),
        {QStringLiteral("chkPW_aendern"), QStringLiteral("chkPW_naechstesLogin"), QStringLiteral("chkPW_laeuftnieab"),
         QStringLiteral("optNie"), QStringLiteral("optAm"), QStringLiteral("txtExpiration"),
         QStringLiteral("chkKontoDeaktiviert"), QStringLiteral("chkPasswort"), QStringLiteral("txtZeichen"),
         QStringLiteral("optBuchstaben"), QStringLiteral("optZahlen"), QStringLiteral("optAlpha"),
         QStringLiteral("optKomplex"), QStringLiteral("txtSonderzeichen"), QStringLiteral("optGeburtsdatum"),
         QStringLiteral("optFest"), QStringLiteral("txtPasswort")});
    // Comes last, so that the configuration and frmImport are filled before the wizard moves on.
    weitergehen();
}
