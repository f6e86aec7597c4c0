#pragma once
// What the spreadsheet tests share: a recorder standing in for the program
// that shows workbooks, and the first sheet of an .xlsx file read back
// (cells, styles, columns, selection) through unzip.

#include "platform/shell/programm.h"
#include "platform/tabelle/tabelle.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <QXmlStreamReader>

// Records the workbooks shown instead of starting a program; with startbar
// false it fails as a missing program does.
class TabellenRecorder : public TabellenAnwendung {
public:
    bool oeffnen(const QString& pfad, QString* fehler) override
    {
        geoeffnet << pfad;
        if (!startbar && fehler)
            *fehler = QStringLiteral("kein Programm");
        return startbar;
    }
    QStringList geoeffnet;
    bool startbar = true;
};

// A part of the .xlsx file; empty when unzip cannot give it.
inline QByteArray MappenTeil(const QString& datei, const QString& name)
{
    const ProgrammErgebnis e =
        ProgrammAusfuehren(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, name}, 20000);
    return e.ok() ? e.ausgabe : QByteArray();
}

struct Mappe {
    QMap<QString, QString> zellen;          // "B2" -> value as text
    QMap<QString, QString> stile;           // "A1" -> style index
    QMap<int, QPair<double, bool>> spalten; // column -> width, hidden
    QString auswahl;
};

// The first sheet of the workbook, shared strings resolved.
inline Mappe MappeLesen(const QString& datei)
{
    Mappe m;
    QStringList texte;
    QXmlStreamReader s(MappenTeil(datei, QStringLiteral("xl/sharedStrings.xml")));
    QString t;
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == u"si")
            t.clear();
        else if (s.isStartElement() && s.name() == u"t")
            t += s.readElementText();
        else if (s.isEndElement() && s.name() == u"si")
            texte << t;
    }
    QXmlStreamReader b(MappenTeil(datei, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString zelle, typ;
    while (!b.atEnd()) {
        b.readNext();
        if (!b.isStartElement())
            continue;
        const auto a = b.attributes();
        if (b.name() == u"col") {
            for (int c = a.value(QStringLiteral("min")).toInt(); c <= a.value(QStringLiteral("max")).toInt();
                 ++c)
                m.spalten.insert(c, {a.value(QStringLiteral("width")).toDouble(),
                                     a.value(QStringLiteral("hidden")) == u"1"});
        } else if (b.name() == u"selection") {
            m.auswahl = a.value(QStringLiteral("sqref")).toString();
        } else if (b.name() == u"c") {
            zelle = a.value(QStringLiteral("r")).toString();
            typ = a.value(QStringLiteral("t")).toString();
            m.stile.insert(zelle, a.value(QStringLiteral("s")).toString());
        } else if (b.name() == u"v") {
            const QString v = b.readElementText();
            m.zellen.insert(zelle, typ == u"s" ? texte.value(v.toInt()) : v);
        }
    }
    return m;
}
