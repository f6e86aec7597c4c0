#pragma once
// Reading generated script lines as the script host would, as far as the
// tests need it: string literals with doubled quotation marks, joined by "&"
// with Chr(n) and ChrW(n) pieces, count as one value.

#include <QString>
#include <QStringList>

struct VbsZeile {
    // The line with every string value replaced by "S"; a comment line as it is.
    QString gerippe;
    // The values of the string expressions, in order.
    QStringList werte;
    // False when a literal is not closed, or a ":" or "'" outside the strings
    // starts a further statement or a comment after the statement.
    bool ok = true;
};

VbsZeile VbsLesen(const QString& zeile);

// The lines of a script file: Windows-1252, or UTF-16 LE after its byte-order
// mark; every line must end in CR LF (ok false otherwise).
QStringList SkriptdateiLesen(const QByteArray& bytes, bool* ok = nullptr);
