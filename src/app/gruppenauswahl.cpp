#include "app/gruppenauswahl.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QCollator>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

QStringList DomaenenGruppen(const QString& name)
{
    QStringList namen;
    // A separator would make the path name an account or another object.
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u','))
        return namen;
    AdsObjekt container = AdsBinden(QStringLiteral("WinNT://") + name);
    if (!container.gueltig())
        return namen;
    const QList<AdsObjekt> gruppen = container.Kinder({QStringLiteral("group")});
    namen.reserve(gruppen.size());
    for (const AdsObjekt& g : gruppen)
        namen << g.Name();
    return namen;
}

bool GruppenAlphabetisch(const QString& a, const QString& b)
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::German, QLocale::Germany));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c.compare(a, b) < 0;
}

void SortiertEinfuegen(QListWidget* liste, const QString& text, bool (*vor)(const QString&, const QString&))
{
    int unten = 0, oben = liste->count();
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        if (vor(text, liste->item(mitte)->text()))
            oben = mitte;
        else
            unten = mitte + 1;
    }
    liste->insertItem(unten, text);
}

void Gruppenauswahl::cmdGruppenEinzeln_Click()
{
    gruppenVerschieben(lstGruppen, lstExportGruppen, false);
    GruppenanzahlAnzeigen();
}

void Gruppenauswahl::cmdGruppenAlle_Click()
{
    gruppenVerschieben(lstGruppen, lstExportGruppen, true);
    GruppenanzahlAnzeigen();
}

void Gruppenauswahl::cmdGruppenWeg1_Click()
{
    gruppenVerschieben(lstExportGruppen, lstGruppen, false);
    GruppenanzahlAnzeigen();
}

void Gruppenauswahl::cmdGruppenAlleWeg_Click()
{
    if (alleGruppenEntfernen())
        gruppenVerschieben(lstExportGruppen, lstGruppen, true);
    GruppenanzahlAnzeigen();
}

void Gruppenauswahl::GruppenanzahlAnzeigen()
{
    lblAnzahlGruppen->setText(QString::number(lstExportGruppen->count()) +
                              QStringLiteral(" Gruppen in Auswahl"));
}

void Gruppenauswahl::gruppenauswahlAnlegen(QWidget* eltern, Knopfbauer knopf, Knopffolge folge,
                                           bool mitAktualisieren)
{
    if (!knopf)
        knopf = Knopf;
    lstGruppen = Benannt(new QListWidget(eltern), "lstGruppen");
    lstExportGruppen = Benannt(new QListWidget(eltern), "lstExportGruppen");
    lstGruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstExportGruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblAnzahlGruppen = Beschriftung(eltern, "lblAnzahlGruppen", QStringLiteral("0 Gruppen in Auswahl"));
    // The count follows the list however it is filled (loading, templates, buttons).
    QAbstractItemModel* auswahl = lstExportGruppen->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(auswahl, signal, lblAnzahlGruppen, [this] { GruppenanzahlAnzeigen(); });
    QObject::connect(auswahl, &QAbstractItemModel::modelReset, lblAnzahlGruppen, [this] { GruppenanzahlAnzeigen(); });
    // Made in the order they stand, which is also the order of the tab key.
    cmdGruppenEinzeln = knopf(eltern, "cmdGruppenEinzeln", QStringLiteral(">"));
    if (folge == Knopffolge::HinZurueck) {
        cmdGruppenAlle = knopf(eltern, "cmdGruppenAlle", QStringLiteral(">>"));
        cmdGruppenWeg1 = knopf(eltern, "cmdGruppenWeg1", QStringLiteral("<"));
    } else {
        cmdGruppenWeg1 = knopf(eltern, "cmdGruppenWeg1", QStringLiteral("<"));
        cmdGruppenAlle = knopf(eltern, "cmdGruppenAlle", QStringLiteral(">>"));
    }
    cmdGruppenAlleWeg = knopf(eltern, "cmdGruppenAlleWeg", QStringLiteral("<<"));
    if (mitAktualisieren)
        cmdAktualisieren =
            knopf(eltern, "cmdAktualisieren", QStringLiteral("Verfügbare Gruppen aktualisieren"));
}

QGridLayout* Gruppenauswahl::gruppenraster(QWidget* seite, const QString& auswahlUeberschrift,
                                           Knopffolge folge, QLabel* hin, QLabel* zurueck)
{
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    auto beschriftung = [mitte](QLabel* l) {
        if (!l)
            return;
        l->setAlignment(Qt::AlignCenter);
        mitte->addWidget(l);
    };
    if (folge == Knopffolge::HinZurueck) {
        beschriftung(hin);
        mitte->addWidget(cmdGruppenEinzeln);
        mitte->addWidget(cmdGruppenAlle);
        if (zurueck)
            mitte->addSpacing(6);
        beschriftung(zurueck);
        mitte->addWidget(cmdGruppenWeg1);
        mitte->addWidget(cmdGruppenAlleWeg);
    } else
        for (QPushButton* k : {cmdGruppenEinzeln, cmdGruppenWeg1, cmdGruppenAlle, cmdGruppenAlleWeg})
            mitte->addWidget(k);
    mitte->addStretch();
    auto* g = new QGridLayout;
    g->addWidget(Beschriftung(seite, "lblGefunden", QStringLiteral("Gefundene Gruppen:")), 0, 0);
    g->addWidget(Beschriftung(seite, "lblAuswahl", auswahlUeberschrift), 0, 2);
    g->addWidget(lstGruppen, 1, 0);
    g->addLayout(mitte, 1, 1);
    g->addWidget(lstExportGruppen, 1, 2);
    g->addWidget(cmdAktualisieren, 2, 0, Qt::AlignLeft);
    g->addWidget(lblAnzahlGruppen, 2, 2);
    return g;
}

void Gruppenauswahl::gruppenknopfTipps()
{
    cmdGruppenAlle->setToolTip(QStringLiteral("Alle User übernehmen"));
    cmdGruppenEinzeln->setToolTip(QStringLiteral("Ausgewählte User übernehmen"));
    cmdGruppenWeg1->setToolTip(QStringLiteral("Ausgewählte User aus Exportliste streichen"));
    cmdGruppenAlleWeg->setToolTip(QStringLiteral("Alle User aus Exportliste streichen"));
}

void Gruppenauswahl::gruppenknoepfeVerbinden(QObject* kontext)
{
    QObject::connect(cmdGruppenEinzeln, &QPushButton::clicked, kontext,
                     [this] { cmdGruppenEinzeln_Click(); });
    QObject::connect(cmdGruppenAlle, &QPushButton::clicked, kontext, [this] { cmdGruppenAlle_Click(); });
    QObject::connect(cmdGruppenWeg1, &QPushButton::clicked, kontext, [this] { cmdGruppenWeg1_Click(); });
    QObject::connect(cmdGruppenAlleWeg, &QPushButton::clicked, kontext,
                     [this] { cmdGruppenAlleWeg_Click(); });
}

void Gruppenauswahl::domaenenGruppenZeigen(const QString& domaene, bool auswahlLeeren)
{
    lstGruppen->clear();
    if (auswahlLeeren)
        lstExportGruppen->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList namen = DomaenenGruppen(domaene);
    QApplication::restoreOverrideCursor();
    if (gruppenordnung)
        std::stable_sort(namen.begin(), namen.end(), gruppenordnung);
    lstGruppen->addItems(namen);
}

void Gruppenauswahl::gruppenVerschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    QList<int> zeilen;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected())
            zeilen << i;
    if (!gruppenordnung || (alle && nach->count() == 0)) {
        // To the end, or a whole sorted list into an empty one: one insertion.
        QStringList texte;
        texte.reserve(zeilen.size());
        for (const int i : std::as_const(zeilen))
            texte << von->item(i)->text();
        nach->addItems(texte);
    } else {
        for (const int i : std::as_const(zeilen))
            SortiertEinfuegen(nach, von->item(i)->text(), gruppenordnung);
    }
    if (alle) {
        von->clear();
        return;
    }
    for (auto i = zeilen.crbegin(); i != zeilen.crend(); ++i)
        delete von->takeItem(*i);
}

bool Gruppenauswahl::alleGruppenEntfernen()
{
    return Meldung(QStringLiteral(
                       "Wollen Sie wirklich alle bereits in die Exportliste übernommenen Gruppen wieder "
                       "entfernen?"),
                   MB::YesNo + MB::Critical, QStringLiteral("Gruppen aus Liste entfernen")) == MB::AntwortYes;
}
