#include "benchfixture.h"
#include "benchtiming.h"

#include "editor/pageeditor.h"
#include "model/programstate.h"
#include "platform/widgets/codepagetextedit.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

// The page editor on a full project, as the main window holds it: a page switch is a click on the pages table.
void editorFigures()
{
    constexpr int runs = 101;
    ProgramState state{QString()};
    fillFullProject(state);
    QWidget area;
    area.resize(737, 597);
    auto *pageText = new CodePageTextEdit(&area);
    pageText->setGeometry(92, 96, 241, 217);
    PageEditor editor(state, &area, pageText);
    area.show();
    QApplication::processEvents();
    editor.showReadProject();

    QTableView *table = editor.pagesTable();
    int row = 0;
    const double pageSwitch = medianMs(runs, [&] {
        const QModelIndex cell = table->model()->index(row++ % 8, 1);  // rows shown without scrolling
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QApplication::processEvents();
    });
    report("page_switch_ms", pageSwitch);

    const double refresh = medianMs(runs, [&] {
        editor.RefreshGrid2();
        QApplication::processEvents();
    });
    report("refresh_grid_ms", refresh);
}

} // namespace velmora::bench
