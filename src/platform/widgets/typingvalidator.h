#pragma once

#include <QValidator>

class QLineEdit;

namespace velmora {

// For one-line fields and editable lists. What the user types, pastes or drops keeps only what the files can
// hold, a line break becomes a space, and typing stops at maxLength characters (a longer paste keeps the part
// that fits); a notice beside the field says what was left out. A text set by the program stays whole.
class TypingValidator : public QValidator
{
    Q_OBJECT

public:
    TypingValidator(QLineEdit *field, int maxLength = -1);
    State validate(QString &input, int &pos) const override;

    // Puts a validator on a field (no typing limit when maxLength is -1).
    static void install(QLineEdit *field, int maxLength = -1);

signals:
    // Characters the files cannot hold were left out, or (cut) the end of what was put in did not fit.
    void leftOut(const QString &refusedCharacters, bool cut) const;

private:
    QLineEdit *m_field;
    int m_maxLength;
    QString m_acceptedText;
};

} // namespace velmora
