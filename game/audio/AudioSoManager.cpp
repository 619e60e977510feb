/*
 * Turns a clip id and a table name into a clip and hands it to the audio player. Play, stop and
 * length requests all go through GetAudioClipByIdAsync, which gives null when the table is
 * missing, and each then logs a warning and ends without reaching the player. The level setters
 * skip that lookup and act on the player directly. The single instance is loaded on first use.
 */
#include "game/audio/AudioSoManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/so/AudioSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "studio/audio/AudioPlayer.h"
#include "studio/common/LoadSource.h"

using Kelu::Audio::AudioPlayer;

AudioSoManager& AudioSoManager::Instance() {
    if (!instance) Setup();
    return *instance;
}

void AudioSoManager::Setup() {
    // A reset drops the instance, so the next call to Instance loads the asset again.
    engine::Engine::AddResetHook("AudioSoManager", [] { instance.reset(); });
    instance = Kelu::Common::LoadSource::LoadObject<AudioSoManager>(AssetName);
    if (!instance) {
        const std::string message = "[AudioSoManager] \"" + AssetName + "\" is not in the resource folder.";
        engine::Debug::LogError(message);
        // The instance is still null here, so a later call to Instance tries the load again.
        throw engine::NullReferenceException(message);
    }
}

engine::Task<std::shared_ptr<AudioSO>> AudioSoManager::LoadAudioByNameAsync(std::string name) {
    return Kelu::Common::AssetManagement::AssetProvider::LoadAudioByChapterAsync(name);
}

engine::Task<std::shared_ptr<engine::AudioClip>> AudioSoManager::GetAudioClipByIdAsync(int id,
                                                                                       std::string name) {
    auto table = co_await LoadAudioByNameAsync(name);
    if (!table) co_return nullptr;
    co_return table->GetAudioClipById(id, false);
}

void AudioSoManager::PlaySoundById(int id, std::string name, bool loop) {
    // The caller gets no task back and cannot tell when, or whether, the clip started. The name is
    // moved into the task's own parameter, so it outlives this call while the table loads.
    PlaySoundAsync(id, std::move(name), loop).Forget();
}

void AudioSoManager::PlayMusicById(int id, std::string name, bool loop) {
    PlayMusicAsync(id, std::move(name), loop).Forget();
}

void AudioSoManager::StopSoundsById(int id, std::string name) {
    StopSoundsAsync(id, std::move(name)).Forget();
}

engine::Task<> AudioSoManager::PlaySoundAsync(int id, std::string name, bool loop) {
    auto clip = co_await GetAudioClipByIdAsync(id, name);
    if (!clip) {
        engine::Debug::LogWarning(
            engine::Debug::Format("Audio clip with id {0} for chapter {1} failed to load.", id, name));
        co_return;
    }
    AudioPlayer::Instance().PlaySound(clip, loop);
}

engine::Task<> AudioSoManager::PlayMusicAsync(int id, std::string name, bool loop) {
    auto clip = co_await GetAudioClipByIdAsync(id, name);
    if (!clip) {
        engine::Debug::LogWarning(
            engine::Debug::Format("Audio clip with id {0} for list {1} failed to load.", id, name));
        co_return;
    }
    AudioPlayer::Instance().PlayMusic(clip, loop);
}

engine::Task<> AudioSoManager::StopSoundsAsync(int id, std::string name) {
    auto clip = co_await GetAudioClipByIdAsync(id, name);
    if (!clip) {
        engine::Debug::LogWarning(
            engine::Debug::Format("Audio clip with id {0} for list {1} failed to load.", id, name));
        co_return;
    }
    // The player is told which clip to stop, so stopping needs the same id and name as playing
    // did.
    AudioPlayer::Instance().StopSound(clip);
}

engine::Task<float> AudioSoManager::GetAudioLengthAsync(int id, std::string name) {
    auto clip = co_await GetAudioClipByIdAsync(id, name);
    if (!clip) {
        engine::Debug::LogWarning(
            engine::Debug::Format("Audio clip with id {0} for chapter {1} failed to load.", id, name));
        co_return 0.0f;
    }
    co_return clip->Length();
}

void AudioSoManager::StopMusics(bool isStop) {
    // Only the volume changes: true gives -10 dB, false -80 dB.
    AudioPlayer::Instance().ChangeMusicVol(isStop ? MusicOnDb : OffDb);
}

void AudioSoManager::StopSounds(bool isStop) {
    AudioPlayer::Instance().ChangeSoundVol(isStop ? SoundOnDb : OffDb);
}
