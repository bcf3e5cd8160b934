#include "project/projectfilequestion.h"

#include "platform/messageboxes.h"
#include "model/programstate.h"
#include "project/projectmessages.h"

#include <QFileInfo>

namespace velmora {

bool mayReplaceFile(MessageBoxes &boxes, const QString &path)
{
    return !QFileInfo::exists(path) || boxes.confirm(messages::overwriteQuestion());
}

bool mayWriteProjectFile(const ProgramState &state, MessageBoxes &boxes, const QString &fileName)
{
    return mayReplaceFile(boxes, state.inProgramFolder(fileName));
}

} // namespace velmora
