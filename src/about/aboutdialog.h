#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class MessageBoxes;

// About: the product's name, version, release date and web address, the disclaimer, and a button that
// starts the system's own information viewer.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens the product's web site, as Help > Velmora Web site does.
    using WebSiteOpener = std::function<void()>;
    // The full path of a system-information viewer, or empty when there is none.
    using ViewerLookup = std::function<QString()>;

    AboutDialog(MessageBoxes &messages, WebSiteOpener openWebSite, QWidget *parent = nullptr);

    // By default System Info looks on the PATH; tests offer their own program.
    void setViewerLookup(ViewerLookup lookup) { m_findViewer = std::move(lookup); }

    void StartSysInfo();

private:
    void Label3_Click();

    MessageBoxes &m_messages;
    WebSiteOpener m_openWebSite;
    ViewerLookup m_findViewer;
};

} // namespace velmora
