/*
 * Shows the domain's directory as a tree, lets the user pick a container or create an OU in it,
 * and writes the chosen path into the calling window. baumLaden() gets the naming context from
 * RootDSE, creates the root node and lets Verzeichnisbaum add the children. Selecting a node
 * copies its key to txtContainer, from which both the OU creation and the take-over work. The
 * take-over looks up Modul.AufrufendesFormular in zieltabelle(), so that name must be set
 * beforehand; for "OUAlt" and "OUNeu" it goes on to promotionFuellen().
 */
#include "app/frmDirectoryAuswahl.h"

#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/frmInputbox.h"
#include "app/hauptbilder.h"
#include "app/verzeichnisbaum.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/text.h"
#include "directory/klassenous.h"
#include "directory/ouanlegen.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Caller name -> windows and fields the take-over writes, in table order.
struct Ziel {
    // Compared with Modul.AufrufendesFormular; it need not be the name of a window, as "OUAlt"
    // shows.
    const char* aufrufer;
    QList<QPair<const char*, const char*>> felder; // window, field
};

// Caller and target window may differ: "frmEinstellungenGroupOU" writes to txtGruppenOU of
// frmEinstellungen, so one window can offer several fields. The table is built at the first call,
// and its raw pointers stay valid because they point to string literals.
const QList<Ziel>& zieltabelle()
{
    static const QList<Ziel> t = {
        {"frmLoginskriptBedingung_Drucker_OU", {{"frmLoginskriptBedingung_Drucker_OU", "txtOU"}}},
        {"frmLoginskriptBedingung_Freigabe_OU", {{"frmLoginskriptBedingung_Freigabe_OU", "txtOU"}}},
        {"frmAutogenerierung", {{"frmAutogenerierung", "txtContainer"}}},
        {"frmAutogenerierungPCs", {{"frmAutogenerierungPCs", "txtContainer"}}},
        {"frmImport", {{"frmImport", "txtContainer"}}},
        {"frmUser", {{"frmUser", "txtContainer"}}},
        {"frmEinstellungen", {{"frmEinstellungen", "txtUserOU"}}},
        {"frmEinstellungenGroupOU", {{"frmEinstellungen", "txtGruppenOU"}}},
        {"frmGruppenAnlegen", {{"frmGruppenAnlegen", "txtContainer"}}},
        {"frmImportGruppenText", {{"frmImportGruppenText", "txtContainer"}}},
        {"frmEinrichtungSchritt2", {{"frmEinrichtungSchritt2", "txtContainer"}}},
        {"frmImportUserText", {{"frmImportUserText", "txtContainer"}, {"frmImport", "txtContainer"}}},
        {"frmImportAssistent01", {{"frmImportAssistent01", "txtContainer"}}},
        {"frmAbgleichAssistent02_OUAlt", {{"frmAbgleichSchritt03", "txtOUAlt"}}},
        {"frmAbgleichAssistent02_OUNeu", {{"frmAbgleichSchritt03", "txtOUNeu"}}},
        {"frmEinzelrechner", {{"frmEinzelrechner", "txtContainer"}}},
        {"OUAlt", {{"frmVersetzungSchritt01", "txtOUAlt"}}},
        {"OUNeu", {{"frmVersetzungSchritt01", "txtOUNeu"}}},
    };
    return t;
}

QString rootDsePfad()
{
    if (Modul.AutoErkennung || Modul.Domaenencontroller.trimmed().isEmpty())
        return QStringLiteral("LDAP://RootDSE");
    return QStringLiteral("LDAP://") + Modul.Domaenencontroller + QStringLiteral("/RootDSE");
}

void fehlerMelden(const AdsFehler& f)
{
    Meldung(f.text + QStringLiteral(" (") + QString::number(f.nummer) + QStringLiteral(")"), MB::Critical,
            QStringLiteral("Fehler!"));
}

// A missing window or field reads as empty text, so promotionFuellen() treats it like a root that
// is not set.
QString feldText(QWidget* fenster, const char* feld)
{
    auto* t = fenster ? fenster->findChild<QLineEdit*>(QLatin1String(feld)) : nullptr;
    return t ? t->text() : QString();
}

// A window without such a list is left alone; unlike in feldText(), the window itself must not be
// null.
void listeLeeren(QWidget* fenster, const QString& name)
{
    if (auto* l = fenster->findChild<QListWidget*>(name))
        l->clear();
}

} // namespace

frmDirectoryAuswahl::frmDirectoryAuswahl()
{
    // The controls have to exist before baumLaden(), which writes into tree1.
    aufbauen();
    baumLaden();
}

frmDirectoryAuswahl::frmDirectoryAuswahl(const QString& name, const QString& wurzel)
    : m_wurzel(wurzel), m_eigeneWurzel(true)
{
    aufbauen();
    // Has to follow aufbauen(), which sets the plain picker's name and would overwrite this one.
    setObjectName(name);
}

void frmDirectoryAuswahl::baumEinmalLaden()
{
    // baumLaden() sets m_gelesen even when the directory could not be bound, so a failed read is
    // not repeated from here.
    if (!m_gelesen)
        baumLaden();
}

void frmDirectoryAuswahl::aufbauen()
{
    setObjectName(QStringLiteral("frmDirectoryAuswahl"));
    setWindowTitle(QStringLiteral("Active Directory"));
    setWindowIcon(BaumBild(QStringLiteral("Domaene")));

    lblTitel = Beschriftung(this, "lblTitel", QStringLiteral("Auswahl OU im Active Directory"));
    QFont f = lblTitel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblTitel->setFont(f);
    lblHeader = Beschriftung(this, "lblHeader", QString());
    lblInfo = Beschriftung(this, "lblInfo", QStringLiteral("Info"));
    lblInfo->setWordWrap(true);
    lblFormular = Beschriftung(this, "lblFormular", QString());
    lblFormular->hide();

    tree1 = new QTreeWidget(this);
    tree1->setObjectName(QStringLiteral("tree1"));
    tree1->setHeaderHidden(true);
    tree1->setColumnCount(1);
    tree1->setMinimumSize(420, 360);

    lblObjekt = Beschriftung(this, "lblObjekt", QStringLiteral("Ausgewähltes Containerobjekt:"));
    txtContainer = new QLineEdit(this);
    txtContainer->setObjectName(QStringLiteral("txtContainer"));
    // Not editable, so the user can fill it only by selecting a node.
    txtContainer->setEnabled(false);

    cmdAddOU = new QPushButton(QStringLiteral("OU anlegen"), this);
    cmdAddOU->setObjectName(QStringLiteral("cmdAddOU"));
    cmdAddOU->setToolTip(QStringLiteral("Neue Organisationseinheit anlegen"));
    cmdAddOU->setIcon(BaumBild(QStringLiteral("OUzu")));
    cmdCancel = new QPushButton(QStringLiteral("   Zurück"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdUebernehmen = new QPushButton(QStringLiteral(">> Übernehmen  "), this);
    cmdUebernehmen->setObjectName(QStringLiteral("cmdUebernehmen"));
    cmdUebernehmen->setDefault(true);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(lblTitel);
    aussen->addWidget(lblHeader);
    aussen->addWidget(lblInfo);
    aussen->addWidget(tree1, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(lblObjekt);
    zeile->addWidget(txtContainer, 1);
    aussen->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdAddOU);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdCancel);
    knoepfe->addWidget(cmdUebernehmen);
    aussen->addLayout(knoepfe);
    aussen->addWidget(lblFormular);
    resize(560, 560);

    // Both signals are needed: currentItemChanged covers moves with the keyboard, itemClicked a
    // click on the node that is already current. When both fire, the same text is set twice, which
    // does no harm. The current item can also become null, hence the check.
    connect(tree1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* k) { knotenGeklickt(k); });
    connect(tree1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        if (k)
            knotenGeklickt(k);
    });
    connect(cmdAddOU, &QPushButton::clicked, this, &frmDirectoryAuswahl::cmdAddOU_Click);
    connect(cmdUebernehmen, &QPushButton::clicked, this, &frmDirectoryAuswahl::cmdUebernehmen_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDirectoryAuswahl::cmdCancel_Click);
}

void frmDirectoryAuswahl::baumLaden()
{
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Lese das Directory ein..."));
    // Qt stacks override cursors, so each set needs its restore; a return added between here and
    // the end would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    AdsFehlerLoeschen();
    AdsObjekt rootDse = AdsBinden(rootDsePfad());
    // defaultNamingContext is the DN of the domain, such as "DC=schule,DC=local". A failed bind
    // gives empty text, which skips the reading but still passes through the clean-up below.
    const QString nc = rootDse.gueltig() ? rootDse.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
    // qMax keeps the range valid without a user count: a Useranzahl of 0 gives 1 to 1.
    geduld.ProgressBar1->setRange(1, qMax(1, Modul.Useranzahl));
    geduld.ProgressBar1->setValue(1);
    // Reset before reading, because the callback in ContainerToTree() shows this counter as
    // progress.
    Modul.ObjektZaehler = 0;
    if (!nc.isEmpty()) {
        // The root is keyed "LDAP://" + DN like every node, so its take-over binds.
        const QString wurzel = QStringLiteral("LDAP://") + nc;
        Verzeichnisbaum leser(tree1);
        leser.bildFuer = BaumBild;
        if (QTreeWidgetItem* k = leser.wurzelAnlegen(wurzel, Modul.Domaene, QStringLiteral("Domaene")))
            k->setExpanded(true);
        // The plain picker reads from the domain's root. A picker with its own root reads that
        // container instead, but still hangs the result below the domain's node; if its root is
        // blank, the domain's node stays alone.
        if (!m_eigeneWurzel)
            ContainerToTree(wurzel, wurzel, BaumBeziehungKind);
        else if (!m_wurzel.trimmed().isEmpty())
            ContainerToTree(m_wurzel.trimmed(), wurzel, BaumBeziehungKind);
    }
    m_gelesen = true;
    // Drops errors left over from reading, so that they are not taken for the result of a later
    // call.
    AdsFehlerLoeschen();
    QApplication::restoreOverrideCursor();
    FensterRegister::entladen(&geduld);
}

void frmDirectoryAuswahl::ContainerToTree(const QString& ADsContainer, QString Branch, int Beziehung)
{
    Verzeichnisbaum leser(tree1);
    leser.bildFuer = BaumBild;
    leser.userZaehlen = false;
    leser.jeObjekt = [](const QString&) {
        // Looked up for each object instead of being captured, because this method is public and
        // may run without the progress window; then no progress is shown.
        if (auto* g = qobject_cast<frmGeduld*>(FensterRegister::finden(QStringLiteral("frmGeduld"))))
            g->ProgressBar1->setValue(Modul.ObjektZaehler);
    };
    leser.ContainerToTree(ADsContainer, Branch, Beziehung);
}

void frmDirectoryAuswahl::knotenGeklickt(QTreeWidgetItem* knoten)
{
    txtContainer->setText(knoten->data(0, Baumrolle::Schluessel).toString());
}

void frmDirectoryAuswahl::cmdAddOU_Click()
{
    if (txtContainer->text().trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst den gewünschten Platz(OU) im Baum anklicken!"), MB::Information,
                QStringLiteral("Kein Objekt angewählt!"));
        return;
    }
    QString pfad = txtContainer->text();
    if (pfad.left(7).toUpper() != QLatin1String("LDAP://"))
        pfad = QStringLiteral("LDAP://") + pfad;
    AdsFehlerLoeschen();
    // Bound only to check the place before the user is asked for texts; OuAnlegen() later works
    // from the path.
    AdsObjekt container = AdsBinden(pfad);
    if (!container.gueltig()) {
        Meldung(QStringLiteral("Kann Container ") + pfad + QStringLiteral(" nicht finden!"), MB::Critical,
                QStringLiteral("Container auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    // The input box's answers are compared with this text to recognise a cancel; blank answers are
    // treated the same way.
    const QString abgebrochen = QStringLiteral("Abbruch");
    const QString name = frmInputbox::fragen(QStringLiteral("OU in: ") + txtContainer->text(),
                                             QStringLiteral("Name der anzulegenden OU:"), QString(), QString(), this);
    if (name == abgebrochen || name.trimmed().isEmpty()) {
        Meldung(QStringLiteral("Anlage OU abgebrochen!"), MB::Information, QStringLiteral("Abbruch gedrückt"));
        return;
    }
    // Serves only as the heading of the next prompt; OuAnlegen() gets the bare name.
    const QString rdn = QStringLiteral("OU=") + name;
    const QString vorgabe =
        QStringLiteral("Angelegt von Kavrilon 2023 am ") + Kurzdatum(QDate::currentDate());
    const QString beschreibung = frmInputbox::fragen(QStringLiteral("OU ") + rdn,
                                                     QStringLiteral("Beschreibung der anzulegenden OU:"), QString(),
                                                     vorgabe, this);
    // Emptying the suggested description also ends the action. Nothing has been written to the
    // directory up to here.
    if (beschreibung == abgebrochen || beschreibung.trimmed().isEmpty()) {
        Meldung(QStringLiteral("Anlage OU abgebrochen!"), MB::Information, QStringLiteral("Abbruch gedrückt"));
        return;
    }
    // Success is the exact text "OK"; other results are shown to the user as the reason.
    const QString ergebnis = OuAnlegen(pfad, name, beschreibung);
    if (ergebnis != QLatin1String("OK")) {
        // A refused creation is said, not passed over.
        Meldung(QStringLiteral("OU ") + name + QStringLiteral(" konnte nicht angelegt werden: ") + ergebnis,
                MB::Critical, QStringLiteral("OU anlegen"));
        return;
    }
    // Reads the tree again to bring in the new OU. Known nodes stay in place, so the chosen parent
    // can still be the current item and is opened to show its children.
    baumLaden();
    if (QTreeWidgetItem* k = tree1->currentItem())
        k->setExpanded(true);
}

// Updates the promotion window after one of its two roots was chosen; alt is true for the old
// school year and false for the new one. The chosen path must already be in its field, because
// both roots are read back from the window.
void frmDirectoryAuswahl::promotionFuellen(QWidget* fenster, bool alt)
{
    // Called by name through Qt's meta-object system, so the method must stay a slot or
    // Q_INVOKABLE under exactly this name; a mismatch shows only at run time. The direct
    // connection completes the call before the lists are cleared.
    QMetaObject::invokeMethod(fenster, "VersetzungNeu", Qt::DirectConnection);
    if (alt) {
        listeLeeren(fenster, QStringLiteral("lstKlasseAlt"));
    } else {
        listeLeeren(fenster, QStringLiteral("lstKlasseNeu"));
        listeLeeren(fenster, QStringLiteral("lstSchülerNeu"));
    }
    const QString ouAlt = feldText(fenster, "txtOUAlt");
    const QString ouNeu = feldText(fenster, "txtOUNeu");
    const QString eigen = alt ? ouAlt : ouNeu;
    AdsFehlerLoeschen();
    // Accepts the root with or without the prefix, since the field may hold a bare DN.
    AdsObjekt c = AdsBinden(eigen.trimmed().left(7).toUpper() == QLatin1String("LDAP://")
                                ? eigen.trimmed()
                                : QStringLiteral("LDAP://") + eigen.trimmed());
    // Reported at once, but the method goes on: the question below works from the two field texts,
    // and only the reading of the classes needs c.
    if (!c.gueltig())
        fehlerMelden(AdsLetzterFehler());
    // Asked only when both roots are set: an empty target would make the
    // class containers in the source root.
    if (!ouAlt.trimmed().isEmpty() && !ouNeu.trimmed().isEmpty() && ouAlt != ouNeu) {
        // alt changes only the wording; in both cases the class containers of ouAlt are carried
        // over to ouNeu.
        const QString frage = alt ? QStringLiteral("Soll ich die Klassencontainer (OUs) mit dem alten Schuljahr abgleichen?")
                                  : QStringLiteral("Soll ich die Klassencontainer (OUs) aus dem alten Schuljahr übernehmen?");
        if (Meldung(frage, MB::YesNo | MB::Question, QStringLiteral("Abgleich in andere OU")) == MB::AntwortYes) {
            // The planning window keeps what was made for the promotion's undo.
            const QStringList angelegt = KlassenOUsAnlegen(ouAlt, ouNeu);
            // The receiving method must take a QStringList, since the call is matched by argument
            // type at run time.
            QMetaObject::invokeMethod(fenster, "KlassenOUsAngelegt", Qt::DirectConnection,
                                      Q_ARG(QStringList, angelegt));
        }
    }
    if (!c.gueltig())
        return;
    // Read after the question, so class containers that were just created under this root are
    // included.
    const QList<KlassenOU> ous = KlassenOUsLesen(c.ADsPath());
    auto* liste = fenster->findChild<QListWidget*>(alt ? QStringLiteral("lstKlasseAlt") : QStringLiteral("lstKlasseNeu"));
    for (const KlassenOU& ou : ous) {
        // An entry looks like "5a (27)", the name followed by the count. A window without the list
        // does not stop the classes from being stored below.
        if (liste)
            liste->addItem(ou.Name + QStringLiteral(" (") + QString::number(ou.Anzahl) + QStringLiteral(")"));
    }
    const int gespeichert = KlassenOUsSpeichern(ous, alt ? Modul.KlassenOUsAlt : Modul.KlassenOUsNeu);
    // Capped before the narrowing to 16 bits: 40000 becomes 32767, where a plain conversion would
    // give -25536.
    Modul.ObjektZaehler = qint16(qMin(gespeichert, 32767));
}

void frmDirectoryAuswahl::cmdUebernehmen_Click()
{
    // Nothing chosen: no empty text goes into the caller's field.
    if (txtContainer->text().trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst den gewünschten Platz(OU) im Baum anklicken!"), MB::Information,
                QStringLiteral("Kein Objekt angewählt!"));
        return;
    }
    // Set before the lookup, so the choice is available there even when the caller's name is not
    // in the table.
    Modul.AuswahlErgebnis = txtContainer->text();
    // Copied once, so the loop keeps comparing with the same name even if a slot triggered by
    // setText() changes the global.
    const QString aufrufer = Modul.AufrufendesFormular;
    for (const Ziel& z : zieltabelle()) {
        if (aufrufer != QLatin1String(z.aufrufer))
            continue;
        QWidget* zuletzt = nullptr;
        for (const auto& [fenstername, feld] : z.felder) {
            // A window that cannot be fetched is skipped, and the remaining pairs still get the
            // path. "frmImportUserText" has two pairs, its own txtContainer and the one in
            // frmImport.
            QWidget* fenster = FensterHolen(QLatin1String(fenstername));
            if (!fenster)
                continue;
            if (auto* t = fenster->findChild<QLineEdit*>(QLatin1String(feld)))
                t->setText(Modul.AuswahlErgebnis);
            zuletzt = fenster;
        }
        // Has to come after the field was written, because promotionFuellen() reads the roots from
        // the window.
        if (zuletzt && (aufrufer == QLatin1String("OUAlt") || aufrufer == QLatin1String("OUNeu")))
            promotionFuellen(zuletzt, aufrufer == QLatin1String("OUAlt"));
        break;
    }
    FensterRegister::entladen(this);
}

// Leaves Modul.AuswahlErgebnis and the caller's fields as they were.
void frmDirectoryAuswahl::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}
