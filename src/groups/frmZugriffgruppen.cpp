/*
 * Builds one picker dialog and leaves three subclasses to decide who called it, which domain it
 * lists and when it writes back. laden binds to the caller's window and list box, copies that list
 * into lstGewaehlt and fills lstGruppen from the directory; the click handlers then edit
 * lstGewaehlt. Writes to the caller go through aufruferListe, which hands out the list only while
 * the bound window is still the registered one. event calls laden again when the window is raised
 * for a different caller.
 */
#include "groups/frmZugriffgruppen.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "groups/listen.h"
#include "platform/adsi/ads.h"

#include <QEvent>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Callers must give their list box exactly this objectName; otherwise findChild yields nullptr,
// and the picker opens without entries and writes nowhere.
const QString Listenname = QStringLiteral("lstZugriffGruppen");

QListWidget* gruppenliste(QWidget* eltern, const char* name)
{
    auto* l = Benannt(new QListWidget(eltern), name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(220, 260);
    return l;
}

} // namespace

// Builds widgets and connections only. laden is left to the subclass constructors because it calls
// virtual methods that are still pure while this constructor runs.
ZugriffGruppenAuswahl::ZugriffGruppenAuswahl()
{
    setWindowTitle(QStringLiteral("Auswahl der Gruppen"));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Auswahl der Gruppen"));
    Hervorheben(lblHeader, 1.3);
    Farbfeld(lblHeader, QColor(0x2f, 0x4f, 0x7f));
    lblHeader->setContentsMargins(10, 8, 10, 8);

    lstGruppen = gruppenliste(this, "lstGruppen");
    txtGruppe = Textfeld(this, "txtGruppe");
    auto* rechte = new QGroupBox(QStringLiteral("Rechte festlegen:"), this);
    optRead = Option(rechte, "optRead", QString());
    optWrite = Option(rechte, "optWrite", QString(), true);
    optFull = Option(rechte, "optFull", QString());
    optRead->setToolTip(QStringLiteral("Read"));
    optWrite->setToolTip(QStringLiteral("Write"));
    optFull->setToolTip(QStringLiteral("Full"));
    auto* r = new QGridLayout(rechte);
    r->addWidget(new QLabel(QStringLiteral("Zugriffsrecht:"), rechte), 0, 0);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(optRead);
    knoepfe->addWidget(optWrite);
    knoepfe->addWidget(optFull);
    knoepfe->addStretch(1);
    r->addLayout(knoepfe, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Read-Write-Full"), rechte), 1, 1);
    cmdGruppenEinzeln = Benannt(new QPushButton(QStringLiteral("Gruppe übernehmen >> "), this), "cmdGruppenEinzeln");
    lstGewaehlt = gruppenliste(this, "lstGewählt");
    cmdEntfernen = Benannt(new QPushButton(QStringLiteral("<< Gruppe entfernen"), this), "cmdEntfernen");
    cmdSchliessen = Benannt(new QPushButton(QStringLiteral("Fertig -Weiter "), this), "cmdSchliessen");
    cmdZurueck = Benannt(new QPushButton(QStringLiteral(" Zurück"), this), "cmdZurück");

    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Verfügbare Gruppen:"), this));
    links->addWidget(lstGruppen, 1);
    links->addWidget(new QLabel(QStringLiteral("Gewählte Gruppe:"), this));
    links->addWidget(txtGruppe);
    links->addWidget(rechte);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(cmdGruppenEinzeln);
    mitte->addWidget(cmdEntfernen);
    mitte->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Bereits übernommen:"), this));
    rechts->addWidget(lstGewaehlt, 1);
    auto* listen = new QHBoxLayout;
    listen->addLayout(links, 1);
    listen->addLayout(mitte);
    listen->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdSchliessen);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addLayout(listen, 1);
    l->addLayout(unten);
    resize(660, 460);

    // Clearing the list reports a null current item; the text is then left as it was.
    connect(lstGruppen, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* e) {
        if (e)
            txtGruppe->setText(e->text());
    });
    connect(cmdGruppenEinzeln, &QPushButton::clicked, this, &ZugriffGruppenAuswahl::cmdGruppenEinzeln_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &ZugriffGruppenAuswahl::cmdEntfernen_Click);
    connect(cmdSchliessen, &QPushButton::clicked, this, &ZugriffGruppenAuswahl::cmdSchliessen_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &ZugriffGruppenAuswahl::cmdZurueck_Click);
}

QWidget* ZugriffGruppenAuswahl::aufruferFenster(const QString& name) const
{
    return FensterRegister::finden(name);
}

// Sets m_aufrufer, m_fenster and m_liste first, since aufruferListe checks all three. A caller
// name that comes back empty leaves nothing to copy and later writes without a target, but the
// domain's groups are still listed.
void ZugriffGruppenAuswahl::laden()
{
    m_aufrufer = aufruferBestimmen();
    m_fenster = m_aufrufer.isEmpty() ? nullptr : aufruferFenster(m_aufrufer);
    m_liste = m_fenster ? m_fenster->findChild<QListWidget*>(Listenname) : nullptr;
    m_domaene = domaeneBestimmen();
    lstGruppen->clear();
    lstGewaehlt->clear();
    if (QListWidget* l = aufruferListe())
        for (const QString& e : Listentexte(l))
            SortiertEinfuegen(lstGewaehlt, e);
    // The domain's groups; a domain that does not bind leaves the list empty.
    AdsObjekt d = AdsBinden(QStringLiteral("WinNT://") + m_domaene);
    if (d.gueltig()) {
        QStringList namen;
        for (AdsObjekt& g : d.Kinder({QStringLiteral("Group")}))
            namen << g.Name();
        std::stable_sort(namen.begin(), namen.end(), GruppenlisteVor);
        lstGruppen->addItems(namen);
    }
    // Drops the error of a failed binding or listing, so a later check elsewhere does not pick it
    // up.
    AdsFehlerLoeschen();
    txtGruppe->clear();
    optWrite->setChecked(true);
    // Only now may event react; a stacking change before this point must not start a second load.
    m_geladen = true;
}

bool ZugriffGruppenAuswahl::event(QEvent* e)
{
    // Every opening brings the window to the front; an opening for another
    // caller (or for a new window of the caller's name) loads afresh.
    if (e->type() == QEvent::ZOrderChange && m_geladen) {
        // FensterRegister::finden is used below rather than aufruferFenster, whose override in
        // frmZugriffgruppen would load the import window on a mere stacking change.
        const QString name = aufruferBestimmen();
        QWidget* fenster = name.isEmpty() ? nullptr : FensterRegister::finden(name);
        const bool gebundenDa = !m_aufrufer.isEmpty() && m_fenster &&
                                FensterRegister::finden(m_aufrufer) == m_fenster;
        // With frmUser bound, a call from frmUserEditieren differs in name and reloads; frmUser
        // closed and opened again has the same name but another window, and reloads too. An empty
        // name leaves the present binding alone.
        if ((!name.isEmpty() && (name != m_aufrufer || fenster != m_fenster)) || (!gebundenDa && fenster))
            laden();
    }
    return Fenster::event(e);
}

// m_fenster and m_liste are QPointers and turn null when their objects are destroyed. The register
// lookup covers the other case, a window that still exists but is no longer the one entered under
// that name.
QListWidget* ZugriffGruppenAuswahl::aufruferListe() const
{
    if (m_aufrufer.isEmpty() || !m_fenster || !m_liste || FensterRegister::finden(m_aufrufer) != m_fenster)
        return nullptr;
    return m_liste;
}

// Replaces the whole list, and does nothing when the caller is gone.
void ZugriffGruppenAuswahl::aufruferListeSchreiben(const QStringList& eintraege) const
{
    if (QListWidget* l = aufruferListe()) {
        l->clear();
        l->addItems(eintraege);
    }
}

// The text field decides which group is taken, not the selection in lstGruppen: "Vertrieb" with
// Full becomes "Vertrieb\Full".
void ZugriffGruppenAuswahl::cmdGruppenEinzeln_Click()
{
    QString recht;
    if (optRead->isChecked())
        recht = QStringLiteral("\\Read");
    if (optWrite->isChecked())
        recht = QStringLiteral("\\Write");
    if (optFull->isChecked())
        recht = QStringLiteral("\\Full");
    const QString eintrag = txtGruppe->text() + recht;
    // The caller's list gets the entry at its end while lstGewaehlt sorts it in, so the two can
    // differ in order until a removal rewrites the caller's list.
    if (sofortSchreiben())
        if (QListWidget* l = aufruferListe())
            l->addItem(eintrag);
    SortiertEinfuegen(lstGewaehlt, eintrag);
}

void ZugriffGruppenAuswahl::cmdEntfernen_Click()
{
    GewaehlteEntfernen(lstGewaehlt);
    // Rewrites the caller's list whole instead of deleting single rows, because row numbers need
    // not match between the two lists.
    if (sofortSchreiben())
        aufruferListeSchreiben(Listentexte(lstGewaehlt));
}

void ZugriffGruppenAuswahl::cmdSchliessen_Click()
{
    // Has to come before unloading, since the entries are read from this window's own list.
    if (!sofortSchreiben())
        aufruferListeSchreiben(Listentexte(lstGewaehlt));
    FensterRegister::entladen(this);
}

// Leaves without writing: with deferred writing the edits are lost, with immediate writing those
// already made stay in the caller's list.
void ZugriffGruppenAuswahl::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}

// ---------------------------------------------------------------- the three names

frmZugriffGruppenSammel::frmZugriffGruppenSammel()
{
    setObjectName(QStringLiteral("frmZugriffGruppenSammel"));
    laden();
}

const QStringList& frmZugriffGruppenSammel::Aufrufer()
{
    static const QStringList namen = {
        QStringLiteral("frmSammel_PfadHomes"),   QStringLiteral("frmSammel_PfadProfile"),
        QStringLiteral("frmSammel_RechteHomes"), QStringLiteral("frmSammel_Besitzordner"),
        QStringLiteral("frmImportAssistent02"),  QStringLiteral("frmVersetzungSchritt02"),
        QStringLiteral("frmAbgleichSchritt04"),
    };
    return namen;
}

// Modul is shared, so the name may belong to a window this picker does not serve; such a name
// counts as no caller.
QString frmZugriffGruppenSammel::aufruferBestimmen() const
{
    return Aufrufer().contains(Modul.AufrufendesFormular) ? Modul.AufrufendesFormular : QString();
}

QString frmZugriffGruppenSammel::domaeneBestimmen()
{
    // An empty domain becomes the logged-on user's for the rest of the run.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    return Modul.Domaene;
}

frmZugriffGruppenUser::frmZugriffGruppenUser()
{
    setObjectName(QStringLiteral("frmZugriffGruppenUser"));
    laden();
}

const QStringList& frmZugriffGruppenUser::Aufrufer()
{
    static const QStringList namen = {QStringLiteral("frmUser"), QStringLiteral("frmUserEditieren")};
    return namen;
}

QString frmZugriffGruppenUser::aufruferBestimmen() const
{
    return Aufrufer().contains(Modul.AufrufendesFormular) ? Modul.AufrufendesFormular : QString();
}

QString frmZugriffGruppenUser::domaeneBestimmen()
{
    return Modul.Domaene;
}

frmZugriffgruppen::frmZugriffgruppen()
{
    setObjectName(QStringLiteral("frmZugriffgruppen"));
    laden();
}

// Fixed and never empty, so Modul.AufrufendesFormular has no influence here and event reloads only
// when the import window itself has changed.
QString frmZugriffgruppen::aufruferBestimmen() const
{
    return QStringLiteral("frmImport");
}

QWidget* frmZugriffgruppen::aufruferFenster(const QString& name) const
{
    // Reading the import window's controls loads it when it is not loaded.
    return FensterHolen(name);
}

// Reads the field anew on each load, so text changed in txtRechner afterwards shows only after the
// next one. A missing window or field gives an empty domain.
QString frmZugriffgruppen::domaeneBestimmen()
{
    QWidget* import = FensterHolen(aufruferBestimmen());
    auto* rechner = import ? import->findChild<QLineEdit*>(QStringLiteral("txtRechner")) : nullptr;
    return rechner ? rechner->text() : QString();
}
