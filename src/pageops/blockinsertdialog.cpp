#include "pageops/blockinsertdialog.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

BlockInsertDialog::BlockInsertDialog(QWidget *parent)
    : PageNumbersDialog(u"BlockInsert"_s, u"Block insert"_s, u"Insert up to 50 blank pages"_s,
                        {{u"Insert at:"_s, u"Text1"_s, u"001"_s}, {u"Number:"_s, u"Text2"_s, u"002"_s, false}},
                        {u"Insert"_s, QString()}, CancelledFlag::Yes, parent)
{
}

bool BlockInsertDialog::valuesAccepted()
{
    const std::optional<BlockInsertValues> values = acceptBlockInsert(fieldText(0), fieldText(1));
    if (values)
        m_values = *values;
    return values.has_value();
}

} // namespace velmora
