#pragma once

#include <QString>

namespace velmora {

// The folder that holds the projects, the settings file and the pictures: the executable's own folder when a
// velmora.ini stands beside it (a portable install), otherwise <Documents>/Velmora, created when missing.
QString programFolderFor(const QString &executableFolder);

// A name of the program folder resolved against it; the process's current directory is never used.
QString inProgramFolder(const QString &programFolder, const QString &fileName);

} // namespace velmora
