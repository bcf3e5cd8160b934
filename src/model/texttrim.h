#pragma once

#include <QStringView>

namespace velmora {

// Leading and trailing space characters removed; tabs and line breaks stay, unlike QString::trimmed().
inline QStringView trimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace velmora
