#pragma once
// A directory that refuses every change of the groups named (their
// membership above all), as a directory that denies the administrator those
// groups; everything else goes through.

#include "support/adsweiterleitung.h"

#include <QStringList>

class AdsGruppenverweigerer : public AdsWeiterleitung {
public:
    QStringList gruppen; // their relative names' values ("Klasse6a")
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        for (const QString& g : std::as_const(gruppen))
            if (dn.startsWith(QStringLiteral("CN=") + g + u',', Qt::CaseInsensitive))
                return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
        return m_innen->aendern(s, dn, a);
    }
};
