#include "app/office365felder.h"

#include "app/steuerelemente.h"
#include "core/meldung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");

QToolButton* knopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp)
{
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(text);
    k->setToolTip(tipp);
    k->setAutoRaise(false);
    k->setFixedSize(24, 22);
    return k;
}

} // namespace

Office365Felder::Office365Felder(const QList<Reihe>& reihen, const char* chkSchalter, const char* cmdSchalter,
                                 QWidget* eltern)
    : QWidget(eltern)
    , m_reihen(reihen)
{
    schalterKasten = Haken(this, chkSchalter, QString());
    schalterKnopf = new QPushButton(QStringLiteral("&Aktivieren"), this);
    schalterKnopf->setObjectName(QString::fromLatin1(cmdSchalter));
    schalterKnopf->setToolTip(QStringLiteral("Office 365 Einstellungen ein- oder ausschalten"));
    // The pushed-in highlight of the switch is the down state of a checkable button.
    schalterKnopf->setCheckable(true);
    connect(schalterKnopf, &QPushButton::clicked, this, &Office365Felder::umschalten);

    auto* g = new QGridLayout;
    int zeile = 0;
    for (const Reihe& r : m_reihen) {
        auto* k = Haken(this, r.kasten, r.text, r.an);
        auto* f = Textfeld(this, r.feld, r.muster);
        auto* h = knopf(this, r.hilfe, QStringLiteral("?"), QStringLiteral("Hilfe zur Einstellung"));
        auto* v = knopf(this, r.vorgabe, QStringLiteral("D"), QStringLiteral("Default-Einstellung setzen"));
        h->setEnabled(false);
        connect(h, &QToolButton::clicked, this, [this, t = r.hilfeTitel, x = r.hilfeText] {
            if (m_hilfe)
                m_hilfe(t, x);
        });
        connect(v, &QToolButton::clicked, this, [f, r] {
            const QString alt = f->text();
            const bool leer = alt.isEmpty();
            const int antwort =
                leer ? Meldung(QStringLiteral("Soll ich den Defaultwert setzen?"), MB::YesNo, r.vorgabeTitel)
                     : Meldung(QStringLiteral("Soll ich den vorhandenen Eintrag ") + CRLF + alt + CRLF + r.schluss,
                               MB::YesNo + MB::Critical, r.vorgabeTitel);
            if (antwort == MB::AntwortYes)
                f->setText(leer ? r.wennLeer : r.ersetzen);
        });
        g->addWidget(k, zeile, 0);
        g->addWidget(f, zeile, 1);
        g->addWidget(h, zeile, 2);
        g->addWidget(v, zeile, 3);
        ++zeile;
        kaesten << k;
        felder << f;
        hilfeKnoepfe << h;
        vorgabeKnoepfe << v;
    }
    g->setColumnStretch(1, 1);

    auto* schalter = new QHBoxLayout;
    schalter->addWidget(schalterKasten);
    schalter->addWidget(schalterKnopf);
    schalter->addStretch();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(schalter);
    l->addLayout(g);
}

void Office365Felder::hilfeZiel(std::function<void(const QString&, const QString&)> ziel)
{
    m_hilfe = std::move(ziel);
    for (QToolButton* h : hilfeKnoepfe)
        h->setEnabled(bool(m_hilfe));
}

void Office365Felder::schalterRegel(std::function<void(bool)> regel)
{
    m_regel = std::move(regel);
}

void Office365Felder::schalterAussehenSetzen(bool ein)
{
    schalterKnopf->setProperty("ein", ein);
    schalterKnopf->setStyleSheet(ein ? QStringLiteral("QPushButton { background-color: #2e9d3a; color: white; "
                                                      "font-weight: bold; padding: 3px 12px; }")
                                     : QStringLiteral("QPushButton { background-color: #b8b8b8; color: #303030; "
                                                      "padding: 3px 12px; }"));
}

void Office365Felder::umschalten()
{
    m_ein = !m_ein;
    schalterKnopf->setText(m_ein ? QStringLiteral("Aktiviert") : QStringLiteral("De-Aktiviert"));
    schalterAussehenSetzen(m_ein);
    schalterKasten->setChecked(m_ein);
    if (m_regel)
        m_regel(m_ein);
    update();
    schalterKnopf->setChecked(m_ein);
}
