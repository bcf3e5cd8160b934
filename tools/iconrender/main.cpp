// Renders the program's SVG icon into the PNG sizes of an icon theme:
//   velmora-iconrender ICON.svg OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size.

#include "platform/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

int fail(const QString &problem)
{
    QTextStream(stderr) << "velmora-iconrender: " << problem << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5) {
        QTextStream(stderr) << "usage: velmora-iconrender ICON.svg OUTPUT_FOLDER NAME SIZE..." << Qt::endl;
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid())
        return fail(arguments[1] + u": not a readable SVG picture"_s);

    const QDir output(arguments[2]);
    const QString name = arguments[3];
    for (const QString &sizeText : arguments.mid(4)) {
        bool ok = false;
        const int side = sizeText.toInt(&ok);
        if (!ok || side < 1 || side > 1024)
            return fail(sizeText + u": not an icon size"_s);

        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();

        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return fail(u"could not encode the %1 pixel picture"_s.arg(side));
        const QString folder = u"%1x%1/apps"_s.arg(side);
        if (!output.mkpath(folder))
            return fail(output.filePath(folder) + u": could not create the folder"_s);
        const QString path = output.filePath(folder + u'/' + name + u".png"_s);
        if (const Result<void> written = writeFileBytes(path, png); !written)
            return fail(written.error().describe());
    }
    return 0;
}
