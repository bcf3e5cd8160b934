#pragma once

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

// Where the drive lists get their volumes; tests offer plain folders instead.
class Volumes
{
public:
    virtual ~Volumes() = default;
    // In a stable order.
    virtual QList<Volume> list() const = 0;
    // Whether the volume's root folder can be read now.
    virtual bool isReadable(const Volume &volume) const;
    // The listed volume that holds a path: the one with the longest root that the path lies in.
    Volume volumeOf(const QString &path) const;
};

// The mounted volumes of this computer, pseudo file systems left out, sorted by root path; the user's home
// folder comes first, as it stands for the computer's own disk.
class SystemVolumes : public Volumes
{
public:
    QList<Volume> list() const override;
};

// Plain folders offered as volumes.
class FolderVolumes : public Volumes
{
public:
    explicit FolderVolumes(QList<Volume> volumes) : m_volumes(std::move(volumes)) {}
    QList<Volume> list() const override { return m_volumes; }

private:
    QList<Volume> m_volumes;
};

} // namespace velmora
