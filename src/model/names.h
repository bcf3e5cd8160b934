#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The name rule of project and publish names: leading and trailing spaces trimmed, then every "&", "\", "/",
// ".", "?" and "*" removed wherever it stands. An empty result means the name cannot be used.
QString cleanName(QStringView name);

} // namespace velmora
