#pragma once

#include <QString>

class QWidget;

namespace velmora {

// Text fields keep only what the program's files can hold (Windows-1252): other characters are refused as
// they are typed or pasted, and a notice beside the field says so.

// The text without the characters the files cannot hold; those are added to refused.
QString keepEncodable(const QString &text, QString &refused);

// The notice shown beside a field that refused characters.
QString refusedCharactersNotice(const QString &refused);
void showRefusedCharacters(QWidget *field, const QString &refused);

} // namespace velmora
