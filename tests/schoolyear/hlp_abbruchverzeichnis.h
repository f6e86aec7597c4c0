#pragma once
// The directory as the fault walks' runs see it: counting each changing
// call, ending the process at the k-th, or gone from the k-th on.

#include "../import/hlp_verzeichnisabbruch.h"
#include "hlp_abbruchserver.h"

#include "platform/adsi/fehlereinspeisung.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <tuple>

// The directory as the run sees it in the forms Ende and Weg: every
// changing call is counted; at the k-th the call acts and then the process
// ends (Ende: its reply never reaches the program), or from the k-th on the
// domain controller does not answer, reads too (Weg). With k = 0 it only counts.
class Abbruchverzeichnis : public AdsAbbruch {
public:
    Abbruchverzeichnis(Abbruchserver::Art art, int k) : m_art(art), m_k(k) {}

    QStringList aufrufe() const { return m_aufrufe; }
    QString ausgeloest() const { return m_ausgeloest; }

private:
    AdsFehler aendernd(const char* name, const QString& dn, const AdsAttributliste*,
                       const std::function<AdsFehler()>& ruf) override
    {
        ++m_gezaehlt;
        m_aufrufe << QString::fromLatin1(name) + u' ' + dn;
        if (m_gezaehlt != m_k)
            return ruf();
        m_ausgeloest = m_aufrufe.last();
        if (m_art == Abbruchserver::Art::Weg) {
            aus = true;
            return weg();
        }
        if (m_art == Abbruchserver::Art::Ende) {
            std::ignore = ruf();
            throw Fehlereinspeisung::Prozessende{};
        }
        return ruf();
    }

    Abbruchserver::Art m_art;
    int m_k;
    int m_gezaehlt = 0;
    QStringList m_aufrufe;
    QString m_ausgeloest;
};

// The directory the run sees, counting; and back to the test domain's own.
inline Abbruchverzeichnis* verzeichnisEinsetzen(Abbruchserver::Art art, int k)
{
    auto* v = new Abbruchverzeichnis(art, k);
    AdsBackendSetzen(std::unique_ptr<AdsBackend>(v));
    return v;
}
inline void verzeichnisEntfernen()
{
    AdsBackendSetzen(nullptr);
}

// The changing directory calls a clean run (`laufen`) makes, in order.
inline QStringList verzeichnisaufrufeZaehlen(const std::function<void()>& laufen)
{
    Abbruchverzeichnis* v = verzeichnisEinsetzen(Abbruchserver::Art::Zaehlen, 0);
    laufen();
    const QStringList l = v->aufrufe();
    verzeichnisEntfernen();
    return l;
}
