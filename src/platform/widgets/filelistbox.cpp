#include "platform/widgets/filelistbox.h"

#include "platform/filelistrows.h"

#include <QFontDatabase>
#include <QFontMetrics>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setObjectName(u"List1"_s);
    QFont font(u"Courier New"_s, 9);
    font.setStyleHint(QFont::Monospace);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
    }
    setFont(font);
    const QFontMetrics metrics(font);
    setMinimumWidth(metrics.horizontalAdvance(QString(FileListNameWidth + 8, u'0')) + 30);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::fill(const QString &folder, const QString &pattern)
{
    clear();
    for (const FileListRow &row : fileListRows(folder, pattern)) {
        auto *item = new QListWidgetItem(row.text, this);
        item->setData(Qt::UserRole, row.fileName);
    }
}

QString FileListBox::selectedFileName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

} // namespace velmora
