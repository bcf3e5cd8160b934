#include "planner/plan.h"

#include "model/numbers.h"
#include "model/texttrim.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

std::optional<int> planStartPage(QStringView startText)
{
    const std::optional<qint16> start = leadingInt16(startText);
    if (!start || *start < FirstPlanPage || *start > PlanLastStartPage)
        return std::nullopt;
    return *start;
}

std::array<QString, PlanCells> planLabels(QStringView startText, PlanLabelSign sign)
{
    std::array<QString, PlanCells> labels;
    double value = leadingNumber(startText);
    if (sign == PlanLabelSign::Dropped)
        value = std::fabs(value);
    const std::optional<qint16> start = roundToInt16(value);
    if (!start)
        return labels;
    for (int i = 0; i < PlanCells; ++i)
        labels[i] = pageNumberText(*start + i);
    return labels;
}

namespace {

void appendLink(QString &entries, QStringView text, int target)
{
    entries.append(u"<linktext>").append(text).append(u"</linktext><linkto>");
    entries.append(pageNumberText(std::max(1, target))).append(u"</linkto>");
}

QString cellRecord(const PlanCell &cell, int page, const std::array<QStringView, PlanDirections> &navigation)
{
    const QStringView text = trimSpaces(cell.text);
    if (text.isEmpty())
        return {};
    QString record;
    record.append(u"<text>").append(text).append(u"</text><note>").append(text.left(50)).append(u"</note>");

    // The links stand in this order whatever order the planner shows the directions in.
    struct Neighbour { PlanDirection direction; int offset; };
    constexpr Neighbour neighbours[] = {{PlanWest, -1}, {PlanNorth, -PlanColumns}, {PlanEast, 1}, {PlanSouth, PlanColumns}};
    QString entries;
    for (const Neighbour &neighbour : neighbours) {
        if (cell.links[neighbour.direction])
            appendLink(entries, navigation[neighbour.direction], page + neighbour.offset);
    }
    if (!entries.isEmpty())
        record += u"<link>"_s + entries + u"</link>"_s;
    return record;
}

} // namespace

PlanPages InsertPlan(const Plan &plan)
{
    PlanPages pages;
    const std::optional<int> start = planStartPage(plan.startPage);
    if (!start) {
        pages.refusal = PlanPages::Refusal::StartPageOutOfRange;
        return pages;
    }
    std::array<QStringView, PlanDirections> navigation;
    for (int d = 0; d < PlanDirections; ++d) {
        navigation[d] = trimSpaces(plan.navigation[d]);
        // An empty text blocks Insert even when no cell asks for that direction.
        if (navigation[d].isEmpty()) {
            pages.refusal = PlanPages::Refusal::EmptyNavigationText;
            return pages;
        }
    }
    pages.firstPage = *start;
    pages.records.reserve(PlanCells);
    for (int i = 0; i < PlanCells; ++i)
        pages.records.append(cellRecord(plan.cells[i], *start + i, navigation));
    return pages;
}

QString planOverwriteQuestion(int firstPage)
{
    return u"Overwrite pages %1 to %2?    "_s.arg(firstPage).arg(firstPage + PlanCells - 1);
}

} // namespace velmora
