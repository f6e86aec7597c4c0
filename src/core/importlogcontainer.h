#pragma once

#include <QString>
#include <QStringList>

// The containers an import run wrote its accounts to, kept beside its log:
// the file of the log's name in the folder "Container" next to it, one
// ADsPath a line. The deletion by the log deletes only accounts below
// them; a log without this file names no container. UTF-8 (a container
// name may hold any letter), CR LF.
QString ImportlogContainerdatei(const QString& logpfad);
// Appends the container when the file does not name it yet; false when the
// file cannot be written.
bool ImportlogContainerEintragen(const QString& logpfad, const QString& container);
// The containers of the log's file, empty when there is none.
QStringList ImportlogContainerLesen(const QString& logpfad);
