#include "benchfixture.h"
#include "benchtiming.h"

#include "model/programstate.h"
#include "notes/projectcheck.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora::bench {

void checkFigures()
{
    ProgramState state(QString{});
    fillFullProject(state);
    qsizetype findings = 0;
    const double ms = medianMs(21, [&] { findings = checkProject(state.Pages, state.MusicSlots, {}, u"Full").size(); });
    // The full project has findings on every page; a check that found none would have measured nothing.
    if (findings == 0)
        qFatal("the check of the benchmark project found nothing");
    report("check_full_ms", ms);
}

} // namespace velmora::bench
