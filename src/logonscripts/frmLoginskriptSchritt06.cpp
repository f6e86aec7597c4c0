/*
 * Takes a title, a text and an icon for a message shown to users at logon, builds its script
 * section and then writes the whole script to disk. Mitteilung and Symbol turn the controls into
 * the values that MitteilungAbschnitt expects, and SkriptAufbauen sets the section from them.
 * cmdWeiter_Click ends the step and writes the file, whether the message is wanted or not, because
 * the other sections have to be written too.
 */
#include "logonscripts/frmLoginskriptSchritt06.h"

#include "app/bausteine.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "logonscripts/abschnitte.h"
#include "logonscripts/skriptdatei.h"
#include "logonscripts/skriptzeilen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes a radio button without a caption that shows a 32 by 32 icon from the current Qt style, so
// the choice looks like the system's own message boxes.
QRadioButton* symboloption(QWidget* eltern, const char* name, QStyle::StandardPixmap bild, bool an = false)
{
    QRadioButton* o = Option(eltern, name, QString(), an);
    o->setIcon(QApplication::style()->standardIcon(bild));
    o->setIconSize(QSize(32, 32));
    return o;
}

} // namespace

frmLoginskriptSchritt06::frmLoginskriptSchritt06()
    : Loginskriptschritt(6, QStringLiteral("Mitteilung an alle User beim Login ausgeben"))
{
    chkJa = Haken(inhalt(), "chkJa", QString(), true);
    lblJa = Beschriftung(inhalt(), "lblJa", QStringLiteral("Mitteilung an User ausgeben"));

    frmAlles = Benannt(
        new QGroupBox(QStringLiteral("Diese Mitteilung beim Einloggen an den User ausgeben:"), inhalt()),
        "frmAlles");
    txtTitel = Textfeld(frmAlles, "txtTitel", QStringLiteral("Wichtiger Hinweis"));
    txtTextinhalt = Benannt(new QPlainTextEdit(frmAlles), "txtTextinhalt");
    Frame3 = Benannt(new QGroupBox(QStringLiteral("Symbol:"), frmAlles), "Frame3");
    optCritical = symboloption(Frame3, "optCritical", QStyle::SP_MessageBoxCritical);
    optExclamation = symboloption(Frame3, "optExclamation", QStyle::SP_MessageBoxWarning);
    optQuestion = symboloption(Frame3, "optQuestion", QStyle::SP_MessageBoxQuestion);
    optInformation = symboloption(Frame3, "optInformation", QStyle::SP_MessageBoxInformation, true);
    auto* s = new QVBoxLayout(Frame3);
    s->addWidget(optCritical);
    s->addWidget(optExclamation);
    s->addWidget(optQuestion);
    s->addWidget(optInformation);
    s->addStretch();
    auto* g = new QGridLayout(frmAlles);
    g->addWidget(Beschriftung(frmAlles, "lblTitel2", QStringLiteral("Titel des Hinweisfensters:")), 0, 0);
    g->addWidget(txtTitel, 1, 0);
    g->addWidget(Beschriftung(frmAlles, "lblText", QStringLiteral("Text der Mitteilung:")), 2, 0);
    g->addWidget(txtTextinhalt, 3, 0);
    // Frame3 covers all four rows beside title and text. The stretch on row 3 gives spare height
    // to the text field instead of spreading it over the captions.
    g->addWidget(Frame3, 0, 1, 4, 1);
    g->setRowStretch(3, 1);

    lblBeispiel =
        Beschriftung(inhalt(), "lblBeispiel",
                     QStringLiteral("Beispiel: \"Hallo und herzlich willkommen im Netzwerk unserer Schule! "
                                    "Bitte denken Sie daran, sich nach dem Unterricht abzumelden.\""));
    lblBeispiel->setWordWrap(true);

    auto* l = new QVBoxLayout(inhalt());
    auto* oben = new QHBoxLayout;
    oben->addWidget(chkJa);
    oben->addWidget(lblJa, 1);
    l->addLayout(oben);
    l->addWidget(frmAlles, 1);
    l->addWidget(lblBeispiel);
    resize(620, 480);

    connect(chkJa, &QCheckBox::toggled, this, &frmLoginskriptSchritt06::chkJa_Click);

    FormularLaden(this);
    chkJa_Click();
}

// Returns the Windows message box value for the chosen icon: 16 critical, 32 question, 48
// exclamation, 64 information, and 0 for no icon if nothing is checked. The values are whole codes
// and not single bits: 48 is 16 + 32, so testing for bit 16 would also match the exclamation icon.
int frmLoginskriptSchritt06::Symbol() const
{
    return optCritical->isChecked()      ? 16
           : optExclamation->isChecked() ? 48
           : optQuestion->isChecked()    ? 32
           : optInformation->isChecked() ? 64
                                         : 0;
}

// Gives every line break the form CR LF, whatever the field returns. Pairs are reduced to LF
// first; otherwise the CR step would turn one pair into two breaks. "a\r\nb\rc" becomes "a\nb\rc",
// then "a\nb\nc" and finally "a\r\nb\r\nc".
QString frmLoginskriptSchritt06::Mitteilung() const
{
    QString text = txtTextinhalt->toPlainText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

void frmLoginskriptSchritt06::SkriptAufbauen()
{
    AbschnittSetzen(SchrittAbschnitt(6), MitteilungAbschnitt(Mitteilung(), Symbol(), txtTitel->text()));
}

bool frmLoginskriptSchritt06::SkriptSchreiben(const QString& LoginSkriptPfad)
{
    // The :: is essential: the method hides the free function of the same name, and without it the
    // call would reach itself and never end.
    return ::SkriptSchreiben(LoginSkriptPfad);
}

void frmLoginskriptSchritt06::chkJa_Click()
{
    const bool an = chkJa->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{frmAlles, Frame3, txtTextinhalt, txtTitel, optCritical,
                                                      optExclamation, optQuestion, optInformation})
        w->setEnabled(an);
}

// Both branches only change the section in memory; the file is written once at the end, so a
// section that was switched off is also reflected in it. The write runs after weitergehen(), which
// means this object must still exist when that call returns: closing may hide the step but not
// delete it.
void frmLoginskriptSchritt06::cmdWeiter_Click()
{
    if (chkJa->isChecked()) {
        FormularSpeichern(this);
        SkriptAufbauen();
    } else {
        AbschnittAusschalten(SchrittAbschnitt(6));
    }
    weitergehen(); // hides this step, shows the main window
    SkriptSchreiben(Loginskript.Skriptdateipfad);
}
