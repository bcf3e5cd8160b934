#include "platform/textfile.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QSaveFile>

namespace velmora {

Result<QByteArray> readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileError{path, file.errorString()};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileError{path, file.errorString()};
    return bytes;
}

Result<void> writeFileBytes(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileError{path, file.errorString()};
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        return FileError{path, file.errorString()};
    return {};
}

Result<QString> readTextFile(const QString &path)
{
    Result<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return bytes.error();
    return decodeWindows1252(bytes.value());
}

Result<void> writeTextFile(const QString &path, QStringView text)
{
    return writeFileBytes(path, encodeWindows1252(text));
}

QList<QStringView> splitLines(QStringView text, LineEnds ends)
{
    QList<QStringView> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        if (ends == LineEnds::CrLf) {
            const qsizetype cr = text.indexOf(u'\r', i);
            if (cr < 0)
                break;
            if (cr + 1 < size && text[cr + 1] == u'\n') {
                lines.append(text.sliced(start, cr - start));
                start = i = cr + 2;
            } else {
                i = cr + 1;
            }
        } else {
            const qsizetype cr = text.indexOf(u'\r', i);
            if (cr < 0)
                break;
            lines.append(text.sliced(start, cr - start));
            start = i = (cr + 1 < size && text[cr + 1] == u'\n') ? cr + 2 : cr + 1;
        }
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

} // namespace velmora
