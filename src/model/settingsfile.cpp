#include "model/settingsfile.h"

#include "model/numbers.h"
#include "model/programstate.h"
#include "platform/textfile.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

QStringList defaultSettings()
{
    QStringList settings(SettingsCount + 1);
    settings[1] = u"&H000000&"_s;
    settings[2] = u"&H000000&"_s;
    settings[3] = u"&H800000&"_s;
    settings[4] = u"&H000080&"_s;
    settings[SkinsLine] = u"1"_s;
    return settings;
}

QStringList parseSettings(QStringView text)
{
    QStringList settings(SettingsCount + 1);
    const QList<QStringView> lines = splitLines(text);
    for (int i = 1; i <= SettingsCount && i <= lines.size(); ++i) {
        QStringView line = lines[i - 1];
        while (line.startsWith(u' '))
            line = line.sliced(1);
        settings[i] = line.toString();
    }
    return settings;
}

QString settingsText(const QStringList &settings)
{
    QString text;
    for (int i = 1; i <= SettingsCount; ++i) {
        if (i < settings.size())
            text += settings[i];
        text += u"\r\n"_s;
    }
    return text;
}

bool skinsEnabledFrom(QStringView value)
{
    return leadingNumber(value) != 0;
}

Result<void> LoadIni(ProgramState &state)
{
    const QString path = state.inProgramFolder(QString::fromUtf16(SettingsFileName));
    if (!QFileInfo::exists(path)) {
        Result<void> made = MakeIni(state);
        if (!made)
            return made;
    }
    const Result<QString> text = readTextFile(path, MaxSettingsFileBytes);
    if (!text) {
        state.Settings = defaultSettings();
        state.SkinsEnabled = true;
        return text.error();
    }
    state.Settings = parseSettings(text.value());
    state.SkinsEnabled = skinsEnabledFrom(state.Settings[SkinsLine]);
    return {};
}

Result<void> MakeIni(ProgramState &state)
{
    state.Settings = defaultSettings();
    state.SkinsEnabled = true;
    return SaveIni(state);
}

Result<void> SaveIni(ProgramState &state)
{
    state.Settings.resize(SettingsCount + 1);
    state.Settings[SkinsLine] = state.SkinsEnabled ? u"1"_s : u"0"_s;
    return writeTextFile(state.inProgramFolder(QString::fromUtf16(SettingsFileName)), settingsText(state.Settings),
                         FlushToDisk::Yes);
}

SkinPictureUpdate skinPictureUpdate(bool skinsEnabled, bool fileExists, SkinRuleMoment moment)
{
    if (!skinsEnabled)
        return SkinPictureUpdate::Clear;
    if (fileExists)
        return SkinPictureUpdate::Load;
    return moment == SkinRuleMoment::StartUp ? SkinPictureUpdate::Clear : SkinPictureUpdate::Keep;
}

} // namespace velmora
