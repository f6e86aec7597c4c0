#pragma once
// One planned pupil of the comparison run, moved with everything that hangs
// on the account: the OU, description and department, the account state of
// leavers, the class group (through the promotion's account step), the home
// folder with its share, the profile folder with its version folder, and
// the rights of the pupil's folders. Each completed change is reported at
// once, so the run can journal it for the undo.
//
// The home and profile move with share and path is the step the promotion
// uses as well (schuelerordnerschritt.h); its journal goes with the old
// values into each of the pupil's lines.
//
// The three rights procedures of a pupil's folders are here once, with the
// differences of their callers (log prefixes, the extra grant for the
// Administrators group) as options.

#include "core/state.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// "bearbeitet": a planned pupil whose old and new OU are the same.
extern const QString PlanBearbeitet;

// ---------------------------------------------------------------- rights

// The rights table of one pupil: Domaene\login with the pupil's right, the
// Administrator account when chosen, then the access groups ("Gruppe\Recht",
// "Full", "Read", "Write" or "Change"; another word is taken unchanged as the
// right). At most 8 entries; each access group beyond writes the too-many
// line into the debug log.
QList<ACLEintrag> SchuelerRechtetabelleFuellen(const QString& loginname, const VersetzungEinstellungen& s);

// How a caller's rights lines read and what it grants besides the table.
struct SchuelerRechteArt {
    // Debug-log prefixes: before the folder of the built-in grants, before
    // the folder of the table's entries.
    QString ordnerPraefix = QStringLiteral(" -> Abgleich - Verzeichnisrechte setzen auf: ");
    QString eintragPraefix = QStringLiteral(" -> Abgleich - Verzeichnisrechte setzen auf: ");
    // The same for a share.
    QString freigabePraefix = QStringLiteral(" -> Freigaberechte setzen auf: ");
    QString freigabeEintragPraefix = QStringLiteral(" -> Freigaberechte setzen auf: ");
    // The Administrators group (S-1-5-32-544) granted full access after the
    // Administrator.
    bool administratorenGewaehren = false;
};

// The Administrator (full, the folder stops inheriting), the local system
// account (full), then each entry with its right; one debug-log line a call.
// The calls that failed ("<trustee>: <result>"); empty when none did.
[[nodiscard]] QStringList SchuelerOrdnerrechteSetzen(const QString& ordner, const QList<ACLEintrag>& tabelle,
                                                     const SchuelerRechteArt& art = {});
// Share "\\server\share": the Administrator (the share's other entries
// removed), the domain controller's Administrator, then every entry with
// full access whatever its folder right. The failures as above.
[[nodiscard]] QStringList SchuelerFreigaberechteSetzen(const QString& freigabe,
                                                       const QList<ACLEintrag>& tabelle,
                                                       const SchuelerRechteArt& art = {});
// The rights of a pupil's folder or share that failed: one counted error
// with the line "FEHLER! Rechte: <where> - <failures>".
void SchuelerRechtefehler(Schuelerbericht& b, const QString& wo, const QStringList& fehler);

// ---------------------------------------------------------------- one pupil

// The changes reported while a pupil is moved.
enum class Verschiebeschritt { Versetzt, Attribute, Kontostatus, Gruppe, Home, Freigabe, Profil, Rechte };

// The settings a pupil's move reads, fixed for the whole run.
struct AbgleichVerschiebung {
    VersetzungEinstellungen ordner;   // leavers, groups, folders, shares, rights
    QString gruppenPraefix;           // "gg_", "lg_", "Klasse" or ""
    QStringList gruppenNichtVersetzt; // class groups the run could not move
    QDateTime laufstart;              // the run's start, its mark in the description
    // Where the run's class groups live: the pupil joins its new class group
    // only there (none named: wherever the group of that name is).
    Klassengruppenorte gruppenorte;
    // The run's class groups, looked up once for all its pupils (none: once
    // for the pupil).
    std::shared_ptr<AbgleichKlassengruppen> klassengruppen;
};

// The values of the account that the move may change (AbgleichAltwerte),
// read from the directory; false, with the reason, when the account cannot
// be read.
bool AbgleichKontoLesen(const QString& adsPath, AbgleichAltwerte& werte, QString* fehler = nullptr);

// The step for one planned pupil who has an account (the run has chosen the
// record and asked about a cancel): the same OU ends with "bearbeitet";
// otherwise the account is read first (an account that cannot be read is
// left alone with an error row: nothing of the pupil is touched), its values
// go to `gelesen`, then the account is moved and, also after a failed move,
// the attributes, state, group, folders and rights follow. The row's message
// and error count go into `b`; `erledigt` is called after each completed
// change with the record as it stands then. Write-ahead: before the
// account's first change the steps about to be made go into the old values
// (AbgleichAltBegonnen, with the account's GUID and the class groups the
// pupil is to leave and join), given to `gelesen`, and `schreiben` writes
// the pupil's line; when it cannot, nothing is changed. After the account
// steps the mark goes and the line is written again.
void AbgleichSchuelerVerschieben(PlanEintrag& e, const AbgleichVerschiebung& v, Schuelerbericht& b,
                                 const std::function<void(Verschiebeschritt)>& erledigt = {},
                                 const std::function<void(const AbgleichAltwerte&)>& gelesen = {},
                                 const std::function<bool()>& schreiben = {});

// The moving step of the comparison run: the pupil's move with the run's
// settings, each completed change journalled for the undo at once.
void AbgleichSchuelerschritt_Versetzen(Abgleichlauf& lauf, int slot, PlanEintrag& e, Schuelerbericht& b);
