#include "cleanup/frmUserAuswahlLoeschen.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "cleanup/loeschfenster.h"
#include "core/gui/fensterstatus.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "platform/adsi/ads.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kAlleUser = QStringLiteral("[ALLE USER]");
const QString kTitel = QStringLiteral("Auswahl von Usern");

QLabel* warnung(QWidget* eltern, const char* name, const QString& text, bool fett = false)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    if (fett)
        Hervorheben(l);
    return l;
}

} // namespace

frmUserAuswahlLoeschen::frmUserAuswahlLoeschen()
{
    setObjectName(QStringLiteral("frmUserAuswahlLoeschen"));
    setWindowTitle(QStringLiteral("Auswahl User"));
    setWindowIcon(BaumBild(QStringLiteral("User")));

    sevXPForm1 = Beschriftung(this, "sevXPForm1", kTitel);
    Hervorheben(sevXPForm1, 1.2);
    sevXPForm1->setAutoFillBackground(true);
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #8c2d2d; color: white; padding: 6px; }"));
    auto* Label2 = Beschriftung(this, "Label2", QStringLiteral("User und deren Verzeichnisse löschen"));
    Hervorheben(Label2, 1.3);

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    lstGruppen = Benannt(new QListWidget, "lstGruppen");
    lstGruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AuswahlbaumOptionen opt;
    opt.gruppenliste = lstGruppen;
    opt.useranzahlUntergrenze = 500;
    opt.wartefenster = false;
    opt.titel = [this](const QString& t) { titelSetzen(t); };
    tree1 = new Auswahlbaum(nullptr, opt);
    tree1->setMinimumSize(300, 300);
    cmdSortieren = Knopf(this, "cmdSortieren", QStringLiteral("Sort"));
    cmdSortieren->setToolTip(QStringLiteral("Liste sortieren"));
    auto* gruppenSeite = new QWidget;
    auto* gs = new QVBoxLayout(gruppenSeite);
    gs->addWidget(lstGruppen, 1);
    gs->addWidget(cmdSortieren, 0, Qt::AlignLeft);
    sevTabStrip1->addTab(tree1, QStringLiteral("nach &OU"));
    sevTabStrip1->setTabToolTip(0, QStringLiteral("Auswahl der User nach Organisationseinheit"));
    sevTabStrip1->addTab(gruppenSeite, QStringLiteral("nach &Gruppe"));
    sevTabStrip1->setTabToolTip(1, QStringLiteral("Auswahl der User nach Gruppenmitgliedschaft"));

    chkAutoEinlesen = Haken(this, "chkAutoEinlesen", QStringLiteral("Automatisch neu einlesen"), true);
    ProgressBar1 = Benannt(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(1, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(14);
    tree1->optionen().fortschritt = ProgressBar1;

    cmdGruppeOK = Knopf(this, "cmdGruppeOK", QStringLiteral("Ausgewählte Gruppen / OUs übernehmen"));
    cmdEinlesen = Knopf(this, "cmdEinlesen", QStringLiteral("AD neu einlesen / aktualisieren"));
    cmdSpeichern = Knopf(this, "cmdSpeichern", QStringLiteral("Speichern"));
    cmdLaden = Knopf(this, "cmdLaden", QStringLiteral("Laden"));
    cmdNichtUebernehmen = Knopf(this, "cmdNichtUebernehmen", QStringLiteral("<"));
    cmdNichtUebernehmen->setToolTip(QStringLiteral("Ausgewählte User aus Auswahl entfernen"));
    cmdAlleRaus = Knopf(this, "cmdAlleRaus", QStringLiteral("<<"));
    cmdAlleRaus->setToolTip(QStringLiteral("Alle User aus Auswahl entfernen"));
    for (QPushButton* k : {cmdNichtUebernehmen, cmdAlleRaus})
        k->setFixedWidth(44);
    cmdLoeschenGefunden = Knopf(this, "cmdLoeschenGefunden", QStringLiteral("Auswahl zurücksetzen"));
    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral(">> User löschen  "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral("Abbruch / Zurück"));

    lstLoeschen = Benannt(new QListWidget(this), "lstLoeschen");
    lstLoeschen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstLoeschen->setMinimumWidth(200);
    lblAnzahlUser = Beschriftung(this, "lblAnzahlUser", QStringLiteral("0 User Auswahl"));
    Hervorheben(lblAnzahlUser);
    auto* sevLabel1 = Beschriftung(this, "sevLabel1", QStringLiteral("Zu löschende User:"));
    auto* Label1 = warnung(this, "Label1",
                           QStringLiteral("Wählen Sie die gewünschten User mit der Maus aus "
                                          "(Mehrfachauswahl mit STRG bzw. SHIFT möglich)"));
    auto* Label8 = warnung(this, "Label8", QStringLiteral("User aus Auswahl entfernen"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setFixedWidth(90);

    Frame6 = Benannt(new QGroupBox(QStringLiteral("Löschoptionen"), this), "Frame6");
    chkHomes = Haken(Frame6, "chkHomes", QStringLiteral("Homedirectories löschen"), true);
    chkProfiles = Haken(Frame6, "chkProfiles", QStringLiteral("Profildirectories löschen"), true);
    chkExchange = Haken(Frame6, "chkExchange", QStringLiteral("Exchangemailbox löschen"), false);
    chkSizeWarning = Haken(Frame6, "chkSizeWarning", QStringLiteral("Warnungen ein"), true);
    auto* Label10 = warnung(Frame6, "Label10", QStringLiteral("ACHTUNG!"), true);
    Label10->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* Label9 =
        warnung(Frame6, "Label9",
                QStringLiteral("Mit dem Löschen eines Users gehen alle dessen Rechte an Dateien und "
                               "Verzeichnissen verloren, da Rechte über eine SID gespeichert werden. "));
    auto* Label4 =
        warnung(Frame6, "Label4",
                QStringLiteral("Einfaches Neuanlegen eines Users mit gleichem Namen bringt die Rechte "
                               "an der ACL nicht zurück!"));
    auto* optionen = new QHBoxLayout(Frame6);
    auto* haken = new QVBoxLayout;
    for (QCheckBox* c : {chkHomes, chkProfiles, chkExchange, chkSizeWarning})
        haken->addWidget(c);
    auto* texte = new QVBoxLayout;
    for (QLabel* l : {Label10, Label9, Label4})
        texte->addWidget(l);
    optionen->addLayout(haken);
    optionen->addLayout(texte, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(sevTabStrip1, 1);
    auto* cache = new QHBoxLayout;
    cache->addWidget(chkAutoEinlesen);
    cache->addStretch(1);
    cache->addWidget(cmdSpeichern);
    cache->addWidget(cmdLaden);
    links->addLayout(cache);
    links->addWidget(cmdEinlesen);
    links->addWidget(ProgressBar1);
    links->addWidget(cmdGruppeOK);

    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(Label8);
    mitte->addWidget(cmdNichtUebernehmen, 0, Qt::AlignHCenter);
    mitte->addWidget(cmdAlleRaus, 0, Qt::AlignHCenter);
    mitte->addStretch(1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(sevLabel1);
    rechts->addWidget(lstLoeschen, 1);
    rechts->addWidget(Label1);
    rechts->addWidget(lblAnzahlUser);
    rechts->addWidget(cmdLoeschenGefunden);

    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(mitte);
    spalten->addLayout(rechts, 2);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdFertig);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addWidget(Label2);
    gesamt->addLayout(spalten, 1);
    gesamt->addWidget(Frame6);
    gesamt->addLayout(unten);
    resize(800, 680);

    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdGruppeOK_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdEinlesen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdSpeichern_Click);
    connect(cmdLaden, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdLaden_Click);
    connect(cmdSortieren, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdSortieren_Click);
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this,
            &frmUserAuswahlLoeschen::cmdNichtUebernehmen_Click);
    connect(cmdAlleRaus, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdAlleRaus_Click);
    connect(cmdLoeschenGefunden, &QPushButton::clicked, this,
            &frmUserAuswahlLoeschen::cmdLoeschenGefunden_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdFertig_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdCancel_Click);

    Form_Load();
}

void frmUserAuswahlLoeschen::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    sevXPForm1->repaint();
}

void frmUserAuswahlLoeschen::anzahlZeigen()
{
    LoeschlisteAnzahlZeigen(lblAnzahlUser, lstLoeschen);
}

void frmUserAuswahlLoeschen::Form_Load()
{
    FormularLaden(this);
    lstGruppen->clear();
    lstLoeschen->clear();
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();

    if (tree1->cacheVorhanden() && !chkAutoEinlesen->isChecked())
        tree1->laden();
    else
        AD_Einlesen(Modul.Domaene);

    if (QFileInfo(LoeschlisteDatei()).isFile())
        ListeLaden(lstLoeschen, LoeschlisteDatei());

    const bool gruppenCache = QFileInfo(ProgrammUnterpfad(tree1->optionen().gruppendatei)).isFile() &&
                              !chkAutoEinlesen->isChecked();
    if (gruppenCache) {
        tree1->gruppenLaden();
    } else if (lstGruppen->count() == 0) {
        gruppenEinlesen();
    }
    anzahlZeigen();
    titelSetzen(kTitel);
    ProgressBar1->reset();
    repaint();
}

void frmUserAuswahlLoeschen::gruppenEinlesen()
{
    tree1->gruppenEinlesen([this](int anzahl, const QString& name) {
        ProgressBar1->setValue(qBound(ProgressBar1->minimum(), anzahl, ProgressBar1->maximum()));
        titelSetzen(QStringLiteral("Lese Gruppen ein...") + name);
    });
}

void frmUserAuswahlLoeschen::AD_Einlesen(const QString& Dom)
{
    // The read fills the group list afresh, so it starts empty.
    lstGruppen->clear();
    frmGeduld& g = Form<frmGeduld>();
    g.zeigen();
    g.ProgressBar1->setRange(1, qMax(1, Modul.Useranzahl < 4 ? 500 : int(Modul.Useranzahl)));
    tree1->AD_Einlesen(Dom);
    activateWindow();
    repaint();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

void frmUserAuswahlLoeschen::beimEntladen()
{
    FormularSpeichern(this);
}

void frmUserAuswahlLoeschen::cmdGruppeOK_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    lstLoeschen->clear();
    QStringList logins;
    const auto fertig = [&] {
        lstLoeschen->addItems(logins);
        anzahlZeigen();
    };
    for (int i = 0; i < lstGruppen->count(); ++i) {
        const QListWidgetItem* e = lstGruppen->item(i);
        if (!e->isSelected() && e->checkState() != Qt::Checked)
            continue;
        if (e->text() == kAlleUser) {
            // Every account of the domain; further groups and the tree are not looked at.
            AdsObjekt domaene;
            if (!Modul.Domaene.contains(u'/') && !Modul.Domaene.contains(u','))
                domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);
            if (domaene.gueltig())
                for (const AdsObjekt& u : domaene.Kinder({QStringLiteral("user")}))
                    logins << u.Name();
            AdsFehlerLoeschen();
            fertig();
            return;
        }
        const QString pfad = WinntGruppenPfad(Modul.Domaene, e->text());
        if (pfad.isEmpty())
            continue;
        AdsObjekt gruppe = AdsBinden(pfad);
        if (gruppe.gueltig())
            for (const AdsObjekt& m : gruppe.Members())
                logins << m.Name();
        AdsFehlerLoeschen();
    }
    for (QTreeWidgetItem* k : tree1->angehakteKnoten()) {
        const QString schluessel = Auswahlbaum::schluessel(k);
        // Only directory paths are bound; the root's key is a bare DN.
        if (!schluessel.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
            continue;
        AdsObjekt o = AdsBinden(schluessel);
        if (o.gueltig() && o.Class() == u"user") {
            const QString login = o.Get(QStringLiteral("sAMAccountName")).toString();
            if (!login.isEmpty())
                logins << login;
        }
        AdsFehlerLoeschen();
    }
    fertig();
}

void frmUserAuswahlLoeschen::cmdEinlesen_Click()
{
    AD_Einlesen(Modul.Domaene);
    ProgressBar1->reset();
    titelSetzen(kTitel);
}

void frmUserAuswahlLoeschen::cmdSpeichern_Click()
{
    tree1->speichern();
    ListeSpeichern(lstLoeschen, LoeschlisteDatei());
    tree1->gruppenSpeichern();
}

void frmUserAuswahlLoeschen::cmdLaden_Click()
{
    tree1->laden();
    ListeLaden(lstLoeschen, LoeschlisteDatei());
    tree1->gruppenLaden();
    anzahlZeigen();
}

void frmUserAuswahlLoeschen::cmdSortieren_Click()
{
    ListeSortieren(lstGruppen);
}

void frmUserAuswahlLoeschen::cmdNichtUebernehmen_Click()
{
    LoeschlisteAuswahlEntfernen(lstLoeschen, lblAnzahlUser);
}

void frmUserAuswahlLoeschen::cmdAlleRaus_Click()
{
    if (LoeschlisteLeerenFragen())
        lstLoeschen->clear();
    anzahlZeigen();
}

void frmUserAuswahlLoeschen::cmdLoeschenGefunden_Click()
{
    LoeschlisteZuruecksetzen(lstLoeschen, lblAnzahlUser);
}

void frmUserAuswahlLoeschen::cmdFertig_Click()
{
    if (m_laeuft)
        return;
    m_laeuft = true;
    const QList<QWidget*> sperren = {
        cmdFertig,           cmdCancel,   cmdGruppeOK,         cmdEinlesen,  cmdSpeichern, cmdLaden,
        cmdNichtUebernehmen, cmdAlleRaus, cmdLoeschenGefunden, cmdSortieren, Frame6,       tree1,
        lstGruppen};
    KnoepfeSperren(sperren, true);
    UserLoeschOptionen o{chkHomes->isChecked(), chkProfiles->isChecked(), chkExchange->isChecked()};
    LoeschfensterAnzeige anzeige(this, sevXPForm1, ProgressBar1, lstLoeschen, chkProfiles);
    const UserLoeschErgebnis e =
        UserLoeschen(LoeschlisteEintraege(lstLoeschen), o, chkSizeWarning->isChecked(), &anzeige);
    // The run may have switched further size warnings off.
    chkSizeWarning->setChecked(GroessenWarnung);
    chkProfiles->setChecked(o.Profile);
    KnoepfeSperren(sperren, false);
    m_laeuft = false;
    if (e.status != UserLoeschStatus::Abgebrochen)
        FensterRegister::entladen(this);
}

void frmUserAuswahlLoeschen::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}
