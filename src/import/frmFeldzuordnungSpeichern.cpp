#include "import/frmFeldzuordnungSpeichern.h"
#include "app/steuerelemente.h"

#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importkonfiguration.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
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

frmFeldzuordnungSpeichern::frmFeldzuordnungSpeichern()
{
    setObjectName(QStringLiteral("frmFeldzuordnungSpeichern"));
    setWindowTitle(QStringLiteral("Importeinstellungen sichern"));

    picHeader = Benannt(new QFrame(this), "picHeader");
    picHeader->setAutoFillBackground(true);
    QPalette p = picHeader->palette();
    p.setColor(QPalette::Window, QColor(0, 70, 140));
    p.setColor(QPalette::WindowText, Qt::white);
    picHeader->setPalette(p);
    lblHeader = Beschriftung(picHeader, "lblHeader", QStringLiteral("Aktuelle Feldzuordnung speichern"));
    QFont fk = lblHeader->font();
    fk.setBold(true);
    fk.setPointSizeF(fk.pointSizeF() * 1.4);
    lblHeader->setFont(fk);
    lblHeader->setPalette(p);
    Label2 = Beschriftung(picHeader, "Label2", QStringLiteral("Einstellungen sichern"));
    Label2->setPalette(p);
    auto* kopf = new QVBoxLayout(picHeader);
    kopf->setContentsMargins(14, 12, 14, 12);
    kopf->addWidget(lblHeader);
    kopf->addWidget(Label2);

    Label1 = Beschriftung(this, "Label1",
                          QStringLiteral("Alle Einstellungen (Feldreihenfolge, Feldzuordnung, Trennzeichen, "
                                         "etc.) für spätere Wiederverwendung speichern?"));
    Label1->setWordWrap(true);
    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("Unter EIGENEM NAMEN speichern"));
    cmdDefault = knopf(this, "cmdDefault", QStringLiteral("Als DEFAULT (Standard) speichern"));
    cmdZurueck = knopf(this, "cmdZurueck", QStringLiteral("Zurück"));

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
    gesamt->addWidget(picHeader);
    gesamt->addLayout(inhalt);
    setFixedWidth(400);

    connect(cmdSpeichern, &QPushButton::clicked, this, &frmFeldzuordnungSpeichern::cmdSpeichern_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmFeldzuordnungSpeichern::cmdDefault_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmFeldzuordnungSpeichern::cmdZurueck_Click);
}

int frmFeldzuordnungSpeichern::fragen(bool alsDefault)
{
    const QString frage =
        alsDefault ? QStringLiteral("Alle aktuellen Importeinstellungen in die Default-Konfigurationsdatei übernehmen?")
                   : QStringLiteral("Alle aktuellen Importeinstellungen in die Konfigurationsdatei übernehmen?");
    const QString titel = alsDefault ? QStringLiteral("Importeinstellungen als Default (Standard) speichern")
                                     : QStringLiteral("Importeinstellungen in Datei speichern");
    const QString text = frage + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("JA -> es werden Feldzuordnung und Importeinstellungen gespeichert") +
                         QStringLiteral("\r\n") +
                         QStringLiteral("NEIN -> es wird nur die Feldzuordnung gespeichert");
    return Meldung(text, MB::YesNoCancel + MB::Question, titel);
}

void frmFeldzuordnungSpeichern::cmdSpeichern_Click()
{
    const int antwort = fragen(false);
    if (antwort != MB::AntwortYes && antwort != MB::AntwortNo) {
        entladen();
        return;
    }
    // A cancelled file dialog ends the save: nothing is set or written, and
    // no earlier file is taken in its place.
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
        const bool gesammelt = sammeln(antwort == MB::AntwortYes, true);
        ok = KonfigurationsdateiSchreiben(pfad, KonfigKopf::Import) && gesammelt;
    }
    if (ok)
        Meldung(KonfigText::Gespeichert, MB::Information, KonfigText::Fertig);
    else
        Meldung(KonfigText::Fehler, MB::OK, QString());
}

void frmFeldzuordnungSpeichern::cmdDefault_Click()
{
    const int antwort = fragen(true);
    if (antwort != MB::AntwortYes && antwort != MB::AntwortNo) {
        entladen();
        return;
    }
    bool ok = false;
    {
        Sanduhr sanduhr;
        const bool gesammelt = sammeln(antwort == MB::AntwortYes, false);
        ok = KonfigurationsdateiSchreiben(DefaultKonfigurationPfad(), KonfigKopf::Gespeichert) && gesammelt;
    }
    if (ok)
        Meldung(KonfigText::DefaultGespeichert, MB::Information, KonfigText::Fertig);
    else
        Meldung(KonfigText::Fehler, MB::OK, QString());
    entladen();
}

void frmFeldzuordnungSpeichern::cmdZurueck_Click()
{
    entladen();
}

bool frmFeldzuordnungSpeichern::sammeln(bool alles, bool benannt)
{
    ImportFensterBereitstellen();
    frmImport& f = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    auto& m = Modul;
    auto& k = m.Konfiguration;
    bool ok = true;

    for (const int n : {2, 3, 4, 5})
        ImportTextZeileUebernehmen(t, n);
    k[6] = QString::number(m.ZielfeldAnzahl);
    k[7] = QString::number(m.Feldanzahl);
    k[8] = FeldzuordnungText(m.ZielfeldAnzahl);
    ImportTextZeileUebernehmen(t, 9);
    for (const int n : {99, 98, 97})
        ImportTextZeileUebernehmen(t, n);
    if (benannt)
        ImportZeileUebernehmen(f, 100);
    if (!alles)
        return ok;

    const QString zugriff = ListenText(f.lstZugriffGruppen, true);
    const QString gruppen = ListenText(f.lstExportGruppen, true);
    for (int n = 22; n <= 69; ++n) {
        if (n == 48)
            k[n] = zugriff;
        else if (n == 50)
            k[n] = gruppen;
        else
            ImportZeileUebernehmen(f, n);
    }
    k[86] = WorkstationText(f, true, false);
    for (int n = 72; n <= 85; ++n) {
        if (n == 73)
            k[n] = m.ExchangeVersion;
        else if (n == 85)
            ImportZeileUebernehmen(f, n);
        else if (!ImportTextZeileUebernehmen(t, n))
            ok = false; // an Exchange limit that is no whole number
    }
    for (int n = 87; n <= 100; ++n) {
        if (n == 87 || n == 88 || n == 100)
            ImportZeileUebernehmen(f, n);
        else
            ImportTextZeileUebernehmen(t, n);
    }
    k[120] = FlagText(m.PasswoerterVerschluesseln);
    ImportZeileUebernehmen(f, 113);
    ImportZeileUebernehmen(f, 114);
    return ok;
}

void frmFeldzuordnungSpeichern::entladen()
{
    if (FensterRegister::finden(objectName()) == this)
        FensterRegister::entladen(this);
    else
        close();
}
