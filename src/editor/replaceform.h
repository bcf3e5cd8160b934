#pragma once

#include "editor/searchdialog.h"

class QLineEdit;

namespace velmora {

// ReplaceForm ("Replace"): the string to replace in every page text and what replaces it.
class ReplaceForm : public SearchDialog
{
    Q_OBJECT

public:
    ReplaceForm(ProgramState &state, QWidget *parent);

    // The "Replace with:" box exactly as typed; empty deletes the matches.
    QString replacement() const;

private:
    QLineEdit *m_replacement = nullptr;  // Text2
};

} // namespace velmora
