/*
 * Changes the display names of chosen users and the domain's pattern for the full names of new
 * ones. For the users, cmdStart_Click expands the pattern through AnzeigenameErsetzen, saves
 * displayName and then renames the object, with a row in the protocol window for each user. For
 * new accounts, cmdEinstellung_Click translates the pattern through AnzeigenameEinstellung into
 * the directory's own placeholders and stores it in the display specifier. The two patterns come
 * from separate text fields and do not affect each other.
 */
#include "bulk/frmSammel_Anzeigename.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kontoname.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Reads an attribute as text, empty when it has no value. The error is cleared because a user
// without, say, a given name is a normal case, and a leftover error could be taken for one of the
// later Put or SetInfo.
QString lesen(AdsObjekt& o, const QString& attribut)
{
    const QString wert = o.Get(attribut).toString();
    o.FehlerLoeschen();
    return wert;
}
} // namespace

// Expands the pattern for one user from the values given, without touching the directory. With the
// login "mustermann2", the first name "Max", the last name "Mustermann" and the class "7b",
// "%Vorname% %Nachname% (%Klasse%)" becomes "Max2 Mustermann (7b)".
QString AnzeigenameErsetzen(const QString& muster, const QString& login, const QString& vorname,
                            const QString& nachname, const QString& klasse, const QString& ou)
{
    QString v = vorname;
    // For an empty login this is the null character, which lies outside '1' to '9', so nothing is
    // appended; back() must not be called on an empty string.
    const QChar letztes = login.isEmpty() ? QChar() : login.back();
    if (letztes >= u'1' && letztes <= u'9')
        v += letztes;
    // The preset text of the input field ends in a blank, which would otherwise end up in the
    // name.
    QString t = muster.trimmed();
    // The replacement is case-sensitive, hence the two spellings of some placeholders. A
    // placeholder not listed here stays in the name as typed.
    t.replace(QStringLiteral("%Vorname%"), v);
    t.replace(QStringLiteral("%vorname%"), v);
    t.replace(QStringLiteral("%Nachname%"), nachname);
    t.replace(QStringLiteral("%nachname%"), nachname);
    t.replace(QStringLiteral("%Klasse%"), klasse);
    t.replace(QStringLiteral("%Username%"), login);
    t.replace(QStringLiteral("%username%"), login);
    t.replace(QStringLiteral("%Loginname%"), login);
    t.replace(QStringLiteral("%OU%"), ou);
    return t;
}

// Translates the window's placeholders into those the directory's administration tools expand when
// they create a user. "%Nachname%, %Vorname%" becomes "%<sn>\, %<givenName>". "%Klasse%" and
// "%OU%" have no counterpart here and pass through unchanged.
QString AnzeigenameEinstellung(const QString& muster)
{
    QString t = muster.trimmed();
    // A blank pattern falls back to the login name, so the result is "%<samAccountName>" and never
    // empty.
    if (t.isEmpty())
        t = QStringLiteral("%Loginname%");
    t.replace(QStringLiteral("%Vorname%"), QStringLiteral("%<givenName>"));
    t.replace(QStringLiteral("%vorname%"), QStringLiteral("%<givenName>"));
    t.replace(QStringLiteral("%Nachname%"), QStringLiteral("%<sn>"));
    t.replace(QStringLiteral("%nachname%"), QStringLiteral("%<sn>"));
    t.replace(QStringLiteral("%Username%"), QStringLiteral("%<samAccountName>"));
    t.replace(QStringLiteral("%username%"), QStringLiteral("%<samAccountName>"));
    t.replace(QStringLiteral("%Loginname%"), QStringLiteral("%<samAccountName>"));
    // The result becomes the CN of new users, and in a distinguished name a bare comma would end
    // that part.
    t.replace(QStringLiteral(","), QStringLiteral("\\,"));
    return t;
}

frmSammel_Anzeigename::frmSammel_Anzeigename()
    : SammelFenster({.name = QStringLiteral("frmSammel_Anzeigename"),
                     .titel = QStringLiteral("Sammeländerung Anzeigename im AD"),
                     .ueberschrift = QStringLiteral("Sammeländerung Anzeigename (DisplayName)"),
                     .entladen = SammelEntladen::C,
                     .laden = SammelLaden::NurZustand})
{
    QLabel* unter = Beschriftung(
        inhalt, "lblSubHeader",
        QStringLiteral("Den Anzeigenamen der Userobjekte in der Verwaltung des Active Directory ändern"));
    unter->setWordWrap(true);
    Hervorheben(unter);

    auto* grund =
        new QGroupBox(QStringLiteral("Grundeinstellung der Anzeigenamen im Active Directory:"), inhalt);
    txtGrundeinstellung = Textfeld(grund, "txtGrundeinstellung", QStringLiteral("%Nachname% %Vorname% "));
    cmdEinstellung = Knopf(grund, "cmdEinstellung", QStringLiteral("Einstellung setzen "));
    QLabel* hilfe = Beschriftung(
        grund, "Label5",
        QStringLiteral(
            "Die Verwaltungswerkzeuge des Active Directory setzen den vollständigen Namen neuer User "
            "als \"Vorname Nachname\". Das verhindert eine alphabetische Sortierung nach Nachnamen; "
            "hier kann die Vorgabe für die ganze Domäne geändert werden."));
    hilfe->setWordWrap(true);
    auto* g = new QGridLayout(grund);
    g->addWidget(txtGrundeinstellung, 0, 0, 1, 2);
    g->addWidget(cmdEinstellung, 0, 2);
    g->addWidget(Beschriftung(grund, "Label4", QStringLiteral("Mögliche Parameter:")), 1, 0);
    g->addWidget(Beschriftung(grund, "Label1", QStringLiteral("%Loginname% %Vorname%   %Nachname% ")), 1, 1);
    g->addWidget(
        Beschriftung(grund, "Label7", QStringLiteral("=%<SamAccountName> =%<givenName>           =%<sn>")), 2,
        1);
    g->addWidget(Beschriftung(grund, "Label6", QStringLiteral("z. B.   %Nachname%, %Vorname%")), 3, 1);
    g->addWidget(hilfe, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);

    auto* lauf = new QGroupBox(
        QStringLiteral("Anzeigename im Active Directory für die ausgewählten User ändern:"), inhalt);
    txtAnzeigename = Textfeld(lauf, "txtAnzeigename", QStringLiteral("%Nachname% %Vorname% "));
    auto* a = new QGridLayout(lauf);
    a->addWidget(txtAnzeigename, 0, 0, 1, 2);
    a->addWidget(Beschriftung(lauf, "Label23", QStringLiteral("Mögliche Parameter:")), 1, 0);
    a->addWidget(
        Beschriftung(lauf, "Label24", QStringLiteral("%Loginname% %Vorname%   %Nachname%  %Klasse%    %OU%")),
        1, 1);
    a->addWidget(Beschriftung(lauf, "Label9", QStringLiteral("%Vorname% %Nachname% (%Klasse%) ")), 2, 1);
    a->addWidget(Beschriftung(lauf, "Label22", QStringLiteral("->  Max2 Mustermann (7b)")), 3, 1);
    a->setColumnStretch(1, 1);

    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(unter);
    l->addWidget(grund);
    l->addWidget(lauf);
    l->addStretch(1);

    connect(cmdEinstellung, &QPushButton::clicked, this, [this] { cmdEinstellung_Click(); });
    rahmenLaden();
}

void frmSammel_Anzeigename::cmdStart_Click()
{
    AdsObjekt wurzel = AdsBinden(QStringLiteral("LDAP://rootDSE"));
    wurzel.Get(QStringLiteral("defaultNamingContext"));
    AdsFehlerLoeschen();
    // Number of users in the list, taken before the run; it serves as the progress maximum and as
    // the total in the messages.
    const int n = lstUser->count();
    if (auswahlLeer())
        return;
    Modul.UserAuswahlNeu = false;
    if (Meldung(QStringLiteral("Wollen Sie den Anzeigenamen bei allen gewählten Usern neu setzen?"),
                MB::YesNo + MB::Exclamation,
                QStringLiteral("Displayname im Active Directory ändern")) != MB::AntwortYes)
        return;

    frmProtokoll& prot = Form<frmProtokoll>();
    // Kept hidden while the rows are collected; zeigen brings the window up after the run.
    prot.hide();
    prot.fortschrittMaximumSetzen(n);
    // Three columns: each row added below gives the login for the first and a list of two texts
    // for the others.
    prot.listeVorbereiten(QStringList{QStringLiteral("Loginname"), QStringLiteral("Anzeigename neu"),
                                      QStringLiteral("Meldung")});
    int erfolge = 0;

    // The function below binds, saves and logs by itself, so these steps are switched off in the
    // shared run. The test for an empty list is off too, because auswahlLeer has already made it.
    SammelLaufoptionen o;
    o.leertest = SammelLaufoptionen::Leertest::Keiner;
    o.bindung = SammelLaufoptionen::Bindung::Keine;
    o.setInfo = false;
    o.ende = SammelLaufoptionen::Ende::Nichts;
    o.fehlerProtokollieren = false;
    // Holds erfolge, prot and n by reference, so it must not be called after this method has
    // returned.
    o.aendern = [&](SammelUser& u) {
        const QString& login = u.login;
        prot.fortschrittSetzen(u.index + 1);
        // Every user bound afresh; nothing read for another user is used.
        QString fehler;
        // userPfad reports a missing user by returning the text UserNichtGefunden, which then also
        // serves as the error message.
        const QString pfad = userPfad(login);
        AdsObjekt user;
        if (pfad == UserNichtGefunden) {
            fehler = UserNichtGefunden;
        } else {
            user = AdsBinden(pfad);
            // An invalid object must leave some text in fehler even when the binding gives none,
            // because an empty fehler lets the steps below go ahead.
            if (!user.gueltig())
                fehler = user.Fehlertext().isEmpty() ? UserNichtGefunden : user.Fehlertext();
        }
        // Preset with the raw pattern, so that the row of a user who could not be bound still has
        // something in the name column.
        QString name = txtAnzeigename->text().trimmed();
        if (fehler.isEmpty()) {
            // The rename is a move within the same container, so the parent of the user's current
            // distinguished name is needed as its target.
            const QString dn = user.DistinguishedName();
            AdsObjekt eltern = AdsBinden(QStringLiteral("LDAP://") + AdsDnEltern(dn));
            const QString sam = lesen(user, QStringLiteral("sAMAccountName"));
            // The login comes from the directory and not from the list; "%Klasse%" is filled from
            // department and "%OU%" from the user's container.
            name = AnzeigenameErsetzen(txtAnzeigename->text(), sam, lesen(user, QStringLiteral("givenName")),
                                       lesen(user, QStringLiteral("sn")),
                                       lesen(user, QStringLiteral("department")), OUvonUser(login));
            prot.infoSetzen(QStringLiteral("Bearbeite: ") + pfad);
            Modul.AnzeigenameMuster = name;
            if (name.isEmpty()) {
                // An empty name is no value: refused as the directory does, the old name kept.
                fehler = AdsFehlerMachen(AdsHr::Einschraenkung, QStringLiteral("displayName")).text;
            } else if (!user.Put(QStringLiteral("displayName"), name) || !user.SetInfo()) {
                // Saving comes before the rename, so after a failure here the object also keeps
                // its old CN.
                fehler = user.Fehlertext();
            } else if (!eltern.gueltig()) {
                // By now displayName is already saved; the error concerns the rename alone.
                fehler = eltern.Fehlertext();
            } else {
                // The new name escaped whole, so "," "+" "=" and the like stay part of it.
                // The moved object is not needed: the rename alone, nothing read after it.
                if (const AdsFehler f =
                        AdsVerschieben(pfad, eltern.ADsPath(), QStringLiteral("CN=") + AdsDnEscapen(name)))
                    fehler = f.text;
            }
        }
        // An empty fehler means that saving and renaming both worked; any other text goes into the
        // row and through u.fehler to the shared run.
        if (!fehler.isEmpty()) {
            prot.zeileHinzufuegen(login, 5, {name, QStringLiteral("Fehler! ") + fehler});
            u.fehler = fehler;
        } else {
            ++erfolge;
            prot.zeileHinzufuegen(login, 6, {name, QStringLiteral("erfolgreich geändert!")});
        }
        prot.neuZeichnen();
        AdsFehlerLoeschen();
        prot.infoSetzen(QString::number(erfolge) + QStringLiteral(" von ") + QString::number(n) +
                        QStringLiteral(" Datensätzen geändert"));
    };
    SammelErgebnis erg = sammelLauf(o);
    prot.zeigen();
    // The widths are fitted after the run, when all rows with their messages are in the list.
    lvAutosizeControl(prot.ListView1);
    // When this is true, the method ends without the summary and without laufMerken; the rows
    // already collected stay visible.
    if (anhalten())
        return;
    erg.antwort = zusammenfassung(QStringLiteral("Anzeigename ") + txtAnzeigename->text().trimmed() +
                                      QStringLiteral(" für ") + QString::number(n) +
                                      QStringLiteral(" User neu gesetzt!"),
                                  erg.fehler);
    laufMerken(erg);
}

void frmSammel_Anzeigename::cmdEinstellung_Click()
{
    AdsFehlerLoeschen();
    AdsObjekt wurzel = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    const QString konf = wurzel.Get(QStringLiteral("configurationNamingContext")).toString();
    // The display specifiers lie in the configuration partition, which the whole forest shares.
    // The change concerns the container 407 alone; those of other languages keep their pattern.
    AdsObjekt spezifizierer =
        AdsBinden(QStringLiteral("LDAP://cn=user-Display,CN=407,CN=DisplaySpecifiers,") + konf);
    const QString neu = AnzeigenameEinstellung(txtGrundeinstellung->text());
    Modul.AnzeigenameMuster = neu;
    QString alt;
    // When the object could not be bound, the old value shows as empty in the question and the
    // error is reported after a Yes.
    if (spezifizierer.gueltig()) {
        alt = spezifizierer.Get(QStringLiteral("createDialog")).toString();
        // A createDialog that was never set is no failure; its read error must not mix with those
        // of the write below.
        spezifizierer.FehlerLoeschen();
    }
    if (Meldung(QStringLiteral("Displayname-Einstellung ändern?") + CrLf + QStringLiteral("vorher: ") + alt +
                    CrLf + QStringLiteral("nachher: ") + neu,
                MB::YesNo + MB::Question,
                QStringLiteral("Einstellung Anzeigenamen ändern")) != MB::AntwortYes) {
        AdsFehlerLoeschen();
        return;
    }
    // Starts without an error; the binding is tested first, so nothing is written through an
    // invalid object.
    AdsFehler fehler;
    if (!spezifizierer.gueltig())
        fehler = spezifizierer.Fehler();
    else if (!spezifizierer.Put(QStringLiteral("createDialog"), neu) || !spezifizierer.SetInfo())
        fehler = spezifizierer.Fehler();
    if (!fehler.ok())
        Meldung(QStringLiteral("Fehler aufgetreten!") + CrLf + fehler.text, MB::Critical,
                QStringLiteral("Fehler: ") + QString::number(fehler.nummer));
    else
        Meldung(QStringLiteral("Einstellung erfolgreich geändert!") + CrLf + neu, MB::Information,
                QStringLiteral("O.K."));
    // Clears what this action left behind, so that the next directory call starts without an old
    // error.
    AdsFehlerLoeschen();
}
