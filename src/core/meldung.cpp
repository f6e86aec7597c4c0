#include "core/meldung.h"

#include <QStringList>

namespace {
MeldungsAnzeige* gAnzeige = nullptr;
DateiDialogAnzeige* gDateiDialog = nullptr;
} // namespace

void MeldungsAnzeigeSetzen(MeldungsAnzeige* anzeige)
{
    gAnzeige = anzeige;
}

MeldungsAnzeige* MeldungsAnzeigeAktuell()
{
    return gAnzeige;
}

void DateiDialogAnzeigeSetzen(DateiDialogAnzeige* anzeige)
{
    gDateiDialog = anzeige;
}

DateiDialogAnzeige* DateiDialogAnzeigeAktuell()
{
    return gDateiDialog;
}

int Meldung(const QString& text, int stil, const QString& titel)
{
    if (!gAnzeige)
        return 0;
    try {
        return gAnzeige->zeigen(text, stil, titel);
    } catch (...) {
        return 0;
    }
}

namespace {

// Qt's filter text from a dialog filter: "*.txt" stays, pairs
// "Beschreibung|Muster;Muster" become "Beschreibung (Muster Muster)" joined
// by ";;". The file dialogs convert what their callers give them.
QString DateiDialogFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        // Qt separates the patterns of one filter by blanks, not by ";".
        const QString muster = teile.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        QString text = teile.at(i);
        const qsizetype auf = text.lastIndexOf(QLatin1Char('('));
        // The patterns the text names in brackets give way to the ones given.
        if (auf >= 0 && text.endsWith(QLatin1Char(')')) && text.indexOf(QLatin1Char('*'), auf) > 0)
            text = text.left(auf).trimmed();
        out.append((text.isEmpty() ? QString() : text + QLatin1Char(' ')) + QLatin1Char('(') + muster +
                   QLatin1Char(')'));
    }
    if (teile.size() % 2 == 1 && !teile.last().isEmpty())
        out.append(teile.last());
    return out.join(QStringLiteral(";;"));
}

} // namespace

QString DateiOeffnenDialog(const QString& titel, const QString& start, const QString& filter)
{
    return gDateiDialog ? gDateiDialog->oeffnen(titel, start, DateiDialogFilter(filter)) : QString();
}

QString DateiSpeichernDialog(const QString& titel, const QString& start, const QString& filter)
{
    return gDateiDialog ? gDateiDialog->speichern(titel, start, DateiDialogFilter(filter)) : QString();
}

QString OrdnerDialog(const QString& titel, const QString& start)
{
    return gDateiDialog ? gDateiDialog->ordner(titel, start) : QString();
}

bool FilterTrifft(const QString& text, const QString& teil)
{
    return text.isEmpty() || text.contains(teil, Qt::CaseSensitive);
}
