// Templates and saved defaults of the single-user window: the role templates
// and other templates below Vorlagen, the placeholders put back into the paths
// before saving and on closing, the window state of the last closing and the
// Office 365 defaults in Config/default.cfg.
#include "users/frmUser.h"

#include "app/fensterarten.h"
#include "app/protokolldatei.h"
#include "core/fortschritt.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "users/einzeluserregeln.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString KlassePlatzhalter = QStringLiteral("%Klasse%");
const QString UserPlatzhalter = QStringLiteral("%Username%");
const QString Vorlagenfilter = QStringLiteral("*.vorlage");

// Every occurrence of alt (case counts) by neu; an empty alt replaces nothing.
void ersetzen(QLineEdit* feld, const QString& alt, const QString& neu)
{
    if (alt.isEmpty())
        return;
    QString t = feld->text();
    t.replace(alt, neu, Qt::CaseSensitive);
    feld->setText(t);
}

// Only whole path parts that are alt: a class "e" must not turn "\\srv\homes"
// or a login part "maxa" into a placeholder.
void teileErsetzen(QLineEdit* feld, const QString& alt, const QString& neu)
{
    feld->setText(PfadteileErsetzen(feld->text(), alt, neu));
}

// Only whole RDN values of the container: "OU=7a", never "DC=local".
void rdnErsetzen(QLineEdit* feld, const QString& alt, const QString& neu)
{
    feld->setText(RdnWerteErsetzen(feld->text(), alt, neu));
}

void keineVorlageMelden()
{
    Meldung(QStringLiteral("Konfigurationsdatei noch nicht vorhanden!") + CRLF +
                QStringLiteral("Bitte erst erfassen und speichern"),
            MB::Information, QStringLiteral("Vorlage noch nicht vorhanden"));
}

QString kastenWert(const QCheckBox* kasten)
{
    switch (kasten->checkState()) {
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

// The folder of a file to be written, created when missing.
void ordnerAnlegen(const QString& datei)
{
    QDir().mkpath(QFileInfo(datei).path());
}

} // namespace

QString RollenVorlage(bool schueler)
{
    return ProgrammUnterpfad(schueler ? QStringLiteral("Vorlagen/Schueler.vorlage")
                                      : QStringLiteral("Vorlagen/Lehrer.vorlage"));
}

void frmUser::vorlagenknoepfeVerbinden()
{
    connect(cmdNEU, &QPushButton::clicked, this, &frmUser::cmdNEU_Click);
    connect(cmdOeffnen, &QPushButton::clicked, this, &frmUser::cmdOeffnen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmUser::cmdSpeichern_Click);
    connect(cmdSaveSettings, &QPushButton::clicked, this, &frmUser::cmdSaveSettings_Click);
    for (QPushButton* k : {cmdNEU, cmdOeffnen, cmdSpeichern, cmdSaveSettings})
        k->setEnabled(true);
}

// ---------------------------------------------------------------- loading

void frmUser::VorlageLaden(const QString& datei)
{
    // The start password is never part of a template; a line for it is passed over.
    FormularLadenVon(this, datei);
    AnzeigenameFreigeben();
    TitelSetzen(QStringLiteral("Konfiguration erfolgreich geladen!"));
    for (QLineEdit* f : {txtGeboren, txtVorname, txtNachname, txtLoginname})
        f->clear();
    if (txtHome->text().contains(KlassePlatzhalter, Qt::CaseSensitive))
        txtKlasse->setText(KlassePlatzhalter);
    AbhaengigkeitenAnpassen();
}

void frmUser::cmdNEU_Click()
{
    const bool schueler = optSchueler->isChecked();
    const QString frage =
        schueler ? QStringLiteral("Mit neuem SCHÜLER beginnen?") : QStringLiteral("Mit neuem LEHRER beginnen?");
    if (Meldung(frage, MB::YesNo + MB::Question, QStringLiteral("Vorlage öffnen und neuen Schüler erfassen")) !=
        MB::AntwortYes)
        return;
    const QString datei = RollenVorlage(schueler);
    if (!QFileInfo(datei).isFile()) {
        keineVorlageMelden();
        return;
    }
    VorlageLaden(datei);
}

void frmUser::cmdOeffnen_Click()
{
    if (Meldung(QStringLiteral("Soll die eine andere (eigene) Vorlage geöffnet werden?"), MB::YesNo + MB::Question,
                QStringLiteral("Vorlage mit Pfaden öffnen")) != MB::AntwortYes)
        return;
    // A cancelled dialog answers empty, so nothing chosen earlier is loaded again.
    const QString datei = DateiOeffnenDialog(QStringLiteral("Konfigurationsdatei laden"),
                                             ProgrammUnterpfad(QStringLiteral("Vorlagen/")), Vorlagenfilter);
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        keineVorlageMelden();
        return;
    }
    VorlageLaden(datei);
}

// ---------------------------------------------------------------- saving

void frmUser::NeutralisierenSpeichern()
{
    const QString klasse = txtKlasse->text().trimmed();
    const QString login = txtLoginname->text().trimmed();
    if (!klasse.isEmpty() && klasse != KlassePlatzhalter) {
        rdnErsetzen(txtContainer, klasse, KlassePlatzhalter);
        for (QLineEdit* f : {txtHome, txtProfil, txtTSHomePfad, txtTSProfilPfad})
            ersetzen(f, klasse, KlassePlatzhalter);
        for (int i = 0; i < lstExportGruppen->count(); ++i) {
            QListWidgetItem* eintrag = lstExportGruppen->item(i);
            QString t = eintrag->text();
            t.replace(klasse, KlassePlatzhalter, Qt::CaseSensitive);
            eintrag->setText(t);
        }
    }
    if (!login.isEmpty() && login != UserPlatzhalter)
        for (QLineEdit* f : {txtHome, txtProfil, txtTSHomePfad, txtTSProfilPfad})
            ersetzen(f, login, UserPlatzhalter);
    Meldung(QStringList{QStringLiteral("Pfade wurden neutralisiert!"), QString(), txtHome->text(), txtProfil->text(),
                        txtContainer->text()}
                .join(CRLF));
}

void frmUser::cmdSpeichern_Click()
{
    if (Meldung(QStringLiteral("Sollen die Pfade mit %Username% etc. neutralisiert werden?"),
                MB::YesNoCancel + MB::Question, QStringLiteral("Vor Speicherung verallgemeinern")) == MB::AntwortYes)
        NeutralisierenSpeichern();

    const bool schueler = optSchueler->isChecked();
    const int antwort =
        Meldung(schueler ? QStringLiteral("Soll diese Vorlage für SCHÜLER gespeichert werden?")
                         : QStringLiteral("Soll diese Vorlage für LEHRER gespeichert werden?"),
                MB::YesNoCancel + MB::Question,
                schueler ? QStringLiteral("Vorlage Schüler speichern") : QStringLiteral("Vorlage Lehrer speichern"));
    QString datei;
    if (antwort == MB::AntwortYes)
        datei = RollenVorlage(schueler);
    else if (antwort == MB::AntwortNo)
        // Lower case, so that the open dialog's filter finds the file again.
        datei = FileSave(QStringLiteral("User-Einstellungen speichern unter"), Vorlagenfilter,
                         ProgrammUnterpfad(QStringLiteral("Vorlagen/")), QStringLiteral("vorlage"));
    else
        return;
    if (datei.trimmed().isEmpty())
        return;
    if (QFileInfo::exists(datei) &&
        Meldung(QStringLiteral("Vorhandene Datei überschreiben"), MB::YesNo + MB::Exclamation,
                QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;
    ordnerAnlegen(datei);
    FormularSpeichernUnter(this, datei);
    Meldung(QStringLiteral("Konfiguration erfolgreich gespeichert!"));
}

void frmUser::cmdSaveSettings_Click()
{
    if (Meldung(QStringLiteral("Alle aktuellen Office 365 Einstellungen in die Default-Konfigurationsdatei "
                               "übernehmen?") +
                    CRLF,
                MB::YesNoCancel + MB::Question,
                QStringLiteral("Einstellungen als Default (Standard) speichern")) != MB::AntwortYes)
        return;
    Sanduhr(true);
    // The running program uses the new values at once, whether the file is written or not.
    auto& k = Modul.Konfiguration;
    const QCheckBox* kaesten[] = {chkProxyaddress, chkTargetaddress, chkMailNickname, chkMail, chkUPN};
    const QLineEdit* felder[] = {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN};
    for (int i = 0; i < 5; ++i) {
        k[121 + 2 * i] = kastenWert(kaesten[i]);
        k[122 + 2 * i] = felder[i]->text();
    }
    // The file is replaced whole or not at all; the secret lines stay in the secret store.
    const bool ok = KonfigurationsdateiSchreiben(DefaultKonfigurationPfad(), KonfigKopf::Gespeichert);
    Sanduhr(false);
    if (ok)
        Meldung(QStringLiteral("Default-Konfiguration erfolgreich gespeichert!"), MB::Information,
                QStringLiteral("Fertig"));
    else
        Meldung(QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
    FensterRegister::entladen(QStringLiteral("frmFeldzuordnungSpeichern"));
}

// ---------------------------------------------------------------- closing

void frmUser::NeutralisierenSchliessen()
{
    const QString klasse = txtKlasse->text().trimmed();
    const QString login = txtLoginname->text().trimmed();
    // Whole path parts and whole RDN values only: the saved state must still
    // name the domain and the base folders.
    if (!login.isEmpty()) {
        for (QLineEdit* f : {txtHome, txtProfil})
            teileErsetzen(f, login, UserPlatzhalter);
        for (QLineEdit* f : {txtHome, txtProfil})
            teileErsetzen(f, klasse, KlassePlatzhalter);
        for (QLineEdit* f : {txtTSHomePfad, txtTSProfilPfad})
            teileErsetzen(f, login, UserPlatzhalter);
        for (QLineEdit* f : {txtTSHomePfad, txtTSProfilPfad})
            teileErsetzen(f, klasse, KlassePlatzhalter);
    }
    if (!klasse.isEmpty()) {
        rdnErsetzen(txtContainer, klasse, KlassePlatzhalter);
        for (QLineEdit* f : {txtHome, txtProfil, txtTSHomePfad, txtTSProfilPfad})
            teileErsetzen(f, klasse, KlassePlatzhalter);
    }
}

void frmUser::beimEntladen()
{
    NeutralisierenSchliessen();
    ordnerAnlegen(Formularzustandsdatei(this));
    // A password field: the start password is not written.
    FormularSpeichern(this);
    FensterZeigen(QStringLiteral("frmMain"));
}
