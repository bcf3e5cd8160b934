#pragma once

#include <QValidator>

class QLineEdit;

namespace velmora {

// For one-line fields and editable lists: refuses what the files cannot hold, with a notice, and limits
// typing to maxLength characters without cutting a longer text that the program set.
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

} // namespace velmora
