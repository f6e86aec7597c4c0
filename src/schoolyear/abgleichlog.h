#pragma once
// The comparison's undo file without widgets: the run writes it, the undo
// reads it. One line a record: the 14 plan columns, then the slot, the
// completed steps and the account's values before the run; a slot's last
// line wins. Lines of slot 0 name what the run made beside the pupils.

#include "core/state.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// "angelegt,versetzt,..." in the order above; and back.
QString AbgleichSchritteText(unsigned schritte);
unsigned AbgleichSchritteAusText(const QString& text);

// The account's values before the run, by attribute name ("description",
// "department", "homeDirectory", "profilePath", "userAccountControl"), and
// those of the pupil's own home share (AbgleichFreigabeLesen).
using AbgleichAltwerte = QMap<QString, QString>;
// "name=value,..." with each value percent-encoded; and back.
QString AbgleichAltwerteText(const AbgleichAltwerte& werte);
AbgleichAltwerte AbgleichAltwerteAusText(const QString& text);

// Lines of slot 0 name what the run made or moved beside the pupils, for
// the undo to take back once it is empty again: the status says what, the
// ADsPath (a folder: HomeNeu) where it is, OUAlt where a moved group was.
extern const QString AbgleichOUAngelegt;     // "OU angelegt"
extern const QString AbgleichGruppeAngelegt; // "Gruppe angelegt"
extern const QString AbgleichGruppeVersetzt; // "Gruppe versetzt"
extern const QString AbgleichOrdnerAngelegt; // "Ordner angelegt"
// An exchange share: the ADsPath column holds "server|name|local folder".
extern const QString AbgleichFreigabeAngelegt; // "Freigabe angelegt"
// Whether a slot-0 line's status names such an object.
bool AbgleichlogObjekt(const QString& status);

// The 14 columns of the undo file's header.
extern const QString AbgleichlogKopf;
// A record's line: the 14 columns (a value holding ";" or a double quote
// quoted as in CSV), the slot, the steps and, when known, the old values.
QString AbgleichlogZeile(const PlanEintrag& e, int slot, unsigned schritte, const AbgleichAltwerte& alt = {});

struct AbgleichlogSatz {
    PlanEintrag eintrag;
    int zeile = 0;          // line number of the line that counts
    bool journal = false;   // the line has the journal columns
    int slot = 0;           // with the journal: the plan slot
    QSet<QString> schritte; // with the journal: the completed steps by name
    QStringList unbekannt;  // step names this undo does not know (skipped)
    // With the journal: the account's values before the run by attribute
    // name (empty for a line without them).
    QMap<QString, QString> alt;

    // Whether the run did the step: always for a line without the journal.
    bool erledigt(const QString& schritt) const { return !journal || schritte.contains(schritt); }
};

struct AbgleichlogDaten {
    QList<AbgleichlogSatz> saetze; // in the order of each slot's first line
    // The lines of slot 0: what the run made or moved beside the pupils, in
    // the order it did so (status, ADsPath or folder, OUAlt).
    QList<PlanEintrag> objekte;
    int beschaedigteZeile = 0; // the first damaged line, 0 when none
    QString grund;             // what is wrong with it
    bool abgerissen = false;   // the last line had no line end: left out
    QString abgerisseneZeile;
};

// The records of the undo file's bytes (UTF-8 with its mark, else Windows-1252).
AbgleichlogDaten AbgleichlogLesen(const QByteArray& inhalt);
