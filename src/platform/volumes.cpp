#include "platform/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

bool isWithin(const QString &path, const QString &root)
{
    if (root == u"/"_s)
        return path.startsWith(u'/');
    return path == root || path.startsWith(root + u'/');
}

} // namespace

bool isPseudoFileSystem(QByteArrayView fileSystemType)
{
    // tmpfs and ramfs hold files, but only in memory and only until the next start: /run, /dev/shm, /tmp.
    // squashfs and overlay are read-only images and container layers (snaps, live systems), never a drive.
    // Real file systems through FUSE (fuseblk for NTFS sticks, fuse.sshfs) stay; the desktop's own do not.
    static constexpr QByteArrayView pseudo[] = {
        "autofs",     "binfmt_misc", "bpf",        "cgroup",          "cgroup2",    "configfs",
        "debugfs",    "devpts",      "devtmpfs",   "efivarfs",        "fuse.lxcfs", "fuse.gvfsd-fuse",
        "fuse.portal", "fuse.snapfuse", "fusectl", "hugetlbfs",       "mqueue",     "nfsd",
        "nsfs",       "overlay",     "proc",       "pstore",          "ramfs",      "rpc_pipefs",
        "securityfs", "selinuxfs",   "squashfs",   "sysfs",           "tmpfs",      "tracefs",
    };
    return std::find(std::begin(pseudo), std::end(pseudo), fileSystemType) != std::end(pseudo);
}

QList<Volume> listedVolumes(QList<Mount> mounts)
{
    std::sort(mounts.begin(), mounts.end(), [](const Mount &a, const Mount &b) { return a.rootPath < b.rootPath; });
    QList<Volume> volumes;
    for (const Mount &mount : mounts) {
        if (!isPseudoFileSystem(mount.fileSystemType))
            volumes.append({mount.name, mount.rootPath});
    }
    return volumes;
}

QString Volume::label() const
{
    return name.isEmpty() ? rootPath : u"%1 (%2)"_s.arg(name, rootPath);
}

bool Volumes::isReadable(const Volume &volume) const
{
    const QFileInfo root(volume.rootPath);
    return root.isDir() && root.isReadable() && QDir(volume.rootPath).exists();
}

Volume volumeOf(const QList<Volume> &volumes, const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Volume best;
    for (const Volume &volume : volumes) {
        const QString root = QDir::cleanPath(volume.rootPath);
        if (isWithin(absolute, root) && root.size() > QDir::cleanPath(best.rootPath).size())
            best = volume;
    }
    return best;
}

QList<Volume> SystemVolumes::list() const
{
    QList<Mount> mounts;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid())
            continue;
        QString name = storage.displayName();
        if (name == storage.rootPath())
            name.clear();
        mounts.append({storage.rootPath(), storage.fileSystemType(), name});
    }
    return QList<Volume>{{u"Home"_s, QDir::homePath()}} + listedVolumes(std::move(mounts));
}

} // namespace velmora
