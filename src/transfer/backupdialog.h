#pragma once

#include <QDialog>
#include <QPixmap>

namespace velmora {

class EditorHost;
class FileListBox;
struct ProgramState;

// Backup and Restore: copies project files of the program folder onto their backups and back, one at a time
// or all at once. It does not commit the page being edited: a backup copies the project as last saved.
class BackupDialog : public QDialog
{
    Q_OBJECT

public:
    BackupDialog(EditorHost &host, ProgramState &state, QWidget *parent);

    // SkinBackup.jpg of the program folder when there is one; drawn behind the controls.
    const QPixmap &backgroundPicture() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ReadDir();
    void backUpSelected();
    void restoreSelected();
    void backUpAll();
    void restoreAll();
    // After a restore: offers to load the open project's restored copy when it is among the files restored.
    void offerToLoad(const QStringList &restoredProjects);

    EditorHost &m_host;
    ProgramState &m_state;
    QPixmap m_background;
    FileListBox *m_projects;
    FileListBox *m_backups;
};

} // namespace velmora
