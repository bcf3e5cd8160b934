#include "model/pagefields.h"

#include "model/linktarget.h"
#include "model/pagerecord.h"
#include "model/texttrim.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

PageFields splitPageRecord(QStringView record)
{
    PageFields fields;
    fields.text = GetTag(record, u"<text>", 1);
    fields.title = GetTag(record, u"<title>", 1);
    fields.note = GetTag(record, u"<note>", 1);
    fields.musicText = GetTag(record, u"<music>", 1);
    fields.musicReference = GetTag(record, u"<music>", 2);
    const QString block = GetTag(record, u"<link>", 1);
    if (!block.isEmpty()) {
        const qsizetype entries = QStringView(block).count(u"<linkto>");
        for (int i = 1; i <= entries; ++i)
            fields.links.append({GetTag(block, u"<linktext>", i), GetTag(block, u"<linkto>", i)});
    }
    return fields;
}

namespace {

void appendField(QString &record, QStringView open, QStringView value, QStringView close)
{
    record.append(open).append(value).append(close);
}

} // namespace

QString buildPageRecord(const PageFields &fields)
{
    QString record;
    const QStringView title = trimSpaces(fields.title);
    if (!title.isEmpty())
        appendField(record, u"<title>", title, u"</title>");
    const QStringView note = trimSpaces(fields.note);
    if (!note.isEmpty())
        appendField(record, u"<note>", note, u"</note>");
    const QStringView text = trimSpaces(fields.text);
    if (!text.isEmpty())
        appendField(record, u"<text>", text, u"</text>");

    QString entries;
    for (const LinkEntry &link : fields.links) {
        if (trimSpaces(link.target).isEmpty())
            continue;
        appendField(entries, u"<linktext>", trimSpaces(link.text), u"</linktext>");
        appendField(entries, u"<linkto>", storedLinkTarget(link.target), u"</linkto>");
    }
    if (!entries.isEmpty())
        appendField(record, u"<link>", entries, u"</link>");

    const QStringView musicText = trimSpaces(fields.musicText);
    if (!musicText.isEmpty()) {
        const QString reference = fields.musicReference.toUpper();
        appendField(record, u"<music>", musicText, u"</music>");
        appendField(record, u"<music>", trimSpaces(reference), u"</music>");
    }
    return record;
}

QString editorTextFromRecord(QStringView text)
{
    QString editor = text.toString();
    editor.replace(u"\r\n"_s, u"\n"_s);
    editor.replace(u'\r', u'\n');  // a lone CR from elsewhere shows as the line break it was meant as
    return editor;
}

QString recordTextFromEditor(QStringView text)
{
    // The text document separates paragraphs with U+2029 and breaks lines (Shift+Enter) with U+2028.
    QString record;
    record.reserve(text.size() + text.size() / 32);
    for (const QChar c : text) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            record += u"\r\n";
        else
            record += c;
    }
    return record;
}

} // namespace velmora
