#include "model/projectfile.h"

#include "model/numbers.h"
#include "model/pagerecord.h"
#include "model/programstate.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"

#include <cmath>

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

// Decodes a page line's record, turning every "<p>" into CR LF.
QString decodePageRecord(QByteArrayView line)
{
    QString record;
    record.reserve(line.size() + 64);
    qsizetype start = 0;
    for (qsizetype at = line.indexOf("<p>"); at >= 0; at = line.indexOf("<p>", start)) {
        appendWindows1252(record, line.sliced(start, at - start));
        record.append(u"\r\n");
        start = at + 3;
    }
    appendWindows1252(record, line.sliced(start));
    return record;
}

// The LF that ends the line starting at from, or -1: any LF when lines end in LF alone, else only the LF of a
// CR LF (a lone LF belongs to its line).
qsizetype findLineEnd(QByteArrayView content, qsizetype from, bool lfOnly)
{
    for (qsizetype at = content.indexOf('\n', from); at >= 0; at = content.indexOf('\n', at + 1)) {
        if (lfOnly || (at > from && content[at - 1] == '\r'))
            return at;
    }
    return -1;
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
    return writeFileBytes(state.projectFilePath(), projectFileBytes(state.Pages, state.MusicSlots),
                          FlushToDisk::Yes);
}

Result<ProjectFileRead> LoadDocFile(ProgramState &state)
{
    QByteArray bytes;
    if (const Result<void> read = readFileBytesInto(state.projectFilePath(), bytes, MaxProjectFileBytes); !read)
        return read.error();
    // A file whose CR LF became LF (a version-control tool or an editor did it) would otherwise be one line:
    // one music slot holding the whole project. A file with any CR LF keeps its lone LFs inside records.
    const QByteArrayView content(bytes);
    const bool lfOnly = !content.contains("\r\n") && content.contains('\n');

    ProjectFileParser parser;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lf = findLineEnd(content, start, lfOnly);
        if (lf < 0) {
            parser.takeLine(content.sliced(start));  // the last line, without its line end
            break;
        }
        const qsizetype end = lfOnly ? lf : lf - 1;
        parser.takeLine(content.sliced(start, end - start));
        start = lf + 1;
    }
    applyProjectFile(parser.contents(), state);
    return ProjectFileRead{parser.contents().leftOutLines, lfOnly};
}

} // namespace velmora
