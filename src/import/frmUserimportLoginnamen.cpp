/*
 * Builds the login-name step, shows example logins for the schemes, and on finishing sends the
 * choice down one of two routes. m_oeffner, taken from a window property on showing, decides the
 * route in cmdWeiter_Click: either einzeluserFuellen builds a login in the single-user window, or
 * the rules go to the import window and the class step or the run follows. Scheme and pattern are
 * put into Modul before the routes part, since both rely on them being current.
 */
#include "import/frmUserimportLoginnamen.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/loginname.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/laufstart.h"

#include <QCheckBox>
#include <QDynamicPropertyChangeEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const OeffnerEigenschaft = "Oeffner";
const QString Einzeluser = QStringLiteral("frmUser");

// The example person of the captions.
const QString BeispielVorname = QStringLiteral("Max");
const QString BeispielNachname = QStringLiteral("Müller");
const QString BeispielKlasse = QStringLiteral("7a");
const QString BeispielGeboren = QStringLiteral("24.03.2011");

// Applies the four clean-up rules whatever the boxes say, so the examples do not change when a box
// is cleared.
QString beispiel(int schema, const QString& muster)
{
    const LoginnameRegeln regeln{true, true, true, true};
    return LoginnameBereinigen(
        LoginnameBilden(BeispielVorname, BeispielNachname, BeispielKlasse, schema, muster, BeispielGeboren), regeln);
}

// A missing field is passed over, so callers need no null test of their own. Each occurrence of
// the exact spelling is replaced.
void ersetzen(QLineEdit* feld, const QString& was, const QString& durch)
{
    if (feld)
        feld->setText(feld->text().replace(was, durch));
}

} // namespace

frmUserimportLoginnamen::frmUserimportLoginnamen()
{
    setObjectName(QStringLiteral("frmUserimportLoginnamen"));
    setWindowTitle(QStringLiteral("Einstellungen Loginnamen"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral(" Erstellung der Loginnamen"));
    Hervorheben(lblHeader, 1.4);

    frmLoginnamen = Benannt(new QGroupBox(QStringLiteral("Wie sollen Loginnamen aufgebaut werden?"), this),
                            "frmLoginnamen");
    // The empty first element makes the index equal to the scheme number. Caption and example come
    // from the same s, so the order here must match the numbers LoginnameBilden works with.
    static const char* const worte[] = {"",
                                        "Vorname.Nachname",
                                        "Nachname.Vorname",
                                        "VornameNachname",
                                        "NachnameVorname",
                                        "VornameN",
                                        "NachnameV",
                                        "KlasseNachnameV",
                                        "KlasseNachnameVorname",
                                        "NachnameVKlasse",
                                        "NachnameVornameKlasse",
                                        "VNachname",
                                        "Individuell"};
    auto* schemata = new QGridLayout(frmLoginnamen);
    for (int s = 1; s <= 12; ++s) {
        const QByteArray name = "opt" + QByteArray::number(s);
        QString text = QString::fromUtf8(worte[s]);
        if (s <= 11)
            text += QStringLiteral(" (") + beispiel(s, QString()) + QLatin1Char(')');
        opt[std::size_t(s)] = Option(frmLoginnamen, name.constData(), text, s == 2);
        // Schemes 1 to 6 fill column 0 and 7 to 12 column 2. Scheme 8 gives row 7 % 6 = 1 and
        // column 7 / 6 * 2 = 2. Scheme 12 lands in row 5 and spans one column instead of two,
        // which leaves column 3 free for txtIndividuell.
        schemata->addWidget(opt[std::size_t(s)], (s - 1) % 6, (s - 1) / 6 * 2, 1, s == 12 ? 1 : 2);
    }
    txtIndividuell = Textfeld(frmLoginnamen, "txtIndividuell", QStringLiteral("[V1].[N*][T2][M2]"));
    Label2 = Beschriftung(frmLoginnamen, "Label2", QString());
    schemata->addWidget(txtIndividuell, 5, 3);
    schemata->addWidget(Label2, 6, 2, 1, 2);

    Frame6 = Benannt(
        new QGroupBox(QStringLiteral("Einstellungen zum Aufbau des Loginnamens (alle empfohlen!):"), this), "Frame6");
    chk20Zeichen = Haken(Frame6, "chk20Zeichen",
                         QStringLiteral("Loginnamen automatisch auf die zulässige Länge von 20 Zeichen kürzen"), true);
    chkUmlaute = Haken(Frame6, "chkUmlaute",
                       QStringLiteral("Umlaute im Loginnamen auflösen (Müller -> Mueller, Groß -> Gross)"), true);
    chkLeerzeichen = Haken(Frame6, "chkLeerzeichen",
                           QStringLiteral("Leerzeichen im Loginnamen automatisch entfernen (empfohlen!)"), true);
    chkSonderzeichen =
        Haken(Frame6, "chkSonderzeichen",
              QStringLiteral("Sonderzeichen (#/\\$%*? usw.) automatisch aus dem Loginnamen entfernen"), true);
    auto* regeln = new QVBoxLayout(Frame6);
    for (QCheckBox* c : {chk20Zeichen, chkUmlaute, chkLeerzeichen, chkSonderzeichen})
        regeln->addWidget(c);

    cmdHilfe = Benannt(new QPushButton(QStringLiteral("Hilfe"), this), "cmdHilfe");
    cmdZurueck = Benannt(new QPushButton(QStringLiteral(" Zurück"), this), "cmdZurueck");
    cmdWeiter = Benannt(new QPushButton(QStringLiteral("Fertig -Weiter "), this), "cmdWeiter");
    cmdWeiter->setDefault(true);
    cmdHilfe->setEnabled(FensterartBekannt(QStringLiteral("frmHilfeLoginnamen")));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdHilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addWidget(cmdWeiter);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(frmLoginnamen);
    l->addWidget(Frame6);
    l->addLayout(knoepfe);

    connect(txtIndividuell, &QLineEdit::textChanged, this, &frmUserimportLoginnamen::beispielZeigen);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmUserimportLoginnamen::cmdWeiter_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmUserimportLoginnamen::cmdZurueck_Click);
    connect(cmdHilfe, &QPushButton::clicked, this, &frmUserimportLoginnamen::cmdHilfe_Click);

    laden();
    // Needed even though textChanged is connected: that signal fires only if laden changes the
    // text, and the initial pattern was set before the connection.
    beispielZeigen();
}

void frmUserimportLoginnamen::laden()
{
    BenutzerimportTabelleHolen();
    auto& m = Modul;
    bool ok = false;
    // toShort fails for empty text, for text that is no number and for values beyond 16 bits such
    // as 40000; the scheme already in Modul then stays.
    const int schema = m.Konfiguration[12].trimmed().toShort(&ok);
    if (ok)
        m.LoginnamenSchema = qint16(schema);
    // The umlaut rule is the one clean-up rule loaded from the configuration; the other three
    // start ticked.
    if (const std::optional<int> u = KontrollkaestchenLesen(m.Konfiguration[13]))
        chkUmlaute->setChecked(*u != 0);
    // The range test guards the array index: a stored 99 gets into Modul but chooses no button, so
    // scheme 2, ticked at creation, stays chosen. For scheme 12 the pattern comes from the import
    // window's field.
    if (m.LoginnamenSchema >= 1 && m.LoginnamenSchema <= 12) {
        opt[std::size_t(m.LoginnamenSchema)]->setChecked(true);
        if (m.LoginnamenSchema == 12)
            txtIndividuell->setText(Form<frmImport>().txtIndividuell->text());
    }
}

void frmUserimportLoginnamen::beispielZeigen()
{
    Label2->setText(QStringLiteral("(") + beispiel(12, txtIndividuell->text()) + QLatin1Char(')'));
}

int frmUserimportLoginnamen::GewaehltesSchema() const
{
    // Starts at 1 because opt[0] stays null.
    for (int s = 1; s <= 12; ++s)
        if (opt[std::size_t(s)]->isChecked())
            return s;
    return 0;
}

void frmUserimportLoginnamen::showEvent(QShowEvent* e)
{
    // Read at each showing; without the property the text is empty, which leads to the import
    // route.
    m_oeffner = property(OeffnerEigenschaft).toString();
    Fenster::showEvent(e);
}

// A mark set while the window is hidden is left to showEvent. The event goes on to the base class
// in either case.
bool frmUserimportLoginnamen::event(QEvent* e)
{
    // A mark set while the window is already shown counts as a new opening.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == OeffnerEigenschaft && isVisible())
        m_oeffner = property(OeffnerEigenschaft).toString();
    return Fenster::event(e);
}

void frmUserimportLoginnamen::cmdWeiter_Click()
{
    BenutzerimportTabelleHolen();
    auto& m = Modul;
    // With no option chosen the result is 0 and the earlier scheme stays.
    if (const int s = GewaehltesSchema())
        m.LoginnamenSchema = qint16(s);
    m.LoginnameIndividuell = opt[12]->isChecked() ? txtIndividuell->text() : QString();
    m.Konfiguration[12] = QString::number(m.LoginnamenSchema);
    m.Konfiguration[13] = HakenText(chkUmlaute);

    // Both conditions are needed: the mark says who opened this window, the register whether that
    // window exists to receive the login. einzeluserFuellen runs before the unload because it
    // reads this window's boxes.
    if (m_oeffner == Einzeluser && FensterRegister::finden(Einzeluser)) {
        einzeluserFuellen();
        FensterRegister::entladen(this);
        return;
    }

    // Import path: the run's own clean-up rules.
    frmImportUserText& t = Form<frmImportUserText>();
    t.chk20Zeichen->setChecked(chk20Zeichen->isChecked());
    t.chkLeerzeichen->setChecked(chkLeerzeichen->isChecked());
    t.chkSonderzeichen->setChecked(chkSonderzeichen->isChecked());
    t.chkUmlaute->setChecked(chkUmlaute->isChecked());
    // Column 0 means that no class field is assigned, so the class step is skipped and the run
    // starts directly.
    if (m.Feldzuordnungen[6].Spalte != 0) {
        FensterZeigen(QStringLiteral("frmUserimportKlassen"));
        FensterRegister::entladen(this);
        return;
    }
    m.KonfigurationGeladen = true;
    FensterRegister::entladen(this);
    // A free function, so it can run after this window has been unloaded; no member is used from
    // here on.
    ImportLaufStarten();
}

void frmUserimportLoginnamen::einzeluserFuellen()
{
    QWidget* u = FensterRegister::finden(Einzeluser);
    if (!u)
        return;
    // Fields are found by object name and type, so renaming one in the single-user window breaks
    // the link without a compile error: findChild gives null and text() an empty string.
    const auto feld = [u](const char* name) { return u->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    const auto text = [&feld](const char* name) {
        const QLineEdit* f = feld(name);
        return f ? f->text() : QString();
    };
    const QString vorname = text("txtVorname");
    const QString nachname = text("txtNachname");
    const QString klasse = text("txtKlasse");
    const QString geboren = text("txtGeboren");
    if (auto* l = u->findChild<QLabel*>(QStringLiteral("lblOptLoginname")))
        l->setText(QString::number(Modul.LoginnamenSchema));
    if (auto* l = u->findChild<QLabel*>(QStringLiteral("lblLoginnameIndividuell")))
        l->setText(txtIndividuell->text());

    LoginnameRegeln regeln;
    regeln.umlaute = chkUmlaute->isChecked();
    regeln.leerzeichen = chkLeerzeichen->isChecked();
    regeln.sonderzeichen = chkSonderzeichen->isChecked();
    regeln.zwanzigZeichen = chk20Zeichen->isChecked();
    const QString login = LoginnameBereinigen(
        LoginnameBilden(vorname, nachname, klasse, Modul.LoginnamenSchema, txtIndividuell->text(), geboren), regeln);

    if (QLineEdit* f = feld("txtLoginname"))
        f->setText(login);
    QLineEdit* home = feld("txtHome");
    QLineEdit* profil = feld("txtProfil");
    QLineEdit* container = feld("txtContainer");
    ersetzen(home, QStringLiteral("%Username%"), login);
    const auto* anlegen = u->findChild<QRadioButton*>(QStringLiteral("optProfil_anlegen"));
    // The profile path is kept only if one is entered and optProfil_anlegen is chosen; a missing
    // button counts as not chosen, and the field is emptied.
    if (profil) {
        if (!profil->text().isEmpty() && anlegen && anlegen->isChecked()) {
            ersetzen(profil, QStringLiteral("%Username%"), login);
            ersetzen(profil, QStringLiteral("%Klasse%"), klasse);
        } else {
            profil->clear();
        }
    }
    // Without a class the placeholders in home and container stay in the text. With class 7a, a
    // container part OU=%OU% becomes OU=7a.
    if (!klasse.isEmpty()) {
        ersetzen(home, QStringLiteral("%Klasse%"), klasse);
        ersetzen(container, QStringLiteral("%Klasse%"), klasse);
        ersetzen(container, QStringLiteral("%OU%"), klasse);
    }
}

void frmUserimportLoginnamen::cmdZurueck_Click()
{
    // The scheme and rules chosen here reach neither Modul nor the configuration on this way out.
    FensterRegister::entladen(this);
}

void frmUserimportLoginnamen::cmdHilfe_Click()
{
    FensterZeigen(QStringLiteral("frmHilfeLoginnamen"));
}
