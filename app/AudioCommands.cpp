// The driver's hands on the sound: `sound LIST ID` and `music LIST ID` play a clip of a sound table
// through the game's sound catalogue, as a screen would, and `volume sound|music on|off` sets a
// channel's level as the settings popup does. With --audio-out a script can then check what was heard.
#include "app/DriverCommands.h"

#include "game/audio/AudioSoManager.h"

#include <charconv>

namespace app {

namespace {

bool ParseClip(const std::string& name, const std::vector<std::string>& args, int& id, std::string& error) {
    const std::string& text = args.size() == 2 ? args[1] : "";
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (args.size() == 2 && !text.empty() && ec == std::errc() && end == text.data() + text.size() && id >= 0)
        return true;
    error = name + " needs a table name (a chapter number or Others) and a clip id, 0 or more";
    return false;
}

bool Sound(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    int id = 0;
    if (!ParseClip("sound", args, id, error)) return false;
    AudioSoManager::Instance().PlaySoundById(id, args[0]);
    return true;
}

bool Music(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    int id = 0;
    if (!ParseClip("music", args, id, error)) return false;
    AudioSoManager::Instance().PlayMusicById(id, args[0]);
    return true;
}

bool Volume(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    bool channelOk = args.size() == 2 && (args[0] == "sound" || args[0] == "music");
    if (!channelOk || (args[1] != "on" && args[1] != "off")) {
        error = "volume needs sound or music, then on or off";
        return false;
    }
    bool on = args[1] == "on";
    if (args[0] == "sound")
        AudioSoManager::Instance().StopSounds(on);
    else
        AudioSoManager::Instance().StopMusics(on);
    return true;
}

} // namespace

const DriverModule audioCommands([] {
    RegisterDriverCommand("sound", Sound);
    RegisterDriverCommand("music", Music);
    RegisterDriverCommand("volume", Volume);
});

} // namespace app
