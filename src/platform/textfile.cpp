#include "platform/textfile.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

FileError tooLarge(const QString &path, qint64 size, qint64 maxBytes)
{
    return FileError{path, u"The file is too large to read: %1 bytes (at most %2 bytes are read from such a file)."_s
                               .arg(size)
                               .arg(maxBytes)};
}

// An ordinary file opened for reading: its descriptor and its size.
struct OrdinaryFile
{
    int fd;
    qint64 size;
};

// Opens path for reading if it is an ordinary file of at most maxBytes. The file is opened without waiting (a
// pipe would wait for a writer) and only then looked at, so what is looked at is what is read.
Result<OrdinaryFile> openOrdinaryDescriptor(const QString &path, qint64 maxBytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileError{path, qt_error_string(errno)};
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return FileError{path, qt_error_string(error)};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            return FileError{path, qt_error_string(EISDIR)};
        return FileError{path, u"It is not an ordinary file (a device, a pipe or a socket), so it is not read."_s};
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        return tooLarge(path, info.st_size, maxBytes);
    }
    return OrdinaryFile{fd, qint64(info.st_size)};
}

// The same as a device (or a resource of the program's own), for readers that take one; gives the size.
Result<qint64> openOrdinaryFile(const QString &path, qint64 maxBytes, QFile &file)
{
    if (path.startsWith(u':')) {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return FileError{path, file.errorString()};
        if (file.size() > maxBytes)
            return tooLarge(path, file.size(), maxBytes);
        return file.size();
    }
    const Result<OrdinaryFile> opened = openOrdinaryDescriptor(path, maxBytes);
    if (!opened)
        return opened.error();
    // Unbuffered: the readers that take a device keep a buffer of their own.
    if (!file.open(opened.value().fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(opened.value().fd);
        return FileError{path, file.errorString()};
    }
    return opened.value().size;
}

// Reads an ordinary file through its descriptor into bytes, whose memory it reuses. The array is one byte larger
// than the file, so that the first short read is the end and no further call is needed to see it; a file that
// grows while it is read is read on, but never beyond the limit.
Result<void> readDescriptor(const QString &path, OrdinaryFile file, QByteArray &bytes, qint64 maxBytes)
{
    const auto closeFile = qScopeGuard([fd = file.fd] { ::close(fd); });
    bytes.resize(std::max<qsizetype>(bytes.capacity(), qsizetype(file.size) + 1));
    qsizetype size = 0;
    for (;;) {
        const qsizetype asked = bytes.size() - size;
        const ssize_t got = ::read(file.fd, bytes.data() + size, size_t(asked));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileError{path, qt_error_string(errno)};
        }
        size += got;
        if (size > maxBytes)
            return tooLarge(path, size, maxBytes);
        if (got < asked)
            break;
        bytes.resize(std::min<qint64>(size * 2, maxBytes + 1));
    }
    bytes.resize(size);
    return {};
}

} // namespace

Result<QByteArray> readFileBytes(const QString &path, qint64 maxBytes)
{
    QByteArray bytes;
    if (const Result<void> read = readFileBytesInto(path, bytes, maxBytes); !read)
        return read.error();
    return bytes;
}

Result<void> readFileBytesInto(const QString &path, QByteArray &bytes, qint64 maxBytes)
{
    if (path.startsWith(u':')) {
        QFile file;
        if (const Result<qint64> opened = openOrdinaryFile(path, maxBytes, file); !opened)
            return opened.error();
        bytes = file.readAll();
        return {};
    }
    const Result<OrdinaryFile> opened = openOrdinaryDescriptor(path, maxBytes);
    if (!opened)
        return opened.error();
    return readDescriptor(path, opened.value(), bytes, maxBytes);
}

Result<void> writeFileBytes(const QString &path, QByteArrayView bytes, FlushToDisk flush)
{
    return replaceFile(path, bytes, flush);
}

Result<QString> readTextFile(const QString &path, qint64 maxBytes)
{
    Result<QByteArray> bytes = readFileBytes(path, maxBytes);
    if (!bytes)
        return bytes.error();
    return decodeWindows1252(bytes.value());
}

Result<void> writeTextFile(const QString &path, QStringView text, FlushToDisk flush)
{
    return replaceFile(path, encodeWindows1252(text), flush);
}

LineReader::LineReader(QIODevice &device, LineEnd lineEnd)
    : m_device(device), m_lineEnd(lineEnd), m_buffer(64 * 1024, Qt::Uninitialized)
{
}

bool LineReader::fill()
{
    if (m_atEnd)
        return false;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);  // a line longer than the buffer
    const qint64 got = m_device.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got < 0)
        m_failed = true;
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += got;
    return true;
}

bool LineReader::readLine(QByteArrayView &line)
{
    for (;;) {
        const char *data = m_buffer.constData();
        if (m_lineEnd == LineEnd::Lf) {
            if (const void *lf = std::memchr(data + m_begin, '\n', m_end - m_begin)) {
                const qsizetype at = static_cast<const char *>(lf) - data;
                m_sawLineEnd = true;
                line = QByteArrayView(data + m_begin, at - m_begin);
                m_begin = at + 1;
                return true;
            }
            if (!fill())
                return lastLine(line);
            continue;
        }
        qsizetype from = m_begin + m_scanned;
        while (from < m_end) {
            const void *cr = std::memchr(data + from, '\r', m_end - from);
            if (!cr)
                break;
            const qsizetype at = static_cast<const char *>(cr) - data;
            if (at + 1 == m_end)
                break;  // the LF may follow in the next read
            if (data[at + 1] == '\n') {
                m_sawLineEnd = true;
                line = QByteArrayView(data + m_begin, at - m_begin);
                m_begin = at + 2;
                m_scanned = 0;
                return true;
            }
            from = at + 1;
        }
        // No line end starts before the last byte read, unless that byte is a CR.
        qsizetype clean = m_end;
        if (clean > m_begin && data[clean - 1] == '\r')
            --clean;
        m_scanned = clean - m_begin;
        if (!fill())
            return lastLine(line);
    }
}

bool LineReader::lastLine(QByteArrayView &line)
{
    if (m_failed || m_begin == m_end)
        return false;
    line = QByteArrayView(m_buffer.constData() + m_begin, m_end - m_begin);
    m_begin = m_end;
    m_scanned = 0;
    return true;
}

Result<bool> readLines(const QString &path, qint64 maxBytes, LineEnd lineEnd,
                       const std::function<void(QByteArrayView)> &takeLine)
{
    // The reader has a buffer of its own; QFile's would only copy every byte once more.
    QFile file;
    if (const Result<qint64> opened = openOrdinaryFile(path, maxBytes, file); !opened)
        return opened.error();
    LineReader reader(file, lineEnd);
    QByteArrayView line;
    while (reader.readLine(line))
        takeLine(line);
    if (reader.failed())
        return FileError{path, file.errorString()};
    return reader.sawLineEnd();
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

} // namespace velmora
