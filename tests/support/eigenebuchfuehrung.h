#pragma once
// The program's own bookkeeping in the directory: the records the runs keep
// of themselves below CN=Kavrilon,CN=Program Data. A run makes and updates
// them and its undo marks them undone, so snapshots of the school's state
// leave them out.

#include <QString>

inline bool EigeneBuchfuehrung(const QString& dn)
{
    static const QString kAnfang = QStringLiteral("CN=Kavrilon,CN=Program Data,");
    return dn.startsWith(kAnfang, Qt::CaseInsensitive) || dn.contains(u',' + kAnfang, Qt::CaseInsensitive);
}
