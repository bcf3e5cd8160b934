#include "model/projectfile.h"

#include "model/numbers.h"
#include "model/pagerecord.h"
#include "model/programstate.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr int MaxPageIndex = 1000;
constexpr int MaxSlotIndex = 100;

// Line breaks are encoded in slot records too: they hold none, but one arriving from elsewhere must not split
// the line.
void appendLine(QByteArray &bytes, int index, QStringView record)
{
    bytes.append(' ').append(QByteArray::number(index)).append(" ,");
    forEachLineBreak(
        record, [&](QStringView text) { appendWindows1252(bytes, text); }, [&] { bytes.append("<p>"); });
    bytes.append("\r\n");
}

// The position of the next "<p>" in data from start, or size. Page lines hold many "<" of tags and few line
// breaks, so a library search per "<" costs more than the text: 16 bytes are tested for "<" at a time with
// SSE2, or else 8 in a 64-bit word.
qsizetype findLineBreakMarker(const char *data, qsizetype start, qsizetype size)
{
    const auto isMarker = [&](qsizetype at) {
        return at + 2 < size && data[at] == '<' && data[at + 1] == 'p' && data[at + 2] == '>';
    };
    qsizetype i = start;
#if defined(__SSE2__)
    const __m128i openings = _mm_set1_epi8('<');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        for (unsigned candidates = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, openings))); candidates;
             candidates &= candidates - 1) {
            const qsizetype at = i + std::countr_zero(candidates);
            if (isMarker(at))
                return at;
        }
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr quint64 ones = 0x0101010101010101ULL;
        constexpr quint64 highs = 0x8080808080808080ULL;
        constexpr quint64 openings = ones * '<';
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            const quint64 x = word ^ openings;
            // One high bit for each byte that may be a "<"; every candidate is checked.
            for (quint64 candidates = (x - ones) & ~x & highs; candidates; candidates &= candidates - 1) {
                const qsizetype at = i + std::countr_zero(candidates) / 8;
                if (isMarker(at))
                    return at;
            }
        }
    }
#endif
    for (; i + 2 < size; ++i) {
        if (isMarker(i))
            return i;
    }
    return size;
}

// Decodes a page line's record, turning every "<p>" into CR LF.
QString decodePageRecord(QByteArrayView line)
{
    QString record;
    record.reserve(line.size() + 64);
    const char *data = line.data();
    const qsizetype size = line.size();
    qsizetype start = 0;
    for (qsizetype at = findLineBreakMarker(data, 0, size); at < size; at = findLineBreakMarker(data, start, size)) {
        appendWindows1252(record, line.sliced(start, at - start));
        record.append(u"\r\n");
        start = at + 3;
    }
    appendWindows1252(record, line.sliced(start));
    return record;
}

enum class LineKind { Blank, Record, LeftOut };

struct ParsedLine
{
    LineKind kind = LineKind::LeftOut;
    int index = 0;
    QByteArrayView record;
};

// A line is " <index> ,<record>": the index field runs up to the first comma and must be a whole number.
ParsedLine parseLine(QByteArrayView line, int maxIndex)
{
    const qsizetype comma = line.indexOf(',');
    const QByteArrayView field = (comma < 0 ? line : line.first(comma)).trimmed();
    if (field.isEmpty() && comma < 0)
        return {LineKind::Blank, 0, {}};
    if (comma < 0 || field.isEmpty())
        return {LineKind::LeftOut, 0, {}};
    const QString fieldText = decodeWindows1252(field);
    const NumberPrefix number = readNumberPrefix(fieldText);
    if (number.length != fieldText.size() || number.value != std::floor(number.value) || number.value < 0
        || number.value > maxIndex)
        return {LineKind::LeftOut, 0, {}};
    return {LineKind::Record, int(number.value), line.sliced(comma + 1)};
}

} // namespace

QByteArray projectFileBytes(const QStringList &pages, const QStringList &musicSlots)
{
    qsizetype size = 2;
    for (int slot = FirstSlot; slot <= LastSlot && slot < musicSlots.size(); ++slot)
        size += musicSlots[slot].size() + 8;
    for (int page = FirstPage; page <= LastPage && page < pages.size(); ++page)
        size += pages[page].size() + 8;

    QByteArray bytes;
    bytes.reserve(size);
    for (int slot = FirstSlot; slot <= LastSlot && slot < musicSlots.size(); ++slot) {
        if (!musicSlots[slot].isEmpty())
            appendLine(bytes, slot, musicSlots[slot]);
    }
    bytes.append("\r\n");
    for (int page = FirstPage; page <= LastPage && page < pages.size(); ++page) {
        if (!pages[page].isEmpty())
            appendLine(bytes, page, pages[page]);
    }
    return bytes;
}

void ProjectFileParser::takeLine(QByteArrayView line)
{
    const ParsedLine parsed = parseLine(line, m_inMusic ? MaxSlotIndex : MaxPageIndex);
    switch (parsed.kind) {
    case LineKind::Blank:
        m_inMusic = false;  // the separator ends the music section; blank page lines are ignored
        break;
    case LineKind::LeftOut:
        ++m_contents.leftOutLines;
        break;
    case LineKind::Record:
        if (m_inMusic)
            m_contents.musicSlots.append({parsed.index, decodeWindows1252(parsed.record)});
        else
            m_contents.pages.append({parsed.index, decodePageRecord(parsed.record)});
        break;
    }
}

void applyProjectFile(const ProjectFileContents &contents, ProgramState &state)
{
    for (const IndexedRecord &slot : contents.musicSlots)
        state.MusicSlots[slot.index] = slot.record;
    for (const IndexedRecord &page : contents.pages)
        state.Pages[page.index] = page.record;
}

Result<void> SaveDoc(const ProgramState &state)
{
    return writeFileBytes(state.projectFilePath(), projectFileBytes(state.Pages, state.MusicSlots));
}

Result<int> LoadDocFile(ProgramState &state)
{
    ProjectFileParser parser;
    const Result<void> read =
        readCrLfLines(state.projectFilePath(), [&](QByteArrayView line) { parser.takeLine(line); });
    if (!read)
        return read.error();
    applyProjectFile(parser.contents(), state);
    return parser.contents().leftOutLines;
}

} // namespace velmora
