#pragma once
// Log files that are no one else's to read.

#include <QString>

// Makes sure the log file exists without writing into it: a missing file is
// created readable by its owner and the owner's group only (0640), or by the
// owner alone (0600) with `geheim`, for logs that hold passwords; an existing
// file wider than that is narrowed. False when the file cannot be created.
bool LogdateiAnlegen(const QString& pfad, bool geheim = false);
