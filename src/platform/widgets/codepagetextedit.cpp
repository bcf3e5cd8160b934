#include "platform/widgets/codepagetextedit.h"

#include "platform/textcodec.h"
#include "platform/widgets/refusedcharacters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace velmora {

CodePageTextEdit::CodePageTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

QString CodePageTextEdit::keepEncodableReporting(const QString &text)
{
    QString refusedCharacters;
    const QString kept = keepEncodable(text, refusedCharacters);
    if (!refusedCharacters.isEmpty()) {
        showTypingNotice(this, refusedCharacters);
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
    const QString kept = keepEncodableReporting(typed);
    if (!kept.isEmpty())
        insertPlainText(kept);
    event->accept();
}

void CodePageTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    insertPlainText(keepEncodableReporting(source->text()));
}

void CodePageTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (firstNonWindows1252(event->commitString()) >= 0) {
        const QString kept = keepEncodableReporting(event->commitString());
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace velmora
