#include "project/projectfiles.h"

#include "model/names.h"
#include "model/programstate.h"
#include "platform/filereplace.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

bool projectFileExists(const ProgramState &state, const QString &fileName)
{
    return QFileInfo::exists(state.inProgramFolder(fileName));
}

QString projectFileForName(QStringView typedName)
{
    const QString name = cleanName(typedName);
    return name.isEmpty() ? QString() : name + u".dat"_s;
}

FileListSpec projectFileList(const ProgramState &state)
{
    return {u" Velmora projects:"_s, state.programFolder, u"*.dat"_s};
}

QString backupFileName(const QString &projectFileName)
{
    return projectFileName.left(projectFileName.size() - 3) + u"bak"_s;
}

Result<void> deleteProjectFile(const ProgramState &state, const QString &fileName)
{
    const Result<void> project = removeFileIfExists(state.inProgramFolder(fileName));
    if (!project)
        return project;
    return removeFileIfExists(state.inProgramFolder(backupFileName(fileName)));
}

} // namespace velmora
