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
    QList<QList<qsizetype>> openings(tags.size());
    for (qsizetype i = 0; (i = source.indexOf(u'<', i)) >= 0; ++i) {
        // Most "<" of a record open another tag or close one: the character after it rules them out cheaply.
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        for (qsizetype t = 0; t < tags.size(); ++t) {
            if ((tags[t].size() == 1 || tags[t][1] == next) && holdsAt(source, i, tags[t]))
                openings[t].append(i);
        }
    }
    QList<QList<QStringView>> values(tags.size());
    for (qsizetype t = 0; t < tags.size(); ++t) {
        const QString close = closingTag(tags[t]);
        qsizetype closeAt = -2;  // not searched yet; -1 once no closing tag follows
        values[t].reserve(openings[t].size());
        for (const qsizetype p : std::as_const(openings[t])) {
            const qsizetype valueStart = p + tags[t].size();
            // The closing tag found for an earlier field is the first one for this field too while it lies ahead.
            if (closeAt != -1 && closeAt < valueStart)
                closeAt = findText(source, close, valueStart);
            values[t].append(closeAt > valueStart ? source.sliced(valueStart, closeAt - valueStart) : QStringView());
        }
    }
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
