#include "app/office365seite.h"

#include "app/frmHilfe.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "app/office365muster.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QHash<QString, bool>& schalterFlags()
{
    static QHash<QString, bool> flags;
    return flags;
}

} // namespace

QList<Office365Felder::Reihe> Office365Seite::Reihen()
{
    QList<Office365Felder::Reihe> reihen;
    for (const Office365Paar& p : Office365Paare())
        reihen.append({p.kasten, p.beschriftung, p.feld, p.entwurf, true, p.hilfeKnopf, p.vorgabeKnopf, p.hilfeTitel,
                       p.hilfeText, p.vorgabeTitel, p.ersetzenSchluss, p.vorgabe, p.vorgabe});
    return reihen;
}

Office365Seite::Office365Seite(Office365Felder* felder, const QString& fenster, bool mitHauptschalter,
                               QObject* eltern)
    : QObject(eltern)
    , m_felder(felder)
    , m_fenster(fenster)
{
    // Only the first help button carries a tool tip.
    for (qsizetype i = 1; i < felder->hilfeKnoepfe.size(); ++i)
        felder->hilfeKnoepfe.at(i)->setToolTip(QString());
    felder->hilfeZiel([](const QString& titel, const QString& text) { frmHilfe::zeigenMit(titel, text); });
    if (mitHauptschalter)
        connect(felder->schalterKasten, &QCheckBox::clicked, this, &Office365Seite::hauptschalter);

    // The widget's switch starts off. When it was switched on earlier in this
    // run, one silent turn brings it on again; caption, pressed state and box
    // then go back to their design, as every opening shows them.
    if (SchalterEin(fenster)) {
        const QSignalBlocker still(felder->schalterKasten);
        felder->schalterRegel({});
        emit felder->schalterKnopf->clicked(false);
        felder->schalterKnopf->setText(QStringLiteral("&Aktivieren"));
        felder->schalterKnopf->setChecked(false);
        felder->schalterKnopf->setStyleSheet(QString());
        felder->schalterKasten->setChecked(false);
    }
    felder->schalterRegel([this](bool ein) { umschalten(ein); });
}

void Office365Seite::zustandswertZiel(std::function<void(int)> ziel)
{
    m_zustand = std::move(ziel);
}

bool Office365Seite::SchalterEin(const QString& fenster)
{
    return schalterFlags().value(fenster, false);
}

void Office365Seite::SchalterZuruecksetzen()
{
    schalterFlags().clear();
}

void Office365Seite::paareFuellen()
{
    const auto& k = Modul.Konfiguration;
    const QList<Office365Paar>& paare = Office365Paare();
    for (qsizetype i = 0; i < paare.size() && i < m_felder->felder.size(); ++i) {
        m_felder->felder.at(i)->setEnabled(true);
        m_felder->felder.at(i)->setText(k[paare.at(i).feldZeile]);
    }
}

void Office365Seite::paareLeeren()
{
    for (QCheckBox* c : m_felder->kaesten)
        c->setChecked(false);
    for (QLineEdit* f : m_felder->felder) {
        f->setEnabled(false);
        f->clear();
    }
}

void Office365Seite::hauptschalter()
{
    if (m_felder->schalterKasten->isChecked()) {
        for (QCheckBox* c : m_felder->kaesten)
            c->setChecked(true);
        paareFuellen();
    } else {
        paareLeeren();
    }
}

void Office365Seite::umschalten(bool ein)
{
    schalterFlags()[m_fenster] = ein;
    if (m_zustand)
        m_zustand(ein ? 0 : 1);
    if (ein) {
        if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"), MB::YesNoCancel,
                    QStringLiteral("Einstellungen setzen")) != MB::AntwortYes)
            return;
        // Each box takes the whole number of its line; a line without one
        // leaves its box as it is.
        const QList<Office365Paar>& paare = Office365Paare();
        for (qsizetype i = 0; i < paare.size() && i < m_felder->kaesten.size(); ++i) {
            if (const auto wert = KontrollkaestchenLesen(Modul.Konfiguration[paare.at(i).kastenZeile]))
                m_felder->kaesten.at(i)->setChecked(*wert == 1);
        }
        paareFuellen();
    } else {
        if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"), MB::YesNoCancel,
                    QStringLiteral("Einstellungen zurücksetzen")) != MB::AntwortYes)
            return;
        paareLeeren();
    }
}
