#pragma once

#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

// Whether text holds what at position at.
inline bool holdsAt(QStringView text, qsizetype at, QStringView what)
{
    if (at < 0 || text.size() - at < what.size())
        return false;
    for (qsizetype k = 0; k < what.size(); ++k) {
        if (text[at + k] != what[k])
            return false;
    }
    return true;
}

// The first c in text at or after from, or -1. The tags of a page lie a few dozen characters apart, where the
// calls into Qt's vectorised search cost more than the search itself: the next 256 characters (a line or two)
// are searched here, eight at a time with SSE2 or else four at a time in a 64-bit word; only the rest goes to Qt.
inline qsizetype findChar(QStringView text, QChar c, qsizetype from)
{
    if (from < 0)
        return text.indexOf(c, from);  // counted from the end, as Qt does
    const char16_t *chars = text.utf16();
    const qsizetype near = std::min(text.size(), from + 256);
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi16(short(c.unicode()));
    for (; i + 8 <= near; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, pattern)))
            return i + std::countr_zero(unsigned(found)) / 2;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr quint64 ones = 0x0001000100010001ULL;
        constexpr quint64 highs = 0x8000800080008000ULL;
        const quint64 pattern = ones * c.unicode();
        for (; i + 4 <= near; i += 4) {
            quint64 word;
            std::memcpy(&word, chars + i, 8);
            const quint64 x = word ^ pattern;
            // The lowest high bit marks the first character equal to c.
            if (const quint64 found = (x - ones) & ~x & highs)
                return i + std::countr_zero(found) / 16;
        }
    }
#endif
    for (; i < near; ++i) {
        if (chars[i] == c.unicode())
            return i;
    }
    return near < text.size() ? text.indexOf(c, near) : -1;
}

// The first occurrence of what in text at or after from, or -1. It looks for the first character with the
// character search and compares from there, which beats the general substring search (and its set-up for every
// call) on the short distances between the tags of a record or a page.
inline qsizetype findText(QStringView text, QStringView what, qsizetype from)
{
    if (what.isEmpty())
        return -1;
    for (qsizetype i = from; (i = findChar(text, what.front(), i)) >= 0; ++i) {
        if (holdsAt(text, i, what))
            return i;
    }
    return -1;
}

} // namespace velmora
