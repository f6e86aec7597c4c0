#pragma once
// A directory whose searches fail as a server that does not answer when
// their filter names one of the given parts (an object's GUID, a group's
// name), from the start until it is switched off; reads and every other
// search still answer. The sibling of AdsLesefehler for the searches.

#include "support/adsweiterleitung.h"

#include <QStringList>

class AdsSuchfehler : public AdsWeiterleitung {
public:
    explicit AdsSuchfehler(const QStringList& teile) : m_teile(teile) {}
    // The part of a filter that names the GUID `guid` (as GuidText gives it):
    // each byte escaped, "\ab\cd...".
    static QString guidFilter(const QString& guid)
    {
        QString f;
        for (qsizetype i = 0; i + 1 < guid.size(); i += 2)
            f += u'\\' + guid.mid(i, 2);
        return f;
    }
    bool aus = false;
    AdsFehler suchen(const QString& s, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        for (const QString& t : m_teile)
            if (!aus && !t.isEmpty() && suche.filter.contains(t, Qt::CaseInsensitive))
                return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        return AdsWeiterleitung::suchen(s, suche, treffer);
    }

private:
    QStringList m_teile;
};
