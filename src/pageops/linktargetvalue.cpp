#include "pageops/linktargetvalue.h"

#include "model/numbers.h"
#include "model/texttrim.h"
#include "music/musicslot.h"

namespace velmora {

int linkTargetValue(QStringView target)
{
    if (startsAsMusicReference(trimSpaces(target)))
        return 0;
    return leadingInt16(target).value_or(0);
}

} // namespace velmora
