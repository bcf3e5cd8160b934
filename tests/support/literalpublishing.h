#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora::test {

// Publishing as its rules say, every field read with literalGetTag.

// The music URL of a reference, from the slot records (indices 0 to 100).
QString literalGetMusic(QStringView reference, const QStringList &musicSlots);
QString literalTargetUrl(QStringView target, const QStringList &musicSlots);

// The inline-link conversion of a page text, character by character; the k-th "<" links to the record's k-th
// "<linkto>".
QString literalGetText(QStringView text, QStringView record, const QStringList &musicSlots);

// The whole published file of one page as text, every line ended by CR LF.
QString literalPublishedPage(QStringView record, int page, const QStringList &musicSlots, bool backgroundMusic,
                             bool notesMenuLink);

} // namespace velmora::test
