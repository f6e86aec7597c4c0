#pragma once
// What a result window shows at the moment a run's closing message appears:
// its title, its progress bar "PB1" and the column captions and list cells
// that are cut off. The message itself goes on to the script installed before.

#include "core/meldung.h"
#include "support/bildschirmfoto.h"

#include <QProgressBar>
#include <QWidget>
#include <functional>

class SchlussmeldungBeobachter : public MeldungsAnzeige {
public:
    // istSchluss picks the closing message by its text; fenster gives the
    // result window at that moment (nullptr: none).
    SchlussmeldungBeobachter(std::function<bool(const QString&)> istSchluss, std::function<QWidget*()> fenster)
        : m_vorher(MeldungsAnzeigeAktuell()), m_istSchluss(std::move(istSchluss)), m_fenster(std::move(fenster))
    {
        MeldungsAnzeigeSetzen(this);
    }
    ~SchlussmeldungBeobachter() override
    {
        if (MeldungsAnzeigeAktuell() == this)
            MeldungsAnzeigeSetzen(m_vorher);
    }
    int zeigen(const QString& text, int stil, const QString& t) override
    {
        if (!gesehen && m_istSchluss(text))
            if (QWidget* f = m_fenster()) {
                gesehen = true;
                titel = f->windowTitle();
                if (const auto* b = f->findChild<QProgressBar*>(QStringLiteral("PB1"))) {
                    wert = b->value();
                    maximum = b->maximum();
                }
                for (const QString& befund : AbgeschnitteneTexte(*f))
                    if (befund.startsWith(QStringLiteral("Spaltenkopf")) || befund.startsWith(QStringLiteral("Zelle")))
                        abgeschnitten << befund;
                abgeschnitten << AbgeschnitteneListenzellen(*f);
            }
        return m_vorher ? m_vorher->zeigen(text, stil, t) : 0;
    }

    bool gesehen = false;
    QString titel;
    int wert = -1, maximum = -1;
    QStringList abgeschnitten;

private:
    MeldungsAnzeige* m_vorher;
    std::function<bool(const QString&)> m_istSchluss;
    std::function<QWidget*()> m_fenster;
};
