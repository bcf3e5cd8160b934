#pragma once

namespace velmora {

class EditorHost;
struct ProgramState;

// The File menu's Publish and Import.
class NotesCommands
{
public:
    NotesCommands(EditorHost &host, ProgramState &state);

    void ToolsPublish();
    void ToolsImport();

private:
    EditorHost &m_host;
    ProgramState &m_state;
};

} // namespace velmora
