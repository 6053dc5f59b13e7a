#include "store/LiveSettings.h"

#include <filesystem>

#include "store/ListFile.h"

namespace store {

LiveSettings::LiveSettings() : planets(builtInPlanets()) {}

void LiveSettings::setRootBox(bool checked) {
    rootBox = checked;
    rootSwitch = checked ? std::string(RootOnCaption) : std::string();
}

Status loadLiveSettings(const SettingsList& settings, const Folder& program, LiveSettings& live) {
    bool box = settings.line(SettingsLine::RootSwitch) == RootOnCaption;
    if (box != live.rootBox)
        live.setRootBox(box);
    live.signatures = settings.flag(SettingsLine::Signatures);
    live.linkLimitSwitch = settings.flag(SettingsLine::LinkLimitSwitch);
    live.wordAsPhrase = settings.flag(SettingsLine::WordAsPhrase);
    live.vowelReplacement = settings.flag(SettingsLine::VowelReplacement);
    live.anagram = settings.flag(SettingsLine::Anagram);
    live.linkLimit = settings.line(SettingsLine::LinkLimit);
    live.letters = settings.flag(SettingsLine::Letters);

    live.exceptionWords.clear();
    auto words = loadListFile(program.file(ExceptionWordListFile));
    live.exceptionFileIntact = words || words.error().kind == ErrorKind::Missing;
    if (!words) {
        std::error_code ec;
        live.planetFileIntact = !std::filesystem::exists(program.file(PlanetListFile), ec);
        return words.error();
    }
    live.exceptionWords = std::move(words.value());
    sortList(live.exceptionWords);

    auto planets = loadListFile(program.file(PlanetListFile));
    live.planets.clear();
    live.planetFileIntact = planets || planets.error().kind == ErrorKind::Missing;
    if (!planets)
        return planets.error();
    live.planets = std::move(planets.value());
    return success();
}

Status storeLiveSettings(LiveSettings& live, SettingsList& settings, const Folder& program,
                         const Medium& medium) {
    if (live.linkLimit.empty())
        live.linkLimit = std::string(DefaultLinkLimit);
    if (medium.readOnly())
        return success();
    settings.setLine(SettingsLine::RootSwitch,
                     live.rootBox ? std::string(RootOnCaption) : std::string());
    settings.setFlag(SettingsLine::Signatures, live.signatures);
    settings.setFlag(SettingsLine::LinkLimitSwitch, live.linkLimitSwitch);
    settings.setFlag(SettingsLine::WordAsPhrase, live.wordAsPhrase);
    settings.setFlag(SettingsLine::VowelReplacement, live.vowelReplacement);
    settings.setFlag(SettingsLine::Anagram, live.anagram);
    settings.setLine(SettingsLine::LinkLimit, live.linkLimit);
    settings.setFlag(SettingsLine::Letters, live.letters);
    if (live.exceptionFileIntact) {
        if (auto s = saveListFile(program.file(ExceptionWordListFile), live.exceptionWords); !s)
            return s;
    }
    if (!live.planetFileIntact)
        return success();
    return saveListFile(program.file(PlanetListFile), live.planets);
}

Result<LiveSettings> liveSettingsFromStoredCopy(const SettingsList& settings,
                                                const Folder& program) {
    LiveSettings live;
    live.rootSwitch = settings.line(SettingsLine::RootSwitch);
    if (auto s = loadLiveSettings(settings, program, live); !s)
        return s.error();
    return live;
}

}  // namespace store
