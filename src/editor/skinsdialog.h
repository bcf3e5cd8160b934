#pragma once

#include "platform/result.h"

#include <QDialog>

class QCheckBox;

namespace velmora {

struct ProgramState;

// Skins ("Customise"): turns the background pictures on or off. OK, and Escape, store the choice and write the
// settings file; the close box changes nothing.
class SkinsDialog : public QDialog
{
    Q_OBJECT

public:
    SkinsDialog(ProgramState &state, QWidget *parent = nullptr);

    // The outcome of writing the settings file; fine when nothing was written.
    const Result<void> &saveResult() const { return m_saveResult; }

    void Command1_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ProgramState &m_state;
    QCheckBox *m_enable = nullptr;
    Result<void> m_saveResult;
};

} // namespace velmora
