#include "model/programstate.h"

#include "platform/programfolder.h"

namespace velmora {

QString ProgramState::inProgramFolder(const QString &fileName) const
{
    return velmora::inProgramFolder(programFolder, fileName);
}

void ProgramState::emptyProject()
{
    for (int page = FirstPage; page <= LastPage; ++page)
        Pages[page].clear();
    for (int slot = FirstSlot; slot <= LastSlot; ++slot)
        MusicSlots[slot].clear();
}

} // namespace velmora
