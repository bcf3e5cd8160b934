#include "platform/widgets/filelistbox.h"

#include "platform/filelistrows.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>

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
    // The row the keyboard is on is the selected row: otherwise the list, once it has the focus, shows a row
    // that Enter and the dialog's button do not see.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) {
        if (current && selectionMode() != QAbstractItemView::NoSelection)
            setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    });
}

void FileListBox::keyPressEvent(QKeyEvent *event)
{
    // Enter on a row chooses it, as a double click does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && currentItem()
        && selectionMode() != QAbstractItemView::NoSelection) {
        emit itemDoubleClicked(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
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
