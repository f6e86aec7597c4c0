#include "export/frmExportOUs.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/dateizeigen.h"
#include "app/fensterarten.h"
#include "app/frmAuswahlSpeicherort.h"
#include "app/frmGeduld.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "app/verzeichnisbaum.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/suche.h"
#include "export/ouexport.h"
#include "export/userexport.h"
#include "platform/adsi/ads.h"
#include "platform/tabelle/tabelle.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kFertigTitel = QStringLiteral("Export von Active Directory Objekten");
const QString kLesen = QStringLiteral("Lese das Directory ein...");

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// A server or domain name as it may stand in a path: letters, digits, "-",
// "_" and dots, nothing that could change the path.
bool rechnernameZulaessig(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*$"));
    return muster.match(name).hasMatch();
}

} // namespace

frmExportOUs::frmExportOUs()
{
    setObjectName(QStringLiteral("frmExportOUs"));
    setWindowTitle(QStringLiteral("Export von Organisationseinheiten"));
    setWindowIcon(BaumBild(QStringLiteral("OUzu")));

    lblUeberschrift =
        Beschriftung(this, "lblUeberschrift", QStringLiteral("Export von Organisationseinheiten"));
    Hervorheben(lblUeberschrift, 1.3);
    Farbfeld(lblUeberschrift, QColor(0x2d, 0x5a, 0x8c));
    lblUeberschrift->setContentsMargins(10, 8, 10, 8);

    AuswahlbaumOptionen opt;
    opt.baumdatei.clear();
    opt.gruppendatei.clear();
    tree1 = new Auswahlbaum(this, opt);
    tree1->setMinimumSize(380, 380);

    auto* rahmenRechner = new QGroupBox(QStringLiteral("Domäne / Server:"), this);
    txtRechner = Textfeld(rahmenRechner, "txtRechner");
    Command10 = Knopf(rahmenRechner, "Command10", QStringLiteral("Suchen"));
    Command10->setEnabled(FensterartBekannt(QStringLiteral("frmRechnerAuswählen")));
    cmdAD_Aktualisieren =
        Knopf(rahmenRechner, "cmdAD_Aktualisieren", QStringLiteral("Directory aktualisieren"));
    auto* r = new QGridLayout(rahmenRechner);
    r->addWidget(txtRechner, 0, 0);
    r->addWidget(Command10, 0, 1);
    r->addWidget(cmdAD_Aktualisieren, 1, 0, 1, 2);

    auto* rahmenFilter = new QGroupBox(QStringLiteral("Export-Einstellungen"), this);
    optNurOUs =
        Option(rahmenFilter, "optNurOUs", QStringLiteral("Nur Organisationseinheiten exportieren"), true);
    optUserGruppen =
        Option(rahmenFilter, "optUserGruppen", QStringLiteral("Nur User und Gruppen exportieren"));
    optAlles = Option(rahmenFilter, "optAlles", QStringLiteral("Alle AD-Objekte exportieren"));
    auto* f = new QVBoxLayout(rahmenFilter);
    for (QRadioButton* o : {optNurOUs, optUserGruppen, optAlles})
        f->addWidget(o);

    cmdContainer2Text = Knopf(this, "cmdContainer2Text", QStringLiteral("Export der Container in Textdatei"));
    cmdContainer2Excel = Knopf(this, "cmdContainer2Excel", QStringLiteral("Export der Container nach Excel"));
    cmdBack = Knopf(this, "cmdBack", QStringLiteral("Zurück"));
    lblInformation = Beschriftung(this, "lblInformation", QString());
    lblInformation->setWordWrap(true);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rahmenRechner);
    rechts->addWidget(rahmenFilter);
    rechts->addStretch(1);
    rechts->addWidget(lblInformation);
    rechts->addWidget(cmdContainer2Text);
    rechts->addWidget(cmdContainer2Excel);
    rechts->addSpacing(12);
    rechts->addWidget(cmdBack);
    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(10, 4, 10, 10);
    mitte->addWidget(tree1, 1);
    mitte->addLayout(rechts);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lblUeberschrift);
    l->addLayout(mitte, 1);
    resize(760, 560);

    connect(cmdAD_Aktualisieren, &QPushButton::clicked, this, &frmExportOUs::cmdAD_Aktualisieren_Click);
    connect(Command10, &QPushButton::clicked, this, &frmExportOUs::Command10_Click);
    connect(cmdContainer2Text, &QPushButton::clicked, this, &frmExportOUs::cmdContainer2Text_Click);
    connect(cmdContainer2Excel, &QPushButton::clicked, this, &frmExportOUs::cmdContainer2Excel_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmExportOUs::cmdBack_Click);

    // Opening: the tree is read when it holds nothing.
    if (tree1->topLevelItemCount() == 0) {
        AD_Einlesen();
        txtRechner->setText(Modul.Domaene);
    }
}

bool frmExportOUs::baumLesen(const QString& rootDse, const QString& wurzelSchluessel)
{
    setWindowTitle(kLesen);
    Sanduhr sanduhr;
    tree1->clear();
    repaint();
    if (Modul.Useranzahl == 0)
        Modul.Useranzahl = 500;
    AdsFehlerLoeschen();
    AdsObjekt r = rootDse.isEmpty() ? AdsObjekt() : AdsBinden(rootDse);
    const QString dn = r.gueltig() ? r.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
    if (dn.isEmpty()) {
        QString grund = r.Fehlertext();
        if (grund.isEmpty())
            grund = AdsLetzterFehler().text;
        if (grund.isEmpty())
            grund = QStringLiteral("Der RootDSE ") + rootDse + QStringLiteral(" kann nicht gelesen werden.");
        AdsFehlerLoeschen();
        QApplication::restoreOverrideCursor();
        Meldung(grund, MB::Critical, QStringLiteral("Fehler aufgetreten"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    Verzeichnisbaum leser(tree1);
    leser.bildFuer = BaumBild;
    leser.mitHaken = true;
    leser.userZaehlen = false;
    leser.jeObjekt = [this](const QString& name) { setWindowTitle(name); };
    const QString wurzel = wurzelSchluessel.isEmpty() ? dn : wurzelSchluessel;
    if (QTreeWidgetItem* k = leser.wurzelAnlegen(wurzel, Modul.Domaene, QStringLiteral("Domaene"))) {
        k->setCheckState(0, Qt::Unchecked);
        k->setExpanded(true);
    }
    leser.ContainerToTree(QStringLiteral("LDAP://") + dn, wurzel, BaumBeziehungKind);
    AdsFehlerLoeschen();
    return true;
}

void frmExportOUs::AD_Einlesen()
{
    const QString rootDse =
        Modul.AutoErkennung || Modul.Domaenencontroller.trimmed().isEmpty()
            ? QStringLiteral("LDAP://RootDSE")
            : QStringLiteral("LDAP://") + Modul.Domaenencontroller.trimmed() + QStringLiteral("/RootDSE");
    // The root is keyed by the domain's DN.
    if (baumLesen(rootDse, QString()))
        setWindowTitle(kFertigTitel);
}

void frmExportOUs::cmdAD_Aktualisieren_Click()
{
    const QString rechner = txtRechner->text().trimmed();
    // Only the domain itself or one of its controllers is asked (the
    // program's logon goes nowhere else).
    if (!rechnernameZulaessig(rechner) ||
        (rechner.compare(Modul.Domaene, Qt::CaseInsensitive) != 0 &&
         rechner.compare(AdsSystemInformation().DomainDNSName, Qt::CaseInsensitive) != 0 &&
         !DomaenencontrollerSuchen(rechner))) {
        Meldung(QStringLiteral("\"") + rechner +
                    QStringLiteral("\" ist weder die Domäne noch ein Domänencontroller der Domäne."),
                MB::Critical, QStringLiteral("Fehler aufgetreten"));
        setWindowTitle(QStringLiteral("Export Active Directory Objekte"));
        return;
    }
    baumLesen(QStringLiteral("LDAP://") + rechner + QStringLiteral("/RootDSE"), QStringLiteral("root"));
    setWindowTitle(QStringLiteral("Export Active Directory Objekte"));
}

void frmExportOUs::Command10_Click()
{
    Modul.AufrufendesFormular = QStringLiteral("frmExportOUs");
    FensterZeigen(QStringLiteral("frmRechnerAuswählen"));
}

bool frmExportOUs::SpeichernUnter()
{
    frmAuswahlSpeicherort& p = Form<frmAuswahlSpeicherort>();
    p.ordnerSetzen(ProgrammUnterpfad(QStringLiteral("Export")));
    p.txtExportdatei->setText(QStringLiteral("export_ad_objekte.txt"));
    return frmAuswahlSpeicherort::auswaehlen(this);
}

QStringList frmExportOUs::angehakteSchluessel() const
{
    QStringList aus;
    for (const QTreeWidgetItem* k : OuExportReihenfolge(tree1))
        if (k->checkState(0) == Qt::Checked)
            aus << Auswahlbaum::schluessel(k);
    return aus;
}

static OuExportFilter filterVon(const frmExportOUs& f)
{
    if (f.optAlles->isChecked())
        return OuExportFilter::Alles;
    if (f.optUserGruppen->isChecked())
        return OuExportFilter::UserGruppen;
    return OuExportFilter::NurOUs;
}

void frmExportOUs::cmdContainer2Text_Click()
{
    // Closed without saving: nothing is written, no earlier file is touched.
    if (!SpeichernUnter() || Exportdatei.isEmpty())
        return;
    if (Meldung(QStringLiteral("Soll ich nun den Export starten?"), MB::YesNo | MB::Information,
                QStringLiteral("Export der Containerobjekte")) != MB::AntwortYes)
        return;
    const QString pfad = Exportdatei;
    const QList<OuExportObjekt> objekte =
        OuExportSammeln(angehakteSchluessel(), filterVon(*this), [this](const QString& name) {
            lblInformation->setText(QStringLiteral("Exportiere: ") + name);
        });
    const QString fehler = ExportdateiSchreiben(pfad, OuExportTextzeilen(objekte));
    lblInformation->setText(QStringLiteral("Fertig!"));
    if (!fehler.isEmpty()) {
        Meldung(QStringLiteral("Die Exportdatei ") + QDir::toNativeSeparators(pfad) +
                    QStringLiteral(" konnte nicht geschrieben werden:\r\n") + fehler,
                MB::Critical, QStringLiteral("Fehler beim Export"));
        return;
    }
    Meldung(QString::number(objekte.size()) + QStringLiteral(" Objekte exportiert"), MB::OK, QString());
    if (Meldung(QStringLiteral("Wollen Sie die Exportdatei ansehen?"), MB::YesNo | MB::Question,
                QStringLiteral("Export ansehen?")) == MB::AntwortYes)
        DateiZeigen(pfad, QStringLiteral("Die Exportdatei"));
    FensterRegister::entladen(this);
}

void frmExportOUs::cmdContainer2Excel_Click()
{
    const QStringList schluessel = angehakteSchluessel();
    if (Meldung(QStringLiteral(
                    "Soll ich nun Excel öffnen und alle gewünschten AD-Objekte in die Tabelle einfügen?"),
                MB::YesNo | MB::Information, QStringLiteral("Export der Containerobjekte")) != MB::AntwortYes)
        return;
    frmGeduld& g = Form<frmGeduld>();
    g.zeigen();
    g.ausgabeSetzen(QStringLiteral("Exportiere Active Directory Objekte..."));
    g.ProgressBar1->setRange(1, qMax(1, int(schluessel.size())));
    const QList<OuExportObjekt> objekte =
        OuExportSammeln(schluessel, filterVon(*this), [&g](const QString& name) { g.ausgabeSetzen(name); });
    const bool gezeigt = TabelleZeigen(OuExportTabelle(objekte), QStringLiteral("OU_Export"));
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    if (!gezeigt) {
        Meldung(QStringLiteral("Kann Excel auf diesem Rechner nicht starten!"), MB::Critical,
                QStringLiteral("Fehler!"));
        return;
    }
    zeigen();
    Meldung(QStringLiteral("Export abgeschlossen!"), MB::OK, QString());
    FensterRegister::entladen(this);
}

void frmExportOUs::cmdBack_Click()
{
    FensterRegister::entladen(this);
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
        haupt->activateWindow();
    }
}
