#pragma once

#include <QStringView>

namespace velmora {

// The value renumbering reads from a link target: the number its text begins with, rounded half to even; a
// music reference, and a number outside the 16-bit range, read 0. Only values of 1 or more are renumbered.
int linkTargetValue(QStringView target);

} // namespace velmora
