#pragma once

#include <QList>
#include <QString>

namespace velmora {

// One row of a file list in the project, backup and plan dialogs: the file's name without its extension, cut
// or padded to 25 characters, then its last-modified date "dd-mm-yy". The row keeps its own file name, so a
// long name, or one with a "." inside, still opens the right file.
struct FileListRow
{
    QString text;
    QString fileName;
};

inline constexpr int FileListNameWidth = 25;

// Which files a file list dialog shows: the files of folder matching pattern ("*.dat"), under a header.
struct FileListSpec
{
    QString header;
    QString folder;
    QString pattern;
};

// The rows for the files of folder matching pattern ("*.dat"), sorted by their text.
QList<FileListRow> fileListRows(const QString &folder, const QString &pattern);

} // namespace velmora
