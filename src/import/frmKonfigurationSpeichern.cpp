#include "import/frmKonfigurationSpeichern.h"
#include "app/steuerelemente.h"

#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importkonfiguration.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    k->setMinimumHeight(34);
    return k;
}

} // namespace

frmKonfigurationSpeichern::frmKonfigurationSpeichern()
{
    setObjectName(QStringLiteral("frmKonfigurationSpeichern"));
    setWindowTitle(QStringLiteral("Importeinstellungen sichern"));

    Picture2 = Benannt(new QFrame(this), "Picture2");
    Picture2->setAutoFillBackground(true);
    QPalette p = Picture2->palette();
    p.setColor(QPalette::Window, QColor(0, 70, 140));
    p.setColor(QPalette::WindowText, Qt::white);
    Picture2->setPalette(p);
    Label4 = Beschriftung(Picture2, "Label4", QStringLiteral("Konfiguration speichern"));
    QFont fk = Label4->font();
    fk.setBold(true);
    fk.setPointSizeF(fk.pointSizeF() * 1.4);
    Label4->setFont(fk);
    Label4->setPalette(p);
    auto* kopf = new QVBoxLayout(Picture2);
    kopf->setContentsMargins(14, 12, 14, 12);
    kopf->addWidget(Label4);

    Label1 = Beschriftung(
        this, "Label1",
        QStringLiteral("Alle Einstellungen (Pfade, Werte und Optionen) für spätere Wiederverwendung speichern?"));
    Label1->setWordWrap(true);
    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("Unter EIGENEM NAMEN speichern"));
    cmdDefault = knopf(this, "cmdDefault", QStringLiteral("Als DEFAULT (Standard) speichern"));
    cmdZurueck = knopf(this, "cmdZurueck", QStringLiteral(" Abbrechen"));

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(18, 14, 18, 16);
    inhalt->setSpacing(10);
    inhalt->addWidget(Label1);
    inhalt->addSpacing(4);
    inhalt->addWidget(cmdSpeichern);
    inhalt->addWidget(cmdDefault);
    inhalt->addSpacing(6);
    inhalt->addWidget(cmdZurueck);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(0, 0, 0, 0);
    gesamt->setSpacing(0);
    gesamt->addWidget(Picture2);
    gesamt->addLayout(inhalt);
    setFixedWidth(400);

    connect(cmdSpeichern, &QPushButton::clicked, this, &frmKonfigurationSpeichern::cmdSpeichern_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmKonfigurationSpeichern::cmdDefault_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmKonfigurationSpeichern::cmdZurueck_Click);
}

void frmKonfigurationSpeichern::cmdDefault_Click()
{
    ImportFensterBereitstellen();
    // The settings window's state first: its next opening restores it.
    frmImport& f = Form<frmImport>();
    f.ZustandSpeichernUnter(Formularzustandsdatei(&f));
    const QString pfad = DefaultKonfigurationPfad();
    bool ok = false;
    {
        Sanduhr sanduhr;
        sammeln(true);
        ok = KonfigurationsdateiSchreiben(pfad, KonfigKopf::Gespeichert);
    }
    if (ok)
        Meldung(KonfigText::DefaultGespeichert, MB::Information, KonfigText::Fertig);
    else
        Meldung(KonfigText::Fehler, MB::OK, SchreibfehlerBeschreibung(pfad));
    entladen();
}

void frmKonfigurationSpeichern::cmdSpeichern_Click()
{
    // A cancelled file dialog ends the save: nothing is set or written.
    const QString pfad = KonfigurationsdateiMitEndung(DateiSpeichernDialog(
        KonfigText::SpeichernUnter, ProgrammUnterpfad(QStringLiteral("Config/")), KonfigText::Filter));
    if (pfad.isEmpty())
        return;
    if (QFileInfo::exists(pfad) &&
        Meldung(KonfigText::Ueberschreiben, MB::YesNo + MB::Exclamation, KonfigText::UeberschreibenTitel) !=
            MB::AntwortYes)
        return;
    bool ok = false;
    {
        Sanduhr sanduhr;
        sammeln(false);
        ok = KonfigurationsdateiSchreiben(pfad, KonfigKopf::Gespeichert);
    }
    if (ok)
        Meldung(KonfigText::Gespeichert, MB::Information, KonfigText::Fertig);
    else
        Meldung(KonfigText::Fehler, MB::OK, QString());
    entladen();
}

void frmKonfigurationSpeichern::cmdZurueck_Click()
{
    entladen();
}

void frmKonfigurationSpeichern::sammeln(bool alsDefault)
{
    ImportFensterBereitstellen();
    frmImport& f = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    auto& m = Modul;
    auto& k = m.Konfiguration;

    const QString zugriff = ListenText(f.lstZugriffGruppen, false);
    const QString gruppen = ListenText(f.lstExportGruppen, !alsDefault);
    const QString workstations = WorkstationText(f, false, true);
    for (int n = 22; n <= 69; ++n) {
        if (n == 48)
            k[n] = zugriff;
        else if (n == 50)
            k[n] = gruppen;
        else
            ImportZeileUebernehmen(f, n);
    }
    k[72] = m.Exchangeserver;
    k[73] = m.ExchangeVersion;
    k[74] = m.ExchangeOrganisation;
    k[75] = m.ExchangeSpeichergruppe;
    k[76] = m.ExchangeMailboxstore;
    k[77] = QString::number(m.ExchangeOutGoingLimit);
    k[78] = QString::number(m.ExchangeIncomingLimit);
    k[79] = QString::number(m.ExchangeStoreQuota);
    k[80] = QString::number(m.ExchangeOverQuotaLimit);
    k[81] = QString::number(m.ExchangeHardLimit);
    k[82] = m.ExchangeSMTP;
    k[83] = m.ExchangeAktiv;
    k[84] = QString::number(m.ExchangeDefaultSpeicherwerte);
    ImportZeileUebernehmen(f, 85);
    k[86] = workstations;
    ImportZeileUebernehmen(f, 87);
    ImportZeileUebernehmen(f, 88);
    for (int n = 89; n <= 99; ++n)
        ImportTextZeileUebernehmen(t, n);
    ImportZeileUebernehmen(f, 100);
    if (alsDefault)
        for (int n = 101; n <= 104; ++n)
            ImportZeileUebernehmen(f, n);
    ImportZeileUebernehmen(f, 113);
    ImportZeileUebernehmen(f, 114);
    k[120] = FlagText(m.PasswoerterVerschluesseln);
    // The scheme shown, also in a file of the user's choice, so that it loads
    // back with the scheme it was saved with.
    for (int n = 1; n <= 12; ++n)
        if (f.opt[n]->isChecked())
            m.LoginnamenSchema = qint16(n);
    k[12] = QString::number(m.LoginnamenSchema);
}

void frmKonfigurationSpeichern::entladen()
{
    if (FensterRegister::finden(objectName()) == this)
        FensterRegister::entladen(this);
    else
        close();
}
