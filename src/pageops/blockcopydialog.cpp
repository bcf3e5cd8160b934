#include "pageops/blockcopydialog.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

BlockCopyDialog::BlockCopyDialog(QWidget *parent)
    : PageNumbersDialog(u"BlockCopy"_s, u"Block copy"_s,
                        u"Copy pages from 'Start' to 'End'. Paste pages at 'Copy to'. (Replaces current pages.)"_s,
                        {{u"Start:"_s, u"Text1"_s, u"001"_s}, {u"End:"_s, u"Text2"_s, u"002"_s},
                         {u"Copy to:"_s, u"Text3"_s, u"010"_s}},
                        {u"Copy"_s, u" Copy pages "_s}, CancelledFlag::No, parent)
{
}

bool BlockCopyDialog::valuesAccepted()
{
    const std::optional<BlockCopyValues> values = acceptBlockCopy(fieldText(0), fieldText(1), fieldText(2));
    if (values)
        m_values = *values;
    return values.has_value();
}

} // namespace velmora
