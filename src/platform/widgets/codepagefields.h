#pragma once

#include <QPlainTextEdit>
#include <QValidator>

class QLineEdit;

namespace velmora {

// Text fields keep only what the program's files can hold (Windows-1252): other characters are refused as
// they are typed or pasted, and a notice beside the field says so.

// The notice shown beside a field that refused characters.
QString refusedCharactersNotice(const QString &refused);
void showRefusedCharacters(QWidget *field, const QString &refused);

// For one-line fields and editable lists: refuses what the code page cannot hold, and limits typing to
// maxLength characters without cutting a longer text that the program set.
class TypingValidator : public QValidator
{
    Q_OBJECT

public:
    TypingValidator(QLineEdit *field, int maxLength = -1);
    State validate(QString &input, int &pos) const override;

    // Puts a validator on a field (no typing limit when maxLength is -1).
    static void install(QLineEdit *field, int maxLength = -1);

signals:
    void refused(const QString &characters) const;

private:
    int m_maxLength;
    qsizetype m_acceptedLength;
};

// The multi-line page text field.
class CodePageTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    void refused(const QString &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The text without the refused characters; reports them.
    QString keepEncodable(const QString &text);
};

} // namespace velmora
