// Imports one to six Notes files made of the fuzzer's bytes and checks the pages and music slots against the
// import written out step by step as its algorithm states it.
#include "../tests/support/literalimport.h"

#include "model/programstate.h"
#include "notes/notesimport.h"
#include "platform/folderlisting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

void check(bool same, const char *what)
{
    if (!same) {
        std::fprintf(stderr, "import differs from the literal algorithm: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte tells how many files; a 0xff byte ends one file and starts the next.
    if (size == 0)
        return 0;
    const int fileCount = data[0] % 6 + 1;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QList<QByteArray> contents = input.split('\xff');
    while (contents.size() < fileCount)
        contents.append(QByteArray());
    while (contents.size() > fileCount)
        contents[fileCount - 1] += '\xff' + contents.takeLast();

    static QTemporaryDir folder;
    const QString notes = QDir(folder.path()).filePath(u"Fuzz"_s);
    QDir(notes).removeRecursively();
    if (!QDir().mkdir(notes))
        std::abort();
    for (int i = 0; i < fileCount; ++i) {
        // Names whose order and letter case the links below can name.
        QFile file(QDir(notes).filePath(u"z%1.txt"_s.arg(i + 1, 3, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents[i]) != contents[i].size())
            std::abort();
    }

    const velmora::Result<velmora::ImportedProject> imported = velmora::importNotesFolder(notes);
    check(imported.ok(), "the folder could not be imported");
    const QStringList names = velmora::listFileNames(notes, u"*.txt"_s);
    velmora::test::LiteralImport literal(names);
    for (int i = 0; i < names.size(); ++i) {
        QFile file(QDir(notes).filePath(names[i]));
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        literal.ProcessInput(velmora::test::literalFileContent(file.readAll()), i + 1);
    }
    check(imported.value().Pages == literal.Pages, "pages");
    check(imported.value().MusicSlots == literal.MusicSlots, "music slots");
    return 0;
}
