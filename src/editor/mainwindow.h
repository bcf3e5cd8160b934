#pragma once

#include "platform/result.h"

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace velmora {

class CoverPanel;
class MessageBoxes;
class NotesCommands;
class PageEditor;
class PictureSurface;
class ProjectCommands;
class Volumes;
class ToolbarPicture;
struct ProgramState;

// Main: the program's only main window. It holds the frame around the page editor: the menus, the toolbar,
// the pictured device whose screen holds the page text, the text-length gauge, the section headers and the
// cover panel that hides everything while no project is open.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // True when the system started a program for the address.
    using UrlOpener = std::function<bool(const QUrl &)>;

    MainWindow(ProgramState &state, MessageBoxes &messages, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The client area, 737 x 597 pixels; every control of the editor lies on it at a fixed position.
    QWidget *clientArea() const;
    // Text1, the page text field on the pictured screen.
    QPlainTextEdit *pageText() const { return m_pageText; }

    // Keeps the cover panel above every control, also those added after the window was built.
    void raiseCoverPanel();

    // Project open: the cover panel hidden and the Edit menu enabled; no project open: the reverse.
    void ShowControls();
    void HideControls();

    // Reads ProjectFile into the project and shows page 1; false, after telling the user why, when the file
    // cannot be read. Lines the reader had to leave out are reported once.
    bool LoadDoc();
    // Fills the pages table from the project in memory and shows page 1.
    void showProject();
    // Commits the page being edited into its record.
    void SavePage();
    // Label7, the project's name on the pictured screen.
    void setProjectLabel(const QString &name);

    PageEditor *pageEditor() const { return m_editor; }
    ProjectCommands &projectCommands() const { return *m_projectCommands; }

    // The drive lists offer these volumes; tests offer plain folders.
    const Volumes &volumes() const { return *m_volumes; }
    void setVolumes(std::unique_ptr<Volumes> volumes);

    // Web pages, the mail program and the help page open through this; tests put a recorder in its place.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // The skin pictures shown: on the cover panel and behind the editor.
    QPixmap coverPicture() const;
    QPixmap backgroundPicture() const;

public slots:
    void FileNew_Click();
    void FileOpen_Click();
    void FileSave_Click();
    void FileSaveAs_Click();
    void FileClose_Click();
    void FileBackup_Click();
    void FileRestore_Click();
    void FileDelete_Click();
    void ToolsPublish_Click();
    void ToolsManage_Click();
    void ToolsImport_Click();
    void FileExit_Click();

    void EditFontSmall_Click();
    void EditFontNormal_Click();
    void EditFontLarge_Click();
    void EditCut_Click();
    void EditCopy_Click();
    void EditPaste_Click();
    void EditSearch_Click();
    void EditFindNext_Click();
    void EditReplace_Click();
    void EditDeleteText_Click();
    void EditLinkUp_Click();
    void EditLinkDown_Click();
    void EditLinkDelete_Click();
    void EditDelete_Click();
    void EditCopyPage_Click();
    void EditPastePage_Click();
    void EditPageUp_Click();
    void EditPageDown_Click();
    void EditInsert_Click();
    void EditPageDeleteIt_Click();
    void EditClear_Click();
    void EditBlockCopy_Click();
    void EditBlockClear_Click();
    void EditBlockDelete_Click();
    void EditBlockInsert_Click();
    void EditMusic_Click();
    void EditProjectPlanner_Click();

    void HelpHelp_Click();
    void HelpWebSite_Click();
    void HelpIpodSite_Click();
    void HelpiTunesSite_Click();
    void HelpEmail_Click();
    void HelpCustomise_Click();
    void HelpAbout_Click();

    void Command4_Click();

    // The gauge: the red bar shows how much of 4000 characters the page text uses.
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createFrame();
    void createToolbar();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, void (MainWindow::*handler)());
    void addSeparator(QMenu *menu, const QString &name);
    QMenu *addSubmenu(QMenu *menu, const QString &name, const QString &caption);

    void setPageTextSize(int points, QAction *chosen);
    void clearToolbarBorders(ToolbarPicture *except = nullptr);
    enum class SkinMoment { StartUp, AfterCustomise };
    void applySkins(SkinMoment moment);
    Result<void> installHelpFile() const;
    void reportFileError(const QString &summary, const FileError &error);
    void openOrTell(const QUrl &url, const QString &whatFailed);

    ProgramState &m_state;
    MessageBoxes &m_messages;
    UrlOpener m_openUrl;

    PictureSurface *m_clientArea = nullptr;
    CoverPanel *m_cover = nullptr;
    QPlainTextEdit *m_pageText = nullptr;
    PageEditor *m_editor = nullptr;
    std::unique_ptr<ProjectCommands> m_projectCommands;
    std::unique_ptr<NotesCommands> m_notesCommands;
    std::unique_ptr<Volumes> m_volumes;
    QWidget *m_gaugeBar = nullptr;  // Shape2
    QTimer *m_gaugeTimer = nullptr;
    QList<ToolbarPicture *> m_toolbar;

    QMenu *m_editMenu = nullptr;
    QAction *m_fontSmall = nullptr;
    QAction *m_fontNormal = nullptr;
    QAction *m_fontLarge = nullptr;
};

} // namespace velmora
