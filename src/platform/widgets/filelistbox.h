#pragma once

#include <QListWidget>

namespace velmora {

// The list of project (or backup, or plan) files of the dialogs, one row per file in Courier New, sorted;
// every row stands for its own file name.
class FileListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);

    void fill(const QString &folder, const QString &pattern);
    // The file name of the selected row; empty when no row is selected.
    QString selectedFileName() const;
};

} // namespace velmora
