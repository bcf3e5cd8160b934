#pragma once

#include <QString>

class QDialog;
class QLabel;

namespace velmora {

// A small modal dialog of the program: its caption, a fixed border without minimise or maximise box, sized to
// its contents. It opens centred over its owner.
void makeFixedDialog(QDialog *dialog, const QString &caption);

// The section headers of the windows: light-blue background, light-yellow bold Arial text, centred, bordered.
void styleSectionHeader(QLabel *label);

} // namespace velmora
