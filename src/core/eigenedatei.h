#pragma once
// Files the program writes and reads back later (the undo files of the
// comparison and the promotion, the import logs with their account,
// container and cut-off records) are input like any other: what they say
// decides what is changed or deleted. So they are the program's own or they
// are not read:
//  - written 0600 into a folder 0700 of the program's user (made when
//    missing, narrowed when it is that user's and wider), never through a
//    link and never changing the mode of a file that is not that user's;
//  - read only when neither the file nor its folder is a link, both belong
//    to the program's user (or root) and nobody else may write them, and the
//    file is a plain file with no second name. Below the program folder the
//    same holds for every folder from the program folder down to the file,
//    each opened without following a link, and for every folder from the
//    root down to the program folder along its real path (whoever may rename
//    in one of them can swap the program folder); a shared folder with the
//    sticky bit, such as /tmp, passes there when the folder below it is the
//    user's own. Writing by the group counts as
//    the user's own when the group is the user's private group (the user's
//    primary group, named like the user, no other listed member and no other
//    user's primary group), as files made under umask 002 are. An entry of a
//    POSIX access list that lets another user or group write (within the
//    list's mask) counts as a mode bit does.
// Every refusal comes with a reason in German that names the file and, where
// a command mends it, that command ("chmod go-w <pfad>", "chown <user> <pfad>",
// "setfacl -x u:<user> <pfad>").

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct EigeneDateiGelesen {
    enum Stand { Gelesen, Fehlt, Verweigert };
    Stand stand = Fehlt;
    QByteArray inhalt;
    QString grund; // why it was refused (Verweigert) or could not be read

    bool gelesen() const { return stand == Gelesen; }
    bool verweigert() const { return stand == Verweigert; }
    // "Datei <pfad> wird nicht gelesen: <grund>"
    QString meldung(const QString& pfad) const;
};

// A group as the group database knows it.
struct Gruppenangabe {
    QString name;
    QStringList mitglieder; // the listed members (not those with it as primary group)
    QStringList primaer;    // the users whose primary group it is (the user database)
};
// Looks a group up by its gid; none when it is unknown.
using Gruppensuche = std::function<std::optional<Gruppenangabe>(unsigned gid)>;
// Replaces the group database the rules ask (tests); an empty function
// restores the system's.
void GruppensucheSetzen(Gruppensuche suche);

// Whether the file lies below the program folder.
bool UnterProgrammordner(const QString& pfad);

// A file the program reads that may lie below the program folder
// (configuration, settings, plans): read by the rules above when it does,
// read as it is when it lies elsewhere (a file the user chose).
EigeneDateiGelesen ProgrammdateiLesen(const QString& pfad);

// Reads the file as stated above. A file or folder that does not exist is
// Fehlt (no reason); everything else that keeps it from being read is
// Verweigert with its reason.
EigeneDateiGelesen EigeneDateiLesen(const QString& pfad);

// Why the file would not be read; empty when it would be (or is missing).
QString EigeneDateiPruefen(const QString& pfad);

// Why files in the folder would not be read (a link, another's, writable by
// others); empty when they would be or the folder is missing.
QString EigenenOrdnerPruefen(const QString& ordner);

// "Datei <pfad> wird nicht gelesen: <grund>"
QString EigeneDateiVerweigert(const QString& pfad, const QString& grund);

// Makes sure `ordner` is a folder 0700 of the program's user: made when
// missing (its parents as usual), narrowed when it is that user's and wider.
// Returns the reason when it is a link, not a folder or another's; empty
// when it is ready.
QString EigenenOrdnerBereiten(const QString& ordner);

// Replaces the file whole with `inhalt` (written to a new file beside it,
// then renamed over it, so a planted link is replaced and never followed).
// Empty when written; otherwise the reason, naming the file.
QString EigeneDateiSchreiben(const QString& pfad, const QByteArray& inhalt);

// Appends `inhalt` to the file (created 0600 when missing). An existing file
// must pass the reading rules; an own file readable by others is narrowed to
// 0600. Empty when written; otherwise the reason, naming the file.
QString EigeneDateiAnhaengen(const QString& pfad, const QByteArray& inhalt);

// Creates a new file 0600 (it must not exist yet) and returns its open
// descriptor for writing (-1 with `grund` set when it cannot be made). The
// caller owns the descriptor.
int EigeneDateiNeuOeffnen(const QString& pfad, QString* grund = nullptr);

// The program's text files, in their encoding (Windows-1252 with CR LF, or
// UTF-8 with mark when a character does not fit): the whole file replaced by
// the lines, or one line appended in the file's own encoding. Empty when
// written, else the reason.
QString EigeneTextdateiSchreiben(const QString& pfad, const QStringList& zeilen);
QString EigeneTextzeileAnhaengen(const QString& pfad, const QString& zeile);
