#include "benchfixture.h"

#include "model/numbers.h"
#include "model/programstate.h"
#include "model/projectfile.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

void fillFullProject(ProgramState &state)
{
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        state.MusicSlots[slot] = u"<song>Song %1</song><album>Album, \"%1\"</album><artist>Artist %1</artist>"
                                 "<notes>live take</notes>"_s.arg(slot);
    }
    for (int page = FirstPage; page <= LastPage; ++page) {
        QString text;
        text.reserve(3100);
        int line = 0;
        while (text.size() < 3000) {
            text += u"Line %1 of page %2: the path climbs past <the old mill> and, after a gate, "
                    "turns left towards the river.\r\n"_s.arg(++line).arg(page);
        }
        QString links;
        for (int link = 1; link <= 49; ++link) {
            const QString target = link % 7 == 0 ? u"M%1"_s.arg(link) : pageNumberText((page + link) % 999 + 1);
            links += u"<linktext>Link %1</linktext><linkto>"_s.arg(link) + target + u"</linkto>"_s;
        }
        state.Pages[page] = u"<title>Page %1</title><note>note %1</note><text>"_s.arg(page) + text
                            + u"</text><link>"_s + links + u"</link><music>Listen</music><music>M%1</music>"_s
                                                                   .arg(page % 100 + 1);
    }
}

void saveFullProject(ProgramState &state)
{
    state.ProjectFile = u"Full.dat"_s;
    fillFullProject(state);
    if (!SaveDoc(state))
        qFatal("cannot write the benchmark project");
}

} // namespace velmora::bench
