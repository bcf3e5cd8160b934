// The settings file reader and writer against the plain transcription of its rules. The input is the file;
// after it is read and written back, a second read gives the same settings.

#include "fuzzsupport.h"

#include "literalrecord.h"
#include "literalsettings.h"

#include "model/programstate.h"
#include "model/settingsfile.h"

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QString::fromUtf16(SettingsFileName);
    fuzz::writeScratchFile(name, file);
    ProgramState state(fuzz::scratchFolder());
    fuzz::require(LoadIni(state).ok(), "the file reads");
    const test::LiteralSettings expected = test::literalReadSettings(test::literalDecode(file));
    fuzz::require(state.Settings == expected.settings, "settings");
    fuzz::require(state.SkinsEnabled == expected.skinsEnabled, "skins");

    state.SkinsEnabled = size % 2 == 0;
    fuzz::require(SaveIni(state).ok(), "the file is written");
    fuzz::require(fuzz::readScratchFile(name) == test::literalSettingsBytes(expected.settings, state.SkinsEnabled),
                  "written bytes");
    ProgramState again(fuzz::scratchFolder());
    fuzz::require(LoadIni(again).ok() && again.Settings == state.Settings && again.SkinsEnabled == state.SkinsEnabled,
                  "read back");
    return 0;
}
