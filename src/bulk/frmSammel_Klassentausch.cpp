/*
 * Lets the user tick organisational units in a directory tree, turns them into a list of class
 * names and creates one exchange folder per class, with rights and, if wanted, a share. Form_Load
 * fills the tree from its cache or from the directory; cmdGruppeOK_Click copies the ticked units
 * into the list; cmdFertig_Click starts the creation under the lock shared with the bulk runs. The
 * creation works in two passes over one copy of the list, and a class's position links its name to
 * the failure noted in the first pass. The outcome is shown in the frmProtokoll window and in the
 * log.
 */
#include "bulk/frmSammel_Klassentausch.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/frmProtokoll.h"
#include "app/sammelfenster.h"
#include "app/steuerelemente.h"
#include "app/userauswahlfenster.h"
#include "bulk/laufwerkspfad.h"
#include "core/debuglog.h"
#include "core/konfiguration.h"
#include "core/gui/fensterstatus.h"
#include "core/klassengruppenpraefix.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/ordnername.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <optional>

namespace {

// Resting text of the title band; the tree overwrites the band while reading, and the callers put
// this text back afterwards.
const QString kTitel = QStringLiteral("Auswahl von Klassen/OUs");
const QString CrLf = QStringLiteral("\r\n");
const QString Backslash = QStringLiteral("\\");

// Draws a small folder, a rounded body with a tab on it, in the given colour and a darker outline.
QIcon punkt(const QColor& farbe)
{
    QPixmap bild(16, 16);
    // A new QPixmap has undefined content, so it is made transparent before anything is drawn.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(farbe);
    p.setPen(farbe.darker(140));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 2, 2);
    p.drawRect(QRectF(1.5, 2.5, 6, 2));
    return QIcon(bild);
}

} // namespace

// Hands out a reference to one static string, empty at first, so a caller can read and replace it.
// The second pass stores the prefix it used here, and a later run in the same session starts from
// that value.
QString& KlassentauschGruppenPraefix()
{
    static QString praefix;
    return praefix;
}

frmSammel_Klassentausch::frmSammel_Klassentausch()
{
    setObjectName(QStringLiteral("frmSammel_Klassentausch"));
    setWindowTitle(QStringLiteral("Auswahl Klassen-OUs"));

    sevXPForm1 = Titelband(this, kTitel, kBandBlau);
    auto* Label3 = Beschriftung(this, "Label3", QStringLiteral("Sammeländerung:"));
    Hervorheben(Label3);
    auto* Label2 = Beschriftung(this, "Label2", QStringLiteral("Klassen-Tauschverzeichnisse anlegen"));
    Hervorheben(Label2, 1.3);

    ProgressBar1 = Fortschrittsbalken(this);
    // The options refer to this window: the tree reports its text through titelSetzen and its
    // progress through ProgressBar1. The title band and the bar therefore have to exist before the
    // tree is built.
    AuswahlbaumOptionen opt;
    // Organisational units only, never read below a container; no groups.
    opt.knotenKlassen = {QStringLiteral("organizationalUnit")};
    opt.oeffnenKlassen = {QStringLiteral("organizationalUnit")};
    opt.gruppenliste = nullptr;
    opt.baumdatei = QStringLiteral("Config/Sammel_OU_objects.dat");
    opt.gruppendatei.clear();
    opt.titel = [this](const QString& t) { titelSetzen(t); };
    opt.fortschritt = ProgressBar1;
    // Made without a parent; adding it to the layout of ouSeite below makes that page its owner.
    tree1 = new Auswahlbaum(nullptr, opt);
    tree1->setMinimumSize(300, 320);

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    auto* ouSeite = new QWidget;
    cmdEinlesen = Knopf(ouSeite, "cmdEinlesen", QStringLiteral("AD neu einlesen / aktualisieren"));
    auto* os = new QVBoxLayout(ouSeite);
    os->addWidget(tree1, 1);
    os->addWidget(cmdEinlesen, 0, Qt::AlignLeft);
    sevTabStrip1->addTab(ouSeite, QStringLiteral("Klasse / &OU"));
    sevTabStrip1->setTabToolTip(0, QStringLiteral("Auswahl der Klassen nach Organisationseinheit"));
    chkAutoEinlesen = Haken(this, "chkAutoEinlesen", QStringLiteral("Automatisch neu einlesen"), true);
    cmdGruppeOK = Knopf(this, "cmdGruppeOK", QStringLiteral("Ausgewählte Klassen / OUs übernehmen"));

    lstTauschverzeichnisse = Benannt(new QListWidget(this), "lstTauschverzeichnisse");
    lstTauschverzeichnisse->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblAnzahlOUs = Beschriftung(this, "lblAnzahlOUs", QStringLiteral("0 OUs in Auswahl"));
    Hervorheben(lblAnzahlOUs);
    EntfernenKnoepfe(this, cmdNichtUebernehmen, cmdAlleRaus);
    cmdLoeschenGefunden = Knopf(this, "cmdLoeschenGefunden", QStringLiteral("Auswahl zurücksetzen"));
    auto* Label8 = Beschriftung(this, "Label8", QStringLiteral("OU aus Auswahl entfernen"));
    auto* Label1 =
        Beschriftung(this, "Label1",
                     QStringLiteral("Wählen Sie die gewünschten Klassen mit der Maus aus (Mehrfachauswahl "
                                    "mit STRG bzw. SHIFT möglich)"));
    Label1->setWordWrap(true);

    chkKlassenverzeichnis =
        new QGroupBox(QStringLiteral(" Für jede Klasse ein gemeinsames Tauschverzeichnis anlegen"), this);
    chkKlassenverzeichnis->setObjectName(QStringLiteral("chkKlassenverzeichnis"));
    chkKlassenverzeichnis->setCheckable(true);
    chkKlassenverzeichnis->setChecked(true);
    txtOrdnerKlassenverzeichnis = Textfeld(chkKlassenverzeichnis, "txtOrdnerKlassenverzeichnis");
    cmdAuswahlVerzeichnis = Benannt(new QPushButton(chkKlassenverzeichnis), "cmdAuswahlVerzeichnis");
    cmdAuswahlVerzeichnis->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdAuswahlVerzeichnis->setToolTip(QStringLiteral("Verzeichnis auswählen"));
    // The three share choices sit in a box of their own, because radio buttons exclude each other
    // among the children of one parent. The second pass asks for optOhne and then optNormal;
    // optVersteckt is what remains.
    Frame5 = new QGroupBox(QStringLiteral("Verzeichnis freigeben:"), chkKlassenverzeichnis);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    optOhne = Option(Frame5, "optOhne", QStringLiteral("Ohne Freigabe"));
    optVersteckt = Option(Frame5, "optVersteckt", QStringLiteral("Versteckte Freigabe ($)"), true);
    optNormal = Option(Frame5, "optNormal", QStringLiteral("Normale Freigabe"));
    auto* fl = new QVBoxLayout(Frame5);
    fl->addWidget(optOhne);
    fl->addWidget(optVersteckt);
    fl->addWidget(optNormal);
    auto* kl = new QGridLayout(chkKlassenverzeichnis);
    kl->addWidget(new QLabel(QStringLiteral("Tauschverzeichnisse anlegen in:"), chkKlassenverzeichnis), 0, 0,
                  1, 2);
    kl->addWidget(txtOrdnerKlassenverzeichnis, 1, 0);
    kl->addWidget(cmdAuswahlVerzeichnis, 1, 1);
    kl->addWidget(Frame5, 2, 0, 1, 2);

    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral("-> Tauschverzeichnisse anlegen"));
    cmdBack = Knopf(this, "cmdBack", QStringLiteral(" Zurück"));

    // The order carries meaning: the result rows choose image 1, red, for a failure and image 2,
    // yellow, for a success, counted from 1.
    ImageList1 = {punkt(QColor(200, 40, 40)), punkt(QColor(232, 184, 60))};

    auto* links = new QVBoxLayout;
    links->addWidget(sevTabStrip1, 1);
    links->addWidget(chkAutoEinlesen);
    links->addWidget(cmdGruppeOK);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdNichtUebernehmen);
    knoepfe->addWidget(cmdAlleRaus);
    knoepfe->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Beschriftung(this, "lblListe", QStringLiteral("Tauschverzeichnis anlegen für:")));
    rechts->addWidget(lstTauschverzeichnisse, 1);
    rechts->addWidget(lblAnzahlOUs);
    auto* listeUnten = new QHBoxLayout;
    listeUnten->addWidget(Label8);
    listeUnten->addStretch(1);
    listeUnten->addWidget(cmdLoeschenGefunden);
    rechts->addLayout(listeUnten);
    rechts->addWidget(chkKlassenverzeichnis);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 1);
    mitte->addLayout(knoepfe);
    mitte->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdBack);
    unten->addStretch(1);
    unten->addWidget(cmdFertig);
    auto* l = new QVBoxLayout(this);
    l->addWidget(sevXPForm1);
    l->addWidget(Label3);
    l->addWidget(Label2);
    l->addWidget(Label1);
    l->addLayout(mitte, 1);
    l->addWidget(ProgressBar1);
    l->addLayout(unten);
    resize(820, 640);

    connect(cmdEinlesen, &QPushButton::clicked, this, [this] { cmdEinlesen_Click(); });
    connect(cmdGruppeOK, &QPushButton::clicked, this, [this] { cmdGruppeOK_Click(); });
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this, [this] { cmdNichtUebernehmen_Click(); });
    connect(cmdAlleRaus, &QPushButton::clicked, this, [this] { cmdAlleRaus_Click(); });
    connect(cmdLoeschenGefunden, &QPushButton::clicked, this, [this] { cmdLoeschenGefunden_Click(); });
    connect(cmdAuswahlVerzeichnis, &QPushButton::clicked, this, [this] { cmdAuswahlVerzeichnis_Click(); });
    connect(cmdFertig, &QPushButton::clicked, this, [this] { cmdFertig_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
    // Last step, as it uses the tree, the list, the label and the bar created above.
    Form_Load();
}

void frmSammel_Klassentausch::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    // Draws the text immediately, since a long directory read does not return to the event loop
    // between two texts.
    sevXPForm1->repaint();
}

// The word is appended straight to the number, so it has to bring its own leading blank: 3 and "
// OUs in Auswahl" give "3 OUs in Auswahl".
void frmSammel_Klassentausch::anzahlZeigen(const QString& wort)
{
    lblAnzahlOUs->setText(QString::number(lstTauschverzeichnisse->count()) + wort);
}

void frmSammel_Klassentausch::Form_Load()
{
    // Only a preset: FormularLaden follows and may replace it with the folder kept from the last
    // session. In the other order the preset would win each time.
    txtOrdnerKlassenverzeichnis->setText(KlassentauschBasisordner());
    FormularLaden(this);
    // A class list of an earlier session does not come back.
    lstTauschverzeichnisse->clear();
    // AD_Einlesen below is given Modul.Domaene, so the domain has to be known first.
    DomaeneFuellen();
    // The cached tree is used only if it exists and automatic reading is switched off. The box is
    // looked at after FormularLaden, so the kept setting decides; otherwise the directory is read
    // anew.
    if (tree1->cacheVorhanden() && !chkAutoEinlesen->isChecked()) {
        tree1->laden();
    } else {
        lstTauschverzeichnisse->clear();
        WartefensterZeigen(
            QStringLiteral("Bitte Geduld! \r\nAlle Gruppen und AD-Objekte werden eingelesen..."));
        tree1->AD_Einlesen(Modul.Domaene);
        // Closes the waiting window opened above; the reading in between has to return here for it
        // to disappear.
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
    }
    anzahlZeigen(QStringLiteral(" OUs in Auswahl"));
    // The reading leaves its last progress text in the band and its last value in the bar, so both
    // go back to their resting state.
    titelSetzen(kTitel);
    ProgressBar1->reset();
}

void frmSammel_Klassentausch::beimEntladen()
{
    FormularSpeichern(this);
}

// Declining the question leaves the tree as it is; bar and title are reset in both cases.
void frmSammel_Klassentausch::cmdEinlesen_Click()
{
    if (NeuEinlesenFragen()) {
        // Lives only inside this block, so the wait pointer covers just the reading.
        WarteZeiger warten;
        tree1->AD_Einlesen(Modul.Domaene);
    }
    ProgressBar1->reset();
    titelSetzen(kTitel);
}

void frmSammel_Klassentausch::cmdGruppeOK_Click()
{
    DomaeneFuellen();
    WartefensterZeigen(QStringLiteral("Bitte Geduld! \r\nOUs werden in Liste übernommen..."));
    // The ticked units replace the list and are not added to it, so pressing the button twice
    // gives no duplicates.
    lstTauschverzeichnisse->clear();
    // The root never becomes a class.
    KnotenObjekte(tree1->angehakteKnoten(), QStringLiteral("organizationalUnit"), {.nachgeben = true},
                  [this](AdsObjekt& o) {
                      // The name value, not the escaped RDN: "7b, Gruppe" for OU=7b\, Gruppe.
                      QString name = o.Get(QStringLiteral("ou")).toString();
                      // Fallback when the attribute is empty: the relative name "OU=7b" is cut to
                      // "7b".
                      if (name.isEmpty())
                          name = o.Name().remove(QStringLiteral("OU="));
                      // This text is used further on as folder name, as share name and as the last
                      // part of the class group's name.
                      lstTauschverzeichnisse->addItem(name);
                  });
    anzahlZeigen(QStringLiteral(" OUs/Klassen in Auswahl"));
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    zeigen();
}

void frmSammel_Klassentausch::cmdNichtUebernehmen_Click()
{
    MarkierteEntfernen(lstTauschverzeichnisse);
    anzahlZeigen(QStringLiteral(" OUs in Auswahl"));
}

void frmSammel_Klassentausch::cmdAlleRaus_Click()
{
    if (AlleEntfernenFragen())
        lstTauschverzeichnisse->clear();
    // Written in both cases; after a refusal it shows the unchanged number.
    anzahlZeigen(QStringLiteral(" OUs in Auswahl"));
}

void frmSammel_Klassentausch::cmdLoeschenGefunden_Click()
{
    AuswahlZuruecksetzen(lstTauschverzeichnisse, lblAnzahlOUs, QStringLiteral("0 OUs in Auswahl"));
}

void frmSammel_Klassentausch::cmdAuswahlVerzeichnis_Click()
{
    // The folder picker is opened for more than one window, so the caller's name is stored before
    // it appears.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(QStringLiteral("frmAuswahl_Tauschverzeichnis"));
}

void frmSammel_Klassentausch::cmdFertig_Click()
{
    if (lstTauschverzeichnisse->count() == 0) {
        Meldung(QStringLiteral("Bitte erst Klassen-OUs auswählen!"), MB::OK, QString());
        return;
    }
    // It shares the rights table and the result window with the bulk runs.
    if (!SammelLaufAusfuehren(this, [this] { Klassentauschverzeichnis_anlegen(); }))
        return;
    // Reached only when SammelLaufAusfuehren returned true; otherwise the window stays open with
    // its list. It is hidden and not unloaded, so its contents remain.
    hide();
}

// Pass 1 makes the folders (only their last level: the base must exist),
// pass 2 gives each folder made or found its rights and its share. A class
// that is no folder name, or whose folder failed, gets a failure row and
// nothing else. Every line goes into the debug log.
void frmSammel_Klassentausch::Klassentauschverzeichnis_anlegen()
{
    const QString log = DebuglogPfad();
    const QString basisText = txtOrdnerKlassenverzeichnis->text();
    // The base's server gets the administrator's credentials: only a server
    // of the domain is taken, before anything is kept or made.
    if (basisText.trimmed().startsWith(QLatin1String("\\\\"))) {
        if (const QString grund = DomaenenserverPruefen(UNC_Server(basisText.trimmed())); !grund.isEmpty()) {
            Meldung(grund + CrLf + QStringLiteral("Es wurde nichts angelegt."), MB::Exclamation,
                    QStringLiteral("Klassentauschverzeichnisse anlegen"));
            return;
        }
    }
    // Keeps the path as typed, while the run works with the trimmed copy. This happens before the
    // folder is tested, so the entry is kept even if the checks below end the run.
    Modul.Konfiguration[18] = basisText;
    const QString basis = basisText.trimmed();
    Dateiserver& fs = DateiserverAktiv();
    // Decides in the second pass whether the share is created on the server named in the path or
    // on the local computer.
    const bool unc = basis.startsWith(QLatin1String("\\\\"));
    const QString titel = QStringLiteral("Klassentauschverzeichnisse anlegen");

    if (LaufwerkspfadAbgelehnt(QStringLiteral("Das Basisverzeichnis"), basis, titel))
        return;
    if (basis.isEmpty() || !fs.ordnerExistiert(basis)) {
        Meldung((basis.isEmpty()
                     ? QStringLiteral("Kein Basisverzeichnis für die Klassentauschverzeichnisse angegeben!")
                     : QStringLiteral("Das Basisverzeichnis ") + basis +
                           QStringLiteral(" ist nicht vorhanden!")) +
                    CrLf + QStringLiteral("Es wurde nichts angelegt."),
                MB::Exclamation, titel);
        return;
    }
    // A drive root already ends in a backslash: "D:\" gives "D:\7b", whereas "D:\Tausch" needs the
    // separator to give "D:\Tausch\7b".
    const QString trenner = basis.endsWith(Backslash) ? QString() : Backslash;

    // Both passes work on this copy, so the index of a class stays the same in klassen and in
    // fehler, whatever happens to the list widget.
    QStringList klassen;
    for (int i = 0; i < lstTauschverzeichnisse->count(); ++i)
        klassen << lstTauschverzeichnisse->item(i)->text();
    // Mind the two ways of counting: klassen starts at 0, while Modul.Klassenliste is filled from
    // slot 1. With three classes, slots 1 to 3 take indexes 0 to 2 and the slots from 4 on are
    // emptied.
    const int n = int(klassen.size());

    frmProtokoll& p = Form<frmProtokoll>();
    p.zeigen();
    p.infoSetzen(QStringLiteral("Lege Klassentauschverzeichnisse an..."));
    // The text is drawn explicitly here and after the later steps, because the work that follows
    // keeps the thread busy.
    p.neuZeichnen();
    p.listeVorbereiten(
        QStringList{QStringLiteral("Klasse"), QStringLiteral("Verzeichnis"), QStringLiteral("Meldung")});
    p.PB1->show();
    p.infoSetzen(QStringLiteral("Bereite vor..."));
    p.neuZeichnen();
    // Exactly this run's classes: entries behind them are emptied.
    for (int i = 1; i < int(Modul.Klassenliste.size()); ++i)
        Modul.Klassenliste[i] = i <= n ? klassen.at(i - 1) : QString();
    p.fortschrittMaximumSetzen(n);

    // ---- Pass 1: the folders
    QList<std::optional<QString>> fehler(n); // why a class gets nothing more
    // Serves only the summary line in the log; what stops a single class is its entry in fehler.
    int ordnerFehler = 0;
    for (int i = 0; i < n; ++i) {
        const QString& klasse = klassen.at(i);
        const QString pfad = basis + trenner + klasse;
        p.fortschrittSetzen(i + 1);
        // The name goes straight into the path, so it is tested before any file access: a
        // backslash in it would point to another folder level.
        if (!OrdnernameGueltig(klasse)) {
            ++ordnerFehler;
            fehler[i] = QStringLiteral("Ungültiger Klassenname - kein Ordnername, nichts angelegt!");
            LogSchreiben(log, klasse + QStringLiteral(" - ungültiger Klassenname, kein Tauschordner!"));
            continue;
        }
        p.infoSetzen(QStringLiteral("lege an ... ") + pfad);
        p.neuZeichnen();
        // An existing folder leaves fehler empty, so the second pass treats it like a new one and
        // sets its rights again. The same list can thus be run a second time.
        if (fs.ordnerExistiert(pfad)) {
            LogSchreiben(log, pfad + QStringLiteral(" - Verzeichnis bereits vorhanden!"));
            p.infoSetzen(pfad + QStringLiteral(" schon vorhanden!"));
            LogSchreiben(log, pfad + QStringLiteral(" Tauschordner bereits vorhanden - wird verwendet!"));
            continue;
        }
        // A failure is kept with its text for the result row, and the loop goes on with the next
        // class.
        const DateiErgebnis r = fs.ordnerErstellen(pfad);
        if (r.ok()) {
            LogSchreiben(log, pfad + QStringLiteral(" erfolgreich angelegt!"));
        } else {
            ++ordnerFehler;
            fehler[i] = QStringLiteral("Fehler beim Anlegen! - ") + r.text;
            p.infoSetzen(pfad + QStringLiteral(" Fehler beim Anlegen!"));
            LogSchreiben(log, pfad + QStringLiteral(" Fehler beim Anlegen! - ") + r.text);
        }
    }

    if (ordnerFehler > 0)
        LogSchreiben(log, QString::number(ordnerFehler) +
                              QStringLiteral(" Fehler beim Anlegen der Klassentauschverzeichnisse"));
    LogSchreiben(log, QString(80, u'-'));
    p.infoSetzen(QStringLiteral("Setze Rechte auf Klassentauschverzeichnisse..."));
    p.neuZeichnen();
    // Prepares the bar for the second pass, which counts from 1 to n once more.
    p.fortschrittMaximumSetzen(n);
    // Settled once before the loop, so that all classes of the run use the same prefix; the
    // previous value goes in and the result is stored for the next run.
    KlassentauschGruppenPraefix() = KlassengruppenPraefix(KlassentauschGruppenPraefix());
    const QString praefix = KlassentauschGruppenPraefix();
    Debuglog(QStringLiteral("Rechte Klassentauschverzeichnis > Gruppenbezeichnung mit Präfix: ") + praefix +
             QStringLiteral(" verwendet"));

    // ---- Pass 2: rights and share
    const QString D = Modul.Domaene;
    const QString auf = QStringLiteral(" -> Klassentauschverzeichnis - Verzeichnisrechte setzen auf: ");
    for (int i = 0; i < n; ++i) {
        const QString& klasse = klassen.at(i);
        // Not const on purpose: for a UNC base it is replaced below by the folder's local path on
        // the server, and the later rows show that path.
        QString pfad = basis + trenner + klasse;
        p.fortschrittSetzen(i + 1);
        // Adds the class's row to the result window. bild counts from 1, hence the subtraction;
        // value returns an empty icon for an index outside the list.
        const auto zeile = [&](int bild, const QString& ordner, const QString& meldung) {
            QTreeWidgetItem* z = p.zeileHinzufuegen(klasse, 0, {ordner, meldung});
            z->setIcon(0, ImageList1.value(bild - 1));
            p.neuZeichnen();
        };
        // A class that failed in the first pass gets its row here, so the rows appear in list
        // order, and neither rights nor share are attempted.
        if (fehler.at(i)) {
            zeile(1, pfad, *fehler.at(i));
            continue;
        }
        // The table is shared state and still holds the previous class's entries. Without emptying
        // it, the group of 7a would also get rights on the folder of 7b.
        ACLTabelleLeeren();
        // With domain SCHULE, prefix "k_" and class 7b this is "SCHULE\k_7b". The class group may
        // change files; the three groups after it get full access.
        ACLEintragHinzufuegen(D + Backslash + praefix + klasse, QStringLiteral(" /change "));
        ACLEintragHinzufuegen(D + QStringLiteral("\\Administratoren"), QStringLiteral(" /full"));
        ACLEintragHinzufuegen(D + QStringLiteral("\\Lehrer"), QStringLiteral(" /full"));
        ACLEintragHinzufuegen(D + QStringLiteral("\\lg_Lehrer"), QStringLiteral(" /full"));
        p.infoSetzen(QStringLiteral("... ") + pfad);
        p.neuZeichnen();

        // The answers of these calls go to the debug log only; they do not influence the class's
        // row or whether its share is created.
        QString e = VerzeichnisrechteSetzen(pfad, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                            QStringLiteral(" /dir /grant"), true);
        Debuglog(e + auf + pfad + QStringLiteral(" - für: Administrator"));
        // Named by its SID because the account's display name depends on the language of Windows.
        e = VerzeichnisrechteSetzen(pfad, Sid::System, QStringLiteral(" /full /sid"),
                                    QStringLiteral(" /dir /set"), false);
        Debuglog(e + QStringLiteral(" ->  Klassentauschverzeichnis - Verzeichnisrechte setzen auf: ") + pfad +
                 QStringLiteral(" - für: Lokales System"));
        // Counts from 1 up to and including the number of entries, as slot 0 is not used here.
        for (int t = 1; t <= Modul.ACLEintraegeAnzahl; ++t) {
            const ACLEintrag& a = Modul.ACLEintraege[t];
            // The administrators group is addressed by its well-known SID instead of the name in
            // the table; " /full" then becomes " /full /sid" so that the trustee is read as a SID.
            if (IstAdministratorenTrustee(a.Trustee))
                e = VerzeichnisrechteSetzen(pfad, Sid::Administratoren, a.Recht + QStringLiteral(" /sid"),
                                            QStringLiteral(" /dir /set"), false);
            else
                e = VerzeichnisrechteSetzen(pfad, a.Trustee, a.Recht, QStringLiteral(" /dir /set"), false);
            Debuglog(e + auf + pfad + QStringLiteral(" - für: ") + a.Trustee);
        }

        // Where to share: a UNC base on its server, at the share's local folder.
        QString server;
        if (unc) {
            server = UNC_Server(pfad.trimmed());
            bool ok = false;
            // A share can only be created for a path local to its server. If the share daten lies
            // at D:\Daten on the server, \\srv1\daten\tausch\7b becomes D:\Daten\tausch\7b.
            const QString lokal = FreigabePfad(UNC_Freigabe(pfad.trimmed()), D, server, &ok);
            // The flag reports a share that could not be read. The class then gets a failure row,
            // while its folder and the rights already set remain.
            if (!ok) {
                const QString m = QStringLiteral("Freigabe von ") + basis +
                                  QStringLiteral(" nicht lesbar - Ordner nicht freigegeben!");
                LogSchreiben(log, pfad + QStringLiteral(" - ") + m);
                zeile(1, pfad, m);
                continue;
            }
            pfad = lokal + UNC_Unterpfad(pfad.trimmed());
            // The path handed over for the share must carry no closing backslash; the loop removes
            // several if need be.
            while (pfad.endsWith(Backslash))
                pfad.chop(1);
        } else {
            server = fs.lokalerRechner();
        }
        // Without a share the class is finished once its rights are set; no row is added for it.
        if (optOhne->isChecked())
            continue;
        // Class 7b gives "7b" or "7b$"; Windows leaves share names ending in $ out of the network
        // listing.
        const QString name = optNormal->isChecked() ? klasse : klasse + u'$';
        std::optional<int> max;
        const QString r =
            FreigabeAnlegen(server, pfad, name, std::nullopt,
                            QStringLiteral("Klassentauschverzeichnis der Klasse ") + klasse, max);
        Debuglog(QStringLiteral("Freigabe ") + name + QStringLiteral(" auf ") + server +
                 QStringLiteral(" (") + pfad + QStringLiteral(") Meldung: ") + r);
        // The answer decides the row: "OK" and "22" count as success with the yellow image,
        // anything else, an empty answer included, is a failure in red. None of them ends the
        // loop.
        if (r == QLatin1String("OK")) {
            p.infoSetzen(name + QStringLiteral(" erfolgreich angelegt!"));
            zeile(2, pfad, name + QStringLiteral(" erfolgreich angelegt! "));
        } else if (r == QLatin1String("22")) {
            // The folder's own share: kept as it is.
            const QString m = QStringLiteral(" Share ") + name +
                              QStringLiteral(" bereits für diesen Ordner vorhanden - wird verwendet!");
            LogSchreiben(log, m);
            p.infoSetzen(pfad + QStringLiteral(" schon vorhanden!"));
            zeile(2, pfad, m);
        } else {
            // Another folder's share of that name, or a server that failed: left alone.
            const QString m = QStringLiteral(" Share ") + name + QStringLiteral(" nicht angelegt! - ") +
                              (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r);
            LogSchreiben(log, m);
            zeile(1, pfad, m);
        }
    }

    LogSchreiben(log, QString(80, u'-'));
    // n is the length of the list, failed classes included; the rows tell how each one ended.
    Meldung(QStringLiteral("Fertig!") + CrLf + QString::number(n) +
                QStringLiteral(" Klassenordner bearbeitet."),
            MB::Information, titel);
}
