#include "literalimport.h"

#include "platform/textcodec.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora::test {

namespace {

const QStringList musicKeys = {u"song"_s, u"album"_s, u"composer"_s, u"artist"_s, u"genre"_s, u"playlist"_s};

} // namespace

LiteralImport::LiteralImport(QStringList listedFiles) : m_files(std::move(listedFiles)) {}

QString LiteralImport::ProcessInput(const QString &content, int n)
{
    // 1. A space, the content and a space.
    QString t = u" "_s + content + u" "_s;
    QString record;

    // 2. The title.
    const qsizetype open = t.indexOf(u"<title>"_s);
    const qsizetype close = t.indexOf(u"</title>"_s);
    if (open >= 0 && close >= 0 && close > open) {
        record = u"<title>"_s + t.mid(open + 7, close - open - 7) + u"</title>"_s;
        t = t.left(open) + t.mid(close + 8);
    }

    // 3. Line breaks and body tags, one replacement after the other.
    t.replace(u"<br>"_s, u"\r\n"_s);
    t.replace(u"<p>"_s, u"\r\n"_s);
    t.replace(u"</p>"_s, QString());
    t.replace(u"<body>"_s, QString());
    t.replace(u"</body>"_s, QString());

    // 4. Meta elements, always the first one of what is left.
    for (;;) {
        const qsizetype meta = t.indexOf(u"<meta "_s);
        if (meta < 0)
            break;
        const qsizetype end = t.indexOf(u'>', meta);
        if (end < 0)
            break;
        t = t.left(meta) + t.mid(end + 1);
    }

    // 5. Links, always the first one of what is left.
    QString links;
    for (;;) {
        const qsizetype p = t.indexOf(u"<a href="_s);
        if (p < 0)
            break;
        const qsizetype hrefStart = p + 9;
        const qsizetype quote = hrefStart <= t.size() ? t.indexOf(u'"', hrefStart) : -1;
        if (quote < 0)
            break;
        const QString href = t.mid(hrefStart, quote - hrefStart);
        t = t.left(p + 1) + t.mid(quote + 2);
        const qsizetype end = t.indexOf(u"</a>"_s, p);
        if (end < 0) {
            t.remove(p, 1);
            continue;
        }
        t.remove(end, 3);
        const QString target = href.startsWith(u"ipod:"_s) || href.startsWith(u"song="_s) ? ProcessMusic(href)
                                                                                          : ProcessLink(href);
        links += u"<linktext></linktext><linkto>"_s + target + u"</linkto>"_s;
    }

    // 6. The record.
    record += u"<text>"_s + t + u"</text><link>"_s + links + u"</link>"_s;
    Pages[n] = record;
    return record;
}

QString LiteralImport::ProcessLink(const QString &href) const
{
    for (qsizetype k = 0; k < m_files.size(); ++k) {
        if (m_files[k] == href)
            return u"%1"_s.arg(k + 1, 3, 10, QChar(u'0'));
    }
    return u"001"_s;
}

QString LiteralImport::ProcessMusic(const QString &href)
{
    QString music;
    for (const QString &key : musicKeys) {
        const qsizetype at = href.indexOf(key + u"="_s);
        if (at < 0)
            continue;
        const qsizetype start = at + key.size() + 1;
        const qsizetype amp = href.indexOf(u'&', start);
        const QString value = amp < 0 ? href.mid(start) : href.mid(start, amp - start);
        music += u"<"_s + key + u">"_s + value + u"</"_s + key + u">"_s;
    }

    // 1. The lowest free slot.
    int k = 1;
    while (k <= 100 && !MusicSlots[k].isEmpty())
        ++k;
    if (k > 100) {
        for (int j = 1; j <= 100; ++j) {
            if (!music.isEmpty() && MusicSlots[j].compare(music, Qt::CaseInsensitive) == 0)
                return u"M"_s + QString::number(j);
        }
        return u"M0"_s;
    }
    // 2. The fields, in key order.
    MusicSlots[k] = music;
    if (MusicSlots[k].isEmpty() && musicWithoutKeysLinksToM0)
        return u"M0"_s;
    // 3. The same music in an earlier slot, ignoring letter case.
    for (int j = 1; j < k; ++j) {
        if (MusicSlots[j].compare(MusicSlots[k], Qt::CaseInsensitive) == 0) {
            MusicSlots[k].clear();
            k = j;
            break;
        }
    }
    // 4. The reference.
    return u"M"_s + QString::number(k);
}

QString literalFileContent(const QByteArray &bytes)
{
    const QString text = decodeWindows1252(bytes);
    QString content;
    QString line;
    bool lineOpen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            content += line + u"\r\n"_s;
            line.clear();
            lineOpen = false;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += text[i];
            lineOpen = true;
        }
    }
    if (lineOpen)
        content += line + u"\r\n"_s;
    return content;
}

} // namespace velmora::test
