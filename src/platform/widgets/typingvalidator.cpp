#include "platform/widgets/typingvalidator.h"

#include "platform/textcodec.h"
#include "platform/widgets/refusedcharacters.h"

#include <QLineEdit>

namespace velmora {

TypingValidator::TypingValidator(QLineEdit *field, int maxLength)
    : QValidator(field), m_maxLength(maxLength), m_acceptedLength(field->text().size())
{
    // While validating, the field already holds the new text, so the length it had is tracked here.
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_acceptedLength = text.size(); });
}

void TypingValidator::install(QLineEdit *field, int maxLength)
{
    auto *validator = new TypingValidator(field, maxLength);
    connect(validator, &TypingValidator::refused, field,
            [field](const QString &characters) { showRefusedCharacters(field, characters); });
    field->setValidator(validator);
}

QValidator::State TypingValidator::validate(QString &input, int &pos) const
{
    if (firstNonWindows1252(input) >= 0) {
        QString refusedCharacters;
        QString refusedBeforeCursor;
        pos = int(keepEncodable(input.left(pos), refusedBeforeCursor).size());
        input = keepEncodable(input, refusedCharacters);
        emit refused(refusedCharacters);
    }
    // The limit holds for typing only: a longer text set by the program may shrink but not grow.
    if (m_maxLength >= 0 && input.size() > m_maxLength && input.size() > m_acceptedLength)
        return Invalid;
    return Acceptable;
}

} // namespace velmora
