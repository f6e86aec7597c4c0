#include "app/frmMain.h"
#include "app/rasterlayout.h"

#include "app/fensterarten.h"
#include "app/frmSplash.h"
#include "app/hauptbilder.h"
#include "app/hauptmenue.h"
#include "app/outbar.h"
#include "app/verzeichnisbaum.h"
#include "core/debuglog.h"
#include "core/gui/listendateien.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmMain");

// The hourglass while the tree is read; the pointer comes back on every way out.
class Sanduhrzeiger {
public:
    Sanduhrzeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhrzeiger() { QApplication::restoreOverrideCursor(); }
    Sanduhrzeiger(const Sanduhrzeiger&) = delete;
    Sanduhrzeiger& operator=(const Sanduhrzeiger&) = delete;
};

frmSplash* offenerSplash()
{
    return qobject_cast<frmSplash*>(FensterRegister::finden(QStringLiteral("frmSplash")));
}

QString rootDsePfad(bool nachDomaene)
{
    // An empty server part binds the domain of the logged-on user.
    const QString server = nachDomaene ? Modul.Domaene : Modul.Domaenencontroller;
    if (Modul.AutoErkennung || server.trimmed().isEmpty())
        return QStringLiteral("LDAP://RootDSE");
    return QStringLiteral("LDAP://") + server + QStringLiteral("/RootDSE");
}

} // namespace

frmMain::frmMain()
{
    setWindowTitle(QStringLiteral("Hauptmenü Kavrilon 2023 Active Directory Version"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    MenuBar1 = new QMenuBar(this);
    MenuBar1->setObjectName(QStringLiteral("MenuBar1"));
    MenuBar1->setNativeMenuBar(false);

    tree1 = new QTreeWidget(this);
    tree1->setObjectName(QStringLiteral("tree1"));
    tree1->setHeaderHidden(true);
    tree1->setColumnCount(1);
    tree1->setUniformRowHeights(true);
    tree1->setSortingEnabled(false);
    tree1->setMinimumWidth(460);

    Coolbar1 = new QToolBar(this);
    Coolbar1->setObjectName(QStringLiteral("Coolbar1"));
    Coolbar1->setOrientation(Qt::Vertical);
    Coolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Coolbar1->setIconSize(QSize(24, 24));

    sevFrame1 = new QGroupBox(QStringLiteral("Angemeldet als/an:"), this);
    sevFrame1->setObjectName(QStringLiteral("sevFrame1"));
    lblUsername = Beschriftung(sevFrame1, "lblUsername", QString());
    lblDomain = Beschriftung(sevFrame1, "lblDomain", QString());
    auto* rahmen1 = new QVBoxLayout(sevFrame1);
    rahmen1->addWidget(lblUsername);
    rahmen1->addWidget(lblDomain);

    sevFrame2 = new QGroupBox(QStringLiteral("Anzahl User in Domäne:"), this);
    sevFrame2->setObjectName(QStringLiteral("sevFrame2"));
    lblUseranzahl = Beschriftung(sevFrame2, "lblUseranzahl", QString());
    QFont fett = lblUseranzahl->font();
    fett.setBold(true);
    lblUseranzahl->setFont(fett);
    auto* rahmen2 = new QVBoxLayout(sevFrame2);
    rahmen2->addWidget(lblUseranzahl);

    lblAdmin = Beschriftung(this, "lblAdmin", QString());
    lblVersion = Beschriftung(this, "lblVersion", QString());
    lblDatum = Beschriftung(this, "lblDatum", QString());
    lblDatum->installEventFilter(this);
    lblAusgabe = Beschriftung(this, "lblAusgabe", QString());
    lblAusgabe->setMinimumWidth(300);
    lblAusgabe->setTextFormat(Qt::PlainText);

    txtContainer = new QLineEdit(this);
    txtContainer->setObjectName(QStringLiteral("txtContainer"));
    txtContainer->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    cmdNeuLaden = new QPushButton(QStringLiteral("Directory neu laden"), this);
    cmdNeuLaden->setObjectName(QStringLiteral("cmdNeuLaden"));
    cmdEnde = new QPushButton(QStringLiteral("Kavrilon beenden"), this);
    cmdEnde->setObjectName(QStringLiteral("cmdEnde"));
    for (QPushButton* k : {cmdNeuLaden, cmdEnde})
        k->setAutoDefault(false);
    connect(cmdNeuLaden, &QPushButton::clicked, this, [this] { AD_NeuEinlesen(); });
    connect(cmdEnde, &QPushButton::clicked, this, [] { ProgrammBeendenFragen(); });
    connect(tree1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* k) {
        if (k)
            txtContainer->setText(k->data(0, Baumrolle::Schluessel).toString());
    });

    // Layout: tree, tool bar and the frames on the right; below the current
    // container with the progress bar over it.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(sevFrame1);
    rechts->addWidget(sevFrame2);
    rechts->addWidget(lblAdmin);
    rechts->addStretch(1);
    rechts->addWidget(lblVersion);
    rechts->addWidget(lblDatum);
    rechts->addSpacing(8);
    rechts->addWidget(cmdNeuLaden);
    rechts->addWidget(cmdEnde);

    outbarAufbauen();
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(OutBar1);
    mitte->addWidget(tree1, 1);
    mitte->addWidget(Coolbar1);
    mitte->addLayout(rechts);

    auto* unten = new QGridLayout;
    unten->addWidget(txtContainer, 0, 0);
    unten->addWidget(ProgressBar1, 0, 0);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->setMenuBar(MenuBar1);
    gesamt->addLayout(mitte, 1);
    gesamt->addWidget(lblAusgabe);
    gesamt->addLayout(unten);

    setFixedSize(1240, 720);

    BefehlsoperationEintragen(QStringLiteral("AD_NeuEinlesen"), [w = QPointer<frmMain>(this)] {
        if (w)
            w->AD_NeuEinlesen();
    });

    // The menus exist from the start; the rest of the load runs when the
    // window is first shown (showEvent).
    menuesAufbauen();
    werkzeugleisteAufbauen();
    baumereignisseVerbinden();
    baumoperationenEintragen();
    BefehleAktualisieren();
}

frmMain::~frmMain()
{
    if (m_leser)
        m_leser->anhalten();
    BefehlsoperationEintragen(QStringLiteral("AD_NeuEinlesen"), {});
    baumoperationenAustragen();
}

void frmMain::menuesAufbauen()
{
    for (const MenueKopf& k : HauptmenueKoepfe()) {
        QMenu* m = MenuBar1->addMenu(k.beschriftung);
        m->setObjectName(k.schluessel);
        m_menues.insert(k.schluessel, m);
        connect(m, &QMenu::aboutToShow, this, &frmMain::BefehleAktualisieren);
    }
    for (const ::MenueEintrag& e : HauptmenueEintraege()) {
        QMenu* m = m_menues.value(e.menue);
        if (!m)
            continue;
        QAction* a = m->addAction(MenueBild(e.bild), e.beschriftung);
        a->setObjectName(e.schluessel);
        a->setData(e.schluessel);
        const QString schluessel = e.schluessel;
        connect(a, &QAction::triggered, this, [this, schluessel] { MenuBar1_Click(schluessel); });
        m_eintraege.append(a);
    }
    // The popups belong to the menu bar: their entries reach the same handler.
    for (const QString& name : PopupMenues()) {
        auto* p = new QMenu(MenuBar1);
        p->setObjectName(name);
        m_popups.insert(name, p);
        connect(p, &QMenu::aboutToShow, this, &frmMain::BefehleAktualisieren);
    }
    for (const PopupEintrag& e : PopupEintraege()) {
        QMenu* p = m_popups.value(e.popup);
        if (!p)
            continue;
        QAction* a = p->addAction(PopupBild(e.bild), e.beschriftung);
        a->setObjectName(e.schluessel);
        a->setData(e.schluessel);
        const QString schluessel = e.schluessel;
        connect(a, &QAction::triggered, this, [this, schluessel] { MenuBar1_Click(schluessel); });
        m_eintraege.append(a);
    }
}

void frmMain::werkzeugleisteAufbauen()
{
    for (const ::Werkzeugknopf& k : Werkzeugknoepfe()) {
        QAction* a = Coolbar1->addAction(WerkzeugBild(k.schluessel), k.text);
        a->setObjectName(k.schluessel);
        a->setData(k.schluessel);
        if (!k.tooltip.isEmpty())
            a->setToolTip(k.tooltipTitel.isEmpty()
                              ? k.tooltip
                              : QStringLiteral("<b>%1</b><br>%2").arg(k.tooltipTitel.toHtmlEscaped(),
                                                                      k.tooltip.toHtmlEscaped()));
        const QString schluessel = k.schluessel;
        connect(a, &QAction::triggered, this, [this, schluessel] { Coolbar1_Click(schluessel); });
        m_knoepfe.insert(k.schluessel, a);
    }
}

void frmMain::BefehleAktualisieren()
{
    outbarFreigeben();
    for (QAction* a : std::as_const(m_eintraege))
        a->setEnabled(MenueBefehlVerfuegbar(a->data().toString()));
    for (QAction* a : std::as_const(m_knoepfe))
        a->setEnabled(WerkzeugBefehlVerfuegbar(a->data().toString()));
}

QMenu* frmMain::Popup(const QString& name) const
{
    return m_popups.value(name);
}

QAction* frmMain::MenueEintrag(const QString& schluessel) const
{
    for (QAction* a : m_eintraege)
        if (a->data().toString() == schluessel)
            return a;
    return nullptr;
}

QAction* frmMain::Werkzeugknopf(const QString& schluessel) const
{
    return m_knoepfe.value(schluessel);
}

void frmMain::MenuBar1_Click(const QString& schluessel)
{
    emit befehlGewaehlt(schluessel);
    MenueBefehlAusfuehren(schluessel, txtContainer->text());
}

void frmMain::Coolbar1_Click(const QString& schluessel)
{
    emit befehlGewaehlt(schluessel);
    WerkzeugBefehlAusfuehren(schluessel);
}

void frmMain::laden()
{
    // Rights of the process.
    if (IstAdminProzess()) {
        lblAdmin->setText(QStringLiteral("Adminrechte o.k."));
    } else {
        lblAdmin->setText(QStringLiteral("KEINE Adminrechte!"));
        Meldung(QStringLiteral("Sie besitzen keine Adminrechte!\r\nBitte den Kavrilon Als Administrator ausführen..."),
                MB::OK | MB::Critical, QStringLiteral("Fehlende Zugriffsrechte"));
    }
    // Menu bar, popups and tool bar: built with the window.
    BefehleAktualisieren();

    // Version labels; the progress bar shows while the tree is read.
    lblVersion->setText(Modul.Programmversion);
    lblDatum->setText(Modul.Versionsdatum);
    ProgressBar1->show();

    // A second load in the same run keeps the tree read before and asks nothing.
    if (Modul.BaumGeladen) {
        ProgressBar1->hide();
        return;
    }
    {
        // Progress range, status line, the logged-on user.
        if (Modul.Useranzahl < 3)
            Modul.Useranzahl = 500;
        Modul.ObjektZaehler = 1;
        lblAusgabe->setText(QStringLiteral("Verbinde mich mit der Domäne ") + Modul.Domaene +
                            QStringLiteral(" und lese das Active Directory ein..."));
        ProgressBar1->setRange(0, Modul.Useranzahl);
        ProgressBar1->setValue(1);
        if (frmSplash* s = offenerSplash())
            s->fortschrittsbereichSetzen(1, Modul.Useranzahl);
        Sanduhrzeiger sanduhr;
        const QString benutzer = AngemeldeterUser();
        lblUsername->setText(benutzer);
        lblDomain->setText(AngemeldeteDomaene());

        // Member of the administrators (sets Domaene to the user's domain).
        // The account that counts is the one the directory is used with (the
        // bind account), not the login of this computer.
        QString konto = AdsSystemInformation().UserName;
        if (konto.isEmpty())
            konto = benutzer;
        AdsFehler fehler;
        if (!UserIstGruppenmitglied(konto, &fehler) || fehler)
            Meldung(QStringLiteral("Sie gehören offensichtlich nicht zur Gruppe der Administratoren!\r\n"
                                   "Bitte melden Sie sich neu als Domänen-Admin an, damit Sie über ausreichende "
                                   "Rechte verfügen..."),
                    MB::OK | MB::Critical, QStringLiteral("Fehlende Rechte"));

        // RootDSE, tree, counters, tree file.
        if (Modul.AutoErkennung)
            Modul.Domaene = AngemeldeteDomaene();
        if (!baumLesen(rootDsePfad(false))) {
            Modul.UmgebungOK = false;
            Modul.BaumGeladen = false;
            Meldung(QStringLiteral("Einstellungen überprüfen! - Domäne <") + Modul.Domaene +
                    QStringLiteral("> nicht verfügbar"));
            FensterRegister::entladen(QStringLiteral("frmGeduld"));
            return;
        }
        if (Modul.ObjektZaehler < 32767)
            Modul.Useranzahl = Modul.ObjektZaehler + 1;
        ProgressBar1->setMaximum(Modul.Useranzahl);
        useranzahlZeigen();
        Modul.BaumGeladen = true;
        QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Config")));
        TreeSpeichern(tree1, ProgrammUnterpfad(QStringLiteral("Config/ad_objects.dat")));
    }
    // Status line and progress bar back to rest.
    lblAusgabe->clear();
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    // First start: offer the setup wizard.
    ersterStartPruefen();
}

bool frmMain::baumLesen(const QString& rootDsePfad)
{
    AdsFehlerLoeschen();
    AdsObjekt rootDse = AdsBinden(rootDsePfad);
    const QString nc = rootDse.gueltig() ? rootDse.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
    ClearTreeViewNodes(tree1);
    if (nc.isEmpty())
        return false;
    Modul.Useranzahl = 1;
    Modul.UserZaehler = 0;
    Modul.ObjektZaehler = 0;
    const QString wurzel = QStringLiteral("LDAP://") + nc;
    Verzeichnisbaum leser(tree1);
    leser.bildFuer = BaumBild;
    leser.wurzelAnlegen(wurzel, Modul.Domaene, QStringLiteral("Domaene"));
    Modul.DefaultNamingContext = wurzel;
    ContainerToTree(wurzel, wurzel, BaumBeziehungKind);
    if (QTreeWidgetItem* k = tree1->topLevelItem(0))
        k->setExpanded(true);
    return true;
}

void frmMain::ContainerToTree(const QString& ADsContainer, const QString& Branch, int Beziehung)
{
    if (m_leser) { // a nested call while a read yields adds below the same tree
        m_leser->ContainerToTree(ADsContainer, Branch, Beziehung);
        return;
    }
    Sanduhrzeiger sanduhr;
    Verzeichnisbaum leser(tree1);
    leser.bildFuer = BaumBild;
    // Status line and progress bars follow the read at most every 25 ms
    // (more often no screen shows it, and each update costs a repaint).
    QElapsedTimer seitAnzeige;
    leser.jeObjekt = [this, &seitAnzeige](const QString& name) {
        if (seitAnzeige.isValid() && seitAnzeige.elapsed() < 25)
            return;
        seitAnzeige.start();
        const QString text = QStringLiteral("Bitte Geduld ich lese ein ... ") + name;
        lblAusgabe->setText(text);
        ProgressBar1->setValue(Modul.ObjektZaehler);
        if (frmSplash* s = offenerSplash()) {
            s->statusSetzen(text);
            s->fortschrittSetzen(Modul.ObjektZaehler);
        }
    };
    leser.zwischendurch = [] { QCoreApplication::processEvents(); };
    m_leser = &leser;
    m_liestBaum = true;
    leser.ContainerToTree(ADsContainer, Branch, Beziehung);
    m_liestBaum = false;
    m_leser = nullptr;
}

void frmMain::AD_NeuEinlesen()
{
    if (m_liestBaum || m_liestNeu)
        return;
    m_liestNeu = true;
    const auto fertig = qScopeGuard([this] { m_liestNeu = false; });
    lblAusgabe->setText(QStringLiteral("Bitte warten! Lese das Directory neu ein ..."));
    ProgressBar1->setRange(0, qMax(1, Modul.Useranzahl));
    ProgressBar1->show();
    QCoreApplication::processEvents();
    Modul.ObjektZaehler = 0;
    Modul.Domaene = AngemeldeteDomaene();
    lblUsername->setText(AngemeldeterUser());
    lblDomain->setText(Modul.Domaene);
    {
        Sanduhrzeiger sanduhr;
        const QString behalten = Modul.DefaultNamingContext;
        if (!baumLesen(rootDsePfad(true))) {
            Modul.UmgebungOK = false;
            Modul.BaumGeladen = false;
            Meldung(QStringLiteral("Einstellungen überprüfen! - Domäne <") + Modul.Domaene +
                    QStringLiteral("> nicht verfügbar"));
            FensterRegister::entladen(QStringLiteral("frmGeduld"));
            return;
        }
        // The reload keeps the domain root the load set.
        if (!behalten.isEmpty())
            Modul.DefaultNamingContext = behalten;
    }
    if (Modul.ObjektZaehler < 32767)
        Modul.Useranzahl = Modul.ObjektZaehler + 1;
    Modul.BaumGeladen = true;
    const QString gefunden = QString::number(Modul.UserZaehler);
    setWindowTitle(QStringLiteral("Kavrilon 2023 Vozerizivur - ") + gefunden +
                   QStringLiteral(" User im Active Directory gefunden!"));
    useranzahlZeigen();
    Debuglog(gefunden + QStringLiteral(" User in Domäne"));
    Modul.AD_Geaendert = false;
    ProgressBar1->setValue(0);
    lblAusgabe->clear();
    ProgressBar1->hide();
}

void frmMain::useranzahlZeigen()
{
    lblUseranzahl->setText(QString::number(Modul.UserZaehler) + QStringLiteral(" User in Domäne"));
}

void frmMain::Check_AD_Geaendert()
{
    if (Modul.AD_Geaendert && !m_liestBaum && !m_liestNeu)
        cmdNeuLaden->click();
}

void frmMain::ersterStartPruefen()
{
    if (IstKonfigurationsdatei(DefaultKonfigurationPfad())) {
        Modul.ErsterStart = false;
    } else {
        DefaultKonfigurationAnlegen();
        Modul.ErsterStart = true;
        Modul.KonfigurationGeladen = false;
    }
    if (!Modul.ErsterStart)
        return;
    if (Meldung(QStringLiteral("Sie starten den Kavrilon zum ersten Mal. Soll der Einrichtungsassistent geöffnet "
                               "werden?"),
                MB::YesNo | MB::Question,
                QStringLiteral("Erster Start - Grundeinstellungen vornehmen")) == MB::AntwortYes)
        FensterZeigen(QStringLiteral("frmEinrichtungSchritt1"));
}

void frmMain::versionAnzeigen()
{
    auto s = ProgrammEinstellungen();
    s->beginGroup(QStringLiteral("Version"));
    const QString nummer = s->value(QStringLiteral("Versionsnummer")).toString();
    const QString datum = s->value(QStringLiteral("Erstelldatum")).toString();
    Meldung(QStringLiteral("Version: ") + nummer + QStringLiteral("\r\nErstellt: ") + datum);
}

void frmMain::beimEntladen()
{
    if (m_entlaedt)
        return;
    m_entlaedt = true;
    if (m_leser)
        m_leser->anhalten();
    for (QWidget* w : FensterRegister::geladene())
        if (w != this && w->objectName() != kName)
            FensterRegister::entladen(w);
    m_entlaedt = false;
}

void frmMain::reject()
{
    Modul.AbbruchGewuenscht = true;
}

void frmMain::showEvent(QShowEvent* e)
{
    Fenster::showEvent(e);
    if (m_geladen)
        return;
    m_geladen = true;
    laden();
}

bool frmMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool r = Fenster::event(e);
        Check_AD_Geaendert();
        return r;
    }
    return Fenster::event(e);
}

bool frmMain::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == lblDatum && e->type() == QEvent::MouseButtonDblClick) {
        versionAnzeigen();
        return true;
    }
    if (baumereignisFiltern(objekt, e))
        return true;
    return Fenster::eventFilter(objekt, e);
}
