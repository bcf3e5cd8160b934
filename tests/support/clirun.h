#pragma once

// velmora-cli run as a process, for the tests of its commands. The test's CMake line defines VELMORA_CLI_PATH.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace velmora::test {

struct CliRun
{
    int exitCode = -1;  // -1: it did not finish normally
    QByteArray out;
    QByteArray err;
};

inline CliRun runCli(const QStringList &arguments, const QString &workingFolder = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(VELMORA_CLI_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// One line on standard error, naming the program.
inline bool isOneLineReason(const QByteArray &err)
{
    return err.startsWith("velmora-cli: ") && err.endsWith('\n') && err.count('\n') == 1;
}

} // namespace velmora::test
