#include "app/Anmeldezeitenraster.h"

#include "app/fenster.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "app/frmMusteruser.h"
#include "directory/musteruser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace {

constexpr int kBreite = 19; // a cell, 285 twips
constexpr int kHoehe = 17;  // 255 twips
constexpr int kLinks = 26;  // room for the day labels
constexpr int kOben = 16;   // room for the hour marks

const char* const kTagNamen[7] = {"Label34", "Label37", "Label36", "Label35",
                                  "Label33", "Label31", "Label32"};
const char* const kTage[7] = {"SO", "MO", "DI", "MI", "DO", "FR", "SA"};

constexpr int kJa = MB::AntwortYes;
constexpr int kFrage = MB::YesNo + MB::Question; // 36
const QString kCrLf = QStringLiteral("\r\n");

QLabel* farbfeld(QWidget* eltern, const char* name, const QColor& farbe)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(kBreite, kHoehe);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, farbe);
    l->setPalette(p);
    return l;
}

} // namespace

// ---------------------------------------------------------------- options

AnmeldezeitenOptionen AnmeldezeitenOptionen::fuerFenster(const QString& fenster)
{
    AnmeldezeitenOptionen o;
    if (fenster == QLatin1String("frmImportAssistent07")) {
        o.standardName = QStringLiteral("UserTemplate");
        o.ausschaltenSetztErlaubt = false;
        o.musterAnlegen = false;
        o.musterHolenMitSuche = false;
    } else if (fenster == QLatin1String("frmSammel_Anmeldezeiten")) {
        o.musterHolenMitSuche = false;
    } else if (fenster == QLatin1String("frmUserEditieren")) {
        o.musterHolenMitSuche = false;
        o.auswahlFuelltRaster = false;
    }
    return o;
}

// ---------------------------------------------------------------- one cell

Zeitknopf::Zeitknopf(int index, QWidget* eltern) : QPushButton(eltern), m_index(index)
{
    setObjectName(QStringLiteral("cmdZeit(%1)").arg(index));
    setFixedSize(kBreite, kHoehe);
    setFocusPolicy(Qt::ClickFocus);
    // Enter in a dialog must never press a cell.
    setAutoDefault(false);
    setToolTip(QStringLiteral("%1 %2 bis %3 Uhr")
                   .arg(QLatin1String(kTage[AnmeldezeitenTagVonKnopf(index)]))
                   .arg(AnmeldezeitenStundeVonKnopf(index))
                   .arg(AnmeldezeitenStundeVonKnopf(index) + 1));
    zustandSetzen(true);
}

void Zeitknopf::zustandSetzen(bool erlaubt)
{
    m_tag = erlaubt ? QStringLiteral("0") : QStringLiteral("-1");
    QPalette p = palette();
    p.setColor(QPalette::Button, erlaubt ? gruen() : rot());
    setPalette(p);
    update();
}

QColor Zeitknopf::Hintergrundfarbe() const
{
    return erlaubt() ? gruen() : rot();
}

void Zeitknopf::mouseReleaseEvent(QMouseEvent* e)
{
    const bool ueber = rect().contains(e->position().toPoint());
    QPushButton::mouseReleaseEvent(e);
    if (ueber)
        emit losgelassen(m_index);
}

void Zeitknopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor farbe = Hintergrundfarbe();
    if (!isEnabled()) {
        // Switched off: the colour stays recognisable, but faded.
        const QColor grund = palette().color(QPalette::Window);
        farbe = QColor((farbe.red() + grund.red()) / 2, (farbe.green() + grund.green()) / 2,
                       (farbe.blue() + grund.blue()) / 2);
    }
    const QBrush fuellung(farbe);
    // Forbidden cells look pressed whatever the mouse or focus did.
    qDrawShadePanel(&p, rect(), palette(), gedrueckt(), 2, &fuellung);
    if (hasFocus()) {
        QPen stift(Qt::black, 1, Qt::DotLine);
        p.setPen(stift);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

// ---------------------------------------------------------------- the grid

Anmeldezeitenraster::Anmeldezeitenraster(const AnmeldezeitenOptionen& optionen, QWidget* eltern)
    : QWidget(eltern), m_optionen(optionen)
{
    setObjectName(QStringLiteral("Anmeldezeitenraster"));

    chkLoginzeiten = new QCheckBox(QStringLiteral(" Loginzeiten beschränken"), this);
    chkLoginzeiten->setObjectName(QStringLiteral("chkLoginzeiten"));

    Label30 = Beschriftung(this, "Label30", QStringLiteral("Musteruser:"));
    txtMusteruser = new QLineEdit(QStringLiteral("Musteruser"), this);
    txtMusteruser->setObjectName(QStringLiteral("txtMusteruser"));
    txtMusteruser->setMaximumWidth(200);
    Label30->setBuddy(txtMusteruser);

    auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        k->setToolTip(text);
        return k;
    };
    cmdUserSuchen = knopf("cmdUserSuchen", QStringLiteral("Musteruser auswählen"));
    cmdMusterHolen = knopf("cmdMusterHolen", QStringLiteral("Anmeldezeiten des Musterusers einlesen"));
    cmdMusterSpeichern =
        knopf("cmdMusterSpeichern", QStringLiteral("Anmeldezeiten für den Musteruser speichern"));
    Label23 =
        Beschriftung(this, "Label23",
                     QStringLiteral("Bequeme Übernahme der Anmeldezeiten von einem Musteruser ist möglich!"));

    frameLoginzeiten2 = new QGroupBox(QStringLiteral("Login:"), this);
    frameLoginzeiten2->setObjectName(QStringLiteral("frameLoginzeiten2"));
    Shape3 = farbfeld(frameLoginzeiten2, "Shape3", Zeitknopf::gruen());
    Shape1 = farbfeld(frameLoginzeiten2, "Shape1", Zeitknopf::rot());
    Label15 = Beschriftung(frameLoginzeiten2, "Label15", QStringLiteral("erlaubt"));
    Label22 = Beschriftung(frameLoginzeiten2, "Label22", QStringLiteral("verboten"));
    cmdImmerErlaubt = new QPushButton(QStringLiteral("immer"), frameLoginzeiten2);
    cmdImmerErlaubt->setObjectName(QStringLiteral("cmdImmerErlaubt"));
    cmdImmerVerboten = new QPushButton(QStringLiteral("immer"), frameLoginzeiten2);
    cmdImmerVerboten->setObjectName(QStringLiteral("cmdImmerVerboten"));
    auto* legende = new QGridLayout(frameLoginzeiten2);
    legende->addWidget(Shape3, 0, 0);
    legende->addWidget(Label15, 0, 1);
    legende->addWidget(cmdImmerErlaubt, 0, 2);
    legende->addWidget(Shape1, 1, 0);
    legende->addWidget(Label22, 1, 1);
    legende->addWidget(cmdImmerVerboten, 1, 2);

    // The cells stand at fixed places: the hour marks sit on the column borders.
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Rasterflaeche"));
    flaeche->setFixedSize(kLinks + 24 * kBreite + 10, kOben + 7 * kHoehe + 1);
    for (int k = 0; k <= 24; ++k) {
        auto* l = new QLabel(QString::number(k), flaeche);
        l->setObjectName(QStringLiteral("lblZeit(%1)").arg(k));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->setGeometry(kLinks + k * kBreite - 10, 0, 20, kOben - 1);
        lblZeit[k] = l;
    }
    for (int tag = 0; tag < 7; ++tag) {
        auto* l = new QLabel(QLatin1String(kTage[tag]), flaeche);
        l->setObjectName(QLatin1String(kTagNamen[tag]));
        l->setGeometry(0, kOben + tag * kHoehe, kLinks - 4, kHoehe);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblTag[tag] = l;
    }
    for (int tag = 0; tag < 7; ++tag)
        for (int stunde = 0; stunde < 24; ++stunde) {
            const int n = AnmeldezeitenKnopfInZelle(tag, stunde);
            auto* z = new Zeitknopf(n, flaeche);
            z->move(kLinks + stunde * kBreite, kOben + tag * kHoehe);
            connect(z, &Zeitknopf::losgelassen, this, &Anmeldezeitenraster::cmdZeit_MouseUp);
            cmdZeit[n] = z;
        }

    auto* name = new QHBoxLayout;
    name->addWidget(Label30);
    name->addWidget(txtMusteruser, 1);
    name->addWidget(cmdUserSuchen);
    name->addStretch();
    auto* muster = new QHBoxLayout;
    muster->addWidget(cmdMusterHolen);
    muster->addWidget(cmdMusterSpeichern);
    muster->addStretch();
    auto* raster = new QHBoxLayout;
    raster->addWidget(flaeche, 0, Qt::AlignTop);
    raster->addWidget(frameLoginzeiten2, 0, Qt::AlignTop);
    raster->addStretch();
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(chkLoginzeiten);
    gesamt->addLayout(name);
    gesamt->addLayout(muster);
    gesamt->addWidget(Label23);
    gesamt->addSpacing(6);
    gesamt->addLayout(raster);
    gesamt->addStretch();

    connect(chkLoginzeiten, &QCheckBox::clicked, this, &Anmeldezeitenraster::chkLoginzeiten_Click);
    connect(cmdImmerErlaubt, &QPushButton::clicked, this, &Anmeldezeitenraster::cmdImmerErlaubt_Click);
    connect(cmdImmerVerboten, &QPushButton::clicked, this, &Anmeldezeitenraster::cmdImmerVerboten_Click);
    connect(cmdMusterHolen, &QPushButton::clicked, this, &Anmeldezeitenraster::cmdMusterHolen_Click);
    connect(cmdMusterSpeichern, &QPushButton::clicked, this, &Anmeldezeitenraster::cmdMusterSpeichern_Click);
    connect(cmdUserSuchen, &QPushButton::clicked, this, &Anmeldezeitenraster::cmdUserSuchen_Click);
}

QString Anmeldezeitenraster::domaene()
{
    return Modul.Domaene.isEmpty() ? AngemeldeteDomaene() : Modul.Domaene;
}

QString Anmeldezeitenraster::Zustand(int knopf) const
{
    return cmdZeit.at(knopf)->Tag();
}

bool Anmeldezeitenraster::Erlaubt(int knopf) const
{
    return cmdZeit.at(knopf)->erlaubt();
}

void Anmeldezeitenraster::ZelleSetzen(int knopf, bool erlaubt)
{
    cmdZeit.at(knopf)->zustandSetzen(erlaubt);
}

void Anmeldezeitenraster::AlleSetzen(bool erlaubt)
{
    for (Zeitknopf* z : cmdZeit)
        z->zustandSetzen(erlaubt);
}

AnmeldezeitenZustaende Anmeldezeitenraster::Zustaende() const
{
    AnmeldezeitenZustaende z;
    for (int n = 0; n < AnmeldezeitenKnoepfe; ++n)
        z[n] = cmdZeit[n]->erlaubt();
    return z;
}

void Anmeldezeitenraster::ZustaendeSetzen(const AnmeldezeitenZustaende& z)
{
    for (int n = 0; n < AnmeldezeitenKnoepfe; ++n)
        cmdZeit[n]->zustandSetzen(z[n]);
}

QByteArray Anmeldezeitenraster::Anmeldezeiten() const
{
    return AnmeldezeitenSchreiben(Zustaende());
}

Zeitknopf* Anmeldezeitenraster::Zelle(int tag, int stunde) const
{
    return cmdZeit.at(AnmeldezeitenKnopfInZelle(tag, stunde));
}

void Anmeldezeitenraster::LoginzeitenBeschraenken(bool ja)
{
    if (ja) {
        txtMusteruser->setEnabled(true);
        const QString eintrag = Modul.Konfiguration[85];
        txtMusteruser->setText(eintrag.isEmpty() ? m_optionen.standardName : eintrag);
    } else {
        txtMusteruser->clear();
        txtMusteruser->setEnabled(false);
        if (m_optionen.ausschaltenSetztErlaubt)
            AlleSetzen(true);
    }
    for (Zeitknopf* z : cmdZeit)
        z->setEnabled(ja);
    frameLoginzeiten2->setEnabled(ja);
    chkLoginzeiten->setChecked(ja);
    cmdMusterHolen->setEnabled(ja);
    cmdMusterSpeichern->setEnabled(ja);
    cmdUserSuchen->setEnabled(ja);
}

void Anmeldezeitenraster::PullUserLogonHourRestriction(const QString& dom, const QString& name)
{
    AdsFehlerLoeschen();
    QByteArray wert;
    AdsFehler fehler;
    if (!LoginHoursLesen(dom, name, wert, &fehler)) {
        Meldung(QStringLiteral("Musteruser nicht vorhanden!"), 22, QStringLiteral("Fehler"));
        return;
    }
    if (!fehler.ok()) {
        // Unreadable hours must not turn into "no limit": the cells stay.
        Debuglog(QStringLiteral("Fehler beim Lesen der Anmeldezeiten von ") + name + QStringLiteral(": ") +
                 fehler.text);
        return;
    }
    ZustaendeSetzen(AnmeldezeitenLesen(wert));
}

void Anmeldezeitenraster::musterNichtGefunden(const QString& name)
{
    Meldung(QStringLiteral("Der User ") + name + QStringLiteral(" wurde nicht in der Domäne gefunden!"),
            MB::Information, QStringLiteral("Musteruser nicht vorhanden"));
    AlleSetzen(false);
}

void Anmeldezeitenraster::chkLoginzeiten_Click()
{
    if (!chkLoginzeiten->isChecked()) {
        LoginzeitenBeschraenken(false);
        return;
    }
    LoginzeitenBeschraenken(true);
    if (txtMusteruser->text().isEmpty()) {
        if (!m_optionen.musterAnlegen)
            return;
        txtMusteruser->setText(m_optionen.standardName);
    }
    const QString name = txtMusteruser->text();
    if (MusteruserSuchen(name) != UserNichtGefunden) {
        PullUserLogonHourRestriction(domaene(), name);
        return;
    }
    if (!m_optionen.musterAnlegen) {
        musterNichtGefunden(name);
        return;
    }
    const AdsFehler f = MusteruserAnlegen(name);
    if (!f.ok()) {
        // The grid stays as it was: nothing was created to read from.
        Meldung(QStringLiteral("Der Musteruser ") + name + QStringLiteral(" konnte nicht angelegt werden:") +
                    kCrLf + f.text,
                MB::Critical, QStringLiteral("Musteruser nicht angelegt"));
        return;
    }
    Meldung(QStringLiteral("Kavrilon hat einen Musteruser ") + name +
                QStringLiteral(" angelegt, bitte setzen Sie die gewünschten Anmeldezeiten!"),
            MB::Information, QStringLiteral("Musteruser angelegt"));
    AlleSetzen(false);
}

void Anmeldezeitenraster::cmdImmerErlaubt_Click()
{
    int andere = 0;
    for (const Zeitknopf* z : cmdZeit)
        andere += z->erlaubt() ? 0 : 1;
    if (andere == 0)
        return;
    if (Meldung(
            QStringLiteral(
                "Wollen Sie wirklich die bereits eingestellten Anmeldezeiten pauschal auf erlaubt setzen?"),
            kFrage, QStringLiteral("Anmeldezeiten zurücksetzen")) == kJa)
        AlleSetzen(true);
}

void Anmeldezeitenraster::cmdImmerVerboten_Click()
{
    int andere = 0;
    for (const Zeitknopf* z : cmdZeit)
        andere += z->erlaubt() ? 1 : 0;
    if (andere == 0)
        return;
    if (Meldung(
            QStringLiteral(
                "Wollen Sie wirklich die bereits eingestellten Anmeldezeiten pauschal auf verboten setzen?"),
            kFrage, QStringLiteral("Anmeldezeiten zurücksetzen")) == kJa)
        AlleSetzen(false);
}

void Anmeldezeitenraster::cmdMusterHolen_Click()
{
    if (!m_optionen.musterHolenMitSuche) {
        if (Meldung(QStringLiteral("Wollen Sie wirklich die Anmeldezeiten des Musterusers einlesen?"), kFrage,
                    QStringLiteral("Anmeldezeiten neu setzen")) == kJa)
            PullUserLogonHourRestriction(domaene(), txtMusteruser->text());
        return;
    }
    if (Meldung(QStringLiteral("Anmeldezeiten des Musterusers einlesen?"), kFrage,
                QStringLiteral("Anmeldezeiten neu setzen")) != kJa)
        return;
    const QString name = txtMusteruser->text();
    if (name.isEmpty())
        return;
    if (MusteruserSuchen(name) != UserNichtGefunden)
        PullUserLogonHourRestriction(domaene(), name);
    else
        musterNichtGefunden(name);
}

void Anmeldezeitenraster::cmdMusterSpeichern_Click()
{
    if (Meldung(
            QStringLiteral(
                "Wollen Sie wirklich die bereits eingestellten Anmeldezeiten für den Musteruser speichern?"),
            kFrage, QStringLiteral("Anmeldezeiten neu setzen")) != kJa)
        return;
    const QString name = txtMusteruser->text();
    const QString pfad = MusteruserSuchen(name);
    AdsFehler f;
    if (pfad == UserNichtGefunden)
        f = AdsFehler{AdsHr::KeinObjekt, UserNichtGefunden};
    else
        f = LogonHoursSchreiben(pfad, Anmeldezeiten());
    if (f.ok())
        Meldung(QStringLiteral("Erfolgreich Anmeldezeiten bei User: ") + kCrLf + name + kCrLf +
                QStringLiteral("gespeichert!"));
    else
        Meldung(QStringLiteral("Fehler beim Speichern der Anmeldezeiten für User: ") + kCrLf + name + kCrLf +
                f.text);
}

void Anmeldezeitenraster::cmdUserSuchen_Click()
{
    Modul.AufrufendesFormular = window()->objectName();
    Form<frmMusteruser>().zeigen();
}

void Anmeldezeitenraster::cmdZeit_MouseUp(int knopf)
{
    Zeitknopf* z = cmdZeit.at(knopf);
    z->zustandSetzen(!z->erlaubt());
}
