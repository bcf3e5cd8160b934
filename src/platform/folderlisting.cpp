#include "platform/folderlisting.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

QList<FileEntry> listFiles(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    const QFileInfoList infos = dir.entryInfoList({pattern}, QDir::Files | QDir::Readable,
                                                  QDir::Name | QDir::IgnoreCase);
    QList<FileEntry> entries;
    entries.reserve(infos.size());
    for (const QFileInfo &info : infos)
        entries.append({info.fileName(), info.lastModified()});
    return entries;
}

bool folderExists(const QString &parent, const QString &name)
{
    return QFileInfo(QDir(parent).filePath(name)).isDir();
}

} // namespace velmora
