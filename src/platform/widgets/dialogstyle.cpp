#include "platform/widgets/dialogstyle.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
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

QFont courierNewFont(qreal points)
{
    // Where Courier New is missing, fontconfig may stand in a font that Qt does not count as fixed-pitch;
    // the columns of a file list need one that is.
    QFont font(u"Courier New"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const QString &family : {fallback.family(), u"DejaVu Sans Mono"_s, u"Liberation Mono"_s, u"Courier"_s}) {
        fallback.setFamily(family);
        fallback.setPointSizeF(points);
        if (QFontInfo(fallback).fixedPitch())
            return fallback;
    }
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

QLabel *sectionHeader(const QString &name, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    styleSectionHeader(label);
    label->setBuddy(buddy);
    return label;
}

} // namespace velmora
