#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class QIODevice;

namespace velmora {

// Whole-file reads and writes, in the program's one code page (Windows-1252).
// A write goes through QSaveFile: a failed or interrupted write leaves the old file whole.

Result<QByteArray> readFileBytes(const QString &path);
// The same into bytes, whose memory it reuses: reading many files through one array costs no allocation each.
Result<void> readFileBytesInto(const QString &path, QByteArray &bytes);
Result<void> writeFileBytes(const QString &path, QByteArrayView bytes);

Result<QString> readTextFile(const QString &path);
Result<void> writeTextFile(const QString &path, QStringView text);

// Reads a file's lines (each ended by CR LF; a lone CR or LF belongs to its line) through a small buffer, so
// that a big file costs no big allocation.
class CrLfLineReader
{
public:
    explicit CrLfLineReader(QIODevice &device);

    // The next line without its CR LF, valid until the next call; false at the end or on a read error.
    bool readLine(QByteArrayView &line);
    bool failed() const { return m_failed; }

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_begin = 0;   // first byte not yet handed out
    qsizetype m_end = 0;     // end of the bytes read
    qsizetype m_scanned = 0; // bytes from m_begin already known to hold no line end
    bool m_atEnd = false;
    bool m_failed = false;
};

// Reads a whole file line by line; false with the error when it cannot be opened or read.
Result<void> readCrLfLines(const QString &path, const std::function<void(QByteArrayView)> &takeLine);

// The lines of a text that may have been edited by hand: CR LF, a lone CR or a lone LF ends a line. A line end
// at the very end does not start another, empty line.
QList<QStringView> splitLines(QStringView text);

} // namespace velmora
