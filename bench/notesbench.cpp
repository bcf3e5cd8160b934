#include "benchfixture.h"
#include "benchtiming.h"

#include "model/programstate.h"
#include "notes/notesimport.h"
#include "notes/publishing.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

void notesFigures()
{
    constexpr int runs = 11;
    QTemporaryDir folder;
    ProgramState state(folder.path());
    fillFullProject(state);

    // The published bytes, written once, are the baseline's input and the import's.
    const PublishReport first = PublishProject(state.Pages, state.MusicSlots, folder.path(), u"Full", {});
    if (!first.finished())
        qFatal("cannot publish the benchmark project: %s", qPrintable(first.problem()));
    std::vector<std::string> rawPaths;
    std::vector<std::string> publishedPaths;
    std::vector<QByteArray> contents;
    QDir(folder.path()).mkdir(u"raw"_s);
    for (const QString &name : first.writtenFiles) {
        const QString published = first.folder + u'/' + name;
        publishedPaths.push_back(QFile::encodeName(published).toStdString());
        rawPaths.push_back(QFile::encodeName(folder.filePath(u"raw/"_s + name)).toStdString());
        contents.push_back(readFileBytes(published).value());
    }

    const double rawWrite = medianMs(runs, [&] {
        for (size_t i = 0; i < rawPaths.size(); ++i) {
            std::ofstream out(rawPaths[i], std::ios::binary | std::ios::trunc);
            out.write(contents[i].constData(), contents[i].size());
        }
    });
    const double publish = medianMs(runs, [&] {
        if (!PublishProject(state.Pages, state.MusicSlots, folder.path(), u"Full", {}).finished())
            qFatal("cannot publish the benchmark project");
    });
    report("publish_ratio", publish / rawWrite);

    const double rawRead = medianMs(runs, [&] {
        std::vector<std::string> lines;
        std::string line;
        for (const std::string &path : publishedPaths) {
            std::ifstream in(path, std::ios::binary);
            while (std::getline(in, line))
                lines.push_back(line);
        }
    });
    const double import = medianMs(runs, [&] {
        if (!importNotesFolder(first.folder).ok())
            qFatal("cannot import the benchmark folder");
    });
    report("import_ratio", import / rawRead);

    // A page of anchors that no "</a>" closes, the worst case for anchors that search for their end.
    QByteArray anchors;
    for (int i = 0; i < 33000; ++i)
        anchors += "<a href=\"x\">";
    report("import_anchors_ms", medianMs(runs, [&] {
        NotesImport pageImport({});
        if (pageImport.ProcessFile(anchors).isEmpty())
            qFatal("cannot import the page of anchors");
    }));
}

} // namespace velmora::bench
