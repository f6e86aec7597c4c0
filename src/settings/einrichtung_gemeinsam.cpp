/*
 * Helpers that the setup wizard's steps call to build their pages, ask before changing an entry
 * and report a creation run. The layout functions only create or arrange widgets; the buttons and
 * the tree come from the caller. For a run, EinrichtungAnlegenLauf resets the error counter,
 * prepares the result window and calls the step's function, which can report each object through
 * EinrichtungErgebnisZeile. Both must be given the same counter variable, or the closing total
 * misses the failures. The domain name and the directory's changed mark go through the shared
 * Modul state.
 */
#include "settings/einrichtung_gemeinsam.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

QString EinrichtungDomaenenDn(bool* ok)
{
    AdsObjekt root = AdsBinden(QStringLiteral("LDAP://") + Modul.Domaene + QStringLiteral("/RootDSE"));
    const QString dn = root.gueltig() ? root.Get(QStringLiteral("DefaultNamingContext")).toString() : QString();
    // A failed bind and an empty attribute both end as empty text, so ok cannot tell them apart.
    if (ok)
        *ok = !dn.isEmpty();
    return dn;
}

QWidget* EinrichtungKopf(QWidget* eltern, const QString& schritt, const QString& titel, const QString& erklaerung)
{
    auto* kopf = new QWidget(eltern);
    kopf->setObjectName(QStringLiteral("picKopf"));
    // A child widget paints its own background only with this set; without it the Base role below
    // would not show.
    kopf->setAutoFillBackground(true);
    kopf->setBackgroundRole(QPalette::Base);
    auto* l = new QVBoxLayout(kopf);
    auto* ueberschrift = new QLabel(schritt + titel, kopf);
    ueberschrift->setObjectName(QStringLiteral("lblTitel"));
    QFont f = ueberschrift->font();
    f.setBold(true);
    // Scales relative to the inherited font, so 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    ueberschrift->setFont(f);
    auto* text = new QLabel(erklaerung, kopf);
    text->setObjectName(QStringLiteral("lblErklaerung"));
    text->setWordWrap(true);
    l->addWidget(ueberschrift);
    l->addWidget(text);
    return kopf;
}

QLabel* EinrichtungSchrittLabel(QWidget* eltern, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QStringLiteral("lblSchritt"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString EinrichtungKurzdatum()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString EinrichtungDatumZeit()
{
    // Case matters in the pattern: MM is the month, mm the minutes, and HH counts hours from 00 to
    // 23.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

void EinrichtungBaumUndKnoepfe(QVBoxLayout* l, QWidget* baum, QPushButton* hinzufuegen,
                               QPushButton* entfernen, QPushButton* umbenennen, QPushButton* anlegen,
                               QLabel* schritt, QPushButton* zurueck, QPushButton* weiter)
{
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(baum, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(hinzufuegen);
    rechts->addWidget(entfernen);
    rechts->addWidget(umbenennen);
    rechts->addSpacing(16);
    rechts->addWidget(anlegen);
    // The stretch takes the spare height, which keeps the buttons together at the top beside the
    // tree.
    rechts->addStretch(1);
    mitte->addLayout(rechts);
    l->addLayout(mitte, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(schritt);
    unten->addStretch(1);
    unten->addWidget(zurueck);
    unten->addWidget(weiter);
    l->addLayout(unten);
}

bool EinrichtungEntfernenBestaetigt(const QString& eintrag)
{
    // Only an explicit yes gives true; any other answer leaves the entry alone.
    return Meldung(QStringLiteral("Wollen Sie den Eintrag ") + QLatin1Char('"') + eintrag + QLatin1Char('"') +
                       QStringLiteral(" wirklich entfernen?"),
                   MB::YesNo, QStringLiteral("Eintrag löschen")) == MB::AntwortYes;
}

bool EinrichtungUmbenennenBestaetigt(const QString& eintrag)
{
    const QString crlf = QStringLiteral("\r\n");
    return Meldung(QStringLiteral("Wollen Sie den Eintrag ") + crlf + eintrag + crlf +
                       QStringLiteral("wirklich umbenennen?"),
                   MB::YesNo, QStringLiteral("Eintrag editieren")) == MB::AntwortYes;
}

void EinrichtungErgebnisZeile(bool ok, const QString& name, const QString& container,
                              const QString& fehlertext, int bildOk, int bildFehler, int& fehler)
{
    frmProtokoll& p = Form<frmProtokoll>();
    if (!ok) {
        ++fehler;
        p.zeileHinzufuegen(name, bildFehler, {container, QStringLiteral("Fehler! -> ") + fehlertext});
        // Cleared after the row has taken the text, so that this error is not still pending when
        // the next object is handled.
        AdsFehlerLoeschen();
    } else {
        p.zeileHinzufuegen(name, bildOk, {container, QStringLiteral("o.k. erfolgreich angelegt!")});
    }
    p.neuZeichnen();
    lvAutosizeControl(p.ListView1);
}

void EinrichtungAnlegenLauf(const QString& spalte, int maximum, const QString& info, int& fehler,
                            const std::function<void()>& lauf)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Held by reference, so what lauf adds is seen below: two failed objects give "Fertig! - 2
    // Fehler aufgetreten...".
    fehler = 0;
    frmProtokoll& p = Form<frmProtokoll>();
    p.zeigen();
    p.listeVorbereiten(QStringList{spalte, QStringLiteral("Parent-OU"), QStringLiteral("Meldung")});
    p.PB1->setVisible(true);
    p.fortschrittMaximumSetzen(maximum);
    p.fortschrittSetzen(1);
    p.infoSetzen(info);
    // Redrawn before lauf, which runs synchronously and returns only when the whole run is done.
    p.neuZeichnen();
    lauf();
    frmProtokoll& q = Form<frmProtokoll>();
    q.infoSetzen(QStringLiteral("Fertig! - ") + QString::number(fehler) +
                 QStringLiteral(" Fehler aufgetreten..."));
    q.fortschrittSetzen(q.PB1->maximum());
    QApplication::restoreOverrideCursor();
    // Set whatever the error count, since a run with failures may still have created some objects.
    Modul.AD_Geaendert = true;
}
