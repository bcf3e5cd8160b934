#pragma once

#include <QStringView>

namespace velmora {

// The gauge under the page text fills up at this many characters.
inline constexpr int GaugeFullLength = 4000;

// The length of the red gauge bar in twips: the characters of the page text as stored, where each line break
// is CR LF (two characters; the text field holds "\n"), at most GaugeFullLength.
int gaugeLength(QStringView editorText);

} // namespace velmora
