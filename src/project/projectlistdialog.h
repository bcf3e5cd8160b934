#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class FileListBox;

// What the project dialogs share: the header, the list of project files, room for the dialog's own controls,
// and its two buttons, Command1 (the dialog's action) and Command2 "Cancel", which Escape also presses.
class ProjectListDialog : public QDialog
{
    Q_OBJECT

public:
    ProjectListDialog(const QString &caption, const QString &actionCaption, const QString &programFolder,
                      QWidget *parent);

    FileListBox *projectList() const { return m_list; }
    QPushButton *actionButton() const { return m_action; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    // Where the dialog puts its own controls, between the list and the buttons.
    QVBoxLayout *body() const { return m_body; }

private:
    FileListBox *m_list;
    QVBoxLayout *m_body;
    QPushButton *m_action;
    QPushButton *m_cancel;
};

} // namespace velmora
