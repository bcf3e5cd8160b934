#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velmora {

// Every file of the program is Windows-1252, one byte per character. All 256 byte values map to a character
// and back: the five bytes that Windows-1252 leaves undefined become U+0081, U+008D, U+008F, U+0090, U+009D.

QString decodeWindows1252(QByteArrayView bytes);
void appendWindows1252(QString &text, QByteArrayView bytes);

// Characters outside Windows-1252 become "?"; the editor refuses them before they get here.
QByteArray encodeWindows1252(QStringView text);
void appendWindows1252(QByteArray &bytes, QStringView text);

bool isWindows1252(QChar c);

// The text without the characters Windows-1252 cannot hold; those are added to refused.
QString keepEncodable(QStringView text, QString &refused);

// The first character of text that Windows-1252 cannot hold, or -1 when every character fits.
qsizetype firstNonWindows1252(QStringView text);

} // namespace velmora
