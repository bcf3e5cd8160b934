#include "transfer/foldertransfer.h"

#include "platform/filereplace.h"
#include "platform/folderlisting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// Every ordinary file, whatever its name: "*" and not "*.*", which would leave out names without a dot.
const QString AllFiles = u"*"_s;

} // namespace

QStringList listSubfolders(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool isPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/')
           && !name.contains(QDir::separator());
}

FolderCopy copyFolder(const QString &sourceParent, const QString &name, const QString &destinationParent)
{
    FolderCopy report;
    const QString source = QDir(sourceParent).filePath(name);
    report.folder = QDir(destinationParent).filePath(name);
    if (!isPlainFolderName(name)) {
        report.failure = FileError{source, u"This is not the name of a folder inside the folder shown."_s};
        return report;
    }
    if (!QFileInfo(source).isDir()) {
        report.failure = FileError{source, u"No such folder."_s};
        return report;
    }
    const QFileInfo destination(report.folder);
    if (destination.exists() && !destination.isDir()) {
        report.failure = FileError{report.folder, u"A file of this name stands where the folder would go."_s};
        return report;
    }
    if (!destination.exists()) {
        if (const Result<void> created = createFolder(report.folder); !created) {
            report.failure = created.error();
            return report;
        }
        report.created = true;
    }
    const QDir to(report.folder);
    for (const QString &file : listFileNames(source, AllFiles)) {
        if (const Result<void> copied = copyFile(QDir(source).filePath(file), to.filePath(file)); !copied) {
            report.failure = copied.error();
            return report;
        }
        report.copiedFiles.append(file);
    }
    return report;
}

FolderDeletion deleteFolder(const QString &parent, const QString &name)
{
    FolderDeletion report;
    report.folder = QDir(parent).filePath(name);
    if (!isPlainFolderName(name) || !QFileInfo(report.folder).isDir())
        return report;
    const QDir dir(report.folder);
    for (const QString &file : listFileNames(report.folder, AllFiles)) {
        QFile doomed(dir.filePath(file));
        if (doomed.remove())
            report.deletedFiles.append(file);
        else
            report.keptFiles.append({doomed.fileName(), doomed.errorString()});
    }
    report.removed = QDir(parent).rmdir(name);
    return report;
}

} // namespace velmora
