#include "editor/findform.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {
constexpr int SearchLength = 30;
}

FindForm::FindForm(ProgramState &state, QWidget *parent)
    : SearchDialog(state, u"Find"_s, u"Find what:"_s, SearchLength, u" Start searching "_s, parent)
{
    setObjectName(u"FindForm"_s);
}

} // namespace velmora
