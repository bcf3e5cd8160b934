#include "about/aboutinfo.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

QString versionCaption(QStringView version)
{
    const QList<QStringView> parts = version.split(u'.');
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers.append(QString::number(i < parts.size() ? parts[i].toUInt() : 0u));
    return u"Version "_s + numbers.join(u'.');
}

QStringList systemInfoViewers()
{
    // Windows' own viewer first, then KDE's information centre and the hardware profilers of other desktops.
    return {u"msinfo32"_s, u"kinfocenter"_s, u"hardinfo2"_s, u"hardinfo"_s};
}

QString findSystemInfoViewer(const QStringList &programs)
{
    for (const QString &program : programs) {
        if (const QString path = QStandardPaths::findExecutable(program); !path.isEmpty())
            return path;
    }
    return {};
}

bool startSystemInfoViewer(const QString &program)
{
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

} // namespace velmora
