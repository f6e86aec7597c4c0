#pragma once
// The run of the bulk ownership take-over, without widgets: every ticked
// folder, its files and its subfolders (depth first) get the Administrators
// group as owner and inherit their entries again, one item at a time.

#include <QList>
#include <QString>

// Running number of the items taken over (chosen folders and files); it
// starts at 0 with the program and is never reset, so a second run goes on
// counting where the first stopped.
extern qint32 BesitzZaehler;

// A listing entry with this attribute is a link (a reparse point): it is
// taken over as one item and never entered.
constexpr int AttributVerknuepfung = 1024;

struct BesitzOrdner {
    QString pfad;
    bool angehakt = false;
};

class BesitzAnzeige {
public:
    virtual ~BesitzAnzeige() = default;
    // Line i (from 0) of the list is worked on.
    virtual void zeileWaehlen(int i) { Q_UNUSED(i) }
    // The title shows the text.
    virtual void titel(const QString& text) { Q_UNUSED(text) }
    // The title and the folder field show the progress line.
    virtual void fortschritt(const QString& text) { Q_UNUSED(text) }
};

// The run over the lines (not empty): takes over every ticked tree. A ticked
// drive root, system share or base folder is refused (progress line and
// debug log). Returns the final title.
QString BesitzUebernehmenLauf(const QList<BesitzOrdner>& ordner, BesitzAnzeige& anzeige);
