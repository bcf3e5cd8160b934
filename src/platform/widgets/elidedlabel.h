#pragma once

#include <QLabel>

namespace velmora {

// A one-line label that ends a text too long for it with "..." instead of running past its edges; the whole
// text stays its accessible text and shows as its tooltip.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text as painted in the label's room.
    QString shownText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmora
