/*
 * Turns JSON clip tables into loaded audio and looks clips up by column and id. Parse reads each
 * WAV file while the table is being built, so a lookup later is only two index checks and touches
 * no file. The column is chosen at the moment of the call, so a change of the language setting
 * shows in the next lookup.
 */
#include "game/core/so/AudioSO.h"

#include "engine/core/Log.h"
#include "engine/data/OutsideText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/data/DataManager.h"

#include <filesystem>

namespace {

// A voice line or a piece of music is a few megabytes of PCM at most.
constexpr size_t MaxClipBytes = 64 * 1024 * 1024;

} // namespace

std::shared_ptr<engine::AudioClip> AudioByLanguage::GetAudioClipById(int id) const {
    // The size is cast to int so that both comparisons are signed. With three clips, ids 0 to 2
    // pass and 3 is refused; an empty column refuses 0 as well.
    if (id < 0 || id >= static_cast<int>(AudioClips.size())) {
        engine::Debug::LogWarning(engine::Debug::Format("[AudioSO] There is no audio clip with id {0}.", id));
        return nullptr;
    }
    return AudioClips[id];
}

std::shared_ptr<engine::AudioClip> AudioSO::GetAudioClipById(int id, bool isSoundEffect) const {
    int column =
        isSoundEffect ? 0 : Kelu::BinaryData::DataManager::Instance().LocalData().SettingData().LanguageId;
    if (column < 0 || column >= static_cast<int>(clipList.size())) {
        engine::Debug::LogWarning(
            engine::Debug::Format("[AudioSO] {0} has no language column {1}.", Name(), column));
        return nullptr;
    }
    return clipList[column].GetAudioClipById(id);
}

std::shared_ptr<AudioSO> AudioSO::Parse(const Kelu::Common::ContentNode& data) {
    auto table = std::make_shared<AudioSO>();
    for (const auto& column : data["clipList"].Items()) {
        // This reference into clipList holds only until the next emplace_back, so a column is
        // filled completely before another is added.
        AudioByLanguage& language = table->clipList.emplace_back();
        for (const auto& slot : column["AudioClips"].Items()) {
            // An empty slot still takes its place, because a clip's id is its position: leaving it
            // out would shift every later id down by one.
            if (slot.IsNull()) {
                language.AudioClips.push_back(nullptr);
                continue;
            }
            std::string path = slot.String();
            // The path comes from the content: it is read beneath the content folder and nowhere else.
            auto file = engine::Files::ReadBeneath(engine::Application::ContentPath(), path, MaxClipBytes);
            // Starts as the file read's reason, so the message below has a cause even when there
            // were no bytes to hand to ReadWav.
            std::string error = file.reason;
            auto clip = file ? engine::AudioClip::ReadWav(std::filesystem::path(path).stem().string(),
                                                          file.bytes, error)
                             : nullptr;
            if (!clip)
                slot.Fail("the clip " + engine::OutsideText::Quote(path) + " cannot be read: " + error);
            language.AudioClips.push_back(std::move(clip));
        }
    }
    return table;
}
