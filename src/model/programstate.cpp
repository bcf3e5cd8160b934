#include "model/programstate.h"

#include "platform/programfolder.h"

#include <QFileInfo>

namespace velmora {

QString ProgramState::inProgramFolder(const QString &fileName) const
{
    return velmora::inProgramFolder(programFolder, fileName);
}

QString ProgramState::projectName() const
{
    const QString name = QFileInfo(ProjectFile).fileName();
    return name.left(name.size() - 4);
}

void ProgramState::emptyProject()
{
    for (int page = FirstPage; page <= LastPage; ++page)
        Pages[page].clear();
    for (int slot = FirstSlot; slot <= LastSlot; ++slot)
        MusicSlots[slot].clear();
}

} // namespace velmora
