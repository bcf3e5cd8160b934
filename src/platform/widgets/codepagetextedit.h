#pragma once

#include <QPlainTextEdit>

namespace velmora {

// The multi-line page text field: characters the files cannot hold are refused as they are typed, pasted,
// dropped or composed, with a notice. Tab moves to the next field rather than typing a tab.
class CodePageTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodePageTextEdit(QWidget *parent = nullptr);

signals:
    void refused(const QString &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The text without the refused characters; reports them.
    QString keepEncodableReporting(const QString &text);
};

} // namespace velmora
