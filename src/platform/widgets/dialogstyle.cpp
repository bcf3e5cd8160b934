#include "platform/widgets/dialogstyle.h"

#include <QDialog>
#include <QLabel>
#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

void makeFixedDialog(QDialog *dialog, const QString &caption)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (dialog->layout())
        dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *addDialogButton(QWidget *dialog, QBoxLayout *row, const QString &name, const QString &caption,
                             const QString &toolTip)
{
    auto *button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QFont arialFont(qreal points, bool bold)
{
    QFont font(u"Arial"_s);
    font.setStyleHint(QFont::SansSerif);
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void styleSectionHeader(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setFont(arialFont(-1, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xC0));
    label->setPalette(palette);
}

} // namespace velmora
