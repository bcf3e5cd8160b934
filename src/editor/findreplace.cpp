#include "editor/findreplace.h"

#include "model/pagerecord.h"
#include "model/programstate.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// Qt's case-insensitive search folds case character by character, which for every character a page can hold
// (Windows-1252) matches exactly when the lower-case forms match; unlike a lower-cased copy of the text it
// keeps every offset valid in the stored text.
Qt::CaseSensitivity sensitivity(bool matchCase)
{
    return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

std::optional<PageHit> findInPages(const QStringList &pages, QStringView needle, bool matchCase, int firstPage)
{
    if (needle.isEmpty())
        return std::nullopt;
    const Qt::CaseSensitivity cs = sensitivity(matchCase);
    for (int page = std::max(firstPage, FirstPage); page <= LastPage && page < pages.size(); ++page) {
        const QString &record = pages[page];
        if (record.isEmpty())
            continue;
        const QList<QStringView> texts = tagValues(record, u"<text>");
        if (texts.isEmpty())
            continue;
        if (const qsizetype at = texts.front().indexOf(needle, 0, cs); at >= 0)
            return PageHit{page, at};
    }
    return std::nullopt;
}

QString replaceAll(QStringView text, QStringView needle, QStringView replacement, bool matchCase)
{
    if (needle.isEmpty())
        return text.toString();
    const Qt::CaseSensitivity cs = sensitivity(matchCase);
    QString result;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(needle, from, cs)) >= 0; from = at + needle.size())
        result.append(text.sliced(from, at - from)).append(replacement);
    if (from == 0)
        return text.toString();
    return result.append(text.sliced(from));
}

int replaceInPages(QStringList &pages, QStringView needle, QStringView replacement, bool matchCase)
{
    if (needle.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = sensitivity(matchCase);
    int changed = 0;
    for (int page = FirstPage; page <= LastPage && page < pages.size(); ++page) {
        QString &record = pages[page];
        if (record.isEmpty())
            continue;
        const QList<QStringView> texts = tagValues(record, u"<text>");
        if (texts.isEmpty() || !texts.front().contains(needle, cs))
            continue;
        const QString replaced = replaceAll(texts.front(), needle, replacement, matchCase);
        SetTag(record, replaced, u"<text>", 1);
        ++changed;
    }
    return changed;
}

qsizetype editorOffset(QStringView storedText, qsizetype storedOffset)
{
    const qsizetype offset = std::clamp<qsizetype>(storedOffset, 0, storedText.size());
    // An offset on the LF of a CR LF lies on the same line break as its CR.
    const QStringView through = storedText.first(std::min(offset + 1, storedText.size()));
    return offset - through.count(u"\r\n");
}

} // namespace velmora
