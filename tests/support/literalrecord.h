#pragma once

// Plain transcriptions of the rules the product implements in faster forms, for differential tests and fuzzers.
// They use 1-based positions and whole-string operations on purpose, so that they read like the rules they
// follow; speed does not matter here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velmora::test {

// The position (1-based) of the first what in text at or after start, or 0.
qsizetype InStr(qsizetype start, QStringView text, QStringView what);
// The count characters of text from position start (1-based), fewer at the end.
QString Mid(QStringView text, qsizetype start, qsizetype count);

// Records may be of any length: positions are not limited to 16 bits as in the original, since the product
// reads and replaces fields anywhere in a record. Tags are never empty (every tag of a record begins with "<").
QString literalGetTag(QStringView source, QStringView tag, int n);
void literalSetTag(QString &record, QStringView value, QStringView tag, int n);

// Windows-1252 one byte at a time from the code page's table; the five undefined bytes map to the control
// characters of the same value. A character the code page lacks is written as "?".
QString literalDecode(QByteArrayView bytes);
QByteArray literalEncode(QStringView text);

} // namespace velmora::test
