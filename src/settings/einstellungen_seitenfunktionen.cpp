// The settings window's side functions: the two character proposals, the
// quota and terminal-server switches, the help buttons, the Office 365
// default patterns and toggle, the quota window and the two container
// pickers. None of them writes a settings variable, the configuration or a
// file; the values become settings when the window is saved.
#include "settings/frmEinstellungen.h"

#include "app/fensterarten.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Joins the sentences of the longer help texts, so that each starts on a line of its own.
const QString CRLF = QStringLiteral("\r\n");

// Routing domain of the school's Office 365 tenant and the two example
// domains of the help texts: neutral names of ours.
const QString MandantenSuffix = QStringLiteral("mail.schule.de");
// Example domain that schlusssatz() names as not working; it is text for the reader and is
// compared with nothing.
const QString BeispielLokal = QStringLiteral("@schule.local");
const QString BeispielOeffentlich = QStringLiteral("@schule.de");

// The same string goes to FensterartBekannt, FensterZeigen and FensterHolen. If one of these three
// names does not match a known window kind, the buttons that open it stay disabled.
const QString HilfeFenster = QStringLiteral("frmHilfe");
const QString AuswahlFenster = QStringLiteral("frmDirectoryAuswahl");
const QString QuotaFenster = QStringLiteral("frmQuota");

// Sets the text of a control found by name, whatever kind of text control it is.
void textSetzen(QWidget* fenster, const char* name, const QString& text)
{
    // A null window is accepted, so callers can pass the result of FensterHolen unchecked. The
    // search takes in nested children. The name is read as Latin-1, which fits the plain ASCII
    // names passed here.
    QWidget* w = fenster ? fenster->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    // An absent control is passed over in silence; the caller's other texts are still set.
    if (!w)
        return;
    // QPlainTextEdit and QTextEdit are not related by inheritance, so each needs its own cast.
    // Both get setPlainText, which keeps words in angle brackets visible where HTML parsing would
    // swallow them as tags. A widget of another kind gets its text property set.
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* f = qobject_cast<QLineEdit*>(w))
        f->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else
        w->setProperty("text", text);
}

// Opens the shared help window modeless (reusing an open one) and puts the
// text and heading into it.
void hilfeZeigen(const QString& ueberschrift, const QString& text)
{
    // If the window cannot be shown there is nothing to fill, and the click has no further effect.
    if (!FensterZeigen(HilfeFenster))
        return;
    // The texts are set on every call, so a window left open by another help button gets the new
    // text and heading in place of the old ones.
    QWidget* h = FensterHolen(HilfeFenster);
    textSetzen(h, "txtAusgabe", text);
    textSetzen(h, "lblHeader", ueberschrift);
}

// Opens the container picker for the caller tag with its two labels.
void containerWaehlen(const QString& aufrufer, const QString& info)
{
    // The tag is set first, so it is already in place while the picker opens. It is not taken back
    // when opening fails.
    Modul.AufrufendesFormular = aufrufer;
    if (!FensterZeigen(AuswahlFenster))
        return;
    QWidget* a = FensterHolen(AuswahlFenster);
    textSetzen(a, "lblInfo", info);
    // Both callers get the same form name here; user and group choice differ in the tag and in
    // lblInfo.
    textSetzen(a, "lblFormular", QStringLiteral("frmEinstellungen"));
}

QString schlusssatz()
{
    return QStringLiteral(" ") + BeispielLokal + QStringLiteral(" geht nicht, ") + BeispielOeffentlich +
           QStringLiteral(" geht, muss aber vom Hosting-Administrator der Internetdomäne mit DNS-MX-Einträgen bei "
                          "Microsoft angemeldet werden.");
}

// One help button with what it shows. seitenfunktionenVerbinden ties each entry to the button of
// that name, so a further help button in the form needs just one more entry in hilfetexte().
struct Hilfe {
    // Object name of the button in UTF-8, as some names hold umlauts (cmdPasswortlänge,
    // cmdRücksetzung). It points to a string literal and so needs no owner.
    const char* knopf;
    QString ueberschrift;
    QString text;
};

// Builds the list anew on each call; its one caller walks it once and copies out what the click
// handlers need. The ranges in the texts, such as 0 to 24 passwords, inform the reader and are not
// enforced here.
QList<Hilfe> hilfetexte()
{
    return {
        {"cmdHilfeUserOU", QStringLiteral("Standard-OU-Useranlage"),
         QStringLiteral("Legt die Grund-OU fest, in der User und evtl. Klassen-OU abgelegt werden")},
        {"cmdHilfeLogin", QStringLiteral("Standard-Loginskript"),
         QStringLiteral("Legt das Standard-Loginskript der User fest. (Muss in Freigabe Netlogon liegen)")},
        {"cmdHilfeGroupOU", QStringLiteral("Standard-OU-Gruppenanlage"),
         QStringLiteral("Legt die Grund-OU fest, in der neue Gruppen abgelegt werden")},
        {"cmdHistory", QStringLiteral("Kennwordchronik"),
         QStringLiteral("Legt die Anzahl eindeutiger neuer Kennwörter fest, die vor der erneuten Verwendung eines "
                        "alten Kenntwortes einem Benutzerkonto zugeordnet werden müssen.") +
             CRLF +
             QStringLiteral("Der Wert muss zwischen 0 und 24 Kennwörtern liegen. So wird verhindert, dass alte "
                            "Kennwörter immer wieder verwendet werden.") +
             CRLF +
             QStringLiteral("Damit die Chronik wirkt, sollte das minimale Kennwortalter ein sofortiges Ändern des "
                            "Kennwortes nicht zulassen.")},
        {"cmdPasswortlänge", QStringLiteral("Mindest-Kennwortlänge (MinPasswordLength)"),
         QStringLiteral("Legt die Mindestanzahl der Zeichen fest, die ein Kennwort für ein Benutzerkonto enthalten "
                        "muss.") +
             CRLF +
             QStringLiteral("Der Wert liegt zwischen 1 und 14 Zeichen; 0 bedeutet, dass kein Kennwort erforderlich "
                            "ist.") +
             CRLF +
             QStringLiteral("Der Standardwert 0 sollte auf mindestens 8 Zeichen erhöht werden.")},
        {"cmdFehleingaben", QStringLiteral("Kontensperrungsschwelle (MaxBadPasswordsAllowed)"),
         QStringLiteral("Legt die Anzahl der fehlgeschlagenen Anmeldeversuche fest, die zu einer Sperrung eines "
                        "Benutzerkontos führen.") +
             CRLF +
             QStringLiteral("Ein gesperrtes Konto kann erst wieder verwendet werden, wenn es von einem "
                            "Administrator zurückgesetzt wurde oder die Kontosperrdauer abgelaufen ist.") +
             CRLF +
             QStringLiteral("Der Wert liegt zwischen 1 und 999 Anmeldeversuchen; 0 bedeutet, dass das Konto nie "
                            "gesperrt wird.") +
             CRLF +
             QStringLiteral("Fehlgeschlagene Kennworteingaben an Arbeitsstationen oder Mitgliedsservern, die mit "
                            "Strg+Alt+Entf oder durch einen kennwortgeschützten Bildschirmschoner gesperrt wurden, "
                            "zählen nicht als fehlgeschlagene Anmeldeversuche.") +
             CRLF + QStringLiteral("Standard: deaktiviert")},
        {"cmdPasswortalter", QStringLiteral("Max. Passwortalter (MaxPasswordAge)"),
         QStringLiteral("Legt fest, wie lange (in Tagen) ein Kennwort unverändert verwendet werden darf.") + CRLF +
             QStringLiteral("Der Wert liegt zwischen 1 und 999 Tagen; 0 bedeutet, dass Kennwörter nie ablaufen.") +
             CRLF + QStringLiteral("Standard: 42 Tage")},
        {"cmdZeitintervall", QStringLiteral("Kontosperrdauer (AutoUnlockInterval)"),
         QStringLiteral("Legt fest, wie lange (in Minuten) ein Konto gesperrt bleibt, bevor die Sperre automatisch "
                        "aufgehoben wird.") +
             CRLF +
             QStringLiteral("Der Wert liegt zwischen 1 und 99.999 Minuten; 0 bedeutet, dass das Konto gesperrt "
                            "bleibt, bis ein Administrator die Sperre aufhebt.") +
             CRLF +
             QStringLiteral("Ist eine Kontensperrungsschwelle gesetzt, muss die Kontosperrdauer mindestens so lang "
                            "sein wie die Zurücksetzungsdauer des Kontosperrungszählers.") +
             CRLF +
             QStringLiteral("Standard: keiner, da der Wert nur mit einer Kontensperrungsschwelle Bedeutung hat.")},
        {"cmdRücksetzung", QStringLiteral("Zurücksetzungsdauer"),
         QStringLiteral("Legt fest, wie viele Minuten nach einem fehlgeschlagenen Anmeldeversuch verstreichen "
                        "müssen, bevor der Kontosperrungszähler wieder auf 0 zurückgesetzt wird.") +
             CRLF + QStringLiteral("Der Wert liegt zwischen 1 und 99.999 Minuten.") + CRLF +
             QStringLiteral("Ist eine Kontensperrungsschwelle gesetzt, darf die Zurücksetzungsdauer nicht länger "
                            "sein als die Kontosperrdauer.") +
             CRLF +
             QStringLiteral("Standard: keiner, da der Wert nur mit einer Kontensperrungsschwelle Bedeutung hat.")},
    };
}

// Turns a stored check box value into on or off. No result from KontrollkaestchenLesen counts as
// off, and so does 0; any other number counts as on, so readings of 1 and 2 both give true.
bool alsZahlWahr(const QString& wert)
{
    const auto w = KontrollkaestchenLesen(wert);
    return w && *w != 0;
}

} // namespace

// Describes the five Office 365 rows as data: each ties a check box, a directory attribute and an
// input field to its buttons and texts. The values are positional and must follow the member order
// of Office365Felder::Reihe. Several neighbours are strings, so swapping two of them would still
// compile.
QList<Office365Felder::Reihe> frmEinstellungen::office365Reihen()
{
    // Tail of the replace question in the first four rows; the userPrincipalName row has its own,
    // which spells out the pattern.
    const QString ersetzen = QStringLiteral(" mit dem Defaultwert ersetzen?");
    // Used by the mail and userPrincipalName rows, both for the pattern near the start and for the
    // two values at the end, so both attributes keep the same address form.
    const QString login = QStringLiteral("%Loginname%@<domainname>");
    return {
        {"chkProxyaddress", QStringLiteral("proxyAddresses"), "txtProxyaddress", QStringLiteral("SMTP:%givenName%.%sn%@<domainname>"), true, "cmdProxyaddress", "cmdDefaultProxy",
         QStringLiteral("Proxyaddresse Office365 (notwendig zur Synchronisation)"),
         QStringLiteral("Die Proxyaddresse ist notwendig für die  Synchronisation des lokalen AD mit dem Azure-AD. "
                        "Es muss sich dabei um eine echte (routing-fähige) Internetdomäne handeln, die von "
                        "Microsoft 365 verifiziert ist.") +
             schlusssatz(),
         QStringLiteral("Proxyaddress Office365"), ersetzen, QStringLiteral("SMTP:%givenName%.%sn%@<domainname>"), QStringLiteral("SMTP:%Loginname%@<domainname>")},
        {"chkTargetaddress", QStringLiteral("targetAddress"), "txtTargetaddress", QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.mail.onmicrosoft.com"), false, "cmdTargetaddress", "cmdDefaultTarget",
         QStringLiteral("Targetaddress Office365 (nicht verpflichtend)"),
         QStringLiteral("SMTP-Adresse des Azure-AD-Kontos (zur Weiterleitung auf <IhreDomain>.") + MandantenSuffix +
             QStringLiteral(")"),
         QStringLiteral("Targetaddress Office365"), ersetzen, QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.") + MandantenSuffix, QStringLiteral("SMTP:%Loginname%@<Domain>.") + MandantenSuffix},
        {"chkMailNickname", QStringLiteral("mailNickname"), "txtMailNickname", QStringLiteral("%givenName%.%sn%"), false, "cmdMailNickname", "cmdDefaultNickname",
         QStringLiteral("MailNickname Exchange (notwendig nur bei lokalem Exchange)"),
         QStringLiteral("Ein MailNickname ist nur bei lokalem Exchangeserver notwendig.") + CRLF +
             QStringLiteral("Ansonsten bitte die Option deaktivieren!"),
         QStringLiteral("MailNickname Office365"), ersetzen, QStringLiteral("%givenName%.%sn%"), QStringLiteral("%givenName%.%sn%")},
        {"chkMail", QStringLiteral("mail"), "txtMailaddress", login, true, "cmdMailadress", "cmdDefaultMail",
         QStringLiteral("Mailadresse des Userobjektes"),
         QStringLiteral("Hier erfassen Sie die Emailadresse des mail-aktivierten AD-Benutzers") + CRLF +
             QStringLiteral("Ansonsten bitte die Option deaktivieren!"),
         QStringLiteral("Mailadresse Office365"), ersetzen, login, login},
        {"chkUPN", QStringLiteral("userPrincipalName"), "txtUPN", login, true, "cmdUPN", "cmdDefaultUPN",
         QStringLiteral("UserPrincipalName Office365 (verpflichtend zur Synchronisation)"),
         QStringLiteral("Der UserPrincipalName ist das wichtigste Kriterium für die korrekte Synchronisation des "
                        "lokalen AD mit dem Azure-AD. Es muss sich dabei um eine echte (routing-fähige) "
                        "Internetdomäne handeln, die von Microsoft 365 verifiziert ist.") +
             schlusssatz(),
         QStringLiteral("UserPrincipalName Office365"), QStringLiteral(" mit dem Defaultwert %Loginname%@<domainname> ersetzen?"), login, login},
    };
}

// Wires the side functions to their controls. It should run once per window and after the controls
// exist: connect adds a connection each time, so a second run would ask each question twice.
void frmEinstellungen::seitenfunktionenVerbinden()
{
    connect(btnSonderzeichen, &QToolButton::clicked, this, &frmEinstellungen::sonderzeichenVorschlagen);
    connect(btnZeichenVermeiden, &QToolButton::clicked, this, &frmEinstellungen::zeichenVermeidenVorschlagen);
    // clicked follows the user's action and not setChecked, so filling the form from code neither
    // runs these two handlers nor moves the focus.
    connect(chkDiskquota, &QCheckBox::clicked, this, &frmEinstellungen::diskquotaGeklickt);
    connect(chkTerminalserverAktiv, &QCheckBox::clicked, this, &frmEinstellungen::terminalserverGeklickt);
    // The rule receives the new switch state, and office365Umschalten asks before it touches the
    // five rows.
    office365->schalterRegel([this](bool ein) { office365Umschalten(ein); });

    // Asked once for all help buttons: with the window kind unknown they are greyed out and do not
    // fail on a click.
    const bool hilfeDa = FensterartBekannt(HilfeFenster);
    for (const Hilfe& h : hilfetexte()) {
        // fromUtf8 is needed here: read as Latin-1, the ä of cmdPasswortlänge would become two
        // characters and the button would not be found. An entry without a button is skipped.
        auto* k = findChild<QToolButton*>(QString::fromUtf8(h.knopf));
        if (!k)
            continue;
        k->setEnabled(hilfeDa);
        // Heading and text are copied into the handler, since the list is a temporary that is gone
        // after the loop.
        connect(k, &QToolButton::clicked, this, [u = h.ueberschrift, t = h.text] { hilfeZeigen(u, t); });
    }
    // The two path help buttons explain nothing.
    if (hilfeDa)
        office365->hilfeZiel([](const QString& u, const QString& t) { hilfeZeigen(u, t); });

    // Same pattern as for the help: the pickers are connected in any case, as a disabled button
    // sends no click.
    const bool auswahlDa = FensterartBekannt(AuswahlFenster);
    cmdOU_Anlegen->setEnabled(auswahlDa);
    cmdOU_Gruppen->setEnabled(auswahlDa);
    connect(cmdOU_Anlegen, &QToolButton::clicked, this, &frmEinstellungen::userOUWaehlen);
    connect(cmdOU_Gruppen, &QToolButton::clicked, this, &frmEinstellungen::gruppenOUWaehlen);
    // The free function is declared inside the lambda, so no header is needed for it. Its
    // definition must be in the global namespace with exactly this parameter, otherwise linking
    // fails.
    connect(cmdLoginskriptAnlegen, &QToolButton::clicked, this, [this] { void LoginskriptAnlegen(frmEinstellungen&); LoginskriptAnlegen(*this); });

    cmdDiskquota->setEnabled(FensterartBekannt(QuotaFenster));
    connect(cmdDiskquota, &QPushButton::clicked, this, &frmEinstellungen::diskquotaFensterZeigen);
}

// Yes replaces whatever txtSonderzeichen holds, it does not append. Any other answer leaves the
// field as it was.
void frmEinstellungen::sonderzeichenVorschlagen()
{
    if (Meldung(QStringLiteral("Soll ich Sonderzeichen vorschlagen?"), MB::YesNo + MB::Question,
                QStringLiteral("Sonderzeichen")) == MB::AntwortYes)
        txtSonderzeichen->setText(QStringLiteral("§$%&/()=?*#+-"));
}

// The proposal lists look-alikes in groups, iIl1|! then :; then oO0, with two blanks between them.
// The blanks go into the field too, and the earlier content is replaced.
void frmEinstellungen::zeichenVermeidenVorschlagen()
{
    if (Meldung(QStringLiteral("Soll ich die verwechselbaren Zeichen vorschlagen?"), MB::YesNo + MB::Question,
                QStringLiteral("Verwechselbare Zeichen vermeiden")) == MB::AntwortYes)
        txtVermeiden->setText(QStringLiteral("iIl1|!  :;  oO0"));
}

void frmEinstellungen::diskquotaGeklickt()
{
    // The box has already changed when clicked arrives, so this is the new state.
    const bool ein = chkDiskquota->isChecked();
    // Must come before setFocus, as Qt gives no focus to a disabled widget.
    quotaFelderFreigeben(ein);
    if (ein)
        txtKontingent->setFocus();
}

void frmEinstellungen::terminalserverGeklickt()
{
    const bool ein = chkTerminalserverAktiv->isChecked();
    lblTS->setText(ein ? QStringLiteral("Für alle importierten User werden Terminalserver-Einträge vorgenommen!")
                       : QStringLiteral("Es werden KEINE Terminalserver-Einträge vorgenommen!"));
    terminalserverFelderFreigeben(ein);
    for (QLineEdit* f : {txtTerminalserverPfadHomes, txtTerminalserverPfadProfile}) {
        // palette() is copied for the change, so nothing shows until setPalette puts it back.
        // setColor without a group sets the active, inactive and disabled colour alike, so white
        // or the button colour holds whether or not the field is enabled.
        QPalette p = f->palette();
        p.setColor(QPalette::Base, ein ? QColor(Qt::white) : f->palette().color(QPalette::Button));
        f->setPalette(p);
    }
}

// Fills or empties the five Office 365 rows after a question. Switching on reads
// Modul.Konfiguration; switching off clears the form alone, so until a save changes them the
// stored values can be brought back by switching on again. With No or Cancel neither branch
// changes a box or field.
void frmEinstellungen::office365Umschalten(bool ein)
{
    QCheckBox* kaesten[] = {chkProxyaddress, chkTargetaddress, chkMailNickname, chkMail, chkUPN};
    QLineEdit* felder[] = {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN};
    if (ein) {
        if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"), MB::YesNoCancel,
                    QStringLiteral("Einstellungen setzen")) == MB::AntwortYes) {
            const auto& k = Modul.Konfiguration;
            // Each row uses two neighbouring slots, the box in the odd one and its text in the
            // next: proxy 121 and 122, target 123 and 124, nickname 125 and 126, mail 127 and 128,
            // UPN 129 and 130. The statements do not follow that order, so keep the pairs together
            // when changing one.
            chkMail->setChecked(alsZahlWahr(k[127]));
            chkMailNickname->setChecked(alsZahlWahr(k[125]));
            chkProxyaddress->setChecked(alsZahlWahr(k[121]));
            chkTargetaddress->setChecked(alsZahlWahr(k[123]));
            chkUPN->setChecked(alsZahlWahr(k[129]));
            // Enables all five fields whatever the boxes say: if slot 123 reads as 0,
            // chkTargetaddress is unchecked but its field is still enabled here.
            for (QLineEdit* f : felder)
                f->setEnabled(true);
            txtProxyaddress->setText(k[122]);
            txtTargetaddress->setText(k[124]);
            txtMailaddress->setText(k[128]);
            txtMailNickname->setText(k[126]);
            txtUPN->setText(k[130]);
        }
    } else {
        if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"), MB::YesNoCancel,
                    QStringLiteral("Einstellungen zurücksetzen")) == MB::AntwortYes) {
            for (QCheckBox* c : kaesten)
                c->setChecked(false);
            // Each field is emptied as well as locked, so no old pattern stays visible beside an
            // unchecked box.
            for (QLineEdit* f : felder) {
                f->setEnabled(false);
                f->clear();
            }
        }
    }
}

void frmEinstellungen::userOUWaehlen()
{
    containerWaehlen(QStringLiteral("frmEinstellungen"),
                     QStringLiteral("Organisationseinheit (Container) für die importierten User wählen"));
}

// The tag differs from the one in userOUWaehlen although both calls come from the same window; it
// marks the choice as meant for groups.
void frmEinstellungen::gruppenOUWaehlen()
{
    containerWaehlen(QStringLiteral("frmEinstellungenGroupOU"),
                     QStringLiteral("Organisationseinheit (Container) für die anzulegenden Gruppen wählen"));
}

// The result is ignored, since there are no texts to put into this window afterwards.
void frmEinstellungen::diskquotaFensterZeigen()
{
    FensterZeigen(QuotaFenster);
}
