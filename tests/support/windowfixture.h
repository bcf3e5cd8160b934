#pragma once

// A program folder, the program state over it, scripted message boxes and the main window, for tests that
// drive the window's commands through their real dialogs.

#include "editor/mainwindow.h"
#include "editor/pageeditor.h"
#include "editor/pagestablemodel.h"
#include "model/programstate.h"
#include "platform/messageboxes.h"
#include "platform/textfile.h"
#include "project/projectcommands.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmora::test {

using namespace Qt::Literals::StringLiterals;

struct WindowFixture
{
    WindowFixture()
    {
        state = std::make_unique<ProgramState>(folder.path());
        window = std::make_unique<MainWindow>(*state, messages);
        window->setUrlOpener([](const QUrl &) { return true; });
        window->projectCommands().setProgramEnd([this] { ++programEnds; });
    }

    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }
    QByteArray fileBytes(const QString &name) const
    {
        const Result<QByteArray> bytes = readFileBytes(path(name));
        return bytes ? bytes.value() : QByteArray("<missing>");
    }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(writeFileBytes(path(name), bytes).ok());
    }

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QString projectLabel() const { return control<QLabel>(u"Label7"_s)->text(); }
    bool editorShown() const { return control(u"Picture1"_s)->isHidden(); }

    // Runs what a test does in the next modal dialog once it is open; the command that opens it waits.
    static void whenDialogOpens(std::function<void(QDialog *)> act)
    {
        QTimer::singleShot(0, [act = std::move(act)] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();  // a test that forgot to close it must not hang the run
        });
    }
    static void click(QDialog *dialog, const QString &button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    }

    // Opens a project file through File > Open.
    void openProject(const QString &fileName)
    {
        whenDialogOpens([fileName](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>(u"List1"_s);
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->data(Qt::UserRole).toString() == fileName)
                    list->setCurrentRow(i);
            }
            click(dialog, u"Command1"_s);
        });
        window->FileOpen_Click();
    }

    QTemporaryDir folder;
    std::unique_ptr<ProgramState> state;
    ScriptedMessageBoxes messages;
    std::unique_ptr<MainWindow> window;
    int programEnds = 0;
};

} // namespace velmora::test
