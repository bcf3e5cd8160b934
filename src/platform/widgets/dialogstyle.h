#pragma once

#include <QFont>
#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

// A small modal dialog of the program: its caption, a fixed border without minimise or maximise box, sized to
// its contents. It opens centred over its owner.
void makeFixedDialog(QDialog *dialog, const QString &caption);

// A button of a dialog's button row. Only the button made the default answers Enter, so that Enter in a field
// never presses another one.
QPushButton *addDialogButton(QWidget *dialog, QBoxLayout *row, const QString &name, const QString &caption,
                             const QString &toolTip = {});

// Arial, or the platform's sans-serif font where Arial is missing; points -1 keeps the default size.
QFont arialFont(qreal points = -1, bool bold = false);

// Courier New, or the first fixed-pitch font found where it is missing.
QFont courierNewFont(qreal points);

// The section headers of the windows: light-blue background, light-yellow bold Arial text, centred, bordered.
void styleSectionHeader(QLabel *label);
// A section header that names the list under it (its buddy), so that a screen reader names the list too.
QLabel *sectionHeader(const QString &name, const QString &text, QWidget *buddy, QWidget *parent);

} // namespace velmora
