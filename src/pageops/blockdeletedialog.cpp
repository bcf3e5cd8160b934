#include "pageops/blockdeletedialog.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

BlockDeleteDialog::BlockDeleteDialog(QWidget *parent)
    : PageNumbersDialog(u"BlockDelete"_s, u"Block delete"_s, u"Delete all pages from 'Start' to 'End'."_s,
                        {{u"Start:"_s, u"Text1"_s, u"001"_s}, {u"End:"_s, u"Text2"_s, u"002"_s}},
                        {u"Delete"_s, u" Delete pages "_s}, CancelledFlag::Yes, parent)
{
}

bool BlockDeleteDialog::valuesAccepted()
{
    const std::optional<PageRange> range = acceptBlockDelete(fieldText(0), fieldText(1));
    if (range)
        m_range = *range;
    return range.has_value();
}

} // namespace velmora
