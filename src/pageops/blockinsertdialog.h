#pragma once

#include "pageops/blockfields.h"
#include "pageops/pagenumbersdialog.h"

namespace velmora {

// BlockInsert: asks where to insert empty pages and how many. It is hidden between uses; its cancelled flag
// tells the command whether to go on.
class BlockInsertDialog : public PageNumbersDialog
{
    Q_OBJECT

public:
    explicit BlockInsertDialog(QWidget *parent = nullptr);

    // The accepted values; only meaningful when the flag is clear.
    BlockInsertValues values() const { return m_values; }

protected:
    bool valuesAccepted() override;

private:
    BlockInsertValues m_values;
};

} // namespace velmora
