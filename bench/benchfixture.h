#pragma once

#include <QStringList>

namespace velmora {
struct ProgramState;
}

namespace velmora::bench {

// A full project: 999 pages, each with a multi-line text of about 3,000 characters, 49 links and a music
// link, and 100 music slots.
void fillFullProject(ProgramState &state);

// The same, saved as "Full.dat" in the state's program folder, which becomes the open project.
void saveFullProject(ProgramState &state);

} // namespace velmora::bench
