#pragma once
// The OU export's cases that run on the embedded domain and on the Samba DC
// alike: a small school below a base OU, read into the window, exported in
// tree order under each filter.

#include "hlp_export.h"

#include "app/auswahlbaum.h"
#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/meldung.h"
#include "export/frmExportOUs.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace exporttest {

// Below `basis`: OU=Klassen with OU=5a and OU=6b (users, a group, a
// computer), OU=A;B and a container CN=Technik.
struct OuSchule {
    QString basis, klassen, k5a, k6b, ab, technik;
    explicit OuSchule(const QString& basisDn, const QString& kennung) : basis(basisDn)
    {
        auto neu = [](const QString& eltern, const char* klasse, const QString& rdn,
                      const QString& login = {}) {
            return ObjektAnlegen(eltern, QString::fromLatin1(klasse), rdn, login).DistinguishedName();
        };
        klassen = neu(basis, "organizationalUnit", QStringLiteral("OU=Klassen"));
        ab = neu(basis, "organizationalUnit", QStringLiteral("OU=A\\;B"));
        technik = neu(basis, "container", QStringLiteral("CN=Technik"));
        k5a = neu(klassen, "organizationalUnit", QStringLiteral("OU=5a"));
        k6b = neu(klassen, "organizationalUnit", QStringLiteral("OU=6b"));
        neu(k5a, "user", QStringLiteral("CN=Berger Anna"), QStringLiteral("ba") + kennung);
        neu(k5a, "group", QStringLiteral("CN=Klasse5a") + kennung, QStringLiteral("Klasse5a") + kennung);
        neu(k5a, "computer", QStringLiteral("CN=PC5A") + kennung, QStringLiteral("PC5A") + kennung + u'$');
        neu(k6b, "user", QStringLiteral("CN=Wolf Ben"), QStringLiteral("wb") + kennung);
    }
};

// The node whose key ends with the DN (case ignored).
inline QTreeWidgetItem* knotenZu(QTreeWidget* baum, const QString& dn)
{
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) -> QTreeWidgetItem* {
        if (Auswahlbaum::schluessel(k).endsWith(dn, Qt::CaseInsensitive))
            return k;
        for (int i = 0; i < k->childCount(); ++i)
            if (QTreeWidgetItem* t = gehen(k->child(i)))
                return t;
        return nullptr;
    };
    return baum->topLevelItemCount() ? gehen(baum->topLevelItem(0)) : nullptr;
}

// Text export of the ticked nodes to Export/export_ad_objekte.txt; the
// lines of the file, or the reason it is missing.
inline QStringList textExportieren(frmExportOUs& f, MeldungsSkript& meldungen, const QString& programmordner)
{
    meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
    pickerDruecken("cmdSpeichern");
    f.cmdContainer2Text->click();
    bool ok = false;
    const QStringList z =
        AnsiDateiLesen(programmordner + QStringLiteral("Export/export_ad_objekte.txt"), &ok);
    return ok ? z : QStringList{QStringLiteral("<keine Datei>")};
}

// The first fields of the lines that name an object below `basis`, in file order.
inline QStringList namenUnter(const QStringList& zeilen, const QString& basis)
{
    QStringList aus;
    for (const QString& z : zeilen)
        if (z.contains(basis, Qt::CaseInsensitive))
            aus << (z.startsWith(u'"') ? z.section(u'"', 1, 1) : z.section(u';', 0, 0));
    return aus;
}

// Ticks the root (so the whole tree), chooses the filter and exports; the
// names below the school in file order.
inline QStringList gefiltert(frmExportOUs& f, QRadioButton* filter, MeldungsSkript& meldungen,
                             const QString& programmordner, const QString& basis,
                             QStringList* zeilen = nullptr)
{
    filter->setChecked(true);
    f.tree1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    const QStringList z = textExportieren(f, meldungen, programmordner);
    if (zeilen)
        *zeilen = z;
    return namenUnter(z, basis);
}

} // namespace exporttest
