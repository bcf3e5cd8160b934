#pragma once

#include "platform/result.h"
#include "transfer/filecopy.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The names of a folder's subfolders, in the order the folder view lists them (by name, ignoring case). Hidden
// folders are left out, as the folder view leaves them out. A folder that cannot be read lists nothing.
QStringList listSubfolders(const QString &folder);

// Whether a name taken from a list or a command line names a folder directly inside another: not empty, not
// "." or "..", no separator, so that it cannot lead outside.
bool isPlainFolderName(const QString &name);

// What copying a folder did.
struct FolderCopy : CopyReport
{
    QString folder;        // the folder copied into
    bool created = false;  // it did not exist before
};

// Copies the ordinary files directly inside sourceParent/name into destinationParent/name, creating that
// folder when it is missing and replacing files of the same names; other files there are left alone and
// subfolders are not copied. Stops at the first file that fails and names it; the files copied before stay. A
// file where the folder would go is a failure too, and nothing is replaced.
FolderCopy copyFolder(const QString &sourceParent, const QString &name, const QString &destinationParent);

// What deleting a folder did.
struct FolderDeletion
{
    QString folder;
    QStringList deletedFiles;   // names without a folder
    QList<FileError> keptFiles; // ordinary files that could not be deleted, with the reason
    bool removed = false;       // false: the folder still holds something (subfolders, hidden or kept files)
};

// Deletes the ordinary files directly inside parent/name, then the folder itself. The files deleted stay
// deleted when the folder cannot be removed.
FolderDeletion deleteFolder(const QString &parent, const QString &name);

} // namespace velmora
