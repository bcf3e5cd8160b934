#include "platform/textcodec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmora {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> highControlCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool isHighControlByte(unsigned char b) { return (b & 0xE0) == 0x80; }

// The byte for a character, or -1 when the code page has none.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(highControlCharacters.size()); ++i) {
        if (highControlCharacters[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text;
    appendWindows1252(text, bytes);
    return text;
}

void appendWindows1252(QString &text, QByteArrayView bytes)
{
    const qsizetype start = text.size();
    const qsizetype size = bytes.size();
    text.resize(start + size);
    char16_t *out = reinterpret_cast<char16_t *>(text.data()) + start;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    // A plain widening pass that the compiler vectorises; bytes 0x80 to 0x9F are looked up afterwards.
    unsigned char highControls = 0;
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = in[i];
        highControls |= (in[i] & 0xE0) == 0x80;
    }
    if (!highControls)
        return;
    for (qsizetype i = 0; i < size; ++i) {
        if (isHighControlByte(in[i]))
            out[i] = highControlCharacters[in[i] - 0x80];
    }
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    appendWindows1252(bytes, text);
    return bytes;
}

void appendWindows1252(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    const char16_t *in = text.utf16();
    const qsizetype size = text.size();
    // A plain narrowing pass that the compiler vectorises; characters beyond ASCII are redone one by one.
    char16_t beyondAscii = 0;
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = char(in[i]);
        beyondAscii |= in[i] & 0xFF80;
    }
    if (!beyondAscii)
        return;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80 && !(c >= 0xA0 && c <= 0xFF)) {
            const int b = byteFor(c);
            out[i] = b < 0 ? '?' : char(b);
        }
    }
}

bool isWindows1252(QChar c)
{
    return byteFor(c.unicode()) >= 0;
}

qsizetype firstNonWindows1252(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isWindows1252(text[i]))
            return i;
    }
    return -1;
}

QString keepEncodable(QStringView text, QString &refused)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isWindows1252(c))
            kept += c;
        else
            refused += c;
    }
    return kept;
}

} // namespace velmora
