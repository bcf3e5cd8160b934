#pragma once

#include <QPushButton>

namespace velmora {

// The picture buttons between two lists that copy from one to the other: an arrow pointing the way the copy
// goes. The tooltip says what the button does and serves as its accessible name too.
class ArrowButton : public QPushButton
{
    Q_OBJECT

public:
    ArrowButton(const QString &name, Qt::ArrowType direction, const QString &toolTip, QWidget *parent);
};

} // namespace velmora
