#include "planner/plan.h"
#include "planner/planfile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

PlanCell cell(const QString &text, std::initializer_list<PlanDirection> ticked = {})
{
    PlanCell c{text, {}};
    for (const PlanDirection direction : ticked)
        c.links[direction] = true;
    return c;
}

Plan planFrom(const QString &start, std::initializer_list<std::pair<int, PlanCell>> cells)
{
    Plan plan;
    plan.startPage = start;
    for (const auto &[i, c] : cells)
        plan.cells[i] = c;
    return plan;
}

QString link(const QString &text, const QString &target)
{
    return u"<linktext>"_s + text + u"</linktext><linkto>"_s + target + u"</linkto>"_s;
}

const std::initializer_list<PlanDirection> AllFour = {PlanNorth, PlanSouth, PlanEast, PlanWest};

} // namespace

class TestPlan : public QObject
{
    Q_OBJECT

private slots:
    void startPage_data();
    void startPage();
    void insertWritesTheBlock_data();
    void insertWritesTheBlock();
    void emptyNavigationTextBlocksInsert();
    void question();
    void labels_data();
    void labels();
    void planFileBytesOfTheDefaultPlan();
    void planFileRoundTrip();
    void incompletePlanFiles_data();
    void incompletePlanFiles();
    void planFileErrorsNameTheFile();
};

void TestPlan::startPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");  // 0: out of range

    QTest::newRow("002") << u"002"_s << 2;
    QTest::newRow("1") << u"1"_s << 1;
    QTest::newRow("950") << u"950"_s << 950;
    QTest::newRow("950.4 rounds down") << u"950.4"_s << 950;
    QTest::newRow("2.5 rounds to even") << u"2.5"_s << 2;
    QTest::newRow("951") << u"951"_s << 0;
    QTest::newRow("0") << u"0"_s << 0;
    QTest::newRow("-5") << u"-5"_s << 0;
    QTest::newRow("not a number") << u"abc"_s << 0;
    QTest::newRow("beyond 16 bits") << u"9e99"_s << 0;
}

void TestPlan::startPage()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QCOMPARE(planStartPage(text).value_or(0), page);
}

void TestPlan::insertWritesTheBlock_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("record");

    QTest::newRow("default plan, cell 0 with every flag")
        << planFrom(u"002"_s, {{0, cell(u"Hall"_s, AllFour)}}) << 2
        << u"<text>Hall</text><note>Hall</note><link>"_s + link(u"West"_s, u"001"_s) + link(u"North"_s, u"001"_s)
               + link(u"East"_s, u"003"_s) + link(u"South"_s, u"007"_s) + u"</link>"_s;
    QTest::newRow("East and South only")
        << planFrom(u"002"_s, {{0, cell(u"Hall"_s, {PlanSouth, PlanEast})}}) << 2
        << u"<text>Hall</text><note>Hall</note><link>"_s + link(u"East"_s, u"003"_s) + link(u"South"_s, u"007"_s)
               + u"</link>"_s;
    QTest::newRow("s = 1: West from page 1 leads to page 1")
        << planFrom(u"1"_s, {{0, cell(u"A"_s, {PlanWest})}}) << 1
        << u"<text>A</text><note>A</note><link>"_s + link(u"West"_s, u"001"_s) + u"</link>"_s;
    QTest::newRow("s = 1: North from page 6 leads to page 1")
        << planFrom(u"1"_s, {{5, cell(u"F"_s, {PlanNorth})}}) << 6
        << u"<text>F</text><note>F</note><link>"_s + link(u"North"_s, u"001"_s) + u"</link>"_s;
    QTest::newRow("s = 950: South of the bottom row")
        << planFrom(u"950"_s, {{24, cell(u"End"_s, {PlanSouth, PlanEast})}}) << 974
        << u"<text>End</text><note>End</note><link>"_s + link(u"East"_s, u"975"_s) + link(u"South"_s, u"979"_s)
               + u"</link>"_s;
    QTest::newRow("spaces only: empty page, flags ignored") << planFrom(u"2"_s, {{3, cell(u"   "_s, AllFour)}}) << 5
                                                           << QString();
    const QString eighty = u"Line one\r\n"_s + QString(70, u'x');
    QTest::newRow("80 characters: the note keeps 50, line break included")
        << planFrom(u"2"_s, {{1, cell(u"  "_s + eighty + u" "_s)}}) << 3
        << u"<text>"_s + eighty + u"</text><note>"_s + eighty.left(50) + u"</note>"_s;
    Plan up = planFrom(u"10"_s, {{7, cell(u"Cave"_s, {PlanNorth})}});
    up.navigation[PlanNorth] = u" Up "_s;
    QTest::newRow("navigation text trimmed") << up << 17
                                             << u"<text>Cave</text><note>Cave</note><link>"_s + link(u"Up"_s, u"012"_s)
                                                    + u"</link>"_s;
}

void TestPlan::insertWritesTheBlock()
{
    QFETCH(Plan, plan);
    QFETCH(int, page);
    QFETCH(QString, record);
    const PlanPages pages = InsertPlan(plan);
    QVERIFY(pages.ok());
    QCOMPARE(pages.records.size(), PlanCells);
    for (int i = 0; i < PlanCells; ++i)
        QCOMPARE(pages.records[i], pages.firstPage + i == page ? record : QString());
}

void TestPlan::emptyNavigationTextBlocksInsert()
{
    Plan plan = planFrom(u"2"_s, {{0, cell(u"Hall"_s, {PlanEast})}});
    plan.navigation[PlanWest] = u"  "_s;  // no cell asks for West, and still nothing is written
    const PlanPages pages = InsertPlan(plan);
    QCOMPARE(pages.refusal, PlanPages::Refusal::EmptyNavigationText);
    QVERIFY(pages.records.isEmpty());
    QCOMPARE(InsertPlan(planFrom(u"951"_s, {})).refusal, PlanPages::Refusal::StartPageOutOfRange);
}

void TestPlan::question()
{
    QCOMPARE(planOverwriteQuestion(2), u"Overwrite pages 2 to 26?    "_s);
}

void TestPlan::labels_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("signKept");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("010") << u"010"_s << true << u"010"_s << u"034"_s;
    QTest::newRow("990 reaches four digits") << u"990"_s << false << u"990"_s << u"1014"_s;
    QTest::newRow("typed -7 shows as 7") << u"-7"_s << false << u"007"_s << u"031"_s;
    QTest::newRow("a loaded -7 keeps its sign") << u"-7"_s << true << u"-007"_s << u"017"_s;
    QTest::newRow("not a number") << u"x"_s << false << u"000"_s << u"024"_s;
    QTest::newRow("beyond 16 bits shows nothing") << u"9e99"_s << false << QString() << QString();
}

void TestPlan::labels()
{
    QFETCH(QString, start);
    QFETCH(bool, signKept);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const auto labels = planLabels(start, signKept ? PlanLabelSign::Kept : PlanLabelSign::Dropped);
    QCOMPARE(labels.front(), first);
    QCOMPARE(labels.back(), last);
}

void TestPlan::planFileBytesOfTheDefaultPlan()
{
    Plan plan;
    plan.startPage = u" 002 "_s;
    plan.cells[0] = cell(u"Two\r\nlines "_s, {PlanWest, PlanNorth});
    const QList<QByteArray> lines = planFileBytes(plan).split('\n');
    QCOMPARE(lines.size(), PlanFileLines + 1);  // every line ends with CR LF, the last included
    QVERIFY(lines.last().isEmpty());
    const QList<QByteArray> head = lines.mid(0, 10);
    QCOMPARE(head, (QList<QByteArray>{"002\r", "North\r", "South\r", "East\r", "West\r", "Two<p>lines\r", " 1 \r",
                                       " 0 \r", " 0 \r", " 1 \r"}));
    QCOMPARE(lines[10], QByteArray("\r"));  // cell 1: empty text
}

void TestPlan::planFileRoundTrip()
{
    Plan plan;
    plan.startPage = u"123"_s;
    plan.navigation = {u"Up"_s, u"Down"_s, u"Right"_s, u"Caf\u00e9"_s};
    for (int i = 0; i < PlanCells; ++i)
        plan.cells[i] = cell(u"Cell %1\r\nsecond line"_s.arg(i), AllFour);
    plan.cells[4] = cell(u"Keeps <p> as a break"_s, {PlanSouth});
    const PlanFileContent read = readPlanFileBytes(planFileBytes(plan));
    QVERIFY(read.complete);
    Plan expected = plan;
    expected.cells[4].text = u"Keeps \r\n as a break"_s;  // nothing else is escaped
    QCOMPARE(read.plan, expected);
    QCOMPARE(read.labels.front(), u"123"_s);
}

void TestPlan::incompletePlanFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("northOfCell0");

    Plan ticked;
    ticked.cells[0] = cell(u"A"_s, AllFour);
    const QByteArray whole = planFileBytes(ticked);
    QTest::newRow("cut after cell 0") << whole.left(whole.indexOf("A\r\n") + 3 + 4 * 5) << true;
    QTest::newRow("only the start page") << QByteArray("002\r\n") << false;
    QByteArray two = whole;
    two.replace(whole.indexOf(" 1 \r\n", whole.indexOf("A\r\n")) + 15, 5, " 2 \r\n");  // North flag of cell 0
    QTest::newRow("a flag of 2 is unticked") << two << false;
    QByteArray word = whole;
    word.replace(whole.indexOf(" 1 \r\n", whole.indexOf("A\r\n")) + 15, 5, " x \r\n");
    QTest::newRow("a flag that is no number is unticked") << word << false;
}

void TestPlan::incompletePlanFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, northOfCell0);
    const PlanFileContent read = readPlanFileBytes(bytes);
    QVERIFY(!read.complete);
    QCOMPARE(read.plan.cells[0].links[PlanNorth], northOfCell0);
    QCOMPARE(read.plan.cells[24], PlanCell{});
}

void TestPlan::planFileErrorsNameTheFile()
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"gone.pln"_s);
    const Result<PlanFileContent> read = loadPlanFile(missing);
    QVERIFY(!read.ok());
    QCOMPARE(read.error().fileName, missing);

    const QString path = folder.filePath(u"maze.pln"_s);
    QVERIFY(savePlanFile(path, Plan{}).ok());
    const Result<PlanFileContent> loaded = loadPlanFile(path);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value().plan, Plan{});
    QVERIFY(!savePlanFile(folder.filePath(u"no/such/folder.pln"_s), Plan{}).ok());
}

QTEST_APPLESS_MAIN(TestPlan)
#include "tst_plan.moc"
