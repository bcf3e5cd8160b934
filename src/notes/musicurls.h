#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

// The URLs that published pages link to, worked out once for every music slot of a project, so that a whole
// publication costs one pass over the slots.
class MusicUrls
{
public:
    explicit MusicUrls(const QStringList &musicSlots);

    // The music URL of a reference: "ipod:music?song=Blue&artist=Ann Lee" from the slot's six published
    // fields; "\" (the Notes menu) for a reference shorter than two characters, an empty slot, a slot holding
    // only notes, or a slot number beyond the slots.
    QString GetMusic(QStringView reference) const;

    // A page number target gives its file ("002" gives "z002.txt"); every other target is a music reference.
    QString targetUrl(QStringView target) const;
    void appendTargetUrl(QString &out, QStringView target) const;

    // The URL of one slot record.
    static QString slotUrl(QStringView slotRecord);

private:
    QStringList m_slotUrls;
};

} // namespace velmora
