#include "editor/mainwindow.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

MainWindow::MainWindow(ProgramState &state, MessageBoxes &messages, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_messages(messages)
{
    setObjectName(u"Main"_s);
    setWindowTitle(u"Velmora"_s);
    setFixedSize(737, 597);
}

} // namespace velmora
