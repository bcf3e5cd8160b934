#include "literalpublishing.h"

#include "literalrecord.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora::test {

namespace {

// The digits a text begins with, without leading zeros.
QString leadingDigitRun(QStringView text)
{
    QString digits;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        if (!digits.isEmpty() || c != u'0')
            digits += c;
    }
    return digits;
}

QString anchorLine(const QString &url, const QString &text)
{
    return u"<a href=\""_s + url + u"\">"_s + text + u"</a>\r\n"_s;
}

} // namespace

QString literalGetMusic(QStringView reference, const QStringList &musicSlots)
{
    if (reference.size() < 2)
        return u"\\"_s;
    const QString digits = leadingDigitRun(Mid(reference, 2, reference.size()));
    // A slot number beyond the slots has no music: the product gives it the Notes menu, as an empty slot.
    if (digits.size() > 3 || digits.toInt() >= musicSlots.size())
        return u"\\"_s;
    const QString slot = musicSlots[digits.toInt()];
    QString query;
    for (const QString &key : {u"song"_s, u"album"_s, u"composer"_s, u"artist"_s, u"genre"_s, u"playlist"_s}) {
        const QString value = literalGetTag(slot, u"<"_s + key + u">"_s, 1);
        if (!value.isEmpty())
            query += u"&"_s + key + u"="_s + value;
    }
    if (query.isEmpty())
        return u"\\"_s;
    return u"ipod:music?"_s + Mid(query, 2, query.size());
}

QString literalTargetUrl(QStringView target, const QStringList &musicSlots)
{
    if (!leadingDigitRun(target).isEmpty())
        return u"z"_s + target.toString() + u".txt"_s;
    return literalGetMusic(target, musicSlots);
}

QString literalGetText(QStringView text, QStringView record, const QStringList &musicSlots)
{
    const qsizetype firstOpen = InStr(1, text, u"<");
    const qsizetype firstClose = InStr(1, text, u">");
    if (firstOpen == 0 || firstClose == 0 || firstClose < firstOpen)
        return text.toString();
    QString r;
    int k = 1;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const QString c = Mid(text, i, 1);
        r += c;
        if (c == u"<"_s) {
            r += u"a href=\""_s + literalTargetUrl(literalGetTag(record, u"<linkto>", k), musicSlots) + u"\">"_s;
            k = k + 1;
        } else if (c == u">"_s) {
            r = r.left(r.size() - 1) + u"</a>"_s;
        }
    }
    return r;
}

QString literalPublishedPage(QStringView record, int page, const QStringList &musicSlots, bool backgroundMusic,
                             bool notesMenuLink)
{
    QString out = u"<title>"_s + (page == 1 ? u"-"_s : QString()) + literalGetTag(record, u"<title>", 1)
        + u"</title>\r\n"_s;
    out += u"<meta name=\"LineWrap\" content=\"false\">\r\n"_s;
    if (backgroundMusic)
        out += u"<meta name=\"NowPlaying\" content=\"false\">\r\n"_s;
    const QString musicText = literalGetTag(record, u"<music>", 1);
    if (!musicText.isEmpty())
        out += anchorLine(literalGetMusic(literalGetTag(record, u"<music>", 2), musicSlots), musicText);
    out += literalGetText(literalGetTag(record, u"<text>", 1), record, musicSlots) + u"\r\n"_s;
    for (int k = 1;; ++k) {
        const QString linkText = literalGetTag(record, u"<linktext>", k);
        const QString target = literalGetTag(record, u"<linkto>", k);
        if (linkText.isEmpty() || target.isEmpty())
            break;
        out += anchorLine(literalTargetUrl(target, musicSlots), linkText);
    }
    if (notesMenuLink)
        out += u"<a href=\"\\\">Notes menu</a>\r\n"_s;
    return out;
}

} // namespace velmora::test
