#pragma once

class QLabel;
class QWidget;

namespace velmora {

// Ties a label to the field it stands for: the label is the field's buddy, and the field's accessible name is
// the caption without its colon, so a screen reader reads the "Title:" field as "Title".
void labelField(QLabel *label, QWidget *field);

} // namespace velmora
