/*
 * Turns the ticked nodes of a directory tree into export rows. The tree walk fixes the order and
 * the caller passes the nodes' keys on. OuExportSammeln then binds them one after another and
 * filters by class, and the two output functions render the same list as text lines or as a sheet.
 * No state is kept between calls, apart from the directory error state, which is cleared after a
 * bind.
 */
#include "export/ouexport.h"

#include "app/protokolldatei.h"
#include "export/userexport.h"
#include "platform/adsi/ads.h"

#include <QTreeWidget>

bool OuExportTrifft(OuExportFilter filter, const QString& klasse)
{
    switch (filter) {
    case OuExportFilter::NurOUs: return klasse == u"organizationalUnit";
    case OuExportFilter::UserGruppen: return klasse == u"user" || klasse == u"group";
    case OuExportFilter::Alles: return true;
    }
    return false;
}

bool OuExportLesen(const QString& schluessel, OuExportObjekt& objekt)
{
    // Keys such as "root" are turned away before any bind is tried; the prefix may be in either
    // case.
    if (!schluessel.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
        return false;
    AdsObjekt o = AdsBinden(schluessel);
    const bool ok = o.gueltig();
    if (ok)
        objekt = {o.Name(), o.ADsPath(), o.Class(), o.Parent()};
    // Cleared after success and failure alike, so an object that cannot be bound leaves no error
    // behind for a later check.
    AdsFehlerLoeschen();
    return ok;
}

// Appends the children of a node first and descends into them afterwards. A root R with A and B,
// where A holds A1, gives R, A, B, A1.
QList<QTreeWidgetItem*> OuExportReihenfolge(const QTreeWidget* baum)
{
    QList<QTreeWidgetItem*> aus;
    std::function<void(QTreeWidgetItem*)> kinder = [&](QTreeWidgetItem* k) {
        for (int i = 0; i < k->childCount(); ++i)
            aus << k->child(i);
        for (int i = 0; i < k->childCount(); ++i)
            kinder(k->child(i));
    };
    for (int i = 0; i < baum->topLevelItemCount(); ++i) {
        aus << baum->topLevelItem(i);
        kinder(baum->topLevelItem(i));
    }
    return aus;
}

QList<OuExportObjekt> OuExportSammeln(const QStringList& schluessel, OuExportFilter filter,
                                      const std::function<void(const QString&)>& jeGebunden)
{
    QList<OuExportObjekt> aus;
    OuExportObjekt o;
    for (const QString& s : schluessel) {
        // A key that does not bind is skipped without calling jeGebunden, so a caller counting
        // progress by that callback gets fewer calls than keys.
        if (!OuExportLesen(s, o))
            continue;
        if (OuExportTrifft(filter, o.klasse))
            aus << o;
        if (jeGebunden)
            jeGebunden(o.name);
    }
    return aus;
}

QStringList OuExportTextzeilen(const QList<OuExportObjekt>& objekte)
{
    QStringList zeilen{QStringLiteral("Objektname;ADsPath;Objektklasse;Muttercontainer")};
    for (const OuExportObjekt& o : objekte)
        zeilen << QStringList{ProtokollWert(o.name), ProtokollWert(o.adsPath), ProtokollWert(o.klasse),
                              ProtokollWert(o.eltern)}
                      .join(u';');
    return zeilen;
}

Tabellenblatt OuExportTabelle(const QList<OuExportObjekt>& objekte)
{
    Tabellenblatt blatt;
    const double breiten[] = {25, 20, 55, 45};
    for (int s = 0; s < 4; ++s)
        blatt.spaltenbreite(s + 1, breiten[s]);
    // The class stands before the path here, unlike in the text file; titles, widths and the cells
    // below must keep the same order.
    const QStringList kopf{QStringLiteral("Objektname"), QStringLiteral("Objektklasse"),
                           QStringLiteral("ADsPath"), QStringLiteral("Muttercontainer")};
    for (int s = 0; s < kopf.size(); ++s)
        blatt.zelle(1, s + 1, kopf.at(s));
    blatt.formatieren(1, 1, 1, 14, ExportKopfband());
    blatt.auswaehlen(1, 1, 1, 14);
    int zeile = 2;
    for (const OuExportObjekt& o : objekte) {
        blatt.zelle(zeile, 1, o.name);
        blatt.zelle(zeile, 2, o.klasse);
        blatt.zelle(zeile, 3, o.adsPath);
        blatt.zelle(zeile, 4, o.eltern);
        ++zeile;
    }
    return blatt;
}
