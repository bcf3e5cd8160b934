#include "platform/textfile.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace velmora {

Result<QByteArray> readFileBytes(const QString &path)
{
    QByteArray bytes;
    if (const Result<void> read = readFileBytesInto(path, bytes); !read)
        return read.error();
    return bytes;
}

Result<void> readFileBytesInto(const QString &path, QByteArray &bytes)
{
    // Unbuffered, the bytes go straight into the array, with no buffer of the device's own to allocate and copy
    // from. They fill the room the array has, which after a few files holds a whole one, without asking the
    // file for its size: that would cost another system call for every file. QFile reads a file until it has
    // the bytes asked for or meets the end, so a shorter read is the end, and no further call is made to see it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileError{path, file.errorString()};
    bytes.resize(std::max<qsizetype>(bytes.capacity(), 16 * 1024));
    qsizetype size = 0;
    for (;;) {
        const qint64 asked = bytes.size() - size;
        const qint64 got = file.read(bytes.data() + size, asked);
        if (got < 0)
            return FileError{path, file.errorString()};
        size += got;
        if (got < asked)
            break;
        bytes.resize(size * 2);
    }
    bytes.resize(size);
    return {};
}

Result<void> writeFileBytes(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileError{path, file.errorString()};
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        return FileError{path, file.errorString()};
    return {};
}

Result<QString> readTextFile(const QString &path)
{
    Result<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return bytes.error();
    return decodeWindows1252(bytes.value());
}

Result<void> writeTextFile(const QString &path, QStringView text)
{
    return writeFileBytes(path, encodeWindows1252(text));
}

CrLfLineReader::CrLfLineReader(QIODevice &device) : m_device(device), m_buffer(64 * 1024, Qt::Uninitialized) {}

bool CrLfLineReader::fill()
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

bool CrLfLineReader::readLine(QByteArrayView &line)
{
    for (;;) {
        const char *data = m_buffer.constData();
        qsizetype from = m_begin + m_scanned;
        while (from < m_end) {
            const void *cr = std::memchr(data + from, '\r', m_end - from);
            if (!cr)
                break;
            const qsizetype at = static_cast<const char *>(cr) - data;
            if (at + 1 == m_end)
                break;  // the LF may follow in the next read
            if (data[at + 1] == '\n') {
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
        if (!fill()) {
            if (m_failed || m_begin == m_end)
                return false;
            line = QByteArrayView(m_buffer.constData() + m_begin, m_end - m_begin);
            m_begin = m_end;
            m_scanned = 0;
            return true;
        }
    }
}

Result<void> readCrLfLines(const QString &path, const std::function<void(QByteArrayView)> &takeLine)
{
    // The reader has a buffer of its own; QFile's would only copy every byte once more.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileError{path, file.errorString()};
    CrLfLineReader reader(file);
    QByteArrayView line;
    while (reader.readLine(line))
        takeLine(line);
    if (reader.failed())
        return FileError{path, file.errorString()};
    return {};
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
