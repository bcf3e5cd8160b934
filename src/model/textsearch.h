#pragma once

#include <QStringView>

namespace velmora {

// Whether text holds what at position at.
inline bool holdsAt(QStringView text, qsizetype at, QStringView what)
{
    if (at < 0 || text.size() - at < what.size())
        return false;
    for (qsizetype k = 0; k < what.size(); ++k) {
        if (text[at + k] != what[k])
            return false;
    }
    return true;
}

// The first occurrence of what in text at or after from, or -1. It looks for the first character with the fast
// character search and compares from there, which beats the general substring search (and its set-up for every
// call) on the short distances between the tags of a record or a page.
inline qsizetype findText(QStringView text, QStringView what, qsizetype from)
{
    if (what.isEmpty())
        return -1;
    for (qsizetype i = from; (i = text.indexOf(what.front(), i)) >= 0; ++i) {
        if (holdsAt(text, i, what))
            return i;
    }
    return -1;
}

} // namespace velmora
