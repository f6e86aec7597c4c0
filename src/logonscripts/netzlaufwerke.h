#pragma once
// Section 1 of the logon script, the drive mappings of step 2, as rules
// without widgets: one block per row of the step's list, mapped always or
// under the row's condition (group membership, part of the computer name, or
// the user's OU). Every value enters a string literal through VbsWertEscapen
// and a comment through VbsKommentar.

#include "logonscripts/skriptzeilen.h"

#include <QList>
#include <QString>

// One row of step 2's list, the cells as they stand.
struct Netzlaufwerk {
    QString laufwerk;  // the drive letter with colon, "H:"
    QString pfad;      // the share path, "\\Server\Freigabe"
    QString bedingung; // empty or "Gruppe = …", "Rechnername enthält = …", "OU = …"
};

// The prefixes of the condition texts the condition dialogs write.
inline const QString BedingungGruppe = QStringLiteral("Gruppe = ");
inline const QString BedingungRechnername = QStringLiteral("Rechnername enthält = ");
inline const QString BedingungOU = QStringLiteral("OU = ");

// The head line of a row: "'----> Verknüpfung auf " (or "Bedingte
// Verknüpfung auf " for a row with a condition), the name and dashes up to
// 75 characters; no dashes when the name is longer than that leaves room for.
QString BedingteKopfzeile(const QString& name, bool bedingt);

// The lines that check the row's condition and those that close it again,
// for an indentation of the mapping lines between them. An empty or blank
// condition has none; a condition with none of the three prefixes is
// reported through *bekannt = false (its row then gets no statements).
struct Bedingungsblock {
    QStringList oeffnen;
    QString einzug;
    QStringList schliessen;
    bool bekannt = true;
};
// Whose OU a condition tests and how deep the statements stand: a drive
// mapping looks the logged-on user up (3 or 6 blanks), a printer connection
// the computer (4 or 7 blanks).
enum class Bedingungsziel { Laufwerk, Drucker };
Bedingungsblock BedingungPruefen(const QString& bedingung, Bedingungsziel ziel = Bedingungsziel::Laufwerk);

// Seven head lines, per row its head line, the condition block around the
// remove line (when loeschen) and the map line, and a line of three blanks,
// then three tail lines.
Abschnittsbau NetzlaufwerkeAbschnitt(const QList<Netzlaufwerk>& zeilen, bool loeschen);

// The drive letters "D:" to "Z:" that no row uses, in order: what the drive
// list offers after loading and after a server search (never a letter twice).
QStringList FreieLaufwerke(const QList<Netzlaufwerk>& zeilen);
// The share name of a removed row's path when the path is on the server
// whose shares are listed (server names compared without letter case);
// empty otherwise, so a share goes back only to its own server's list.
QString FreigabeZurueck(const QString& pfad, const QString& server);
