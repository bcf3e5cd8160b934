#include "editor/textgauge.h"

#include <algorithm>

namespace velmora {

int gaugeLength(QStringView editorText)
{
    const qsizetype stored = editorText.size() + editorText.count(u'\n');
    return int(std::min<qsizetype>(stored, GaugeFullLength));
}

} // namespace velmora
