#include "platform/widgets/refusedcharacters.h"

#include "platform/textcodec.h"

#include <QToolTip>
#include <QVariant>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// The refused characters the field's notice names, kept on the field while the notice is up.
constexpr char NoticeProperty[] = "velmoraRefusedShown";

} // namespace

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

QString typingNotice(const QString &refused, int typingLimit)
{
    QStringList parts;
    if (refused.size() == 1)
        parts << u"Velmora files cannot hold %1, so it was left out."_s.arg(refused);
    else if (!refused.isEmpty())
        parts << u"Velmora files cannot hold %1, so they were left out."_s.arg(refused);
    if (typingLimit >= 0)
        parts << u"This box holds %1 characters, so the rest was cut."_s.arg(typingLimit);
    return parts.join(u' ');
}

void showTypingNotice(QWidget *field, const QString &refused, int typingLimit)
{
    QString named = refused;
    const QString shown = field->property(NoticeProperty).toString();
    if (!shown.isEmpty() && QToolTip::isVisible() && QToolTip::text().contains(shown)) {
        named = shown;
        for (const QChar c : refused) {
            if (!named.contains(c))
                named += c;
        }
    }
    field->setProperty(NoticeProperty, named);
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), typingNotice(named, typingLimit), field);
}

} // namespace velmora
