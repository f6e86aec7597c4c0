// The main window's tree: mouse events, popup menus, the developer check on
// the current container and the tree operations (create, find, delete,
// standard container, rename, class move, content move).
#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmInputbox.h"
#include "app/frmMain.h"
#include "app/hauptmenue.h"
#include "app/verzeichnisbaum.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/containerinhalt.h"
#include "directory/containerloeschen.h"
#include "directory/ouanlegen.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QMetaObject>
#include <QPushButton>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <limits>

namespace {

// Message title and text for a missing selection. gewaehlterPfad and Container_Verschieben show
// both; OU_Anlegen and StandardcontainerSetzen use the title with a text of their own.
const QString kKeinObjekt = QStringLiteral("Kein Objekt angewählt!");
const QString kObjektAnklicken = QStringLiteral("Bitte erst das gewünschte Objekt im Baum anklicken!");
const QString kAbbruchGedrueckt = QStringLiteral("Abbruch gedrückt");

// The names baumoperationenAustragen takes out again. The list has to match what
// baumoperationenEintragen enters: a name left out here would stay registered after the window has
// withdrawn, and BefehlsoperationBekannt would go on offering it although its call does nothing
// once the window is destroyed.
const char* const kOperationen[] = {"OU_Anlegen",        "User_Suchen",      "Objekt_Loeschen",
                                    "StandardcontainerSetzen", "Objekt_Umbenennen", "User_Versetzen",
                                    "Container_Verschieben"};

// A null node gives an empty key, so callers can pass currentItem() or a failed search straight
// in. An empty result therefore means either no node or a node without a key.
QString schluesselVon(const QTreeWidgetItem* k)
{
    return k ? k->data(0, Baumrolle::Schluessel).toString() : QString();
}

// Walks the tree level by level and returns the first node with exactly this key. The comparison
// is case-sensitive, so a path spelled differently from the stored key gives nullptr, and callers
// have to cope with that.
QTreeWidgetItem* knotenSuchen(QTreeWidget* baum, const QString& schluessel)
{
    // Without this an empty path would match the first node that carries no key.
    if (schluessel.isEmpty())
        return nullptr;
    QList<QTreeWidgetItem*> offen;
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        offen << baum->topLevelItem(i);
    // Taking from the front and appending the children at the back gives the level order without
    // recursion. With roots A and B and a child A1 the order is A, B, A1.
    while (!offen.isEmpty()) {
        QTreeWidgetItem* k = offen.takeFirst();
        if (schluesselVon(k) == schluessel)
            return k;
        for (int i = 0; i < k->childCount(); ++i)
            offen << k->child(i);
    }
    return nullptr;
}

// Type and unescaped value of the object's first naming part ("OU", "7b, Gruppe").
AdsRdn erstesRdn(const AdsObjekt& o)
{
    QList<AdsRdn> teile;
    // The value taken from the parsed DN is unescaped, so it suits messages and prompts but must
    // be escaped again before it goes back into a DN.
    if (AdsDnZerlegen(o.DistinguishedName(), teile) && !teile.isEmpty())
        return teile.first();
    // Fallback when the DN cannot be split: the text up to the first '=' is the type, everything
    // after it the value, so "CN=a=b" gives "CN" and "a=b". A name without '=' becomes the type
    // with an empty value. No unescaping is done on this way.
    const QString name = o.Name();
    return {name.section(QLatin1Char('='), 0, 0), name.section(QLatin1Char('='), 1)};
}

// The prompt ended without a name: its cancel button, the window frame, no input.
// The path of the object chosen in the tree; empty while the tree is being
// read, and after the message when none is chosen.
QString gewaehlterPfad(const frmMain& f)
{
    // Returns silently while the tree is being read; the caller sees the same empty path as after
    // the message and simply stops.
    if (f.liestBaum())
        return {};
    // Trimming serves only the emptiness test. The path is handed back as it stands in the field,
    // because it is compared with node keys later.
    const QString pfad = f.txtContainer->text();
    if (pfad.trimmed().isEmpty()) {
        Meldung(kObjektAnklicken, MB::Information, kKeinObjekt);
        return {};
    }
    return pfad;
}

// False after the message when the object of the path cannot be bound.
bool objektGefunden(const AdsObjekt& o, const QString& pfad)
{
    // Expects the result of a bind made just before. The bind's error state is still there while
    // the message is shown and is cleared afterwards, since the callers return at once on false.
    if (o.gueltig())
        return true;
    Meldung(QStringLiteral("Kann Objekt ") + pfad + QStringLiteral(" nicht finden!"), MB::Critical,
            QStringLiteral("Objekt auswählen"));
    AdsFehlerLoeschen();
    return false;
}

// The user nodes of a subtree, its own node included.
int userKnoten(const QTreeWidgetItem* k)
{
    // The comparison yields 0 or 1 for the node itself, then the children add their own sums. An
    // OU with two user nodes and a sub-OU holding one more gives 0 + 2 + 1 = 3. What counts is the
    // picture key stored in the node; the directory is not asked.
    int n = k->data(0, Baumrolle::Bild).toString() == u"User";
    for (int i = 0; i < k->childCount(); ++i)
        n += userKnoten(k->child(i));
    return n;
}

// letzteAbgebrochen reports on the most recent prompt, so this has to be called right after the
// frmInputbox::fragen whose answer is passed in, before another prompt opens. An answer of blanks
// alone counts as cancelled too.
bool eingabeAbgebrochen(const QString& antwort)
{
    return frmInputbox::letzteAbgebrochen() || antwort.trimmed().isEmpty();
}

// Ignores case, unlike the exact comparisons with u"user" or u"organizationalUnit" elsewhere here.
// b has to be Latin-1 text.
bool gleicheKlasse(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Why the object must not be renamed or deleted: the domain root, or what the
// directory keeps for itself; empty when it may.
QString sperreVon(const QString& pfad)
{
    // The root is recognised in whatever case the path is written. The emptiness test comes first
    // because an unset naming context says nothing about the path. Everything else is left to
    // LoeschSperre, whose text is passed on unchanged; callers put it into their message and take
    // an empty string as permission.
    if (!Modul.DefaultNamingContext.isEmpty() &&
        pfad.compare(Modul.DefaultNamingContext, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Stammcontainer der Domäne");
    return LoeschSperre(pfad);
}

// Sets the text of the child widget with this object name, where T is the widget class and needs a
// setText. A missing window, an unknown name or a child of another class is passed over silently.
template <class T> void setzen(QWidget* fenster, const char* name, const QString& text)
{
    if (!fenster)
        return;
    if (T* w = fenster->findChild<T*>(QLatin1String(name)))
        w->setText(text);
}

} // namespace

// ---------------------------------------------------------------- tree events

void frmMain::baumereignisseVerbinden()
{
    // The lambda drops node and column: tree1_DblClick goes by the tree's current item through
    // auswahlBinden.
    connect(tree1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { tree1_DblClick(); });
    // The right button neither selects nor opens Qt's own menu: the popup is
    // chosen on its release, by the node selected before.
    tree1->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse events of a scroll area arrive at its viewport, so a filter on tree1 itself would miss
    // them. The filter on txtContainer serves the double click that starts the developer check.
    tree1->viewport()->installEventFilter(this);
    txtContainer->installEventFilter(this);
}

// Decides for the two watched widgets whether an event ends here: true swallows it, false lets the
// widget handle it as usual. Left and middle clicks in the tree therefore keep Qt's normal
// behaviour.
bool frmMain::baumereignisFiltern(QObject* objekt, QEvent* e)
{
    if (tree1 && objekt == tree1->viewport()) {
        const QEvent::Type t = e->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease) {
            // The cast is valid because t has just been checked to be one of the three mouse
            // button types.
            if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
                return false;
            // The popup belongs to the release. Press and double click of the right button are
            // swallowed below without action; if they got through, the tree could move the
            // selection before the popup is chosen.
            if (t == QEvent::MouseButtonRelease)
                tree1_RechtsKlick();
            return true;
        }
        return false;
    }
    // Swallowing the double click also keeps the line edit from selecting the word under the
    // cursor.
    if (objekt == txtContainer && e->type() == QEvent::MouseButtonDblClick) {
        txtContainer_Pruefen();
        return true;
    }
    return false;
}

// Common first step of double click and right click: copies the current node's key into
// txtContainer, binds that path and returns the object's class. The result is empty when no node
// is current, in which case the field keeps its text, or when the object cannot be bound.
QString frmMain::auswahlBinden()
{
    QTreeWidgetItem* k = tree1->currentItem();
    if (!k)
        return {};
    txtContainer->setText(schluesselVon(k));
    AdsFehlerLoeschen();
    AdsObjekt o = AdsBinden(txtContainer->text());
    // The class is read before the second clearing. An object that cannot be bound, perhaps
    // deleted since the tree was read, is no error here: it gives an empty class and leaves no
    // error state behind.
    const QString klasse = o.gueltig() ? o.Class() : QString();
    AdsFehlerLoeschen();
    return klasse;
}

// For a node that is not a user the double click still has the effect of auswahlBinden: its path
// lands in txtContainer, but no window opens.
void frmMain::tree1_DblClick()
{
    if (auswahlBinden() == u"user")
        FensterZeigen(QStringLiteral("frmUserEditieren"));
}

// Picks the popup by the class the directory reports now, not by the picture in the tree. The
// names have to match those in PopupMenues(). For another class, or when binding failed, name
// stays empty.
void frmMain::tree1_RechtsKlick()
{
    const QString klasse = auswahlBinden();
    QString name;
    if (klasse == u"user")
        name = QStringLiteral("MenuPopUpUser");
    else if (klasse == u"organizationalUnit")
        name = QStringLiteral("MenuPopUpOU");
    else if (klasse == u"domainDNS")
        name = QStringLiteral("MenuPopUpDomain");
    // popup() returns at once, unlike exec(), so this handler has finished by the time an entry is
    // chosen. A null result shows nothing.
    if (QMenu* p = Popup(name))
        p->popup(QCursor::pos());
}

// Shows in three successive messages what the path helpers make of the field's content. The text
// is read once beforehand, so all three work on the same input even if the field changes while a
// message is open.
void frmMain::txtContainer_Pruefen()
{
    const QString text = txtContainer->text();
    Meldung(ContainerpfadAusDN(text));
    Meldung(KlasseAusADsPath(text));
    Meldung(KlasseAusDN(text));
}

// ---------------------------------------------------------------- registration

void frmMain::baumoperationenEintragen()
{
    // The registered functions outlive this call and may be run when the window no longer exists.
    // They hold a QPointer instead of a bare this, so a call after the window's destruction does
    // nothing.
    const QPointer<frmMain> w(this);
    // Turns a member function into a callable without parameters. The inner lambda copies w and f,
    // so nothing in it refers to this local scope.
    auto op = [w](void (frmMain::*f)()) {
        return [w, f] {
            if (w)
                (w.data()->*f)();
        };
    };
    // These five operations need no further window and count as available as soon as they are
    // entered.
    BefehlsoperationEintragen(QStringLiteral("OU_Anlegen"), op(&frmMain::OU_Anlegen));
    BefehlsoperationEintragen(QStringLiteral("User_Suchen"), op(&frmMain::User_Suchen));
    BefehlsoperationEintragen(QStringLiteral("Objekt_Loeschen"), op(&frmMain::Objekt_Loeschen));
    BefehlsoperationEintragen(QStringLiteral("Objekt_Umbenennen"), op(&frmMain::Objekt_Umbenennen));
    BefehlsoperationEintragen(QStringLiteral("Container_Verschieben"), op(&frmMain::Container_Verschieben));
    // The third argument ties the operation to a window: BefehlsoperationBekannt reports it as
    // available only while that kind of window is known, because the operation cannot do its work
    // without it.
    BefehlsoperationEintragen(QStringLiteral("StandardcontainerSetzen"), op(&frmMain::StandardcontainerSetzen),
                              QStringLiteral("frmEinstellungen"));
    BefehlsoperationEintragen(QStringLiteral("User_Versetzen"), op(&frmMain::User_Versetzen),
                              QStringLiteral("frmKlassenOU_Auswahl"));
}

// An empty function is the signal to remove the entry. Taking out a name that is not registered
// has no effect, so the call may be repeated.
void frmMain::baumoperationenAustragen()
{
    for (const char* name : kOperationen)
        BefehlsoperationEintragen(QString::fromLatin1(name), {});
}

// Empties the tree without repainting in between. clear() deletes the nodes, so node pointers
// taken earlier are invalid afterwards and have to be looked up again by key.
void frmMain::ClearTreeViewNodes(QTreeWidget* baum)
{
    if (!baum)
        return;
    // The earlier state is restored rather than switched on: a caller that has already suspended
    // updates keeps them suspended.
    const bool vorher = baum->updatesEnabled();
    baum->setUpdatesEnabled(false);
    baum->clear();
    baum->setUpdatesEnabled(vorher);
}

// ---------------------------------------------------------------- operations

void frmMain::OU_Anlegen()
{
    // Asks for name and description, creates the OU below the path in txtContainer, reads the tree
    // again and opens the parent's node. Nothing is written to the directory before both prompts
    // have been answered.
    if (liestBaum())
        return;
    const QString container = txtContainer->text();
    if (container.trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst den gewünschten Platz(OU) im Baum anklicken!"), MB::Information,
                kKeinObjekt);
        return;
    }
    AdsFehlerLoeschen();
    // The bind merely checks that the container exists, so the user is told before typing a name.
    // OuAnlegen gets the path, not this object.
    AdsObjekt c = AdsBinden(container);
    if (!c.gueltig()) {
        Meldung(QStringLiteral("Kann Container ") + container + QStringLiteral(" nicht finden!"), MB::Critical,
                QStringLiteral("Container auswählen"));
        AdsFehlerLoeschen();
        return;
    }
    const QString name = frmInputbox::fragen(QStringLiteral("OU in: ") + container,
                                             QStringLiteral("Name der anzulegenden OU:"), {}, {}, this);
    if (eingabeAbgebrochen(name)) {
        Meldung(QStringLiteral("Anlage OU abgebrochen!"), MB::Information, kAbbruchGedrueckt);
        return;
    }
    // For the caption of the second prompt only. It holds the name unescaped and is not what the
    // directory receives.
    const QString rdn = QStringLiteral("OU=") + name;
    // Today's date is part of the proposed text. A description that has been emptied counts as
    // cancelled through eingabeAbgebrochen, so an OU cannot be created here without one.
    const QString beschreibung = frmInputbox::fragen(
        QStringLiteral("OU ") + rdn, QStringLiteral("Beschreibung der anzulegenden OU:"), {},
        QStringLiteral("Angelegt von Kavrilon 2023 am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
        this);
    if (eingabeAbgebrochen(beschreibung)) {
        Meldung(QStringLiteral("Anlage OU abgebrochen!"), MB::Information, kAbbruchGedrueckt);
        return;
    }
    // Checked a second time because a reading of the tree may have begun while the prompts were
    // open.
    if (liestBaum())
        return;
    // The name is escaped for the directory: "7b, Gruppe" is one OU.
    const QString ergebnis = OuAnlegen(container, name, beschreibung);
    AdsFehlerLoeschen();
    // OuAnlegen reports success as the text "OK"; another text is the reason and is shown as it
    // is. In that case the tree is not read again.
    if (ergebnis != u"OK") {
        Meldung(QStringLiteral("OU ") + name + QStringLiteral(" konnte nicht angelegt werden:\r\n") + ergebnis,
                MB::Critical, QStringLiteral("OU anlegen"));
        return;
    }
    // The reload has to come before the search, as it replaces the nodes. If the container's key
    // is not found afterwards, the selection stays as the reload left it.
    AD_NeuEinlesen();
    // The reload emptied the tree: the container's node is selected again and opened.
    if (QTreeWidgetItem* k = knotenSuchen(tree1, container)) {
        tree1->setCurrentItem(k);
        k->setExpanded(true);
    }
}

// Searches the directory, not the tree. The path found goes into txtContainer, where the other
// operations read it, while the tree's selection stays where it was.
void frmMain::User_Suchen()
{
    const QString name = frmInputbox::fragen(QStringLiteral("Suche eines Users im Active Directory"),
                                             QStringLiteral("Name des zu suchenden Benutzers:"),
                                             QStringLiteral("Es genügt ein Teil des Benutzernamens - Wildcards (*) "
                                                            "sind erlaubt"),
                                             {}, this);
    if (eingabeAbgebrochen(name))
        return;
    const QString pfad = FindUser(name);
    // Both the special value and an empty path mean that there was no hit.
    if (pfad == UserNichtGefunden || pfad.isEmpty()) {
        Meldung(QStringLiteral("User nicht gefunden!"));
        return;
    }
    txtContainer->setText(pfad);
    AdsFehlerLoeschen();
    AdsObjekt o = AdsBinden(pfad);
    // Class and validity are read before the error state is cleared. If the hit is not a user, the
    // field keeps its path but the edit window stays closed.
    const bool istUser = o.gueltig() && o.Class() == u"user";
    AdsFehlerLoeschen();
    if (istUser)
        FensterZeigen(QStringLiteral("frmUserEditieren"));
}

// Order of the steps: path, domain root, existence, lock, question, deletion, then the tree. After
// a complete deletion the node alone is taken out of the tree; after a failure the whole tree is
// read again, because its state is then uncertain.
void frmMain::Objekt_Loeschen()
{
    const QString pfad = gewaehlterPfad(*this);
    if (pfad.isEmpty())
        return;
    AdsFehlerLoeschen();
    AdsObjekt o = AdsBinden(pfad);
    // An exact match gets this milder message, before the test whether the object could be bound.
    // The root written in another case gets past here and is stopped by sperreVon further down.
    if (pfad == Modul.DefaultNamingContext) {
        Meldung(QStringLiteral("Sie sollten die Root-Domäne besser nicht löschen!\r\n;-)"), MB::Information,
                QStringLiteral("Löschen abgebrochen"));
        return;
    }
    if (!objektGefunden(o, pfad))
        return;
    const QString klasse = o.Class();
    const AdsRdn rdn = erstesRdn(o);
    // Unescaped and for messages only, for example "OU=7b, Gruppe". The deletion itself works with
    // pfad.
    const QString name = rdn.typ + QLatin1Char('=') + rdn.wert;
    // What the directory keeps for itself is refused before the question.
    const QString sperre = sperreVon(pfad);
    if (!sperre.isEmpty()) {
        Meldung(QStringLiteral("Das Objekt:\r\n") + name + QStringLiteral(" (") + klasse +
                    QStringLiteral(")\r\nkann nicht gelöscht werden: ") + sperre + QLatin1Char('!'),
                MB::Critical, QStringLiteral("Löschen abgebrochen"));
        AdsFehlerLoeschen();
        return;
    }
    // An OU gets a question that names the loss of everything below it; other classes are shown
    // with their class name instead.
    const QString frage =
        klasse == u"organizationalUnit"
            ? QStringLiteral("Wollen Sie die OU:\r\n") + name +
                  QStringLiteral("\r\nwirklich löschen?\r\nEs werden dabei alle Untercontainer und enthaltenen "
                                 "Objekte mit gelöscht!")
            : QStringLiteral("Wollen Sie das Objekt:\r\n") + name + QStringLiteral(" (") + klasse +
                  QStringLiteral(")\r\nwirklich löschen?");
    if (!EndgueltigLoeschenBestaetigt(frage)) {
        Meldung(QStringLiteral("Löschen abgebrochen"), MB::Information, QStringLiteral("Abbruch"));
        return;
    }
    // The confirmation was open for a while, so a reading of the tree may have begun meanwhile.
    if (liestBaum())
        return;
    // Used for every class, not just containers. False can also mean that part of the subtree is
    // already gone.
    const bool geloescht = ContainerLoeschen(pfad);
    AdsFehlerLoeschen();
    if (!geloescht) {
        // Part of the subtree may be gone: the tree shows the directory as it is now.
        AD_NeuEinlesen();
        // pfad was the key before the reload and still finds the node if the object has survived.
        // If it has not, the field takes the key of whatever node is current, or becomes empty, so
        // it does not go on pointing at the deleted object.
        if (QTreeWidgetItem* k = knotenSuchen(tree1, pfad)) {
            tree1->setCurrentItem(k);
            txtContainer->setText(pfad);
        } else {
            txtContainer->setText(schluesselVon(tree1->currentItem()));
        }
        Meldung(QStringLiteral("Das Objekt:\r\n") + name +
                    QStringLiteral("\r\nkonnte nicht oder nicht vollständig gelöscht werden.\r\n"
                                   "Der Active-Directory-Baum wurde neu eingelesen."),
                MB::Critical, QStringLiteral("Löschen fehlgeschlagen"));
        return;
    }
    // The users are counted while the node still has its children, hence before delete. With a
    // counter of 120 and 25 user nodes in the subtree 95 remain; max keeps the counter from
    // falling below 0. If the node is not in the tree, counter and display stay as they are.
    if (QTreeWidgetItem* k = knotenSuchen(tree1, pfad)) {
        // The user count loses the users that went with the node (a count
        // held at the read's limit stays, the true one is not known).
        if (Modul.UserZaehler < std::numeric_limits<qint16>::max())
            Modul.UserZaehler = std::max(0, Modul.UserZaehler - userKnoten(k));
        useranzahlZeigen();
        // Deleting a QTreeWidgetItem takes it out of the tree together with its children; k and
        // pointers to nodes below it are invalid from here on.
        k->setExpanded(false);
        delete k;
    }
    // The deleted path must not remain as the target of the next operation. The field is emptied
    // first and then filled from the node that is current after the removal; with no node left it
    // stays empty.
    txtContainer->clear();
    if (QTreeWidgetItem* naechster = tree1->currentItem()) {
        naechster->setExpanded(false);
        txtContainer->setText(schluesselVon(naechster));
    }
}

// Has no store of its own for the setting: it writes the path into the settings window and presses
// that window's save button.
void frmMain::StandardcontainerSetzen()
{
    const QString pfad = txtContainer->text();
    const QString leer = QStringLiteral("Bitte erst das gewünschte Containerobjekt im Baum anklicken!");
    if (pfad.trimmed().isEmpty()) {
        Meldung(leer, MB::Information, kKeinObjekt);
        return;
    }
    // Only a place users can live in: an OU, a container or the domain root.
    AdsFehlerLoeschen();
    AdsObjekt o = AdsBinden(pfad);
    // An object that cannot be bound has an empty class, fails the three comparisons below and
    // leads to the same message as an unsuitable one.
    const QString klasse = o.gueltig() ? o.Class() : QString();
    AdsFehlerLoeschen();
    if (!gleicheKlasse(klasse, "organizationalUnit") && !gleicheKlasse(klasse, "container") &&
        !gleicheKlasse(klasse, "domainDNS")) {
        Meldung(leer, MB::Information, kKeinObjekt);
        return;
    }
    if (Meldung(pfad + QStringLiteral(" als Standardcontainer für User verwenden?"), MB::YesNo | MB::Question,
                QStringLiteral("Übernehmen")) != MB::AntwortYes)
        return;
    const QString name = QStringLiteral("frmEinstellungen");
    // The window is shown first and then fetched by name. If it does not open, nothing is changed
    // and the setting keeps its old value.
    if (!FensterZeigen(name))
        return;
    QWidget* w = FensterHolen(name);
    if (!w)
        return;
    setzen<QLineEdit>(w, "txtUserOU", pfad);
    // The settings window saves everything as its own save button does.
    if (auto* speichern = w->findChild<QAbstractButton*>(QStringLiteral("cmdSpeichern")))
        speichern->click();
}

// Renames the object under its parent and then corrects the existing nodes instead of reading the
// tree again. Selection and opened branches are thus kept, but the keys of the whole subtree have
// to be rewritten, because the old name is part of them.
void frmMain::Objekt_Umbenennen()
{
    const QString pfad = gewaehlterPfad(*this);
    if (pfad.isEmpty())
        return;
    AdsFehlerLoeschen();
    AdsObjekt o = AdsBinden(pfad);
    if (!objektGefunden(o, pfad))
        return;
    const AdsRdn rdn = erstesRdn(o);
    // The value without its type is shown in the messages and proposed in the prompt. The type is
    // kept apart and put back in front later, so the user can change the name but not turn "OU="
    // into something else.
    const QString kurz = rdn.wert;
    const QString praefix = rdn.typ + QLatin1Char('=');
    const QString sperre = sperreVon(pfad);
    if (!sperre.isEmpty()) {
        Meldung(QStringLiteral("Das Objekt ") + kurz + QStringLiteral(" kann nicht umbenannt werden: ") + sperre +
                    QLatin1Char('!'),
                MB::Critical, QStringLiteral("AD-Objekt umbenennen"));
        AdsFehlerLoeschen();
        return;
    }
    // Parent path and old DN are read before the move. Afterwards the object has another name, and
    // the old DN is still needed to recognise the keys of the nodes below it.
    const QString elternPfad = o.Parent();
    const QString alterDn = o.DistinguishedName();
    if (Meldung(QStringLiteral("Wollen Sie das Objekt ") + kurz + QStringLiteral(" wirklich umbenennen?"),
                MB::YesNo | MB::Question, QStringLiteral("AD-Objekt umbenennen")) != MB::AntwortYes)
        return;
    const QString neu = frmInputbox::fragen(QStringLiteral("Objekt ") + kurz + QStringLiteral(" umbenennen"),
                                            QStringLiteral("Neuer Name:"), {}, kurz, this);
    if (eingabeAbgebrochen(neu)) {
        Meldung(QStringLiteral("Umbenennen abgebrochen!"), MB::Information, kAbbruchGedrueckt);
        return;
    }
    // An unchanged name ends without a message. The comparison is case-sensitive, so changing "7b"
    // into "7B" does go to the directory.
    if (neu == kurz || liestBaum())
        return;
    AdsFehlerLoeschen();
    // ADSI renames by moving: MoveHere on the parent takes the object under the same parent with a
    // new first part. The new name is escaped because the comma in "7b, Gruppe" would otherwise
    // end the naming part. umbenannt stays invalid when the parent cannot be bound.
    AdsObjekt eltern = AdsBinden(elternPfad);
    AdsObjekt umbenannt;
    if (eltern.gueltig())
        umbenannt = eltern.MoveHere(pfad, praefix + AdsDnEscapen(neu));
    // Three ways to fail, and the message takes its text from the object that knows the reason:
    // the parent if it could not be bound, the parent again if MoveHere reported an error,
    // otherwise the returned object.
    if (!eltern.gueltig() || eltern.Fehlernummer() != AdsHr::OK || !umbenannt.gueltig()) {
        const AdsFehler f = !eltern.gueltig() ? eltern.Fehler()
                            : eltern.Fehlernummer() != AdsHr::OK ? eltern.Fehler()
                                                                 : umbenannt.Fehler();
        Meldung(QStringLiteral("Das Objekt ") + kurz + QStringLiteral(" konnte nicht in ") + neu +
                    QStringLiteral(" umbenannt werden:\r\n") + f.text,
                MB::Critical, QStringLiteral("AD-Objekt umbenennen"));
        AdsFehlerLoeschen();
        return;
    }
    // The node's key is the path the directory gives the renamed object; the
    // nodes below it follow the new name too.
    const QString neuerPfad = umbenannt.ADsPath();
    const QString neuerDn = umbenannt.DistinguishedName();
    // The tree still has the old key, so the search uses the old path. An object without a node
    // there, such as a hit of User_Suchen that the tree does not show, is renamed all the same and
    // needs no correction.
    QTreeWidgetItem* k = knotenSuchen(tree1, pfad);
    if (!k)
        return;
    // The label gets the name as typed, while the key below is the directory's own spelling
    // including the escapes.
    k->setText(0, praefix + neu);
    k->setData(0, Baumrolle::Schluessel, neuerPfad);
    QList<QTreeWidgetItem*> offen;
    for (int i = 0; i < k->childCount(); ++i)
        offen << k->child(i);
    // The leading comma makes the match begin at the border of a naming part, so a longer name
    // that merely ends with the same characters is not taken for a child.
    const QString alteEndung = QLatin1Char(',') + alterDn;
    // Goes through the descendants on all levels; the renamed node itself already has its new key.
    // If one of the two DNs could not be read, the loop does not start and the keys below stay as
    // they are.
    while (!offen.isEmpty() && !alterDn.isEmpty() && !neuerDn.isEmpty()) {
        QTreeWidgetItem* kind = offen.takeFirst();
        const QString schluessel = schluesselVon(kind);
        if (schluessel.endsWith(alteEndung, Qt::CaseInsensitive))
            kind->setData(0, Baumrolle::Schluessel, schluessel.chopped(alterDn.size()) + neuerDn);
        for (int i = 0; i < kind->childCount(); ++i)
            offen << kind->child(i);
    }
}

// Checks that the field names a user and hands over to the picker for the class OU, which does the
// rest. Its opener is called by name through the meta-object system, so it has to stay invokable
// with exactly these parameter types; the direct connection runs it before this method returns.
void frmMain::User_Versetzen()
{
    const QString pfad = txtContainer->text();
    if (pfad.trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst das gewünschte Userobjekt im Baum anklicken!"), MB::Information,
                QStringLiteral("Kein User angewählt!"));
        return;
    }
    AdsFehlerLoeschen();
    AdsObjekt o = AdsBinden(pfad);
    // Validity is tested first, so the class is not asked of an unbound object. Both cases give
    // the same message.
    if (!o.gueltig() || o.Class() != u"user") {
        Meldung(QStringLiteral("Gewähltes Objekt muss ein User sein!"), MB::Critical,
                QStringLiteral("Versetzen nicht möglich"));
        AdsFehlerLoeschen();
        return;
    }
    AdsFehlerLoeschen();
    // The picker's own opener fills its working record, asks and shows it.
    if (QWidget* w = FensterHolen(QStringLiteral("frmKlassenOU_Auswahl")))
        QMetaObject::invokeMethod(w, "oeffnen", Qt::DirectConnection, Q_ARG(QString, o.ADsPath()),
                                  Q_ARG(bool, false));
}

// Moves the content of the OU in txtContainer to a container chosen in frmDirectoryAuswahl. The
// method waits in a loop of its own until a target has been chosen or the picker has gone, and
// events keep running meanwhile. After every wait or question it has to check again whether the
// windows still exist.
void frmMain::Container_Verschieben()
{
    if (liestBaum())
        return;
    // Copied at the start: the main window stays usable during the wait, and another click in its
    // tree would change the field but must not change the source.
    const QString quelle = txtContainer->text();
    if (quelle.trimmed().isEmpty()) {
        Meldung(kObjektAnklicken, MB::Information, kKeinObjekt);
        return;
    }
    // The move's own caller name: the take-over button then writes into no
    // other window's field (the one that opened the picker last).
    Modul.AufrufendesFormular = QStringLiteral("Container_Verschieben");
    frmDirectoryAuswahl& auswahl = Form<frmDirectoryAuswahl>();
    auswahl.zeigen();
    // The picker's tree takes a current node when it is shown, which writes
    // the field; only a choice made after this counts.
    QCoreApplication::processEvents();
    // Becomes null when the picker is destroyed, which can happen during the waiting loop or a
    // question below.
    const QPointer<frmDirectoryAuswahl> picker(&auswahl);
    if (!picker)
        return;
    // Gives the tree a current node before the field is emptied. A first node that became current
    // later on its own would write the field and pass for a choice.
    if (!auswahl.tree1->currentItem() && auswahl.tree1->topLevelItemCount() > 0)
        auswahl.tree1->setCurrentItem(auswahl.tree1->topLevelItem(0));
    // An empty field is what the loop waits on, so this has to come after the step above, which
    // can fill it.
    auswahl.txtContainer->clear();
    auswahl.lblInfo->setText(QStringLiteral("Containerinhalt:") + quelle + QStringLiteral(" verschieben nach..."));
    auswahl.cmdUebernehmen->setText(QStringLiteral("Containerinhalt verschieben"));
    auswahl.lblObjekt->setText(QStringLiteral("Ziel:"));
    auswahl.lblHeader->setText(QStringLiteral("Zielcontainer auswählen:"));

    // Wait for a node clicked in the picker; the main window and the other
    // windows stay usable. Closing the picker without a choice ends the move.
    const QPointer<frmMain> selbst(this);
    // The picker counts as open while the object exists, is still the one registered under its
    // name and is visible. A window that has merely been hidden is thus treated as closed.
    auto offen = [&picker] {
        return picker && FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")) == picker.data() &&
               picker->isVisible();
    };
    // WaitForMoreEvents sleeps until some event arrives. The timer supplies one about every 50 ms,
    // so the conditions of the loop are tested again even when the user does nothing.
    QTimer wecker;
    wecker.start(50);
    while (offen() && picker->txtContainer->text().trimmed().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // selbst comes first because m_entlaedt is a member of this window and must not be read
        // after its destruction.
        if (!selbst || m_entlaedt)
            return;
    }
    wecker.stop();
    // The loop ends for two reasons. This test tells the closed picker from the choice that has
    // been made, and past it picker can be used.
    if (!offen()) {
        Meldung(QStringLiteral("Kein Zielcontainer gewählt - Containerinhalt von ") + quelle +
                    QStringLiteral(" nicht verschoben!"),
                MB::Information, QStringLiteral("Objekt verschieben"));
        return;
    }
    // Taken before the question, because the picker may be closed or clicked again while the
    // message is open.
    const QString ziel = picker->txtContainer->text().trimmed();
    if (Meldung(QStringLiteral("Wollen Sie den Container ") + quelle + QStringLiteral(" wirklich verschieben?"),
                MB::YesNo | MB::Question, QStringLiteral("Objekt verschieben")) != MB::AntwortYes) {
        // Tested again: the user may have closed the picker while the question was open.
        if (picker)
            FensterRegister::entladen(picker.data());
        return;
    }
    // The question ran its own event loop, so the window may be gone. Again the pointer is tested
    // before a member function is called.
    if (!selbst || liestBaum())
        return;
    AdsFehlerLoeschen();
    AdsObjekt q = AdsBinden(quelle);
    // Only an OU is accepted as source. A source that can no longer be bound gives false as well
    // and leads to the same message.
    const bool istOu = q.gueltig() && q.Class() == u"organizationalUnit";
    AdsFehlerLoeschen();
    if (!istOu) {
        Meldung(QStringLiteral("Quelle der Verschiebeaktion kann nur eine Organisationseinheit (OU) sein!"),
                MB::Critical, QStringLiteral("Verschieben nicht möglich"));
        return;
    }
    // The domain root comes from the picker as a bare DN: "LDAP://" goes in front.
    const QStringList uebrig = ContainerinhaltVerschieben(quelle, ziel);
    AdsFehlerLoeschen();
    // The picker goes before the tree is read again, and only if it still exists.
    if (picker)
        FensterRegister::entladen(picker.data());
    // Also needed when objects were left behind, since the others may have moved and the tree
    // would show them in their old place.
    AD_NeuEinlesen();
    if (uebrig.isEmpty()) {
        Meldung(QStringLiteral("Containerinhalt verschoben!"));
        return;
    }
    // uebrig lists what could not be moved. One entry gives "1 Objekt konnte nicht", three give "3
    // Objekte konnten nicht".
    Meldung(QStringLiteral("Containerinhalt verschoben!\r\n") + QString::number(uebrig.size()) +
                (uebrig.size() == 1 ? QStringLiteral(" Objekt konnte nicht verschoben werden.")
                                    : QStringLiteral(" Objekte konnten nicht verschoben werden.")),
            MB::Exclamation);
}
