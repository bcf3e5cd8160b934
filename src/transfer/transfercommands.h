#pragma once

#include <QString>

namespace velmora {

class EditorHost;
struct ProgramState;

// The File menu's Manage, Backup and Restore. None of them commits the page being edited: they work on the
// files as last saved.
class TransferCommands
{
public:
    TransferCommands(EditorHost &host, ProgramState &state);

    void ToolsManage();
    void FileBackup();
    void FileRestore();

    // The folder the manager falls back on when it finds no iPod, and whose volume is never the iPod; the
    // user's home folder unless a test says otherwise.
    void setHomeFolder(const QString &folder) { m_homeFolder = folder; }

private:
    EditorHost &m_host;
    ProgramState &m_state;
    QString m_homeFolder;
};

} // namespace velmora
