#include "editor/pagestablemodel.h"

#include "model/numbers.h"
#include "model/pagerecord.h"
#include "model/programstate.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {
const QColor nonEmptyPage(255, 255, 192);
const QColor emptyPage(Qt::white);

// The page number centred, the title and the note left-aligned.
int columnAlignment(int column)
{
    return column == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
}
} // namespace

PagesTableModel::PagesTableModel(QObject *parent) : QAbstractTableModel(parent), m_rows(LastPage) {}

int PagesTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LastPage;
}

int PagesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant PagesTableModel::data(const QModelIndex &index, int role) const
{
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return pageNumberText(index.row() + 1);
        return index.column() == 1 ? row.title : row.note;
    case Qt::BackgroundRole:
        if (index.column() == 0)
            return {};
        return row.nonEmpty ? nonEmptyPage : emptyPage;
    case Qt::TextAlignmentRole:
        return columnAlignment(index.column());
    default:
        return {};
    }
}

QVariant PagesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        return columnAlignment(section);  // each header stands over its column as the cells are aligned
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString headers[] = {u"Page"_s, u"Title"_s, u"Notes"_s};
    return headers[section];
}

Qt::ItemFlags PagesTableModel::flags(const QModelIndex &index) const
{
    return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void PagesTableModel::setPage(int page, const QString &title, const QString &note, bool nonEmpty)
{
    m_rows[page - 1] = {title, note, nonEmpty};
    emit dataChanged(index(page - 1, 1), index(page - 1, 2));
}

void PagesTableModel::setAllPages(const QStringList &pages)
{
    for (int page = FirstPage; page <= LastPage; ++page) {
        const QString &record = pages[page];
        Row &row = m_rows[page - 1];
        row.nonEmpty = !record.isEmpty();
        row.title = row.nonEmpty ? GetTag(record, u"<title>", 1) : QString();
        row.note = row.nonEmpty ? GetTag(record, u"<note>", 1) : QString();
    }
    emit dataChanged(index(0, 1), index(LastPage - 1, 2));
}

void PagesTableModel::clearAll()
{
    m_rows.fill(Row{});
    emit dataChanged(index(0, 1), index(LastPage - 1, 2));
}

} // namespace velmora
