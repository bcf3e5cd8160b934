#include "about/aboutdialog.h"
#include "about/aboutinfo.h"
#include "buildsettings.h"
#include "support/scriptedmessageboxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

struct AboutFixture
{
    AboutFixture() : dialog(messages, [this] { ++siteOpened; })
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    template <typename T = QWidget>
    T *control(const QString &name) const { return dialog.findChild<T *>(name); }
    QString text(const QString &label) const { return control<QLabel>(label)->text(); }

    ScriptedMessageBoxes messages;
    int siteOpened = 0;
    AboutDialog dialog;
};

// An executable script that leaves a mark when it runs.
QString writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(body);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

const Message unavailable{u"System Information Is Unavailable At This Time"_s, u"Velmora"_s, MessageIcon::None,
                          MessageButtons::Ok};

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void versionCaption_data();
    void versionCaption();
    void captions();
    void webAddressOpensTheSite();
    void closeKeys_data();
    void closeKeys();
    void systemInfo_data();
    void systemInfo();

private:
    QByteArray m_path = qgetenv("PATH");
};

void TestAbout::versionCaption_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("caption");
    QTest::newRow("this release") << u"1.2.1"_s << u"Version 1.2.1"_s;
    QTest::newRow("leading zeros dropped") << u"01.02.010"_s << u"Version 1.2.10"_s;
    QTest::newRow("missing numbers read as 0") << u"2"_s << u"Version 2.0.0"_s;
}

void TestAbout::versionCaption()
{
    QFETCH(QString, version);
    QFETCH(QString, caption);
    QCOMPARE(velmora::versionCaption(version), caption);
}

void TestAbout::captions()
{
    AboutFixture f;
    QCOMPARE(f.dialog.windowTitle(), u"About Velmora"_s);
    QCOMPARE(f.text(u"lblTitle"_s), u"Velmora"_s);
    QVERIFY(f.control(u"lblTitle"_s)->font().bold());
    QCOMPARE(f.text(u"lblVersion"_s), u"Version 1.2.1"_s);
    QCOMPARE(f.text(u"Label1"_s), u"03/01/2005"_s);
    QCOMPARE(f.text(u"lblDisclaimer"_s), QString::fromUtf16(build::aboutDisclaimer));
    QVERIFY(!f.text(u"lblDisclaimer"_s).isEmpty());

    auto *address = f.control<QLabel>(u"Label3"_s);
    QCOMPARE(address->accessibleName(), QString::fromUtf16(build::webSite));
    QVERIFY(address->text().contains(QString::fromUtf16(build::webSite)));
    QCOMPARE(address->palette().color(QPalette::Link), QColor(0x00, 0x00, 0xc0));

    const QPixmap picture = f.control<QLabel>(u"picIcon"_s)->pixmap();
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(58, 99));
    QVERIFY(picture.toImage().pixelColor(29, 50).alpha() > 0);  // drawn, not blank

    auto *close = f.control<QPushButton>(u"cmdOK"_s);
    QCOMPARE(close->text(), u"Close"_s);
    QCOMPARE(close->toolTip(), u" Close "_s);
    QCOMPARE(f.control<QPushButton>(u"cmdSysInfo"_s)->text(), u"&System Info..."_s);
    QVERIFY(f.dialog.width() >= 5145 / 15);
}

void TestAbout::webAddressOpensTheSite()
{
    AboutFixture f;
    auto *address = f.control<QLabel>(u"Label3"_s);
    const QPoint onText(address->contentsRect().left() + 10, address->height() / 2);
    QTest::mouseClick(address, Qt::LeftButton, {}, onText);
    QCOMPARE(f.siteOpened, 1);

    // By keyboard: Tab reaches the address, Enter opens it and leaves the dialog open.
    for (int i = 0; i < 5 && QApplication::focusWidget() != address; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), address);
    QTest::keyClick(address, Qt::Key_Return);
    QCOMPARE(f.siteOpened, 2);
    QVERIFY(f.dialog.isVisible());
}

void TestAbout::closeKeys_data()
{
    QTest::addColumn<int>("key");  // 0: a click on Close
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("click") << 0;
}

void TestAbout::closeKeys()
{
    QFETCH(int, key);
    AboutFixture f;
    auto *close = f.control<QPushButton>(u"cmdOK"_s);
    QCOMPARE(QApplication::focusWidget(), close);
    if (key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    else
        QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.siteOpened, 0);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestAbout::systemInfo_data()
{
    QTest::addColumn<QByteArray>("viewer");  // a script named hardinfo; empty: no viewer
    QTest::addColumn<bool>("onPath");        // else the dialog is handed its path
    QTest::addColumn<bool>("starts");

    QTest::newRow("no viewer on the PATH") << QByteArray() << true << false;
    QTest::newRow("a viewer on the PATH") << QByteArray("#!/bin/sh\necho started > \"$0.ran\"\n") << true << true;
    QTest::newRow("a viewer that cannot start") << QByteArray("#!/nonexistent/interpreter\n") << false << false;
}

void TestAbout::systemInfo()
{
    QFETCH(QByteArray, viewer);
    QFETCH(bool, onPath);
    QFETCH(bool, starts);

    QTemporaryDir bin;
    QTemporaryDir elsewhere;
    const QString script = QDir(onPath ? bin.path() : elsewhere.path()).filePath(u"hardinfo"_s);
    if (!viewer.isEmpty())
        QVERIFY(!writeScript(script, viewer).isEmpty());
    qputenv("PATH", QFile::encodeName(bin.path()));
    const auto restorePath = qScopeGuard([this] { qputenv("PATH", m_path); });

    AboutFixture f;
    if (!onPath)
        f.dialog.setViewerLookup([script] { return script; });
    // The access key presses the button after a short animation.
    QTest::keyClick(&f.dialog, Qt::Key_S, Qt::AltModifier);
    if (starts) {
        QTRY_VERIFY(QFile::exists(script + u".ran"_s));
        QVERIFY(f.messages.shown.isEmpty());
    } else {
        QTRY_COMPARE(f.messages.shown, QList<Message>{unavailable});
    }
    QVERIFY(f.dialog.isVisible());  // the dialog stays open either way
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
