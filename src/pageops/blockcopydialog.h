#pragma once

#include "pageops/blockfields.h"
#include "pageops/pagenumbersdialog.h"

namespace velmora {

// BlockCopy: asks for the pages to copy and where the copies go.
class BlockCopyDialog : public PageNumbersDialog
{
    Q_OBJECT

public:
    explicit BlockCopyDialog(QWidget *parent = nullptr);

    // The accepted values; only meaningful after the dialog was accepted.
    BlockCopyValues values() const { return m_values; }

protected:
    bool valuesAccepted() override;

private:
    BlockCopyValues m_values;
};

} // namespace velmora
