#pragma once
// The mode bits of a file or folder (0600, 0700, …), not following a link;
// -1 when it is missing.

#include <QFile>
#include <QString>

#include <sys/stat.h>

inline int Dateimodus(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}
