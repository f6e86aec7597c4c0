#pragma once
// The pupils of the comparison's source container as the planner takes them,
// read from the directory, and the class containers of a confirmed plan.
//
// Reading walks the source root depth-first with one one-level search per
// container: its user accounts first (directory order), then its OUs and
// containers, each read the same way. A pupil's class is the unescaped value
// of the relative name of the container that holds it ("7a, Gruppe" for
// "OU=7a\, Gruppe"); pupils directly in a root that is neither an OU nor a
// container get an empty class.

#include "schoolyear/abgleichplaner.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

struct AbgleichQuelle {
    QList<AbgleichSchueler> schueler;
    bool ok = false;   // false: the root is empty or cannot be bound
    QString fehler;    // why reading failed
    int container = 0; // containers read, the root included
};

// Reads the pupils below the root (an ADsPath). `fortschritt` runs after
// each pupil with the number read so far.
AbgleichQuelle AbgleichQuelleLesen(const QString& wurzel, const std::function<void(int)>& fortschritt = {});

// The result of creating one class container.
struct AbgleichOUErgebnis {
    QString name;
    QString adsPath; // the container's ADsPath (planned, whether created or not)
    bool angelegt = false;
    bool vorhanden = false; // it existed already and was kept as it was
    QString fehler;         // the directory's reason when neither
};

// Creates the planned class containers below their root, each with its
// description followed by the date; a container that exists keeps its
// description. Returns one result per planned container, in order.
// `vorAnlegen` (write-ahead) is asked right before each container is made;
// when it says no, that container is not made (its error says why).
QList<AbgleichOUErgebnis>
KlassencontainerAnlegen(const QList<AbgleichKlassenOU>& ous, const QDate& datum = QDate::currentDate(),
                        const std::function<bool(const AbgleichOUErgebnis&)>& vorAnlegen = {});

// The class containers the last planning listed, created once the run is
// confirmed.
QList<AbgleichKlassenOU>& AbgleichGeplanteOUs();
