#pragma once

#include <QComboBox>

namespace velmora {

// An editable drop-down list whose text is exactly what the user typed or picked: no completion, and Enter or
// leaving the list never adds, picks or replaces an item (the combo box would match items ignoring case).
// Typing goes through the typing validator. left() tells that the focus went elsewhere, since the list's line
// edit never sees its own focus-out (the focus moving within the window to another control).
class EditableList : public QComboBox
{
    Q_OBJECT

public:
    explicit EditableList(QWidget *parent = nullptr);

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace velmora
