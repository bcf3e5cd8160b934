#include "platform/widgets/codepagefields.h"

#include "platform/textcodec.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// Splits text into what the code page holds and what it does not.
QString splitEncodable(const QString &text, QString &refused)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isWindows1252(c))
            kept += c;
        else
            refused += c;
    }
    return kept;
}

} // namespace

QString refusedCharactersNotice(const QString &refused)
{
    if (refused.size() == 1)
        return u"Velmora files cannot hold %1, so it was left out."_s.arg(refused);
    return u"Velmora files cannot hold %1, so they were left out."_s.arg(refused);
}

void showRefusedCharacters(QWidget *field, const QString &refused)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusedCharactersNotice(refused), field);
}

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
        const QString before = input.left(pos);
        QString refusedBefore;
        pos = int(splitEncodable(before, refusedBefore).size());
        input = splitEncodable(input, refusedCharacters);
        emit refused(refusedCharacters);
    }
    // The limit holds for typing only: a longer text set by the program may shrink but not grow.
    if (m_maxLength >= 0 && input.size() > m_maxLength && input.size() > m_acceptedLength)
        return Invalid;
    return Acceptable;
}

QString CodePageTextEdit::keepEncodable(const QString &text)
{
    QString refusedCharacters;
    const QString kept = splitEncodable(text, refusedCharacters);
    if (!refusedCharacters.isEmpty()) {
        showRefusedCharacters(this, refusedCharacters);
        emit refused(refusedCharacters);
    }
    return kept;
}

void CodePageTextEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty() || firstNonWindows1252(typed) < 0) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString kept = keepEncodable(typed);
    if (!kept.isEmpty())
        insertPlainText(kept);
    event->accept();
}

void CodePageTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    insertPlainText(keepEncodable(source->text()));
}

void CodePageTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (firstNonWindows1252(event->commitString()) >= 0) {
        const QString kept = keepEncodable(event->commitString());
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace velmora
