#pragma once

#include <QMainWindow>

namespace velmora {

class MessageBoxes;
struct ProgramState;

// Main: the program's only main window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ProgramState &state, MessageBoxes &messages, QWidget *parent = nullptr);

private:
    ProgramState &m_state;
    MessageBoxes &m_messages;
};

} // namespace velmora
