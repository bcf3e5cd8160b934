#include "platform/widgets/refusedcharacters.h"

#include "platform/textcodec.h"

#include <QToolTip>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

QString keepEncodable(const QString &text, QString &refused)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isWindows1252(c))
            kept += c;
        else
            refused += c;
    }
    return kept;
}

QString refusedCharactersNotice(const QString &refused)
{
    if (refused.size() == 1)
        return u"Velmora files cannot hold %1, so it was left out."_s.arg(refused);
    return u"Velmora files cannot hold %1, so they were left out."_s.arg(refused);
}

void showRefusedCharacters(QWidget *field, const QString &refused)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusedCharactersNotice(refused), field);
}

} // namespace velmora
