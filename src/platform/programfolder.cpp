#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

QString programFolderFor(const QString &executableFolder)
{
    if (QFileInfo::exists(QDir(executableFolder).filePath(u"velmora.ini"_s)))
        return QDir(executableFolder).absolutePath();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QString folder = QDir(documents).filePath(u"Velmora"_s);
    QDir().mkpath(folder);
    return folder;
}

QString inProgramFolder(const QString &programFolder, const QString &fileName)
{
    return QDir(programFolder).filePath(fileName);
}

} // namespace velmora
