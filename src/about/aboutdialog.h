#pragma once

#include <QDialog>
#include <QUrl>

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
    using UrlOpener = std::function<void(const QUrl &)>;
    // The full path of a system-information viewer, or empty when there is none.
    using ViewerLookup = std::function<QString()>;

    AboutDialog(MessageBoxes &messages, UrlOpener openUrl, QWidget *parent = nullptr);

    // By default System Info looks on the PATH; tests offer their own program.
    void setViewerLookup(ViewerLookup lookup) { m_findViewer = std::move(lookup); }

    void StartSysInfo();

private:
    void Label3_Click();

    MessageBoxes &m_messages;
    UrlOpener m_openUrl;
    ViewerLookup m_findViewer;
};

} // namespace velmora
