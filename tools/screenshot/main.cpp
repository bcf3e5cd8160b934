// Renders the main window offscreen, without and with a project open, into PNG files:
//   velmora-screenshot <output folder>
// writes screenshot-start.png and screenshot-project.png there.

#include "editor/mainwindow.h"
#include "model/programstate.h"
#include "platform/messageboxes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

bool save(QWidget &window, const QString &path)
{
    if (window.grab().save(path))
        return true;
    QTextStream(stderr) << "Could not write " << path << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: velmora-screenshot OUTPUT_FOLDER" << Qt::endl;
        return 2;
    }
    const QDir output(arguments[1]);

    // A fresh program folder, so that the shots show what a new user sees.
    QTemporaryDir programFolder;
    velmora::ProgramState state(programFolder.path());
    velmora::ScriptedMessageBoxes messages;
    velmora::MainWindow window(state, messages);
    window.show();
    QApplication::processEvents();
    if (!save(window, output.filePath(u"screenshot-start.png"_s)))
        return 1;

    window.ShowControls();
    if (auto *projectName = window.findChild<QLabel *>(u"Label7"_s))
        projectName->setText(u"Lake District Walks"_s);
    window.pageText()->setPlainText(
        u"Welcome to the Lake District walks.\n\n"
        "Each page describes one walk: where to start, how long it takes and what you will see on the way.\n\n"
        "Choose a walk below, or <start at Keswick> and follow the links from one valley to the next.\n\n"
        "Take a map and wear good boots."_s);
    window.Timer1_Timer();
    QApplication::processEvents();
    return save(window, output.filePath(u"screenshot-project.png"_s)) ? 0 : 1;
}
