#include "transfer/backups.h"

#include "platform/folderlisting.h"
#include "platform/programfolder.h"
#include "project/projectfiles.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

const QString ProjectFiles = u"*.dat"_s;
const QString BackupFiles = u"*.bak"_s;

// Copies each file in turn and stops at the first that fails; the report names each file copied as
// reportedName gives it.
template <typename CopyOne, typename ReportedName>
CopyReport copyEach(const QStringList &files, CopyOne copyOne, ReportedName reportedName)
{
    CopyReport report;
    for (const QString &file : files) {
        if (const Result<void> copied = copyOne(file); !copied) {
            report.failure = copied.error();
            break;
        }
        report.copiedFiles.append(reportedName(file));
    }
    return report;
}

} // namespace

QString projectFileOfBackup(const QString &backupFileName)
{
    return backupFileName.left(backupFileName.size() - 3) + u"dat"_s;
}

Result<void> BackUp(const QString &programFolder, const QString &projectFileName)
{
    return copyFile(inProgramFolder(programFolder, projectFileName),
                    inProgramFolder(programFolder, backupFileName(projectFileName)));
}

Result<void> Restore(const QString &programFolder, const QString &backupFileName)
{
    return copyFile(inProgramFolder(programFolder, backupFileName),
                    inProgramFolder(programFolder, projectFileOfBackup(backupFileName)));
}

CopyReport backUpAll(const QString &programFolder)
{
    return copyEach(listFileNames(programFolder, ProjectFiles), [&](const QString &file) {
        return BackUp(programFolder, file);
    }, [](const QString &file) { return file; });
}

CopyReport restoreAll(const QString &programFolder)
{
    return copyEach(listFileNames(programFolder, BackupFiles), [&](const QString &file) {
        return Restore(programFolder, file);
    }, projectFileOfBackup);
}

} // namespace velmora
