#pragma once
// The name prefix of the class groups, read from the configuration the same
// way by every run and undo that names a class group.

#include <QString>
#include <optional>

// The prefix the import used for its class groups, as it left it in entry
// 144: "Klasse", "gg_", "lg_", or an empty text with entry 141 set; nothing
// for any other text.
std::optional<QString> KlassengruppenImportPraefix();
// The class groups' name prefix, one rule for every run and undo: the
// import's (above); without it, entries 141 to 144 read as flags give "",
// "Klasse", "lg_", "gg_" (the last set wins); none set keeps `bisher`.
QString KlassengruppenPraefix(const QString& bisher);
