#include "benchfixture.h"
#include "benchtiming.h"

#include "editor/mainwindow.h"
#include "editor/pageeditor.h"
#include "model/programstate.h"
#include "model/projectfile.h"
#include "planner/plannerwindow.h"
#include "platform/messageboxes.h"
#include "platform/widgets/codepagetextedit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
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

// File > Open and File > Save of a full project through the main window, as a user chooses them: Open until
// page 1 is shown, Save until the file is written.
void projectCommandFigures()
{
    constexpr int runs = 11;
    QTemporaryDir folder;
    ProgramState state(folder.path());
    saveFullProject(state);
    state.emptyProject();
    state.ProjectFile.clear();

    AcceptingMessageBoxes messages;
    MainWindow window(state, messages);
    window.show();
    QApplication::processEvents();
    QAction *open = window.findChild<QAction *>(u"FileOpen"_s);
    QAction *save = window.findChild<QAction *>(u"FileSave"_s);

    const double openFull = medianMs(runs, [&] {
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            auto *list = dialog->findChild<QListWidget *>(u"List1"_s);
            list->setCurrentRow(0);
            dialog->findChild<QPushButton *>(u"Command1"_s)->click();
        });
        open->trigger();
    });
    if (state.Pages[1].isEmpty())
        qFatal("the benchmark project did not open");
    report("open_full_ms", openFull);

    report("save_full_ms", medianMs(runs, [&] { save->trigger(); }));

    // Insert of a filled plan into the full project: one commit, 25 records, one table refresh, one reload.
    window.findChild<QAction *>(u"EditProjectPlanner"_s)->trigger();
    auto *planner = window.findChild<PlannerWindow *>(u"Planner"_s);
    Plan plan;
    for (int i = 0; i < PlanCells; ++i)
        plan.cells[i] = {u"Room %1\r\nwith a long description of what lies there"_s.arg(i), {true, true, true, true}};
    planner->setPlan(plan);
    auto *insert = planner->findChild<QPushButton *>(u"Command1"_s);
    report("plan_insert_ms", medianMs(runs, [&] {
        insert->click();
        QApplication::processEvents();
    }));
}

} // namespace velmora::bench
