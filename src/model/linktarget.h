#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// A link entry's target is a page number ("007") or a music reference ("M7").

// The value renumbering, saving and publishing read from a target: the number its text begins with, rounded
// half to even; 0 for a music reference, for a text without a leading number, and for a number outside the
// 16-bit range, so that such a target never counts as a page.
int linkTargetValue(QStringView target);

// A target as stored: a music reference ("M" or "m" first) as trimmed of spaces; anything else is the page of
// its value, written with three digits ("000" when the value is not a page number of 1 or more).
QString storedLinkTarget(QStringView target);

} // namespace velmora
