#include "literalrecord.h"

#include <array>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace velmora::test {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; every other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> codePage80To9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

std::u16string_view plain(QStringView text) { return {text.utf16(), size_t(text.size())}; }

// Step 1 and 2 of both functions: the n-th occurrence of tag, n <= 1 being the first.
qsizetype occurrence(QStringView source, QStringView tag, int n)
{
    qsizetype p = InStr(1, source, tag);
    while (p > 0 && n > 1) {
        n = n - 1;
        p = InStr(p + 1, source, tag);
    }
    return p;
}

QString closeOf(QStringView tag) { return Mid(tag, 1, 1) + u"/"_s + Mid(tag, 2, tag.size()); }

} // namespace

qsizetype InStr(qsizetype start, QStringView text, QStringView what)
{
    if (start < 1 || start > text.size() + 1)
        return 0;
    const size_t at = plain(text).find(plain(what), size_t(start - 1));
    return at == std::u16string_view::npos ? 0 : qsizetype(at) + 1;
}

QString Mid(QStringView text, qsizetype start, qsizetype count)
{
    if (start > text.size() || count <= 0)
        return {};
    return text.mid(start - 1, count).toString();
}

QString literalGetTag(QStringView source, QStringView tag, int n)
{
    qsizetype p = occurrence(source, tag, n);
    if (p < 1)
        return {};
    p = p + tag.size();
    const QString close = closeOf(tag);
    const qsizetype q = InStr(p, source, close);
    if (q < 1 || q <= p)
        return {};
    return Mid(source, p, q - p);
}

void literalSetTag(QString &record, QStringView value, QStringView tag, int n)
{
    const qsizetype p = occurrence(record, tag, n);
    if (p < 1)
        return;
    const qsizetype e = p + tag.size() - 1;
    const QString close = closeOf(tag);
    const qsizetype q = InStr(e, record, close);
    if (q < 1)
        return;
    record = record.left(e) + value.toString() + Mid(record, q, record.size());
}

QString literalDecode(QByteArrayView bytes)
{
    QString text;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b >= 0x80 && b <= 0x9F ? codePage80To9F[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray literalEncode(QStringView text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        char byte = '?';
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            byte = char(c.unicode());
        } else {
            for (int i = 0; i < int(codePage80To9F.size()); ++i) {
                if (codePage80To9F[i] == c.unicode())
                    byte = char(0x80 + i);
            }
        }
        bytes += byte;
    }
    return bytes;
}

} // namespace velmora::test
