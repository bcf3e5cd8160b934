#include "benchfixture.h"
#include "benchtiming.h"

#include "editor/mainwindow.h"
#include "model/pagerecord.h"
#include "model/programstate.h"
#include "platform/messageboxes.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

namespace {

class SilentMessages : public MessageBoxes
{
public:
    using MessageBoxes::show;
    MessageAnswer show(const Message &) override { return MessageAnswer::Ok; }
};

// Every page text made 4,000 characters long, with marker once in its middle.
void makeTextsFull(ProgramState &state, const QString &marker)
{
    for (int page = FirstPage; page <= LastPage; ++page) {
        QString text = GetTag(state.Pages[page], u"<text>", 1);
        while (text.size() < 4000)
            text += u"The path turns left towards the river.\r\n"_s;
        text.truncate(4000 - marker.size());
        text.insert(text.size() / 2, marker);
        SetTag(state.Pages[page], text, u"<text>", 1);
    }
}

} // namespace

// Find Next and Replace through the main window on a full project: commit, search, show the page.
void findFigures()
{
    constexpr int runs = 21;
    QTemporaryDir folder;
    ProgramState state(folder.path());
    SilentMessages messages;
    MainWindow window(state, messages);
    window.setUrlOpener([](const QUrl &) { return true; });
    fillFullProject(state);
    makeTextsFull(state, u" alpha "_s);
    state.ProjectFile = u"Full.dat"_s;
    window.showProject();
    window.ShowControls();
    window.show();
    QApplication::processEvents();
    QAction *replace = window.findChild<QAction *>(u"EditReplace"_s);
    QAction *findNext = window.findChild<QAction *>(u"EditFindNext"_s);

    // Each run turns every page's word into the other one, so that every run replaces in all 999 pages.
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const QString from = run % 2 ? u"omega"_s : u"alpha"_s;
        const QString to = run % 2 ? u"alpha"_s : u"omega"_s;
        QElapsedTimer timer;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            dialog->findChild<QLineEdit *>(u"Text1"_s)->setText(from);
            dialog->findChild<QLineEdit *>(u"Text2"_s)->setText(to);
            timer.start();
            dialog->findChild<QPushButton *>(u"Command1"_s)->click();
        });
        replace->trigger();
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!GetTag(state.Pages[LastPage], u"<text>", 1).contains(to))
            qFatal("Replace did not reach the last page");
    }
    report("replace_all_ms", median(times));

    // Only page 999 holds the string; Find Next starts on page 1 each time.
    SetTag(state.Pages[LastPage], GetTag(state.Pages[LastPage], u"<text>", 1) + u" zebra"_s, u"<text>", 1);
    state.SearchText = u"zebra"_s;
    times.clear();
    for (int run = 0; run < runs; ++run) {
        window.LoadPage(FirstPage);
        times.push_back(elapsedMs([findNext] { findNext->trigger(); }));
        if (state.CurrentPage != LastPage)
            qFatal("Find Next did not reach the last page");
    }
    report("find_next_ms", median(times));
}

} // namespace velmora::bench
