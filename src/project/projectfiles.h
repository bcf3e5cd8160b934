#pragma once

#include "platform/filelistrows.h"
#include "platform/result.h"

#include <QString>
#include <QStringView>

namespace velmora {

struct ProgramState;

// The name field of the project dialogs takes at most this many typed characters.
inline constexpr int ProjectNameLength = 30;

// Whether a project file of this name stands in the program folder, as the file system compares names.
bool projectFileExists(const ProgramState &state, const QString &fileName);

// The project file a typed name stands for: the name cleaned, then ".dat"; empty when nothing is left of it.
QString projectFileForName(QStringView typedName);

// The project files of the program folder, as the project dialogs list them.
FileListSpec projectFileList(const ProgramState &state);

// The backup of a project file: "Walks.dat" is backed up as "Walks.bak".
QString backupFileName(const QString &projectFileName);

// Deletes a project file and its backup, each when it exists.
Result<void> deleteProjectFile(const ProgramState &state, const QString &fileName);

} // namespace velmora
