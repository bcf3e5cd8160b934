#include "platform/widgets/folderbrowser.h"

#include "platform/folderlisting.h"
#include "platform/messageboxes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;

QTreeWidgetItem *folderItem(const QString &path, const QString &text)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, PathRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

} // namespace

FolderBrowser::FolderBrowser(const Volumes &volumes, MessageBoxes &messages, QString filePattern, QWidget *parent)
    : QObject(parent),
      m_volumes(volumes),
      m_messages(messages),
      m_pattern(std::move(filePattern)),
      m_listed(volumes.list())
{
    m_drives = new QComboBox(parent);
    m_drives->setObjectName(u"Drive1"_s);
    m_drives->setAccessibleName(u"Drive"_s);
    for (const Volume &volume : m_listed)
        m_drives->addItem(volume.label());

    m_folders = new QTreeWidget(parent);
    m_folders->setObjectName(u"Dir1"_s);
    m_folders->setAccessibleName(u"Folder"_s);
    m_folders->setHeaderHidden(true);
    m_folders->setRootIsDecorated(true);
    m_folders->installEventFilter(this);

    m_files = new QListWidget(parent);
    m_files->setObjectName(u"File1"_s);
    m_files->setAccessibleName(u"Files"_s);

    connect(m_drives, &QComboBox::activated, this, &FolderBrowser::chooseVolume);
    connect(m_folders, &QTreeWidget::itemExpanded, this, &FolderBrowser::fillChildren);
    connect(m_folders, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showFolder(item->data(0, PathRole).toString());
    });
}

QTreeWidgetItem *FolderBrowser::addFolderItem(QTreeWidgetItem *parent, const QString &path, const QString &text)
{
    QTreeWidgetItem *item = folderItem(path, text);
    if (parent)
        parent->addChild(item);
    else
        m_folders->addTopLevelItem(item);
    return item;
}

void FolderBrowser::fillChildren(QTreeWidgetItem *item)
{
    if (item->data(0, FilledRole).toBool())
        return;
    item->setData(0, FilledRole, true);
    const QDir dir(item->data(0, PathRole).toString());
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        addFolderItem(item, dir.filePath(name), name);
    if (names.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// The child folder of that name; a hidden one, which the list leaves out, is added when it is there, so that a
// folder inside a hidden folder (~/.velmora/app) can still be opened itself.
QTreeWidgetItem *FolderBrowser::childOnPath(QTreeWidgetItem *item, const QString &name)
{
    int at = 0;
    for (; at < item->childCount(); ++at) {
        const int order = QString::compare(item->child(at)->text(0), name, Qt::CaseInsensitive);
        if (item->child(at)->text(0) == name)
            return item->child(at);
        if (order > 0)
            break;
    }
    const QString path = QDir(item->data(0, PathRole).toString()).filePath(name);
    if (!QFileInfo(path).isDir())
        return nullptr;
    QTreeWidgetItem *child = folderItem(path, name);
    item->insertChild(at, child);
    return child;
}

void FolderBrowser::setFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    const Volume volume = volumeOf(m_listed, folder);
    const QString root = volume.rootPath.isEmpty() ? folder : QDir::cleanPath(volume.rootPath);
    {
        const QSignalBlocker blocker(m_drives);
        m_drives->setCurrentIndex(volume.rootPath.isEmpty() ? -1 : int(m_listed.indexOf(volume)));
    }

    // Open the tree from the volume's root down to the folder.
    const QSignalBlocker blocker(m_folders);
    m_folders->clear();
    QTreeWidgetItem *item = addFolderItem(nullptr, root, root);
    fillChildren(item);
    item->setExpanded(true);
    const QString rest = folder.mid(root.size());
    for (const QString &part : rest.split(u'/', Qt::SkipEmptyParts)) {
        QTreeWidgetItem *next = childOnPath(item, part);
        if (!next)
            break;
        item = next;
        fillChildren(item);
        item->setExpanded(true);
    }
    m_folders->setCurrentItem(item);
    showFolder(item->data(0, PathRole).toString());
}

// A volume that has been unplugged since the list was made is no longer among the mounts, even where its
// mount point is left behind as an empty folder.
bool FolderBrowser::isAvailable(const Volume &volume) const
{
    const QList<Volume> now = m_volumes.list();
    const bool mounted = std::any_of(now.begin(), now.end(),
                                     [&](const Volume &v) { return v.rootPath == volume.rootPath; });
    return mounted && m_volumes.isReadable(volume);
}

void FolderBrowser::chooseVolume(int index)
{
    if (index < 0 || index >= m_listed.size())
        return;
    const Volume volume = m_listed[index];
    if (!isAvailable(volume)) {
        m_messages.show(u"Drive "_s + (volume.name.isEmpty() ? volume.rootPath : volume.name)
                            + u" not available!  "_s,
                        u"Warning"_s, MessageIcon::Critical);
        setFolder(m_folder);  // back to the drive of the listed files
        return;
    }
    setFolder(volume.rootPath);
}

bool FolderBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_folders && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QTreeWidgetItem *item = m_folders->currentItem()) {
                item->setExpanded(true);
                showFolder(item->data(0, PathRole).toString());
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FolderBrowser::showFolder(const QString &path)
{
    m_folder = path;
    m_files->clear();
    m_files->addItems(listFileNames(path, m_pattern));
    emit folderChanged(m_folder);
}

} // namespace velmora
