#include "model/pagerecord.h"

#include "model/textsearch.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// The position of the n-th occurrence of tag in source, or -1.
qsizetype findOccurrence(QStringView source, QStringView tag, int n)
{
    qsizetype p = source.indexOf(tag);
    while (p >= 0 && n > 1) {
        --n;
        p = source.indexOf(tag, p + 1);
    }
    return p;
}

} // namespace

QString closingTag(QStringView tag)
{
    if (tag.isEmpty())
        return {};
    QString close;
    close.reserve(tag.size() + 1);
    close.append(tag.first(1)).append(u'/').append(tag.sliced(1));
    return close;
}

QString GetTag(QStringView source, QStringView tag, int n)
{
    if (tag.isEmpty())
        return {};
    qsizetype p = findOccurrence(source, tag, n);
    if (p < 0)
        return {};
    p += tag.size();
    const qsizetype q = source.indexOf(closingTag(tag), p);
    if (q <= p)
        return {};
    return source.sliced(p, q - p).toString();
}

QList<QStringView> tagValues(QStringView source, QStringView tag)
{
    if (tag.isEmpty() || tag.front() != u'<')
        return {};
    return tagValues(source, QList<QStringView>{tag}).takeFirst();
}

QList<QList<QStringView>> tagValues(QStringView source, const QList<QStringView> &tags)
{
    // Opening and closing tags all begin with "<", so one pass over the "<" of the record finds both, and a
    // closing tag ends every field before it that is still open: no part of the record is searched twice.
    QList<QList<qsizetype>> openings(tags.size());
    QList<QList<QStringView>> values(tags.size());
    for (qsizetype i = 0; (i = source.indexOf(u'<', i)) >= 0; ++i) {
        // Most "<" of a record open or close another tag: the characters after it rule them out cheaply.
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        const QChar afterSlash = next == u'/' && i + 2 < source.size() ? source[i + 2] : QChar();
        for (qsizetype t = 0; t < tags.size(); ++t) {
            const QStringView tag = tags[t];
            // "</title>" closes "<title>": a "/" after the "<", then the rest of the opening tag.
            if (next == u'/' && (tag.size() == 1 || tag[1] == afterSlash) && holdsAt(source, i + 2, tag.sliced(1))) {
                const qsizetype tagSize = tag.size();
                QList<QStringView> &ended = values[t];
                const QList<qsizetype> &opened = openings[t];
                while (ended.size() < opened.size() && opened[ended.size()] + tagSize <= i) {
                    const qsizetype valueStart = opened[ended.size()] + tagSize;
                    ended.append(i > valueStart ? source.sliced(valueStart, i - valueStart) : QStringView());
                }
            }
            if ((tag.size() == 1 || tag[1] == next) && holdsAt(source, i, tag)) {
                // A page's link block holds some dozens of entries: room for them is made at the first field,
                // not grown field by field.
                if (openings[t].isEmpty()) {
                    openings[t].reserve(64);
                    values[t].reserve(64);
                }
                openings[t].append(i);
            }
        }
    }
    // Fields that no closing tag follows are empty.
    for (qsizetype t = 0; t < tags.size(); ++t)
        values[t].resize(openings[t].size());
    return values;
}

void SetTag(QString &record, QStringView value, QStringView tag, int n)
{
    if (tag.isEmpty())
        return;
    const qsizetype p = findOccurrence(record, tag, n);
    if (p < 0)
        return;
    const qsizetype valueStart = p + tag.size();
    // The closing tag is searched from the last character of the opening tag on.
    const qsizetype q = QStringView(record).indexOf(closingTag(tag), valueStart - 1);
    if (q < 0)
        return;
    QString changed;
    changed.reserve(valueStart + value.size() + record.size() - q);
    changed.append(QStringView(record).first(valueStart)).append(value).append(QStringView(record).sliced(q));
    record = std::move(changed);
}

} // namespace velmora
