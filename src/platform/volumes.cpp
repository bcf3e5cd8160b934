#include "platform/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

bool isPseudoFileSystem(const QStorageInfo &storage)
{
    static const QStringList pseudo = {u"proc"_s,   u"sysfs"_s,   u"devtmpfs"_s,  u"devpts"_s,   u"tmpfs"_s,
                                       u"cgroup"_s, u"cgroup2"_s, u"securityfs"_s, u"debugfs"_s, u"tracefs"_s,
                                       u"pstore"_s, u"bpf"_s,     u"mqueue"_s,    u"hugetlbfs"_s, u"configfs"_s,
                                       u"fusectl"_s, u"autofs"_s, u"binfmt_misc"_s, u"overlay"_s, u"squashfs"_s,
                                       u"nsfs"_s,   u"efivarfs"_s, u"ramfs"_s,    u"rpc_pipefs"_s};
    return pseudo.contains(QString::fromLatin1(storage.fileSystemType())) || storage.rootPath().startsWith(u"/proc"_s)
           || storage.rootPath().startsWith(u"/sys"_s) || storage.rootPath().startsWith(u"/run"_s)
           || storage.rootPath().startsWith(u"/snap"_s);
}

bool isWithin(const QString &path, const QString &root)
{
    if (root == u"/"_s)
        return path.startsWith(u'/');
    return path == root || path.startsWith(root + u'/');
}

} // namespace

QString Volume::label() const
{
    return name.isEmpty() ? rootPath : u"%1 (%2)"_s.arg(name, rootPath);
}

bool Volumes::isReadable(const Volume &volume) const
{
    const QFileInfo root(volume.rootPath);
    return root.isDir() && root.isReadable() && QDir(volume.rootPath).exists();
}

Volume Volumes::volumeOf(const QString &path) const
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Volume best;
    for (const Volume &volume : list()) {
        const QString root = QDir::cleanPath(volume.rootPath);
        if (isWithin(absolute, root) && root.size() > QDir::cleanPath(best.rootPath).size())
            best = volume;
    }
    return best;
}

QList<Volume> SystemVolumes::list() const
{
    QList<Volume> volumes{{u"Home"_s, QDir::homePath()}};
    QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    std::sort(mounted.begin(), mounted.end(),
              [](const QStorageInfo &a, const QStorageInfo &b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo &storage : mounted) {
        if (!storage.isValid() || isPseudoFileSystem(storage))
            continue;
        QString name = storage.displayName();
        if (name == storage.rootPath())
            name.clear();
        volumes.append({name, storage.rootPath()});
    }
    return volumes;
}

} // namespace velmora
