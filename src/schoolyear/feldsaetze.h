#pragma once
// The one way the promotion plan files, the promotion's undo log and the
// comparison's undo file are split into records and ";"-separated fields.
//
// Rule:
// - CR LF, a lone CR and a lone LF each end a record, wherever they stand: a
//   record is one line, and no quote carries a value past its line end.
// - A field that begins with a double quote is quoted: it runs to the next
//   quote that is not doubled; inside it ";" belongs to the value and a
//   doubled quote stands for one. The closing quote must be followed by ";",
//   a line end or the end of the text.
// - Any other field, a quoted one without such a close on its line included,
//   is taken as it stands up to the next ";" or line end (older files wrote
//   values beginning with a quote that way).

#include <QList>
#include <QString>
#include <QStringList>

struct Feldsatz {
    QStringList felder;
    int zeile = 0;        // line of the text the record begins on (1 for the first)
    bool beendet = false; // a line end closed the record
};

// The records of the text; a text ending with a line end gives no empty
// last record.
QList<Feldsatz> FeldsaetzeZerlegen(const QString& text);
// The fields of one line (the first record of the text; empty text: one empty field).
QStringList FelderZerlegen(const QString& zeile);
