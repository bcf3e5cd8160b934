#include "benchfixture.h"
#include "benchtiming.h"

#include "model/programstate.h"
#include "model/projectfile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

void projectFileFigures()
{
    constexpr int pairs = 21;
    QTemporaryDir folder;
    ProgramState state(folder.path());
    saveFullProject(state);
    const std::string path = QFile::encodeName(state.projectFilePath()).toStdString();
    const QByteArray content = readFileBytes(state.projectFilePath()).value();

    const auto rawRead = [&] {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
    };
    const auto ourRead = [&] {
        ProgramState reader(folder.path());
        reader.ProjectFile = state.ProjectFile;
        if (!LoadDocFile(reader))
            qFatal("cannot read the benchmark project");
    };
    report("project_read_ratio", medianPairRatio(pairs, rawRead, ourRead));

    // The project file is flushed to disk before it replaces the old one, so the baseline writes the same
    // bytes and flushes them too: the figure shows what the program itself adds.
    const std::string rawPath = QFile::encodeName(folder.filePath(u"raw.dat"_s)).toStdString();
    const auto syncedWrite = [&] {
        {
            std::ofstream out(rawPath, std::ios::binary | std::ios::trunc);
            out.write(content.constData(), content.size());
        }
        const int fd = ::open(rawPath.c_str(), O_WRONLY);
        ::fdatasync(fd);
        ::close(fd);
    };
    const auto ourWrite = [&] {
        if (!SaveDoc(state))
            qFatal("cannot write the benchmark project");
    };
    report("project_write_synced_ratio", medianPairRatio(pairs, syncedWrite, ourWrite));
}

} // namespace velmora::bench
