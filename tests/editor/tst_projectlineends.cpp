/*
 * Writes small project files byte for byte, opens them in the window fixture and compares the
 * loaded state, the messages shown and the bytes a save leaves on disk.
 */
#include "../support/windowfixture.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

// A project file whose CR LF became LF opens with its pages, says once that its line ends were converted, and
// is saved with CR LF again.
class TestProjectLineEnds : public QObject
{
    Q_OBJECT

private slots:
    void lfProjectOpensAndIsSavedWithCrLf();
    void oneLeftOutLineIsSaidInTheSingular();
};

void TestProjectLineEnds::lfProjectOpensAndIsSavedWithCrLf()
{
    test::WindowFixture f;
    // The song line stands before the empty line and the page lines after it. A line break within
    // the page text is written as <p>, which keeps each page on one line and becomes CR LF in the
    // state.
    f.writeFile(u"Lf.dat"_s, " 2 ,<song>Blue</song>\n\n 1 ,<title>Home</title><text>a<p>b</text>\n"
                             " 2 ,<title>Two</title>\n");
    f.openProject(u"Lf.dat"_s);
    QCOMPARE(f.projectLabel(), u"Lf"_s);
    QCOMPARE(f.state->Pages[1], u"<title>Home</title><text>a\r\nb</text>"_s);
    QCOMPARE(f.state->Pages[2], u"<title>Two</title>"_s);
    QCOMPARE(f.state->MusicSlots[2], u"<song>Blue</song>"_s);
    QCOMPARE(f.control<QLineEdit>(u"Text3"_s)->text(), u"Home"_s);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].text, u"Lf.dat:\r\nThe file's lines ended in LF alone. Its line ends were converted "
                                        "to CR LF, which the next save writes.    "_s);

    f.trigger(u"FileSave"_s);
    // The empty separator line gets CR LF too, and the break in the text goes back to <p>.
    QCOMPARE(f.fileBytes(u"Lf.dat"_s), QByteArray(" 2 ,<song>Blue</song>\r\n\r\n 1 ,<title>Home</title><text>a<p>b</text>\r\n"
                                                  " 2 ,<title>Two</title>\r\n"));
    // Opened again, the file is an ordinary one: no notice.
    const qsizetype shownBefore = f.messages.shown.size();
    f.openProject(u"Lf.dat"_s);
    QCOMPARE(f.state->Pages[1], u"<title>Home</title><text>a\r\nb</text>"_s);
    // Looks only at messages added by the second opening, since the notice from the first is still
    // in the list.
    for (qsizetype i = shownBefore; i < f.messages.shown.size(); ++i)
        QVERIFY2(!f.messages.shown[i].text.contains(u"LF alone"_s), qPrintable(f.messages.shown[i].text));
}

void TestProjectLineEnds::oneLeftOutLineIsSaidInTheSingular()
{
    test::WindowFixture f;
    // There are no songs, so the file begins with the empty line. The lines already end in CR LF,
    // which leaves the line starting with x, no page number, as the one thing to report.
    f.writeFile(u"Bad.dat"_s, "\r\n 1 ,<title>Home</title>\r\n x ,unreadable\r\n");
    f.openProject(u"Bad.dat"_s);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].text, u"Bad.dat:\r\n1 of its lines could not be read and was left out; the rest of "
                                        "the project is open.    "_s);
}

QTEST_MAIN(TestProjectLineEnds)
#include "tst_projectlineends.moc"
