#include "app/frmUserAuswahlSammel.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/gruppenauswahl.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "app/userauswahl.h"
#include "core/gui/fensterstatus.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kExportdatei = QStringLiteral("Config/Sammel_list_export.dat");
const QString kUserMitOUDatei = QStringLiteral("Config/Sammel_list_UserMitOU.dat");
const QString kAlleUser = QStringLiteral("[ALLE USER]");
const QString kTitel = QStringLiteral("Auswahl von Usern");
const QString kBitteGeduld = QStringLiteral("Bitte Geduld! \r\n");
// Reads of many accounts yield to the message loop after this many.
constexpr int kYieldAlle = 36;

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

frmGeduld& wartefensterZeigen(const QString& text)
{
    frmGeduld& g = Form<frmGeduld>();
    g.zeigen();
    g.ProgressBar1->setValue(1);
    g.ausgabeSetzen(text);
    g.repaint();
    return g;
}

bool alleEntfernenFragen()
{
    return Meldung(QStringLiteral(
                       "Wollen Sie wirklich alle bereits in die Liste übernommenen User wieder entfernen?"),
                   MB::YesNo + MB::Critical, QStringLiteral("User aus Liste entfernen")) == MB::AntwortYes;
}

} // namespace

frmUserAuswahlSammel::frmUserAuswahlSammel()
{
    setObjectName(QStringLiteral("frmUserAuswahlSammel"));
    setWindowTitle(QStringLiteral("Auswahl User"));
    setWindowIcon(BaumBild(QStringLiteral("User")));

    sevXPForm1 = Beschriftung(this, "sevXPForm1", kTitel);
    Hervorheben(sevXPForm1, 1.2);
    sevXPForm1->setAutoFillBackground(true);
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #2d5a8c; color: white; padding: 6px; }"));

    auto* lblSammel = Beschriftung(this, "lblSammel", QStringLiteral("Sammeländerung:"));
    Hervorheben(lblSammel);
    auto* lblAuswahl = Beschriftung(this, "lblAuswahl", QStringLiteral("Auswahl der User"));
    Hervorheben(lblAuswahl, 1.3);

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    lstGruppen = Benannt(new QListWidget, "lstGruppen");
    AuswahlbaumOptionen opt;
    opt.gruppenliste = lstGruppen;
    opt.titel = [this](const QString& t) { titelSetzen(t); };
    tree1 = new Auswahlbaum(nullptr, opt);
    tree1->setMinimumSize(330, 330);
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
    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral(">> Auswahl übernehmen  "));
    cmdFertig->setDefault(true);
    cmdEinlesen = Knopf(this, "cmdEinlesen", QStringLiteral("AD neu einlesen / aktualisieren"));
    cmdSpeichern = Knopf(this, "cmdSpeichern", QStringLiteral("Speichern"));
    cmdLaden = Knopf(this, "cmdLaden", QStringLiteral("Laden"));
    cmdSaveList = Knopf(this, "cmdSaveList", QStringLiteral("Speichern"));
    cmdSaveList->setToolTip(QStringLiteral("Liste speichern"));
    cmdLoeschenGefunden = Knopf(this, "cmdLoeschenGefunden", QStringLiteral("Auswahl zurücksetzen"));
    cmdNichtUebernehmen = Knopf(this, "cmdNichtUebernehmen", QStringLiteral("<"));
    cmdNichtUebernehmen->setToolTip(QStringLiteral("Ausgewählte User aus Auswahl entfernen"));
    cmdAlleRaus = Knopf(this, "cmdAlleRaus", QStringLiteral("<<"));
    cmdAlleRaus->setToolTip(QStringLiteral("Alle User aus Auswahl entfernen"));
    cmdBack = Knopf(this, "cmdBack", QStringLiteral("Abbruch / Zurück"));
    for (QPushButton* k : {cmdNichtUebernehmen, cmdAlleRaus})
        k->setFixedWidth(44);

    lstExport = Benannt(new QListWidget(this), "lstExport");
    lstExport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstExport->setMinimumWidth(220);
    lblAnzahlUser = Beschriftung(this, "lblAnzahlUser", QStringLiteral("0 User Auswahl"));
    Hervorheben(lblAnzahlUser);
    auto* lblZuAendern = Beschriftung(this, "lblZuAendern", QStringLiteral("zu ändernde User:"));
    auto* lblHinweis = Beschriftung(this, "lblHinweis",
                                    QStringLiteral("Wählen Sie die gewünschten User mit der Maus aus "
                                                   "(Mehrfachauswahl mit STRG bzw. SHIFT möglich)"));
    lblHinweis->setWordWrap(true);
    auto* lblEntfernen = Beschriftung(this, "lblEntfernen", QStringLiteral("User aus Auswahl entfernen"));
    lblEntfernen->setWordWrap(true);
    lblEntfernen->setAlignment(Qt::AlignCenter);
    lblEntfernen->setFixedWidth(90);

    // Left: tree and groups with their commands; middle: removal; right: found list.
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
    mitte->addWidget(lblEntfernen);
    mitte->addWidget(cmdNichtUebernehmen, 0, Qt::AlignHCenter);
    mitte->addWidget(cmdAlleRaus, 0, Qt::AlignHCenter);
    mitte->addStretch(1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(lblZuAendern);
    rechts->addWidget(lstExport, 1);
    rechts->addWidget(lblHinweis);
    auto* listenKnoepfe = new QHBoxLayout;
    listenKnoepfe->addWidget(lblAnzahlUser, 1);
    listenKnoepfe->addWidget(cmdSaveList);
    rechts->addLayout(listenKnoepfe);
    rechts->addWidget(cmdLoeschenGefunden);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(lblSammel);
    kopf->addWidget(lblAuswahl);
    kopf->addStretch(1);

    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(mitte);
    spalten->addLayout(rechts, 2);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdBack);
    unten->addWidget(cmdFertig);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(kopf);
    gesamt->addLayout(spalten, 1);
    gesamt->addLayout(unten);
    resize(760, 600);

    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdGruppeOK_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdFertig_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdEinlesen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdSpeichern_Click);
    connect(cmdLaden, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdLaden_Click);
    connect(cmdSaveList, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdSaveList_Click);
    connect(cmdSortieren, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdSortieren_Click);
    connect(cmdLoeschenGefunden, &QPushButton::clicked, this,
            &frmUserAuswahlSammel::cmdLoeschenGefunden_Click);
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this,
            &frmUserAuswahlSammel::cmdNichtUebernehmen_Click);
    connect(cmdAlleRaus, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdAlleRaus_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdBack_Click);

    Form_Load();
}

void frmUserAuswahlSammel::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    sevXPForm1->repaint();
}

void frmUserAuswahlSammel::domaeneFuellen()
{
    if (!Modul.Domaene.isEmpty())
        return;
    Modul.Domaene = AngemeldeteDomaene();
}

void frmUserAuswahlSammel::Form_Load()
{
    FormularLaden(this);
    lstExport->clear();
    domaeneFuellen();

    if (tree1->cacheVorhanden() && !chkAutoEinlesen->isChecked()) {
        tree1->laden();
    } else {
        lstExport->clear();
        wartefensterZeigen(kBitteGeduld + QStringLiteral("Alle Gruppen und AD-Objekte werden eingelesen..."));
        tree1->AD_Einlesen(Modul.Domaene);
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
    }

    if (QFileInfo(ProgrammUnterpfad(kExportdatei)).isFile()) {
        ListeLaden(lstExport, ProgrammUnterpfad(kExportdatei));
        exportSortieren();
    }

    const bool gruppenCache = QFileInfo(ProgrammUnterpfad(tree1->optionen().gruppendatei)).isFile() &&
                              !chkAutoEinlesen->isChecked();
    if (gruppenCache) {
        tree1->gruppenLaden();
    } else {
        tree1->gruppenEinlesen([this](int anzahl, const QString& name) {
            ProgressBar1->setValue(qBound(ProgressBar1->minimum(), anzahl, ProgressBar1->maximum()));
            titelSetzen(QStringLiteral("Lese Gruppen ein...") + name);
            repaint();
        });
    }
    tree1->gruppenAnkreuzbar();

    anzahlZeigen();
    titelSetzen(kTitel);
    ProgressBar1->setValue(ProgressBar1->minimum());
    ProgressBar1->reset();
}

void frmUserAuswahlSammel::beimEntladen()
{
    FormularSpeichern(this);
}

void frmUserAuswahlSammel::anzahlZeigen()
{
    lblAnzahlUser->setText(QString::number(lstExport->count()) + QStringLiteral(" User in Auswahl"));
}

QStringList frmUserAuswahlSammel::gefunden() const
{
    QStringList aus;
    aus.reserve(lstExport->count());
    for (int i = 0; i < lstExport->count(); ++i)
        aus << lstExport->item(i)->text();
    return aus;
}

void frmUserAuswahlSammel::exportFuellen(QStringList logins)
{
    // Alphabetical without regard to case, as the sorted list box keeps it.
    std::stable_sort(logins.begin(), logins.end(), GruppenAlphabetisch);
    lstExport->setUpdatesEnabled(false);
    lstExport->clear();
    lstExport->addItems(logins);
    lstExport->setUpdatesEnabled(true);
}

void frmUserAuswahlSammel::exportSortieren()
{
    exportFuellen(gefunden());
}

void frmUserAuswahlSammel::cmdGruppeOK_Click()
{
    domaeneFuellen();
    wartefensterZeigen(kBitteGeduld + QStringLiteral("User werden in Liste übernommen..."));
    auto ende = qScopeGuard([this] {
        anzahlZeigen();
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
    });
    lstExport->clear();

    QStringList logins;
    for (int i = 0; i < lstGruppen->count(); ++i) {
        const QListWidgetItem* e = lstGruppen->item(i);
        if (e->checkState() != Qt::Checked)
            continue;
        if (e->text() == kAlleUser) {
            // Every account of the domain; groups and nodes below are not taken.
            AdsObjekt domaene;
            if (!Modul.Domaene.contains(u'/') && !Modul.Domaene.contains(u','))
                domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);
            if (domaene.gueltig()) {
                int n = 0;
                for (const AdsObjekt& u : domaene.Kinder({QStringLiteral("user")})) {
                    logins << u.Name();
                    if (++n % kYieldAlle == 0)
                        QCoreApplication::processEvents();
                }
            }
            AdsFehlerLoeschen();
            exportFuellen(logins);
            return;
        }
        // A name that an account name may not hold binds nothing.
        const QString pfad = WinntGruppenPfad(Modul.Domaene, e->text());
        if (pfad.isEmpty())
            continue;
        AdsObjekt gruppe = AdsBinden(pfad);
        if (gruppe.gueltig())
            for (const AdsObjekt& m : gruppe.Members())
                logins << m.Name();
        AdsFehlerLoeschen();
    }

    int n = 0;
    for (QTreeWidgetItem* k : tree1->angehakteKnoten()) {
        if (Modul.ObjektZaehler < 32767)
            ++Modul.ObjektZaehler;
        if (++n % kYieldAlle == 0)
            QCoreApplication::processEvents();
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
    exportFuellen(logins);
    ende.dismiss();
    anzahlZeigen();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    zeigen();
}

void frmUserAuswahlSammel::cmdFertig_Click()
{
    const QStringList logins = gefunden();
    if (logins.size() > kHoechstzahl) {
        // Cutting the list would drop users without a word: nothing is handed over.
        Meldung(QStringLiteral("Es können höchstens ") + QString::number(kHoechstzahl) +
                    QStringLiteral(" User übernommen werden, die Liste enthält ") +
                    QString::number(logins.size()) +
                    QStringLiteral(" User.\r\nBitte die Auswahl verkleinern!"),
                MB::OK + MB::Exclamation, QStringLiteral("Zu viele User"));
        return;
    }
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;
    hide();
}

void frmUserAuswahlSammel::cmdEinlesen_Click()
{
    if (Meldung(QStringLiteral("Soll ich alle Active Directory Objekte neu einlesen?"), MB::YesNo,
                QStringLiteral("Aktualisierung")) == MB::AntwortYes) {
        Sanduhr sanduhr;
        tree1->AD_Einlesen(Modul.Domaene);
        lstExport->clear();
    }
    anzahlZeigen();
    ProgressBar1->reset();
    titelSetzen(kTitel);
}

void frmUserAuswahlSammel::cmdSpeichern_Click()
{
    Sanduhr sanduhr;
    tree1->speichern();
    ListeSpeichern(lstExport, ProgrammUnterpfad(kExportdatei));
    tree1->gruppenSpeichern();
}

void frmUserAuswahlSammel::cmdLaden_Click()
{
    Sanduhr sanduhr;
    tree1->laden();
    ListeLaden(lstExport, ProgrammUnterpfad(kExportdatei));
    exportSortieren();
    tree1->gruppenLaden();
    anzahlZeigen();
}

void frmUserAuswahlSammel::cmdSaveList_Click()
{
    Sanduhr sanduhr;
    QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Config")));
    // A name no account can bear is not searched (a "*" would match others).
    UserlisteSpeichernMitOU(lstExport, ProgrammUnterpfad(kUserMitOUDatei), [](const QString& login) {
        return KontonameZulaessig(login) ? OUvonUser(login) : QString();
    });
}

void frmUserAuswahlSammel::cmdSortieren_Click()
{
    // The ticks stay with their groups.
    QStringList angehakt;
    for (int i = 0; i < lstGruppen->count(); ++i)
        if (lstGruppen->item(i)->checkState() == Qt::Checked)
            angehakt << lstGruppen->item(i)->text();
    ListeSortieren(lstGruppen);
    tree1->gruppenAnkreuzbar();
    for (int i = 0; i < lstGruppen->count(); ++i)
        if (angehakt.removeOne(lstGruppen->item(i)->text()))
            lstGruppen->item(i)->setCheckState(Qt::Checked);
}

void frmUserAuswahlSammel::cmdLoeschenGefunden_Click()
{
    if (!alleEntfernenFragen())
        return;
    lstExport->clear();
    lblAnzahlUser->setText(QStringLiteral("0 User in Auswahl"));
}

void frmUserAuswahlSammel::cmdNichtUebernehmen_Click()
{
    for (int i = lstExport->count() - 1; i >= 0; --i)
        if (lstExport->item(i)->isSelected())
            delete lstExport->takeItem(i);
    anzahlZeigen();
}

void frmUserAuswahlSammel::cmdAlleRaus_Click()
{
    if (alleEntfernenFragen())
        for (int i = lstExport->count() - 1; i >= 0; --i)
            delete lstExport->takeItem(i);
    anzahlZeigen();
}

void frmUserAuswahlSammel::cmdBack_Click()
{
    FensterRegister::entladen(this);
}
