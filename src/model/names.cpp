#include "model/names.h"

#include "model/texttrim.h"

namespace velmora {

QString cleanName(QStringView name)
{
    const QStringView trimmed = trimSpaces(name);
    QString cleaned;
    cleaned.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c != u'&' && c != u'\\' && c != u'/' && c != u'.' && c != u'?' && c != u'*')
            cleaned.append(c);
    }
    return cleaned;
}

} // namespace velmora
