#include "platform/widgets/folderbrowser.h"

#include "platform/folderlisting.h"
#include "platform/messageboxes.h"
#include "platform/volumes.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;

} // namespace

FolderBrowser::FolderBrowser(const Volumes &volumes, MessageBoxes &messages, QString filePattern, QWidget *parent)
    : QObject(parent), m_volumes(volumes), m_messages(messages), m_pattern(std::move(filePattern))
{
    m_drives = new QComboBox(parent);
    m_drives->setObjectName(u"Drive1"_s);
    for (const Volume &volume : m_volumes.list())
        m_drives->addItem(volume.label(), volume.rootPath);

    m_folders = new QTreeWidget(parent);
    m_folders->setObjectName(u"Dir1"_s);
    m_folders->setHeaderHidden(true);
    m_folders->setRootIsDecorated(true);

    m_files = new QListWidget(parent);
    m_files->setObjectName(u"File1"_s);

    connect(m_drives, &QComboBox::activated, this, &FolderBrowser::chooseVolume);
    connect(m_folders, &QTreeWidget::itemExpanded, this, &FolderBrowser::fillChildren);
    connect(m_folders, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showFolder(item->data(0, PathRole).toString());
    });
}

QTreeWidgetItem *FolderBrowser::addFolderItem(QTreeWidgetItem *parent, const QString &path, const QString &text)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_folders);
    item->setText(0, text);
    item->setData(0, PathRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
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

void FolderBrowser::setFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    const Volume volume = m_volumes.volumeOf(folder);
    const QString root = volume.rootPath.isEmpty() ? folder : QDir::cleanPath(volume.rootPath);
    {
        const QSignalBlocker blocker(m_drives);
        m_drives->setCurrentIndex(m_drives->findData(volume.rootPath));
    }

    // Open the tree from the volume's root down to the folder.
    const QSignalBlocker blocker(m_folders);
    m_folders->clear();
    QTreeWidgetItem *item = addFolderItem(nullptr, root, root);
    fillChildren(item);
    item->setExpanded(true);
    const QString rest = folder.mid(root.size());
    for (const QString &part : rest.split(u'/', Qt::SkipEmptyParts)) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            if (item->child(i)->text(0) == part)
                next = item->child(i);
        }
        if (!next)
            break;
        item = next;
        fillChildren(item);
        item->setExpanded(true);
    }
    m_folders->setCurrentItem(item);
    showFolder(item->data(0, PathRole).toString());
}

void FolderBrowser::chooseVolume(int index)
{
    const QList<Volume> volumes = m_volumes.list();
    if (index < 0 || index >= volumes.size())
        return;
    const Volume volume = volumes[index];
    if (!m_volumes.isReadable(volume)) {
        m_messages.show(u"Drive "_s + (volume.name.isEmpty() ? volume.rootPath : volume.name)
                            + u" not available!  "_s,
                        u"Warning"_s, MessageIcon::Critical);
        setFolder(m_folder);  // back to the drive of the listed files
        return;
    }
    setFolder(volume.rootPath);
}

void FolderBrowser::showFolder(const QString &path)
{
    m_folder = path;
    m_files->clear();
    m_files->addItems(listFileNames(path, m_pattern));
    emit folderChanged(m_folder);
}

} // namespace velmora
