/*
 * Prepares the place where logons will be recorded and builds the script section that records
 * them. The constructor lays out the form and loads its saved state; cmdWeiter_Click saves it
 * again and calls SkriptAufbauen. That method first brings the folder in txtPfad into its final
 * form, then makes sure that the folder and the central log exist, and last passes paths and
 * options to LogfileAbschnitt. The order matters, since each part uses the path left by the one
 * before.
 */
#include "logonscripts/frmLoginskriptSchritt05.h"

#include "app/bausteine.h"
#include "app/steuerelemente.h"
#include "core/ansi.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "directory/ordner.h"
#include "logonscripts/abschnitte.h"
#include "logonscripts/skriptzeilen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The folder without its trailing backslashes (a server's root keeps its two).
QString ohneSchluss(QString pfad)
{
    while (pfad.endsWith(u'\\') && pfad.size() > 2)
        pfad.chop(1);
    return pfad;
}

} // namespace

frmLoginskriptSchritt05::frmLoginskriptSchritt05()
    : Loginskriptschritt(5, QStringLiteral("Anmelde-Logfile für User führen"))
{
    chkJa = Haken(inhalt(), "chkJa", QStringLiteral("Anmelde-Logfile für User führen"), true);

    fraLog = Benannt(new QGroupBox(QStringLiteral("Alle Anmeldungen mitloggen in: "), inhalt()), "fraLog");
    txtPfad = Textfeld(fraLog, "txtPfad", QStringLiteral("\\\\%LOGONSERVER%\\Kavrilon$\\Logs\\"));
    txtName = Textfeld(fraLog, "txtName", QStringLiteral("userlog.txt"));
    cmdName = Hilfeknopf(fraLog, "cmdName");
    Command2 = Hilfeknopf(fraLog, "Command2");
    chkUserlog = Haken(fraLog, "chkUserlog",
                       QStringLiteral("Zusätzliches separates Logfile für jeden User führen *"), true);
    chkRechnerlog = Haken(fraLog, "chkRechnerlog",
                          QStringLiteral("Zusätzliches separates Logfile für jeden Rechner führen *"), true);
    chkEreignislog =
        Haken(fraLog, "chkEreignislog",
              QStringLiteral("Zusätzl. Eintrag in das Ereignisprotokoll des Anmeldeservers"), true);
    auto* g = new QGridLayout(fraLog);
    g->addWidget(
        Beschriftung(fraLog, "lblPfad",
                     QStringLiteral("Speicherort im Netzwerk (z. B. versteckte Freigabe eines Servers: "
                                    "\\\\Server\\Kavrilon$\\Logs\\):")),
        0, 0, 1, 2);
    g->addWidget(txtPfad, 1, 0);
    g->addWidget(Command2, 1, 1);
    g->addWidget(Beschriftung(fraLog, "lblName", QStringLiteral("Name der Logdatei (z. B. userlog.txt):")), 2,
                 0, 1, 2);
    g->addWidget(txtName, 3, 0);
    g->addWidget(cmdName, 3, 1);
    g->addWidget(chkUserlog, 4, 0, 1, 2);
    g->addWidget(chkRechnerlog, 5, 0, 1, 2);
    g->addWidget(chkEreignislog, 6, 0, 1, 2);

    fraDaten = Benannt(new QGroupBox(QStringLiteral("Diese Daten loggen:"), inhalt()), "fraDaten");
    chkDatumUhrzeit = Haken(fraDaten, "chkDatumUhrzeit", QStringLiteral("Datum und Uhrzeit"), true);
    chkUsername = Haken(fraDaten, "chkUsername", QStringLiteral("Username"), true);
    chkRechnername = Haken(fraDaten, "chkRechnername", QStringLiteral("Rechnername"), true);
    auto* d = new QHBoxLayout(fraDaten);
    d->addWidget(chkDatumUhrzeit);
    d->addWidget(chkUsername);
    d->addWidget(chkRechnername);
    d->addStretch();

    Label1 = Beschriftung(inhalt(), "Label1", QStringLiteral("* Hinweis: "));
    Hervorheben(Label1);
    Label2 = Beschriftung(
        inhalt(), "Label2",
        QStringLiteral("Die separaten Logdateien werden automatisch nach dem User bzw. dem Rechner "
                       "benannt (USERLOG_<User>.txt, RECHNERLOG_<Rechner>.txt)."));
    Label2->setWordWrap(true);
    lblBeispiel = Beschriftung(
        inhalt(), "lblBeispiel",
        QStringLiteral(
            "Beispiel:\n02.09.2024 07:45:12\tmueller.anna              \tPC-R101-05               \tSCHULE\n"
            "02.09.2024 07:46:03\tschmidt.jonas             \tPC-BIB01                 \tSCHULE"));
    // Fixed to plain text so that the tabs, the padding and the line breaks of the sample stay
    // visible; rich text would collapse them into single spaces.
    lblBeispiel->setTextFormat(Qt::PlainText);

    auto* l = new QVBoxLayout(inhalt());
    l->addWidget(chkJa);
    l->addWidget(fraLog);
    l->addWidget(fraDaten);
    auto* hinweis = new QHBoxLayout;
    hinweis->addWidget(Label1, 0, Qt::AlignTop);
    hinweis->addWidget(Label2, 1);
    l->addLayout(hinweis);
    l->addWidget(lblBeispiel);
    l->addStretch();
    resize(640, 560);

    connect(chkJa, &QCheckBox::toggled, this, &frmLoginskriptSchritt05::chkJa_Click);

    FormularLaden(this);
    // Needed even though toggled is connected: no signal comes when the loaded tick equals the
    // preset one, and the boxes would then not be matched to it.
    chkJa_Click();
}

void frmLoginskriptSchritt05::chkJa_Click()
{
    const bool an = chkJa->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{fraLog, fraDaten, txtName, txtPfad, chkUserlog, chkRechnerlog,
                                         chkEreignislog, chkDatumUhrzeit, chkUsername, chkRechnername})
        w->setEnabled(an);
}

// Works on the administrator's machine and writes to the network folder right away, not only at
// logon. Problems with the folder or the central log are shown in a message but do not stop the
// method, so the section is set in any case.
void frmLoginskriptSchritt05::SkriptAufbauen()
{
    Dateiserver& ds = DateiserverAktiv();
    // At wizard time, on the administrator's computer.
    txtPfad->setText(LogordnerErweitern(txtPfad->text()));
    // The folder is tested without its trailing backslashes, but created from the field's text as
    // it stands. The message shows the result of OrdnerAnlegen whether it succeeded or not; for an
    // existing folder there is none.
    if (!ds.ordnerExistiert(ohneSchluss(txtPfad->text())))
        Meldung(OrdnerAnlegen(txtPfad->text()), MB::OK);
    if (!txtPfad->text().endsWith(u'\\'))
        txtPfad->setText(txtPfad->text() + u'\\');
    const QString ordner = txtPfad->text();
    const QString zentral = ordner + txtName->text();
    // A new central log gets the wizard's header; an existing one stays.
    if (!ds.dateiExistiert(zentral))
        if (const DateiErgebnis f = ds.dateiSchreiben(
                zentral, AnsiKodieren(ZentrallogKopf(SkriptUhrzeit()).join(QStringLiteral("\r\n")) +
                                      QStringLiteral("\r\n")));
            !f.ok())
            Meldung(QStringLiteral("Fehler!") + QStringLiteral("\r\n") + zentral + QStringLiteral(": ") +
                        f.text,
                    MB::OK);

    // Folder and central log go in as separate values: the central file has the name typed in
    // txtName, while the files per user and per computer get their names automatically.
    Logeinstellungen e;
    e.ordner = ordner;
    e.zentral = zentral;
    e.userlog = chkUserlog->isChecked();
    e.rechnerlog = chkRechnerlog->isChecked();
    e.ereignislog = chkEreignislog->isChecked();
    // The opposite of what UsernameGesetzt() reports, so this section is asked to set the user
    // name only if that is not already done.
    e.usernameSetzen = !UsernameGesetzt();
    AbschnittSetzen(SchrittAbschnitt(5), LogfileAbschnitt(e));
}

// SkriptAufbauen overwrites txtPfad with the expanded path. Saving after it would store that fixed
// path, and a variable such as %LOGONSERVER% would be gone the next time the step is opened.
// Unlike step 4, there is no result to check: the wizard moves on even after an error message.
void frmLoginskriptSchritt05::cmdWeiter_Click()
{
    if (chkJa->isChecked()) {
        // The saved state keeps the folder as typed.
        FormularSpeichern(this);
        SkriptAufbauen();
    } else {
        AbschnittAusschalten(SchrittAbschnitt(5));
    }
    weitergehen();
}
