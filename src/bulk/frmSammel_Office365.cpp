/*
 * Fills directory attributes of the chosen users from text patterns that contain the user's names
 * or login. The constructor builds one Reihe per attribute, and the position in reihen ties
 * together the boxes, the fields and the values computed in lauf. Configured patterns are loaded
 * first, then the saved window state, and nachLaden finally matches the fields to their boxes. A
 * run reads each user's names, expands the patterns, writes the ticked attributes one by one and
 * adds a row to the result window, which Command1_Click shows at the end.
 */
#include "bulk/frmSammel_Office365.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmHilfe.h"
#include "app/frmProtokoll.h"
#include "app/office365muster.h"
#include "app/steuerelemente.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/office365.h"
#include "directory/suche.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Looks up the table entry by the box's object name and falls back to the language entry when no
// name matches. The result refers into the table itself, so the table has to outlive its use.
const Office365Paar& paar(const char* kasten)
{
    for (const Office365Paar& p : Office365Paare())
        if (qstrcmp(p.kasten, kasten) == 0)
            return p;
    return Office365Sprache();
}

QToolButton* werkzeug(QWidget* eltern, const char* name, const QString& text, const QString& tipp)
{
    auto* k = Benannt(new QToolButton(eltern), name);
    k->setText(text);
    k->setToolTip(tipp);
    return k;
}

} // namespace

frmSammel_Office365::frmSammel_Office365()
    : SammelFenster({.name = QStringLiteral("frmSammel_Office365"),
                     .titel = QStringLiteral("Exchange Mailkonten anlegen"),
                     .ueberschrift = QStringLiteral("Sammeländerung Office 365 Mailkonteneintrag"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::EigeneDannZustand})
{
    // The start button keeps its frame place under the name of this window's design.
    Command1 = cmdStart;
    Command1->setObjectName(QStringLiteral("Command1"));

    struct Entwurf {
        const char* kasten;
        const char* attribut;
        const char* prefix;
        const char* hinweis;
        QString hinweisText;
    };
    const QString d = Office365BeispielDomaene;
    // The order here becomes the order of reihen. The member assignments further down, the klick
    // calls and the list werte in lauf rely on the same positions 0 to 5, so a row moved here has
    // to move there too.
    const QList<Entwurf> entwurf{
        {"chkUPN", "userPrincipalName", "Fehler setzen UPN - ", nullptr, {}},
        {"chkProxyaddress", "proxyAddresses", "Fehler setzen Proxyaddress - ", "lblHinweisProxy",
         QStringLiteral("z.B.: %givenName%.%sn%@") + d +
             QStringLiteral(" -> wird umgewandelt in:  SMTP:Vorname.Nachname@") + d},
        {"chkMail", "mail", "Fehler setzen Mail - ", "lblHinweisMail",
         QStringLiteral("z.B.: %givenName%.%sn%@") + d},
        {"chkTargetaddress", "targetAddress", "Fehler setzen Targetaddress - ", "lblHinweisTarget",
         QStringLiteral("z.B.: SMTP:%givenName%.%sn%@") + Office365Routingdomaene},
        {"chkMailNickname", "mailNickname", "Fehler setzen MailNickname - ", "lblHinweisNickname",
         QStringLiteral("z.B.: %givenName%.%sn% oder %Loginname%")},
        {"chkLanguage", "preferredLanguage", "Fehler setzen PreferredLanguage - ", nullptr, {}},
    };
    auto* g = new QGridLayout(inhalt);
    int zeile = 0;
    for (const Entwurf& e : entwurf) {
        const Office365Paar& p = paar(e.kasten);
        Reihe r;
        r.attribut = QString::fromLatin1(e.attribut);
        r.logPrefix = QString::fromLatin1(e.prefix);
        r.kasten = Haken(inhalt, p.kasten, p.beschriftung, true);
        r.feld = Textfeld(inhalt, p.feld, p.entwurf);
        r.hinweis = e.hinweis ? Beschriftung(inhalt, e.hinweis, e.hinweisText) : nullptr;
        r.hilfe =
            werkzeug(inhalt, p.hilfeKnopf, QStringLiteral("?"), QStringLiteral("Hilfe zur Einstellung"));
        r.vorgabe = werkzeug(inhalt, p.vorgabeKnopf, QStringLiteral("D"),
                             QStringLiteral("Default-Einstellung setzen"));
        g->addWidget(r.kasten, zeile, 0, 1, 3);
        g->addWidget(r.feld, zeile + 1, 0);
        g->addWidget(r.hilfe, zeile + 1, 1);
        g->addWidget(r.vorgabe, zeile + 1, 2);
        zeile += 2;
        if (r.hinweis) {
            r.hinweis->setEnabled(true);
            g->addWidget(r.hinweis, zeile++, 0, 1, 3);
        }
        reihen << r;

        // p is captured by value although it is a reference here, so the handler keeps its own
        // copy of the entry.
        connect(r.hilfe, &QToolButton::clicked, this,
                [p] { frmHilfe::zeigenMit(p.hilfeTitel, p.hilfeText); });
        QLineEdit* feld = r.feld;
        // The default replaces the text only after a Yes. An existing entry is quoted in the
        // question, because it is lost once overwritten.
        connect(r.vorgabe, &QToolButton::clicked, this, [p, feld] {
            const QString alt = feld->text();
            const int antwort = alt.isEmpty() ? Meldung(QStringLiteral("Soll ich den Defaultwert setzen?"),
                                                        MB::YesNo, p.vorgabeTitel)
                                              : Meldung(QStringLiteral("Soll ich den vorhandenen Eintrag ") +
                                                            CrLf + alt + CrLf + p.ersetzenSchluss,
                                                        MB::YesNo + MB::Critical, p.vorgabeTitel);
            if (antwort == MB::AntwortYes)
                feld->setText(p.vorgabe);
        });
    }
    g->setColumnStretch(0, 1);
    g->setRowStretch(zeile, 1);

    chkUPN = reihen[0].kasten;
    chkProxyaddress = reihen[1].kasten;
    chkMail = reihen[2].kasten;
    chkTargetaddress = reihen[3].kasten;
    chkMailNickname = reihen[4].kasten;
    chkLanguage = reihen[5].kasten;
    txtUPN = reihen[0].feld;
    txtProxyaddress = reihen[1].feld;
    txtMailaddress = reihen[2].feld;
    txtTargetaddress = reihen[3].feld;
    txtMailNickname = reihen[4].feld;
    txtPreferredLanguage = reihen[5].feld;

    // A box ticked by a click gets its starting pattern; cleared, it empties its field.
    const auto klick = [this](const Reihe& r, std::function<QString()> start) {
        // Bound to clicked and not to toggled: setChecked while loading does not emit clicked, so
        // loaded patterns are not replaced by the starting ones. The row is captured by value,
        // since the reference ends with the call to klick.
        connect(r.kasten, &QCheckBox::clicked, this, [r, start](bool an) {
            r.feld->setEnabled(an);
            if (r.hinweis)
                r.hinweis->setEnabled(an);
            r.feld->setText(an ? start() : QString());
        });
    };
    // The domain name is asked for when the box is clicked, not while the window is being built.
    klick(reihen[2], [] { return QStringLiteral("%Loginname%@") + GetDomainName(); });
    klick(reihen[1], [] { return QStringLiteral("%Loginname%@") + GetDomainName(); });
    klick(reihen[3], [] { return QStringLiteral("SMTP:%Loginname%@<DOMÄNE>.") + Office365Routingdomaene; });
    klick(reihen[4], [] { return QStringLiteral("%Loginname%"); });

    // Command1 is the frame's start button: its run is Command1_Click (cmdStart_Click).
    rahmenLaden();
    // Has to come after rahmenLaden, because it derives the enabled state of the fields from boxes
    // that must already hold their loaded values.
    nachLaden();
}

QString frmSammel_Office365::GetDomainName()
{
    return AdsSystemInformation().DomainDNSName;
}

void frmSammel_Office365::eigeneEinrichtung()
{
    // Modul.Domaene is shared by the whole program, so a domain already chosen is kept and the
    // logon domain only fills a gap.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    // The configured boxes and patterns, each box before its pattern; the
    // window state is restored over them afterwards.
    for (const Office365Paar& p : Office365Paare()) {
        // Found by object name, so the boxes and fields must already have been created under the
        // names of the table. An entry without both widgets is passed over.
        auto* kasten = findChild<QCheckBox*>(QString::fromLatin1(p.kasten));
        auto* feld = findChild<QLineEdit*>(QString::fromLatin1(p.feld));
        if (!kasten || !feld)
            continue;
        // Any number other than 0 ticks the box. An empty entry or one that is not a number
        // converts to 0 and leaves it clear.
        kasten->setChecked(Modul.Konfiguration[p.kastenZeile].trimmed().toInt() != 0);
        feld->setText(Modul.Konfiguration[p.feldZeile]);
    }
}

void frmSammel_Office365::nachLaden()
{
    // A restored box does not run its click: the texts stay as saved, the
    // fields follow their boxes.
    for (const Reihe& r : std::as_const(reihen)) {
        r.feld->setEnabled(r.kasten->isChecked());
        if (r.hinweis)
            r.hinweis->setEnabled(r.kasten->isChecked());
    }
}

void frmSammel_Office365::Command1_Click()
{
    lauf();
    // lauf returns without a result when nothing is selected, and a stopped run is not shown
    // either. A run that got past the selection check has cleared UserAuswahlNeu, so a set flag
    // here means that there is nothing current to show.
    if (lstUser->count() > 0 && !Modul.UserAuswahlNeu && !anhalten())
        Form<frmProtokoll>().modalZeigen();
}

void frmSammel_Office365::cmdStart_Click()
{
    Command1_Click();
}

void frmSammel_Office365::lauf()
{
    if (auswahlLeer())
        return;
    Modul.UserAuswahlNeu = false;
    // Qt stacks override cursors, so this call needs exactly the one restore at the end; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmProtokoll& prot = Form<frmProtokoll>();
    // A result window still open from an earlier run is hidden while its list gets new columns and
    // rows.
    prot.hide();
    prot.listeVorbereiten(QStringList{QStringLiteral("Loginname"), QStringLiteral("Mail"),
                                      QStringLiteral("targetAddress"), QStringLiteral("proxyAddress"),
                                      QStringLiteral("mailNickname"), QStringLiteral("UPN"),
                                      QStringLiteral("Meldung")});
    const QString basis = DomaenenSuchbasis();

    // The frame only walks through the users here. Binding and SetInfo are switched off because
    // the step below binds by itself and commits after each attribute, and errors are logged there
    // with the attribute's own prefix.
    SammelLaufoptionen o;
    o.leertest = SammelLaufoptionen::Leertest::Keiner;
    o.maximumZusatz = 0;
    o.titelAb = -1;
    o.bindung = SammelLaufoptionen::Bindung::Keine;
    o.setInfo = false;
    o.ende = SammelLaufoptionen::Ende::Nichts;
    o.fehlerProtokollieren = false;
    // The step captures the locals of lauf by reference, so it may only be used while lauf is
    // still running.
    o.aendern = [&](SammelUser& u) {
        AdsFehlerLoeschen();
        const QString& login = u.login;
        // Paints at once instead of waiting for the event loop, which is busy while the run goes
        // on.
        repaint();

        // The names as stored; the login goes into the literal escaped once.
        QString vorname, nachname, lesefehler;
        // Quotes in the search base are doubled, so a base containing O'X goes in as O''X and does
        // not end the literal early.
        const AdsErgebnis e =
            AdsSuchen(QStringLiteral("Select cn, distinguishedName, sn, givenName FROM '") +
                      QString(basis).replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QStringLiteral("' WHERE objectCategory = 'person' AND objectClass = 'user' AND "
                                     "sAMAccountName = '") +
                      SqlWertEscapen(login) + QStringLiteral("'"));
        // A failed search is an error, but a search without a hit is not: the names then stay
        // empty and the path lookup below decides whether the user exists.
        if (!e.ok())
            lesefehler = e.fehler.text;
        else if (!e.datensaetze.isEmpty()) {
            vorname = e.datensaetze.constFirst().text(QStringLiteral("givenName"));
            nachname = e.datensaetze.constFirst().text(QStringLiteral("sn"));
        }
        // Reads the names by reference, so it must not be called before the search above has
        // filled them.
        const auto ersetzen = [&](const QLineEdit* feld) {
            return Office365MusterErsetzen(feld->text(), vorname, nachname, login);
        };
        const QString upn = ersetzen(txtUPN);
        const QString proxy = ersetzen(txtProxyaddress);
        const QString mail = ersetzen(txtMailaddress);
        const QString target = ersetzen(txtTargetaddress);
        const QString nickname = ersetzen(txtMailNickname);
        // The language is taken as typed, without placeholders being replaced.
        const QString sprache = txtPreferredLanguage->text();
        // Must follow the order of reihen, since the write loop picks the value by the row's
        // index.
        const QStringList werte{upn, proxy, mail, target, nickname, sprache};

        QStringList fehler;
        AdsObjekt konto;
        const QString pfad = userPfad(login);
        if (!lesefehler.isEmpty()) {
            // Names that could not be read would write wrong addresses: nothing is written.
            fehler << QStringLiteral("Namen nicht lesbar: ") + lesefehler;
        } else if (pfad == UserNichtGefunden) {
            fehler << UserNichtGefunden;
        } else {
            konto = AdsBinden(pfad);
            // A failed binding may carry no text. The fallback keeps the list from holding an
            // empty message.
            if (!konto.gueltig())
                fehler << (konto.Fehlertext().isEmpty() ? UserNichtGefunden : konto.Fehlertext());
        }
        AdsFehlerLoeschen();
        if (fehler.isEmpty()) {
            // Rows succeed or fail independently. If the UPN is refused and the mail address
            // accepted, the address is stored, and the user still ends with an error row naming
            // the UPN.
            for (int r = 0; r < reihen.size(); ++r) {
                if (!reihen[r].kasten->isChecked())
                    continue;
                // One change per attribute: a refused value leaves the old one in place.
                konto.FehlerLoeschen();
                bool ok;
                QString text;
                if (werte[r].isEmpty()) {
                    // An empty text is no value: refused as the directory does, never a silent clear.
                    ok = false;
                    text = AdsFehlerMachen(AdsHr::Einschraenkung, reihen[r].attribut).text;
                } else {
                    // proxyAddresses is multi-valued, so the value is passed as a list of one that
                    // replaces the addresses stored before.
                    if (reihen[r].attribut == u"proxyAddresses")
                        ok = konto.PutEx(AdsPutEx::Ersetzen, reihen[r].attribut, QVariantList{werte[r]});
                    else
                        ok = konto.Put(reihen[r].attribut, werte[r]);
                    // SetInfo is reached only when the value was accepted into the cache, so the
                    // error text comes from the step that failed.
                    ok = ok && konto.SetInfo();
                    if (!ok)
                        text = konto.Fehlertext();
                }
                if (!ok) {
                    Debuglog(reihen[r].logPrefix + login + QStringLiteral(" : ") + text);
                    fehler << reihen[r].logPrefix + text;
                    // The cache must not carry the refused value into the next block.
                    konto = AdsBinden(pfad);
                }
                AdsFehlerLoeschen();
            }
        } else {
            Debuglog(QStringLiteral("Fehler Office365 - ") + login + QStringLiteral(" : ") +
                     fehler.join(u' '));
        }

        // Ordered like the column headings, not like werte. The cells show what the patterns gave,
        // including rows whose box is clear or whose write failed, so they are not a reading of
        // the directory.
        const QStringList spalten{mail, target, proxy, nickname, upn};
        if (fehler.isEmpty()) {
            prot.zeileHinzufuegen(login, 6, spalten + QStringList{QStringLiteral("erfolgreich gesetzt!")});
        } else {
            prot.zeileHinzufuegen(login, 5,
                                  spalten + QStringList{QStringLiteral("Fehler! ") + fehler.join(CrLf)});
            // Hands the errors to the frame's run through the user record; on success the field is
            // left untouched.
            u.fehler = fehler.join(CrLf);
        }
        AdsFehlerLoeschen();
    };
    sammelLauf(o);
    // Comes after the run, when the rows that the columns have to fit are all in the list.
    lvAutosizeControl(prot.ListView1);
    QApplication::restoreOverrideCursor();
}
