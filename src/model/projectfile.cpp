#include "model/projectfile.h"

#include "model/numbers.h"
#include "model/pagerecord.h"
#include "model/programstate.h"
#include "platform/textfile.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr int MaxPageIndex = 1000;
constexpr int MaxSlotIndex = 100;

void appendLine(QString &text, int index, QStringView record)
{
    text.append(u' ').append(QString::number(index)).append(u" ,"_s).append(record).append(u"\r\n");
}

enum class LineKind { Blank, Record, LeftOut };

struct ParsedLine
{
    LineKind kind = LineKind::LeftOut;
    int index = 0;
    QStringView record;
};

// A line is " <index> ,<record>": the index field runs up to the first comma and must be a whole number.
ParsedLine parseLine(QStringView line, int maxIndex)
{
    const qsizetype comma = line.indexOf(u',');
    const QStringView field = (comma < 0 ? line : line.first(comma)).trimmed();
    if (field.isEmpty() && comma < 0)
        return {LineKind::Blank, 0, {}};
    if (comma < 0)
        return {LineKind::LeftOut, 0, {}};
    const NumberPrefix number = readNumberPrefix(field);
    if (field.isEmpty() || number.length != field.size() || number.value != std::floor(number.value) || number.value < 0
        || number.value > maxIndex)
        return {LineKind::LeftOut, 0, {}};
    return {LineKind::Record, int(number.value), line.sliced(comma + 1)};
}

} // namespace

QString projectFileText(const QStringList &pages, const QStringList &musicSlots)
{
    qsizetype size = 2;
    for (int slot = FirstSlot; slot <= LastSlot && slot < musicSlots.size(); ++slot)
        size += musicSlots[slot].size() + 8;
    for (int page = FirstPage; page <= LastPage && page < pages.size(); ++page)
        size += pages[page].size() + 8;

    QString text;
    text.reserve(size + size / 16);
    for (int slot = FirstSlot; slot <= LastSlot && slot < musicSlots.size(); ++slot) {
        // Slot records hold no line breaks; should one arrive from elsewhere, it must not split the line.
        if (!musicSlots[slot].isEmpty())
            appendLine(text, slot, encodeLineBreaks(musicSlots[slot]));
    }
    text.append(u"\r\n");
    for (int page = FirstPage; page <= LastPage && page < pages.size(); ++page) {
        if (!pages[page].isEmpty())
            appendLine(text, page, encodeLineBreaks(pages[page]));
    }
    return text;
}

ProjectFileContents parseProjectFile(QStringView text)
{
    ProjectFileContents contents;
    bool inMusic = true;
    for (QStringView line : splitLines(text, LineEnds::CrLf)) {
        const ParsedLine parsed = parseLine(line, inMusic ? MaxSlotIndex : MaxPageIndex);
        switch (parsed.kind) {
        case LineKind::Blank:
            inMusic = false;  // the separator ends the music section; blank page lines are ignored
            break;
        case LineKind::LeftOut:
            ++contents.leftOutLines;
            break;
        case LineKind::Record:
            if (inMusic)
                contents.musicSlots.append({parsed.index, parsed.record.toString()});
            else
                contents.pages.append({parsed.index, decodeLineBreaks(parsed.record)});
            break;
        }
    }
    return contents;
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
    return writeTextFile(state.projectFilePath(), projectFileText(state.Pages, state.MusicSlots));
}

Result<int> LoadDocFile(ProgramState &state)
{
    const Result<QString> text = readTextFile(state.projectFilePath());
    if (!text)
        return text.error();
    const ProjectFileContents contents = parseProjectFile(text.value());
    applyProjectFile(contents, state);
    return contents.leftOutLines;
}

} // namespace velmora
