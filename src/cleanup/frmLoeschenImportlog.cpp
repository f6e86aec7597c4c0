/*
 * Lets the user pick an import log, lists the logins read from it and deletes the marked accounts.
 * cmdTesten_Click fills Logeintraege, Vermerk and List1 from the same file, and
 * ImportlogUserLoeschen pairs rows and entries by index before it hands them to the global
 * function of the same name. That run reports through an ImportlogAnzeige, which is tied here to
 * the wait window. After a run that took place the form unloads itself.
 */
#include "cleanup/frmLoeschenImportlog.h"

#include "app/bausteine.h"
#include "app/dateilisten.h"
#include "app/frmGeduldLoeschen.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "cleanup/importlogloeschen.h"
#include "cleanup/loeschfenster.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/ordner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// "1", "True", "Wahr" (any case, blanks aside) and "-1" mean on.
bool wahr(const QString& wert)
{
    const QString w = wert.trimmed().toLower();
    return w == u"1" || w == u"-1" || w == u"true" || w == u"wahr";
}

// The run shows itself in the deletion wait window.
class Wartefenster : public ImportlogAnzeige {
public:
    // Constructing the object already shows the window, so the moment of construction decides when
    // the user sees it.
    Wartefenster() : g(Form<frmGeduldLoeschen>()) { g.zeigen(); }
    void titel(const QString& t) override
    {
        // The run holds the GUI thread, so the new title and the window itself are painted here by
        // force. Handling events also lets clicks through, which is why the form locks its
        // controls during the run.
        g.setWindowTitle(t);
        g.repaint();
        QCoreApplication::processEvents();
    }
    void text(const QString& t) override { g.ausgabeSetzen(t); }
    // A QProgressBar with the range 0 to 0 shows a busy bar instead of a value; the lower limit of
    // 1 prevents that for an empty run.
    void bereich(int n) override { g.ProgressBar1->setRange(0, qMax(1, n)); }
    void wert(int w) override
    {
        // A value outside the range is dropped: after bereich(5) the values 0 to 5 are shown and 6
        // leaves the bar as it is.
        if (w >= g.ProgressBar1->minimum() && w <= g.ProgressBar1->maximum())
            g.ProgressBar1->setValue(w);
    }
    // The window is unloaded through the register, so g must not be used after this call.
    void schliessen() override { FensterRegister::entladen(QStringLiteral("frmGeduldLoeschen")); }

private:
    frmGeduldLoeschen& g;
};

QLabel* text(QWidget* eltern, const char* name, const QString& t)
{
    QLabel* l = Beschriftung(eltern, name, t);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmLoeschenImportlog::frmLoeschenImportlog()
{
    setObjectName(QStringLiteral("frmLoeschenImportlog"));
    setWindowTitle(QStringLiteral("Löschen nach Importlogfile"));
    setWindowIcon(BaumBild(QStringLiteral("User")));

    auto* Label4 = Beschriftung(this, "Label4", QStringLiteral("User nach Import-Logfile löschen"));
    Hervorheben(Label4, 1.3);

    auto* Frame7 = Benannt(new QGroupBox(QStringLiteral("Auswahl Import-Logfile"), this), "Frame7");
    listen = new Dateilisten(Frame7);
    Drive1 = listen->Drive1;
    Dir1 = listen->Dir1;
    File1 = listen->File1;
    Dir1->setMinimumSize(200, 160);
    File1->setMinimumSize(180, 160);
    txtImportdatei = Textfeld(Frame7, "txtImportdatei");
    cmdTesten = Knopf(Frame7, "cmdTesten", QStringLiteral("Datei überprüfen"));
    auto* f7 = new QGridLayout(Frame7);
    f7->addWidget(Beschriftung(Frame7, "lblLaufwerk", QStringLiteral("Laufwerk:")), 0, 0);
    f7->addWidget(Drive1, 1, 0);
    f7->addWidget(Beschriftung(Frame7, "lblVerzeichnis", QStringLiteral("Verzeichnis:")), 2, 0);
    f7->addWidget(Dir1, 3, 0);
    f7->addWidget(Beschriftung(Frame7, "lblDatei", QStringLiteral("Datei per Klick auswählen:")), 2, 1);
    f7->addWidget(File1, 3, 1);
    f7->addWidget(Beschriftung(Frame7, "lblLogfile", QStringLiteral("Logfile")), 4, 0, 1, 2);
    auto* datei = new QHBoxLayout;
    datei->addWidget(txtImportdatei, 1);
    datei->addWidget(cmdTesten);
    f7->addLayout(datei, 5, 0, 1, 2);
    f7->addWidget(text(Frame7, "lblInhalt", QStringLiteral("Notwendiger Aufbau des Import-Logfiles:")), 6, 0,
                  1, 2);
    f7->addWidget(
        text(Frame7, "Label11", QStringLiteral("<USERNAME>;<Pfad Homedirectory>;<Pfad Profildirectory>")), 7,
        0, 1, 2);

    auto* Frame5 = Benannt(new QGroupBox(QStringLiteral("Löschen nach Import-Logfile:"), this), "Frame5");
    List1 = Benannt(new QListWidget(Frame5), "List1");
    // In this mode a click toggles one row and leaves the others alone, so single users can be
    // taken out of the preselected list.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdAlle = Knopf(Frame5, "cmdAlle", QStringLiteral("ALLE zum Löschen markieren"));
    lblUseranzahl = Beschriftung(Frame5, "lblUseranzahl", QStringLiteral("0 User Auswahl"));
    Hervorheben(lblUseranzahl);
    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(Beschriftung(Frame5, "lblUseranzahl2", QStringLiteral("Zu löschende User:")));
    f5->addWidget(List1, 1);
    f5->addWidget(lblUseranzahl);
    f5->addWidget(cmdAlle);

    auto* Frame6 = Benannt(new QGroupBox(QStringLiteral("Löschoptionen"), this), "Frame6");
    chkHomes = Haken(Frame6, "chkHomes", QStringLiteral("Homedirectories löschen"), true);
    chkProfiles = Haken(Frame6, "chkProfiles", QStringLiteral("Profildirectories löschen"), true);
    // The value here is only a start; the load step at the end of the constructor sets the box
    // from Modul.ExchangeAktiv.
    chkExchange = Haken(Frame6, "chkExchange", QStringLiteral("Exchangemailbox löschen"), false);
    chkSizeWarning = Haken(Frame6, "chkSizeWarning", QStringLiteral("Warnungen ein"), true);
    auto* f6 = new QVBoxLayout(Frame6);
    for (QCheckBox* c : {chkHomes, chkProfiles, chkExchange, chkSizeWarning})
        f6->addWidget(c);
    auto* Label7 = text(this, "Label7", QStringLiteral("ACHTUNG!"));
    Hervorheben(Label7);
    Label7->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* Label5 =
        text(this, "Label5",
             QStringLiteral("Mit dem Löschen eines Users gehen alle dessen Rechte an Dateien und "
                            "Verzeichnissen verloren, da Rechte über eine SID gespeichert werden. "));
    auto* Label6 =
        text(this, "Label6",
             QStringLiteral("Einfaches Neuanlegen eines Users mit gleichem Namen bringt die Rechte an der "
                            "ACL nicht zurück!"));

    cmdLoeschen = Knopf(this, "cmdLöschen", QStringLiteral(">> User löschen  "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Frame5, 1);
    rechts->addWidget(Frame6);
    rechts->addWidget(Label7);
    rechts->addWidget(Label5);
    rechts->addWidget(Label6);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(Frame7, 3);
    mitte->addLayout(rechts, 2);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdLoeschen);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(Label4);
    gesamt->addLayout(mitte, 1);
    gesamt->addLayout(unten);
    resize(860, 600);

    // A click on a file enters its name and reads it at once; the button does the same for a typed
    // name.
    connect(listen, &Dateilisten::dateiGeklickt, this, [this](const QString& name) {
        txtImportdatei->setText(name);
        cmdTesten_Click();
    });
    connect(cmdTesten, &QPushButton::clicked, this, &frmLoeschenImportlog::cmdTesten_Click);
    connect(cmdAlle, &QPushButton::clicked, this, &frmLoeschenImportlog::cmdAlle_Click);
    connect(cmdLoeschen, &QPushButton::clicked, this, &frmLoeschenImportlog::ImportlogUserLoeschen);
    // Going back only hides the form, so the entries read stay in it; unloading is left to a run
    // that took place.
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::hide);

    // Load step: the Exchange option, the import logs' folder (made when missing).
    chkExchange->setChecked(wahr(Modul.ExchangeAktiv));
    const QString logs = ProgrammUnterpfad(QStringLiteral("Logs/Import"));
    QDir().mkpath(logs);
    listen->ordnerSetzen(logs);
}

void frmLoeschenImportlog::cmdTesten_Click()
{
    // Without a name nothing is read, and the list and record of an earlier file stay in place.
    if (txtImportdatei->text().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst eine Datei auswählen!"), MB::OK + MB::Information,
                QStringLiteral("Dateiname fehlt"));
        return;
    }
    // The folder comes from the folder list; a typed name stays one name.
    const QString name = txtImportdatei->text();
    const bool einName = !name.contains(u'/') && !name.contains(u'\\');
    const QString pfad = einName ? Dateilisten::verbinden(listen->ordner(), name) : QString();
    // A name with a slash or backslash, such as "..\alt.log", is never opened. The result put in
    // its place has no entries and a falscheFelder of 1, so the list is emptied and the message
    // about an incompatible file follows below.
    const ::Logeintraege gelesen = einName ? LogeintraegeDateiLesen(pfad) : ::Logeintraege{{}, 1, 1, {}};
    QString verweigert = gelesen.verweigert;
    // Cleared before reading, so that the record of an earlier file cannot go along with the
    // entries of this one.
    Vermerk = {};
    // The record is read only when the log itself was accepted. A refusal of the record lands in
    // the same text, so the one check below covers both.
    if (einName && verweigert.isEmpty())
        Vermerk = ImportlogVermerkLesen(pfad, &verweigert);
    // A log or record that is not the program's own is not acted on at all.
    if (!verweigert.isEmpty()) {
        Logeintraege.clear();
        Vermerk = {};
        List1->clear();
        lblUseranzahl->setText(QStringLiteral("0 User Auswahl"));
        Meldung(verweigert, MB::OK + MB::Critical, QStringLiteral("Importdatei nicht gelesen"));
        txtImportdatei->setFocus();
        return;
    }
    Logeintraege = gelesen.eintraege;
    List1->clear();
    for (const Logeintrag& e : std::as_const(Logeintraege)) {
        // Passing List1 inserts the item at once, which setSelected needs because it has no effect
        // on an item outside a list. One row per entry in the same order is what the run relies
        // on, so the list must not be sorted or filtered.
        auto* z = new QListWidgetItem(e.Loginname, List1);
        z->setSelected(true);
    }
    if (gelesen.falscheFelder != 0) {
        Meldung(LogeintraegeFehlertext(gelesen.falscheFelder), MB::OK + MB::Critical,
                QStringLiteral("Importdatei nicht kompatibel"));
        txtImportdatei->setFocus();
        return;
    }
    lblUseranzahl->setText(QString::number(Logeintraege.size()) + QStringLiteral(" Userkonten löschen"));
    cmdLoeschen->setFocus();
}

void frmLoeschenImportlog::cmdAlle_Click()
{
    List1->selectAll();
}

void frmLoeschenImportlog::ImportlogUserLoeschen()
{
    // Events are handled during the run, so a second start could arrive before the first has
    // ended; the flag turns it away.
    if (m_laeuft)
        return;
    m_laeuft = true;
    // The file lists and cmdTesten are locked too, since reading another file would replace
    // Logeintraege and List1 in the middle of the run.
    const QList<QWidget*> sperren = {cmdLoeschen, cmdCancel,   cmdTesten,   cmdAlle,
                                     List1,       Drive1,      Dir1,        File1,
                                     chkHomes,    chkProfiles, chkExchange, chkSizeWarning};
    KnoepfeSperren(sperren, true);
    // A copy, so the marks do not get into Logeintraege. It is cut to the number of rows, which
    // keeps item(i) below from being null: 5 entries with 3 rows give 3.
    QList<Logeintrag> eintraege = Logeintraege.mid(0, List1->count());
    // Unselected entries are not dropped but go along as "Keep", so the run receives them with
    // their mark.
    for (int i = 0; i < eintraege.size(); ++i)
        eintraege[i].Markierung =
            List1->item(i)->isSelected() ? QStringLiteral("Kill") : QStringLiteral("Keep");
    // The flags are set by position: homes, profiles, Exchange. Changing the order of the fields
    // in UserLoeschOptionen without changing this line would delete the wrong things.
    const UserLoeschOptionen o{chkHomes->isChecked(), chkProfiles->isChecked(), chkExchange->isChecked()};
    ImportlogErgebnis e;
    if (eintraege.isEmpty()) {
        // The leading :: is needed, as the bare name would find this method. With no entries the
        // call gets no display, so no wait window can open.
        e = ::ImportlogUserLoeschen(eintraege, o, chkSizeWarning->isChecked(), Vermerk);
    } else {
        // The wait window appears only once the question is answered Yes.
        struct Spaet : ImportlogAnzeige {
            std::unique_ptr<Wartefenster> w;
            Wartefenster& f()
            {
                if (!w)
                    w = std::make_unique<Wartefenster>();
                return *w;
            }
            void titel(const QString& t) override { f().titel(t); }
            void text(const QString& t) override { f().text(t); }
            void bereich(int n) override { f().bereich(n); }
            void wert(int x) override { f().wert(x); }
            void schliessen() override
            {
                // Does not go through f(), which would open a window just to close it when the run
                // ended before showing anything.
                if (w)
                    w->schliessen();
            }
        } anzeige;
        // The display lives only in this block, so the pointer is good for the length of the call
        // and no longer.
        e = ::ImportlogUserLoeschen(eintraege, o, chkSizeWarning->isChecked(), Vermerk, &anzeige);
    }
    // The box takes over the value GroessenWarnung has after the call, so a change made to it
    // during the run shows here when the form stays open.
    chkSizeWarning->setChecked(GroessenWarnung);
    KnoepfeSperren(sperren, false);
    m_laeuft = false;
    // Without a run the form stays open with its list and can be started again. Unloading comes
    // last because the form may be gone afterwards; no member may be touched after it.
    if (e.gelaufen)
        FensterRegister::entladen(this);
}
