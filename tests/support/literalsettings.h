#pragma once

#include <QByteArray>
#include <QStringList>
#include <QStringView>

namespace velmora::test {

struct LiteralSettings
{
    QStringList settings = QStringList(21);  // Settings(1) to Settings(20); index 0 is unused
    bool skinsEnabled = false;
};

// The settings file's text read as the reading rules say, with the product's choices (see the .cpp).
LiteralSettings literalReadSettings(QStringView text);

// The file's bytes for these settings: line 10 from skinsEnabled, every value on its own line.
QByteArray literalSettingsBytes(QStringList settings, bool skinsEnabled);

// Whether the number a text begins with (after spaces) is not zero; a text without one reads as zero.
bool literalLeadingNumberIsNonZero(QStringView text);

} // namespace velmora::test
