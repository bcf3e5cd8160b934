#include "platform/widgets/fieldlabel.h"

#include <QLabel>

namespace velmora {

void labelField(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    QString name = label->text().trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    field->setAccessibleName(name.trimmed());
}

} // namespace velmora
