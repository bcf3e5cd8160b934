#include "editor/replaceform.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {
constexpr int BoxLength = 50;
}

ReplaceForm::ReplaceForm(ProgramState &state, QWidget *parent)
    : SearchDialog(state, u"Replace"_s, u"Replace what:"_s, BoxLength, u" Find and replace text "_s, parent)
{
    setObjectName(u"ReplaceForm"_s);
    m_replacement = addBox(u"Text2"_s, u"Label2"_s, u"Replace with:"_s, BoxLength);
    QWidget::setTabOrder(findChild<QLineEdit *>(u"Text1"_s), m_replacement);
}

QString ReplaceForm::replacement() const
{
    return m_replacement->text();
}

} // namespace velmora
