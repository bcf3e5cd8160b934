#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// A volume the user can choose in a drive list: a mounted file system, shown by name and root path.
struct Volume
{
    QString name;
    QString rootPath;

    // "Name (/media/ipod)", or the root path alone when the volume has no name.
    QString label() const;
    friend bool operator==(const Volume &, const Volume &) = default;
};

// A file system as the system lists it among its mounts.
struct Mount
{
    QString rootPath;
    QByteArray fileSystemType;  // "ext4", "vfat", "proc", "fuse.portal" ...
    QString name;               // empty when it has none
};

// Whether a file system type is one the kernel or the desktop makes up (processes, devices, control groups,
// memory, desktop portals) rather than a disk, stick, card or iPod that the user could publish to.
bool isPseudoFileSystem(QByteArrayView fileSystemType);

// The mounts a drive list offers: pseudo file systems left out, whatever their path, sorted by root path.
QList<Volume> listedVolumes(QList<Mount> mounts);

// Where the drive lists get their volumes; tests offer plain folders instead.
class Volumes
{
public:
    virtual ~Volumes() = default;
    // In a stable order.
    virtual QList<Volume> list() const = 0;
    // Whether the volume's root folder can be read now.
    virtual bool isReadable(const Volume &volume) const;
};

// The volume of a list that holds a path: the one with the longest root that the path lies in; none (an empty
// volume) when no root holds it.
Volume volumeOf(const QList<Volume> &volumes, const QString &path);

// The mounted volumes of this computer, pseudo file systems left out, sorted by root path; the user's home
// folder comes first, as it stands for the computer's own disk.
class SystemVolumes : public Volumes
{
public:
    QList<Volume> list() const override;
};

// Plain folders offered as volumes; tests plug and unplug them with setList.
class FolderVolumes : public Volumes
{
public:
    explicit FolderVolumes(QList<Volume> volumes) : m_volumes(std::move(volumes)) {}
    QList<Volume> list() const override { return m_volumes; }
    void setList(QList<Volume> volumes) { m_volumes = std::move(volumes); }

private:
    QList<Volume> m_volumes;
};

} // namespace velmora
