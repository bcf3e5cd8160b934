#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

inline constexpr char16_t ProductName[] = u"Velmora";

// "Version " and the major, minor and revision numbers of a version such as "1.2.1", each in decimal without
// leading zeros; a missing number reads as 0.
QString versionCaption(QStringView version);

// System-information viewers of the common desktops, the first found on the PATH is used.
QStringList systemInfoViewers();

// The full path of the first of the programs found on the PATH, or empty.
QString findSystemInfoViewer(const QStringList &programs = systemInfoViewers());

// Starts the program on its own, without arguments and without a shell; false when it could not be started.
bool startSystemInfoViewer(const QString &program);

} // namespace velmora
