#pragma once

#include "platform/result.h"
#include "transfer/filecopy.h"

#include <QString>

namespace velmora {

// The project file a backup stands for: "Walks.bak" is the backup of "Walks.dat".
QString projectFileOfBackup(const QString &backupFileName);

// Copies a project file of the program folder onto its backup, replacing it.
Result<void> BackUp(const QString &programFolder, const QString &projectFileName);
// Copies a backup of the program folder onto its project file, replacing it.
Result<void> Restore(const QString &programFolder, const QString &backupFileName);

// Backs up every project file of the program folder, in the order the list shows them, and stops at the first
// that fails. The report names the project files backed up.
CopyReport backUpAll(const QString &programFolder);
// Restores every backup of the program folder in the same way. The report names the project files restored.
CopyReport restoreAll(const QString &programFolder);

} // namespace velmora
