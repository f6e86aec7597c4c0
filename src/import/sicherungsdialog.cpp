/*
 * Builds the common frame of the save dialogs and supplies the steps around a save. A derived
 * dialog makes its header with kopfAnlegen and hands it to aufbauen, which lays out the window and
 * connects the save buttons to the virtual handlers. Those can take a path from dateiWaehlen,
 * report through ergebnisMelden and leave through entladen.
 */
#include "import/sicherungsdialog.h"

#include "app/bausteine.h"
#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/importkonfiguration.h"
#include "import/importkonfigurationsdatei.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    k->setMinimumHeight(34);
    return k;
}

} // namespace

QFrame* Sicherungsdialog::kopfAnlegen(const char* name, const char* titelName, const QString& titel,
                                      QLabel** titelLabel)
{
    auto* kopf = Benannt(new QFrame(this), name);
    QPalette p = Farbfeld(kopf, QColor(0, 70, 140));
    QLabel* l = Beschriftung(kopf, titelName, titel);
    Hervorheben(l, 1.4);
    l->setPalette(p);
    auto* layout = new QVBoxLayout(kopf);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(l);
    *titelLabel = l;
    return kopf;
}

// To be called once per dialog, since a widget takes only one layout.
void Sicherungsdialog::aufbauen(QFrame* kopf, const QString& frage, const QString& zurueck)
{
    Label1 = Beschriftung(this, "Label1", frage);
    Label1->setWordWrap(true);
    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("Unter EIGENEM NAMEN speichern"));
    cmdDefault = knopf(this, "cmdDefault", QStringLiteral("Als DEFAULT (Standard) speichern"));
    cmdZurueck = knopf(this, "cmdZurueck", zurueck);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(18, 14, 18, 16);
    inhalt->setSpacing(10);
    inhalt->addWidget(Label1);
    inhalt->addSpacing(4);
    inhalt->addWidget(cmdSpeichern);
    inhalt->addWidget(cmdDefault);
    inhalt->addSpacing(6);
    inhalt->addWidget(cmdZurueck);
    // No margins here, so the header reaches the window's edges; inhalt brings its own and passes
    // to gesamt with addLayout.
    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(0, 0, 0, 0);
    gesamt->setSpacing(0);
    gesamt->addWidget(kopf);
    gesamt->addLayout(inhalt);
    setFixedWidth(400);

    connect(cmdSpeichern, &QPushButton::clicked, this, [this] { cmdSpeichern_Click(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    connect(cmdZurueck, &QPushButton::clicked, this, &Sicherungsdialog::cmdZurueck_Click);
}

void Sicherungsdialog::cmdZurueck_Click()
{
    entladen();
}

QString Sicherungsdialog::dateiWaehlen()
{
    // The ending is dealt with before the existence check, so the overwrite question concerns the
    // very path that is returned.
    const QString pfad = KonfigurationsdateiMitEndung(DateiSpeichernDialog(
        KonfigText::SpeichernUnter, ProgrammUnterpfad(QStringLiteral("Config/")), KonfigText::Filter));
    if (pfad.isEmpty())
        return {};
    // The question appears only for an existing file; any answer but Yes gives the same empty
    // result as a cancelled choice.
    if (QFileInfo::exists(pfad) && Meldung(KonfigText::Ueberschreiben, MB::YesNo + MB::Exclamation,
                                           KonfigText::UeberschreibenTitel) != MB::AntwortYes)
        return {};
    return pfad;
}

void Sicherungsdialog::ergebnisMelden(bool ok, const QString& erfolg, const QString& fehlerTitel)
{
    if (ok)
        Meldung(erfolg, MB::Information, KonfigText::Fertig);
    else
        Meldung(KonfigText::Fehler, MB::OK, fehlerTitel);
}

void Sicherungsdialog::entladen()
{
    // The register is searched by object name, so the comparison with this keeps another window of
    // the same name from being unloaded.
    if (FensterRegister::finden(objectName()) == this)
        FensterRegister::entladen(this);
    else
        close();
}
