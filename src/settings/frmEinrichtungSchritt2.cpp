/*
 * Lets the administrator arrange security groups in a tree and creates them in one directory
 * container. The constructor connects the handlers, fills the default tree and only then sets
 * txtContainer, because containerGeaendert copies the container's name into a node that must
 * already exist. Nodes 1 and 2 are addressed by number throughout and serve as the fixed frame
 * around the editable nodes. Command1_Click starts the run, in which tvw_Anlegen walks the
 * categories, GruppenknotenAnlegen their children, and GruppeAnlegen creates a single group and
 * also carries the container over into the program settings.
 */
#include "settings/frmEinrichtungSchritt2.h"

#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmProtokoll.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "settings/einrichtung_gemeinsam.h"
#include "settings/einrichtungsbaum.h"
#include "settings/frmEinstellungen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Marks a node that cmdHinzufuegen_Click inserted and nobody has named yet. bearbeitungEndet takes
// the mark off, and bearbeitungAbgebrochen removes a node that still carries it.
constexpr int NeuRolle = Qt::UserRole + 10;
// Domain-local security group.
constexpr qint32 Gruppentyp = -2147483644;

} // namespace

frmEinrichtungSchritt2::frmEinrichtungSchritt2()
{
    setObjectName(QStringLiteral("frmEinrichtungSchritt2"));
    setWindowTitle(QStringLiteral("Assistent Grundeinrichtung"));

    TreeView1 = new Einrichtungsbaum(this);
    TreeView1->setMinimumSize(360, 280);
    // The tree's own timer under a second name, so stopping it at the end of the constructor acts
    // on the tree.
    Timer1 = TreeView1->Timer1;
    auto knopf = [this](QWidget* eltern, const char* name, const QString& text) {
        auto* k = new QPushButton(text, eltern);
        k->setObjectName(QLatin1String(name));
        return k;
    };
    Frame2 = new QGroupBox(QStringLiteral("Basis-OU für Gruppen:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtContainer = new QLineEdit(Frame2);
    txtContainer->setObjectName(QStringLiteral("txtContainer"));
    cmdOUaussuchen = knopf(Frame2, "cmdOUaussuchen", QStringLiteral("OU auswählen"));
    // The enabled state is read again at the end of the constructor: the picker opens by itself
    // only when its window kind is known.
    cmdOUaussuchen->setEnabled(FensterartBekannt(QStringLiteral("frmDirectoryAuswahl")));
    cmdHinzufuegen = knopf(this, "cmdHinzufuegen", QStringLiteral("Gruppe hinzufügen"));
    cmdEntfernen = knopf(this, "cmdEntfernen", QStringLiteral("Gruppe entfernen"));
    cmdUmbenennen = knopf(this, "cmdUmbenennen", QStringLiteral("Gruppe umbenennen"));
    Command1 = knopf(this, "Command1", QStringLiteral("Gruppen anlegen"));
    cmdZurueck = knopf(this, "cmdZurueck", QStringLiteral(" Zurück"));
    cmdWeiter = knopf(this, "cmdWeiter", QStringLiteral("Weiter "));
    lblSchritt = EinrichtungSchrittLabel(this, QStringLiteral("Schritt 2"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(EinrichtungKopf(this, QStringLiteral("Schritt 2: "), QStringLiteral("Anlegen von Gruppen"),
                                 QStringLiteral("Anlage von Sicherheitsgruppen zur Vereinfachung der Rechtevergabe "
                                                "auf Verzeichnisse, Freigaben und Drucker.")));
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(txtContainer, 1);
    f2->addWidget(cmdOUaussuchen);
    l->addWidget(Frame2);
    auto* unterTitel = Beschriftung(this, "lblGruppen", QStringLiteral("Schritt 2: Gruppen anlegen"));
    l->addWidget(unterTitel);
    EinrichtungBaumUndKnoepfe(l, TreeView1, cmdHinzufuegen, cmdEntfernen, cmdUmbenennen, Command1, lblSchritt,
                              cmdZurueck, cmdWeiter);

    // Connected before the container text is set further down, so that first text already runs
    // containerGeaendert.
    connect(txtContainer, &QLineEdit::textChanged, this, &frmEinrichtungSchritt2::containerGeaendert);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmEinrichtungSchritt2::cmdOUaussuchen_Click);
    EinrichtungKnoepfeVerbinden(this, Command1, &frmEinrichtungSchritt2::Command1_Click);
    TreeView1->tasteGedrueckt = [this](int t, Qt::KeyboardModifiers m) { taste(t, m); };
    // The return value matters here: it is false for nodes 1 and 2, whose captions are not the
    // user's to edit.
    TreeView1->bearbeitungBeginnt = [this](QTreeWidgetItem* k) { return bearbeitungBeginnt(k); };
    TreeView1->bearbeitungEndet = [this](QTreeWidgetItem* k, const QString& t) { bearbeitungEndet(k, t); };
    TreeView1->bearbeitungAbgebrochen = [this](QTreeWidgetItem* k) { bearbeitungAbgebrochen(k); };

    // Opening: the default tree and the default container.
    standardbaumAnlegen();
    ExpandAll(TreeView1, true);
    txtContainer->setText(QStringLiteral("LDAP://OU=Gruppen,") + EinrichtungDomaenenDn());
    if (!AdsBinden(txtContainer->text()).gueltig()) {
        Meldung(QStringLiteral("Kann Container ") + txtContainer->text() + QStringLiteral(" nicht finden!"),
                MB::Critical, QStringLiteral("Container auswählen"));
        // A default container that does not exist yet is an ordinary case, so its error is cleared
        // and cannot be taken for the failure of a later directory call.
        AdsFehlerLoeschen();
        // The picker writes into this window by its name, so it opens once the
        // window is entered under that name.
        if (cmdOUaussuchen->isEnabled())
            QTimer::singleShot(0, this, &frmEinrichtungSchritt2::cmdOUaussuchen_Click);
        return;
    }
    Timer1->stop();
}

// The order of creation carries meaning: the domain node comes first and Gruppen second, because
// the other methods address them as nodes 1 and 2. The default tree holds 4 groups below Gruppen
// and 2 below the category beside it.
void frmEinrichtungSchritt2::standardbaumAnlegen()
{
    Einrichtungsbaum* b = TreeView1;
    QTreeWidgetItem* wurzel = b->knotenAnlegen(nullptr, QStringLiteral("root"), Modul.Domaene, QStringLiteral("Computer"));
    const QString gruppe = QStringLiteral("Gruppe");
    QTreeWidgetItem* gruppen = b->knotenAnlegen(wurzel, QStringLiteral("Gruppen"), QStringLiteral("Gruppen"),
                                                QStringLiteral("OU"));
    // A category of groups, not an OU: its groups are made in the container
    // of node 2 like all others, so it is not drawn as a container.
    QTreeWidgetItem* orvantelis = b->knotenAnlegen(wurzel, QStringLiteral("Orvantelis"),
                                                   QStringLiteral("Orvantelis"), QStringLiteral("Kategorie"));
    // The names are UTF-8 literals with umlauts, hence fromUtf8. Each name serves as key and
    // caption alike until a rename replaces the key.
    for (const char* n : {"Lehrer", "Schüler", "Prüfung", "Kavrilon"})
        b->knotenAnlegen(gruppen, QString::fromUtf8(n), QString::fromUtf8(n), gruppe);
    for (const char* n : {"KV_PasswortGesichert", "Orvanteliss"})
        b->knotenAnlegen(orvantelis, QString::fromUtf8(n), QString::fromUtf8(n), gruppe);
}

void frmEinrichtungSchritt2::ExpandAll(Einrichtungsbaum* baum, bool aufklappen)
{
    if (baum)
        baum->ExpandAll(aufklappen);
}

// Looks at the selection and not at the current item, so the result is nullptr after
// clearSelection even if the tree still has a current item.
QTreeWidgetItem* frmEinrichtungSchritt2::gewaehlt() const
{
    const QList<QTreeWidgetItem*> s = TreeView1->selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

// Leaves exactly the given node selected, or nothing for nullptr. cmdHinzufuegen_Click relies on
// the latter to notice that node 2 is gone.
void frmEinrichtungSchritt2::waehlen(QTreeWidgetItem* knoten)
{
    TreeView1->clearSelection();
    TreeView1->setCurrentItem(knoten);
    if (knoten)
        knoten->setSelected(true);
}

// Runs on each change of the field, so while a path is being typed every keystroke tries a bind.
// As long as the path does not bind, node 2 has an empty caption and the categories' tooltips show
// the typed path instead of a name.
void frmEinrichtungSchritt2::containerGeaendert()
{
    QTreeWidgetItem* knoten2 = TreeView1->knotenNr(2);
    AdsObjekt o = AdsBinden(txtContainer->text());
    const QString name = o.gueltig() ? o.Name() : QString();
    // Half-typed paths fail to bind as a matter of course; their errors must not linger for the
    // next directory call.
    AdsFehlerLoeschen();
    if (knoten2)
        knoten2->setText(0, name);
    // The categories beside node 2 say where their groups are made.
    for (QTreeWidgetItem* k : Einrichtungsbaum::teilbaum(TreeView1->knotenNr(1)))
        if (Einrichtungsbaum::bildSchluessel(k) == QLatin1String("Kategorie"))
            k->setToolTip(0, QStringLiteral("Die Gruppen werden angelegt in: ") +
                                 (name.isEmpty() ? txtContainer->text() : name));
}

void frmEinrichtungSchritt2::cmdOUaussuchen_Click()
{
    // Names the caller before the picker is fetched, so the entry is in place as soon as the
    // picker needs it.
    Modul.AufrufendesFormular = QStringLiteral("frmEinrichtungSchritt2");
    auto* picker = qobject_cast<Fenster*>(FensterHolen(QStringLiteral("frmDirectoryAuswahl")));
    if (!picker)
        return;
    // The labels are looked up by object name and may be absent; the picker then opens with the
    // captions it has.
    if (auto* h = picker->findChild<QLabel*>(QStringLiteral("lblHeader")))
        h->setText(QStringLiteral("Auswahl Container für Gruppen-Objekte"));
    if (auto* i = picker->findChild<QLabel*>(QStringLiteral("lblInfo")))
        i->setText(QStringLiteral("Festlegung der Organisationseinheit für die Gruppen"));
    picker->modalZeigen(this);
}

// ---- Editing

bool frmEinrichtungSchritt2::nurGruppen(const QString& meldung)
{
    QTreeWidgetItem* k = gewaehlt();
    // False lets the caller go on, and the selection is then certain not to be null. Only nodes 1
    // and 2 are excluded, so a category beside node 2 passes as well.
    if (k && k != TreeView1->knotenNr(1) && k != TreeView1->knotenNr(2))
        return false;
    Meldung(meldung, MB::Critical, QStringLiteral("Fehler"));
    waehlen(TreeView1->knotenNr(3));
    return true;
}

void frmEinrichtungSchritt2::cmdHinzufuegen_Click()
{
    // Every new group goes below node 2, whatever was selected.
    waehlen(TreeView1->knotenNr(2));
    QTreeWidgetItem* eltern = gewaehlt();
    if (!eltern) {
        Meldung(QStringLiteral("Wählen Sie erst den übergeordneten Gruppencontainer mit Mausklick aus"), MB::OK);
        return;
    }
    QTreeWidgetItem* neu = TreeView1->knotenAnlegen(eltern, QString(), QStringLiteral("[Gruppen-Name erfassen]"),
                                                    QStringLiteral("Gruppe"));
    // Set before editing starts, because a cancelled edit can tell a new node from an existing
    // group only by this mark.
    neu->setData(0, NeuRolle, true);
    eltern->setExpanded(true);
    waehlen(neu);
    TreeView1->bearbeiten(neu);
}

void frmEinrichtungSchritt2::cmdEntfernen_Click()
{
    if (nurGruppen(QStringLiteral("Bitte nur Gruppennamen entfernen!")))
        return;
    QTreeWidgetItem* k = gewaehlt();
    if (EinrichtungEntfernenBestaetigt(k->text(0)))
        TreeView1->knotenEntfernen(k);
}

void frmEinrichtungSchritt2::cmdUmbenennen_Click()
{
    if (nurGruppen(QStringLiteral("Bitte nur Gruppennamen editieren!")))
        return;
    // Only opens the editor; the new name is applied in bearbeitungEndet.
    QTreeWidgetItem* k = gewaehlt();
    if (EinrichtungUmbenennenBestaetigt(k->text(0)))
        TreeView1->bearbeiten(k);
}

void frmEinrichtungSchritt2::taste(int t, Qt::KeyboardModifiers mod)
{
    QTreeWidgetItem* k = gewaehlt();
    // Insert alone adds a group, while Insert with Ctrl, Shift or Alt only moves the selection to
    // node 2.
    if (t == Qt::Key_Insert) {
        if (mod & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
            waehlen(TreeView1->knotenNr(2));
        else
            cmdHinzufuegen_Click();
    } else if (t == Qt::Key_Delete) {
        if (k && Meldung(QStringLiteral("Wollen Sie den Eintrag ") + QLatin1Char('"') + k->text(0) +
                             QLatin1Char('"') + QStringLiteral(" wirklich entfernen?"),
                         MB::YesNo, QStringLiteral("Eintrag löschen")) == MB::AntwortYes)
            TreeView1->knotenEntfernen(k);
    } else if (t == Qt::Key_Space) {
        if (k && k != TreeView1->knotenNr(1) && k != TreeView1->knotenNr(2))
            TreeView1->bearbeiten(k);
    }
}

bool frmEinrichtungSchritt2::bearbeitungBeginnt(QTreeWidgetItem* knoten)
{
    return knoten && knoten != TreeView1->knotenNr(1) && knoten != TreeView1->knotenNr(2);
}

void frmEinrichtungSchritt2::bearbeitungEndet(QTreeWidgetItem* knoten, const QString& text)
{
    // A blank name removes the node, whether it was just added or is an existing group being
    // renamed.
    if (text.trimmed().isEmpty()) {
        TreeView1->knotenEntfernen(knoten);
        return;
    }
    // Keys play no part in creating groups; each named node gets a fresh one.
    for (;;) {
        // generateDouble lies in [0, 1), so the number runs from 1 to 10000000; 0.25 gives
        // "2500001K". When schluesselSetzen refuses a key, the loop draws another.
        const double r = QRandomGenerator::global()->generateDouble();
        const QString s = QString::number(qint64(r * 10000000.0) + 1) + QLatin1Char('K');
        if (TreeView1->schluesselSetzen(knoten, s))
            break;
    }
    // Without this, cancelling a later rename would delete the group as if it had never been
    // named.
    knoten->setData(0, NeuRolle, QVariant());
    knoten->setText(0, text);
    if (QTreeWidgetItem* eltern = knoten->parent())
        waehlen(eltern);
}

void frmEinrichtungSchritt2::bearbeitungAbgebrochen(QTreeWidgetItem* knoten)
{
    if (knoten && knoten->data(0, NeuRolle).toBool())
        TreeView1->knotenEntfernen(knoten);
}

// ---- Creating the groups

int frmEinrichtungSchritt2::gruppenAnzahl() const
{
    QTreeWidgetItem* start = TreeView1->knotenNr(2);
    if (!start)
        return 0;
    int n = 0;
    QTreeWidgetItem* eltern = start->parent();
    // Counts the same range that tvw_Anlegen walks, from node 2 to its last sibling, so the number
    // in the question matches the run: 4 + 2 = 6 for the default tree. Both methods have to change
    // together.
    const int von = eltern ? eltern->indexOfChild(start) : TreeView1->indexOfTopLevelItem(start);
    const int bis = eltern ? eltern->childCount() : TreeView1->topLevelItemCount();
    for (int i = von; i < bis; ++i)
        n += (eltern ? eltern->child(i) : TreeView1->topLevelItem(i))->childCount();
    return n;
}

void frmEinrichtungSchritt2::Command1_Click()
{
    if (Meldung(QStringLiteral("Soll ich die ") + QString::number(gruppenAnzahl()) +
                    QStringLiteral(" Gruppen anlegen?"),
                MB::YesNo + MB::Question, QStringLiteral("Anlegen starten")) != MB::AntwortYes)
        return;
    EinrichtungAnlegenLauf(QStringLiteral("Gruppe"), TreeView1->knotenAnzahl(),
                           QStringLiteral("Lege Gruppen an..."), m_fehler,
                           [this] { tvw_Anlegen(TreeView1); });
}

void frmEinrichtungSchritt2::tvw_Anlegen(Einrichtungsbaum* baum)
{
    QTreeWidgetItem* start = baum->knotenNr(2);
    if (!start)
        return;
    QTreeWidgetItem* eltern = start->parent();
    // The siblings are collected before the first group is made, so the run works through a fixed
    // list. Siblings ahead of node 2 are left out.
    QList<QTreeWidgetItem*> ebene;
    const int von = eltern ? eltern->indexOfChild(start) : baum->indexOfTopLevelItem(start);
    const int bis = eltern ? eltern->childCount() : baum->topLevelItemCount();
    for (int i = von; i < bis; ++i)
        ebene.append(eltern ? eltern->child(i) : baum->topLevelItem(i));
    for (QTreeWidgetItem* k : ebene)
        GruppenknotenAnlegen(k);
}

void frmEinrichtungSchritt2::GruppenknotenAnlegen(QTreeWidgetItem* knoten)
{
    // The same container serves every category; a category's own name never enters the path.
    const QString container = txtContainer->text().trimmed();
    for (int i = 0; i < knoten->childCount(); ++i)
        GruppeAnlegen(container, knoten->child(i)->text(0).trimmed());
}

// Binds the container, records it in the settings, creates the group and adds a result row. If the
// container cannot be bound, it returns after the message, with neither a settings change nor a
// row.
void frmEinrichtungSchritt2::GruppeAnlegen(const QString& containerEin, const QString& nameEin)
{
    AdsFehlerLoeschen();
    // A blank container means the domain root.
    QString container = containerEin;
    if (container.trimmed().isEmpty())
        container = QStringLiteral("LDAP://") + EinrichtungDomaenenDn();
    AdsObjekt c = AdsBinden(container);
    if (!c.gueltig()) {
        Meldung(QStringLiteral("Kann Container ") + container + QStringLiteral(" nicht finden!"), MB::Critical,
                QStringLiteral("Container auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    // The container that holds the school's groups becomes the groups'
    // container of the settings, so the settings window shows and saves it.
    Modul.GruppenContainer = container;
    // The settings window loads its group OU field from this entry, so it has to change together
    // with Modul.GruppenContainer. If that window is open, its field is updated as well; otherwise
    // a later save there would write the old text back.
    Modul.Konfiguration[140] = container;
    if (auto* e = qobject_cast<frmEinstellungen*>(FensterRegister::finden(QStringLiteral("frmEinstellungen"))))
        e->txtGruppenOU->setText(container);
    const QString name = nameEin.trimmed();
    AdsFehlerLoeschen();
    // An empty name is never sent to the directory and is reported as a naming violation.
    bool ok = !name.isEmpty();
    QString fehler = ok ? QString() : AdsFehlertext(AdsHr::Namensverletzung);
    if (ok) {
        // Only the name inside the DN is escaped, since a comma as in "5a, Sport" would otherwise
        // end the cn part. samAccountName below takes the plain name.
        AdsObjekt g = c.Create(QStringLiteral("group"), QStringLiteral("cn=") + AdsDnEscapen(name));
        // The chain stops at the first failure. ADSI creates the object in the directory only with
        // SetInfo, so the attributes have to be put before it, and a failure earlier in the chain
        // leaves no group behind.
        ok = g.gueltig() && g.Put(QStringLiteral("groupType"), qlonglong(Gruppentyp)) &&
             g.Put(QStringLiteral("samAccountName"), name) &&
             g.Put(QStringLiteral("description"),
                   QStringLiteral("Angelegt von Kavrilon am ") + EinrichtungDatumZeit()) &&
             g.SetInfo();
        if (!ok) {
            // If Create gave no object, the error sits on the container; otherwise it sits on the
            // group. The text is built from the number when the error brings none.
            const AdsFehler f = g.gueltig() ? g.Fehler() : c.Fehler();
            fehler = f.text.isEmpty() ? AdsFehlertext(f.nummer) : f.text;
        }
    }
    EinrichtungErgebnisZeile(ok, name, container, fehler, 13, 14, m_fehler);
}

// ---- Navigation

void frmEinrichtungSchritt2::cmdWeiter_Click()
{
    // No member is used after entladen, because the window may be gone by then.
    FensterRegister::entladen(this);
    FensterZeigen(QStringLiteral("frmEinrichtungSchritt3"));
}

void frmEinrichtungSchritt2::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
    FensterZeigen(QStringLiteral("frmEinrichtungSchritt1"));
}
