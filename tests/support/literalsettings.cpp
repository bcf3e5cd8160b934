#include "literalsettings.h"

#include "literalrecord.h"

#include <cstdlib>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velmora::test {

namespace {

bool isDigitAt(QStringView text, qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; }

} // namespace

LiteralSettings literalReadSettings(QStringView text)
{
    // The product reads one value per line, commas included, where the rules read comma-separated fields: a
    // value with a comma would otherwise shift every later line. A file edited by hand may end its lines with
    // CR LF, a lone CR or a lone LF; a line end at the very end starts no further line.
    QString lf = text.toString().replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    QStringList lines = lf.split(u'\n');
    if (lf.isEmpty() || lf.endsWith(u'\n'))
        lines.removeLast();

    LiteralSettings read;
    for (int i = 1; i <= 20; ++i) {
        QString value = lines.value(i - 1);
        while (value.startsWith(u' '))
            value.remove(0, 1);
        read.settings[i] = value;
    }
    read.skinsEnabled = literalLeadingNumberIsNonZero(read.settings[10]);
    return read;
}

QByteArray literalSettingsBytes(QStringList settings, bool skinsEnabled)
{
    settings.resize(21);
    settings[10] = skinsEnabled ? u"1"_s : u"0"_s;
    QString text;
    for (int i = 1; i <= 20; ++i)
        text += settings[i] + u"\r\n"_s;
    return literalEncode(text);
}

bool literalLeadingNumberIsNonZero(QStringView text)
{
    // Spaces, an optional sign, digits with an optional decimal point, an optional exponent.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    for (; isDigitAt(text, i); ++i)
        digits = true;
    if (i < text.size() && text[i] == u'.') {
        for (++i; isDigitAt(text, i); ++i)
            digits = true;
    }
    if (!digits)
        return false;
    qsizetype end = i;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (isDigitAt(text, j)) {
            while (isDigitAt(text, j))
                ++j;
            end = j;
        }
    }
    const std::string number = text.sliced(start, end - start).toString().toStdString();
    return std::strtod(number.c_str(), nullptr) != 0;
}

} // namespace velmora::test
