#pragma once

#include "planner/plan.h"
#include "platform/filelistrows.h"
#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velmora {

// A plan file ("Maze.pln" in the program folder): 130 lines ended by CR LF. Line 1 the start page text, lines
// 2 to 5 the North, South, East and West texts, then for each cell its text (line breaks as "<p>") and its
// West, East, South and North flags, each " 1 " or " 0 ".
inline constexpr int PlanFileLines = 130;

struct ProgramState;

// The plan files of the program folder, as the plan dialogs list them.
FileListSpec planFileList(const ProgramState &state);

QByteArray planFileBytes(const Plan &plan);

struct PlanFileContent
{
    Plan plan;
    std::array<QString, PlanCells> labels;  // the cell labels a loaded plan sets
    bool complete = true;  // false when lines were missing or a flag line was not 0 or 1
};

// Missing lines read as empty texts and unticked flags, as does a flag line that is not 0 or 1.
PlanFileContent readPlanFileBytes(QByteArrayView bytes);

Result<PlanFileContent> loadPlanFile(const QString &path);
// Creates or replaces the file; a failed write leaves an old file whole.
Result<void> savePlanFile(const QString &path, const Plan &plan);

} // namespace velmora
