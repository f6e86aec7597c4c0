/*
 * Builds the window for a numbered series of computer accounts in one directory container and runs
 * their creation. The constructor creates the controls with default texts, connects the buttons,
 * puts the stored values over the defaults and looks up a container only if the field is still
 * empty. The create button checks the number range, asks for confirmation and hands the texts to
 * RechnerAnlegen, whose callback adds one row to the result window for each reported computer. The
 * count for the messages comes from Modul.NummerVon and Modul.NummerBis, read once the check has
 * passed.
 */
#include "import/frmAutogenerierungPCs.h"

#include "app/bausteine.h"
#include "app/containerauswahl.h"
#include "app/fensterarten.h"
#include "app/frmErgebnis.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/autogenerierung.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QPushButton(text, eltern), name);
}

// Makes a titled frame with a single text field in it. `feld` is a reference to the caller's
// pointer, so passing a member such as txtStandort sets that member here; the frame is the field's
// parent.
QGroupBox* rahmen(QWidget* eltern, const QString& titel, QLineEdit*& feld, const char* name)
{
    auto* r = new QGroupBox(titel, eltern);
    feld = Textfeld(r, name);
    (new QVBoxLayout(r))->addWidget(feld);
    return r;
}

// The default container: the domain's Computers container.
QString computerContainer()
{
    const QString server = Modul.Domaene.trimmed();
    AdsObjekt rootDse = AdsBinden(server.isEmpty() ? QStringLiteral("LDAP://RootDSE")
                                                   : QStringLiteral("LDAP://") + server + QStringLiteral("/RootDSE"));
    QString kontext;
    // If the bind fails, `kontext` stays empty and the function returns an empty string, so the
    // container field simply stays blank.
    if (rootDse.gueltig())
        kontext = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
    AdsFehlerLoeschen();
    if (kontext.isEmpty())
        return {};
    return QStringLiteral("LDAP://cn=Computers,") + kontext;
}

} // namespace

frmAutogenerierungPCs::frmAutogenerierungPCs()
{
    setObjectName(QStringLiteral("frmAutogenerierungPCs"));
    setWindowTitle(QStringLiteral("Autogenerierung Computer"));
    setWindowIcon(MenueBild(QStringLiteral("computer_add")));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Automatische Erstellung von Computerobjekten im AD"));
    Hervorheben(lblHeader, 1.3);
    auto* erklaerung = new QLabel(
        QStringLiteral("Häufig werden eine grössere Menge von neuen PCs angeschafft. Die Aufnahme der Rechner in die "
                       "Domäne erfolgt schneller, wenn die Rechnernamen bereits im Active Directory angelegt sind. "
                       "Dabei kann gleich die gewünschte OU mit berücksichtigt werden. "),
        this);
    erklaerung->setWordWrap(true);

    auto* fraContainer = new QGroupBox(QStringLiteral("Rechner in diesem Container (OU) ablegen:"), this);
    txtContainer = Textfeld(fraContainer, "txtContainer");
    cmdOUaussuchen = knopf(fraContainer, "cmdOUaussuchen", QString());
    cmdOUaussuchen->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    auto* c = new QHBoxLayout(fraContainer);
    c->addWidget(txtContainer, 1);
    c->addWidget(cmdOUaussuchen);

    auto* fraNamen = new QGroupBox(QStringLiteral("Wie sollen die Rechnernamen aufgebaut werden?"), this);
    // The defaults 01 and 16 stand for 16 computers, since both ends count. They are only the
    // starting texts; FormularLaden further down can replace them.
    txtPraefix = Textfeld(fraNamen, "txtPraefix", QStringLiteral("Platz"));
    txtVon = Textfeld(fraNamen, "txtVon", QStringLiteral("01"));
    txtBis = Textfeld(fraNamen, "txtBis", QStringLiteral("16"));
    txtVon->setMaximumWidth(70);
    txtBis->setMaximumWidth(70);
    auto* n = new QGridLayout(fraNamen);
    n->addWidget(new QLabel(QStringLiteral("Präfix (Vorsilbe)"), fraNamen), 0, 0);
    n->addWidget(txtPraefix, 0, 1, 1, 2);
    n->addWidget(new QLabel(QStringLiteral("von Nummer"), fraNamen), 1, 0);
    n->addWidget(txtVon, 1, 1);
    n->addWidget(new QLabel(QStringLiteral("bis Nummer"), fraNamen), 2, 0);
    n->addWidget(txtBis, 2, 1);
    n->addWidget(new QLabel(QStringLiteral("(wird automatisch zweistellig generiert)"), fraNamen), 2, 2);
    n->addWidget(new QLabel(QStringLiteral("Beispiel:  EDV1-P01, EDV1-P02, EDV1-P03 ..... P20"), fraNamen), 3, 0, 1, 3);
    n->setColumnStretch(2, 1);

    QGroupBox* fraBeschreibung =
        rahmen(this, QStringLiteral("Beschreibungstext für die Rechner: (optional!)"), txtBeschreibung, "txtBeschreibung");
    QGroupBox* fraStandort =
        rahmen(this, QStringLiteral("Standortbeschreibung für die Rechner: (optional!)"), txtStandort, "txtStandort");

    cmdRechnerAnlegen = knopf(this, "cmdRechnerAnlegen", QStringLiteral("Rechner anlegen "));
    cmdZurueck = knopf(this, "cmdZurueck", QStringLiteral(" Zurück"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdRechnerAnlegen);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(erklaerung);
    l->addWidget(fraContainer);
    l->addWidget(fraNamen);
    l->addWidget(fraBeschreibung);
    l->addWidget(fraStandort);
    l->addStretch(1);
    l->addLayout(unten);
    resize(560, 520);

    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmAutogenerierungPCs::cmdOUaussuchen_Click);
    connect(cmdRechnerAnlegen, &QPushButton::clicked, this, &frmAutogenerierungPCs::cmdRechnerAnlegen_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
    // The picker is a window kind of its own. If it is not registered under this name, the button
    // stays disabled and the path has to be typed.
    cmdOUaussuchen->setEnabled(FensterartBekannt(QStringLiteral("frmDirectoryAuswahl")));

    // Has to follow the creation of the controls and their default texts, so that the stored
    // values win over the defaults.
    FormularLaden(this);
    // The directory is asked only for an empty field. A container kept from the last use is
    // therefore not replaced, and opening the window then costs no directory lookup.
    if (txtContainer->text().isEmpty())
        txtContainer->setText(computerContainer());
}

// Saves the fields for the FormularLaden call in the constructor at the next opening.
void frmAutogenerierungPCs::beimEntladen()
{
    FormularSpeichern(this);
}

void frmAutogenerierungPCs::cmdOUaussuchen_Click()
{
    ContainerauswahlZeigen(QStringLiteral("frmAutogenerierungPCs"),
                           QStringLiteral("Festlegung der Organisationseinheit für die importierten User"),
                           true);
}

// Check, confirmation, run and summary follow in this order; a failed check or a Cancel returns
// before the result window opens and before any account is requested.
void frmAutogenerierungPCs::cmdRechnerAnlegen_Click()
{
    const AutoPruefung p = AutoNummernPruefen(txtPraefix->text(), txtVon->text(), txtBis->text());
    if (!p.ok()) {
        Meldung(p.text, MB::Information, p.titel);
        // p.feld holds the object name of the offending field, so the names given to Textfeld in
        // the constructor must match those of the check. Without a match the message still
        // appears, but the focus stays where it was.
        if (auto* feld = findChild<QLineEdit*>(p.feld))
            feld->setFocus();
        return;
    }
    // Both ends belong to the range: from 1 to 16 gives 16, from 5 to 5 gives 1.
    const int anzahl = Modul.NummerBis - Modul.NummerVon + 1;
    if (Meldung(QStringLiteral("Ich erzeuge jetzt ") + QString::number(anzahl) + QStringLiteral(" Computerobjekte im AD"),
                MB::OKCancel | MB::Information, QStringLiteral("Start der Generierung")) == MB::AntwortCancel)
        return;

    // Opened before the run so that rows show as they arrive. The callback holds this window by
    // reference and uses it until RechnerAnlegen returns.
    frmErgebnis& ergebnis = Form<frmErgebnis>();
    ergebnis.zeigen();
    const int fehler = RechnerAnlegen(txtContainer->text(), txtPraefix->text().trimmed(), txtBeschreibung->text(),
                                      txtStandort->text(), [&ergebnis](const RechnerErgebnis& e) {
                                          ergebnis.zeileHinzufuegen(e.name, e.fehlernummer, e.fehlertext);
                                          ergebnis.ListView1->update();
                                          ergebnis.ListView1->setFocus();
                                          // The creation loop keeps control until it is done, so
                                          // pending events are handled here to let the list
                                          // repaint after each row.
                                          QCoreApplication::processEvents();
                                      });
    // RechnerAnlegen returns the number of failures: 16 computers with 2 failures give "14
    // Computer angelegt!   2 Fehler aufgetreten".
    ergebnis.setWindowTitle(QString::number(anzahl - fehler) + QStringLiteral(" Computer angelegt!   ") +
                            QString::number(fehler) + QStringLiteral(" Fehler aufgetreten"));
    // Stays the last statement: the texts of this window have been read by now, and nothing of it
    // is used after the unload.
    FensterRegister::entladen(this);
}
