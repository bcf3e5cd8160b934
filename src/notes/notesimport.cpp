#include "notes/notesimport.h"

#include "model/numbers.h"
#include "model/textsearch.h"
#include "music/musicslot.h"
#include "platform/folderlisting.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// Removes every meta element, from "<meta " up to and including the next ">". One without a ">" stays.
void removeMetaElements(QString &t)
{
    constexpr QStringView meta = u"<meta ";
    qsizetype from = 0;
    for (qsizetype m; (m = findText(t, meta, from)) >= 0;) {
        const qsizetype end = t.indexOf(u'>', m + meta.size());
        if (end < 0)
            break;
        t.remove(m, end + 1 - m);
        // The text on both sides of the gap may now form another "<meta ".
        from = std::max<qsizetype>(0, m - (meta.size() - 1));
    }
}

// The line-break tags replaced and the tags removed, in the order they are dealt with; the meta element last.
constexpr std::array<QStringView, 6> markupTags = {u"<br>", u"<p>", u"</p>", u"<body>", u"</body>", u"<meta "};
constexpr std::array<QStringView, 5> markupReplacements = {u"\r\n", u"\r\n", u"", u"", u""};

// Replaces the line-break tags, removes the body tags and the meta elements, each step on the result of the one
// before. One pass over the "<" of the text tells which steps have anything to do, until a step changes it.
void removeMarkup(QString &t)
{
    unsigned present = 0;
    const QStringView view(t);
    for (qsizetype i = 0; (i = view.indexOf(u'<', i)) >= 0; ++i) {
        for (size_t k = 0; k < markupTags.size(); ++k) {
            if (holdsAt(view, i, markupTags[k]))
                present |= 1u << k;
        }
    }
    bool changed = false;
    const auto occurs = [&](size_t k) { return changed ? findText(t, markupTags[k], 0) >= 0 : (present >> k) & 1u; };
    for (size_t k = 0; k < markupReplacements.size(); ++k) {
        if (occurs(k)) {
            t.replace(markupTags[k].toString(), markupReplacements[k].toString());
            changed = true;
        }
    }
    if (occurs(markupTags.size() - 1))
        removeMetaElements(t);
}

} // namespace

QStringList ImportedProject::notices() const
{
    QStringList lines;
    if (filesLeftOut == 1)
        lines << u"1 file was left out: a project holds at most 999 pages, so only the first 999 files were imported."_s;
    else if (filesLeftOut > 1)
        lines << u"%1 files were left out: a project holds at most 999 pages, so only the first 999 files were "
                 "imported."_s.arg(filesLeftOut);
    if (musicLinksWithoutSlot == 1)
        lines << u"1 music link found no free music slot and links to M0: a project holds at most 100 music "
                 "slots."_s;
    else if (musicLinksWithoutSlot > 1)
        lines << u"%1 music links found no free music slot and link to M0: a project holds at most 100 music "
                 "slots."_s.arg(musicLinksWithoutSlot);
    return lines;
}

NotesImport::NotesImport(const QStringList &pageFiles)
{
    for (int i = 0; i < pageFiles.size(); ++i)
        m_pageOfFile.insert(pageFiles[i], pageNumberText(i + 1));
}

QString NotesImport::ProcessLink(QStringView href) const
{
    static const QString firstPage = pageNumberText(FirstPage);
    return m_pageOfFile.value(href.toString(), firstPage);
}

QString NotesImport::ProcessMusic(QStringView href)
{
    static const std::array<QString, PublishedMusicFieldCount> keys = [] {
        std::array<QString, PublishedMusicFieldCount> withEquals;
        for (int k = 0; k < PublishedMusicFieldCount; ++k)
            withEquals[k] = musicFields()[k].key.toString() + u'=';
        return withEquals;
    }();
    MusicSlotValues values;
    for (int k = 0; k < PublishedMusicFieldCount; ++k) {
        const QString &key = keys[k];
        const qsizetype at = findText(href, key, 0);
        if (at < 0)
            continue;
        const qsizetype start = at + key.size();
        const qsizetype end = href.indexOf(u'&', start);
        values[k] = href.sliced(start, (end < 0 ? href.size() : end) - start).toString();
    }
    const QString record = musicSlotRecord(values);
    if (record.isEmpty())
        return musicReference(0);  // names no music: it shares no slot with another link

    const QString folded = record.toCaseFolded();
    if (const auto found = m_slotOfMusic.constFind(folded); found != m_slotOfMusic.cend())
        return musicReference(found.value());
    if (m_nextFreeSlot > LastSlot) {
        ++m_musicLinksWithoutSlot;
        return musicReference(0);
    }
    const int slot = m_nextFreeSlot++;
    m_musicSlots[slot] = record;
    m_slotOfMusic.insert(folded, slot);
    return musicReference(slot);
}

QString NotesImport::ProcessInput(QStringView content)
{
    QString t;
    t.reserve(content.size() + 2);
    t.append(u' ').append(content).append(u' ');

    QString titleElement;
    constexpr QStringView titleOpen = u"<title>";
    constexpr QStringView titleClose = u"</title>";
    const qsizetype open = t.indexOf(titleOpen);
    const qsizetype close = t.indexOf(titleClose);
    if (open >= 0 && close > open) {  // a "</title>" before the "<title>" makes no title
        titleElement = t.sliced(open, close + titleClose.size() - open);
        t.remove(open, close + titleClose.size() - open);
    }

    removeMarkup(t);

    // Links, first to last. Every change happens at or after the anchor's "<", so the text before it is final
    // and goes to the result; deleting a "</a" moves the short stretch before it instead of the long rest.
    QString text;
    text.reserve(t.size());
    QString entries;
    QChar *w = t.data();
    const QStringView view(t);
    const qsizetype size = view.size();
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = findText(view, u"<a href=", start);
        if (p < 0)
            break;
        text.append(view.sliced(start, p - start));
        start = p;
        const qsizetype hrefStart = p + 9;  // after the opening double quote
        const qsizetype quote = hrefStart < size ? view.indexOf(u'"', hrefStart) : -1;
        if (quote < 0)
            break;  // no closing double quote: the rest stays as it is
        const QStringView href = view.sliced(hrefStart, quote - hrefStart);

        // Everything after the "<" up to and including the character after the closing quote goes.
        start = std::min(quote + 2, size) - 1;
        w[start] = u'<';
        const qsizetype end = findText(view, u"</a>", start + 1);
        if (end < 0) {
            ++start;  // no "</a>" follows: the opening tag goes, the anchor's text stays as text
            continue;
        }
        const QString target =
            href.startsWith(u"ipod:") || href.startsWith(u"song=") ? ProcessMusic(href) : ProcessLink(href);
        std::memmove(w + start + 3, w + start, (end - start) * sizeof(QChar));
        start += 3;  // the "</a" of "</a>" is gone; its ">" closes the inline link
        entries.append(u"<linktext></linktext><linkto>").append(target).append(u"</linkto>");
    }
    text.append(view.sliced(start));

    QString record;
    record.reserve(titleElement.size() + text.size() + entries.size() + 32);
    record.append(titleElement).append(u"<text>").append(text).append(u"</text><link>").append(entries).append(
        u"</link>");
    return record;
}

QString notesFileContent(QStringView fileText)
{
    const QList<QStringView> lines = splitLines(fileText, LineEnds::CrLfOrCr);
    QString content;
    content.reserve(fileText.size() + 2 * lines.size() + 2);
    for (const QStringView line : lines)
        content.append(line).append(u"\r\n");
    return content;
}

QString importProjectName(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

Result<ImportedProject> importNotesFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return FileError{folder, u"No such folder."_s};
    const QString name = importProjectName(folder);
    if (name.isEmpty())
        return FileError{folder, u"The root folder of a volume has no name to give the project."_s};

    const QList<FileEntry> files = listFiles(folder, u"*.txt"_s);
    QStringList pageFiles;
    for (qsizetype i = 0; i < files.size() && i < LastPage; ++i)
        pageFiles.append(files[i].name);

    ImportedProject project;
    project.ProjectFile = name + u".dat"_s;
    project.filesImported = int(pageFiles.size());
    project.filesLeftOut = int(files.size() - pageFiles.size());
    NotesImport import(pageFiles);
    const QDir dir(folder);
    for (int i = 0; i < pageFiles.size(); ++i) {
        const Result<QString> fileText = readTextFile(dir.filePath(pageFiles[i]));
        if (!fileText)
            return fileText.error();
        project.Pages[i + 1] = import.ProcessInput(notesFileContent(fileText.value()));
    }
    project.MusicSlots = import.musicSlots();
    project.musicLinksWithoutSlot = import.musicLinksWithoutSlot();
    return project;
}

} // namespace velmora
