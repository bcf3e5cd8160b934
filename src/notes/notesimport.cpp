#include "notes/notesimport.h"

#include "model/numbers.h"
#include "model/textsearch.h"
#include "music/musicslot.h"
#include "platform/folderlisting.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// Removes n characters at at. QString::remove moves the text after them; when the text before them is shorter,
// moving that instead and dropping the start, which only moves where the string begins, does the same.
void removeRange(QString &t, qsizetype at, qsizetype n)
{
    if (at < t.size() - at - n) {
        QChar *d = t.data();
        std::memmove(d + n, d, at * sizeof(QChar));
        t.remove(0, n);
    } else {
        t.remove(at, n);
    }
}

// Ends a text's last line with CR LF unless a line end closes it already.
void endLastLine(QString &out, QStringView text)
{
    if (!text.isEmpty() && !text.endsWith(u'\r') && !text.endsWith(u"\r\n"))
        out.append(u"\r\n");
}

// Appends the file text's lines, a line ending at CR LF or at a lone CR, each followed by CR LF. Only a lone CR
// and an unended last line change anything, so the text between them goes over in one piece.
void appendNotesContent(QString &out, QStringView text)
{
    const qsizetype size = text.size();
    qsizetype copied = 0;
    for (qsizetype cr = 0; (cr = findChar(text, u'\r', cr)) >= 0;) {
        if (cr + 1 < size && text[cr + 1] == u'\n') {
            cr += 2;
            continue;
        }
        out.append(text.sliced(copied, cr + 1 - copied)).append(u'\n');
        copied = ++cr;
    }
    out.append(text.sliced(copied));
    endLastLine(out, text);
}

// Whether bytes hold a CR that no LF follows.
bool holdsLoneCr(QByteArrayView bytes)
{
    const char *end = bytes.data() + bytes.size();
    for (const char *cr = bytes.data(); (cr = static_cast<const char *>(std::memchr(cr, '\r', end - cr))); cr += 2) {
        if (cr + 1 == end || cr[1] != '\n')
            return true;
    }
    return false;
}

// Removes every meta element, from "<meta " up to and including the next ">". One without a ">" stays.
// lastMeta is where the last "<meta " of the text starts (or its size, when that is not known): a removal can
// only form a new one across its own gap, so the search need not run through the long rest of a page.
void removeMetaElements(QString &t, qsizetype lastMeta)
{
    constexpr QStringView meta = u"<meta ";
    qsizetype from = 0;
    qsizetype last = lastMeta;  // where the last "<meta " that was there at first is now; -1 once removed
    for (;;) {
        // The next one starts at the latest gap's "from" (which reaches back just far enough to straddle the
        // gap) or at one that was there at first.
        const qsizetype searchEnd = std::min(t.size(), std::max(last, from + meta.size() - 2) + meta.size());
        const qsizetype m = findText(QStringView(t).first(searchEnd), meta, from);
        if (m < 0)
            break;
        const qsizetype end = findChar(t, u'>', m + meta.size());
        if (end < 0)
            break;
        removeRange(t, m, end + 1 - m);
        last = last > end ? last - (end + 1 - m) : -1;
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
    constexpr size_t metaTag = markupTags.size() - 1;
    unsigned present = 0;
    qsizetype lastMeta = -1;
    const QStringView view(t);
    for (qsizetype i = 0; (i = findChar(view, u'<', i)) >= 0; ++i) {
        const QChar next = i + 1 < view.size() ? view[i + 1] : QChar();
        for (size_t k = 0; k < markupTags.size(); ++k) {
            if (markupTags[k][1] == next && holdsAt(view, i, markupTags[k])) {
                present |= 1u << k;
                if (k == metaTag)
                    lastMeta = i;
            }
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
    if (occurs(metaTag))
        removeMetaElements(t, changed ? t.size() : lastMeta);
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

NotesImport::NotesImport(const QStringList &pageFiles) : m_pageFiles(pageFiles)
{
    for (int i = 0; i < pageFiles.size(); ++i)
        m_pageOfFile.insert(m_pageFiles[i], pageNumberText(i + 1));
}

QString NotesImport::ProcessLink(QStringView href) const
{
    return pageOfLink(href);
}

const QString &NotesImport::pageOfLink(QStringView href) const
{
    static const QString firstPage = pageNumberText(FirstPage);
    const auto found = m_pageOfFile.constFind(href);
    return found != m_pageOfFile.cend() ? found.value() : firstPage;
}

QString NotesImport::ProcessMusic(QStringView href)
{
    // A page links to the same music again and again, by the same href: what that href found stays true, as a
    // slot keeps its music, so it is looked up before the href is taken apart.
    if (const auto known = m_referenceOfHref.constFind(href); known != m_referenceOfHref.cend())
        return known.value();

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
    if (record.isEmpty())  // names no music: it shares no slot with another link
        return rememberMusic(href, 0);

    const QString folded = record.toCaseFolded();
    int slot = 0;
    if (const auto found = m_slotOfMusic.constFind(folded); found != m_slotOfMusic.cend()) {
        slot = found.value();
    } else if (m_nextFreeSlot > LastSlot) {
        ++m_musicLinksWithoutSlot;  // counted at every such link, so this href is not kept
        return musicReference(0);
    } else {
        slot = m_nextFreeSlot++;
        m_musicSlots[slot] = record;
        m_slotOfMusic.insert(folded, slot);
    }
    return rememberMusic(href, slot);
}

QString NotesImport::rememberMusic(QStringView href, int slot)
{
    m_musicHrefs.append(href.toString());
    return m_referenceOfHref.insert(m_musicHrefs.constLast(), musicReference(slot)).value();
}

QString NotesImport::ProcessInput(QStringView content)
{
    m_work.resize(0);
    m_work.reserve(content.size() + 2);
    m_work.append(u' ').append(content).append(u' ');
    return pageRecord(m_work);
}

QString NotesImport::ProcessFile(QByteArrayView fileBytes)
{
    m_work.resize(0);
    m_work.reserve(fileBytes.size() + 4);
    m_work.append(u' ');
    if (holdsLoneCr(fileBytes)) {
        m_fileText.resize(0);
        appendWindows1252(m_fileText, fileBytes);
        appendNotesContent(m_work, m_fileText);
    } else {
        // Lines ended by CR LF, as in published files: the text is the content already, but for the last line end.
        appendWindows1252(m_work, fileBytes);
        endLastLine(m_work, QStringView(m_work).sliced(1));
    }
    m_work.append(u' ');
    return pageRecord(m_work);
}

QString NotesImport::pageRecord(QString &t)
{
    QString titleElement;
    constexpr QStringView titleOpen = u"<title>";
    constexpr QStringView titleClose = u"</title>";
    const qsizetype open = t.indexOf(titleOpen);
    const qsizetype close = t.indexOf(titleClose);
    if (open >= 0 && close > open) {  // a "</title>" before the "<title>" makes no title
        titleElement = t.sliced(open, close + titleClose.size() - open);
        removeRange(t, open, close + titleClose.size() - open);
    }

    removeMarkup(t);

    // The tags as constants: a literal handed straight to a call has its length counted on every pass.
    constexpr QStringView anchorOpen = u"<a href=";
    constexpr QStringView anchorClose = u"</a>";
    constexpr QStringView entryOpen = u"<linktext></linktext><linkto>";
    constexpr QStringView entryClose = u"</linkto>";
    constexpr QStringView musicScheme = u"ipod:";
    constexpr QStringView songKey = u"song=";

    // Links, first to last. Every change happens at or after the anchor's "<", so the text before it is final
    // and goes to the result; deleting a "</a" moves the short stretch before it instead of the long rest.
    QString &text = m_text;
    text.resize(0);
    text.reserve(t.size());
    QString &entries = m_entries;
    entries.resize(0);
    QChar *w = t.data();
    const QStringView view(t);
    const qsizetype size = view.size();
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = findText(view, anchorOpen, start);
        if (p < 0)
            break;
        text.append(view.sliced(start, p - start));
        start = p;
        const qsizetype hrefStart = p + anchorOpen.size() + 1;  // after the opening double quote
        const qsizetype quote = hrefStart < size ? findChar(view, u'"', hrefStart) : -1;
        if (quote < 0)
            break;  // no closing double quote: the rest stays as it is
        const QStringView href = view.sliced(hrefStart, quote - hrefStart);

        // Everything after the "<" up to and including the character after the closing quote goes.
        start = std::min(quote + 2, size) - 1;
        w[start] = u'<';
        const qsizetype end = findText(view, anchorClose, start + 1);
        if (end < 0) {
            ++start;  // no "</a>" follows: the opening tag goes, the anchor's text stays as text
            continue;
        }
        entries.append(entryOpen);
        if (holdsAt(href, 0, musicScheme) || holdsAt(href, 0, songKey))
            entries.append(ProcessMusic(href));
        else
            entries.append(pageOfLink(href));
        entries.append(entryClose);
        std::memmove(w + start + 3, w + start, (end - start) * sizeof(QChar));
        start += 3;  // the "</a" of "</a>" is gone; its ">" closes the inline link
    }
    text.append(view.sliced(start));

    constexpr QStringView textOpen = u"<text>";
    constexpr QStringView textCloseLinkOpen = u"</text><link>";
    constexpr QStringView linkClose = u"</link>";
    QString record;
    record.reserve(titleElement.size() + textOpen.size() + text.size() + textCloseLinkOpen.size() + entries.size()
                   + linkClose.size());
    record.append(titleElement).append(textOpen).append(text).append(textCloseLinkOpen).append(entries).append(
        linkClose);
    return record;
}

QString notesFileContent(QStringView fileText)
{
    QString content;
    content.reserve(fileText.size() + 2);
    appendNotesContent(content, fileText);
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

    const QStringList files = listFileNames(folder, u"*.txt"_s);
    const QStringList pageFiles = files.first(std::min<qsizetype>(files.size(), LastPage));

    ImportedProject project;
    project.ProjectFile = name + u".dat"_s;
    project.filesImported = int(pageFiles.size());
    project.filesLeftOut = int(files.size() - pageFiles.size());
    NotesImport import(pageFiles);
    const QDir dir(folder);
    QByteArray fileBytes;  // one array for every file
    for (int i = 0; i < pageFiles.size(); ++i) {
        if (const Result<void> read = readFileBytesInto(dir.filePath(pageFiles[i]), fileBytes, 16 << 20); !read)
            return read.error();
        project.Pages[i + 1] = import.ProcessFile(fileBytes);
    }
    project.MusicSlots = import.musicSlots();
    project.musicLinksWithoutSlot = import.musicLinksWithoutSlot();
    return project;
}

} // namespace velmora
