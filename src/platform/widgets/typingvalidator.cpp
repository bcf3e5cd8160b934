#include "platform/widgets/typingvalidator.h"

#include "platform/textcodec.h"
#include "platform/widgets/refusedcharacters.h"

#include <QLineEdit>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// A CR LF, a CR or an LF becomes one space.
QString joinLines(QString text)
{
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

TypingValidator::TypingValidator(QLineEdit *field, int maxLength)
    : QValidator(field), m_field(field), m_maxLength(maxLength), m_acceptedText(field->text())
{
    // While validating, the field already holds the new text, so the text it had is tracked here.
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_acceptedText = text; });
}

void TypingValidator::install(QLineEdit *field, int maxLength)
{
    auto *validator = new TypingValidator(field, maxLength);
    connect(validator, &TypingValidator::leftOut, field, [field, maxLength](const QString &refused, bool cut) {
        showTypingNotice(field, refused, cut ? maxLength : -1);
    });
    field->setValidator(validator);
}

QValidator::State TypingValidator::validate(QString &input, int &pos) const
{
    // setText() clears the modified flag before the text is validated: what the program sets stays whole.
    if (!m_field->isModified())
        return Acceptable;

    // What was put in ends at the cursor; the text after the cursor is the old text's end, the text before what
    // was put in is the old text's start. Only what was put in is changed.
    const QStringView old = m_acceptedText;
    qsizetype suffix = input.size() - pos;
    if (suffix < 0 || suffix > old.size() || QStringView(input).sliced(pos) != old.last(suffix))
        suffix = 0;
    const qsizetype prefixRoom = std::min(old.size() - suffix, input.size() - suffix);
    const qsizetype prefix =
        std::mismatch(input.cbegin(), input.cbegin() + prefixRoom, old.cbegin()).first - input.cbegin();
    const qsizetype insertedLength = input.size() - prefix - suffix;
    if (insertedLength <= 0)
        return Acceptable;

    QString refusedCharacters;
    QString inserted = joinLines(keepEncodable(input.sliced(prefix, insertedLength), refusedCharacters));

    // The limit holds for typing only: a longer text set by the program may shrink but not grow. Of what was put
    // in, the end that does not fit is cut.
    bool cut = false;
    if (m_maxLength >= 0) {
        const qsizetype allowed = std::max<qsizetype>(m_maxLength, old.size());
        const qsizetype room = std::max<qsizetype>(0, allowed - prefix - suffix);
        if (inserted.size() > room) {
            inserted.truncate(room);
            cut = true;
        }
    }
    if (!refusedCharacters.isEmpty() || cut)
        emit leftOut(refusedCharacters, cut);
    // Nothing of it is left: the field takes the edit back itself, keeping its undo steps.
    if (inserted.isEmpty() && prefix + suffix == old.size())
        return Invalid;
    input = input.left(prefix) + inserted + input.right(suffix);
    pos = int(prefix + inserted.size());
    return Acceptable;
}

} // namespace velmora
