#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// A page record is one string of tagged fields: "<title>Home</title><text>...</text><link>...</link>".
// Fields are found by plain search; the n-th field of a tag is counted by the n-th occurrence of its opening
// tag anywhere in the record. Positions are not limited in size: records of any length work.

// The value of the n-th field opened by tag (n <= 1 is the first); empty when the field is missing,
// unclosed or empty.
QString GetTag(QStringView source, QStringView tag, int n);

// Replaces the value of the n-th field opened by tag. A missing or unclosed field leaves the record unchanged:
// SetTag never adds a field.
void SetTag(QString &record, QStringView value, QStringView tag, int n);

// The closing tag of an opening tag: "<title>" closes with "</title>".
QString closingTag(QStringView tag);

// A record is written to a file as one line: every CR LF pair, and every lone CR or LF, becomes "<p>".
QString encodeLineBreaks(QStringView record);
// Reading it back turns every "<p>" into CR LF.
QString decodeLineBreaks(QStringView line);

} // namespace velmora
