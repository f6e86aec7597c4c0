#pragma once
// Rules of the promotion planning, without a window: the plan built from the
// pupils below a source root, the class OUs of a root, the texts of the class
// and pupil lists, and assigning pupils to a target class or taking them out.
// Everything works on the shared plan (Modul.PlanEintraege, records 1 to
// Modul.PlanAnzahl) and the class arrays (Modul.KlassenOUsAlt/-Neu).
//
// Plan statuses: "nicht verplant" (no target class), "verplant" (assigned,
// moved by the run), "versetzt" (moved by the run, recorded in its undo log).
//
// Bounds: a class list and its array hold at most 200 class OUs, the plan at
// most 10,000 records; class OUs past 200 are neither listed nor read, pupils
// past 10,000 are not recorded, and both are counted as left out.

#include "core/state.h"
#include "platform/adsi/ads.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

inline constexpr int KlassenOUsGrenze = 200;
extern const QString PlanNichtVerplant; // "nicht verplant"
extern const QString PlanVerplant;      // "verplant"
extern const QString PlanVersetzt;      // "versetzt"

// "OU=5a" -> "5a": the relative name without its first three characters.
QString KlassennameAusRdn(const QString& rdn);
// Class list entry: "OU=5a (23)".
QString KlassenEintrag(const QString& rdn, int anzahl);
// Label of a clicked class entry: the entry without its first three
// characters, cut before the first "(" ("OU=5a (23)" -> "5a ").
QString KlassenLabel(const QString& eintrag);
// Pupil entry of a plan record: "Nachname, Vorname (login)".
QString SchuelerEintrag(const PlanEintrag& e);
// Entry of a user already in the target OU: "+ sn, givenName (login) bereits vorhanden!".
QString VorhandenEintrag(const QString& nachname, const QString& vorname, const QString& login);

// "LDAP://" put in front of a bare DN; the path trimmed.
QString VersetzungPfad(const QString& pfad);
// The direct children of class "user" (computers are not users here).
QList<AdsObjekt> DirekteUser(AdsObjekt& ou);

// A root's class OUs read from the directory, in directory order.
struct KlassenLesung {
    QList<KlassenOU> klassen;     // at most 200
    int ausgelasseneKlassen = 0;  // class OUs past 200
    int schueler = 0;             // pupils recorded (source root only)
    int ausgelasseneSchueler = 0; // pupils not recorded: past 10,000 or in a class past 200
};

// Builds the plan from the source root: for each class OU (in directory
// order) every direct user becomes plan record 1, 2, … with ADsPath,
// HomeAlt, KlasseAlt (the untrimmed class name), Loginname, Nachname,
// Vorname, ProfilAlt, OUAlt (the user's parent) and the status "nicht
// verplant"; HomeNeu, KlasseNeu, ProfilNeu and OUNeu become empty, Geboren
// and ProfilArt are not touched. Each class carries its pupil count in
// Anzahl and the status "noch nicht versetzt". `jeKlasse` runs after each
// class. PlanAnzahl is left to the caller.
KlassenLesung PlanAusQuelle(AdsObjekt& wurzel, const std::function<void(const KlassenOU&)>& jeKlasse = {});
// The class OUs of a target root with their direct users in Anzahl, status
// "noch nicht versetzt".
KlassenLesung ZielklassenLesen(AdsObjekt& wurzel, const std::function<void(const KlassenOU&)>& jeKlasse = {});
// The class OUs (children of class organizationalUnit) of a root, at most
// 200; the root's error is cleared and handed to `fehler` when given.
QList<AdsObjekt> KlassenOUs(AdsObjekt& wurzel, int* ausgelassen = nullptr, AdsFehler* fehler = nullptr);
// Fills records 1 to 200 of the array from the list and empties the rest.
void KlassenArrayFuellen(std::array<KlassenOU, 201>& ziel, const QList<KlassenOU>& klassen);

// The class OUs (ADsPaths) the planning window made that no run has taken
// over yet: the next run journals them, and its undo removes those that are
// empty again.
QStringList& VersetzungAngelegteOUs();

// Plan records (1 to PlanAnzahl) without a target class, counted by source class.
QHash<QString, int> OffeneJeKlasse();
// Plan records counted by target class.
QHash<QString, int> GeplanteJeKlasse();

// "5a" -> "6a" in every place of the path (case-sensitive); an empty old
// class leaves the path as it is.
QString KlasseErsetzen(const QString& pfad, const QString& klasseAlt, const QString& klasseNeu);

// Assigns every plan record whose login name is in the set: KlasseNeu, HomeNeu
// and ProfilNeu (old paths with the class replaced), OUAlt (when ouAlt is
// given), OUNeu and the status "verplant". Returns the records changed.
int SchuelerZuteilen(const QSet<QString>& logins, const QString& klasseNeu, const QString* ouAlt,
                     const QString& ouNeu);
// Takes the records out of their target class: KlasseNeu and OUNeu empty,
// status "nicht verplant". Returns the records changed.
int SchuelerHerausnehmen(const QSet<QString>& logins);
