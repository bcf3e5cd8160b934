#include "platform/filelistrows.h"

#include "platform/folderlisting.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

QList<FileListRow> fileListRows(const QString &folder, const QString &pattern)
{
    QList<FileListRow> rows;
    for (const FileEntry &file : listFiles(folder, pattern)) {
        const QString name = file.name.left(file.name.size() - 4);  // without ".dat", ".bak", ".pln"
        const QString text = name.leftJustified(FileListNameWidth, u' ', true)
                             + file.lastModified.toString(u"dd-MM-yy"_s);
        rows.append({text, file.name});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const FileListRow &a, const FileListRow &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

} // namespace velmora
