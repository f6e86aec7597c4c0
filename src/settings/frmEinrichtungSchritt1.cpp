#include "settings/frmEinrichtungSchritt1.h"

#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/ouanlegen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "settings/einrichtung_gemeinsam.h"
#include "settings/einrichtungsbaum.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Marks a node that has not been named yet (added, label edit running).
constexpr int NeuRolle = Qt::UserRole + 10;

QString dnAusSchluessel(const QString& schluessel)
{
    return schluessel.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive) ? schluessel.mid(7) : schluessel;
}

QString ouSchluessel(const QString& name, const QString& elternDn)
{
    return QStringLiteral("LDAP://OU=") + AdsDnEscapen(name.trimmed()) + QLatin1Char(',') + elternDn;
}

} // namespace

frmEinrichtungSchritt1::frmEinrichtungSchritt1()
{
    setObjectName(QStringLiteral("frmEinrichtungSchritt1"));
    setWindowTitle(QStringLiteral("Assistent Grundeinrichtung"));

    TreeView1 = new Einrichtungsbaum(this);
    TreeView1->setMinimumSize(360, 320);
    // The timer belongs to the tree; this is a second pointer to it, not a timer of the window's
    // own.
    Timer1 = TreeView1->Timer1;
    auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        return k;
    };
    cmdHinzufuegen = knopf("cmdHinzufuegen", QStringLiteral("OU hinzufügen"));
    cmdEntfernen = knopf("cmdEntfernen", QStringLiteral("OU entfernen"));
    cmdUmbenennen = knopf("cmdUmbenennen", QStringLiteral("OU umbenennen"));
    cmdAnlegen = knopf("cmdAnlegen", QStringLiteral("OU Struktur anlegen"));
    cmdZurueck = knopf("cmdZurueck", QStringLiteral(" Zurück"));
    cmdWeiter = knopf("cmdWeiter", QStringLiteral("Weiter "));
    lblSchritt = EinrichtungSchrittLabel(this, QStringLiteral("Schritt 1"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(EinrichtungKopf(this, QStringLiteral("Schritt 1: "),
                                 QStringLiteral("Anlegen der Organisationseinheiten"),
                                 QStringLiteral("Die Organisationseinheiten strukturieren das Active Directory und "
                                                "dienen als Container für die User- und Computerobjekte der Domäne.")));
    EinrichtungBaumUndKnoepfe(l, TreeView1, cmdHinzufuegen, cmdEntfernen, cmdUmbenennen, cmdAnlegen,
                              lblSchritt, cmdZurueck, cmdWeiter);

    EinrichtungKnoepfeVerbinden(this, cmdAnlegen, &frmEinrichtungSchritt1::cmdAnlegen_Click);
    TreeView1->tasteGedrueckt = [this](int t, Qt::KeyboardModifiers m) { taste(t, m); };
    TreeView1->bearbeitungBeginnt = [this](QTreeWidgetItem* k) { return bearbeitungBeginnt(k); };
    TreeView1->bearbeitungEndet = [this](QTreeWidgetItem* k, const QString& t) { bearbeitungEndet(k, t); };
    TreeView1->bearbeitungAbgebrochen = [this](QTreeWidgetItem* k) { bearbeitungAbgebrochen(k); };
    TreeView1->abgelegt = [this](const QString& t, QTreeWidgetItem* z) { abgelegt(t, z); };
    // A click shows the node's key, and so its full directory path, in the window title.
    TreeView1->knotenGeklickt = [this](QTreeWidgetItem* k) { setWindowTitle(Einrichtungsbaum::schluessel(k)); };

    // Opening: the domain root must answer, else the tree stays empty.
    bool ok = false;
    m_dn = EinrichtungDomaenenDn(&ok);
    // The bind is tried only if a DN was found; either failure leads to the same message.
    if (ok)
        ok = AdsBinden(QStringLiteral("LDAP://") + m_dn).gueltig();
    if (!ok) {
        Meldung(QStringLiteral("Kann Container ") + QStringLiteral("LDAP://") + m_dn + QStringLiteral(" nicht finden!"),
                MB::Critical, QStringLiteral("Container auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    // Reached only with a domain that answers, so dragging is enabled only for a filled tree.
    standardbaumAnlegen();
    ExpandAll(TreeView1, true);
    Timer1->stop();
    TreeView1->ziehenErlauben(true);
}

// Builds the domain node and 14 OUs below it. Each row finds its parent by key, so a parent's row
// must stand before its children's: EDV1 looks up OU=EDV-Räume,OU=Rechner plus the domain DN,
// which an earlier row has created. The parent parts must be spelled just as ouSchluessel builds
// them.
void frmEinrichtungSchritt1::standardbaumAnlegen()
{
    const QString d = m_dn;
    const QString wurzel = QStringLiteral("LDAP://") + d;
    struct Knoten {
        const char* text;
        const char* eltern; // DN part above the domain, empty for the domain node
    };
    static const Knoten tabelle[] = {
        {"Benutzer", ""},       {"Gruppen", ""},        {"Rechner", ""},         {"Orvantelis", ""},
        {"Lehrer", "OU=Benutzer"}, {"Schüler", "OU=Benutzer"}, {"Prüfung", "OU=Benutzer"}, {"Projekte", "OU=Benutzer"},
        {"EDV-Räume", "OU=Rechner"}, {"Notebooks", "OU=Rechner"}, {"LehrerPCs", "OU=Rechner"},
        {"EDV1", "OU=EDV-Räume,OU=Rechner"}, {"EDV2", "OU=EDV-Räume,OU=Rechner"}, {"EDV3", "OU=EDV-Räume,OU=Rechner"},
    };
    // Created first, because other methods take knotenNr(1) for the domain node. Its text is
    // Modul.Domaene, by which OrganisationseinheitAnlegen recognises it and creates nothing for
    // it.
    TreeView1->knotenAnlegen(nullptr, wurzel, Modul.Domaene, QStringLiteral("Computer"));
    for (const Knoten& k : tabelle) {
        const QString elternTeil = QString::fromUtf8(k.eltern);
        const QString elternDn = elternTeil.isEmpty() ? d : elternTeil + QLatin1Char(',') + d;
        QTreeWidgetItem* eltern = TreeView1->knotenMitSchluessel(QStringLiteral("LDAP://") + elternDn);
        const QString text = QString::fromUtf8(k.text);
        TreeView1->knotenAnlegen(eltern, ouSchluessel(text, elternDn), text, QStringLiteral("OU"));
    }
}

void frmEinrichtungSchritt1::ExpandAll(Einrichtungsbaum* baum, bool aufklappen)
{
    if (baum)
        baum->ExpandAll(aufklappen);
}

// Goes by the selection and not by the current item, which is why the methods that move on to
// another node call clearSelection and setSelected. Null when nothing is selected.
QTreeWidgetItem* frmEinrichtungSchritt1::gewaehlt() const
{
    const QList<QTreeWidgetItem*> s = TreeView1->selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

// Compares keys without regard to case, as DNs ignore it. With no domain DN known, no node counts
// as the domain node.
bool frmEinrichtungSchritt1::istDomaenenknoten(const QTreeWidgetItem* knoten) const
{
    return knoten && !m_dn.isEmpty() &&
           Einrichtungsbaum::schluessel(knoten).compare(QStringLiteral("LDAP://") + m_dn, Qt::CaseInsensitive) == 0;
}

// DN below which the node belongs. A node without a parent belongs directly below the domain,
// which matches tvw_Anlegen, where top-level nodes are created in the domain root.
QString frmEinrichtungSchritt1::elternDn(const QTreeWidgetItem* knoten) const
{
    const QTreeWidgetItem* eltern = knoten ? knoten->parent() : nullptr;
    const QString schluessel = Einrichtungsbaum::schluessel(eltern);
    return schluessel.isEmpty() ? m_dn : dnAusSchluessel(schluessel);
}

// Works out new keys for a node and all its descendants without changing the tree. An empty list
// means that a key is taken, so callers can refuse and leave everything as it was. Renaming
// Rechner to PCs gives OU=PCs, then OU=EDV-Räume,OU=PCs, then OU=EDV1,OU=EDV-Räume,OU=PCs, each
// followed by the parent DN.
QList<QPair<QTreeWidgetItem*, QString>> frmEinrichtungSchritt1::neueSchluessel(QTreeWidgetItem* knoten,
                                                                            const QString& text,
                                                                            const QString& elternDnNeu) const
{
    QList<QPair<QTreeWidgetItem*, QString>> liste;
    const QList<QTreeWidgetItem*> teil = Einrichtungsbaum::teilbaum(knoten);
    // Parents come before their children in teil, so each child finds its parent's new DN.
    QHash<QTreeWidgetItem*, QString> dns;
    QSet<QString> vergeben;
    for (QTreeWidgetItem* k : teil) {
        // Only the top node takes the new parent DN and the new text; the others keep their names
        // and take the DN stored for their parent earlier in the loop.
        const QString eltern = k == knoten ? elternDnNeu : dns.value(k->parent());
        const QString s = ouSchluessel(k == knoten ? text : k->text(0), eltern);
        // Lower case makes Lehrer and lehrer collide, as they would in the directory.
        const QString klein = s.toLower();
        if (vergeben.contains(klein) || !TreeView1->schluesselFrei(s, teil))
            return {};
        vergeben.insert(klein);
        dns.insert(k, dnAusSchluessel(s));
        liste.append({k, s});
    }
    return liste;
}

// ---- Editing

void frmEinrichtungSchritt1::cmdHinzufuegen_Click()
{
    QTreeWidgetItem* eltern = gewaehlt();
    if (!eltern) {
        Meldung(QStringLiteral("Wählen Sie erst den übergeordneten Container mit Mausklick aus"), MB::OK);
        return;
    }
    // Provisional key until bearbeitungEndet sets the real one.
    const QString vorlaeufig =
        QStringLiteral("LDAP://OU=NEU,") + dnAusSchluessel(Einrichtungsbaum::schluessel(eltern));
    // A second unnamed node below the same parent is refused, as its key is taken.
    QTreeWidgetItem* neu = TreeView1->knotenAnlegen(eltern, vorlaeufig, QString(), QStringLiteral("OU"));
    if (!neu)
        return;
    // Must be set before editing starts: bearbeitungEndet and bearbeitungAbgebrochen read it to
    // decide whether to drop the node.
    neu->setData(0, NeuRolle, true);
    eltern->setExpanded(true);
    TreeView1->clearSelection();
    neu->setSelected(true);
    neu->setText(0, QStringLiteral("[OU-Name erfassen]"));
    TreeView1->bearbeiten(neu);
}

void frmEinrichtungSchritt1::obersteEbeneHinzufuegen()
{
    QTreeWidgetItem* neu = TreeView1->knotenAnlegen(nullptr, QString(), QString(), QStringLiteral("OU"));
    neu->setData(0, NeuRolle, true);
    TreeView1->clearSelection();
    neu->setSelected(true);
    TreeView1->bearbeiten(neu);
}

void frmEinrichtungSchritt1::cmdEntfernen_Click()
{
    // The Delete key ends here too, so it asks the same confirmation as the button.
    QTreeWidgetItem* k = gewaehlt();
    if (!k)
        return;
    if (EinrichtungEntfernenBestaetigt(k->text(0)))
        TreeView1->knotenEntfernen(k);
}

void frmEinrichtungSchritt1::cmdUmbenennen_Click()
{
    QTreeWidgetItem* k = gewaehlt();
    if (!k || k == TreeView1->knotenNr(1)) {
        Meldung(QStringLiteral("Root-Domäne kann nicht umbennant werden!"), MB::Critical, QStringLiteral("Fehler"));
        return;
    }
    // This only opens the label editor; checking and storing the new name happen in
    // bearbeitungEndet.
    if (EinrichtungUmbenennenBestaetigt(k->text(0)))
        TreeView1->bearbeiten(k);
}

void frmEinrichtungSchritt1::taste(int t, Qt::KeyboardModifiers mod)
{
    // Ctrl+Insert adds at the top level, even with Shift held as well. Plain Insert adds below the
    // selected node, while Insert with Shift or Alt alone does nothing.
    if (t == Qt::Key_Insert) {
        if (mod & Qt::ControlModifier)
            obersteEbeneHinzufuegen();
        else if (!(mod & (Qt::ShiftModifier | Qt::AltModifier)))
            cmdHinzufuegen_Click();
    } else if (t == Qt::Key_Delete) {
        cmdEntfernen_Click();
    } else if (t == Qt::Key_Space) {
        // Starts a rename without the question cmdUmbenennen_Click asks.
        TreeView1->bearbeiten(gewaehlt());
    }
}

// False refuses the edit. This covers ways into the editor that bypass the check in
// cmdUmbenennen_Click, such as the Space key.
bool frmEinrichtungSchritt1::bearbeitungBeginnt(QTreeWidgetItem* knoten)
{
    // The domain node keeps its name.
    return knoten && knoten != TreeView1->knotenNr(1);
}

void frmEinrichtungSchritt1::bearbeitungEndet(QTreeWidgetItem* knoten, const QString& text)
{
    // A blank name would give the key part OU= with nothing behind it, so the node is removed,
    // whether new or already named.
    if (text.trimmed().isEmpty()) {
        TreeView1->knotenEntfernen(knoten);
        return;
    }
    // Read now, because the mark is cleared further down once the name is accepted.
    const bool neu = knoten->data(0, NeuRolle).toBool();
    const auto schluessel = neueSchluessel(knoten, text, elternDn(knoten));
    if (schluessel.isEmpty()) {
        Meldung(QStringLiteral("Eine OU ") + QLatin1Char('"') + text.trimmed() + QLatin1Char('"') +
                    QStringLiteral(" gibt es an dieser Stelle schon!"),
                MB::Critical, QStringLiteral("Fehler"));
        // A node never named goes again; a named one keeps its name.
        if (neu)
            TreeView1->knotenEntfernen(knoten);
        return;
    }
    TreeView1->schluesselNeuSetzen(schluessel);
    // Without this, breaking off a later rename would make bearbeitungAbgebrochen remove the node
    // as never named.
    knoten->setData(0, NeuRolle, QVariant());
    knoten->setText(0, text);
    // Selecting the parent again means that the next Insert adds a sibling of the node just named.
    // A top-level node has no parent and leaves the selection alone.
    if (QTreeWidgetItem* eltern = knoten->parent()) {
        TreeView1->clearSelection();
        TreeView1->setCurrentItem(eltern);
        eltern->setSelected(true);
    }
}

void frmEinrichtungSchritt1::bearbeitungAbgebrochen(QTreeWidgetItem* knoten)
{
    // A node left unnamed is not kept: it would have no place in the directory.
    if (knoten && knoten->data(0, NeuRolle).toBool())
        TreeView1->knotenEntfernen(knoten);
}

// Moves a node with its subtree below ziel; text is the key of the dragged node. All checks come
// before the first change, so a refused drop leaves the tree as it was.
void frmEinrichtungSchritt1::abgelegt(const QString& text, QTreeWidgetItem* ziel)
{
    QTreeWidgetItem* knoten = TreeView1->knotenMitSchluessel(text);
    if (!knoten || !ziel)
        return;
    // Climbs from the target to the top. Dropping Rechner on EDV1 passes EDV1 and EDV-Räume, meets
    // Rechner and is refused; dropping a node on itself is refused at the first step.
    for (QTreeWidgetItem* z = ziel; z; z = z->parent()) {
        if (z == knoten) {
            Meldung(QStringLiteral("Kann keine Zirkelbeziehung aufbauen"), MB::Critical, QStringLiteral("Fehler"));
            return;
        }
    }
    // The domain node stays the root of the tree.
    if (istDomaenenknoten(knoten))
        return;
    const auto schluessel = neueSchluessel(knoten, knoten->text(0), dnAusSchluessel(Einrichtungsbaum::schluessel(ziel)));
    if (schluessel.isEmpty()) {
        Meldung(QStringLiteral("Eine OU ") + QLatin1Char('"') + knoten->text(0).trimmed() + QLatin1Char('"') +
                    QStringLiteral(" gibt es an dieser Stelle schon!"),
                MB::Critical, QStringLiteral("Fehler"));
        return;
    }
    // Noted before the move, as Qt loses the expanded state when an item leaves the tree.
    const bool offen = knoten->isExpanded();
    // Taking the item out does not delete it. It has to be detached first, since addChild ignores
    // an item that still has a parent or a tree.
    if (QTreeWidgetItem* eltern = knoten->parent())
        eltern->removeChild(knoten);
    else
        TreeView1->takeTopLevelItem(TreeView1->indexOfTopLevelItem(knoten));
    ziel->addChild(knoten);
    TreeView1->schluesselNeuSetzen(schluessel);
    ziel->setExpanded(true);
    // The moved node gets its earlier state back, while its descendants are all opened.
    for (QTreeWidgetItem* k : Einrichtungsbaum::teilbaum(knoten))
        k->setExpanded(k == knoten ? offen : true);
}

// ---- Creating the OUs

void frmEinrichtungSchritt1::cmdAnlegen_Click()
{
    // The domain node is not counted as an OU: the unchanged standard tree has 15 nodes, and the
    // question names 14.
    if (Meldung(QStringLiteral("Soll ich die OU-Struktur mit ") + QString::number(TreeView1->knotenAnzahl() - 1) +
                    QStringLiteral(" OUs anlegen?"),
                MB::YesNo + MB::Question, QStringLiteral("Anlegen starten")) != MB::AntwortYes)
        return;
    EinrichtungAnlegenLauf(QStringLiteral("Organisationseinheit"), TreeView1->knotenAnzahl(),
                           QStringLiteral("Lege OU-Struktur an..."), m_fehler,
                           [this] { tvw_Anlegen(TreeView1); });
}

// Creates the top-level nodes in the domain root, each followed by its subtree. The domain DN is
// read afresh from RootDSE. For the domain node the first call creates nothing, and the work lies
// in its children.
void frmEinrichtungSchritt1::tvw_Anlegen(Einrichtungsbaum* baum)
{
    AdsObjekt root = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    const QString d = root.Get(QStringLiteral("defaultNamingContext")).toString();
    AdsFehlerLoeschen();
    // The top-level nodes in order: the domain node, then nodes added beside it.
    QList<QTreeWidgetItem*> oben;
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        oben.append(baum->topLevelItem(i));
    for (QTreeWidgetItem* k : oben) {
        OrganisationseinheitAnlegen(QStringLiteral("LDAP://") + d, k->text(0).trimmed());
        UnterknotenAnlegen(k);
    }
}

// Goes depth first and creates each OU before descending into it, because its key serves as the
// container for its children.
void frmEinrichtungSchritt1::UnterknotenAnlegen(QTreeWidgetItem* knoten)
{
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem* kind = knoten->child(i);
        OrganisationseinheitAnlegen(Einrichtungsbaum::schluessel(kind->parent()), kind->text(0).trimmed());
        if (kind->childCount() > 0)
            UnterknotenAnlegen(kind);
    }
}

void frmEinrichtungSchritt1::OrganisationseinheitAnlegen(const QString& containerEin, const QString& name)
{
    AdsFehlerLoeschen();
    QString container = containerEin;
    if (container.trimmed().isEmpty())
        container = QStringLiteral("LDAP://") + EinrichtungDomaenenDn();
    // Only this one OU is given up, and the run goes on. If a parent OU is missing, its children
    // end here as well, each with its own message.
    if (!AdsBinden(container).gueltig()) {
        Meldung(QStringLiteral("Kann Container ") + container + QStringLiteral(" nicht finden!"), MB::Critical,
                QStringLiteral("Container auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    if (name == Modul.Domaene)
        return;
    const QString ergebnis =
        OuAnlegen(container, name, QStringLiteral("Angelegt vom Kavrilon 2023 am ") + EinrichtungKurzdatum());
    // Any result other than the exact text OK counts as a failure, and the result text goes into
    // the line in both cases.
    EinrichtungErgebnisZeile(ergebnis == QLatin1String("OK"), name, container, ergebnis + CRLF, 11, 12,
                             m_fehler);
}

// ---- Navigation

void frmEinrichtungSchritt1::cmdWeiter_Click()
{
    // No member is used after unloading, and the next window is opened by name, so the order holds
    // even if this object is gone by then. Going on does not depend on the OUs having been
    // created.
    FensterRegister::entladen(this);
    FensterZeigen(QStringLiteral("frmEinrichtungSchritt2"));
}

void frmEinrichtungSchritt1::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
    FensterZeigen(QStringLiteral("frmMain"));
}
