#include "notes/notescommands.h"

#include "editor/mainwindow.h"
#include "model/programstate.h"
#include "model/projectfile.h"
#include "notes/importdialog.h"
#include "notes/publishdialog.h"
#include "platform/messageboxes.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// The page after which the imported project holds nothing.
int lastPage(const ProgramState &state)
{
    int page = LastPage;
    while (page > FirstPage && state.Pages[page].isEmpty())
        --page;
    return page;
}

} // namespace

NotesCommands::NotesCommands(MainWindow &window, ProgramState &state, MessageBoxes &messages)
    : m_window(window), m_state(state), m_messages(messages)
{
}

void NotesCommands::ToolsPublish()
{
    if (!m_state.projectOpen()) {
        m_messages.show(u"Nothing to publish!    "_s, u"Oops!"_s, MessageIcon::Exclamation);
        return;
    }
    m_window.SavePage();
    PublishDialog dialog(m_state, m_messages, m_window.volumes(), &m_window);
    dialog.exec();
}

void NotesCommands::ToolsImport()
{
    if (m_state.projectOpen()
        && !m_messages.confirm(u"Importing a new document will erase the    \r\ncurrent one in memory. Continue?    "_s,
                               u"Velmora"_s))
        return;
    m_window.setWindowTitle(u"Velmora"_s);
    m_state.ProjectFile.clear();
    ImportDialog dialog(m_state, m_messages, m_window.volumes(), &m_window);
    dialog.exec();
    if (!m_state.projectOpen()) {
        m_window.HideControls();
        return;
    }

    const Result<void> written = SaveDoc(m_state);
    if (written) {
        if (!m_window.LoadDoc()) {
            m_state.ProjectFile.clear();
            m_window.HideControls();
            return;
        }
    } else {
        // The imported pages are only in memory: keep them open, so that Save As can still keep them.
        m_messages.show(fileProblemMessage(u"The imported project could not be saved; it stays open, so that you "
                                           "can save it under another name."_s,
                                           written.error()));
        m_window.showProject();
    }
    m_window.ShowControls();
    m_window.setProjectLabel(m_state.projectName());

    QString note = u" Last page is %1. Not all pages have titles    \r\n and notes, so will not show up in the page    "
                   "\r\n table until selected.\r\n"_s.arg(lastPage(m_state));
    for (const QString &notice : dialog.notices())
        note += u"\r\n "_s + notice + u"    "_s;
    m_messages.show(note, u"Please note..."_s, MessageIcon::Exclamation);
}

} // namespace velmora
