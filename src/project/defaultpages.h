#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

struct DefaultPageChoice
{
    bool title = false;
    bool contents = false;
    bool about = false;
};

// The pages a new project starts with, in page order from page 1: Title, Contents and About as chosen,
// linked to one another. webAddress ends the About page's text.
QStringList defaultPages(DefaultPageChoice choice, const QString &webAddress);

} // namespace velmora
