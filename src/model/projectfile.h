#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

struct ProgramState;

// The project file: one line per music slot in use, one empty line, one line per page, each line
// " <index> ,<record>" ended by CR LF, line breaks inside page records written as "<p>".

// The whole content of the project file for these pages (1 to 999) and slots (1 to 100), encoded.
QByteArray projectFileBytes(const QStringList &pages, const QStringList &musicSlots);

struct IndexedRecord
{
    int index = 0;
    QString record;
};

struct ProjectFileContents
{
    QList<IndexedRecord> musicSlots;  // in file order; a later line for the same index wins
    QList<IndexedRecord> pages;
    int leftOutLines = 0;             // lines without a comma, or whose index is not a number in range
};

// Takes a project file one line at a time (without its CR LF).
class ProjectFileParser
{
public:
    void takeLine(QByteArrayView line);
    const ProjectFileContents &contents() const { return m_contents; }

private:
    ProjectFileContents m_contents;
    bool m_inMusic = true;
};

// Stores what a file names into the state's Pages and MusicSlots; entries it does not name keep their value.
void applyProjectFile(const ProjectFileContents &contents, ProgramState &state);

// Writes the open project to ProjectFile in the program folder, replacing it whole or not at all.
Result<void> SaveDoc(const ProgramState &state);

// Reads ProjectFile from the program folder into Pages and MusicSlots and returns how many lines were left
// out. On a failure nothing in memory changes.
Result<int> LoadDocFile(ProgramState &state);

} // namespace velmora
