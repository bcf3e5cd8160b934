#include "notes/notesimport.h"

#include "model/numbers.h"
#include "model/pagerecord.h"
#include "music/musicslot.h"
#include "platform/folderlisting.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr QStringView titleOpen = u"<title>";
constexpr QStringView titleClose = u"</title>";
constexpr QStringView metaOpen = u"<meta ";
constexpr QStringView anchorOpen = u"<a href=";
constexpr QStringView anchorClose = u"</a>";
constexpr qsizetype hrefStart = anchorOpen.size() + 1;  // just after the opening double quote
constexpr QStringView musicScheme = u"ipod:";
constexpr QStringView songKey = u"song=";

// Whether the text holds the tag at at. The second character, which tells most tags apart, is compared
// before the call that compares them all; equality is much faster than startsWith.
bool holdsAt(QStringView text, qsizetype at, QStringView tag)
{
    if (tag.isEmpty())
        return true;
    if (text.size() - at < tag.size() || text[at] != tag[0])
        return false;
    return tag.size() < 2 || (text[at + 1] == tag[1] && text.sliced(at, tag.size()) == tag);
}

// Where the first tag at or after from begins; -1 when none does. A page holds few "<", so going from one
// first character of the tag to the next is several times faster than a general substring search.
qsizetype findTag(QStringView text, QStringView tag, qsizetype from)
{
    for (qsizetype i = from; (i = text.indexOf(tag.front(), i)) >= 0; ++i) {
        if (holdsAt(text, i, tag))
            return i;
    }
    return -1;
}

// Whether bytes are lines each ended by CR LF, as published files are, so that their text is the content
// handed on as it stands.
bool endsEveryLineWithCrLf(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n"))
        return false;
    for (qsizetype cr = 0; (cr = bytes.indexOf('\r', cr)) >= 0; cr += 2) {
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n')
            return false;
    }
    return true;
}

// Appends the file text's lines, a line ending at CR LF or at a lone CR, each followed by CR LF.
void appendNotesContent(QString &out, QStringView text)
{
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        const qsizetype cr = text.indexOf(u'\r', lineStart);
        if (cr < 0) {
            out.append(text.sliced(lineStart)).append(u"\r\n");
            return;
        }
        out.append(text.sliced(lineStart, cr - lineStart)).append(u"\r\n");
        lineStart = cr + 1 < text.size() && text[cr + 1] == u'\n' ? cr + 2 : cr + 1;
    }
}

// Takes the title element, from the first "<title>" through the first "</title>", out of the text and returns
// it; "" when there is none. A "</title>" before the "<title>" makes no title.
QString takeTitle(QString &t)
{
    const qsizetype open = findTag(t, titleOpen, 0);
    const qsizetype close = findTag(t, titleClose, 0);
    if (open < 0 || close < open)
        return {};
    const qsizetype end = close + titleClose.size();
    QString element = t.sliced(open, end - open);
    // The title stands near the front: removing everything up to its end only moves the string's start, and
    // the few characters before it go back into the room that leaves, where removing the title alone would
    // move the whole rest of the page.
    const QString before = t.first(open);
    t.remove(0, end);
    t.prepend(before);
    return element;
}

// Removes every meta element: each text from "<meta " up to and including the next ">". One without a ">"
// stays, and so does everything after it, where no ">" follows either.
void removeMetaElements(QString &t)
{
    if (findTag(t, metaOpen, 0) < 0)
        return;
    QString out;
    out.reserve(t.size());
    qsizetype pos = 0;  // t from here on is still to be done; out holds no "<meta "
    for (;;) {
        // A removal joins the text on both sides of it, which may form a new "<meta " that begins among the
        // last characters before the gap. It comes before any "<meta " further on.
        qsizetype joined = 0;  // how many of its characters stand at the end of out
        for (qsizetype k = std::min(out.size(), metaOpen.size() - 1); k > 0; --k) {
            if (holdsAt(out, out.size() - k, metaOpen.first(k)) && holdsAt(t, pos, metaOpen.sliced(k))) {
                joined = k;
                break;
            }
        }
        qsizetype close = -1;
        if (joined > 0) {
            close = t.indexOf(u'>', pos + metaOpen.size() - joined);
            if (close < 0)
                break;
            out.chop(joined);
        } else {
            const qsizetype open = findTag(t, metaOpen, pos);
            if (open < 0)
                break;
            close = t.indexOf(u'>', open + metaOpen.size());
            if (close < 0)
                break;
            out.append(QStringView(t).sliced(pos, open - pos));
        }
        pos = close + 1;
    }
    out.append(QStringView(t).sliced(pos));
    t = std::move(out);
}

// Replaces the line-break tags and removes the body tags and the meta elements, each step on the result of
// the one before.
void removeMarkup(QString &t)
{
    struct Step
    {
        QString tag;
        QString replacement;
    };
    static const std::array<Step, 5> steps = {{
        {u"<br>"_s, u"\r\n"_s},
        {u"<p>"_s, u"\r\n"_s},
        {u"</p>"_s, QString()},
        {u"<body>"_s, QString()},
        {u"</body>"_s, QString()},
    }};
    // Published pages hold none of these tags: one pass over the "<" of the text tells which it holds, until a
    // step changes the text, after which the rest look for themselves.
    std::array<bool, steps.size() + 1> held = {};  // the last one for the meta elements
    const QStringView text(t);
    for (qsizetype i = 0; (i = text.indexOf(u'<', i)) >= 0; ++i) {
        // The character after the "<" rules out most tags before they are compared.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        for (size_t k = 0; k < steps.size(); ++k)
            held[k] = held[k] || (steps[k].tag[1] == next && holdsAt(text, i, steps[k].tag));
        held[steps.size()] = held[steps.size()] || (metaOpen[1] == next && holdsAt(text, i, metaOpen));
    }
    bool changed = false;
    for (size_t k = 0; k < steps.size(); ++k) {
        if (changed ? findTag(t, steps[k].tag, 0) >= 0 : held[k]) {
            t.replace(steps[k].tag, steps[k].replacement);
            changed = true;
        }
    }
    if (changed || held[steps.size()])
        removeMetaElements(t);
}

// The page text from the anchor being converted on. Converting an anchor removes the text right after its
// "<" and the "</a" of a "</a>" that may lie far on; rather than move the text between them, that text is
// copied once into a buffer, and the rest of the page is read where it stands. So each anchor costs only
// the text it passes, however many anchors and "</a>" a page holds.
class PendingText
{
public:
    explicit PendingText(QStringView rest) : m_rest(rest) {}

    qsizetype size() const { return buffered().size() + m_rest.size(); }

    // The characters from..to-1. Where they lie in the rest, which stays as it stands, they are given as a view
    // of it; characters of the buffer, which changes, are copied into copy.
    QStringView text(qsizetype from, qsizetype to, QString &copy) const
    {
        const QStringView buffer = buffered();
        if (from >= buffer.size())
            return m_rest.sliced(from - buffer.size(), to - from);
        const qsizetype inBuffer = std::min(to, buffer.size()) - from;
        copy = buffer.sliced(from, inBuffer) % m_rest.first(to - from - inBuffer);
        return copy;
    }

    bool startsWith(QStringView s) const
    {
        const QStringView buffer = buffered();
        if (buffer.size() >= s.size())
            return holdsAt(buffer, 0, s);
        return holdsAt(s, 0, buffer) && holdsAt(m_rest, 0, s.sliced(buffer.size()));
    }

    // Where the first s at or after from begins; -1 when none does.
    qsizetype indexOf(QStringView s, qsizetype from) const
    {
        const QStringView buffer = buffered();
        if (from < buffer.size()) {
            if (const qsizetype at = findTag(buffer, s, from); at >= 0)
                return at;
            // One that begins among the buffer's last characters and ends in the rest, the earliest first.
            for (qsizetype inBuffer = std::min(s.size() - 1, buffer.size() - from); inBuffer > 0; --inBuffer) {
                const qsizetype at = buffer.size() - inBuffer;
                if (buffer[at] == s.front() && buffer.sliced(at) == s.first(inBuffer)
                    && holdsAt(m_rest, 0, s.sliced(inBuffer)))
                    return at;
            }
        }
        const qsizetype at = findTag(m_rest, s, std::max<qsizetype>(0, from - buffer.size()));
        return at < 0 ? -1 : buffer.size() + at;
    }

    // Moves the first n characters to the end of out.
    void moveFront(QString &out, qsizetype n)
    {
        const qsizetype fromBuffer = std::min(n, buffered().size());
        if (fromBuffer > 0)
            out.append(buffered().first(fromBuffer));
        if (n > fromBuffer)
            out.append(m_rest.first(n - fromBuffer));
        dropFront(n);
    }

    // Moves the last n characters of out back to the front.
    void takeBack(QString &out, qsizetype n)
    {
        const QStringView back = QStringView(out).last(n);
        if (m_start >= n) {
            m_start -= n;
            std::copy(back.begin(), back.end(), m_buffer.begin() + m_start);
        } else {
            QString buffer = back.toString();
            buffer.append(buffered());
            m_buffer = std::move(buffer);
            m_start = 0;
        }
        out.chop(n);
    }

    void dropFront(qsizetype n)
    {
        const qsizetype fromBuffer = std::min(n, buffered().size());
        m_start += fromBuffer;
        if (fromBuffer > 0 && m_start == m_buffer.size()) {
            m_buffer.resize(0);
            m_start = 0;
        }
        m_rest = m_rest.sliced(n - fromBuffer);
    }

    // Removes the n characters after the first one, which stays.
    void removeAfterFirst(qsizetype n)
    {
        const QChar first = buffered().isEmpty() ? m_rest.front() : buffered().front();
        dropFront(n + 1);
        if (m_start > 0)
            m_buffer[--m_start] = first;  // in the place of the last character removed
        else
            m_buffer.append(first);  // the buffer is empty then
    }

    // Where the "</a>" of the usual anchor begins: the "<" it keeps stands alone in the buffer, and the next "<"
    // of the rest begins the "</a>", so that the text between, the link text, holds no "<". 0 when the text is
    // not like that.
    qsizetype plainLinkTextEnd() const
    {
        if (buffered().size() != 1 || holdsAt(m_rest, 0, anchorClose.sliced(1))
            || holdsAt(m_rest, 0, anchorOpen.sliced(1)))
            return 0;
        const qsizetype next = m_rest.indexOf(u'<');
        return next >= 0 && holdsAt(m_rest, next, anchorClose) ? 1 + next : 0;
    }

    void remove(qsizetype at, qsizetype n)
    {
        if (at == 0) {
            dropFront(n);
            return;
        }
        const qsizetype buffer = buffered().size();
        if (at >= buffer) {
            // The text before the removal joins the buffer; the rest goes on after it.
            m_buffer.append(m_rest.first(at - buffer));
            m_rest = m_rest.sliced(at - buffer + n);
            return;
        }
        const qsizetype inBuffer = std::min(n, buffer - at);
        m_buffer.remove(m_start + at, inBuffer);
        m_rest = m_rest.sliced(n - inBuffer);
    }

private:
    QStringView buffered() const { return QStringView(m_buffer).sliced(m_start); }

    QString m_buffer;      // text copied from the rest, from m_start on
    qsizetype m_start = 0;
    QStringView m_rest;    // the page text after the buffer, as it stands
};

void appendEntry(QString &entries, QStringView target)
{
    // As views, the tags' lengths are known here rather than counted at every entry.
    static constexpr QStringView entryOpen = u"<linktext></linktext><linkto>";
    static constexpr QStringView entryClose = u"</linkto>";
    entries += entryOpen % target % entryClose;
}

// The name of a ".txt" entry of the folder, other than a folder, that is not one of the page files, with the
// reason it cannot be read as a page; nothing when every such entry is a page file.
std::optional<FileError> pageFileLeftOut(const QString &folder, const QStringList &pageFiles)
{
    const QSet<QString> listed(pageFiles.cbegin(), pageFiles.cend());
    QList<QFileInfo> leftOut;
    // System adds what is not an ordinary file: links to nothing, pipes, devices, sockets.
    QDirIterator it(QDir(folder).path(), {u"*.txt"_s}, QDir::Files | QDir::System);
    while (it.hasNext()) {
        QFileInfo info = it.nextFileInfo();
        if (!listed.contains(info.fileName()))
            leftOut.append(std::move(info));
    }
    if (leftOut.isEmpty())
        return std::nullopt;
    const auto byName = [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    };
    const QFileInfo &first = *std::min_element(leftOut.cbegin(), leftOut.cend(), byName);
    const QString path = QDir::toNativeSeparators(first.filePath());
    if (first.isSymLink() && !first.exists())
        return FileError{path, u"It is a link to %1, which does not exist."_s.arg(
                                   QDir::toNativeSeparators(first.symLinkTarget()))};
    if (!first.isFile())
        return FileError{path, u"It is not an ordinary file but a device, a pipe or a socket, so it cannot be read "
                               "as a page."_s};
    QFile file(first.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return FileError{path, file.errorString()};
    return FileError{path, u"It cannot be read."_s};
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
    for (int i = 0; i < pageFiles.size(); ++i) {
        if (!m_pageOfFile.contains(pageFiles[i]))
            m_pageOfFile.insert(pageFiles[i], pageNumberText(i + 1));
    }
}

QString NotesImport::ProcessLink(QStringView href) const
{
    return pageOfLink(href);
}

QString NotesImport::pageOfLink(QStringView href) const
{
    static const QString firstPage = pageNumberText(FirstPage);
    // The hash is keyed by QString: a QString over the href's characters, not a copy of them, looks it up.
    return m_pageOfFile.value(QString::fromRawData(href.data(), href.size()), firstPage);
}

QString NotesImport::ProcessMusic(QStringView href)
{
    // Pages link to the same music again and again by the same href, which finds the same slot each time.
    const QString hrefText = href.toString();
    if (const auto known = m_referenceOfHref.constFind(hrefText); known != m_referenceOfHref.cend())
        return known.value();

    static const std::array<QString, PublishedMusicFieldCount> keys = [] {
        std::array<QString, PublishedMusicFieldCount> withEquals;
        for (int k = 0; k < PublishedMusicFieldCount; ++k)
            withEquals[k] = musicFields()[k].key.toString() + u'=';
        return withEquals;
    }();
    QString record;
    for (int k = 0; k < PublishedMusicFieldCount; ++k) {
        const qsizetype at = href.indexOf(keys[k]);
        if (at < 0)
            continue;
        const qsizetype start = at + keys[k].size();
        const qsizetype end = href.indexOf(u'&', start);
        const QStringView tag = musicFields()[k].tag;
        record.append(tag).append(href.sliced(start, (end < 0 ? href.size() : end) - start)).append(closingTag(tag));
    }
    if (record.isEmpty())  // names no music: it shares no slot with another link
        return musicReference(0);

    const QString folded = record.toCaseFolded();
    int slot = m_slotOfMusic.value(folded, 0);
    if (slot == 0) {
        if (m_nextFreeSlot > LastSlot) {
            ++m_musicLinksWithoutSlot;  // counted at every such link, so the href is not kept
            return musicReference(0);
        }
        slot = m_nextFreeSlot++;
        m_musicSlots[slot] = record;
        m_slotOfMusic.insert(folded, slot);
    }
    const QString reference = musicReference(slot);
    m_referenceOfHref.insert(hrefText, reference);
    return reference;
}

QString NotesImport::ProcessInput(QStringView content)
{
    QString t;
    t.reserve(content.size() + 2);
    t.append(u' ').append(content).append(u' ');
    return pageRecord(std::move(t));
}

QString NotesImport::ProcessFile(QByteArrayView fileBytes)
{
    QString t;
    t.reserve(fileBytes.size() + 4);
    t.append(u' ');
    if (endsEveryLineWithCrLf(fileBytes))
        appendWindows1252(t, fileBytes);
    else
        appendNotesContent(t, decodeWindows1252(fileBytes));
    t.append(u' ');
    return pageRecord(std::move(t));
}

QString NotesImport::pageRecord(QString t)
{
    const QString title = takeTitle(t);
    removeMarkup(t);
    // A page of links has a link block about as long as its text; room for that is made at once, twice over
    // because the string builder's += makes room again once less is free than the string would then hold.
    QString entries;
    entries.reserve(2 * t.size());
    const QString text = convertAnchors(t, entries);

    QString record;
    record.reserve(title.size() + text.size() + entries.size() + 32);
    record.append(title).append(u"<text>").append(text).append(u"</text><link>").append(entries).append(u"</link>");
    return record;
}

QString NotesImport::convertAnchors(QStringView t, QString &entries)
{
    QString text;
    text.reserve(t.size());
    PendingText pending(t);
    // No "</a>" begins in the pending text between its second character and closeFrom: what the last search
    // found out, so that a page of anchors without "</a>" is not searched to its end at every anchor.
    qsizetype closeFrom = 0;
    for (;;) {
        const qsizetype p = pending.indexOf(anchorOpen, 0);
        if (p < 0)
            break;
        pending.moveFront(text, p);  // the text before the anchor is final
        closeFrom = std::max<qsizetype>(0, closeFrom - p);
        const qsizetype quote = pending.indexOf(u"\"", hrefStart);
        if (quote < 0)
            break;  // no closing double quote: the rest stays as it is
        QString copiedHref;
        const QStringView href = pending.text(hrefStart, quote, copiedHref);

        // The "<" stays; after it, everything up to and including the character after the closing quote goes.
        const qsizetype removed = std::min(quote + 2, pending.size()) - 1;
        pending.removeAfterFirst(removed);
        closeFrom = std::max<qsizetype>(1, closeFrom - removed);

        // Only an anchor that a "</a>" closes becomes a link, so only then does its music take a slot.
        const auto target = [&] {
            return holdsAt(href, 0, musicScheme) || holdsAt(href, 0, songKey) ? ProcessMusic(href) : pageOfLink(href);
        };
        // The first "</a>" at or after the "<" loses its "</a"; its ">" closes the inline link.
        if (const qsizetype end = pending.plainLinkTextEnd(); end > 0) {
            // The usual anchor: the "<" and the link text are final.
            pending.moveFront(text, end);
            pending.dropFront(anchorClose.size() - 1);
            closeFrom = std::max<qsizetype>(0, closeFrom - end - 3);
            appendEntry(entries, target());
            continue;
        }
        qsizetype close = 0;
        if (!pending.startsWith(anchorClose)) {
            close = closeFrom < pending.size() ? pending.indexOf(anchorClose, closeFrom) : -1;
            closeFrom = close < 0 ? pending.size() : close;
        }
        if (close < 0) {
            // No "</a>" follows: the "<" goes as well, the anchor's text stays as text.
            pending.dropFront(1);
            closeFrom = pending.size();
            // Without the "<", the text before the anchor may join the text after it into another "<a href=",
            // which comes first then. Its characters that go back to the front are removed with its opening
            // tag before the next search for a "</a>", so that search still need not look before closeFrom.
            for (qsizetype k = std::min(text.size(), anchorOpen.size() - 1); k > 0; --k) {
                if (holdsAt(text, text.size() - k, anchorOpen.first(k)) && pending.startsWith(anchorOpen.sliced(k))) {
                    pending.takeBack(text, k);
                    closeFrom += k;
                    break;
                }
            }
            continue;
        }
        pending.remove(close, anchorClose.size() - 1);
        // The removal may join a "</a" before it with the ">" it left into another "</a>".
        closeFrom = close == 0 ? std::max<qsizetype>(0, closeFrom - 3) : std::max<qsizetype>(1, close - 3);

        appendEntry(entries, target());
    }
    pending.moveFront(text, pending.size());
    return text;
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
    if (const std::optional<FileError> leftOut = pageFileLeftOut(folder, files))
        return *leftOut;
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
