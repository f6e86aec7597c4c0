#pragma once
// Moving (or renaming) a user or a group into a container. Each move is one
// directory operation; the result line goes into the debug log.

#include <QString>
#include <QVariant>

// Moves the object at `objektPfad` into the container `zielPfad` under the
// relative name `rdn` ("CN=..."; the same container renames it). "OK", or the
// error number in decimal.
// `guid`: the account's objectGUID when the caller has read it already (for
// the check after a lost reply); otherwise it is read here.
[[nodiscard]] QString UserVerschieben(const QString& zielPfad, const QString& objektPfad, const QString& rdn,
                                      const QVariant& guid = {});
// The same for a group; "OK", or the error text.
[[nodiscard]] QString GruppeVerschieben(const QString& zielPfad, const QString& objektPfad,
                                        const QString& rdn, const QVariant& guid = {});
