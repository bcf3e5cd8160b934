#include "pageops/blockcleardialog.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

BlockClearDialog::BlockClearDialog(QWidget *parent)
    : PageNumbersDialog(u"BlockClear"_s, u"Block clear"_s, u"Clear all pages from 'Start' to 'End'."_s,
                        {{u"Start:"_s, u"Text1"_s, u"001"_s}, {u"End:"_s, u"Text2"_s, u"002"_s}},
                        {u"Clear"_s, u" Clear pages "_s}, CancelledFlag::No, parent)
{
}

bool BlockClearDialog::valuesAccepted()
{
    const std::optional<PageRange> range = acceptBlockClear(fieldText(0), fieldText(1));
    if (range)
        m_range = *range;
    return range.has_value();
}

} // namespace velmora
