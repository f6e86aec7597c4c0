/*
 * Sets or removes the terminal-server settings of the selected users, with home and profile
 * folders made on request. cmdStart_Click() picks one of two passes, entfernen() or setzen(); both
 * take their options from durchlauf(), add a lambda for one user and hand it to sammelLauf(). In
 * setzen() a user goes through a fixed order: find the account, check the names, fill in the path
 * patterns, check the folders, make them, and only then write the settings. A user who fails a
 * step is logged and skipped while the run goes on.
 */
#include "bulk/frmSammel_Terminalserver.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "bulk/laufwerkspfad.h"
#include "bulk/ordnervergabe.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnername.h"
#include "directory/ordnerschutz.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "directory/terminalserver.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel* zeichen(QWidget* eltern, const char* name, const QString& text, const QColor& farbe)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(farbe.name()));
    return l;
}

// Tells whether a pattern needs the container's name, so that a user with an unusable container is
// refused only when a path would contain it. "\\Server1\TSHomes$\%username%" gives false,
// "\\Server1\TSProfile$\%OU%\%username%" gives true. The comparison is case-sensitive, like the
// replacement in setzen().
bool mitContainer(const QString& muster)
{
    return muster.contains(QLatin1String("%OU%")) || muster.contains(QLatin1String("%Klasse%"));
}

} // namespace

frmSammel_Terminalserver::frmSammel_Terminalserver()
    : SammelFenster({.name = QStringLiteral("frmSammel_Terminalserver"),
                     .titel = QStringLiteral("Terminalservereinstellungen ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Terminalserver"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::EigeneDannZustand})
{
    auto* unterzeile = Beschriftung(
        inhalt, "sevLabel3", QStringLiteral("Terminalserver-Einstellungen für ausgewählte User neu setzen"));
    Hervorheben(unterzeile);
    chkLoeschen =
        Haken(inhalt, "chkLoeschen",
              QStringLiteral("Alle Terminalserver-Einstellungen der gewählten User zurücksetzen (=löschen)"));

    frameEinstellungen = new QGroupBox(QStringLiteral("Terminalserver-Einstellungen:"), inhalt);
    frameEinstellungen->setObjectName(QStringLiteral("frameEinstellungen"));
    QWidget* f = frameEinstellungen;
    optTSerlauben = Option(f, "optTSerlauben", QStringLiteral("Terminalserverlogin erlauben"), true);
    optTSnichterlauben =
        Option(f, "optTSnichterlauben", QStringLiteral("Terminalserverlogin nicht erlauben"));
    picErlaubt = zeichen(f, "picErlaubt", QStringLiteral("✔"), QColor(0, 128, 0));
    picVerboten = zeichen(f, "picVerboten", QStringLiteral("✘"), QColor(192, 0, 0));
    picVerboten->hide();

    auto* home = new QGroupBox(QStringLiteral("Terminalserver Homedirectory"), f);
    txtTSHomePfad = Textfeld(home, "txtTSHomePfad");
    cmbTSDrive = Benannt(new QComboBox(home), "cmbTSDrive");
    cmbTSDrive->setEditable(true);
    cmbTSDrive->setMaximumWidth(70);
    chkTSHomeAnlegen = Haken(home, "chkTSHomeAnlegen", QStringLiteral("anlegen?"), true);
    picTSHomeOK = zeichen(home, "picTSHomeOK", QStringLiteral("✔"), QColor(0, 128, 0));
    picTSHomeNo = zeichen(home, "picTSHomeNo", QStringLiteral("✘"), QColor(192, 0, 0));
    picTSHomeOK->hide();
    picTSHomeNo->hide();
    auto* hl = new QGridLayout(home);
    hl->addWidget(new QLabel(QStringLiteral("Pfad zum Homedirectory:"), home), 0, 0, 1, 4);
    hl->addWidget(txtTSHomePfad, 1, 0, 1, 3);
    hl->addWidget(picTSHomeOK, 1, 3);
    hl->addWidget(picTSHomeNo, 1, 3);
    hl->addWidget(new QLabel(QStringLiteral("Laufwerk:"), home), 2, 0);
    hl->addWidget(cmbTSDrive, 2, 1);
    hl->addWidget(chkTSHomeAnlegen, 2, 2, Qt::AlignRight);
    hl->setColumnStretch(0, 0);
    hl->setColumnStretch(2, 1);

    auto* profil = new QGroupBox(QStringLiteral("Terminalserver Profildirectory"), f);
    txtTSProfilPfad = Textfeld(profil, "txtTSProfilPfad");
    chkTSGemeinsamesProfil =
        Haken(profil, "chkTSGemeinsamesProfil", QStringLiteral("Gemeinsames Profil für alle gewählten User"));
    chkTSProfilanlegen = Haken(profil, "chkTSProfilanlegen", QStringLiteral("anlegen?"), true);
    picTSProfilOK = zeichen(profil, "picTSProfilOK", QStringLiteral("✔"), QColor(0, 128, 0));
    picTSProfilNo = zeichen(profil, "picTSProfilNo", QStringLiteral("✘"), QColor(192, 0, 0));
    picTSProfilOK->hide();
    picTSProfilNo->hide();
    auto* pl = new QGridLayout(profil);
    pl->addWidget(new QLabel(QStringLiteral("Pfad zum Profildirectory:"), profil), 0, 0, 1, 3);
    pl->addWidget(txtTSProfilPfad, 1, 0, 1, 2);
    pl->addWidget(picTSProfilOK, 1, 2);
    pl->addWidget(picTSProfilNo, 1, 2);
    pl->addWidget(chkTSGemeinsamesProfil, 2, 0);
    pl->addWidget(chkTSProfilanlegen, 2, 1, Qt::AlignRight);
    pl->setColumnStretch(0, 1);

    auto* Label6 = Beschriftung(f, "Label6", QStringLiteral("Beispielpfade mit Variablen:"));
    auto* Label7 = Beschriftung(f, "Label7",
                                QStringLiteral("\\\\Server1\\TSHomes$\\%username%") + u'\n' +
                                    QStringLiteral("\\\\Server1\\TSProfile$\\%OU%\\%username%"));
    Label7->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* el = new QGridLayout(f);
    el->addWidget(optTSerlauben, 0, 0);
    el->addWidget(picErlaubt, 0, 1, 2, 1);
    // Both marks lie in the same cell beside the two options, so only one may be visible at a
    // time; the two click handlers keep to that.
    el->addWidget(picVerboten, 0, 1, 2, 1);
    el->addWidget(optTSnichterlauben, 1, 0);
    el->addWidget(home, 2, 0, 1, 2);
    el->addWidget(profil, 3, 0, 1, 2);
    el->addWidget(Label6, 4, 0, 1, 2);
    el->addWidget(Label7, 5, 0, 1, 2);
    el->setColumnStretch(0, 1);

    lblTS = Beschriftung(inhalt, "lblTS",
                         QStringLiteral("Der Terminalserver wird nur ab Version 5.5 unterstützt!"));

    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(unterzeile);
    l->addWidget(chkLoeschen);
    l->addWidget(frameEinstellungen);
    l->addStretch(1);
    l->addWidget(lblTS);
    resize(820, 600);

    connect(chkLoeschen, &QCheckBox::toggled, this, [this] { chkLoeschen_Click(); });
    // When the choice moves, toggled fires for both buttons, once with false and once with true;
    // only the one switched on may set the marks.
    connect(optTSerlauben, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            optTSerlauben_Click();
    });
    connect(optTSnichterlauben, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            optTSnichterlauben_Click();
    });
    rahmenLaden();
    // The restored ticks decide what is shown, as clicks would.
    chkLoeschen_Click();
    // toggled comes only when a state changes. If optTSerlauben is still ticked, as it was built,
    // no signal came, so the handler is called directly.
    optTSerlauben->isChecked() ? optTSerlauben_Click() : optTSnichterlauben_Click();
}

void frmSammel_Terminalserver::eigeneEinrichtung()
{
    cmbTSDrive->clear();
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbTSDrive->addItem(QString(QLatin1Char(c)) + u':');
    cmbTSDrive->setCurrentText(QStringLiteral("H:"));
}

void frmSammel_Terminalserver::chkLoeschen_Click()
{
    frameEinstellungen->setVisible(!chkLoeschen->isChecked());
}

void frmSammel_Terminalserver::optTSerlauben_Click()
{
    picErlaubt->show();
    picVerboten->hide();
}

void frmSammel_Terminalserver::optTSnichterlauben_Click()
{
    picErlaubt->hide();
    picVerboten->show();
}

void frmSammel_Terminalserver::cmdStart_Click()
{
    // Cleared before the first possible return, so that letzteFehlschlaege() does not show logins
    // of an earlier run.
    m_fehlschlaege.clear();
    if (auswahlLeer())
        return;
    Modul.UserAuswahlNeu = false;
    if (chkLoeschen->isChecked()) {
        if (Meldung(QStringLiteral(
                        "Wollen Sie alle Terminalserver-Einstellungen der ausgewählten User entfernen?"),
                    MB::YesNo + MB::Question,
                    QStringLiteral("Reset Terminalserver-Einstellungen")) != MB::AntwortYes)
            return;
        entfernen();
    } else if (!setzen()) {
        // A refused path returns before setzen() has set the wait cursor or shown PB1, so the
        // clean-up below must be skipped. A pass that does run leaves both to that clean-up.
        return;
    }
    QApplication::restoreOverrideCursor();
    PB1->hide();
    if (!anhalten())
        schlussfrage(QStringLiteral("Fertig!"));
}

// Leaves to the lambdas and the caller what the run would otherwise do around them. Without
// binding and SetInfo, each pass binds and saves the account itself; Ende::Nichts leaves the
// closing question to cmdStart_Click(); errors go to the debug log from within the lambdas.
SammelLaufoptionen frmSammel_Terminalserver::durchlauf()
{
    SammelLaufoptionen o;
    o.leertest = SammelLaufoptionen::Leertest::Keiner;
    o.titelAb = 1;
    o.bindung = SammelLaufoptionen::Bindung::Keine;
    o.setInfo = false;
    o.ende = SammelLaufoptionen::Ende::Nichts;
    o.fehlerProtokollieren = false;
    return o;
}

void frmSammel_Terminalserver::entfernen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PB1->show();
    SammelLaufoptionen o = durchlauf();
    o.aendern = [](SammelUser& u) {
        const QString pfad = userPfad(u.login);
        if (pfad != UserNichtGefunden) {
            // The whole value goes, dial-in data included.
            AdsObjekt konto = AdsBinden(pfad);
            // PutEx changes the local property cache and SetInfo writes it to the directory. The
            // && chain keeps SetInfo from running when the binding or PutEx failed.
            if (konto.gueltig() && konto.PutEx(1, QStringLiteral("userParameters"), QVariant()) &&
                !konto.SetInfo())
                Debuglog(QStringLiteral("Fehler beim Löschen der Terminalservereinstellungen für: ") + pfad +
                         QStringLiteral(" - ") + konto.Fehlertext());
        }
        AdsFehlerLoeschen();
    };
    sammelLauf(o);
}

bool frmSammel_Terminalserver::setzen()
{
    const QString homeMuster = txtTSHomePfad->text().trimmed();
    const QString profilMuster = txtTSProfilPfad->text().trimmed();
    // Folders are made only where the file server reaches them; a path only
    // written as a value is not checked.
    const QString titel = QStringLiteral("Terminalservereinstellungen ändern");
    if ((chkTSHomeAnlegen->isChecked() &&
         LaufwerkspfadAbgelehnt(QStringLiteral("Der Pfad zum Homedirectory"), homeMuster, titel)) ||
        (chkTSProfilanlegen->isChecked() &&
         LaufwerkspfadAbgelehnt(QStringLiteral("Der Pfad zum Profildirectory"), profilMuster, titel)))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString laufwerk = cmbTSDrive->currentText();
    Modul.Terminalserver = AdsSystemInformation().DomainDNSName;
    PB1->show();
    // A folder is one user's: never a second one's.
    Ordnervergabe vergabe;
    SammelLaufoptionen o = durchlauf();
    // The lambda captures vergabe, the patterns and the drive by reference. They live on the stack
    // of setzen(), so it may be called only until sammelLauf() below returns. vergabe must outlast
    // the single user, because it remembers which login holds which folder.
    o.aendern = [&](SammelUser& u) {
        const QString& login = u.login;
        // Nothing of the user handled before stands in for this one.
        const QString adsPfad = userPfad(login);
        QString container;
        bool gefunden = false;
        if (adsPfad != UserNichtGefunden) {
            AdsObjekt konto = AdsBinden(adsPfad);
            if (konto.gueltig()) {
                gefunden = true;
                AdsObjekt eltern = AdsBinden(konto.Parent());
                // The container is the parent's name without its prefix: "OU=5a" gives "5a". If
                // the parent cannot be bound, container stays empty while gefunden stays true; the
                // name check below then decides whether that matters for the patterns.
                if (eltern.gueltig())
                    container = eltern.Name().remove(QStringLiteral("OU="));
            }
        }
        AdsFehlerLoeschen();
        if (!gefunden) {
            // An unknown user gets no folders: its paths would miss the class.
            Debuglog(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") +
                     UserNichtGefunden + QStringLiteral(" - ") + login);
            m_fehlschlaege << login;
            return;
        }
        const bool gemeinsam = chkTSGemeinsamesProfil->isChecked();
        // The login must be usable as a folder name in every case, the container only if a pattern
        // that gets filled in asks for it. A shared profile path is used as typed, so placeholders
        // in it do not count.
        if (!OrdnernameGueltig(login) ||
            ((mitContainer(homeMuster) || (!gemeinsam && mitContainer(profilMuster))) &&
             !OrdnernameGueltig(container))) {
            Debuglog(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") + adsPfad +
                     QStringLiteral(" - Container ") + container +
                     QStringLiteral(" kann kein Ordnername sein"));
            m_fehlschlaege << login;
            return;
        }
        const auto einsetzen = [&](QString s) {
            return s.replace(QStringLiteral("%username%"), login)
                .replace(QStringLiteral("%OU%"), container)
                .replace(QStringLiteral("%Klasse%"), container);
        };
        const QString home = einsetzen(homeMuster);
        const QString profil = gemeinsam ? profilMuster : einsetzen(profilMuster);
        // An empty path makes no folder, whatever the tick says; it still goes to
        // TerminalserverSetzen() as an empty value.
        const bool homeAnlegen = !home.isEmpty() && chkTSHomeAnlegen->isChecked();
        const bool profilAnlegen = !profil.isEmpty() && chkTSProfilanlegen->isChecked();
        // The folders get recursive rights: a base, a drive or a share's folder
        // would give the user everybody's data. A shared profile is no user's own.
        QString schutz;
        // Both folders are checked before either is made, so a refused profile folder does not
        // leave a new home folder behind. The profile is checked only if the home folder passed,
        // and schutz holds the first refusal.
        if (homeAnlegen)
            schutz = ordnerschutz(home, login, &vergabe);
        // A shared profile is checked without login and without vergabe: all users of the run name
        // the same folder, and with vergabe the second user would be refused.
        if (schutz.isEmpty() && profilAnlegen)
            schutz =
                gemeinsam ? ordnerschutz(profil, QString(), nullptr) : ordnerschutz(profil, login, &vergabe);
        if (!schutz.isEmpty()) {
            Debuglog(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") + adsPfad +
                     QStringLiteral(" - ") + schutz);
            m_fehlschlaege << login;
            return;
        }

        // The folders first: settings that name a folder not made (or
        // without the user's rights) are not written.
        QString ordnerFehler;
        if (homeAnlegen) {
            // Recorded before the folder is made, so it stays with this login even if making it or
            // setting its rights fails; a later user with the same path is then refused by
            // ordnerschutz(). A home pattern without placeholders therefore serves one user of the
            // run at most.
            vergabe.vergeben(home, login);
            ordnerFehler = ordnerAnlegen(home, login);
        }
        // Skipped when the home folder failed, so no profile folder is made for a user who gets no
        // settings.
        if (ordnerFehler.isEmpty() && profilAnlegen) {
            if (!gemeinsam)
                vergabe.vergeben(profil, login);
            ordnerFehler = ordnerAnlegen(profil, login);
        }
        // The login is not added to m_fehlschlaege here, because ordnerAnlegen() has already
        // entered it.
        if (!ordnerFehler.isEmpty()) {
            Debuglog(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") + adsPfad +
                     QStringLiteral(" - ") + ordnerFehler + QStringLiteral(" - Einstellungen nicht gesetzt"));
            return;
        }
        const QString ergebnis =
            TerminalserverSetzen(adsPfad, home, profil, laufwerk, optTSerlauben->isChecked());
        if (ergebnis == QLatin1String("OK"))
            Debuglog(QStringLiteral("Terminalservereinstellungen erfolgreich gesetzt für: ") + adsPfad);
        else
            Debuglog(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") + adsPfad +
                     QStringLiteral(" - ") + ergebnis);
    };
    sammelLauf(o);
    return true;
}

// Tests in two steps: OrdnerGeschuetzt() judges the path itself, then, if it has no objection and
// vergabe is given, the folders already assigned in this run are asked. vergabe is only read;
// recording the folder is the caller's step once both folders have passed.
QString frmSammel_Terminalserver::ordnerschutz(const QString& pfad, const QString& login,
                                               const Ordnervergabe* vergabe)
{
    QString grund = OrdnerGeschuetzt(pfad, login);
    if (grund.isEmpty() && vergabe)
        grund = vergabe->pruefen(pfad, login);
    if (grund.isEmpty())
        return {};
    return QStringLiteral("Ordner ") + pfad + QStringLiteral(" wird nicht verwendet (") + grund +
           QStringLiteral(")");
}

QString frmSammel_Terminalserver::ordnerAnlegen(const QString& pfad, const QString& login)
{
    // This text is only logged and quoted. Whether the folder is there is asked of the file server
    // below, so a folder that existed before counts as success too.
    const QString angelegt = OrdnerAnlegen(pfad);
    Debuglog(pfad + QStringLiteral(" - ") + angelegt);
    // The fixed rights, each one call with the folder as a value (a blank in
    // the path is no separator); each logs its command and its outcome.
    const QString D = Modul.Domaene;
    const QString grant = QStringLiteral(" /dir /grant");
    const QString set = QStringLiteral(" /dir /set");
    // A braced list is evaluated from left to right, so the three calls run in this order, and a
    // failed one does not stop the next. The administrators' group is named by its SID, which does
    // not depend on the language of the server.
    const QStringList ergebnisse = {
        VerzeichnisrechteSetzen(pfad, D + QStringLiteral("\\Administrator"), QStringLiteral(" /full"), grant,
                                true),
        VerzeichnisrechteSetzen(pfad, D + u'\\' + login, QStringLiteral(" /change"), set, false),
        VerzeichnisrechteSetzen(pfad, Sid::Administratoren, QStringLiteral(" /full /sid"), set, false)};
    // A school has one of the two teacher groups: the other one's refusal is
    // expected, and each result is in the debug log.
    std::ignore =
        VerzeichnisrechteSetzen(pfad, D + QStringLiteral("\\Lehrer"), QStringLiteral(" /change"), set, false);
    std::ignore = VerzeichnisrechteSetzen(pfad, D + QStringLiteral("\\lg_Lehrer"), QStringLiteral(" /change"),
                                          set, false);
    // A folder without the user's and the administrators' rights is a failure of the user's run.
    QString fehler;
    if (!DateiserverAktiv().ordnerExistiert(pfad))
        fehler = QStringLiteral("Ordner ") + pfad + QStringLiteral(" nicht angelegt") +
                 (angelegt.isEmpty() ? QString() : QStringLiteral(" (") + angelegt + QStringLiteral(")"));
    // The first error is kept: a missing folder outranks a rights error, and of the results "OK",
    // "x", "y" the text names "x". All three count, the Administrator account's included.
    for (const QString& r : ergebnisse)
        if (r != QLatin1String("OK") && fehler.isEmpty())
            fehler = QStringLiteral("Rechte auf ") + pfad + QStringLiteral(" nicht gesetzt (") + r +
                     QStringLiteral(")");
    if (!fehler.isEmpty() && !m_fehlschlaege.contains(login))
        m_fehlschlaege << login;
    return fehler;
}
