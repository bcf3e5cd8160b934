#pragma once

#include "platform/volumes.h"

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velmora {

class MessageBoxes;

// The drive list (Drive1), the folder list (Dir1) and the file list (File1) of the dialogs that choose a
// folder, working together: choosing a volume shows its root folder, choosing a folder lists its files.
// The dialog places the three controls where it wants them. Enter in the folder list opens the highlighted
// folder and goes no further, so it never runs a button of the dialog.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseVolume(int index);
    bool isAvailable(const Volume &volume) const;
    QTreeWidgetItem *childOnPath(QTreeWidgetItem *item, const QString &name);
    void showFolder(const QString &path);
    void fillChildren(QTreeWidgetItem *item);
    QTreeWidgetItem *addFolderItem(QTreeWidgetItem *parent, const QString &path, const QString &text);

    const Volumes &m_volumes;
    MessageBoxes &m_messages;
    QString m_pattern;
    // The volumes as the drive list shows them, entry for entry, from when the dialog opened.
    QList<Volume> m_listed;
    QString m_folder;
    QComboBox *m_drives;
    QTreeWidget *m_folders;
    QListWidget *m_files;
};

} // namespace velmora
