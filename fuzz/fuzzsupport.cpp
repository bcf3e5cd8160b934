#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace velmora::fuzz {

const QString &scratchFolder()
{
    static const QTemporaryDir folder(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/velmora-fuzz-XXXXXX"_s
                                                                     : QDir::tempPath() + u"/velmora-fuzz-XXXXXX"_s);
    static const QString path = folder.path();
    if (!folder.isValid()) {
        std::fprintf(stderr, "no scratch folder: %s\n", qPrintable(folder.errorString()));
        std::abort();
    }
    return path;
}

QString writeScratchFile(const QString &name, QByteArrayView bytes)
{
    const QString path = scratchFolder() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QByteArray readScratchFile(const QString &name)
{
    QFile file(scratchFolder() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QList<QByteArrayView> splitInput(const uint8_t *data, size_t size)
{
    QList<QByteArrayView> parts;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype start = 0;
    for (qsizetype nul; (nul = input.indexOf('\0', start)) >= 0; start = nul + 1)
        parts.append(input.sliced(start, nul - start));
    parts.append(input.sliced(start));
    return parts;
}

void require(bool holds, const char *what, const QString &detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "differs from the reference: %s\n%s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace velmora::fuzz
