#include "app/feldnamenauswahl.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "app/frmAuswahlFeldnamen.h"
#include "app/frmAuswahlFeldnamenUser.h"
#include "app/vorschauraster.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kLoginname = QStringLiteral("Loginname");

// Row icons of the target list: an empty sheet (not assigned) and a sheet
// with a green tick (assigned).
QIcon zeilenbild(bool zugewiesen)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 10, 13));
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (qreal y = 4.5; y < 13; y += 2.5)
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
    if (zugewiesen) {
        p.setPen(QPen(QColor(40, 130, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF haken[] = {{5.5, 8.5}, {8.5, 12}, {14.5, 3.5}};
        p.drawPolyline(haken, 3);
    }
    p.end();
    return QIcon(bild);
}

// The entries 1 to ZielfeldAnzahl that exist.
int zielfelder()
{
    return qBound(0, int(Modul.ZielfeldAnzahl), int(Modul.Feldzuordnungen.size()) - 1);
}

int spalten()
{
    return qBound(0, int(Modul.Feldanzahl), int(Modul.Feldnamen.size()) - 1);
}

} // namespace

QString Feldnamenauswahl::ZugewiesenText(int spalte)
{
    return QString::number(spalte) + QStringLiteral(". bereits zugewiesen");
}

Feldnamenauswahl::Feldnamenauswahl(Feldnamenart art) : m_art(art)
{
    setWindowTitle(QStringLiteral("Auswahl der Feldnamen"));
    ImageList1.insert(BildNichtZugewiesen, zeilenbild(false));
    ImageList1.insert(BildZugewiesen, zeilenbild(true));

    picHeader = Benannt(new QFrame(this), "picHeader");
    QPalette kopfFarben = Farbfeld(picHeader, QColor(68, 109, 140));
    Label2 = Beschriftung(picHeader, "Label2", QStringLiteral(" Zuweisung der Spalten / Felder"));
    Hervorheben(Label2, 1.4);
    Label2->setPalette(kopfFarben);
    auto* kopf = new QHBoxLayout(picHeader);
    kopf->setContentsMargins(12, 10, 12, 10);
    kopf->addWidget(Label2);

    Label3 = Beschriftung(this, "Label3", QStringLiteral("Felder der Importdatei"));
    lstS = Benannt(new QListWidget(this), "lstS");
    lstS->setSelectionMode(QAbstractItemView::SingleSelection);
    lstS->setMinimumWidth(180);
    Label4 = Beschriftung(this, "Label4", QStringLiteral("Inhalt"));
    lvF = Benannt(new QTreeWidget(this), "lvF");
    lvF->setRootIsDecorated(false);
    lvF->setSortingEnabled(false);
    lvF->setSelectionMode(QAbstractItemView::SingleSelection);
    lvF->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvF->setAllColumnsShowFocus(true);
    lvF->setUniformRowHeights(true);
    lvF->setMinimumWidth(460);
    Label5 = Beschriftung(this, "Label5",
                          QStringLiteral("Jeweils die zusammengehörigen Felder in beiden Listboxen mit der "
                                         "Maus markieren und auf den Schalter \"Zuweisen\" klicken"));
    Label5->setWordWrap(true);
    cmdZuweisen = Benannt(new QPushButton(QStringLiteral(" << zuweisen >>"), this), "cmdZuweisen");
    cmdReset = Benannt(new QPushButton(QStringLiteral("RESET"), this), "cmdReset");
    cmdZurueck = Benannt(new QPushButton(QStringLiteral(" Zurück"), this), "cmdZurück");
    cmdFertig = Benannt(new QPushButton(QStringLiteral("Fertig - weiter "), this), "cmdFertig");
    for (QPushButton* k : {cmdZuweisen, cmdReset, cmdZurueck, cmdFertig})
        k->setAutoDefault(false);

    auto* links = new QVBoxLayout;
    links->addWidget(Label3);
    links->addWidget(lstS, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(cmdZuweisen);
    mitte->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label4);
    rechts->addWidget(lvF, 1);
    auto* listen = new QHBoxLayout;
    listen->addLayout(links, 1);
    listen->addLayout(mitte);
    listen->addLayout(rechts, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdReset);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addWidget(cmdFertig);
    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(12, 10, 12, 12);
    inhalt->setSpacing(8);
    inhalt->addLayout(listen, 1);
    inhalt->addWidget(Label5);
    inhalt->addLayout(knoepfe);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(0, 0, 0, 0);
    gesamt->setSpacing(0);
    gesamt->addWidget(picHeader);
    gesamt->addLayout(inhalt, 1);
    resize(820, 500);

    connect(cmdZuweisen, &QPushButton::clicked, this, &Feldnamenauswahl::Zuweisen);
    connect(cmdReset, &QPushButton::clicked, this, &Feldnamenauswahl::Zuruecksetzen);
    connect(cmdZurueck, &QPushButton::clicked, this, &Feldnamenauswahl::Zurueck);
    connect(cmdFertig, &QPushButton::clicked, this, &Feldnamenauswahl::Fertig);
    if (m_art == Feldnamenart::Benutzerimport) {
        connect(lvF, &QTreeWidget::itemDoubleClicked, this, [this] { Zuweisen(); });
        lstS->viewport()->installEventFilter(this);
        // The import window may have left the wait pointer on.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

Feldzuordnungsoeffner* Feldnamenauswahl::oeffner() const
{
    return dynamic_cast<Feldzuordnungsoeffner*>(m_oeffner.data());
}

Vorschauraster* Feldnamenauswahl::raster() const
{
    Feldzuordnungsoeffner* o = oeffner();
    return o ? o->Vorschau() : nullptr;
}

void Feldnamenauswahl::Oeffnen(QWidget* oeffner)
{
    m_oeffner = oeffner;
    zeigen();
    setFocus();
    cmdZuweisen->setFocus();
    ListenFuellen();
}

void Feldnamenauswahl::spaltenlisteFuellen()
{
    lstS->clear();
    for (int n = 1; n <= spalten(); ++n)
        lstS->addItem(QString::number(n) + QStringLiteral(". ") + Modul.Feldnamen[std::size_t(n)]);
}

void Feldnamenauswahl::ListenFuellen()
{
    tabelleHolen();
    spaltenlisteFuellen();
    lvF->clear();
    lvF->setHeaderLabels({QStringLiteral("Feldinhalt"), QStringLiteral("Spalte"), QStringLiteral("Pflicht"),
                          QStringLiteral("LDAP-Name")});
    for (int i = 1; i <= zielfelder(); ++i) {
        const Feldzuordnung& f = Modul.Feldzuordnungen[std::size_t(i)];
        auto* zeile = new QTreeWidgetItem(lvF);
        zeile->setText(0, f.Bezeichnung);
        zeile->setText(2, f.Pflichtfeld == -1 ? QStringLiteral("Pflicht") : QStringLiteral("(optional)"));
        zeile->setText(3, f.Attribut);
        zeileSetzen(i, f.Spalte);
    }
    // Widths of 1500, 700, 850 and 1200 twips, widened where the texts need more.
    const int breiten[] = {100, 47, 57, 80};
    for (int c = 0; c < 3; ++c) {
        lvF->resizeColumnToContents(c);
        lvF->setColumnWidth(c, qMax(breiten[c], lvF->columnWidth(c) + 6));
    }
    lvF->setColumnWidth(3, breiten[3]); // the last column takes the rest
}

void Feldnamenauswahl::tabelleHolen()
{
    if (Feldzuordnungsoeffner* o = oeffner())
        o->TabelleHolen();
}

void Feldnamenauswahl::zeileSetzen(int zeile, int spalte)
{
    QTreeWidgetItem* z = lvF->topLevelItem(zeile - 1);
    if (!z)
        return;
    const int bild = spalte != 0 ? BildZugewiesen : BildNichtZugewiesen;
    z->setIcon(0, ImageList1.value(bild));
    z->setData(0, Qt::UserRole, bild);
    z->setText(1, QString::number(spalte));
}

void Feldnamenauswahl::Zuweisen()
{
    tabelleHolen();
    auto& m = Modul;
    m.GewaehlteSpalte = 0;
    // lstS takes one selection; the last selected entry counts.
    int gewaehlt = 0;
    for (int i = lstS->count() - 1; i >= 0 && gewaehlt == 0; --i) {
        if (!lstS->item(i)->isSelected())
            continue;
        const int n = i + 1;
        if (lstS->item(i)->text() == ZugewiesenText(n)) {
            Meldung(QString::number(n) + QStringLiteral(" - Diese Spalte wurde bereits zugewiesen!"),
                    MB::Information, QString());
            return;
        }
        gewaehlt = n;
    }
    // Without a column or a target row nothing is assigned: storing column 0
    // and marking grid column 1, which shows no file column, would mislead.
    const QList<QTreeWidgetItem*> zeilen = lvF->selectedItems();
    if (gewaehlt == 0 || zeilen.isEmpty())
        return;
    lstS->item(gewaehlt - 1)->setText(ZugewiesenText(gewaehlt));
    m.GewaehlteSpalte = qint16(gewaehlt);

    QTreeWidgetItem* zeile = zeilen.constLast();
    const int j = lvF->indexOfTopLevelItem(zeile) + 1;
    if (j >= 1 && j < int(m.Feldzuordnungen.size()))
        m.Feldzuordnungen[std::size_t(j)].Spalte = qint16(gewaehlt);
    if (Vorschauraster* r = raster())
        SpalteZugewiesenGestalten(*r, m.GewaehlteSpalte + 1, zeile->text(0));
    zeileSetzen(j, gewaehlt);
}

void Feldnamenauswahl::Zuruecksetzen()
{
    if (Meldung(QStringLiteral("Wollen Sie wirklich die bereits zugewiesenen Spalten zurücksetzen?"),
                MB::YesNo + MB::Question, QStringLiteral("Reset Zuordnung")) != MB::AntwortYes)
        return;
    tabelleHolen();
    spaltenlisteFuellen();
    for (int i = 1; i <= zielfelder(); ++i) {
        zeileSetzen(i, 0);
        Modul.Feldzuordnungen[std::size_t(i)].Spalte = 0;
    }
    if (Vorschauraster* r = raster())
        for (int c = 2; c <= r->Spaltenanzahl(); ++c)
            SpalteFreiGestalten(*r, c);
}

void Feldnamenauswahl::Fertig()
{
    tabelleHolen();
    auto& m = Modul;
    const bool benutzer = m_art == Feldnamenart::Benutzerimport;
    for (int i = 1; i <= zielfelder(); ++i) {
        const Feldzuordnung& f = m.Feldzuordnungen[std::size_t(i)];
        if (f.Spalte != 0 || f.Pflichtfeld != -1 || (benutzer && f.Bezeichnung == kLoginname))
            continue;
        Meldung(f.Bezeichnung + QStringLiteral(" muß noch zugewiesen werden da es ein Pflichtfeld ist!"), MB::OK,
                QString());
        return;
    }
    const auto zugewiesen = [&m](int i) { return m.Feldzuordnungen[std::size_t(i)].Spalte != 0; };
    if (benutzer) {
        const bool login = zugewiesen(1);
        if (!login && !(zugewiesen(3) && zugewiesen(4))) {
            Meldung(QStringLiteral("Wenn Sie keinen Loginnamen in der Importdatei haben, müssen Nachname "
                                   "und Vorname vorhanden sein!"),
                    MB::Information, QStringLiteral("Fehler in Importdatei"));
            return;
        }
        if (login && zugewiesen(6))
            FensterZeigen(QStringLiteral("frmUserimportKlassen"));
        else if (login)
            m.KonfigurationGeladen = true;
        else
            FensterZeigen(QStringLiteral("frmUserimportLoginnamen"));
    } else if (zugewiesen(5)) {
        if (Feldzuordnungsoeffner* o = oeffner())
            o->MitgliederUebernehmen();
    }
    FensterRegister::entladen(this);
}

void Feldnamenauswahl::Zurueck()
{
    FensterRegister::entladen(this);
}

bool Feldnamenauswahl::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == lstS->viewport()) {
        if (ereignis->type() == QEvent::MouseButtonPress)
            druecken(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
        else if (ereignis->type() == QEvent::MouseButtonRelease)
            loslassen();
    }
    return Fenster::eventFilter(objekt, ereignis);
}

void Feldnamenauswahl::druecken(const QPoint& stelle)
{
    m_gedrueckteSpalte = 0;
    const int zeile = lstS->indexAt(stelle).row();
    Vorschauraster* r = raster();
    if (zeile < 0 || !r)
        return;
    m_gedrueckteSpalte = zeile + 2;
    m_farbeVorher = r->Hintergrund(m_gedrueckteSpalte);
    if (lstS->item(zeile)->text() != ZugewiesenText(zeile + 1))
        r->HintergrundSetzen(m_gedrueckteSpalte, Spaltenfarbe::Gedrueckt);
}

void Feldnamenauswahl::loslassen()
{
    Vorschauraster* r = raster();
    if (m_gedrueckteSpalte != 0 && r && m_farbeVorher.isValid())
        r->HintergrundSetzen(m_gedrueckteSpalte, m_farbeVorher);
    m_gedrueckteSpalte = 0;
}

frmAuswahlFeldnamenUser::frmAuswahlFeldnamenUser() : Feldnamenauswahl(Feldnamenart::Benutzerimport)
{
    setObjectName(QStringLiteral("frmAuswahlFeldnamenUser"));
}

frmAuswahlFeldnamen::frmAuswahlFeldnamen() : Feldnamenauswahl(Feldnamenart::Gruppenimport)
{
    setObjectName(QStringLiteral("frmAuswahlFeldnamen"));
}
