/*
 * Lets the user pick or type the path of the comparison file and hands it to step 2 through
 * Modul.Importdatei. Choosing a file drops a loaded step 2 and reads anew, while going on reuses a
 * step 2 that is already loaded. In both ways this window hides only after step 2 is ready, so a
 * failed reading leaves the user here.
 */
#include "schoolyear/frmAbgleichSchritt01.h"

#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "schoolyear/frmAbgleichSchritt02.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString AbgleichDateifilter(const QString& filter)
{
    return filter.isEmpty() ? QStringLiteral("Text (*.txt;*.asc;*.csv)|*.txt;*.asc;*.csv|Alle (*.*)|*.*")
                            : filter;
}

QString AbgleichStartordner()
{
    const QString import = ProgrammUnterpfad(QStringLiteral("Import"));
    // isDir also turns down a plain file named Import, which then leads to the program folder.
    return QFileInfo(import).isDir() ? import : QDir::cleanPath(Modul.Programmpfad);
}

frmAbgleichSchritt01::frmAbgleichSchritt01()
    : Abgleichschritt(QStringLiteral("frmAbgleichSchritt01"), 1,
                      QStringLiteral("Automatische Versetzung durch Abgleich mit einer Textdatei "))
{
    setWindowTitle(QStringLiteral("Automatische Versetzung durch Abgleichsdatei"));

    // The texts are longer than the window is wide, so each label has to wrap.
    auto erklaerung = [this](const char* name, const QString& text) {
        QLabel* l = Beschriftung(inhalt(), name, text);
        l->setWordWrap(true);
        return l;
    };
    QLabel* lblErklaerung1 = erklaerung(
        "lblErklaerung1",
        QStringLiteral(
            "Die Schüler werden anhand von Nachname, Vorname und Geburtsdatum in der Domäne gesucht. "
            "Nachname und Vorname allein reichen nicht aus, da zwei Schüler gleich heißen können."));
    QLabel* lblErklaerung2 = erklaerung(
        "lblErklaerung2",
        QStringLiteral(
            "Das Feld Klasse der Abgleichsdatei gibt die neue Klasse des Schülers an. Schüler, die "
            "noch nicht vorhanden sind, werden neu angelegt."));
    QLabel* lblErklaerung3 = erklaerung(
        "lblErklaerung3",
        QStringLiteral("Schüler, die die Schule verlassen haben, werden in die besondere Klasse \"AUS\" "
                       "verschoben, aus der sie später gelöscht werden können."));
    QLabel* lblAuswahl = erklaerung(
        "lblAuswahl", QStringLiteral("Wählen Sie jetzt die Abgleichsdatei mit den Schülerdaten für das neue "
                                     "Schuljahr/Semester:"));
    lblAuswahl->setStyleSheet(QStringLiteral("font-weight: bold"));
    txtAbgleichsdatei = Textfeld(inhalt(), "txtAbgleichsdatei");
    cmdSuchen = Benannt(new QPushButton(QStringLiteral("Abgleichsdatei öffnen"), inhalt()), "cmdSuchen");

    auto* datei = new QGridLayout;
    datei->addWidget(txtAbgleichsdatei, 0, 0);
    datei->addWidget(cmdSuchen, 0, 1);
    auto* l = new QVBoxLayout(inhalt());
    l->addWidget(lblErklaerung1);
    l->addWidget(lblErklaerung2);
    l->addWidget(lblErklaerung3);
    l->addSpacing(12);
    l->addWidget(lblAuswahl);
    l->addLayout(datei);
    l->addStretch();
    resize(640, 420);

    connect(cmdSuchen, &QPushButton::clicked, this, &frmAbgleichSchritt01::cmdSuchen_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmAbgleichSchritt01::cmdWeiter_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmAbgleichSchritt01::cmdZurueck_Click);

    // Loading: the window's state, then the default configuration from line 2 on.
    FormularLaden(this);
    const QString cfg = DefaultKonfigurationPfad();
    // If the default file is not recognised, the flag is cleared, so that an earlier load does not
    // pass for a current one.
    if (IstKonfigurationsdatei(cfg))
        KonfigurationsdateiLesen(cfg, 2);
    else
        Modul.KonfigurationGeladen = false;
}

QString frmAbgleichSchritt01::FileOpen(const QString& titel, const QString& filter, const QString& ordner)
{
    // The dialog takes the folder before the filter, the reverse of this method's own order. An
    // empty filter becomes the default one.
    return DateiOeffnenDialog(titel, ordner, AbgleichDateifilter(filter));
}

void frmAbgleichSchritt01::cmdSuchen_Click()
{
    auto& m = Modul;
    // Cancelling leaves Importdatei empty while the text field keeps its path; cmdWeiter_Click
    // sets it from the field again.
    m.Importdatei = FileOpen(QStringLiteral("Abgleichsdatei angeben"), {}, AbgleichStartordner());
    if (m.Importdatei.isEmpty())
        return;
    if (!QFileInfo::exists(m.Importdatei)) {
        Meldung(QStringLiteral("Die Datei existiert am angegebenen Ort nicht!"));
        txtAbgleichsdatei->setFocus();
        return;
    }
    // The field is filled before FormularSpeichern so that the saved window state includes the new
    // path.
    txtAbgleichsdatei->setText(m.Importdatei);
    FormularSpeichern(this);
    // A chosen file is always read afresh.
    FensterRegister::entladen(QStringLiteral("frmAbgleichSchritt02"));
    HauptfensterVerbergen();
    // Fetched only after the unloading above, so that the reference does not belong to the window
    // just dropped.
    auto& schritt2 = Form<frmAbgleichSchritt02>();
    if (!schritt2.Laden())
        return; // the file cannot be read: the wizard stays here
    schritt2.zeigen();
    hide();
}

void frmAbgleichSchritt01::cmdWeiter_Click()
{
    // Only an empty field is caught here; whether the file can be read shows when step 2 loads.
    if (txtAbgleichsdatei->text().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst Abgleichsdatei angeben!"));
        txtAbgleichsdatei->setFocus();
        return;
    }
    FormularSpeichern(this);
    // Must be set before Laden, since step 2 takes the path from here.
    Modul.Importdatei = txtAbgleichsdatei->text();
    // A loaded step 2 keeps its reading; a new one reads the file as it loads.
    auto& schritt2 = Form<frmAbgleichSchritt02>();
    // Laden runs only if Geladen is false. When it fails, the return comes before hide, and this
    // window stays open.
    if (!schritt2.Geladen() && !schritt2.Laden())
        return;
    hide();
    schritt2.zeigen();
}

void frmAbgleichSchritt01::cmdZurueck_Click()
{
    // Stays the last statement, so that nothing uses the window after it has been unloaded.
    FensterRegister::entladen(this);
}
