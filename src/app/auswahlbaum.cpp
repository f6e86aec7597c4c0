#include "app/auswahlbaum.h"

#include "app/fenster.h"
#include "app/frmGeduld.h"
#include "app/gruppenauswahl.h"
#include "app/hauptbilder.h"
#include "app/verzeichnisbaum.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <utility>

namespace {

// The tick a node had when the program last set or read it; a check event
// is a box whose state differs from it.
constexpr int kHakenGemerkt = Qt::UserRole + 20;

frmGeduld* wartefenster()
{
    return qobject_cast<frmGeduld*>(FensterRegister::finden(QStringLiteral("frmGeduld")));
}

// A progress value inside the bar's range (a value outside would be ignored).
void balkenSetzen(QProgressBar* balken, int wert)
{
    if (balken)
        balken->setValue(qBound(balken->minimum(), wert, balken->maximum()));
}

// The RootDSE of the domain Modul.Domaene names; of the logged-on user's
// domain when none is named or the domain is found automatically.
QString rootDsePfad()
{
    if (Modul.AutoErkennung || Modul.Domaene.trimmed().isEmpty())
        return QStringLiteral("LDAP://RootDSE");
    return QStringLiteral("LDAP://") + Modul.Domaene + QStringLiteral("/RootDSE");
}

} // namespace

Auswahlbaum::Auswahlbaum(QWidget* eltern, AuswahlbaumOptionen optionen)
    : QTreeWidget(eltern), m_opt(std::move(optionen))
{
    setObjectName(QStringLiteral("tree1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* k, int spalte) {
        // Only a change of the box counts; texts and pictures set by the
        // program do not, nor ticks set while the tree is filled.
        if (m_still || spalte != 0)
            return;
        const bool an = k->checkState(0) == Qt::Checked;
        if (k->data(0, kHakenGemerkt).toBool() == an)
            return;
        tree1_NodeCheck(k);
    });
}

QString Auswahlbaum::schluessel(const QTreeWidgetItem* knoten)
{
    return knoten ? knoten->data(0, Baumrolle::Schluessel).toString() : QString();
}

QString Auswahlbaum::programmdatei(const QString& relativ) const
{
    return ProgrammUnterpfad(relativ);
}

void Auswahlbaum::titelZeigen(const QString& text)
{
    if (m_opt.titel)
        m_opt.titel(text);
}

void Auswahlbaum::gruppenAnkreuzbar()
{
    QListWidget* liste = m_opt.gruppenliste;
    if (!liste)
        return;
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* e = liste->item(i);
        if (e->data(Qt::CheckStateRole).isValid())
            continue;
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        e->setCheckState(Qt::Unchecked);
    }
}

void Auswahlbaum::gruppenEinlesen(const std::function<void(int, const QString&)>& jeGruppe)
{
    QListWidget* liste = m_opt.gruppenliste;
    if (!liste)
        return;
    const QStringList gruppen = DomaenenGruppen(Modul.Domaene);
    liste->clear();
    if (!m_opt.ersterGruppeneintrag.isEmpty())
        liste->addItem(m_opt.ersterGruppeneintrag);
    int anzahl = 0;
    for (const QString& g : gruppen) {
        ++anzahl;
        if (jeGruppe)
            jeGruppe(anzahl, g);
        liste->addItem(g);
        QCoreApplication::processEvents();
    }
    gruppenAnkreuzbar();
}

void Auswahlbaum::AD_Einlesen(const QString& Dom)
{
    Q_UNUSED(Dom) // the domain is always Modul.Domaene
    titelZeigen(m_opt.textLesen);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zurueck = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    if (Modul.Useranzahl < 4)
        Modul.Useranzahl = m_opt.useranzahlUntergrenze;
    titelZeigen(m_opt.textVerbinden + Modul.Domaene);
    if (m_opt.fortschritt)
        m_opt.fortschritt->setRange(1, qMax(1, Modul.Useranzahl));
    // The wait window's bar has the same range as the window's own.
    if (frmGeduld* g = m_opt.wartefenster ? wartefenster() : nullptr)
        g->ProgressBar1->setRange(1, qMax(1, Modul.Useranzahl));

    if (m_opt.gruppenliste) {
        titelZeigen(m_opt.textGruppen);
        gruppenEinlesen([this](int anzahl, const QString&) {
            balkenSetzen(m_opt.fortschritt, anzahl);
            if (frmGeduld* g = m_opt.wartefenster ? wartefenster() : nullptr)
                g->lblAusgabe->repaint();
        });
    } else if (!m_opt.textGruppen.isEmpty()) {
        titelZeigen(m_opt.textGruppen);
    }

    if (m_opt.fortschritt)
        m_opt.fortschritt->setRange(1, qMax(1, Modul.Useranzahl));
    {
        const QScopedValueRollback still(m_still, true);
        clear();
    }
    Modul.ObjektZaehler = 0;

    AdsFehlerLoeschen();
    AdsObjekt rootDse = AdsBinden(rootDsePfad());
    const QString dn =
        rootDse.gueltig() ? rootDse.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
    AdsFehlerLoeschen();
    if (!dn.isEmpty()) {
        const QString wurzel = m_opt.wurzelDn.isEmpty() ? dn : m_opt.wurzelDn;
        Verzeichnisbaum leser(this);
        leser.bildFuer = BaumBild;
        leser.mitHaken = true;
        {
            const QScopedValueRollback still(m_still, true);
            if (QTreeWidgetItem* k = leser.wurzelAnlegen(wurzel, Modul.Domaene, QStringLiteral("Domaene"))) {
                k->setCheckState(0, Qt::Unchecked);
                k->setExpanded(true);
            }
        }
        ContainerToTree(QStringLiteral("LDAP://") + wurzel, wurzel, BaumBeziehungKind);
    }
    AdsFehlerLoeschen();

    QDir().mkpath(programmdatei(QStringLiteral("Config")));
    speichern();
    gruppenSpeichern();

    if (QWidget* f = window()) {
        f->activateWindow();
        f->repaint();
    }
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

void Auswahlbaum::ContainerToTree(const QString& ADsContainer, const QString& Branch, int Beziehung)
{
    Verzeichnisbaum leser(this);
    leser.bildFuer = BaumBild;
    leser.userZaehlen = false;
    leser.userMitLogin = true;
    leser.mitHaken = true;
    const QStringList knoten = m_opt.knotenKlassen;
    const QStringList oeffnen = m_opt.oeffnenKlassen;
    leser.knotenFuer = [knoten](const QString& k) { return knoten.contains(k); };
    leser.oeffnenFuer = [oeffnen](const QString& k) { return oeffnen.contains(k); };
    // Progress follows the read at most every 25 ms: more often no screen
    // shows it, and each update repaints at once.
    QElapsedTimer seitAnzeige;
    leser.jeObjekt = [this, &seitAnzeige](const QString& name) {
        if (seitAnzeige.isValid() && seitAnzeige.elapsed() < 25)
            return;
        seitAnzeige.start();
        // The counter reaches its ceiling and stays there until the read ends.
        const int wert = qMin<int>(Modul.ObjektZaehler + 1, Modul.Useranzahl);
        balkenSetzen(m_opt.fortschritt, wert);
        if (frmGeduld* g = m_opt.wartefenster ? wartefenster() : nullptr) {
            balkenSetzen(g->ProgressBar1, wert);
            g->ausgabeSetzen(name);
        }
        if (m_opt.titel)
            m_opt.titel(name);
    };
    leser.zwischendurch = [] { QCoreApplication::processEvents(); };
    {
        const QScopedValueRollback still(m_still, true);
        leser.ContainerToTree(ADsContainer, Branch, Beziehung);
    }
    if (Modul.ObjektZaehler > Modul.Useranzahl)
        Modul.ObjektZaehler = qint16(qMin(Modul.Useranzahl, 32767));
}

void Auswahlbaum::kinderSetzen(QTreeWidgetItem* knoten, bool an)
{
    const Qt::CheckState zustand = an ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem* kind = knoten->child(i);
        kind->setCheckState(0, zustand);
        kind->setData(0, kHakenGemerkt, an);
        kinderSetzen(kind, an);
    }
}

void Auswahlbaum::CheckChildren(const QString& SelectedNode, int Ebene)
{
    Q_UNUSED(SelectedNode)
    Q_UNUSED(Ebene)
    if (QTreeWidgetItem* k = currentItem()) {
        const QScopedValueRollback still(m_still, true);
        kinderSetzen(k, true);
    }
}

void Auswahlbaum::unCheckChildren(const QString& SelectedNode, int Ebene)
{
    Q_UNUSED(SelectedNode)
    Q_UNUSED(Ebene)
    if (QTreeWidgetItem* k = currentItem()) {
        const QScopedValueRollback still(m_still, true);
        kinderSetzen(k, false);
    }
}

void Auswahlbaum::tree1_NodeCheck(QTreeWidgetItem* Node)
{
    if (!Node)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString vorher = currentItem() ? currentItem()->text(0) : QString();
    const bool an = Node->checkState(0) == Qt::Checked;
    Node->setData(0, kHakenGemerkt, an);
    setCurrentItem(Node);
    // Not drawn while the tick goes down; drawn once afterwards.
    const bool zeichnen = updatesEnabled();
    setUpdatesEnabled(false);
    if (an)
        CheckChildren(vorher, 1);
    else
        unCheckChildren(vorher, 1);
    setUpdatesEnabled(zeichnen);
    QApplication::restoreOverrideCursor();
}

bool Auswahlbaum::speichern() const
{
    QDir().mkpath(programmdatei(QStringLiteral("Config")));
    return TreeSpeichern(this, programmdatei(m_opt.baumdatei));
}

bool Auswahlbaum::cacheVorhanden() const
{
    return QFileInfo(programmdatei(m_opt.baumdatei)).isFile();
}

bool Auswahlbaum::laden()
{
    if (!cacheVorhanden())
        return false;
    const QScopedValueRollback still(m_still, true);
    const bool ok = TreeLaden(this, programmdatei(m_opt.baumdatei), BaumBild);
    // The ticks read are the ones the next check event compares with.
    std::function<void(QTreeWidgetItem*)> merken = [&](QTreeWidgetItem* k) {
        k->setData(0, kHakenGemerkt, k->checkState(0) == Qt::Checked);
        for (int i = 0; i < k->childCount(); ++i)
            merken(k->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        merken(topLevelItem(i));
    return ok;
}

bool Auswahlbaum::gruppenLaden()
{
    if (!m_opt.gruppenliste || m_opt.gruppendatei.isEmpty())
        return false;
    const bool ok = ListeLaden(m_opt.gruppenliste, programmdatei(m_opt.gruppendatei));
    gruppenAnkreuzbar();
    return ok;
}

bool Auswahlbaum::gruppenSpeichern() const
{
    if (!m_opt.gruppenliste || m_opt.gruppendatei.isEmpty())
        return false;
    QDir().mkpath(programmdatei(QStringLiteral("Config")));
    return ListeSpeichern(m_opt.gruppenliste, programmdatei(m_opt.gruppendatei));
}

QList<QTreeWidgetItem*> Auswahlbaum::angehakteKnoten() const
{
    QList<QTreeWidgetItem*> aus;
    std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) {
        if (k->checkState(0) == Qt::Checked)
            aus << k;
        for (int i = 0; i < k->childCount(); ++i)
            gehen(k->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        gehen(topLevelItem(i));
    return aus;
}
