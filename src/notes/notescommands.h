#pragma once

namespace velmora {

class EditorHost;
struct ProgramState;

// The File menu's Publish, Check project and Import.
class NotesCommands
{
public:
    NotesCommands(EditorHost &host, ProgramState &state);

    void ToolsPublish();
    // Lists what the iPod would cut off, show wrongly or fail to follow; goes to the page of a chosen finding.
    void ToolsCheck();
    void ToolsImport();

private:
    EditorHost &m_host;
    ProgramState &m_state;
};

} // namespace velmora
