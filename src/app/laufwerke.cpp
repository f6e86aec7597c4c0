#include "app/laufwerke.h"

#include "core/domaenenquelle.h"
#include "core/state.h"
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
    if (fest == 0)
        return;
    liste->clear();
    const QIcon bild = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& n : namen)
        liste->addItem(bild, n);
    if (liste->count() > 0)
        liste->setCurrentIndex(0);
}

QString LaufwerkAusText(const QString& wert)
{
    const QString t = wert.trimmed();
    if (t.size() < 2 || t.at(1) != QLatin1Char(':'))
        return QString();
    const QChar buchstabe = t.at(0).toUpper();
    if (buchstabe < QLatin1Char('A') || buchstabe > QLatin1Char('Z'))
        return QString();
    return QString(buchstabe) + QLatin1Char(':');
}

QStringList Laufwerksliste()
{
    // The server of the home folders: from their base path, else the domain controller.
    QString server;
    const QString homes = Modul.PfadHomes.trimmed();
    if (homes.startsWith(QLatin1String("\\\\")))
        server = homes.mid(2).section(QLatin1Char('\\'), 0, 0);
    if (server.isEmpty() || server.startsWith(QLatin1Char('%')))
        server = Modul.Domaenencontroller;
    if (server.isEmpty())
        server = DomaenenQuelleAktuell().domaenencontroller();
    QStringList namen;
    for (const Laufwerk& l : DateiserverAktiv().laufwerke(server)) {
        const QString name = LaufwerkAusText(l.name);
        if (!name.isEmpty() && !namen.contains(name))
            namen << name;
    }
    return namen;
}
