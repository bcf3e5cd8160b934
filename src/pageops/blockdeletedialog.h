#pragma once

#include "pageops/blockfields.h"
#include "pageops/pagenumbersdialog.h"

namespace velmora {

// BlockDelete: asks for the pages to delete. It is hidden between uses; its cancelled flag tells the command
// whether to go on.
class BlockDeleteDialog : public PageNumbersDialog
{
    Q_OBJECT

public:
    explicit BlockDeleteDialog(QWidget *parent = nullptr);

    // The accepted pages; only meaningful when the flag is clear.
    PageRange range() const { return m_range; }

protected:
    bool valuesAccepted() override;

private:
    PageRange m_range;
};

} // namespace velmora
