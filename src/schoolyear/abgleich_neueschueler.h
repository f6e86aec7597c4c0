#pragma once
// The creating step of the comparison run: an account for every new pupil
// of the plan ("NEU" as its old class) with description, class group and
// extra groups, the initial password with its password-log line, the
// password options, logon hours, permitted workstations and the home and
// profile paths, the home folder with its share, the profile folders and
// the folders' rights, each pupil reported as one result row.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class Abgleichlauf;
struct Laufpruefung;
struct PlanEintrag;

// The new pupils the last comparison not undone began and did not finish,
// as its own files (proved by its record, with those of the runs it
// continued) name them: each by the login and path its line announced
// before the account was made, the account's GUID once made, and whether
// the account was set up (password, options, groups). A run made again
// finishes such a pupil, and only one whose account stands where that run
// announced it, with that login and, once journalled, that GUID.
class AbgleichNeuBegonnen {
public:
    struct Eintrag {
        QString login, pfad, guid;
        unsigned schritte = 0; // the steps journalled as begun or made (AbgleichSchritt)
        bool eingerichtet = false;
        // The pupil's row as that run planned it: names, birth date, class
        // and the folders its steps were journalled for.
        QString vorname, nachname, geboren, klasse, home, profil;
    };
    AbgleichNeuBegonnen() = default;
    // From the verdict on the last run's undo file (LaufdateiPruefen): only
    // a file proven the last run's is read.
    explicit AbgleichNeuBegonnen(const Laufpruefung& p);
    // The pupil of `login` the last run began and left unfinished, when the
    // account at `pfad` (an LDAP path) is the one it announced there;
    // nullptr otherwise (also when the directory does not answer).
    const Eintrag* offen(const QString& login, const QString& pfad) const;
    // The same for a new pupil that run made whole ("neu.fertig").
    const Eintrag* fertig(const QString& login, const QString& pfad) const;
    // A plan made anew after that run was cut off reads such a pupil's
    // account from the directory: as a pupil already in the class it was
    // begun in, or, before its names were written, as one to leave beside
    // its row planned as a new pupil of another login. Among the slots 1 to
    // `anzahl` of `plan`, each such record is handed back to the creating
    // step, which finishes the account: the account's own record becomes
    // the new pupil again, or the row's record takes up the account (login,
    // path, the folders begun) and the account's record is passed over
    // (AbgleichStatusUebernommen). Only an account offen() proves.
    void einplanen(QList<PlanEintrag>& plan, int anzahl) const;
    // Whether a planned new pupil among the slots 1 to `anzahl` is such a one.
    bool imPlan(int anzahl) const;
    // Whether the last run journalled the class folder `ordner` as made (or
    // about to be), once: a pupil it finishes gives the folder its rights
    // again, while no pupil's folder is in it.
    [[nodiscard]] bool klassenordnerNachholen(const QString& ordner) const;

private:
    const Eintrag* pruefen(const QHash<QString, Eintrag>& liste, const QString& login,
                           const QString& pfad) const;
    QHash<QString, Eintrag> m_neu;    // by login in one letter case
    QHash<QString, Eintrag> m_fertig; // the same for those made whole
    // "server|local folder" in one letter case, given again once each.
    mutable QSet<QString> m_klassenordner;
};

// In a new pupil's line: its account was set up ("1"), and the pupil was
// finished without an error ("1"); a run made again finishes the others.
inline const QString AbgleichAltNeuEingerichtet = QStringLiteral("neu.eingerichtet");
inline const QString AbgleichAltNeuFertig = QStringLiteral("neu.fertig");
// The status of a plan record naming an account the last run began, whose
// row's record finishes it (AbgleichNeuBegonnen::einplanen): the run passes
// it over and does not count it.
inline const QString AbgleichStatusUebernommen = QStringLiteral("übernommen");

// The run's creating step over slots 1 to lauf.anzahl(). Changes the shared
// records in place; the account, and each folder and share the step makes,
// is journalled as soon as it exists (a folder that was there before is
// used but not journalled).
void AbgleichNeueSchuelerAnlegen(Abgleichlauf& lauf);
// The same, calling nachSchueler(slot) after each new pupil's result row.
void AbgleichNeueSchuelerAnlegenMit(Abgleichlauf& lauf, const std::function<void(int)>& nachSchueler);

// In a new pupil's line: the share of its home share's name as it stood
// before the share step, "server|name|local folder" (the folder empty when
// none stood), with its description, limit and rights under the names
// AbgleichFreigabeLesen gives them. A share the step made anew in its place
// is given back so by the undo.
inline const QString AbgleichAltHomeFreigabeVorher = QStringLiteral("homeFreigabe.vorher");

// "<login> <class> <neu angelegt am <date time>>".
QString AbgleichNeuBeschreibung(const QString& login, const QString& klasse, const QDateTime& zeit);

// The permitted workstations as the run writes them: each later entry goes
// in front (A, B, C give C, B, A); no entries: no restriction.
QStringList AbgleichWorkstationsUmgekehrt(const QStringList& liste);
