#pragma once
// What the promotion wizard's tests share: the school's file server (DC01
// with the share "Schule" holding Homes and Profile), a default.cfg written
// from a table of entries, and the main window stand-in.

#include "app/fenster.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QWidget>

namespace vers {

inline const QString Homes = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
inline const QString Profile = QStringLiteral("\\\\DC01\\Schule\\Profile\\");

// The folder of the window-state files, as start-up leaves it.
inline void formsOrdner(TestDomaene& d)
{
    QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
}

// DC01 with D:\Schule shared as "Schule", holding Homes and Profile.
inline void dateiserverAnlegen(TestDomaene& d)
{
    formsOrdner(d);
    Modul.Domaene = QStringLiteral("SCHULE");
    Modul.Domaenencontroller = QStringLiteral("DC01");
    Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
    ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule"), QStringLiteral("DC01")));
    ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes"), QStringLiteral("DC01")));
    ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile"), QStringLiteral("DC01")));
    GELINGT(d.fs->freigabeAnlegen(
        QStringLiteral("DC01"), Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
}

// The configuration of a school: homes and profiles on DC01, a normal home
// share limited to 7 users, rights Read for the user and Write for the
// administrators, two access groups.
inline QMap<int, QString> schulKonfiguration()
{
    return {
        {24, "1"},      {25, "P:"},    {26, Homes},   {27, "Falsch"}, {28, "Wahr"},
        {29, "Falsch"}, {30, "False"}, {31, "True"},  {32, "7"},      {33, "1"},
        {34, Profile},  {35, "0"},     {36, "1"},     {37, "1"},      {38, "1"},
        {39, "True"},   {40, "False"}, {41, "False"}, {42, "False"},  {43, "True"},
        {44, "False"},  {45, "False"}, {46, "False"}, {47, "True"},   {48, "Lehrer\\Full,Sekretariat\\Read"}};
}

// Writes Config/default.cfg: the header (or the given first line), then
// lines 2 to 150 from the table (empty where it has none).
inline void
konfigurationSchreiben(TestDomaene& d, const QMap<int, QString>& eintraege,
                       const QString& kopf = QStringLiteral("Kavrilon Konfigurationsdatei 01.08.2025"))
{
    QByteArray text = kopf.toLatin1() + "\r\n";
    for (int n = 2; n <= 150; ++n)
        text += eintraege.value(n).toLatin1() + "\r\n";
    d.ordner.schreiben(QStringLiteral("Config/default.cfg"), text);
}

// A stand-in main window registered under "frmMain", shown; the registry
// unloads it with the other windows.
inline QWidget* hauptfensterAnmelden()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("frmMain"));
    FensterRegister::anmelden(w, QStringLiteral("frmMain"));
    w->show();
    return w;
}

} // namespace vers
