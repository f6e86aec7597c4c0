/*
 * Sets passwords and three password options for the chosen users. The constructor builds the
 * controls and eigeneEinrichtung fills them from the configuration; the click handlers then keep
 * the enabled controls in step with the choices. cmdStart_Click first checks the input and asks
 * about empty passwords, then goes over the users up to four times: once for the password, if
 * wanted, and once for each option. The passes share one failure list, so a user counts once
 * however many of them fail. A stop skips the remaining passes, and both endings close the
 * password log and remember the result.
 */
#include "bulk/frmSammel_Passwort.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/steuerelemente.h"
#include "core/debuglog.h"
#include "core/loginname.h"
#include "core/meldung.h"
#include "core/passwort.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/passwortoptionen.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"

#include <QApplication>
#include <QCheckBox>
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

#include <functional>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString kErfolg = QStringLiteral("erfolgreich gesetzt!");
const QString kFehlerLog = QStringLiteral("FEHLER - nicht gesetzt!");

// Works on a copy of the palette. setColor without a colour group changes the active, inactive and
// disabled colours alike, so the label keeps the given colour whether it is enabled or not.
void farbe(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The text of a configuration entry read as a whole number: true when not 0.
bool alsSchalter(const QString& eintrag)
{
    // The words True and Wahr count in any letter case. Otherwise " 1 " and "-1" give true, while
    // "0", an empty entry or any other word give false, because toInt returns 0 for text that is
    // not a number.
    const QString t = eintrag.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("Wahr"), Qt::CaseInsensitive) == 0)
        return true;
    return t.toInt() != 0;
}

} // namespace

frmSammel_Passwort::frmSammel_Passwort()
    : SammelFenster({.name = QStringLiteral("frmSammel_Passwort"),
                     .titel = QStringLiteral("Passwortoptionen ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Passwörter"),
                     .entladen = SammelEntladen::A,
                     .laden = SammelLaden::NurEigene})
{
    QLabel* unter = Beschriftung(inhalt, "lblSubHeader",
                                 QStringLiteral("Passwortoptionen für ausgewählte User neu setzen"));
    Hervorheben(unter);

    Frame19 = new QGroupBox(QStringLiteral("    Neues Passwort für die User setzen"), inhalt);
    Frame19->setObjectName(QStringLiteral("Frame19"));
    chkPasswort = Haken(Frame19, "chkPasswort", QString());
    lbl3 = Beschriftung(Frame19, "lbl3", QStringLiteral("Achtung! Gilt für alle gewählten User"));
    Hervorheben(lbl3);
    // The six radio buttons in Frame19 have the same parent, so Qt allows one of them at a time.
    // cmdStart_Click relies on this when it tests them one after the other.
    optKomplex =
        Option(Frame19, "optKomplex",
               QStringLiteral("komplex (Gross- und Kleinbuchstaben, Sonderzeichen und Zahlen)"), true);
    optAlpha = Option(Frame19, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"));
    optZahlen = Option(Frame19, "optZahlen", QStringLiteral("nur Zahlen"));
    optBuchstaben = Option(Frame19, "optBuchstaben", QStringLiteral("nur Buchstaben"));
    txtZeichen = Textfeld(Frame19, "txtZeichen");
    txtZeichen->setMaximumWidth(50);
    txtSonderzeichen = Textfeld(Frame19, "txtSonderzeichen");
    lbl4 = Beschriftung(Frame19, "lbl4", QStringLiteral("Nur diese Sonderzeichen verwenden: ............."));
    chkVermeiden =
        Haken(Frame19, "chkVermeiden", QStringLiteral("Verwechselbare Zeichen (iI1l oO0 ;:) vermeiden"));
    txtVermeiden = Textfeld(Frame19, "txtVermeiden");
    lbl5 = Beschriftung(Frame19, "lbl5",
                        QStringLiteral("Diese Zeichen vermeiden:..............................."));
    optFest = Option(Frame19, "optFest", QStringLiteral("Festes Passwort (vorgegeben für alle):"));
    txtPasswort = Textfeld(Frame19, "txtPasswort");
    optGeburtsdatum =
        Option(Frame19, "optGeburtsdatum",
               QStringLiteral("Geburtsdatum als Passwort setzen  (nur wenn beim Import angegeben!)"));
    auto* p = new QGridLayout(Frame19);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(chkPasswort);
    kopf->addWidget(lbl3, 1);
    p->addLayout(kopf, 0, 0, 1, 3);
    p->addWidget(
        Beschriftung(Frame19, "Label1", QStringLiteral("Per Zufallsgenerator generierte Passwörter:")), 1, 0,
        1, 3);
    p->addWidget(optKomplex, 2, 0, 1, 3);
    p->addWidget(optAlpha, 3, 0, 1, 3);
    p->addWidget(optZahlen, 4, 0, 1, 3);
    p->addWidget(optBuchstaben, 5, 0, 1, 3);
    auto* laenge = new QHBoxLayout;
    laenge->addWidget(txtZeichen);
    laenge->addWidget(Beschriftung(Frame19, "Label21", QStringLiteral("Zeichen lang")));
    laenge->addStretch(1);
    p->addLayout(laenge, 6, 0, 1, 3);
    p->addWidget(lbl4, 7, 0);
    p->addWidget(txtSonderzeichen, 7, 1, 1, 2);
    p->addWidget(chkVermeiden, 8, 0, 1, 3);
    p->addWidget(lbl5, 9, 0);
    p->addWidget(txtVermeiden, 9, 1, 1, 2);
    p->addWidget(optFest, 10, 0);
    p->addWidget(txtPasswort, 10, 1, 1, 2);
    p->addWidget(optGeburtsdatum, 11, 0, 1, 3);

    auto* optionen = new QGroupBox(QStringLiteral("Sonstige Passwortoptionen:"), inhalt);
    optionen->setObjectName(QStringLiteral("Frame7"));
    chkPW_laeuftnieab = Haken(optionen, "chkPW_laeuftnieab", QStringLiteral("Passwörter laufen nie ab"));
    chkPW_aendern = Haken(optionen, "chkPW_aendern", QStringLiteral("Benutzer dürfen Passwort nicht ändern"));
    chkPW_naechstesLogin = Haken(optionen, "chkPW_naechstesLogin",
                                 QStringLiteral("Benutzer müssen Passwort beim nächsten Login ändern"), true);
    auto* o = new QVBoxLayout(optionen);
    o->addWidget(chkPW_laeuftnieab);
    o->addWidget(chkPW_aendern);
    o->addWidget(chkPW_naechstesLogin);

    auto* server = new QGroupBox(QStringLiteral("Domäne / Server:"), inhalt);
    server->setObjectName(QStringLiteral("Frame5"));
    txtRechner = Textfeld(server, "txtRechner");
    Command10 = Knopf(server, "Command10", QStringLiteral("Suchen"));
    auto* s = new QHBoxLayout(server);
    s->addWidget(txtRechner, 1);
    s->addWidget(Command10);

    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(unter);
    l->addWidget(Frame19);
    l->addWidget(optionen);
    l->addWidget(server);
    l->addStretch(1);

    // The bar belongs to the frame and appears only once a run has passed its input checks.
    PB1->hide();
    passwortSteuerelementeFreigeben(false);
    // Needs its own call because passwortSteuerelementeFreigeben leaves this field out: it is
    // opened by choosing the fixed password, not by ticking the password box.
    txtPasswort->setEnabled(false);

    // clicked is emitted for the user's clicks and not for setChecked, so the handlers below can
    // change a box without starting each other.
    connect(chkPasswort, &QCheckBox::clicked, this, [this] { chkPasswort_Click(); });
    connect(optFest, &QRadioButton::clicked, this, [this] { optFest_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // A user who must change the password at the next logon can neither be
    // kept from changing it nor keep it for ever; the box ticked first wins.
    connect(chkPW_aendern, &QCheckBox::clicked, this, [this] {
        if (chkPW_naechstesLogin->isChecked())
            chkPW_aendern->setChecked(false);
    });
    connect(chkPW_laeuftnieab, &QCheckBox::clicked, this, [this] {
        if (chkPW_naechstesLogin->isChecked())
            chkPW_laeuftnieab->setChecked(false);
    });
    connect(chkPW_naechstesLogin, &QCheckBox::clicked, this, [this] {
        if (chkPW_aendern->isChecked())
            chkPW_naechstesLogin->setChecked(false);
    });
    // Stays at the end, because the set-up it starts writes into fields that must exist by then.
    rahmenLaden();
}

void frmSammel_Passwort::eigeneEinrichtung()
{
    // Uses the button's handler, so opening the window and pressing the button fill the domain
    // field in the same way.
    Command10_Click();
    txtSonderzeichen->setText(Modul.Konfiguration[133]);
    // The configured length is entered although the password box is still clear; chkPasswort_Click
    // keeps it when the box is ticked, unless it is 0.
    txtZeichen->setText(Modul.Konfiguration[59]);
    txtVermeiden->setText(Modul.Konfiguration[134]);
    chkVermeiden->setChecked(alsSchalter(Modul.Konfiguration[132]));
}

void frmSammel_Passwort::Command10_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    // Replaces whatever was typed in the field with the program's domain.
    txtRechner->setText(Modul.Domaene);
}

void frmSammel_Passwort::passwortSteuerelementeFreigeben(bool an)
{
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which no common type would be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtZeichen, optAlpha, optZahlen, optBuchstaben, optFest, optKomplex,
                                         optGeburtsdatum, txtSonderzeichen, chkVermeiden, txtVermeiden})
        w->setEnabled(an);
    // The labels are not disabled but recoloured by hand, so the grey is taken from the window's
    // own disabled palette to match the controls beside them.
    const QColor grau = palette().color(QPalette::Disabled, QPalette::WindowText);
    farbe(lbl3, an ? QColor(255, 0, 0) : grau);
    farbe(lbl4, an ? QColor(0, 0, 0) : grau);
    farbe(lbl5, an ? QColor(0, 0, 0) : grau);
}

void frmSammel_Passwort::chkPasswort_Click()
{
    if (chkPasswort->isChecked()) {
        // A usable length is kept, so "12" stays, while "0", an empty field or letters convert to
        // 0 and become "8".
        if (txtZeichen->text().trimmed().toInt() == 0)
            txtZeichen->setText(QStringLiteral("8"));
        passwortSteuerelementeFreigeben(true);
        return;
    }
    // Clearing the box overwrites the length. A typed 12 is gone after that, and ticking the box
    // again starts from 8.
    txtZeichen->setText(QStringLiteral("0"));
    passwortSteuerelementeFreigeben(false);
    txtPasswort->setEnabled(false);
}

void frmSammel_Passwort::optFest_Click()
{
    txtPasswort->setEnabled(true);
    txtPasswort->setFocus();
    // Shown after the focus has moved, so that typing can start in the field once the message is
    // closed. The text is not checked here; cmdStart_Click asks again if it is empty.
    Meldung(QStringLiteral("Bitte Kennwort erfassen!\r\n(Leeres Kennwort löscht ev. vorhandene Kennwörter)"),
            MB::OK, QString());
}

void frmSammel_Passwort::cmdAuswahlAendern_Click()
{
    // Cleared before the frame's handler runs, so a flag that is set afterwards was set during
    // that call.
    Modul.AD_Geaendert = false;
    SammelFenster::cmdAuswahlAendern_Click();
}

void frmSammel_Passwort::cmdStart_Click()
{
    // Collects the outcome for laufMerken. The early returns below leave before that call, so a
    // start that was refused or called off does not replace the remembered result.
    SammelErgebnis erg;
    const int n = lstUser->count();
    erg.anzahl = n;
    if (auswahlLeer())
        return;
    Modul.UserAuswahlNeu = false;

    PasswortlogSchreiber log(true);
    const bool mitPasswort = chkPasswort->isChecked();
    // An empty or non-numeric length reads as 0 and therefore leads to the question about an empty
    // password.
    const int laenge = txtZeichen->text().trimmed().toInt();
    QString fest;
    if (mitPasswort) {
        // The question is only reached when the length is 0, and any answer but Yes ends the start
        // before anything has been changed.
        if (laenge == 0 &&
            Meldung(QStringLiteral("Wollen Sie wirklich ein leeres (Länge = 0) Passwort setzen?"),
                    MB::YesNo + MB::Question, QStringLiteral("Passwort mit Länge 0")) != MB::AntwortYes)
            return;
        if (optFest->isChecked()) {
            // Blanks around the fixed password are dropped, so a text of blanks alone counts as
            // empty and is asked about. The same value is used for all users of the run.
            fest = txtPasswort->text().trimmed();
            if (fest.isEmpty() &&
                Meldung(QStringLiteral("Wollen Sie wirklich ein leeres Passwort setzen?"),
                        MB::YesNo + MB::Question, QStringLiteral("Ohne Passwort")) != MB::AntwortYes)
                return;
        }
        // Complex passwords need a special character to draw from.
        if (optKomplex->isChecked() && laenge > 0 && txtSonderzeichen->text().trimmed().isEmpty()) {
            Meldung(QStringLiteral("Bitte die Sonderzeichen für komplexe Passwörter angeben!"),
                    MB::OK + MB::Exclamation, QStringLiteral("Fehler in Eingabe"));
            txtSonderzeichen->setFocus();
            return;
        }
    }

    // The number of users is read once at the start; the bar and the failure list are both sized
    // by it.
    PB1->setRange(0, n);
    PB1->setValue(0);
    PB1->show();
    frmProtokoll& prot = Form<frmProtokoll>();
    prot.fortschrittMaximumSetzen(n);
    // Set only after the input checks, so it tells a real run from a refused start.
    erg.gelaufen = true;

    // A user fails once, whichever of the passes failed at it.
    QList<bool> fehlgeschlagen(n, false);
    int fehlerzahl = 0;
    QStringList beschreibungen;
    // Counts users but keeps each message. A user who fails at the password and at two options
    // adds 1 to fehlerzahl and three lines to beschreibungen. The index must be below n, the size
    // fixed at the start.
    const auto scheitern = [&](int i, const QString& text) {
        if (!fehlgeschlagen[i]) {
            fehlgeschlagen[i] = true;
            ++fehlerzahl;
        }
        beschreibungen << text;
    };
    // Each pass goes over the users in the frame's run: the list shows the
    // user, PB1 counts from 1.
    SammelLaufoptionen durchgang;
    // A template that each pass copies and completes with its own step. The steps bind and commit
    // themselves, so the frame does neither, and its ending is switched off because the summary
    // comes once, after the last pass.
    durchgang.leertest = SammelLaufoptionen::Leertest::Keiner;
    durchgang.maximumZusatz = 0;
    durchgang.wertZusatz = 1;
    durchgang.titelAb = -1;
    durchgang.bindung = SammelLaufoptionen::Bindung::Keine;
    durchgang.setInfo = false;
    durchgang.ende = SammelLaufoptionen::Ende::Nichts;
    durchgang.fehlerProtokollieren = false;

    // Without a new password the result list is not prepared at all; failures of the options then
    // appear only in the debug log and the closing messages.
    if (mitPasswort) {
        prot.listeVorbereiten(QStringList{QStringLiteral("Loginname"), QStringLiteral("Klasse/Gruppe"),
                                          QStringLiteral("Passwort"), QStringLiteral("Nachname"),
                                          QStringLiteral("Vorname"), QStringLiteral("Geboren"),
                                          QStringLiteral("Meldung")});
        // Komplex is also the value left when a fixed password or the date of birth is chosen, but
        // the step below does not use it in those cases.
        QString modus = QStringLiteral("Komplex");
        if (optAlpha->isChecked())
            modus = QStringLiteral("Alpha");
        else if (optZahlen->isChecked())
            modus = QStringLiteral("Zahlen");
        else if (optBuchstaben->isChecked())
            modus = QStringLiteral("Buchstaben");
        // Read once before the pass, so that the whole pass works with one domain.
        const QString domaene = txtRechner->text();

        SammelLaufoptionen o = durchgang;
        o.titelAb = 1;
        // Captures the surrounding locals by reference and so must not outlive cmdStart_Click. The
        // user's index ties the step to the failure list.
        o.aendern = [&](SammelUser& u) {
            const int i = u.index;
            AdsFehlerLoeschen();
            QString passwort;
            // Only a generated password can turn this false. With length 8 and an empty result the
            // user fails with a message; with length 0 the empty password is allowed, because the
            // question at the start was answered with Yes. The fixed password and the date of
            // birth have checks of their own.
            bool erzeugt = true;
            if (optFest->isChecked()) {
                passwort = fest;
            } else if (!optGeburtsdatum->isChecked()) {
                passwort = modus == u"Komplex" ? PasswortGenerieren(modus, laenge, txtSonderzeichen->text(),
                                                                    Modul.Konfiguration[134])
                                               : PasswortGenerieren(modus, laenge, QString(), QString());
                // An empty password where one was asked for is never set.
                erzeugt = laenge <= 0 || !passwort.isEmpty();
            }
            const QString login = u.login;
            // The index starts at 0 and the display at 1, so the last user brings the progress to
            // its maximum n.
            prot.fortschrittSetzen(i + 1);
            prot.infoSetzen(login + QStringLiteral(" in Bearbeitung ..."));

            QString fehler;
            // The account is bound twice: through WinNT to set the password, and further down
            // through LDAP to read the names for the result row. Only a failure of the WinNT
            // binding is an error at this point.
            const QString winntPfad = WinntUserPfad(domaene, login);
            AdsObjekt konto;
            if (winntPfad.isEmpty()) {
                fehler = UserNichtGefunden;
            } else {
                konto = AdsBinden(winntPfad);
                if (!konto.gueltig())
                    fehler = konto.Fehlertext().isEmpty() ? UserNichtGefunden : konto.Fehlertext();
            }
            QString klasse, vorname, nachname, geboren;
            // Kept apart from the text so that a missing or empty employeeID can be reported
            // instead of being set as an empty password.
            bool geborenGelesen = false;
            // Skipped after a failed binding or for a name that is not allowed. The name columns
            // then stay empty, which alone does not make the user fail.
            if (fehler.isEmpty() && KontonameZulaessig(login)) {
                const QString pfad = userPfad(login);
                if (pfad != UserNichtGefunden) {
                    AdsObjekt ldap = AdsBinden(pfad);
                    if (ldap.gueltig()) {
                        vorname = ldap.Get(QStringLiteral("givenName")).toString();
                        nachname = ldap.Get(QStringLiteral("sn")).toString();
                        const QVariant id = ldap.Get(QStringLiteral("employeeID"));
                        geborenGelesen = id.isValid() && !id.toString().isEmpty();
                        geboren = id.toString();
                    }
                }
                klasse = OUvonUser(login);
                // Errors left by these extra lookups are cleared, so they do not mix with those of
                // setting the password.
                AdsFehlerLoeschen();
            }
            // From here each step runs only while fehler is empty, so the first cause is the one
            // reported and the password is not set after an earlier failure.
            if (fehler.isEmpty() && optGeburtsdatum->isChecked()) {
                if (geborenGelesen)
                    passwort = geboren;
                else
                    fehler = QStringLiteral("Kein Geburtsdatum (employeeID) beim User gespeichert");
            }
            if (fehler.isEmpty() && !erzeugt)
                fehler = QStringLiteral("Kein Passwort erzeugt");
            // The || stops at the first failure, so SetInfo is not called after a refused
            // password, and the text is read from the same object.
            if (fehler.isEmpty() && (!konto.SetPassword(passwort) || !konto.SetInfo()))
                fehler = konto.Fehlertext();

            if (fehler.isEmpty()) {
                prot.zeileHinzufuegen(login, 3,
                                      {klasse, passwort, nachname, vorname, geboren, QStringLiteral("o.k.")});
                log.schreiben(login, passwort, kErfolg, Modul.PasswoerterVerschluesseln);
                // Either branch adds one entry per user to the result: OK here, the error text in
                // the other.
                erg.user.append({login, QStringLiteral("OK")});
            } else {
                scheitern(i, login + QStringLiteral(": ") + fehler);
                prot.fehlerSetzen(fehlerzahl);
                prot.zeileHinzufuegen(login, 2, {klasse, passwort, nachname, vorname, geboren, fehler});
                log.schreiben(login, passwort, kFehlerLog, Modul.PasswoerterVerschluesseln);
                // Line breaks inside the error are replaced by blanks, so the message stays on one
                // line in the debug log.
                Debuglog(QStringLiteral("Sammeländerung Passwörter: Passwort nicht gesetzt bei User ") +
                         login + QStringLiteral(" - ") + QString(fehler).replace(CrLf, QStringLiteral(" ")));
                erg.user.append({login, fehler});
            }
            prot.neuZeichnen();
            AdsFehlerLoeschen();
        };
        sammelLauf(o);
    }

    // The three options for every user: a ticked box sets, a clear one clears.
    const auto optionspass = [&](const QString& name, bool an,
                                 const std::function<AdsFehler(const QString&)>& setzen) {
        // Tested before each option pass, so a stop during the password pass leaves out all three
        // options, and a stop during the first option leaves out the other two.
        if (anhalten())
            return;
        SammelLaufoptionen o = durchgang;
        // The step knows nothing about the option itself. setzen does the work for one login and
        // reports through AdsFehler, which lets the three options share counting, logging and
        // title.
        o.aendern = [&](SammelUser& u) {
            const int i = u.index;
            const QString& login = u.login;
            const AdsFehler f = setzen(login);
            if (!f.ok()) {
                const QString text = QStringLiteral("Passwortoption '") + name + QStringLiteral("' für ") +
                                     login + QStringLiteral(" nicht gesetzt: ") + f.text;
                scheitern(i, text);
                Debuglog(QStringLiteral("Sammeländerung Passwörter: ") + text);
            } else if (an) {
                // The title names the option only when it has been set; clearing it successfully
                // leaves the title as it was.
                titelSetzen(QStringLiteral("Setze Passwortoption '") + name + QStringLiteral("' für ") +
                            login);
            }
            AdsFehlerLoeschen();
        };
        sammelLauf(o);
    };
    // Each box is read just before its own pass and captured by value, so the users of one pass
    // get the same setting.
    const bool nieAb = chkPW_laeuftnieab->isChecked();
    optionspass(QStringLiteral("Läuft nie ab"), nieAb,
                [nieAb](const QString& login) { return PasswortLaeuftNieAb(Modul.Domaene, login, nieAb); });
    const bool muss = chkPW_naechstesLogin->isChecked();
    optionspass(QStringLiteral("Muss beim nächsten Login ändern"), muss, [muss](const QString& login) {
        return PasswortMussGeaendertWerden(Modul.Domaene, login, muss);
    });
    const bool kann = chkPW_aendern->isChecked();
    optionspass(QStringLiteral("Kann nicht ändern"), kann, [kann](const QString& login) {
        // A user who cannot be found is not handed on under a cut path.
        const QString pfad = userPfad(login);
        // Returned as an ordinary AdsFehler, so the pass counts and logs a missing user like a
        // refused change.
        if (pfad == UserNichtGefunden)
            return AdsFehlerMachen(AdsHr::BenutzerFehlt, UserNichtGefunden);
        // Needs the distinguished name alone, so the path is taken apart first, whereas the other
        // two options are given domain and login.
        return PasswortKannNichtAendern(AdsPfadZerlegen(pfad).dn, login, kann);
    });

    if (anhalten()) {
        // Stopped during the run: no summary, but the passwords set so far
        // are shown (the result window is their only display).
        if (mitPasswort) {
            prot.abschliessen(QStringLiteral("Bearbeitung abgebrochen!"));
            prot.zeigen();
        }
        // This exit closes the log and remembers the run just as the normal one does; the result
        // keeps the failures counted up to the stop.
        log.schliessen();
        erg.fehler = fehlerzahl;
        laufMerken(erg);
        return;
    }
    QString summe;
    if (mitPasswort) {
        summe = QStringLiteral("Passwort und -optionen für ");
        prot.abschliessen(QStringLiteral("Bearbeitung abgeschlossen!"));
        prot.zeigen();
        prot.abschliessen(QStringLiteral("Bearbeitung abgeschlossen!"));
    } else {
        // The form was fetched for its progress display but holds no list in this case, so it is
        // unloaded instead of shown, and the focus goes to the cancel button.
        summe = QStringLiteral("Passwortoptionen für ");
        FensterRegister::entladen(&prot);
        cmdCancel->setFocus();
    }
    // n is the size of the selection, failed users included. With 25 users of whom 2 failed, the
    // text names 25 User and, on the next line, 2 Fehler.
    summe += QString::number(n) + QStringLiteral(" User neu gesetzt!") + CrLf + QString::number(fehlerzahl) +
             QStringLiteral(" Fehler aufgetreten");
    log.schliessen();
    PB1->hide();
    erg.fehler = fehlerzahl;
    // Remembered before the messages, so the result is already in place while they wait for an
    // answer.
    laufMerken(erg);
    Meldung(summe, MB::Information, QStringLiteral("Sammeländerung"));
    // Appears only after a failure. It can hold more lines than the number of errors in the
    // summary, since one user may have failed in several passes.
    if (!beschreibungen.isEmpty())
        Meldung(beschreibungen.join(CrLf), MB::Critical, QStringLiteral("Fehlerbeschreibung:"));
}
