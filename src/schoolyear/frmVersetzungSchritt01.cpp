/*
 * Runs the planning window that moves pupils from old classes to new ones, on paper, before the
 * promotion itself. The plan lives in shared records counted by Modul.PlanAnzahl, and the lists
 * are views rebuilt from those records and from the directory. Opening goes through planOeffnen(),
 * which takes a start plan file or reads the source root with planLesen(), then fills the class
 * lists with OUsToListbox(). Choosing a class filters the records into the pupil list beside it;
 * the arrow buttons collect login names, change the records and redraw through
 * ListenAktualisieren(). Refilling a class list needs its signals blocked, because its row changes
 * start the click handlers.
 */
#include "schoolyear/frmVersetzungSchritt01.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmInputbox.h"
#include "app/hauptbilder.h"
#include "app/wartetitel.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/containerloeschen.h"
#include "directory/ouanlegen.h"
#include "directory/planeintraege.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {

// Display text and marker in one: handlers compare a class label with it to learn that no class is
// chosen yet, so the label and the tests must use the same constant.
const QString kKeine = QStringLiteral("---");
const QString kSchueler = QStringLiteral(" Schüler");
// The resting text of the heading. Reading progress and the warning about users already present
// replace it for a while.
const QString kTitel = QStringLiteral("Planung der Versetzung - Klassenzuteilung");
const QString kNl = QStringLiteral("\r\n");
// Window names as FensterartBekannt() and FensterZeigen() take them; the other windows are reached
// by name and not by class.
const QString kSchritt02 = QStringLiteral("frmVersetzungSchritt02");
const QString kAssistent02 = QStringLiteral("frmVersetzungAssistent02");
const QString kDetails = QStringLiteral("frmVersetzung_Details");
constexpr int kLogin = Qt::UserRole + 1; // pupil entry: login name
constexpr int kPfad = Qt::UserRole + 2;  // class entry: ADsPath of the OU

// Hourglass for the lifetime of the guard.
struct Sanduhr {
    // Qt keeps override cursors on a stack, so each guard must restore exactly once; tying that to
    // the destructor covers early returns too.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// The object name is more than decoration: schuelerInfo() passes it to HoleLoginname(), which
// picks the pupil list by it.
QListWidget* liste(QWidget* eltern, const QString& name, bool mehrfach)
{
    auto* l = new QListWidget(eltern);
    l->setObjectName(name);
    if (mehrfach)
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

// The tooltip carries the meaning, since these buttons show only an arrow or an icon.
QPushButton* bildknopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp)
{
    QPushButton* k = Knopf(eltern, name, text);
    k->setToolTip(tipp);
    k->setMinimumWidth(44);
    return k;
}

// The caption is for reading only. The OU's path travels in the entry's data, so klassenPfad() can
// find the OU without taking the caption apart. The constructor given the list appends the entry
// and hands it to the list.
void klassenEintragAnhaengen(QListWidget* l, const KlassenOU& k, int anzahl)
{
    auto* item = new QListWidgetItem(KlassenEintrag(k.Name, anzahl), l);
    item->setData(kPfad, k.ADsPath);
}

// The error's own text wins; without one, the text is looked up from its number.
QString fehlerText(const AdsFehler& f)
{
    return f.text.isEmpty() ? AdsFehlertext(f.nummer) : f.text;
}

// Lists the entry of every plan record the test accepts, in plan order, each
// with its login name; gives their number.
int schuelerListen(QListWidget* l, const std::function<bool(const PlanEintrag&)>& passt)
{
    l->clear();
    int anzahl = 0;
    // Plan records are numbered from 1 up to and including PlanAnzahl.
    for (int r = 1; r <= Modul.PlanAnzahl; ++r) {
        const PlanEintrag* e = PlanEintragAn(r);
        if (!e || !passt(*e))
            continue;
        // The login name is the link back to the record; the list row is not, because the filter
        // skips records.
        auto* item = new QListWidgetItem(SchuelerEintrag(*e), l);
        item->setData(kLogin, e->Loginname);
        ++anzahl;
    }
    return anzahl;
}

// "Fehler beim Zugriff auf Container: " with the path and the directory's error.
void zugriffsfehler(const QString& pfad)
{
    // The error is copied before the message opens and cleared after it, so that a later check
    // does not take it for a new one. Its number becomes the message title.
    const AdsFehler f = AdsLetzterFehler();
    Meldung(QStringLiteral("Fehler beim Zugriff auf Container: ") + pfad + kNl + fehlerText(f), MB::Critical,
            QString::number(f.nummer));
    AdsFehlerLoeschen();
}

} // namespace

// The widgets must exist before laden() writes into them, and the signals are connected by then,
// which is why laden() blocks some of them.
frmVersetzungSchritt01::frmVersetzungSchritt01()
{
    setObjectName(QStringLiteral("frmVersetzungSchritt01"));
    setWindowTitle(QStringLiteral("Versetzung für neues Schuljahr planen"));
    aufbauen();
    laden();
}

// Creates the widgets first, then the layouts that take them in, then the connections. The object
// names set here are part of the behaviour, not just labels for debugging.
void frmVersetzungSchritt01::aufbauen()
{
    sevXPForm1 = Beschriftung(this, "sevXPForm1", kTitel);
    Hervorheben(sevXPForm1, 1.2);
    lblSchritt = Beschriftung(this, "lblSchritt", QStringLiteral("Schritt 1"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Schritt 1 - Klassenzuteilungen erfassen"));
    Hervorheben(lblHeader);

    txtOUAlt = new QLineEdit(this);
    txtOUAlt->setObjectName(QStringLiteral("txtOUAlt"));
    txtOUNeu = new QLineEdit(this);
    txtOUNeu->setObjectName(QStringLiteral("txtOUNeu"));
    cmdOUaussuchen = bildknopf(this, "cmdOUaussuchen", QString(), QStringLiteral("Quell-OU wählen"));
    cmdOUaussuchen->setIcon(BaumBild(QStringLiteral("OUzu")));
    cmdOUaussuchenNeu = bildknopf(this, "cmdOUaussuchenNeu", QString(), QStringLiteral("Ziel-OU wählen"));
    cmdOUaussuchenNeu->setIcon(BaumBild(QStringLiteral("OUzu")));

    // Classes are chosen one at a time, since the click handlers work on the current row; the
    // pupil lists allow several.
    lstKlasseAlt = liste(this, QStringLiteral("lstKlasseAlt"), false);
    lblKlasseAlt = Beschriftung(this, "lblKlasseAlt", kKeine);
    Hervorheben(lblKlasseAlt);
    // The object name is spelled with ü while the member is spelled with ue. HoleLoginname()
    // compares the ü spelling, so both places must change together.
    lstSchuelerAlt = liste(this, QStringLiteral("lstSchülerAlt"), true);
    lblAnzahlUser = Beschriftung(this, "lblAnzahlUser", QStringLiteral("Schüler:"));
    lstKlasseNeu = liste(this, QStringLiteral("lstKlasseNeu"), false);
    lblKlasseNeu = Beschriftung(this, "lblKlasseNeu", kKeine);
    Hervorheben(lblKlasseNeu);
    lstSchuelerNeu = liste(this, QStringLiteral("lstSchülerNeu"), true);
    lblAnzahlUserNeu = Beschriftung(this, "lblAnzahlUserNeu", QStringLiteral("Schüler:"));

    cmdUebernehmen1 = bildknopf(this, "cmdUebernehmen1", QStringLiteral(">"),
                                QStringLiteral("Ausgewählte User übernehmen"));
    cmdUebernehmenAlle =
        bildknopf(this, "cmdUebernehmenAlle", QStringLiteral(">>"), QStringLiteral("Alle User übernehmen"));
    cmdNichtUebernehmen = bildknopf(this, "cmdNichtUebernehmen", QStringLiteral("<"),
                                    QStringLiteral("Ausgewählte User aus Exportliste streichen"));
    cmdAlleRaus = bildknopf(this, "cmdAlleRaus", QStringLiteral("<<"),
                            QStringLiteral("Alle User aus Exportliste streichen"));

    cmdKlassenEinlesen = Knopf(this, "cmdKlassenEinlesen", QStringLiteral("Neu zählen"));
    cmdKlasseNeu = Knopf(this, "cmdKlasseNeu", QStringLiteral("+ Neue Klasse "));
    cmdKlasseLoeschen = Knopf(this, "cmdKlasseLoeschen", QStringLiteral("- Klasse löschen"));
    cmdNeu = Knopf(this, "cmdNeu", QStringLiteral("Neu beginnen"));
    cmdAnzeigen = Knopf(this, "cmdAnzeigen", QStringLiteral("Detailanzeige der Zuteilung"));
    cmdSpeichern = Knopf(this, "cmdSpeichern", QStringLiteral("Zuteilung speichern"));
    cmdEinlesen = Knopf(this, "cmdEinlesen", QStringLiteral("von Datei einlesen"));
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral("Zurück"));
    cmdWeiter = Knopf(this, "cmdWeiter", QStringLiteral("  Weiter "));

    // Header band: title text, step and heading.
    auto* kopf = new QHBoxLayout;
    auto* kopfText = new QVBoxLayout;
    kopfText->addWidget(sevXPForm1);
    kopfText->addWidget(lblHeader);
    kopf->addLayout(kopfText, 1);
    kopf->addWidget(lblSchritt, 0, Qt::AlignTop);

    // One side: root, classes, pupils.
    auto seite = [this](const QString& ueberschrift, QLineEdit* ou, QPushButton* aussuchen,
                        const QString& klasseText, QListWidget* klassen, QLabel* klasse,
                        QListWidget* schueler, QLabel* anzahl, QLayout* zusatz) {
        // Grid used for both halves of the window, so that classes and pupils stand at the same
        // height left and right.
        auto* g = new QGridLayout;
        auto* u = new QLabel(ueberschrift, this);
        Hervorheben(u);
        g->addWidget(u, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("OU wählen:"), this), 1, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Klassencontainer-OU im Active Directory:"), this), 2, 0, 1,
                     2);
        g->addWidget(ou, 3, 0);
        g->addWidget(aussuchen, 3, 1);
        g->addWidget(new QLabel(klasseText, this), 4, 0, 1, 2);
        g->addWidget(klassen, 5, 0, 1, 2);
        // Only the target side passes a row of class buttons; on the source side grid row 6 stays
        // empty.
        if (zusatz)
            g->addLayout(zusatz, 6, 0, 1, 2);
        g->addWidget(klasse, 7, 0, 1, 2);
        auto* s = new QLabel(QStringLiteral("SCHÜLER"), this);
        Hervorheben(s);
        g->addWidget(s, 8, 0, 1, 2);
        g->addWidget(schueler, 9, 0, 1, 2);
        g->addWidget(anzahl, 10, 0, 1, 2);
        // Spare height is shared 2 to 3 between the class list and the pupil list; the other rows
        // have no stretch.
        g->setRowStretch(5, 2);
        g->setRowStretch(9, 3);
        return g;
    };
    auto* klassenKnoepfe = new QHBoxLayout;
    klassenKnoepfe->addWidget(cmdKlassenEinlesen);
    klassenKnoepfe->addWidget(cmdKlasseNeu);
    klassenKnoepfe->addWidget(cmdKlasseLoeschen);

    auto* mitte = new QVBoxLayout;
    auto* zuteilung = new QLabel(QStringLiteral(" ZUTEILUNG:"), this);
    Hervorheben(zuteilung);
    mitte->addStretch(2);
    mitte->addWidget(zuteilung);
    mitte->addWidget(new QLabel(QStringLiteral("versetzen:"), this));
    mitte->addWidget(cmdUebernehmen1);
    mitte->addWidget(cmdUebernehmenAlle);
    mitte->addSpacing(16);
    mitte->addWidget(new QLabel(QStringLiteral("rückversetzen:"), this));
    mitte->addWidget(cmdNichtUebernehmen);
    mitte->addWidget(cmdAlleRaus);
    mitte->addStretch(3);

    auto* spalten = new QHBoxLayout;
    spalten->addLayout(seite(QStringLiteral("von Klasse (OU):"), txtOUAlt, cmdOUaussuchen,
                             QStringLiteral("Klasse wählen:"), lstKlasseAlt, lblKlasseAlt, lstSchuelerAlt,
                             lblAnzahlUser, nullptr),
                       1);
    spalten->addLayout(mitte);
    spalten->addLayout(seite(QStringLiteral("in Klasse (OU):"), txtOUNeu, cmdOUaussuchenNeu,
                             QStringLiteral("Ziel-Klasse wählen:"), lstKlasseNeu, lblKlasseNeu,
                             lstSchuelerNeu, lblAnzahlUserNeu, klassenKnoepfe),
                       1);

    auto* hinweis =
        new QLabel(QStringLiteral("Wählen Sie die gewünschten User mit der Maus aus (Mehrfachauswahl mit "
                                  "STRG bzw. SHIFT möglich)"),
                   this);
    hinweis->setWordWrap(true);

    auto* fuss = new QHBoxLayout;
    fuss->addWidget(cmdNeu);
    fuss->addWidget(cmdAnzeigen);
    fuss->addWidget(cmdSpeichern);
    fuss->addWidget(cmdEinlesen);
    fuss->addStretch(1);
    fuss->addWidget(cmdZurueck);
    fuss->addWidget(cmdWeiter);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addLayout(spalten, 1);
    aussen->addWidget(hinweis);
    aussen->addLayout(fuss);
    resize(900, 680);

    // currentRowChanged also fires for the keyboard, for setCurrentRow() and when a list is
    // cleared, not just for a mouse click. Code that refills these lists therefore blocks their
    // signals first.
    connect(lstKlasseAlt, &QListWidget::currentRowChanged, this, [this] { lstKlasseAlt_Click(); });
    connect(lstKlasseNeu, &QListWidget::currentRowChanged, this, [this] { lstKlasseNeu_Click(); });
    connect(lstSchuelerAlt, &QListWidget::itemDoubleClicked, this, [this] { schuelerInfo(lstSchuelerAlt); });
    connect(lstSchuelerNeu, &QListWidget::itemDoubleClicked, this, [this] { schuelerInfo(lstSchuelerNeu); });
    // One handler serves both buttons of a direction; the flag says whether the whole list or just
    // the selection is meant.
    connect(cmdUebernehmen1, &QPushButton::clicked, this, [this] { cmdUebernehmen_Click(false); });
    connect(cmdUebernehmenAlle, &QPushButton::clicked, this, [this] { cmdUebernehmen_Click(true); });
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this, [this] { cmdNichtUebernehmen_Click(false); });
    connect(cmdAlleRaus, &QPushButton::clicked, this, [this] { cmdNichtUebernehmen_Click(true); });
    connect(cmdOUaussuchen, &QPushButton::clicked, this, [this] { cmdOUaussuchen_Click(false); });
    connect(cmdOUaussuchenNeu, &QPushButton::clicked, this, [this] { cmdOUaussuchen_Click(true); });
    connect(cmdKlasseNeu, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdKlasseNeu_Click);
    connect(cmdKlasseLoeschen, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdKlasseLoeschen_Click);
    connect(cmdKlassenEinlesen, &QPushButton::clicked, this,
            &frmVersetzungSchritt01::cmdKlassenEinlesen_Click);
    connect(cmdNeu, &QPushButton::clicked, this, &frmVersetzungSchritt01::VersetzungNeu);
    connect(cmdAnzeigen, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdAnzeigen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdSpeichern_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdEinlesen_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdWeiter_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmVersetzungSchritt01::cmdZurueck_Click);
}

// The standard roots go into the fields before FormularLaden(), so anything it sets there has the
// last word. The plan is opened last because it reads both fields.
void frmVersetzungSchritt01::laden()
{
    txtOUAlt->setText(Modul.StandardUserOU);
    txtOUNeu->setText(Modul.StandardUserOU);
    {
        // Without the blockers a row change during loading would list pupils from a plan that has
        // not been opened yet.
        const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
        FormularLaden(this);
    }
    lstSchuelerAlt->clear();
    lstSchuelerNeu->clear();
    planOeffnen();
}

// An opening plans from what stands now: the yearly start plan when one is
// placed, otherwise the pupils below the source root as the directory holds
// them. Records another window left in the shared plan (a comparison's, an
// earlier planning's) are dropped, so a pupil never created or a class since
// deleted is not offered.
void frmVersetzungSchritt01::planOeffnen()
{
    // Both the comparison data and the count are reset: the loops over the plan run up to
    // PlanAnzahl, so a count left over would bring old records back into the lists.
    AbgleichdatenNeuLeeren();
    Modul.PlanAnzahl = 0;
    const QString startplan = StartplanPfad(VersetzungsplanJetzt().date().year());
    bool ausStartplan = false;
    // exists() follows a link and is false when its target is gone. The second test lets such a
    // link reach the loader as well, instead of being passed over as if no start plan were placed.
    if (QFileInfo::exists(startplan) || QFileInfo(startplan).isSymLink()) {
        QString verweigert;
        // The return value tells whether the plan was taken, the text why it was refused. A
        // refusal is reported and the directory is read instead.
        ausStartplan = VersetzungsplanLaden(startplan, &verweigert);
        if (!verweigert.isEmpty())
            Meldung(verweigert + kNl + kNl +
                        QStringLiteral("Der Startplan wird nicht übernommen; die Schüler werden aus dem "
                                       "Verzeichnis gelesen."),
                    MB::Exclamation, QStringLiteral("Startplan nicht gelesen"));
    }
    if (!ausStartplan) {
        // An unreachable root is replaced by the standard user container, as the lists do.
        for (QLineEdit* feld : {txtOUAlt, txtOUNeu}) {
            // Both fields are tested before planLesen() uses them, so it starts from roots that
            // are already corrected. The error of a failed bind is cleared for each field.
            if (!AdsBinden(VersetzungPfad(feld->text())).gueltig())
                feld->setText(Modul.StandardUserOU);
            AdsFehlerLoeschen();
        }
        // Quiet reading: access errors and the plain total are not shown, but pupils or classes
        // left out still are.
        planLesen(false);
    }
    // Both ways of opening end here, so the class lists are filled by the same routine whether the
    // plan came from the file or from the directory.
    const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
    listenLeeren();
    OUsToListbox(txtOUAlt->text(), txtOUNeu->text());
}

void frmVersetzungSchritt01::showEvent(QShowEvent* e)
{
    // Steps that are not built yet keep their buttons disabled.
    cmdWeiter->setEnabled(FensterartBekannt(kSchritt02));
    cmdZurueck->setEnabled(FensterartBekannt(kAssistent02));
    cmdAnzeigen->setEnabled(FensterartBekannt(kDetails));
    // hideEvent() sets the flag. A spontaneous show comes from the window system, for example on
    // restoring a minimised window, and must not throw the current plan away.
    if (m_neuOeffnen && !e->spontaneous()) {
        // Cleared before the reading starts, so another show event during its messages does not
        // open the plan a second time.
        m_neuOeffnen = false;
        planOeffnen();
    }
    Fenster::showEvent(e);
}

// The way back into a plan still in work: the flag is cleared before the window is shown,
// otherwise showEvent() would drop the plan and read afresh.
void frmVersetzungSchritt01::planFortsetzen()
{
    m_neuOeffnen = false;
    zeigen();
}

// A hide made by the program, such as the one in cmdWeiter_Click(), marks the plan for reopening
// at the next ordinary show. Minimising arrives as a spontaneous event and leaves the plan alone.
void frmVersetzungSchritt01::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous())
        m_neuOeffnen = true;
    Fenster::hideEvent(e);
}

// The main window is looked up and not created; when none is registered, nothing is shown.
void frmVersetzungSchritt01::beimEntladen()
{
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
        haupt->activateWindow();
    }
}

// A text set here stays until the next one. OUsToListbox() and planLesen() put kTitel back when
// they finish, which also removes an old warning.
void frmVersetzungSchritt01::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
}

// Puts both class labels back to the marker and empties all lists except lstKlasseAlt. That one is
// left to the callers, several of which clear it only once the source root has been reached.
void frmVersetzungSchritt01::listenLeeren()
{
    lblKlasseAlt->setText(kKeine);
    lblKlasseNeu->setText(kKeine);
    // Clearing the target list changes its current row, which would otherwise run
    // lstKlasseNeu_Click() in the middle of the reset.
    const QSignalBlocker n(lstKlasseNeu);
    lstSchuelerAlt->clear();
    lstKlasseNeu->clear();
    lstSchuelerNeu->clear();
    lblAnzahlUser->setText(QStringLiteral("Schüler"));
}

// Rebuilds both class lists from the directory and puts the plan's figures beside the names; no
// pupil's assignment changes here. The chosen rows are lost, so callers that want to keep them
// note the row numbers first and select them again afterwards.
void frmVersetzungSchritt01::OUsToListbox(const QString& ouAlt, const QString& ouNeu)
{
    const Sanduhr sanduhr;
    const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
    AdsFehlerLoeschen();

    // An unreachable root is replaced by the standard user container.
    auto wurzel = [](const QString& pfad, QLineEdit* feld) {
        // The replacement is also written into the field, so later reads of that field use the
        // root that is really listed.
        AdsObjekt w = AdsBinden(VersetzungPfad(pfad));
        if (!w.gueltig()) {
            AdsFehlerLoeschen();
            w = AdsBinden(VersetzungPfad(Modul.StandardUserOU));
            AdsFehlerLoeschen();
            feld->setText(Modul.StandardUserOU);
        }
        return w;
    };
    auto melden = [](const AdsFehler& f) {
        if (f)
            Meldung(fehlerText(f), MB::OK, QStringLiteral("Fehler!"));
    };

    // The counter starts at 1 and goes up after each class, so after 12 classes it stands at 13.
    Modul.ObjektZaehler = 1;
    AdsObjekt quelle = wurzel(ouAlt, txtOUAlt);
    lstKlasseAlt->clear();
    lstKlasseNeu->clear();
    QList<KlassenOU> alt;
    if (quelle.gueltig()) {
        // The figures for all classes are fetched once before the loop and then looked up by name.
        const QHash<QString, int> offen = OffeneJeKlasse();
        AdsFehler fehler;
        for (const AdsObjekt& ou : KlassenOUs(quelle, nullptr, &fehler)) {
            KlassenOU k;
            // The lookup needs the trimmed class name, while the list entry below is built from
            // the OU's full relative name.
            k.Name = KlassennameAusRdn(ou.Name()).trimmed();
            k.ADsPath = ou.ADsPath();
            // A class missing from the table gives 0 and therefore counts as "Versetzt", just like
            // a class whose pupils have all been assigned. With 3 pupils open it reads "noch nicht
            // versetzt".
            k.Anzahl = offen.value(k.Name);
            k.Status = k.Anzahl == 0 ? QStringLiteral("Versetzt") : QStringLiteral("noch nicht versetzt");
            klassenEintragAnhaengen(lstKlasseAlt, KlassenOU{ou.Name(), k.ADsPath, 0, {}}, k.Anzahl);
            alt << k;
            ++Modul.ObjektZaehler;
        }
        melden(fehler);
        // klassenPfad() takes list row i as array entry i + 1, so the array must be filled in the
        // order in which the entries were appended.
        KlassenArrayFuellen(Modul.KlassenOUsAlt, alt);
    }

    Modul.ObjektZaehler = 1;
    AdsObjekt ziel = wurzel(ouNeu, txtOUNeu);
    QList<KlassenOU> neu;
    if (ziel.gueltig()) {
        const QHash<QString, int> geplant = GeplanteJeKlasse();
        AdsFehler fehler;
        // The OU being read stands in the heading; the heading is back before a message.
        std::optional<Wartetitel> titel(std::in_place, sevXPForm1, kTitel);
        titel->danachSetzen(kTitel);
        for (AdsObjekt ou : KlassenOUs(ziel, nullptr, &fehler)) {
            KlassenOU k;
            k.Name = KlassennameAusRdn(ou.Name()).trimmed();
            k.ADsPath = ou.ADsPath();
            const int planung = geplant.value(k.Name);
            // The array holds the users present plus the planned ones, but the list entry gets the
            // planned ones alone: 4 users in the OU and 20 planned give 24 in the array and 20 in
            // the list.
            k.Anzahl = int(DirekteUser(ou).size()) + planung;
            k.Status = planung == 0 ? QStringLiteral("Versetzt") : QStringLiteral("noch nicht versetzt");
            titel->setzen(k.ADsPath);
            klassenEintragAnhaengen(lstKlasseNeu, KlassenOU{ou.Name(), k.ADsPath, 0, {}}, planung);
            neu << k;
            ++Modul.ObjektZaehler;
        }
        titel.reset();
        melden(fehler);
        KlassenArrayFuellen(Modul.KlassenOUsNeu, neu);
    }
    titelSetzen(kTitel);
}

// Starts over with messages on: the total read and any access error are shown.
void frmVersetzungSchritt01::VersetzungNeu()
{
    planLesen(true);
}

// Reads the plan anew from the source root and lists the target classes. Assignments made so far
// are not carried over. The flag governs the messages about access and the total; omissions are
// reported either way.
void frmVersetzungSchritt01::planLesen(bool melden)
{
    AdsFehlerLoeschen();
    const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
    listenLeeren();

    AdsObjekt quelle = AdsBinden(VersetzungPfad(txtOUAlt->text()));
    KlassenLesung gelesen;
    {
        // The inner block ends the hourglass and the progress heading before the target root is
        // handled.
        const Sanduhr sanduhr;
        // The OU being read stands in the heading until the source is read.
        Wartetitel titel(sevXPForm1, kTitel);
        titel.danachSetzen(kTitel);
        if (!quelle.gueltig()) {
            if (melden)
                zugriffsfehler(txtOUAlt->text());
            // zugriffsfehler() clears the error itself; this call does so for the quiet case,
            // where no message was shown.
            AdsFehlerLoeschen();
        } else {
            // Emptied only after the source was reached; with an unreachable source the old
            // entries stay in the list.
            lstKlasseAlt->clear();
            Modul.ObjektZaehler = 1;
            // The callback adds each class as the reader hands it over. It holds a reference to
            // the heading guard, which lives until the end of this block and so outlasts the call.
            gelesen = PlanAusQuelle(quelle, [this, &titel](const KlassenOU& k) {
                titel.setzen(k.ADsPath);
                klassenEintragAnhaengen(lstKlasseAlt, k, k.Anzahl);
                ++Modul.ObjektZaehler;
            });
            KlassenArrayFuellen(Modul.KlassenOUsAlt, gelesen.klassen);
        }
    }

    AdsObjekt ziel = AdsBinden(VersetzungPfad(txtOUNeu->text()));
    // Stays 0 when the target root cannot be reached, so no omission is claimed for a root that
    // was not read.
    int zielAusgelassen = 0;
    if (!ziel.gueltig()) {
        if (melden)
            zugriffsfehler(txtOUNeu->text());
        AdsFehlerLoeschen();
    } else {
        const Sanduhr sanduhr;
        lstKlasseNeu->clear();
        Modul.ObjektZaehler = 1;
        // Target classes are listed with 0, because a plan just read has nobody assigned yet.
        const KlassenLesung z = ZielklassenLesen(ziel, [this](const KlassenOU& k) {
            klassenEintragAnhaengen(lstKlasseNeu, k, 0);
            ++Modul.ObjektZaehler;
        });
        zielAusgelassen = z.ausgelasseneKlassen;
        KlassenArrayFuellen(Modul.KlassenOUsNeu, z.klassen);
    }

    QString text = QString::number(gelesen.schueler) + QStringLiteral(" Schüler eingelesen!");
    const bool ausgelassen =
        gelesen.ausgelasseneSchueler > 0 || gelesen.ausgelasseneKlassen > 0 || zielAusgelassen > 0;
    // The class arrays end at 200 OUs, the plan at 10,000 pupils: say what was left out.
    if (gelesen.ausgelasseneSchueler > 0)
        text += kNl + QString::number(gelesen.ausgelasseneSchueler) +
                QStringLiteral(" Schüler nicht eingelesen (höchstens %1 Schüler in %2 Klassen)!")
                    .arg(VersetzungsplanGrenze)
                    .arg(KlassenOUsGrenze);
    if (gelesen.ausgelasseneKlassen > 0)
        text += kNl + QString::number(gelesen.ausgelasseneKlassen) +
                QStringLiteral(" Klassen-OUs der Quell-StammOU nicht aufgenommen!");
    if (zielAusgelassen > 0)
        text += kNl + QString::number(zielAusgelassen) +
                QStringLiteral(" Klassen-OUs der Ziel-StammOU nicht aufgenommen!");
    // Reading at an opening speaks only of what it left out.
    if (melden || ausgelassen)
        Meldung(text, MB::OK, QString());
    // The cast needs the pupil limit to stay below 32,768; the present limit of 10,000 fits.
    Modul.PlanAnzahl = qint16(gelesen.schueler);
    Modul.ObjektZaehler = 1;
    titelSetzen(kTitel);
}

// Gives the OU path for a row of the source or target list. A row of -1, meaning no selection,
// gives an empty path, and callers may pass currentRow() unchecked.
QString frmVersetzungSchritt01::klassenPfad(bool neu, int index) const
{
    QListWidget* l = neu ? lstKlasseNeu : lstKlasseAlt;
    if (index < 0 || index >= l->count())
        return {};
    // The path the window listed; entries written by the picker carry none.
    const QString pfad = l->item(index)->data(kPfad).toString();
    // Rows beyond the array can use only their own path. With the limit at 200, row 199 maps to
    // entry 200, the last one, and row 200 must not be looked up.
    if (!pfad.isEmpty() || index + 1 > KlassenOUsGrenze)
        return pfad;
    // Entries are counted from 1, so row 0 reads entry 1.
    return (neu ? Modul.KlassenOUsNeu : Modul.KlassenOUsAlt)[size_t(index + 1)].ADsPath;
}

// Lists the pupils of the chosen old class who have no new class yet. It is also called directly
// after a rebuild; without a current row the label keeps its class and the pupils are filtered by
// that.
void frmVersetzungSchritt01::lstKlasseAlt_Click()
{
    const int i = lstKlasseAlt->currentRow();
    if (i >= 0)
        lblKlasseAlt->setText(KlassenLabel(lstKlasseAlt->item(i)->text()));
    const QString klasse = lblKlasseAlt->text().trimmed();
    // An assigned pupil has KlasseNeu filled and so leaves this list, and comes back once that
    // field is empty again.
    const int anzahl = schuelerListen(lstSchuelerAlt, [&klasse](const PlanEintrag& e) {
        return e.KlasseAlt == klasse && e.KlasseNeu.isEmpty();
    });
    lblAnzahlUser->setText(QString::number(anzahl) + kSchueler);
}

// Lists the pupils planned for the chosen target class and, below them, users who already stand in
// that OU.
void frmVersetzungSchritt01::lstKlasseNeu_Click()
{
    const int i = lstKlasseNeu->currentRow();
    if (i >= 0)
        lblKlasseNeu->setText(KlassenLabel(lstKlasseNeu->item(i)->text()));
    const QString klasse = lblKlasseNeu->text().trimmed();
    int anzahl =
        schuelerListen(lstSchuelerNeu, [&klasse](const PlanEintrag& e) { return e.KlasseNeu == klasse; });
    // Users already in the target OU, only when the roots differ.
    if (i >= 0 && txtOUNeu->text() != txtOUAlt->text()) {
        AdsObjekt ou = AdsBinden(klassenPfad(true, i));
        int vorhanden = 0;
        if (ou.gueltig()) {
            for (AdsObjekt u : DirekteUser(ou)) {
                const QString sn = u.Get(QStringLiteral("sn")).toString();
                const QString vorname = u.Get(QStringLiteral("givenName")).toString();
                const QString login = u.Get(QStringLiteral("sAMAccountName")).toString();
                // An attribute the user does not have leaves an error behind; it is dropped so
                // that it does not reach a later check.
                u.FehlerLoeschen();
                // These entries get no login name in their data. That is how they are told apart
                // from planned pupils and kept out of moving back and the pupil details.
                new QListWidgetItem(VorhandenEintrag(sn, vorname, login), lstSchuelerNeu);
                ++vorhanden;
            }
        }
        AdsFehlerLoeschen();
        if (vorhanden > 0)
            titelSetzen(QStringLiteral("Achtung! Es sind bereits ") + QString::number(vorhanden) +
                        QStringLiteral(" Userobjekte in der OU ") + lblKlasseNeu->text() +
                        QStringLiteral(" vorhanden!"));
        // The caption counts both kinds: 20 planned and 4 already present show as 24.
        anzahl += vorhanden;
    }
    lblAnzahlUserNeu->setText(QString::number(anzahl) + kSchueler);
}

// Redraws everything after a change to the plan. The rows are selected again with signals blocked
// and then each click handler is called once, so a pupil list is filled exactly one time and also
// when its row number did not change.
void frmVersetzungSchritt01::ListenAktualisieren()
{
    const int alt = lstKlasseAlt->currentRow();
    const int neu = lstKlasseNeu->currentRow();
    OUsToListbox(txtOUAlt->text(), txtOUNeu->text());
    {
        const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
        // Rows are restored by number. A row past the new end, such as row 7 in a list that now
        // has 7 entries, becomes -1, which means no selection.
        lstKlasseAlt->setCurrentRow(alt < lstKlasseAlt->count() ? alt : -1);
        lstKlasseNeu->setCurrentRow(neu < lstKlasseNeu->count() ? neu : -1);
    }
    lstKlasseAlt_Click();
    lstKlasseNeu_Click();
}

// Gives an empty string for an unknown list name, a row out of range or an entry without a login
// name, so callers need just one test.
QString frmVersetzungSchritt01::HoleLoginname(const QString& liste, int index)
{
    QListWidget* l = liste == u"lstSchülerAlt"   ? lstSchuelerAlt
                     : liste == u"lstSchülerNeu" ? lstSchuelerNeu
                                                 : nullptr;
    if (!l || index < 0 || index >= l->count())
        return {};
    // NoUpdate moves the current row without touching the selection; gewaehlteLogins() calls this
    // for one row after another and the user's multiple selection has to survive it.
    l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    return l->item(index)->data(kLogin).toString();
}

// Collects the login names of the selected rows, or of all rows. An empty choice is reported here
// and gives false, so callers simply return. True can still come with an empty set, when only
// users already present in the OU were chosen.
bool frmVersetzungSchritt01::gewaehlteLogins(QListWidget* l, const QString& name, bool alle,
                                             QSet<QString>& logins)
{
    QList<int> zeilen;
    for (int r = 0; r < l->count(); ++r)
        if (alle || l->item(r)->isSelected())
            zeilen << r;
    if (zeilen.isEmpty()) {
        Meldung(QStringLiteral("Bitte gewünschte Schüler auswählen!"), MB::Information,
                QStringLiteral("Keine Schüler in Auswahl"));
        return false;
    }
    for (int r : zeilen)
        logins << HoleLoginname(name, r);
    // Entries of users already in the target OU carry no login name.
    logins.remove(QString());
    return true;
}

// Shows a pupil's old and new class. The details come from the plan record found by login name,
// not from the list text.
void frmVersetzungSchritt01::schuelerInfo(QListWidget* l)
{
    const QString login = HoleLoginname(l->objectName(), l->currentRow());
    // Users already present in the target OU have no plan record to show, so a double click on
    // them does nothing.
    if (login.isEmpty())
        return;
    for (int r = 1; r <= Modul.PlanAnzahl; ++r) {
        const PlanEintrag e = PlanEintragLesen(r);
        if (e.Loginname != login)
            continue;
        Meldung(QStringLiteral("Schüler(in): ") + kNl + e.Nachname + QStringLiteral(", ") + e.Vorname + kNl +
                    QStringLiteral("Alte Klasse: ") + e.KlasseAlt + kNl + QStringLiteral("Neue Klasse: ") +
                    e.KlasseNeu,
                MB::Information, login);
    }
}

// Assigns the pupils chosen on the left to the class chosen on the right. The label and the row
// are both tested, because a label can keep its class after the row selection is gone.
void frmVersetzungSchritt01::cmdUebernehmen_Click(bool alle)
{
    if (lblKlasseNeu->text() == kKeine || lstKlasseNeu->currentRow() < 0) {
        Meldung(QStringLiteral("Bitte erst neue Klasse wählen!"), MB::Exclamation, QStringLiteral("Fehler"));
        return;
    }
    QSet<QString> menge;
    if (!gewaehlteLogins(lstSchuelerAlt, QStringLiteral("lstSchülerAlt"), alle, menge))
        return;
    // Without a chosen source row the path is passed as null and not as an empty string, so "no
    // source OU known" stays distinct.
    const int alt = lstKlasseAlt->currentRow();
    const QString ouAlt = klassenPfad(false, alt);
    SchuelerZuteilen(menge, lblKlasseNeu->text().trimmed(), alt >= 0 ? &ouAlt : nullptr,
                     klassenPfad(true, lstKlasseNeu->currentRow()));
    ListenAktualisieren();
    if (alle)
        lblAnzahlUserNeu->setText(QString::number(lstSchuelerNeu->count()) + kSchueler);
    else
        lblAnzahlUser->setText(QString::number(lstSchuelerAlt->count()) + kSchueler);
}

// Takes pupils out of the target class again, after a confirmation that comes before the check for
// an empty selection. Users who already stood in the OU carry no login name and are therefore not
// touched.
void frmVersetzungSchritt01::cmdNichtUebernehmen_Click(bool alle)
{
    // Without a current class the question is asked with an empty class name.
    const QString klasse = lstKlasseNeu->currentItem() ? lstKlasseNeu->currentItem()->text() : QString();
    const QString frage =
        alle ? QStringLiteral("Wollen Sie wirklich alle bereits in die Klasse ") + klasse +
                   QStringLiteral(" übernommenen Schüler wieder entfernen?")
             : QStringLiteral("Wollen Sie wirklich die ausgewählten und bereits in die Klasse ") + klasse +
                   QStringLiteral(" übernommenen Schüler wieder entfernen?");
    if (Meldung(frage, MB::YesNo | MB::Critical, QStringLiteral("Schüler in urspr. Klassen rückversetzen")) !=
        MB::AntwortYes)
        return;
    QSet<QString> menge;
    if (!gewaehlteLogins(lstSchuelerNeu, QStringLiteral("lstSchülerNeu"), alle, menge))
        return;
    SchuelerHerausnehmen(menge);
    ListenAktualisieren();
    lblAnzahlUserNeu->setText(QString::number(lstSchuelerNeu->count()) + kSchueler);
}

// Opens the directory picker for one of the two root fields. No result is read back here; the
// markers set below say which field the choice is for, so they must be in place before the picker
// is shown.
void frmVersetzungSchritt01::cmdOUaussuchen_Click(bool neu)
{
    Modul.AufrufendesFormular = neu ? QStringLiteral("OUNeu") : QStringLiteral("OUAlt");
    QWidget* picker = FensterHolen(QStringLiteral("frmDirectoryAuswahl"));
    if (!picker)
        return;
    // The labels are found by object name, which keeps this window independent of the picker's
    // class; a label that is not there is skipped.
    auto setzen = [picker](const char* name, const QString& text) {
        if (auto* l = picker->findChild<QLabel*>(QLatin1String(name)))
            l->setText(text);
    };
    setzen("lblHeader", QStringLiteral("Auswahl Container für Klassen-Objekte"));
    setzen("lblInfo",
           neu ? QStringLiteral("Festlegung der Organisationseinheit für die neuen Klassen")
               : QStringLiteral("Festlegung der Organisationseinheit für die ursprünglichen Klassen"));
    // For the target this marker differs from the one in AufrufendesFormular:
    // "frmKlassenzuteilungNeu" here, "OUNeu" there. For the source both are "OUAlt".
    setzen("lblFormular", neu ? QStringLiteral("frmKlassenzuteilungNeu") : QStringLiteral("OUAlt"));
    FensterZeigen(QStringLiteral("frmDirectoryAuswahl"));
}

// Adds class OUs to the shared list of those created for the plan. Upper and lower case are
// ignored, so OU=5a and ou=5A are kept once.
void frmVersetzungSchritt01::KlassenOUsAngelegt(const QStringList& pfade)
{
    for (const QString& p : pfade)
        if (!VersetzungAngelegteOUs().contains(p, Qt::CaseInsensitive))
            VersetzungAngelegteOUs() << p;
}

// Creates a class OU below the target root. The root is tested before the name is asked for, so
// nobody types a name for a place that cannot be reached.
void frmVersetzungSchritt01::cmdKlasseNeu_Click()
{
    const QString pfad = txtOUNeu->text().trimmed();
    if (pfad.isEmpty()) {
        Meldung(QStringLiteral("Bitte erst den gewünschten Platz(OU) im Active Directory erfassen!"),
                MB::Information, QStringLiteral("Keine OU!"));
        txtOUNeu->setFocus();
        return;
    }
    AdsFehlerLoeschen();
    if (!AdsBinden(VersetzungPfad(pfad)).gueltig()) {
        Meldung(QStringLiteral("Kann Container ") + pfad + QStringLiteral(" nicht finden!"), MB::Critical,
                QStringLiteral("Container auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    const QString name =
        frmInputbox::fragen(QStringLiteral("Klassen-OU wird angelegt in: ") + pfad,
                            QStringLiteral("Name der anzulegenden Klasse(OU):"), QString(), QString(), this);
    // A cancelled or empty name creates nothing.
    if (frmInputbox::letzteAbgebrochen() || name.trimmed().isEmpty())
        return;
    // letzteAbgebrochen() speaks of the latest input box, so the answer for the name has to be
    // checked before this second box opens. An empty description is accepted; only cancelling
    // stops here.
    const QString beschreibung = frmInputbox::fragen(
        QStringLiteral("OU OU=") + name, QStringLiteral("Beschreibung der anzulegenden OU:"), QString(),
        QStringLiteral("Klasse angelegt von Kavrilon 2023 am ") +
            VersetzungsplanJetzt().date().toString(QStringLiteral("dd.MM.yyyy")),
        this);
    if (frmInputbox::letzteAbgebrochen())
        return;
    // The result is the text "OK" or else the reason for the failure, which is shown as it is.
    const QString ergebnis = OuAnlegen(pfad, name, beschreibung);
    if (ergebnis != QLatin1String("OK")) {
        Meldung(QStringLiteral("Die Klasse ") + name + QStringLiteral(" konnte nicht angelegt werden:") +
                    kNl + ergebnis,
                MB::Critical, QStringLiteral("Klasse anlegen"));
    } else {
        Modul.AD_Geaendert = true;
        // The new OU is the plan's: the run's undo removes it when it is empty again.
        const AdsPfad c = AdsPfadZerlegen(AdsBinden(VersetzungPfad(pfad)).ADsPath());
        // The path is put together from the bound root's server and distinguished name. The class
        // 5a below OU=Klassen,DC=schule,DC=local becomes OU=5a,OU=Klassen,DC=schule,DC=local;
        // escaping keeps a comma in the name from being read as a separator.
        KlassenOUsAngelegt(
            {AdsLdapPfad(c.server, QStringLiteral("OU=") + AdsDnEscapen(name.trimmed()) + u',' + c.dn)});
    }
    ListenAktualisieren();
}

// Deletes the chosen target class from the directory after a confirmation, then rebuilds the
// lists. The plan's own records are not edited here.
void frmVersetzungSchritt01::cmdKlasseLoeschen_Click()
{
    const int index = lstKlasseNeu->currentRow();
    if (lblKlasseNeu->text().trimmed() == kKeine || index < 0) {
        Meldung(QStringLiteral("Bitte erst die gewünschte Klasse in der Listbox anklicken!"), MB::Information,
                QStringLiteral("Kein Objekt angewählt!"));
        return;
    }
    const QString pfad = klassenPfad(true, index);
    AdsFehlerLoeschen();
    AdsObjekt objekt = AdsBinden(pfad);
    const QString dn = objekt.gueltig() ? objekt.DistinguishedName() : QString();
    // The domain root is recognised by the literal "root", by equal text, or by comparing
    // normalised distinguished names, which also catches another spelling of the same path. The
    // test stands before the one for a missing object, so a root that does not bind is still
    // refused as root.
    const bool wurzel = pfad == QLatin1String("root") || pfad == Modul.DefaultNamingContext ||
                        (!dn.isEmpty() && !Modul.DefaultNamingContext.isEmpty() &&
                         AdsDnSchluessel(dn) == AdsDnSchluessel(Modul.DefaultNamingContext));
    if (wurzel) {
        Meldung(QStringLiteral("Sie sollten die Root-Domäne besser nicht löschen!") + kNl +
                    QStringLiteral(";-)"),
                MB::Information, QStringLiteral("Löschen abgebrochen"));
        return;
    }
    if (!objekt.gueltig()) {
        Meldung(QStringLiteral("Kann Objekt ") + pfad + QStringLiteral(" nicht finden!"), MB::Critical,
                QStringLiteral("Objekt auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    // The class decides only the wording: for an OU the question adds that everything inside it
    // goes too.
    const QString klasse = objekt.Class();
    const QString frage =
        klasse == QLatin1String("organizationalUnit")
            ? QStringLiteral("Wollen Sie die OU:") + kNl + objekt.Name() + kNl +
                  QStringLiteral("wirklich löschen?") + kNl + objekt.ADsPath() + kNl +
                  QStringLiteral("Es werden dabei alle Untercontainer und enthaltenen Objekte "
                                 "mit gelöscht!")
            : QStringLiteral("Wollen Sie das Objekt:") + kNl + objekt.Name() + QStringLiteral(" (") + klasse +
                  QStringLiteral(")") + kNl + QStringLiteral("wirklich löschen?");
    if (EndgueltigLoeschenBestaetigt(frage)) {
        // The reason for a block is fetched before the attempt, while the object is still
        // untouched, and is used only if the deletion fails.
        const QString sperre = LoeschSperre(pfad);
        const bool geloescht = ContainerLoeschen(pfad);
        AdsFehlerLoeschen();
        // Set even after a failure, because a partial deletion has changed the directory as well.
        Modul.AD_Geaendert = true;
        // A refused or partial deletion is said, not passed over.
        if (!geloescht)
            Meldung(QStringLiteral("Die OU ") + objekt.Name() +
                        QStringLiteral(" konnte nicht oder nur teilweise gelöscht werden!") +
                        (sperre.isEmpty() ? QString() : kNl + sperre),
                    MB::Critical, QStringLiteral("Löschen"));
    } else {
        Meldung(QStringLiteral("Löschen abgebrochen"), MB::Information, QStringLiteral("Abbruch"));
    }
    // The lists are rebuilt after a cancelled deletion too. The source row is kept, while the
    // target selection moves one up: from row 4 to row 3, and from row 0 to -1, no selection.
    const int alt = lstKlasseAlt->currentRow();
    OUsToListbox(txtOUAlt->text(), txtOUNeu->text());
    {
        const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
        lstKlasseAlt->setCurrentRow(alt < lstKlasseAlt->count() ? alt : -1);
        lstKlasseNeu->setCurrentRow(index - 1 < lstKlasseNeu->count() ? index - 1 : -1);
    }
    lstKlasseAlt_Click();
    lstKlasseNeu_Click();
}

// Counts the classes again without touching the assignments. The source root is tested first,
// because OUsToListbox() would quietly replace an unreachable one with the standard container;
// here the user is told instead.
void frmVersetzungSchritt01::cmdKlassenEinlesen_Click()
{
    AdsFehlerLoeschen();
    const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
    listenLeeren();
    if (!AdsBinden(VersetzungPfad(txtOUAlt->text())).gueltig()) {
        zugriffsfehler(txtOUAlt->text());
        return;
    }
    lstKlasseAlt->clear();
    OUsToListbox(txtOUAlt->text(), txtOUNeu->text());
}

// An empty filter stands for the usual text files. The caller treats an empty result as no file
// chosen.
QString frmVersetzungSchritt01::FileOpen(const QString& titel, const QString& filter, const QString& ordner)
{
    const QString f = filter.isEmpty() ? QStringLiteral("Text (*.txt *.asc *.csv *.prn);;Alle (*)") : filter;
    return DateiOeffnenDialog(titel, ordner, f);
}

// Saves the plan to a file named after the current time and stores the window's state beside that.
void frmVersetzungSchritt01::cmdSpeichern_Click()
{
    if (Meldung(QStringLiteral("Soll ich den aktuellen Planungsstatus speichern?"), MB::YesNo | MB::Question,
                QStringLiteral("SPEICHERN")) != MB::AntwortYes) {
        Meldung(QStringLiteral("Nicht gespeichert..."), MB::OK, QStringLiteral("Abbruch"));
        return;
    }
    const QString ordner = VersetzungsplanOrdner();
    // Creates missing parent folders as well and does no harm when the folder already exists.
    QDir().mkpath(ordner);
    const QString pfad = ordner + QLatin1Char('/') + VersetzungsplanDateiname(VersetzungsplanJetzt());
    Meldung(QStringLiteral("Der Versetzungsstand wird in diese Datei gespeichert: ") + kNl + pfad, MB::OK,
            QString());
    // The result is kept and reported only after the window's state is stored, so a failed plan
    // file does not prevent that.
    const bool ok = VersetzungsplanSpeichern(pfad);
    // The state file may lie in another folder than the plan, so its folder is created separately.
    QDir().mkpath(QFileInfo(Formularzustandsdatei(this)).absolutePath());
    FormularSpeichern(this);
    if (!ok)
        Meldung(QStringLiteral("Fehler bei der Speicherung!") + kNl + QStringLiteral("Die Datei ") + pfad +
                    QStringLiteral(" konnte nicht geschrieben werden."),
                MB::OK, QString());
    if (QWidget* geduld = FensterRegister::finden(QStringLiteral("frmGeduld")))
        geduld->hide();
}

// Replaces the current plan with one from a file and redraws the class lists from it.
void frmVersetzungSchritt01::cmdEinlesen_Click()
{
    const QString pfad = FileOpen(QStringLiteral("Importdatei angeben"), QString(), VersetzungsplanOrdner());
    if (pfad.isEmpty()) {
        Meldung(QStringLiteral("Keine Datei ausgewählt..."), MB::Critical, QStringLiteral("Abbruch"));
        return;
    }
    Meldung(pfad, MB::OK, QString());
    if (!QFileInfo::exists(pfad)) {
        Meldung(pfad + kNl + QStringLiteral("Diese Versetzungsdatei ist nicht vorhanden!"), MB::Critical,
                QStringLiteral("Kann Datei nicht öffnen"));
        return;
    }
    // A refusal that comes with a reason ends the loading here and leaves the lists as they are.
    if (QString verweigert; !VersetzungsplanLaden(pfad, &verweigert) && !verweigert.isEmpty()) {
        Meldung(verweigert, MB::Critical, QStringLiteral("Kann Datei nicht öffnen"));
        return;
    }
    {
        AdsFehlerLoeschen();
        const QSignalBlocker a(lstKlasseAlt), n(lstKlasseNeu);
        // The old pupils and labels go first, since they belong to the plan just replaced; the
        // class lists follow once the source root is reached.
        listenLeeren();
        if (!AdsBinden(VersetzungPfad(txtOUAlt->text())).gueltig()) {
            zugriffsfehler(txtOUAlt->text());
        } else {
            lstKlasseAlt->clear();
            OUsToListbox(txtOUAlt->text(), txtOUNeu->text());
        }
    }
    if (Meldung(QStringLiteral("Soll ich die Detailanzeige des geladenen Planungsstandes anzeigen?"),
                MB::YesNo | MB::Question, QStringLiteral("Planungsstand geladen...")) == MB::AntwortYes)
        cmdAnzeigen_Click();
}

void frmVersetzungSchritt01::cmdAnzeigen_Click()
{
    FensterZeigen(kDetails);
}

// The target is checked before hiding, because the main window is hidden during the wizard and the
// user would be left without a window. Hiding also marks this plan for reopening, so returning to
// it with its assignments needs planFortsetzen().
void frmVersetzungSchritt01::cmdWeiter_Click()
{
    if (!FensterartBekannt(kSchritt02))
        return;
    hide();
    FensterZeigen(kSchritt02);
}

void frmVersetzungSchritt01::cmdZurueck_Click()
{
    if (!FensterartBekannt(kAssistent02))
        return;
    // The previous page is shown before this one is hidden, so a window of the wizard stays on
    // screen throughout. The hide marks the plan, and the next ordinary show plans from the start
    // again.
    FensterZeigen(kAssistent02);
    hide();
}
