#pragma once
// Changes a line of a file the program reads back the way someone with write
// access to its folder would: one field or value replaced by one aimed at a
// foreign object, or taken from another line; a name replaced wherever it
// stands; a DN or path replaced. The tests give the pools of foreign values.

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct Zeilenfremde {
    QStringList werte;  // DNs, logins, groups, paths, GUIDs, SIDs, steps
    QStringList namen;  // the run's own names ("s01", "ab12"), replaced wherever they stand
    QStringList ersatz; // foreign names put in their place
};

inline QString ZeileMutieren(QString zeile, const QStringList& alleZeilen, const Zeilenfremde& f,
                             QRandomGenerator& z)
{
    const auto wahl = [&z](const QStringList& l) { return l.isEmpty() ? QString() : l.at(z.bounded(int(l.size()))); };
    static const QRegularExpression trenner(QStringLiteral("[;,|=]"));
    switch (z.bounded(3)) {
    case 0: { // one field or value replaced
        QList<std::pair<int, int>> teile;
        int anfang = 0;
        for (int i = 0; i <= zeile.size(); ++i)
            if (i == zeile.size() ||
                trenner.match(zeile, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                    .hasMatch()) {
                teile << std::pair{anfang, i - anfang};
                anfang = i + 1;
            }
        const auto [a, n] = teile.at(z.bounded(int(teile.size())));
        const QString andere = wahl(alleZeilen);
        const int von = z.bounded(14);
        return zeile.replace(a, n, z.bounded(4) == 0 ? andere.section(u';', von, von) : wahl(f.werte));
    }
    case 1: { // a name of the run replaced by a foreign one wherever it stands
        const QString name = wahl(f.namen);
        return name.isEmpty() ? zeile
                              : zeile.replace(QRegularExpression(QStringLiteral("\\b") +
                                                                 QRegularExpression::escape(name) +
                                                                 QStringLiteral("\\b")),
                                              wahl(f.ersatz));
    }
    default: { // a DN or path replaced
        static const QRegularExpression ort(
            QStringLiteral("(LDAP://)?(CN|OU)=[^;]*|\\\\\\\\[^;]*|[A-Z]:\\\\[^;]*|S-1-5-[0-9-]+"));
        const auto m = ort.match(zeile, z.bounded(int(zeile.size()) + 1) / 2);
        if (m.hasMatch())
            return zeile.replace(m.capturedStart(), m.capturedLength(), wahl(f.werte));
        return zeile + u';' + wahl(f.werte);
    }
    }
}

// 1 to 3 lines of `zeilen` (the first, a header, left alone when `kopf`)
// changed, sometimes a changed copy appended; the changed lines.
inline QStringList ZeilenMutieren(QStringList& zeilen, const Zeilenfremde& f, QRandomGenerator& z, bool kopf)
{
    QStringList geaendert;
    const int erste = kopf ? 1 : 0;
    if (zeilen.size() <= erste)
        return geaendert;
    const int anzahl = 1 + z.bounded(3);
    for (int i = 0; i < anzahl; ++i) {
        const int n = erste + z.bounded(int(zeilen.size()) - erste);
        const QString neu = ZeileMutieren(zeilen.at(n), zeilen, f, z);
        if (z.bounded(5) == 0)
            zeilen << neu;
        else
            zeilen[n] = neu;
        geaendert << neu;
    }
    return geaendert;
}
