#pragma once

#include "pageops/blockfields.h"
#include "pageops/pagenumbersdialog.h"

namespace velmora {

// BlockClear: asks for the pages to empty.
class BlockClearDialog : public PageNumbersDialog
{
    Q_OBJECT

public:
    explicit BlockClearDialog(QWidget *parent = nullptr);

    // The accepted pages; only meaningful after the dialog was accepted.
    PageRange range() const { return m_range; }

protected:
    bool valuesAccepted() override;

private:
    PageRange m_range;
};

} // namespace velmora
