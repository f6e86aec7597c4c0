/*
 * Takes over the ticked folder trees one after the other and reports the steps through
 * BesitzAnzeige. Each item that is not refused goes to BesitzUebernehmen with the same Sid and
 * Voll. The chosen folder comes first, then its files through dateien, then its subfolders through
 * unterordner, which repeats this at each level. A folder is taken over before it is listed.
 * BesitzZaehler counts chosen folders, files and links, while subfolders show in the title without
 * a number.
 */
#include "bulk/besitzlauf.h"

#include "core/debuglog.h"
#include "directory/ordnerschutz.h"
#include "directory/rechte.h"
#include "platform/fileserver/dateiserver.h"

qint32 BesitzZaehler = 0;

namespace {

// The SID of the built-in Administrators group is the same on every Windows system, whatever the
// group is called in its language.
const QString Sid = QStringLiteral("n:S-1-5-32-544");
const QString Voll = QStringLiteral("p:full");

QString kind(const QString& ordner, const QString& name)
{
    // A drive root already ends in a backslash: "D:\" and "a" give "D:\a", as "D:\x" and "a" give
    // "D:\x\a".
    return ordner.endsWith(QLatin1Char('\\')) ? ordner + name : ordner + QLatin1Char('\\') + name;
}

QString zeile(const QString& nummer, const QString& pfad, const QString& r)
{
    return nummer + QStringLiteral(". ") + pfad + QStringLiteral(" ( ") + r + QStringLiteral(" )");
}

bool istVerknuepfung(const DateiEintrag& e)
{
    return (e.attribute & AttributVerknuepfung) != 0;
}

// The files directly in the folder (and its links, each as one item).
void dateien(const QList<DateiEintrag>& inhalt, const QString& ordner, BesitzAnzeige& a)
{
    for (const DateiEintrag& e : inhalt) {
        // A link to a folder stays in this loop and is skipped in unterordner, so no entry is
        // taken over twice.
        if (e.ordner && !istVerknuepfung(e))
            continue;
        const QString p = kind(ordner, e.name);
        const QString r = BesitzUebernehmen(p, Sid, Voll, QStringLiteral("File"));
        ++BesitzZaehler;
        a.fortschritt(zeile(QString::number(BesitzZaehler), p, r));
    }
}

// The subfolders, depth first; false when a listing failed (the walk of this tree ends).
bool unterordner(const QList<DateiEintrag>& inhalt, const QString& ordner, BesitzAnzeige& a)
{
    Dateiserver& ds = DateiserverAktiv();
    for (const DateiEintrag& e : inhalt) {
        if (!e.ordner || istVerknuepfung(e))
            continue;
        const QString p = kind(ordner, e.name);
        const QString r = BesitzUebernehmen(p, Sid, Voll, QStringLiteral("Folder"));
        a.titel(zeile(QString(), p, r));
        DateiErgebnis f;
        const QList<DateiEintrag> tiefer = ds.auflisten(p, QString(), &f);
        // The false passes up through all levels, so the folders still to come in this tree are
        // left out as well.
        if (!f.ok())
            return false;
        dateien(tiefer, p, a);
        if (!unterordner(tiefer, p, a))
            return false;
    }
    return true;
}

} // namespace

QString BesitzUebernehmenLauf(const QList<BesitzOrdner>& liste, BesitzAnzeige& a)
{
    Dateiserver& ds = DateiserverAktiv();
    for (int i = 0; i < liste.size(); ++i) {
        a.zeileWaehlen(i);
        if (!liste.at(i).angehakt)
            continue;
        const QString p = liste.at(i).pfad;
        a.titel(QString::number(i) + QStringLiteral(". ") + p);
        // The refusal needs a path that is not blank and a folder that exists; otherwise
        // BesitzUebernehmen gets the path and its answer appears in the progress line.
        if (const QString schutz = OrdnerGeschuetzt(p);
            !schutz.isEmpty() && !p.trimmed().isEmpty() && ds.ordnerExistiert(p)) {
            const QString r = QStringLiteral("Nicht übernommen: ") + schutz;
            Debuglog(QStringLiteral("Besitzübernahme abgelehnt: ") + p + QStringLiteral(" - ") + schutz);
            a.fortschritt(zeile(QString::number(BesitzZaehler), p, r));
            continue;
        }
        const QString r = BesitzUebernehmen(p, Sid, Voll, QStringLiteral("Folder"));
        ++BesitzZaehler;
        a.fortschritt(zeile(QString::number(BesitzZaehler), p, r));
        DateiErgebnis f;
        const QList<DateiEintrag> inhalt = ds.auflisten(p, QString(), &f);
        if (!f.ok())
            continue;
        dateien(inhalt, p, a);
        // The result is not needed: a failed listing further down ends this tree, and the loop
        // goes on with the next ticked folder.
        unterordner(inhalt, p, a);
    }
    return QStringLiteral(" Fertig! - ") + QString::number(BesitzZaehler) +
           QStringLiteral(". Ordner bearbeitet");
}
