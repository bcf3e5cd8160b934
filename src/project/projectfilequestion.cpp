#include "project/projectfilequestion.h"

#include "platform/messageboxes.h"
#include "project/projectfiles.h"
#include "project/projectmessages.h"

namespace velmora {

bool mayWriteProjectFile(const ProgramState &state, MessageBoxes &boxes, const QString &fileName)
{
    return !projectFileExists(state, fileName) || boxes.confirm(messages::overwriteQuestion());
}

} // namespace velmora
