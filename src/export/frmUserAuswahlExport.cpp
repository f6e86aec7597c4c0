#include "export/frmUserAuswahlExport.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/dateizeigen.h"
#include "app/frmAuswahlSpeicherort.h"
#include "app/frmGeduld.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/suche.h"
#include "export/ouexport.h"
#include "export/userexport.h"
#include "platform/adsi/ads.h"
#include "platform/tabelle/tabelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kListendatei = QStringLiteral("Config/Sammel_list_export.dat");
const QString kUserMitOUDatei = QStringLiteral("Config/Sammel_list_UserMitOU.dat");
const QString kAlleUser = QStringLiteral("[ALLE USER]");
const QString kTitel = QStringLiteral("Auswahl von Usern");
const QString kTitelExport = QStringLiteral("Export User");
const QString kCrLf = QStringLiteral("\r\n");
// Long take-overs yield to the message loop after this many names.
constexpr int kYieldAlle = 36;

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

bool alleEntfernenFragen()
{
    return Meldung(QStringLiteral(
                       "Wollen Sie wirklich alle bereits in die Liste übernommenen User wieder entfernen?"),
                   MB::YesNo + MB::Critical, QStringLiteral("User aus Liste entfernen")) == MB::AntwortYes;
}

bool listeLeer(const QListWidget* liste)
{
    if (liste->count() > 0)
        return false;
    Meldung(QStringLiteral("Bitte erst die zu exportierenden User auswählen!"), MB::Exclamation,
            QStringLiteral("Keine User in Auswahl"));
    return true;
}

} // namespace

frmUserAuswahlExport::frmUserAuswahlExport()
{
    setObjectName(QStringLiteral("frmUserAuswahlExport"));
    setWindowTitle(QStringLiteral("Auswahl User"));
    setWindowIcon(BaumBild(QStringLiteral("User")));

    sevXPForm1 = Beschriftung(this, "sevXPForm1", kTitel);
    Hervorheben(sevXPForm1, 1.2);
    sevXPForm1->setAutoFillBackground(true);
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #2d5a8c; color: white; padding: 6px; }"));
    auto* lblExport = Beschriftung(this, "lblExport", QStringLiteral("Export:"));
    Hervorheben(lblExport);
    auto* lblAuswahl = Beschriftung(this, "lblAuswahl", QStringLiteral("Auswahl der User"));
    Hervorheben(lblAuswahl, 1.3);

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    lstGruppen = Benannt(new QListWidget, "lstGruppen");
    lstGruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ProgressBar1 = Benannt(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(1, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(14);
    AuswahlbaumOptionen opt;
    opt.gruppenliste = lstGruppen;
    opt.titel = [this](const QString& t) { titelSetzen(t); };
    opt.fortschritt = ProgressBar1;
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

    chkAutoEinlesen = Haken(this, "chkAutoEinlesen", QStringLiteral("Automatisch neu einlesen"));
    cmdGruppeOK = Knopf(this, "cmdGruppeOK", QStringLiteral("Ausgewählte Gruppen / OUs übernehmen"));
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
    for (QPushButton* k : {cmdNichtUebernehmen, cmdAlleRaus})
        k->setFixedWidth(44);
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral("Abbruch / Zurück"));
    cmdUser2Text = Knopf(this, "cmdUser2Text", QStringLiteral("Export der User in Textdatei"));
    cmdUser2Excel = Knopf(this, "cmdUser2Excel", QStringLiteral("Export der User nach Excel"));

    lstExport = Benannt(new QListWidget(this), "lstExport");
    lstExport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstExport->setMinimumWidth(220);
    lblAnzahlUser = Beschriftung(this, "lblAnzahlUser", QStringLiteral("0 User in Auswahl"));
    Hervorheben(lblAnzahlUser);
    auto* lblZuExportieren = Beschriftung(this, "lblZuExportieren", QStringLiteral("zu exportierende User:"));
    auto* lblHinweis = Beschriftung(this, "lblHinweis",
                                    QStringLiteral("Wählen Sie die gewünschten User mit der Maus aus "
                                                   "(Mehrfachauswahl mit STRG bzw. SHIFT möglich)"));
    lblHinweis->setWordWrap(true);
    auto* lblEntfernen = Beschriftung(this, "lblEntfernen", QStringLiteral("User aus Auswahl entfernen"));
    lblEntfernen->setWordWrap(true);
    lblEntfernen->setAlignment(Qt::AlignCenter);
    lblEntfernen->setFixedWidth(90);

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
    rechts->addWidget(lblZuExportieren);
    rechts->addWidget(lstExport, 1);
    rechts->addWidget(lblHinweis);
    auto* listenKnoepfe = new QHBoxLayout;
    listenKnoepfe->addWidget(lblAnzahlUser, 1);
    listenKnoepfe->addWidget(cmdSaveList);
    rechts->addLayout(listenKnoepfe);
    rechts->addWidget(cmdLoeschenGefunden);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(lblExport);
    kopf->addWidget(lblAuswahl);
    kopf->addStretch(1);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(mitte);
    spalten->addLayout(rechts, 2);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdCancel);
    unten->addStretch(1);
    unten->addWidget(cmdUser2Text);
    unten->addWidget(cmdUser2Excel);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(kopf);
    gesamt->addLayout(spalten, 1);
    gesamt->addLayout(unten);
    resize(800, 600);

    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdGruppeOK_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdEinlesen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdSpeichern_Click);
    connect(cmdLaden, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdLaden_Click);
    connect(cmdSaveList, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdSaveList_Click);
    connect(cmdSortieren, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdSortieren_Click);
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this,
            &frmUserAuswahlExport::cmdNichtUebernehmen_Click);
    connect(cmdAlleRaus, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdAlleRaus_Click);
    connect(cmdLoeschenGefunden, &QPushButton::clicked, this,
            &frmUserAuswahlExport::cmdLoeschenGefunden_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdCancel_Click);
    connect(cmdUser2Text, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdUser2Text_Click);
    connect(cmdUser2Excel, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdUser2Excel_Click);

    Form_Load();
}

void frmUserAuswahlExport::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    sevXPForm1->repaint();
}

QStringList frmUserAuswahlExport::liste() const
{
    QStringList aus;
    aus.reserve(lstExport->count());
    for (int i = 0; i < lstExport->count(); ++i)
        aus << lstExport->item(i)->text();
    return aus;
}

void frmUserAuswahlExport::anzahlZeigen()
{
    lblAnzahlUser->setText(QString::number(lstExport->count()) + QStringLiteral(" User in Auswahl"));
}

void frmUserAuswahlExport::gruppenNurAuswahl()
{
    for (int i = 0; i < lstGruppen->count(); ++i) {
        QListWidgetItem* e = lstGruppen->item(i);
        e->setData(Qt::CheckStateRole, QVariant());
        e->setFlags(e->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void frmUserAuswahlExport::AD_Einlesen()
{
    frmGeduld& g = Form<frmGeduld>();
    g.zeigen();
    g.ProgressBar1->setValue(1);
    g.ausgabeSetzen(QStringLiteral("Bitte Geduld! \r\nAlle Gruppen und AD-Objekte werden eingelesen..."));
    g.activateWindow();
    // The read closes the wait window when it ends.
    tree1->AD_Einlesen(Modul.Domaene);
    gruppenNurAuswahl();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

void frmUserAuswahlExport::Form_Load()
{
    FormularLaden(this);
    lstGruppen->clear();
    lstExport->clear();
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();

    if (tree1->cacheVorhanden() && !chkAutoEinlesen->isChecked())
        tree1->laden();
    else
        AD_Einlesen();

    if (QFileInfo(ProgrammUnterpfad(kListendatei)).isFile())
        ListeLaden(lstExport, ProgrammUnterpfad(kListendatei));

    if (QFileInfo(ProgrammUnterpfad(tree1->optionen().gruppendatei)).isFile() &&
        !chkAutoEinlesen->isChecked()) {
        tree1->gruppenLaden();
    } else {
        tree1->gruppenEinlesen([this](int anzahl, const QString& name) {
            ProgressBar1->setValue(qBound(ProgressBar1->minimum(), anzahl, ProgressBar1->maximum()));
            titelSetzen(QStringLiteral("Lese Gruppen ein...") + name);
            repaint();
        });
    }
    gruppenNurAuswahl();

    anzahlZeigen();
    titelSetzen(kTitel);
    ProgressBar1->reset();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

void frmUserAuswahlExport::beimEntladen()
{
    FormularSpeichern(this);
}

void frmUserAuswahlExport::cmdGruppeOK_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    titelSetzen(QStringLiteral("Bitte Geduld! User werden in Liste übernommen..."));
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, qMax(2, Modul.Useranzahl));
    lstExport->clear();
    int n = 0;
    const auto hinzu = [&](const QString& login) {
        lstExport->addItem(login);
        ++n;
        ProgressBar1->setValue(qBound(ProgressBar1->minimum(), n, ProgressBar1->maximum()));
    };
    const auto ende = [&] {
        anzahlZeigen();
        ProgressBar1->setValue(1);
        titelSetzen(kTitelExport);
        zeigen();
    };

    for (int i = 0; i < lstGruppen->count(); ++i) {
        const QListWidgetItem* e = lstGruppen->item(i);
        if (!e->isSelected())
            continue;
        if (e->text() == kAlleUser) {
            // Every account of the domain; the later groups and the ticked nodes are not taken.
            AdsObjekt domaene;
            if (!Modul.Domaene.contains(u'/') && !Modul.Domaene.contains(u','))
                domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);
            if (domaene.gueltig())
                for (const AdsObjekt& u : domaene.Kinder({QStringLiteral("user")})) {
                    hinzu(u.Name());
                    if (n % kYieldAlle == 0)
                        QCoreApplication::processEvents();
                }
            AdsFehlerLoeschen();
            ende();
            return;
        }
        // A name an account may not bear binds nothing.
        const QString pfad = WinntGruppenPfad(Modul.Domaene, e->text());
        if (pfad.isEmpty())
            continue;
        AdsObjekt gruppe = AdsBinden(pfad);
        if (gruppe.gueltig())
            for (const AdsObjekt& m : gruppe.Members())
                hinzu(m.Name());
        AdsFehlerLoeschen();
    }

    int angehakt = 0;
    // Nodes in the order they were added.
    for (QTreeWidgetItem* k : OuExportReihenfolge(tree1)) {
        if (k->checkState(0) != Qt::Checked)
            continue;
        if (++angehakt % kYieldAlle == 0)
            QCoreApplication::processEvents();
        const QString schluessel = Auswahlbaum::schluessel(k);
        // Only directory paths are bound; the root's key is a bare DN.
        if (!schluessel.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
            continue;
        AdsObjekt o = AdsBinden(schluessel);
        if (o.gueltig() && o.Class() == u"user") {
            const QString login = o.Get(QStringLiteral("sAMAccountName")).toString();
            if (!login.isEmpty())
                hinzu(login);
        }
        AdsFehlerLoeschen();
    }
    ende();
}

void frmUserAuswahlExport::cmdEinlesen_Click()
{
    const int antwort = Meldung(QStringLiteral("Soll ich alle Active Directory Objekte neu einlesen?"),
                                MB::YesNo, QStringLiteral("Aktualisierung"));
    sevXPForm1->repaint();
    if (antwort == MB::AntwortYes) {
        lstExport->clear();
        lstGruppen->clear();
        Sanduhr sanduhr;
        AD_Einlesen();
    }
    anzahlZeigen();
    ProgressBar1->reset();
    titelSetzen(kTitel);
}

void frmUserAuswahlExport::cmdSpeichern_Click()
{
    Sanduhr sanduhr;
    tree1->speichern();
    ListeSpeichern(lstExport, ProgrammUnterpfad(kListendatei));
    tree1->gruppenSpeichern();
}

void frmUserAuswahlExport::cmdLaden_Click()
{
    Sanduhr sanduhr;
    tree1->laden();
    ListeLaden(lstExport, ProgrammUnterpfad(kListendatei));
    if (tree1->gruppenLaden())
        gruppenNurAuswahl();
    anzahlZeigen();
}

void frmUserAuswahlExport::cmdSaveList_Click()
{
    Sanduhr sanduhr;
    QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Config")));
    // A name no account can bear is not searched (a "*" would match others).
    UserlisteSpeichernMitOU(lstExport, ProgrammUnterpfad(kUserMitOUDatei), [](const QString& login) {
        return KontonameZulaessig(login) ? OUvonUser(login) : QString();
    });
}

void frmUserAuswahlExport::cmdSortieren_Click()
{
    // The selection stays with its groups.
    QStringList gewaehlt;
    for (const QListWidgetItem* e : lstGruppen->selectedItems())
        gewaehlt << e->text();
    ListeSortieren(lstGruppen);
    for (int i = 0; i < lstGruppen->count(); ++i)
        if (gewaehlt.removeOne(lstGruppen->item(i)->text()))
            lstGruppen->item(i)->setSelected(true);
}

void frmUserAuswahlExport::cmdNichtUebernehmen_Click()
{
    for (int i = lstExport->count() - 1; i >= 0; --i)
        if (lstExport->item(i)->isSelected())
            delete lstExport->takeItem(i);
    anzahlZeigen();
}

void frmUserAuswahlExport::cmdAlleRaus_Click()
{
    if (alleEntfernenFragen())
        lstExport->clear();
    anzahlZeigen();
}

void frmUserAuswahlExport::cmdLoeschenGefunden_Click()
{
    if (!alleEntfernenFragen())
        return;
    lstExport->clear();
    lblAnzahlUser->setText(QStringLiteral("0 User in Auswahl"));
}

void frmUserAuswahlExport::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}

void frmUserAuswahlExport::cmdUser2Text_Click()
{
    if (listeLeer(lstExport))
        return;
    // Closed without saving: nothing is written, no earlier file is touched.
    if (!frmAuswahlSpeicherort::auswaehlen(this) || Exportdatei.isEmpty())
        return;
    if (Meldung(QStringLiteral("Soll der Export gestartet werden?"), MB::YesNo,
                QStringLiteral("Export von Usern")) != MB::AntwortYes)
        return;
    const QString pfad = Exportdatei;
    repaint();
    activateWindow();
    const QStringList logins = liste();
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, qMax(1, int(logins.size())));
    UserExportErgebnis ergebnis;
    const QStringList zeilen = UserExportTextzeilen(logins, &ergebnis, [this](int i, const QString&) {
        ProgressBar1->setValue(i + 1);
        lstExport->setCurrentRow(i);
        ProgressBar1->repaint();
    });
    const QString fehler = ExportdateiSchreiben(pfad, zeilen);
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    if (!fehler.isEmpty()) {
        Meldung(QStringLiteral("Die Exportdatei ") + QDir::toNativeSeparators(pfad) +
                    QStringLiteral(" konnte nicht geschrieben werden:") + kCrLf + fehler,
                MB::Critical, QStringLiteral("Fehler beim Export"));
        return;
    }
    QString text = QStringLiteral("Exportdatei: ") + QDir::toNativeSeparators(pfad) +
                   QStringLiteral(" erfolgreich angelegt!");
    if (!ergebnis.nichtGefunden.isEmpty()) {
        text += kCrLf + kCrLf + QStringLiteral("Fehler aufgetreten:") + kCrLf;
        for (const QString& l : std::as_const(ergebnis.nichtGefunden))
            text += UserExportNichtGefunden(l) + kCrLf;
    }
    Meldung(text, MB::Information, QStringLiteral("Exportdatei erstellt!"));
    if (Meldung(QStringLiteral("Soll ich die Exportdatei zur Kontrolle öffnen?"), MB::YesNo | MB::Question,
                QString()) == MB::AntwortYes)
        DateiZeigen(pfad, QStringLiteral("Die Exportdatei"));
    FensterRegister::entladen(this);
}

void frmUserAuswahlExport::cmdUser2Excel_Click()
{
    repaint();
    activateWindow();
    titelSetzen(QStringLiteral("Exportiere..."));
    const QStringList logins = liste();
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, qMax(1, int(logins.size())));
    if (listeLeer(lstExport))
        return;
    if (Meldung(QStringLiteral(
                    "Soll ich nun Excel öffnen und alle gewünschten AD-Objekte in die Tabelle einfügen?"),
                MB::YesNo | MB::Information, QStringLiteral("Export der Containerobjekte")) != MB::AntwortYes)
        return;
    UserExportErgebnis ergebnis;
    const Tabellenblatt blatt = UserExportTabelle(logins, &ergebnis, [this](int i, const QString& login) {
        ProgressBar1->setValue(i + 1);
        lstExport->setCurrentRow(i);
        titelSetzen(QStringLiteral("Exportiere...") + login);
    });
    if (!TabelleZeigen(blatt, QStringLiteral("Userexport"))) {
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
        Meldung(QStringLiteral("Kann Excel auf diesem Rechner nicht starten!"), MB::Critical,
                QStringLiteral("Fehler!"));
        return;
    }
    const QString anzahl =
        QString::number(ergebnis.geschrieben) + QStringLiteral(" User nach Excel exportiert!");
    if (ergebnis.nichtGefunden.isEmpty()) {
        Meldung(anzahl + kCrLf + QStringLiteral("Nicht vergessen die Exceldatei zu speichern..."), MB::OK,
                QString());
    } else {
        QString bericht;
        for (const QString& l : std::as_const(ergebnis.nichtGefunden))
            bericht += UserExportNichtGefunden(l) + kCrLf;
        Meldung(anzahl + kCrLf + kCrLf + QStringLiteral("Fehler aufgetreten:") + kCrLf + bericht, MB::OK,
                QStringLiteral("Fehler beim Export"));
    }
    FensterRegister::entladen(this);
}
