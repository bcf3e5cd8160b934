#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace velmora {

// Whole-file reads and writes, in the program's one code page (Windows-1252).
// A write goes through QSaveFile: a failed or interrupted write leaves the old file whole.

Result<QByteArray> readFileBytes(const QString &path);
Result<void> writeFileBytes(const QString &path, QByteArrayView bytes);

Result<QString> readTextFile(const QString &path);
Result<void> writeTextFile(const QString &path, QStringView text);

enum class LineEnds {
    CrLf,      // only CR LF ends a line; a lone CR or LF belongs to the line
    CrLfOrCr,  // CR LF or a lone CR ends a line
};

// The lines of a text. A line end at the very end does not start another, empty line.
QList<QStringView> splitLines(QStringView text, LineEnds ends);

} // namespace velmora
