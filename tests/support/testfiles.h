#pragma once

// Reading and writing whole files in tests, outside the code under test.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace velmora::test {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

} // namespace velmora::test
