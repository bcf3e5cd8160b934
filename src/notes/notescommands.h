#pragma once

namespace velmora {

class MainWindow;
class MessageBoxes;
struct ProgramState;

// The File menu's Publish and Import.
class NotesCommands
{
public:
    NotesCommands(MainWindow &window, ProgramState &state, MessageBoxes &messages);

    void ToolsPublish();
    void ToolsImport();

private:
    MainWindow &m_window;
    ProgramState &m_state;
    MessageBoxes &m_messages;
};

} // namespace velmora
