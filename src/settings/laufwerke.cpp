/*
 * Lists a server's NTFS volumes and fills a combo box with them. Besides the names, the query
 * reports the count of typ 3 drives and whether the server answered, and the box uses both to
 * decide between clearing, keeping and refilling.
 */
#include "settings/laufwerke.h"

#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

QStringList NtfsFestplatten(const QString& server, int* festplatten, bool* erreichbar)
{
    bool antwort = false;
    const QList<Laufwerk> alle = DateiserverAktiv().laufwerke(server.trimmed(), &antwort);
    QStringList namen;
    int fest = 0;
    for (const Laufwerk& l : alle) {
        if (l.typ != 3)
            continue;
        ++fest;
        if (l.dateisystem == QLatin1String("NTFS"))
            namen.append(l.name);
    }
    if (festplatten)
        *festplatten = fest;
    if (erreichbar)
        *erreichbar = antwort && !server.trimmed().isEmpty();
    return namen;
}

void LaufwerkeAktualisieren(QComboBox* liste, const QString& server)
{
    if (!liste)
        return;
    int fest = 0;
    bool erreichbar = false;
    const QStringList namen = NtfsFestplatten(server, &fest, &erreichbar);
    if (!erreichbar) {
        liste->clear();
        return;
    }
    // An answer without typ 3 drives keeps the previous entries; with such drives but none on NTFS
    // the box ends up empty.
    if (fest == 0)
        return;
    liste->clear();
    const QIcon bild = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& n : namen)
        liste->addItem(bild, n);
    if (liste->count() > 0)
        liste->setCurrentIndex(0);
}
