/*
 * Lets the user pick a server, a drive and a folder, and shares that folder as the base for home
 * directories or profiles. One window class serves four variants, two wizard steps and two
 * stand-alone windows, told apart by m_art. The constructor builds and connects the controls and
 * then calls oeffnen, which fills the server and drive boxes; a chosen server fills the drives,
 * and a chosen drive sets the folder list. cmdAnlegen_Click shares the highlighted folder, and on
 * success zieleSchreiben passes the new network path to the settings window and to the shared
 * state in Modul.
 */
#include "settings/basisfreigabe.h"

#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/frmInputbox.h"
#include "app/start.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/rechte.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "settings/einrichtung_gemeinsam.h"
#include "settings/frmEinstellungen.h"
#include "app/laufwerke.h"
#include "app/ordnerliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString Assistent = QStringLiteral("Assistent Grundeinrichtung");

QLabel* fett(QWidget* eltern, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    // The label's own font is copied and changed, so family and size stay those of the window.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A folder name that stays inside the chosen folder.
bool ordnernameGueltig(const QString& name)
{
    // With a separator or a dot name the joined path could lead out of the folder on display. An
    // empty name passes here; cndNeu_Click sorts it out beforehand.
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char('/'));
}

QString loeschfehlerText(int rueckgabe)
{
    // Called only for a result other than 0, since 0 means the share was deleted. Codes without a
    // text of their own appear as a number.
    if (rueckgabe == Freigabefehler::ZugriffVerweigert)
        return QStringLiteral("Zugriff verweigert");
    if (rueckgabe == -1)
        return QStringLiteral("Server nicht erreichbar oder Freigabe nicht vorhanden");
    return QStringLiteral("Fehler ") + QString::number(rueckgabe);
}

// Why a share was not created, from the result of FreigabeAnlegen.
QString anlagefehlerText(const QString& ergebnis)
{
    // FreigabeAnlegen answers with a text: empty, OK, an error number or a message. The four cases
    // are told apart here, and OK does not get this far.
    if (ergebnis.isEmpty())
        return QStringLiteral("Der Server ist nicht erreichbar.");
    // The flag separates numbers from messages: "22" goes into the switch, while a text that is
    // not a number is shown as it is. A number without a case, such as 8, gives "Fehler 8.".
    bool zahl = false;
    const int nummer = ergebnis.toInt(&zahl);
    if (!zahl)
        return ergebnis;
    switch (nummer) {
    case Freigabefehler::ZugriffVerweigert: return QStringLiteral("Zugriff verweigert (2).");
    case Freigabefehler::UngueltigerName: return QStringLiteral("Ungültiger Freigabename (9).");
    case Freigabefehler::UngueltigerParameter: return QStringLiteral("Ungültiger Parameter (21).");
    case Freigabefehler::NameVergeben: return QStringLiteral("Der Freigabename ist bereits vergeben (22).");
    case Freigabefehler::UnbekanntesVerzeichnis:
        return QStringLiteral("Das Verzeichnis ist auf dem Server nicht vorhanden (24).");
    case Freigabefehler::NichtGefunden: return QStringLiteral("Nicht gefunden (25).");
    default: return QStringLiteral("Fehler ") + ergebnis + QLatin1Char('.');
    }
}

// A drive's root (D:, D:\, \\FS01\D$): never shared as a base folder.
bool laufwerkswurzel(const QString& pfad)
{
    static const QRegularExpression wurzel(QStringLiteral("^([A-Za-z]:|\\\\\\\\[^\\\\]+\\\\[A-Za-z]\\$)\\\\?$"));
    return wurzel.match(pfad.trimmed()).hasMatch();
}

} // namespace

Basisfreigabefenster::Basisfreigabefenster(Art art) : m_art(art)
{
    const bool home = istHome();
    const QString wofuer = home ? QStringLiteral("Homes") : QStringLiteral("Profile");
    // Kept in a member because Server_suchen replaces the window title while it runs and needs the
    // original afterwards.
    m_titel = istAssistent() ? Assistent : QStringLiteral("Freigabe auf Server anlegen");
    setWindowTitle(m_titel);

    // Used only in the wizard variants; the stand-alone windows show no step number, so the value
    // chosen for them has no effect.
    const QString schritt = art == Art::Schritt3 ? QStringLiteral("Schritt 3") : QStringLiteral("Schritt 4");
    const QString erklaerung =
        home ? QStringLiteral("Anlage und Freigabe  des Grundverzeichnisses für die Homeverzeichnisse der User in "
                              "der Domäne")
             : QStringLiteral("Anlage und Freigabe  des Grundverzeichnisses für die serverbasierten Profile der User "
                              "in der Domäne");
    QWidget* kopf = istAssistent()
                        ? EinrichtungKopf(this, schritt + QStringLiteral(": "),
                                          QStringLiteral("Basisverzeichnis für ") + wofuer + QStringLiteral(" anlegen"),
                                          erklaerung)
                        : EinrichtungKopf(this, QString(),
                                          QStringLiteral("Basisfreigabe für ") + wofuer + QStringLiteral(" anlegen"),
                                          erklaerung);

    // ---- Action 1: server, drive, folder
    auto* aktion1 = new QGroupBox(this);
    aktion1->setObjectName(QStringLiteral("fraAktion1"));
    cmbServer = new QComboBox(aktion1);
    cmbServer->setObjectName(QStringLiteral("cmbServer"));
    cmbServer->setMinimumWidth(180);
    cmbLaufwerke = new QComboBox(aktion1);
    cmbLaufwerke->setObjectName(QStringLiteral("cmbLaufwerke"));
    Dir1 = new Ordnerliste(aktion1);
    Dir1->setMinimumSize(260, 200);
    cndNeu = new QPushButton(QStringLiteral("Neues Verzeichnis anlegen"), aktion1);
    cndNeu->setObjectName(QStringLiteral("cndNeu"));
    cmdSuchen = new QToolButton(aktion1);
    cmdSuchen->setObjectName(QStringLiteral("cmdSuchen"));
    cmdSuchen->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdSuchen->setToolTip(QStringLiteral("Rechner und Freigaben neu suchen"));
    auto* g1 = new QGridLayout(aktion1);
    g1->addWidget(fett(aktion1, QStringLiteral("Aktion 1:")), 0, 0, 1, 3);
    g1->addWidget(fett(aktion1, QStringLiteral("Physikalisches Verzeichnis für ") + wofuer + QStringLiteral(" wählen:")),
                  1, 0, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("Bitte den gewünschten Speicherort auf Festplatte auswählen!"), aktion1),
                  2, 0, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("a) Server auswählen:"), aktion1), 3, 0);
    g1->addWidget(cmbServer, 3, 1);
    g1->addWidget(cmdSuchen, 3, 2);
    g1->addWidget(new QLabel(QStringLiteral("b) Laufwerk des Servers auswählen:"), aktion1), 4, 0);
    g1->addWidget(cmbLaufwerke, 4, 1);
    g1->addWidget(new QLabel(QStringLiteral("c) Ordner auswählen:"), aktion1), 5, 0, Qt::AlignTop);
    g1->addWidget(Dir1, 5, 1, 1, 2);
    g1->addWidget(cndNeu, 6, 1);
    // Extra height goes to the row of the folder list; the other rows keep their size.
    g1->setRowStretch(5, 1);

    // ---- Action 2: the share
    auto* aktion2 = new QGroupBox(this);
    aktion2->setObjectName(QStringLiteral("fraAktion2"));
    // Homes or Profile is only a proposal; cmdAnlegen_Click takes whatever the field holds by
    // then.
    txtFreigabe = new QLineEdit(wofuer, aktion2);
    txtFreigabe->setObjectName(QStringLiteral("txtFreigabe"));
    chkVersteckt = new QCheckBox(QStringLiteral("versteckte Freigabe ($)"), aktion2);
    chkVersteckt->setObjectName(QStringLiteral("chkVersteckt"));
    cmdAnlegen = new QPushButton(QStringLiteral("Freigabe anlegen"), aktion2);
    cmdAnlegen->setObjectName(QStringLiteral("cmdAnlegen"));
    auto* hinweis = new QLabel(QStringLiteral("Die Gruppe ") + QLatin1Char('"') + QStringLiteral("JEDER") +
                                   QLatin1Char('"') +
                                   QStringLiteral(" sollte volle Zugriffsrechte auf das Verzeichnis (NTFS) haben, "
                                                  "Kavrilon übernimmt dann die korrekte Zuweisung der Rechte beim "
                                                  "Anlegen der User."),
                               aktion2);
    hinweis->setObjectName(QStringLiteral("lblHinweis"));
    hinweis->setWordWrap(true);
    auto* g2 = new QVBoxLayout(aktion2);
    g2->addWidget(fett(aktion2, QStringLiteral("Aktion 2:")));
    g2->addWidget(fett(aktion2, QStringLiteral("Gewähltes Verzeichnis freigeben als:")));
    g2->addWidget(new QLabel(QStringLiteral("Bitte den gewünschten Freigabenamen eingeben:"), aktion2));
    g2->addSpacing(8);
    g2->addWidget(new QLabel(QStringLiteral("Freigabename: (z.B. ") + wofuer + QLatin1Char(')'), aktion2));
    g2->addWidget(txtFreigabe);
    g2->addWidget(chkVersteckt);
    g2->addWidget(cmdAnlegen);
    g2->addSpacing(12);
    g2->addWidget(hinweis);
    g2->addStretch(1);

    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));
    auto* unten = new QHBoxLayout;
    // The step label and, further down, the Weiter button are created only in the wizard variants,
    // so code shared by all four must not use them unconditionally.
    if (istAssistent()) {
        lblSchritt = EinrichtungSchrittLabel(this, schritt);
        unten->addWidget(lblSchritt);
    }
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    if (istAssistent()) {
        cmdWeiter = new QPushButton(QStringLiteral("Weiter "), this);
        cmdWeiter->setObjectName(QStringLiteral("cmdWeiter"));
        unten->addWidget(cmdWeiter);
        connect(cmdWeiter, &QPushButton::clicked, this, &Basisfreigabefenster::cmdWeiter_Click);
    }

    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(aktion1, 3);
    mitte->addWidget(aktion2, 2);
    l->addLayout(mitte, 1);
    l->addLayout(unten);

    // activated reports only a choice made by the user, so setting the server in Server_suchen
    // does not start a reading of drives. currentIndexChanged on the next line also reports
    // changes made by code, which is why some methods block the signals of cmbLaufwerke.
    connect(cmbServer, &QComboBox::activated, this, &Basisfreigabefenster::cmbServer_Click);
    connect(cmbLaufwerke, &QComboBox::currentIndexChanged, this, &Basisfreigabefenster::cmbLaufwerke_Change);
    connect(cndNeu, &QPushButton::clicked, this, &Basisfreigabefenster::cndNeu_Click);
    connect(cmdAnlegen, &QPushButton::clicked, this, &Basisfreigabefenster::cmdAnlegen_Click);
    connect(cmdSuchen, &QToolButton::clicked, this, &Basisfreigabefenster::cmdSuchen_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &Basisfreigabefenster::cmdZurueck_Click);

    // Comes last because it uses the controls and connections made above. It may search the
    // network and open message boxes, all of it before the constructor returns and therefore
    // before the window is shown.
    oeffnen();
}

QString Basisfreigabefenster::vorgabe() const
{
    // Also the name proposed for a new folder in cndNeu_Click, so folder and share start out with
    // the same name.
    return istHome() ? QStringLiteral("Homes") : QStringLiteral("Profile");
}

void Basisfreigabefenster::oeffnen()
{
    Dir1->ordnerSetzen(Modul.Programmpfad);
    // The search can take minutes, so it runs only while the box is still empty.
    if (cmbServer->count() == 0)
        Server_suchen();
    // The drives are read again for the selected server, because in the home variants the search
    // passes the same box through one server after another.
    const QString server = cmbServer->currentText();
    LaufwerkeAktualisieren(server);
    // Without a server there is no folder to choose: the program's own folder
    // on this computer is no place for a share of the domain.
    if (cmbServer->count() == 0)
        Dir1->ordnerSetzen(QString());
    // The profile variants end here: no existing share is looked up and no hint is shown.
    if (!istHome())
        return;
    // If FS01 already shares D:\Homes under such a name, the steps below select D: and show
    // \\FS01\D$\Homes. An empty result leaves drive and folder as they are.
    const QString pfad = Freigabe_Suchen(server, QStringLiteral("Homes"));
    // The drive of an existing home share; without one the first drive stays
    // chosen and shown, so the box is never empty while the server has disks.
    if (const int laufwerk = pfad.isEmpty() ? -1 : cmbLaufwerke->findText(pfad.left(2)); laufwerk >= 0) {
        // Without the blocker, cmbLaufwerke_Change would first load the root of the drive, only
        // for the folder of the share to replace it right after.
        const QSignalBlocker still(cmbLaufwerke);
        cmbLaufwerke->setCurrentIndex(laufwerk);
    }
    // The folder is shown through the drive's administrative share of the server.
    if (!pfad.isEmpty() && pfad.size() >= 2 && pfad.at(1) == QLatin1Char(':'))
        Dir1->ordnerSetzen(QStringLiteral("\\\\") + server + QLatin1Char('\\') + pfad.left(1) + QLatin1Char('$') +
                           pfad.mid(2));
    // Shown in the home variants whether or not a share was found.
    Meldung(QStringLiteral("Wählen Sie nun den Server, dessen Partition und das gewüschte Verzeichnis für die "
                           "Freigabe!"),
            MB::Information, QStringLiteral("Hinweis"));
}

void Basisfreigabefenster::Server_suchen()
{
    // Only this wizard step asks first. A refusal returns before the boxes are cleared, so a list
    // that is already there stays.
    if (m_art == Art::Schritt3 &&
        Meldung(QStringLiteral("Soll ich alle Server der Domäne suchen und deren Laufwerke einlesen?") + CRLF +
                    QStringLiteral("(Kann mehrere Minuten dauern...)"),
                MB::YesNo, QStringLiteral("Serverliste aufbauen")) != MB::AntwortYes)
        return;
    const QString bitte = QStringLiteral("Bitte Geduld! Suche alle Server in der Domäne...");
    // Wait pointer and progress window are undone only at the end of the method. A return added in
    // between would have to reset both.
    WartezeigerSetzen(true);
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.show();
    geduld.ausgabeSetzen(bitte);
    // Holds until the method ends: clearing and refilling the box would otherwise run
    // cmbLaufwerke_Change while the server box is still incomplete.
    const QSignalBlocker still(cmbLaufwerke);
    cmbServer->clear();
    cmbLaufwerke->clear();
    setWindowTitle(bitte);

    // Active Directory keeps its server objects below cn=sites in the configuration partition,
    // whose name differs from forest to forest and is therefore asked of RootDSE.
    const QString konfiguration =
        AdsBinden(QStringLiteral("LDAP://RootDSE")).Get(QStringLiteral("ConfigurationNamingContext")).toString();
    // The four parts between the semicolons are search base, filter, wanted attribute and depth;
    // subtree is needed because the servers lie several levels below cn=sites.
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://cn=sites,") + konfiguration +
                                    QStringLiteral(">;(objectcategory=server);Name;subtree"));
    AdsFehlerLoeschen();
    // Without a configuration name the search base was incomplete, so its result is discarded and
    // the list stays empty.
    const QList<AdsDatensatz> server = e.ok() && !konfiguration.isEmpty() ? e.datensaetze : QList<AdsDatensatz>();
    geduld.ProgressBar1->setMaximum(int(server.size()));
    geduld.ProgressBar1->setValue(0);
    // The home variants list every server found; the profile variants list only those for which
    // FreigabenLesen counts at least one share.
    const bool alleListen = istHome();
    int n = 0;
    for (const AdsDatensatz& d : server) {
        const QString name = d.text(QStringLiteral("Name"));
        geduld.ausgabeSetzen(QStringLiteral("Rechner: ") + name + QStringLiteral(" wird untersucht ..."));
        // The bar shows the servers finished so far: 0 during the first of ten, 9 during the last.
        geduld.ProgressBar1->setValue(n++);
        if (alleListen) {
            LaufwerkeAktualisieren(name);
            cmbServer->addItem(name);
        } else {
            const int anzahl = FreigabenLesen(name, chkVersteckt->isChecked());
            if (anzahl > 0)
                cmbServer->addItem(name);
            geduld.ausgabeSetzen(QStringLiteral("Rechner: ") + name + QStringLiteral(" ...") +
                                 QString::number(anzahl) + QStringLiteral(" Freigaben gefunden"));
        }
    }
    // The domain controller is preselected if it is listed in exactly the same spelling, otherwise
    // the last entry. With an empty box count() - 1 is -1, which Qt takes as no selection.
    const int dc = cmbServer->findText(Modul.Domaenencontroller, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmbServer->setCurrentIndex(dc >= 0 ? dc : cmbServer->count() - 1);
    // The search is over: the window's own title again.
    setWindowTitle(m_titel);
    WartezeigerSetzen(false);
    geduld.hide();
}

// The leading :: reaches the free function of the same name. Without it the compiler would find
// this method, which takes one argument, and reject the call.
void Basisfreigabefenster::LaufwerkeAktualisieren(const QString& server)
{
    ::LaufwerkeAktualisieren(cmbLaufwerke, server);
}

// Returns the path of a share as the server reports it, or an empty text when there is no server
// name or no match.
QString Basisfreigabefenster::Freigabe_Suchen(const QString& server, const QString& name)
{
    if (server.trimmed().isEmpty())
        return {};
    QString pfad;
    // There is no break, so the last match wins. The name only has to occur within the share name,
    // which lets a hidden Homes$ count as well; homes in lower case does not match.
    for (const Freigabe& f : DateiserverAktiv().freigaben(server.trimmed())) {
        if (f.name.contains(name, Qt::CaseSensitive))
            pfad = f.pfad;
    }
    return pfad;
}

void Basisfreigabefenster::cmbServer_Click()
{
    const QString server = cmbServer->currentText();
    // For a name of three characters or fewer no drives are read, and the box keeps what it held.
    if (server.size() > 3) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setWindowTitle(QStringLiteral("Bitte Geduld suche die Laufwerke auf ") + server + QStringLiteral(" ..."));
        // Stands between setting and restoring the override cursor. Qt stacks these cursors, so
        // each set needs its restore or the wait pointer stays.
        LaufwerkeAktualisieren(server);
        QApplication::restoreOverrideCursor();
    }
    setWindowTitle(QStringLiteral("Fertig! Jetzt bitte das Laufwerk wählen..."));
    cmbLaufwerke->setFocus();
    // Alt+Down in SendKeys notation opens the drop-down list. The keys go to the control with the
    // focus, so setFocus must come first and the window must be visible.
    if (isVisible() && cmbLaufwerke->count() > 0)
        TastenSenden(QStringLiteral("%{DOWN}"), true);
    // Checked after the reading: an empty box is taken as a server that does not answer or has
    // nothing to offer, and the title asks for another one.
    if (cmbLaufwerke->count() == 0) {
        Meldung(QStringLiteral("Server reagiert nicht, bzw. hostet keine Freigaben"), MB::Critical, server);
        setWindowTitle(QStringLiteral("Anderen Fileserver wählen..."));
    }
}

void Basisfreigabefenster::cmbLaufwerke_Change()
{
    // Clearing the box reports a change as well, with an empty text; there is no folder to show
    // then.
    const QString laufwerk = cmbLaufwerke->currentText().trimmed();
    if (laufwerk.isEmpty())
        return;
    // Drive D: on FS01 becomes \\FS01\D$, the administrative share through which the folders of
    // the server can be listed from this computer.
    Dir1->ordnerSetzen(QStringLiteral("\\\\") + cmbServer->currentText() + QLatin1Char('\\') + laufwerk.left(1) +
                       QLatin1Char('$'));
}

void Basisfreigabefenster::cndNeu_Click()
{
    Modul.EingabeErgebnis.clear();
    const QString ergebnis = frmInputbox::fragen(QStringLiteral("Neues Verzeichnis im Ordner ") + Dir1->ordner() +
                                                     QStringLiteral(" anlegen"),
                                                 QStringLiteral("Name des neuen Verzeichnisses"), QString(),
                                                 vorgabe(), this);
    // Cancelling arrives as the text Abbruch and gets its own message, whereas an empty entry ends
    // the method silently further down.
    if (ergebnis == QLatin1String("Abbruch")) {
        Meldung(QStringLiteral("Anlage Verzeichnis abgebrochen!"), MB::Information, QStringLiteral("Abbruch gedrückt"));
        return;
    }
    const QString name = ergebnis.trimmed();
    if (name.isEmpty())
        return;
    const QString pfad = Ordnerliste::unterordner(Dir1->ordner(), name);
    Dateiserver& ds = DateiserverAktiv();
    // A bad name or a missing parent folder counts as an error before the server is asked, so the
    // path built above is not used in that case.
    bool fehler = !ordnernameGueltig(name) || Dir1->ordner().isEmpty();
    bool neu = false;
    // A folder that already exists is no error: nothing is created, no message appears and neu
    // stays false.
    if (!fehler && !ds.ordnerExistiert(pfad)) {
        fehler = !ds.ordnerErstellen(pfad).ok();
        neu = !fehler;
        // The list keeps showing the folder with the new one among its
        // siblings, highlighted: it is the folder the share is made of.
        if (neu) {
            Dir1->aktualisieren();
            Dir1->markieren(pfad);
        }
    }
    // Only a folder made here loses what it inherited; an existing folder,
    // with everything below it, keeps its rights.
    if (neu && istAssistent() && !VererbungZuruecksetzen(pfad))
        fehler = true;
    // One message covers a refused name, a failed creation and a failed reset of the inherited
    // rights. In the last case the folder has been created and stays.
    if (fehler)
        Meldung(QStringLiteral("Fehler bei der Anlage des Verzeichnisses!"), MB::OK);
}

void Basisfreigabefenster::cmdAnlegen_Click()
{
    const QString server = cmbServer->currentText();
    const QString laufwerk = cmbLaufwerke->currentText().trimmed();
    QString name = txtFreigabe->text().trimmed();
    // Windows leaves shares whose name ends in $ out of its network listings. The sign becomes
    // part of the name, so it also appears in the network path stored later: Homes turns into
    // \\FS01\Homes$\.
    if (chkVersteckt->isChecked())
        name += QLatin1Char('$');
    // The folder highlighted in the list is the one shared.
    const QString gewaehlt = Dir1->markierterOrdner();
    // The list shows the folder over the network, but the share is created with the path as the
    // server itself sees it. With FS01 and D:, \\FS01\D$\Homes becomes D:\Homes. A path without
    // that beginning stays unchanged.
    QString lokal = gewaehlt;
    if (!laufwerk.isEmpty())
        lokal.replace(QStringLiteral("\\\\") + server + QLatin1Char('\\') + laufwerk.left(1) + QLatin1Char('$'),
                      laufwerk, Qt::CaseSensitive);
    // Both forms are tested, because the replacement above does not apply when no drive is
    // selected or the beginning differs.
    if (laufwerkswurzel(gewaehlt) || laufwerkswurzel(lokal)) {
        Meldung(QStringLiteral("Bitte einen Ordner auf dem Laufwerk wählen: ") + lokal +
                    QStringLiteral(" ist ein ganzes Laufwerk und wird nicht freigegeben!"),
                MB::Exclamation, QStringLiteral("Freigabe anlegen"));
        return;
    }
    // The question names the path on the server and the final share name including the $, so the
    // user confirms exactly what is passed on below.
    if (Meldung(QStringLiteral("Soll das Verzeichnis ") + CRLF + lokal + CRLF + QStringLiteral("als Freigabe ") + name +
                    QStringLiteral(" angelegt werden?"),
                MB::YesNo + MB::Question, QStringLiteral("Freigabe anlegen")) != MB::AntwortYes)
        return;
    const QString unc = QStringLiteral("\\\\") + server + QLatin1Char('\\') + name;
    const QString beschreibung = istHome() ? QStringLiteral("Basisverzeichnis für Homes")
                                           : QStringLiteral("Basisverzeichnis für Profile");
    QString ergebnis;
    // Runs again only when the name was taken, the user agreed to remove the old share and the
    // removal succeeded. Every other outcome leaves the loop with ergebnis holding the last
    // answer, which the messages below evaluate.
    for (;;) {
        std::optional<int> maximum = -1;
        ergebnis = FreigabeAnlegen(server, lokal, name, std::nullopt, beschreibung, maximum);
        if (ergebnis == QLatin1String("OK")) {
            LogSchreiben(QString(), QStringLiteral("Freigabe: ") + unc + QStringLiteral(" erfolgreich angelegt "));
            break;
        }
        // 22: the folder is shared under that name already.
        if (ergebnis != QLatin1String("22"))
            break;
        // If the user declines, ergebnis stays "22", and the closing message says that the name is
        // taken.
        if (Meldung(QStringLiteral("Fehler! Freigabe ") + name + QStringLiteral(" existiert womöglich schon.") + CRLF +
                        QStringLiteral("Soll ich die alte Freigabe entfernen?"),
                    MB::YesNo + MB::Question, QStringLiteral("Problem mit Freigabe")) != MB::AntwortYes)
            break;
        // Mind the order of arguments: name before server here, server first in FreigabeAnlegen.
        const int geloescht = FreigabeLoeschen(name, server);
        // Two log lines are written: the first tells why the old share could not be deleted, the
        // second gives the code for which the new one was not created.
        if (geloescht != 0) {
            LogSchreiben(QString(), QStringLiteral("FEHLER! Freigabe: ") + unc +
                                        QStringLiteral(" konnte nicht gelöscht werden ") + loeschfehlerText(geloescht));
            LogSchreiben(QString(), QStringLiteral("FEHLER! Freigabe: ") + unc + QStringLiteral(" nicht angelegt ") +
                                        ergebnis);
            break;
        }
        LogSchreiben(QString(), QStringLiteral("Freigabe: ") + unc + QStringLiteral(" gelöscht "));
    }
    // The settings are changed only after success; after a failure they keep the previous path.
    if (ergebnis == QLatin1String("OK")) {
        Meldung(QStringLiteral("Freigabe ") + name + QStringLiteral(" erfolgreich angelegt!"), MB::OK);
        // The path is passed on with a closing backslash, for example \\FS01\Homes\.
        zieleSchreiben(unc + QLatin1Char('\\'));
    } else {
        Meldung(QStringLiteral("Fehler bei der Anlage der Freigabe ") + name + QStringLiteral(" !") + CRLF +
                    anlagefehlerText(ergebnis),
                MB::OK);
    }
}

void Basisfreigabefenster::zieleSchreiben(const QString& unc)
{
    // Writing the field loads the settings window (unseen) when it is not open.
    frmEinstellungen& e = Form<frmEinstellungen>();
    // The text field, the path in Modul and the configuration entry get the same value together,
    // so that the settings window and the running program agree. A change to one of the three
    // belongs in the others too, in both branches.
    if (istHome()) {
        e.txtHome->setText(unc);
        Modul.PfadHomes = unc;
        Modul.Konfiguration[26] = unc;
    } else {
        e.txtProfil->setText(unc);
        Modul.PfadProfile = unc;
        Modul.Konfiguration[34] = unc;
    }
}

void Basisfreigabefenster::cmdSuchen_Click()
{
    // In the third wizard step Server_suchen asks a second question of its own, so there the
    // search starts only after two confirmations.
    if (Meldung(QStringLiteral("Soll ich alle in Frage kommenden Rechner neu einlesen?"), MB::YesNo + MB::Question,
                QStringLiteral("Freigaben im Netz suchen")) == MB::AntwortYes)
        Server_suchen();
}

// The wizard steps go back to the step before; the stand-alone variants open no other window.
void Basisfreigabefenster::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
    if (m_art == Art::Schritt3)
        FensterZeigen(QStringLiteral("frmEinrichtungSchritt2"));
    else if (m_art == Art::Schritt4)
        FensterZeigen(QStringLiteral("frmEinrichtungSchritt3"));
}

void Basisfreigabefenster::cmdWeiter_Click()
{
    FensterRegister::entladen(this);
    // The third step leads to the fourth, and the fourth to the settings window, where the user
    // has to save what zieleSchreiben entered.
    if (m_art == Art::Schritt3) {
        FensterZeigen(QStringLiteral("frmEinrichtungSchritt4"));
        return;
    }
    if (m_art != Art::Schritt4)
        return;
    Meldung(QStringLiteral("Schließen Sie nun die Einrichtung mit den Grundeinstellungen ab. Speichern nicht "
                           "vergessen!"),
            MB::OK);
    // Runs after the user has closed the message and before the settings window is opened.
    UmgebungPruefen();
    FensterZeigen(QStringLiteral("frmEinstellungen"));
}

frmEinrichtungSchritt3::frmEinrichtungSchritt3() : Basisfreigabefenster(Art::Schritt3)
{
    // Set after the base constructor, which has already run oeffnen by then, so code called from
    // there cannot rely on the object name. The text is the one cmdZurueck_Click of the following
    // step passes to FensterZeigen.
    setObjectName(QStringLiteral("frmEinrichtungSchritt3"));
}

frmEinrichtungSchritt4::frmEinrichtungSchritt4() : Basisfreigabefenster(Art::Schritt4)
{
    // The same text that cmdWeiter_Click of the third step passes to FensterZeigen; both have to
    // change together.
    setObjectName(QStringLiteral("frmEinrichtungSchritt4"));
}

// Stand-alone variant for home directories: it has no step label and no Weiter button, and the
// search starts without asking first.
frmFreigabeHomeAnlegen::frmFreigabeHomeAnlegen() : Basisfreigabefenster(Art::Home)
{
    setObjectName(QStringLiteral("frmFreigabeHomeAnlegen"));
}

// Stand-alone variant for profiles: it opens without looking for an existing share and fills the
// profile path in the settings.
frmFreigabeProfilAnlegen::frmFreigabeProfilAnlegen() : Basisfreigabefenster(Art::Profil)
{
    setObjectName(QStringLiteral("frmFreigabeProfilAnlegen"));
}
