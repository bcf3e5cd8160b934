#include <QString>  // benchtiming.h uses it

#include "benchtiming.h"

#include "editor/mainwindow.h"
#include "model/numbers.h"
#include "model/programstate.h"
#include "platform/messageboxes.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

namespace {

class SilentMessages : public MessageBoxes
{
public:
    MessageAnswer show(const Message &) override { return MessageAnswer::Ok; }
};

// Pages 1 to 949 in use, so that an insert of 50 pages pushes nothing out; 49 links a page, spread over the
// whole page range.
void fillLinkedProject(ProgramState &state)
{
    for (int page = FirstPage; page <= 949; ++page) {
        QString links;
        for (int link = 1; link <= 49; ++link) {
            const int target = (page * 37 + link * 101) % LastPage + 1;
            links += u"<linktext>Link %1</linktext><linkto>"_s.arg(link) + pageNumberText(target) + u"</linkto>"_s;
        }
        state.Pages[page] = u"<title>Page %1</title><note>note %1</note><text>The path climbs past the old mill "
                            "and turns left towards the river.\r\nPage %1.</text><link>"_s.arg(page)
                            + links + u"</link>"_s;
    }
}

// The next block dialog receives these values and is confirmed, as a user does it.
void confirmNextDialog(const QString &first, const QString &second)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no block dialog");
        dialog->findChild<QLineEdit *>(u"Text1"_s)->setText(first);
        dialog->findChild<QLineEdit *>(u"Text2"_s)->setText(second);
        dialog->findChild<QPushButton *>(u"Command2"_s)->click();
    });
}

} // namespace

// The page commands through the main window on a large linked project. Each run starts from the same project
// shown at page 2, so the pairs are timed alternately with the reset between them left out.
void pageOperationFigures()
{
    constexpr int runs = std::max(51, MinimumPairs);
    QTemporaryDir folder;
    ProgramState state(folder.path());
    SilentMessages messages;
    MainWindow window(state, messages);
    state.ProjectFile = u"Bench.dat"_s;
    fillLinkedProject(state);
    const QStringList project = state.Pages;
    window.show();
    window.ShowControls();
    window.showProject();
    QApplication::processEvents();

    const auto trigger = [&window](const char16_t *item) {
        window.findChild<QAction *>(QString::fromUtf16(item))->trigger();
    };
    const auto reset = [&] {
        state.Pages = project;
        state.CurrentPage = 2;
        window.RefreshGrid2();
        window.LoadPage(2);
        QApplication::processEvents();
    };

    std::vector<double> cuts;
    std::vector<double> deleteRatios;
    std::vector<double> insertRatios;
    for (int i = 0; i < runs; ++i) {
        reset();
        const double cut = elapsedMs([&] { trigger(u"EditDelete"); });
        cuts.push_back(cut);
        reset();
        confirmNextDialog(u"2"_s, u"999"_s);
        deleteRatios.push_back(elapsedMs([&] { trigger(u"EditBlockDelete"); }) / cut);
        if (!state.Pages[2].isEmpty())
            qFatal("the block delete did not run");

        reset();
        const double insert = elapsedMs([&] { trigger(u"EditInsert"); });
        reset();
        confirmNextDialog(u"2"_s, u"50"_s);
        insertRatios.push_back(elapsedMs([&] { trigger(u"EditBlockInsert"); }) / insert);
        if (!state.Pages[51].isEmpty() || state.Pages[52].isEmpty())
            qFatal("the block insert did not run");
    }
    report("page_cut_ms", median(cuts));
    report("block_delete_ratio", median(deleteRatios));
    report("block_insert_ratio", median(insertRatios));
}

} // namespace velmora::bench
