#include "notes/musicurls.h"

#include "music/musicslot.h"

#include <QStringBuilder>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

const QString notesMenuUrl = u"\\"_s;

} // namespace

MusicUrls::MusicUrls(const QStringList &musicSlots)
{
    m_slotUrls.reserve(musicSlots.size());
    for (const QString &slot : musicSlots)
        m_slotUrls.append(slotUrl(slot));
}

QString MusicUrls::slotUrl(QStringView slotRecord)
{
    if (slotRecord.isEmpty())
        return notesMenuUrl;
    const MusicSlotValues values = musicSlotValues(slotRecord);
    QString query;
    for (int k = 0; k < PublishedMusicFieldCount; ++k) {
        if (!values[k].isEmpty())
            query.append(u'&').append(musicFields()[k].key).append(u'=').append(values[k]);
    }
    if (query.isEmpty())
        return notesMenuUrl;
    QString url = u"ipod:music?"_s;
    return url.append(QStringView(query).sliced(1));
}

QString MusicUrls::GetMusic(QStringView reference) const
{
    if (reference.size() < 2)
        return notesMenuUrl;
    const int slot = musicReferenceSlot(reference);
    if (slot >= m_slotUrls.size())
        return notesMenuUrl;
    return m_slotUrls[slot];
}

QString MusicUrls::targetUrl(QStringView target) const
{
    QString url;
    appendTargetUrl(url, target);
    return url;
}

void MusicUrls::appendTargetUrl(QString &out, QStringView target) const
{
    if (isPageTarget(target))
        out += u'z' % target % u".txt";
    else
        out.append(GetMusic(target));
}

} // namespace velmora
