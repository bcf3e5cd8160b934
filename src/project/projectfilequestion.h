#pragma once

#include <QString>

namespace velmora {

class MessageBoxes;
struct ProgramState;

// Whether a file may be written: yes when it does not exist, or when the user agrees to replace it.
bool mayReplaceFile(MessageBoxes &messages, const QString &path);

// Whether a project file may be written: yes when none of that name exists, or when the user agrees to
// replace it.
bool mayWriteProjectFile(const ProgramState &state, MessageBoxes &messages, const QString &fileName);

} // namespace velmora
