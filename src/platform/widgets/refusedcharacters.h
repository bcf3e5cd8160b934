#pragma once

#include <QString>

class QWidget;

namespace velmora {

// Text fields keep only what the program's files can hold (Windows-1252): other characters are refused as
// they are typed or pasted, and a notice beside the field says so.

// The text without the characters the files cannot hold; those are added to refused.
QString keepEncodable(const QString &text, QString &refused);

// The notice shown beside a field that left out refused characters and, when typingLimit is not -1, the end of
// a text longer than its typing limit.
QString typingNotice(const QString &refused, int typingLimit = -1);

// Shows the notice beside the field. While it is still shown, characters refused since are added to it, so
// that it names all of them and not only the last one typed.
void showTypingNotice(QWidget *field, const QString &refused, int typingLimit = -1);

} // namespace velmora
