/*
 * Builds and runs the window that shows and sets the default disk quota of one volume. The
 * constructor creates and connects the controls, fills the server list from the directory, then
 * loads the drives of the selected server. After that a change of server refills the drive list,
 * and a change of drive reads that volume's settings into the controls through the file server
 * object. Writing goes the other way: the controls are checked, packed into one settings record,
 * sent to the volume and read back. A timer meanwhile moves the bar of the shared wait window.
 */
#include "quota/frmQuota.h"

#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/hauptbilder.h"
#include "app/start.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "quota/frmQuotaEntries.h"
#include "directory/quotabenutzer.h"
#include "quota/quotabilder.h"
#include "quota/quotafern.h"
#include "core/quotaregeln.h"
#include "app/laufwerke.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString FehlerTitel = QStringLiteral("Fehler aufgetreten");
// The volume refuses quotas because it is a network drive.
constexpr qint64 NetzlaufwerkFehler = -2147024875; // 0x80070015

// Creates a bold label. A factor other than 1 also scales the point size: with 1.3 a 10-point font
// becomes 13 points.
QLabel* fett(QWidget* eltern, const char* name, const QString& text, double groesse = 1.0)
{
    QLabel* l = Beschriftung(eltern, name, text);
    // The changes are made to a copy of the font, so they take effect through setFont at the end.
    QFont f = l->font();
    f.setBold(true);
    if (groesse != 1.0)
        f.setPointSizeF(f.pointSizeF() * groesse);
    l->setFont(f);
    return l;
}

// Creates a state mark of 24 by 24 pixels. It starts hidden, because no mark may show before
// bildZeigen picks one for a state that was read.
QLabel* marke(QWidget* eltern, const char* name, int bild)
{
    QLabel* l = Beschriftung(eltern, name, QString());
    l->setPixmap(QuotaMarke(bild, 24));
    l->setFixedSize(24, 24);
    l->hide();
    return l;
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    // Inside a QDialog push buttons are auto-default, and Enter in a text field could then press
    // one of them.
    k->setAutoDefault(false);
    return k;
}

} // namespace

// Does the loading as well as the layout: the directory search and the first read of a volume run
// before the constructor returns, between the two WartezeigerSetzen calls.
frmQuota::frmQuota()
{
    setObjectName(QStringLiteral("frmQuota"));
    setWindowTitle(QStringLiteral("Speicherplatzkontingente auf NTFS-Volumes"));

    QLabel* kopf = fett(this, "lblHeader", QStringLiteral("Diskquotas bearbeiten"), 1.3);

    cmbRechner = Benannt(new QComboBox(this), "cmbRechner");
    cmbRechner->setMinimumWidth(180);
    cmbLaufwerke = Benannt(new QComboBox(this), "cmbLaufwerke");
    auto* auswahl = new QGridLayout;
    auswahl->addWidget(Beschriftung(this, "lblRechner", QStringLiteral("Rechner auswählen:")), 0, 0);
    auswahl->addWidget(cmbRechner, 0, 1);
    auswahl->addWidget(Beschriftung(this, "lblLaufwerke", QStringLiteral("Laufwerk des Rechners auswählen:")), 1, 0);
    auswahl->addWidget(cmbLaufwerke, 1, 1);
    // The empty third column takes the spare width, so the two boxes stay next to their captions.
    auswahl->setColumnStretch(2, 1);

    // The texts of these three labels are placeholders until QuotaEinstellungenHolen replaces
    // them.
    lblComputer = Beschriftung(this, "lblComputer", QStringLiteral("??"));
    lblDrive = Beschriftung(this, "lblDrive", QStringLiteral("C:"));
    lblStatus = fett(this, "lblStatus", QStringLiteral("Status: ??"));
    picGruen = marke(this, "picGruen", QuotaBild::Gruen);
    picGelb = marke(this, "picGelb", QuotaBild::Gelb);
    picRot = marke(this, "picRot", QuotaBild::Rot);
    auto* ort = new QGridLayout;
    ort->addWidget(Beschriftung(this, "lblRechnerText", QStringLiteral("Rechner:")), 0, 0);
    ort->addWidget(lblComputer, 0, 1);
    ort->addWidget(Beschriftung(this, "lblDriveText", QStringLiteral("Laufwerk/Partition:")), 1, 0);
    ort->addWidget(lblDrive, 1, 1);
    ort->setColumnStretch(1, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(picGruen);
    status->addWidget(picGelb);
    status->addWidget(picRot);
    status->addWidget(lblStatus, 1);

    auto* rahmen = Benannt(new QGroupBox(QStringLiteral("Kontingenteinstellungen:"), this), "fraEinstellungen");
    chkAktivieren = Haken(rahmen, "chkAktivieren", QStringLiteral("Kontingentverwaltung aktivieren"));
    chkVerweigern = Haken(rahmen, "chkVerweigern", QStringLiteral("Speichern bei Kontingentüberschreitung verweigern"));
    optBeschraenkenNein =
        Option(rahmen, "optBeschraenkenNein", QStringLiteral("Speicherplatznutzung nicht beschränken"), true);
    optBeschraenken = Option(rahmen, "optBeschraenken", QStringLiteral("Speicherplatz beschränken auf"));
    txtQuotaLimit = Textfeld(rahmen, "txtQuotaLimit");
    txtQuotaThreshold = Textfeld(rahmen, "txtQuotaThreshold");
    for (QLineEdit* t : {txtQuotaLimit, txtQuotaThreshold}) {
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(110);
        // Both fields start locked. A volume with a limit, or the choice of optBeschraenken,
        // unlocks them.
        t->setEnabled(false);
    }
    chkLogQuotaLimits = Haken(rahmen, "chkLogQuotaLimits",
                              QStringLiteral("Überschreitung des Diskquota-Kontingents im Ereignisprotokoll loggen"));
    chkLogQuotaThreshold =
        Haken(rahmen, "chkLogQuotaThreshold", QStringLiteral("Überschreitung der Warnschwelle im Ereignisprotokoll loggen"));
    auto* g = new QGridLayout(rahmen);
    g->addWidget(chkAktivieren, 0, 0, 1, 4);
    g->addWidget(chkVerweigern, 1, 0, 1, 4);
    g->addWidget(fett(rahmen, "lblBegrenzen", QStringLiteral("Speicherplatz für User begrenzen")), 2, 0, 1, 4);
    g->addWidget(optBeschraenkenNein, 3, 0, 1, 4);
    g->addWidget(optBeschraenken, 4, 0);
    g->addWidget(txtQuotaLimit, 4, 1);
    g->addWidget(Beschriftung(rahmen, "lblMB1", QStringLiteral("MB")), 4, 2);
    auto* warnung = Beschriftung(rahmen, "lblWarnschwelle", QStringLiteral("Warnschwelle:"));
    warnung->setIndent(22);
    g->addWidget(warnung, 5, 0);
    g->addWidget(txtQuotaThreshold, 5, 1);
    g->addWidget(Beschriftung(rahmen, "lblMB2", QStringLiteral("MB")), 5, 2);
    g->addWidget(chkLogQuotaLimits, 6, 0, 1, 4);
    g->addWidget(chkLogQuotaThreshold, 7, 0, 1, 4);
    // Column 3 has no widget of its own and takes the spare width. The fields and their MB
    // captions therefore stay together, while the check boxes span all four columns.
    g->setColumnStretch(3, 1);

    cmdSetNewDefaults = knopf(this, "cmdSetNewDefaults", QStringLiteral("Einstellungen neu setzen  "));
    cmdQuotEntries = knopf(this, "cmdQuotEntries", QStringLiteral("&Diskquota Einträge listen"));
    cmdZurueck = knopf(this, "cmdZurueck", QStringLiteral("Zurück"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdQuotEntries);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addWidget(cmdSetNewDefaults);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(kopf);
    gesamt->addSpacing(6);
    gesamt->addLayout(auswahl);
    gesamt->addSpacing(10);
    gesamt->addWidget(fett(this, "lblStandard", QStringLiteral("Speicherplatz Standardeinstellungen")));
    gesamt->addLayout(ort);
    gesamt->addLayout(status);
    gesamt->addWidget(rahmen);
    gesamt->addStretch(1);
    gesamt->addLayout(knoepfe);
    resize(560, 480);

    // The window is the timer's parent and deletes it. It ticks every two seconds until
    // beimEntladen stops it; ticks are delivered by the event loop, so blocking calls delay them.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);

    // Connected before the lists are filled, so filling already raises these handlers. The first
    // server added to the empty box moves its index from -1 to 0 and calls cmbRechner_Click, which
    // returns at once while m_geladen is false.
    connect(cmbRechner, &QComboBox::currentIndexChanged, this, &frmQuota::cmbRechner_Click);
    connect(cmbLaufwerke, &QComboBox::currentIndexChanged, this, &frmQuota::cmbLaufwerke_Click);
    connect(optBeschraenken, &QRadioButton::toggled, this, &frmQuota::optBeschraenken_Click);
    connect(cmdSetNewDefaults, &QPushButton::clicked, this, &frmQuota::cmdSetNewDefaults_Click);
    connect(cmdQuotEntries, &QPushButton::clicked, this, &frmQuota::cmdQuotEntries_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmQuota::cmdZurueck_Click);
    connect(Timer1, &QTimer::timeout, this, &frmQuota::Timer1_Timer);
    Timer1->start();

    // Loading: the servers of the sites, the one named as domain controller
    // selected (else the last), its drives, then the saved state.
    WartezeigerSetzen(true);
    // RootDSE names the directory's configuration partition, which holds the sites container
    // searched below. An empty answer skips the search and leaves the server list empty.
    const QString konfiguration =
        AdsBinden(QStringLiteral("LDAP://RootDSE")).Get(QStringLiteral("ConfigurationNamingContext")).toString();
    if (!konfiguration.isEmpty()) {
        // The query has the parts base, filter, attributes and scope: it starts at the sites
        // container, goes down through all levels, keeps objects of the category server and
        // fetches their Name.
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://cn=sites,") + konfiguration +
                                        QStringLiteral(">;(objectcategory=server);Name;subtree"));
        if (e.ok()) {
            const QIcon bild = BaumBild(QStringLiteral("Computer"));
            for (const AdsDatensatz& d : e.datensaetze)
                cmbRechner->addItem(bild, d.text(QStringLiteral("Name")));
        }
    }
    AdsFehlerLoeschen();
    // The whole name has to match, including its case. With an empty list count() - 1 is -1, which
    // means no selection.
    const int dc = cmbRechner->findText(Modul.Domaenencontroller, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmbRechner->setCurrentIndex(dc >= 0 ? dc : cmbRechner->count() - 1);
    // The selection just made was ignored by cmbRechner_Click, so the drives are loaded directly
    // in the next step. From here on the handler reacts to each change of server.
    m_geladen = true;
    LaufwerkeAktualisieren(cmbRechner->currentText());
    FormularLaden(this);
    // The restored state may hold other settings than the volume has: show the volume's.
    if (cmbLaufwerke->currentIndex() >= 0)
        QuotaEinstellungenHolen(cmbRechner->currentText(), cmbLaufwerke->currentText());
    WartezeigerSetzen(false);
}

// The leading :: is needed: inside the class the plain name finds this one-argument method, which
// hides the free function, and the call would not compile.
void frmQuota::LaufwerkeAktualisieren(const QString& rechner)
{
    ::LaufwerkeAktualisieren(cmbLaufwerke, rechner);
}

// Shows one of the three marks and hides the other two. A pointer to none of them would hide all
// three.
void frmQuota::bildZeigen(QLabel* bild)
{
    for (QLabel* b : {picGruen, picGelb, picRot})
        b->setVisible(b == bild);
}

// Brings the settings of one volume into the controls. The record is used only when the drive name
// is valid and the read reported no error.
void frmQuota::QuotaEinstellungenHolen(const QString& rechner, const QString& laufwerk)
{
    WartezeigerSetzen(true);
    // Cleared before the read, so the numbers of the previous volume cannot stand under the new
    // drive name when the read fails.
    txtQuotaLimit->clear();
    txtQuotaThreshold->clear();
    lblDrive->setText(laufwerk);
    lblComputer->setText(rechner);
    lblStatus->setText(QStringLiteral("Lese Einstellungen ein ..."));
    DateiErgebnis fehler;
    // An invalid drive name never reaches the file server and yields a default record. The name is
    // tested again below because fehler is untouched in that case and cannot tell the two apart.
    const QuotaEinstellungen e = QuotaLaufwerkGueltig(laufwerk.trimmed())
                                     ? DateiserverAktiv().quotaEinstellungen(rechner.trimmed(), laufwerk.trimmed(), &fehler)
                                     : QuotaEinstellungen{};
    if (QuotaLaufwerkGueltig(laufwerk.trimmed()) && fehler.ok()) {
        const bool ohneLimit = QuotaUnbegrenzt(e.standardLimit);
        OptionSetzen(ohneLimit ? optBeschraenkenNein : optBeschraenken, true);
        // Set here directly as well, because toggled is raised only when a choice changes: going
        // from one limited volume to another would not call optBeschraenken_Click.
        txtQuotaLimit->setEnabled(!ohneLimit);
        txtQuotaThreshold->setEnabled(!ohneLimit);
        if (!ohneLimit) {
            txtQuotaLimit->setText(QuotaMBDezimal(e.standardLimit));
            // A volume can have a limit without a warning level; its field then stays empty.
            txtQuotaThreshold->setText(QuotaUnbegrenzt(e.standardWarnung) ? QString()
                                                                          : QuotaMBDezimal(e.standardWarnung));
        }
        // The state is spread over two boxes: 2 ticks both (quotas on, saving beyond the limit
        // refused), 1 ticks the first alone, 0 ticks neither. QuotaStatusAusHaken forms a state
        // from the same two boxes when new defaults are written, so both places must agree.
        switch (e.status) {
        case 2:
            chkAktivieren->setChecked(true);
            chkVerweigern->setChecked(true);
            bildZeigen(picGruen);
            lblStatus->setText(QStringLiteral("Status: Kontingente AKTIV!"));
            break;
        case 1:
            chkAktivieren->setChecked(true);
            chkVerweigern->setChecked(false);
            bildZeigen(picGelb);
            lblStatus->setText(QStringLiteral("Status: Kontingente AKTIV!"));
            break;
        case 0:
            chkAktivieren->setChecked(false);
            chkVerweigern->setChecked(false);
            bildZeigen(picRot);
            lblStatus->setText(QStringLiteral("Status: Kontingente DEAKTIVIERT!"));
            break;
        default: break;
        }
        chkLogQuotaLimits->setChecked(e.limitProtokollieren);
        chkLogQuotaThreshold->setChecked(e.warnungProtokollieren);
    }
    WartezeigerSetzen(false);
}

void frmQuota::cmbRechner_Click()
{
    if (m_geladen)
        LaufwerkeAktualisieren(cmbRechner->currentText());
}

void frmQuota::cmbLaufwerke_Click()
{
    // The index is -1 when the list has been emptied or holds no drive, and there is nothing to
    // read then.
    if (cmbLaufwerke->currentIndex() >= 0)
        QuotaEinstellungenHolen(cmbRechner->currentText(), cmbLaufwerke->currentText());
}

// Runs on toggled, so it is called when the option is switched on and when it is switched off.
// Locking the fields leaves their text in place.
void frmQuota::optBeschraenken_Click()
{
    const bool an = optBeschraenken->isChecked();
    txtQuotaLimit->setEnabled(an);
    txtQuotaThreshold->setEnabled(an);
}

// The number only selects the message: the code for network drives gets its own wording as
// information, all others show the given text as a critical error. Callers without an error number
// pass 0.
void frmQuota::fehlerMelden(qint64 nummer, const QString& text)
{
    if (nummer == NetzlaufwerkFehler)
        Meldung(QStringLiteral("Auf Netzlaufwerken können keine Quotas aktiviert werden"), MB::Information, FehlerTitel);
    else
        Meldung(text, MB::Critical, FehlerTitel);
}

// Checks first and writes last: the drive name, for another computer its system version, then both
// numbers. Each failed check reports its reason and returns, so the volume is not touched by an
// incomplete input.
void frmQuota::cmdSetNewDefaults_Click()
{
    const QString rechner = cmbRechner->currentText().trimmed();
    const QString laufwerk = cmbLaufwerke->currentText().trimmed();
    const QString wurzel = laufwerk + QLatin1Char('\\');
    // Only a drive letter with its colon names a volume; anything else is refused before anything is written.
    if (!QuotaLaufwerkGueltig(laufwerk)) {
        fehlerMelden(VBFehler::UngueltigesArgument,
                     QStringLiteral("Ungültiges Laufwerk: ") + QLatin1Char('"') + laufwerk + QLatin1Char('"'));
        return;
    }
    Dateiserver& ds = DateiserverAktiv();
    // Decides two things below: whether the system version has to be checked, and which value
    // stands for "no limit".
    const bool lokal = ds.lokalerRechner() == rechner;

    if (!lokal) {
        const RechnerSystem system = RechnerSystemLesen(rechner);
        if (!system.gelesen) {
            fehlerMelden(0, system.fehler);
            return;
        }
        // There are three outcomes: no value ends with the type error text, false means the remote
        // system is too old, true goes on. The empty case must be handled first, because *moeglich
        // may not be read without a value.
        const std::optional<bool> moeglich = QuotaFernSetzenMoeglich(system.version);
        if (!moeglich) {
            fehlerMelden(0, QuotaTypfehlerText());
            return;
        }
        if (!*moeglich) {
            Meldung(QStringLiteral("Speicherkontingente können erst ab Windows 2003 bzw. XP auf einem Remotesystem "
                                   "gesetzt werden!") +
                        CRLF + CRLF + QStringLiteral("Bitte aktivieren Sie die Diskquotas lokal auf ") + rechner,
                    MB::Critical, QStringLiteral("Rechner: ") + rechner + QStringLiteral(" - Betriebssystem: ") +
                                      system.system);
            Meldung(QStringLiteral("Abbruch!"), MB::OK, system.version);
            return;
        }
    }

    QuotaEinstellungen e;
    e.status = QuotaStatusAusHaken(chkAktivieren->isChecked(), chkVerweigern->isChecked());
    const std::optional<double> limit = QuotaZahlLesen(txtQuotaLimit->text());
    const std::optional<double> warnung = QuotaZahlLesen(txtQuotaThreshold->text());
    // Both optionals are dereferenced right below, so a text that yields no number has to stop
    // here.
    if (!limit || !warnung) {
        fehlerMelden(0, QuotaTypfehlerText());
        return;
    }
    e.standardLimit = QuotaBytesAusMB(*limit);
    e.standardWarnung = QuotaBytesAusMB(*warnung);
    e.warnungProtokollieren = chkLogQuotaThreshold->isChecked();
    e.limitProtokollieren = chkLogQuotaLimits->isChecked();
    // The choice of no limit overrides the numbers from the fields, for the limit and the warning
    // level alike.
    if (optBeschraenkenNein->isChecked()) {
        e.standardLimit = KeinQuotaLimit;
        e.standardWarnung = KeinQuotaLimit;
    }
    // Has to follow the step above, because it replaces the KeinQuotaLimit that may just have been
    // set there.
    if (!lokal) {
        // A remote volume stores "no limit" as the largest 64-bit value.
        if (e.standardLimit == KeinQuotaLimit)
            e.standardLimit = QuotaUnbegrenztFern;
        if (e.standardWarnung == KeinQuotaLimit)
            e.standardWarnung = QuotaUnbegrenztFern;
    }
    const DateiErgebnis f = ds.quotaEinstellungenSetzen(rechner, laufwerk, e);
    // On failure the controls are not read again, so the input stays for another try.
    if (!f.ok()) {
        fehlerMelden(f.nummer, f.text);
        return;
    }
    Meldung((lokal ? QStringLiteral("Lokale") : QStringLiteral("Remote")) +
                QStringLiteral(" Diskquota-Einstellungen auf ") + rechner + QStringLiteral(" für Partition ") + wurzel +
                QStringLiteral(" erfolgreich gesetzt!"),
            MB::OK, QString());
    // Reads the settings back, so the window shows what the volume now holds rather than what was
    // typed.
    QuotaEinstellungenHolen(cmbRechner->currentText(), cmbLaufwerke->currentText());
}

// The list is a window of its own with its own drive box. When that box does not have the drive,
// laufwerkWaehlen returns an error, whose number becomes the title of the message.
void frmQuota::cmdQuotEntries_Click()
{
    frmQuotaEntries& liste = Form<frmQuotaEntries>();
    liste.zeigen();
    // The list always shows the computer the program runs on: only the drive letter is taken over.
    const DateiErgebnis f = liste.laufwerkWaehlen(cmbLaufwerke->currentText().trimmed());
    if (!f.ok())
        Meldung(f.text, MB::Critical, QString::number(f.nummer));
}

void frmQuota::Timer1_Timer()
{
    frmGeduld& geduld = Form<frmGeduld>();
    QProgressBar* balken = geduld.ProgressBar1;
    // With a bar from 0 to 100 that starts at 1, the steps are 11, 21 and so on to 91. The next
    // value, 101, is beyond the end and becomes 0; from then on the bar reaches exactly 100 before
    // it restarts.
    int wert = balken->value() >= 100 ? 0 : balken->value() + 10;
    // A value beyond the bar's end starts it again instead of stopping it there.
    if (wert > balken->maximum() || wert < balken->minimum())
        wert = balken->minimum();
    balken->setValue(wert);
    // repaint draws at once instead of waiting for the next pass of the event loop.
    geduld.lblAusgabe->repaint();
}

void frmQuota::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}

// The timer stops first, so no further tick reaches for the wait window during unloading. The
// state saved here is what FormularLaden restores in the constructor.
void frmQuota::beimEntladen()
{
    Timer1->stop();
    FormularSpeichern(this);
}
