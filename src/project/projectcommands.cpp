#include "project/projectcommands.h"

#include "editor/mainwindow.h"
#include "model/programstate.h"
#include "model/projectfile.h"
#include "project/deletedocdialog.h"
#include "project/newdocdialog.h"
#include "project/opendocdialog.h"
#include "project/projectmessages.h"
#include "project/saveasdialog.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

ProjectCommands::ProjectCommands(MainWindow &window, ProgramState &state, MessageBoxes &messages)
    : m_window(window), m_state(state), m_messages(messages), m_endProgram([] { QCoreApplication::quit(); })
{
}

void ProjectCommands::showChosenProject()
{
    if (m_state.projectOpen() && m_window.LoadDoc()) {
        m_window.ShowControls();
        m_window.setProjectLabel(m_state.projectName());
        return;
    }
    m_state.ProjectFile.clear();
    m_window.HideControls();
}

void ProjectCommands::FileNew()
{
    if (m_state.projectOpen() && !m_messages.confirm(messages::newEraseQuestion()))
        return;
    m_window.setWindowTitle(u"Velmora"_s);
    NewDocDialog dialog(m_state, m_messages, &m_window);
    dialog.exec();
    showChosenProject();
}

void ProjectCommands::FileOpen()
{
    if (m_state.projectOpen() && !m_messages.confirm(messages::openEraseQuestion()))
        return;
    m_window.setWindowTitle(u"Velmora"_s);
    m_state.ProjectFile.clear();
    OpenDocDialog dialog(m_state, &m_window);
    dialog.exec();
    showChosenProject();
}

void ProjectCommands::FileSave()
{
    if (!m_state.projectOpen()) {
        m_messages.show(messages::nothingToSave());
        return;
    }
    m_window.SavePage();
    const Result<void> written = SaveDoc(m_state);
    if (!written) {
        m_messages.show(fileProblemMessage(u"The project could not be saved; it is still open."_s, written.error()));
        return;
    }
    m_messages.show(messages::projectSaved());
}

void ProjectCommands::FileSaveAs()
{
    if (!m_state.projectOpen()) {
        m_messages.show(messages::nothingToSave());
        return;
    }
    SaveAsDialog dialog(m_state, m_messages, &m_window);
    dialog.exec();
    m_window.setProjectLabel(m_state.projectName());
}

void ProjectCommands::FileClose()
{
    if (!m_state.projectOpen()) {
        m_messages.show(messages::nothingToClose());
        return;
    }
    if (!m_messages.confirm(messages::closeQuestion()))
        return;
    m_window.HideControls();
    m_state.ProjectFile.clear();
    m_state.emptyProject();
    m_window.setWindowTitle(u"Velmora"_s);
}

void ProjectCommands::FileDelete()
{
    DeleteDocDialog dialog(m_state, m_messages, &m_window);
    dialog.exec();
}

void ProjectCommands::FileExit()
{
    if (m_state.projectOpen() && !m_messages.confirm(messages::exitQuestion()))
        return;
    m_endProgram();
}

} // namespace velmora
