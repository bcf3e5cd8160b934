#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velmora {

class MessageBoxes;
class Volumes;

// The drive list (Drive1), the folder list (Dir1) and the file list (File1) of the dialogs that choose a
// folder, working together: choosing a volume shows its root folder, choosing a folder lists its files.
// The dialog places the three controls where it wants them.
class FolderBrowser : public QObject
{
    Q_OBJECT

public:
    FolderBrowser(const Volumes &volumes, MessageBoxes &messages, QString filePattern, QWidget *parent);

    QComboBox *driveList() const { return m_drives; }
    QTreeWidget *folderList() const { return m_folders; }
    QListWidget *fileList() const { return m_files; }

    // The folder whose files are listed.
    QString folder() const { return m_folder; }
    // Shows a folder: its volume in the drive list, the path opened in the folder list, its files.
    void setFolder(const QString &path);

signals:
    void folderChanged(const QString &folder);

private:
    void chooseVolume(int index);
    void showFolder(const QString &path);
    void fillChildren(QTreeWidgetItem *item);
    QTreeWidgetItem *addFolderItem(QTreeWidgetItem *parent, const QString &path, const QString &text);

    const Volumes &m_volumes;
    MessageBoxes &m_messages;
    QString m_pattern;
    QString m_folder;
    QComboBox *m_drives;
    QTreeWidget *m_folders;
    QListWidget *m_files;
};

} // namespace velmora
