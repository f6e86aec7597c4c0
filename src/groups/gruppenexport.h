#pragma once
// The group export without widgets: a group read through its account name
// ("WinNT://server/name,group"), the lines of the text file Gruppenexport and
// the rows of the spreadsheet.

#include "platform/tabelle/tabelle.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the export writes of one group. A group that could not be bound or read
// keeps only its name, so its line or row never carries another group's values.
struct Gruppendaten {
    bool ok = false;
    QString Name;
    qint64 GroupType = 0;
    QString ADsPath;
    QStringList Mitglieder;
};

// The group type as the domain's account view reports it: 2 global, 4 local
// (domain local and built-in groups), 8 universal; any other value stays as it
// is (without the security flag) and counts as unknown.
qint64 WinntGruppentyp(qint64 groupType);
// "globale Gruppe", "lokale Gruppe", "universale Gruppe" or "unbekannter Gruppentyp".
QString Gruppentypname(qint64 typ);

// Binds "WinNT://" + server + "/" + name + ",group" and reads type, path and
// the names of the members in the order of the member list.
Gruppendaten GruppeLesen(const QString& server, const QString& name);

// Header of the text file.
QString GruppenexportKopf(bool mitMitglieder);
// One line: the name alone, or name;type;ADsPath;type name;members joined by ",".
// A group not read gives its name and empty fields.
QString GruppenexportZeile(const QString& name, const Gruppendaten& g, bool mitMitglieder);

struct Textexport {
    int gruppen = 0; // entries exported (failed ones included)
    int fehler = 0;  // groups that could not be read or written
};
// Writes the text file (Windows-1252, CR LF), replacing it. `schritt` is told
// each entry's index before it is handled.
Textexport GruppenTextexport(const QString& pfad, const QStringList& gruppen, const QString& server,
                             bool mitMitglieder, const std::function<void(int)>& schritt = {});

// The spreadsheet: widths A30 B5 C40 D30 E50 (E hidden for names only), the
// header band A1:E1 in bold white on black, one row per group from row 2;
// "(leer)" in E for a group without members.
Tabellenblatt GruppenTabelle(const QStringList& gruppen, const QString& server, bool mitMitglieder,
                             const std::function<void(int)>& schritt = {});
