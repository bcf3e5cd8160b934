#include "planner/planfile.h"

#include "model/programstate.h"
#include "model/texttrim.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

// The flags in the order a plan file holds them.
constexpr PlanDirection FileFlagOrder[] = {PlanWest, PlanEast, PlanSouth, PlanNorth};

} // namespace

FileListSpec planFileList(const ProgramState &state)
{
    return {u" Planner files:"_s, state.programFolder, u"*.pln"_s};
}

QByteArray planFileBytes(const Plan &plan)
{
    QString text;
    const auto addLine = [&text](QStringView line) { text.append(line).append(u"\r\n"); };
    addLine(trimSpaces(plan.startPage));
    for (const QString &navigation : plan.navigation)
        addLine(trimSpaces(navigation));
    for (const PlanCell &cell : plan.cells) {
        addLine(trimSpaces(cell.text).toString().replace(u"\r\n"_s, u"<p>"_s));
        for (const PlanDirection direction : FileFlagOrder)
            addLine(cell.links[direction] ? u" 1 " : u" 0 ");
    }
    return encodeWindows1252(text);
}

PlanFileContent readPlanFileBytes(QByteArrayView bytes)
{
    const QString text = decodeWindows1252(bytes);
    const QList<QStringView> lines = splitLines(text);
    PlanFileContent content;
    content.complete = lines.size() >= PlanFileLines;
    qsizetype next = 0;
    const auto nextLine = [&] { return next < lines.size() ? lines[next++].toString() : QString(); };

    content.plan.startPage = nextLine();
    for (QString &navigation : content.plan.navigation)
        navigation = nextLine();
    content.labels = planLabels(content.plan.startPage, PlanLabelSign::Kept);
    for (PlanCell &cell : content.plan.cells) {
        cell.text = nextLine().replace(u"<p>"_s, u"\r\n"_s);
        for (const PlanDirection direction : FileFlagOrder) {
            bool isNumber = false;
            const int flag = trimSpaces(nextLine()).toInt(&isNumber);
            if (!isNumber || (flag != 0 && flag != 1))
                content.complete = false;
            cell.links[direction] = isNumber && flag == 1;
        }
    }
    return content;
}

Result<PlanFileContent> loadPlanFile(const QString &path)
{
    const Result<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return bytes.error();
    return readPlanFileBytes(bytes.value());
}

Result<void> savePlanFile(const QString &path, const Plan &plan)
{
    return writeFileBytes(path, planFileBytes(plan));
}

} // namespace velmora
