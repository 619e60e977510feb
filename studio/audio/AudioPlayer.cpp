/*
 * Plays clips on a pool of audio sources, split into a sound and a music channel. Play takes an
 * idle voice, lists it under its channel and starts it; a voice that is stopped, or whose clip
 * length has passed, leaves that list and goes back to the pool through RemoveAudio. An idle voice
 * is thus in listAvailableAud and a busy one in its channel's list. Stopping a voice cancels its
 * wait, so onDone is called only when a clip that does not loop reaches its end.
 */
#include "studio/audio/AudioPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "studio/common/DDOL.h"
#include "studio/common/DelayCallMaster.h"
#include "studio/common/LoadSource.h"
#include "studio/loadscene/LoadSceneManager.h"

#include <algorithm>

namespace Kelu::Audio {
namespace {

// Logged before the throw, so the message is in the log even where a caller catches the exception.
[[noreturn]] void Fail(const std::string& message) {
    engine::Debug::LogError(message);
    throw engine::NullReferenceException(message);
}

[[noreturn]] void Missing(const std::string& name) {
    Fail("[AudioPlayer] \"" + name + "\" is not in the resource folder.");
}

} // namespace

AudioPlayer& AudioPlayer::Instance() {
    if (!instance) Setup();
    return *instance;
}

// The instance is assigned only after every lookup has succeeded, so a failed setup throws and the
// next Instance call tries again.
void AudioPlayer::Setup() {
    engine::Engine::AddResetHook("Kelu.Audio.AudioPlayer", [] { instance.reset(); });
    auto tmpl = Common::LoadSource::LoadObject<engine::Template>(TemplateName);
    if (!tmpl) Missing(TemplateName);
    auto settings = Common::LoadSource::LoadObject<AudioSetting>(AudioSetting::AssetName);
    if (!settings) Missing(AudioSetting::AssetName);
    auto* player = tmpl->Instantiate<AudioPlayer>(Common::DDOL::Instance().GetTransform());
    if (!player) Fail("[AudioPlayer] The root of \"" + TemplateName + "\" carries no AudioPlayer.");
    // The settings go in before the scene listener is added, because OnBeforeExitScene reads them
    // without a check.
    player->setting = std::move(settings);
    instance = player;
    Common::LoadSceneManager::BeforeExitScene.Add(
        engine::Delegate<void()>::Bind<&AudioPlayer::OnBeforeExitScene>(player));
}

void AudioPlayer::PlaySound(const Clip& audioClip, bool loop, bool stopAllSound, std::function<void()> onDone,
                            bool ignoreIfPlaying, bool canStackPlay) {
    Play(Sound, audioClip, loop, stopAllSound, std::move(onDone), ignoreIfPlaying, canStackPlay);
}

void AudioPlayer::PlayMusic(const Clip& audioClip, bool loop, bool stopAllMusic, std::function<void()> onDone,
                            bool ignoreIfPlaying, bool canStackPlay) {
    Play(Music, audioClip, loop, stopAllMusic, std::move(onDone), ignoreIfPlaying, canStackPlay);
}

void AudioPlayer::Play(Channel channel, const Clip& audioClip, bool loop, bool stopAll,
                       std::function<void()> onDone, bool ignoreIfPlaying, bool canStackPlay) {
    if (!audioClip) {
        engine::Debug::LogWarning(channel == Sound
                                      ? "[AudioPlayer] PlaySound without a clip: nothing plays."
                                      : "[AudioPlayer] PlayMusic without a clip: nothing plays.");
        return;
    }
    // Runs before the check below, so with both flags set the channel is already empty and the
    // clip starts afresh.
    if (stopAll) StopAll(channel);
    if (ignoreIfPlaying && CheckPlaying(channel, audioClip)) return;
    auto aud = GetAvailableAudio(channel == Sound);
    // Set already here because the Stop below reads the name from the voice.
    aud->Source()->SetClip(audioClip);
    // The new voice is not in the list yet, so this stops only the others.
    if (!canStackPlay) Stop(channel, aud->NameClip());
    Voices(channel).push_back(aud);
    // The voice is back in the pool before onDone runs, so onDone may start another clip and reuse
    // it.
    PlayAud(aud, audioClip, loop, [this, channel, aud, onDone = std::move(onDone)] {
        std::erase(Voices(channel), aud);
        RemoveAudio(aud);
        if (onDone) onDone();
    });
}

void AudioPlayer::StopSound(const std::string& name) {
    Stop(Sound, name);
}
void AudioPlayer::StopSound(const Clip& aud) {
    if (aud) Stop(Sound, aud->Name());
}
void AudioPlayer::StopMusic(const std::string& name) {
    Stop(Music, name);
}
void AudioPlayer::StopMusic(const Clip& aud) {
    if (aud) Stop(Music, aud->Name());
}
void AudioPlayer::StopSoundList() {
    StopAll(Sound);
}
void AudioPlayer::StopMusicList() {
    StopAll(Music);
}
void AudioPlayer::ChangeSoundVol(float value) {
    SetLevel(Sound, "SoundVol", value);
}
void AudioPlayer::ChangeMusicVol(float value) {
    SetLevel(Music, "MusicVol", value);
}

void AudioPlayer::Stop(Channel channel, const std::string& name) {
    // Matches are collected first, since erasing from the channel's list while walking it would
    // invalidate the loop.
    VoiceList matching;
    for (const auto& aud : Voices(channel))
        if (aud->NameClip() == name) matching.push_back(aud);
    for (const auto& aud : matching) {
        RemoveAudio(aud);
        std::erase(Voices(channel), aud);
    }
}

void AudioPlayer::StopAll(Channel channel) {
    VoiceList voices = std::move(Voices(channel));
    Voices(channel).clear();
    for (const auto& aud : voices)
        RemoveAudio(aud);
}

void AudioPlayer::OnBeforeExitScene() {
    if (setting->IsStopSoundOnLoadScene()) StopSoundList();
    if (setting->IsStopMusicOnLoadScene()) StopMusicList();
}

void AudioPlayer::SetLevel(Channel channel, const char* parameter, float value) {
    if (!audioMixer[channel]) throw engine::NullReferenceException("[AudioPlayer] audioMixer is not set.");
    // The value goes to the mixer unchanged, without conversion from a linear scale.
    audioMixer[channel]->SetFloat(parameter, value);
}

std::shared_ptr<Audio> AudioPlayer::GetAvailableAudio(bool isSound) {
    // The pool grows only when no voice is idle: three overlapping clips create three sources, and
    // a fourth played after one ends reuses that one's.
    while (listAvailableAud.empty()) {
        auto* source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        listAvailableAud.push_back(std::make_shared<Audio>(source));
    }
    auto aud = listAvailableAud.front();
    listAvailableAud.erase(listAvailableAud.begin());
    aud->Source()->SetOutputAudioMixerGroup(audioMixerGroups[isSound ? Sound : Music]);
    return aud;
}

void AudioPlayer::PlayAud(const std::shared_ptr<Audio>& aud, const Clip& audioClip, bool loop,
                          std::function<void()> onDone) {
    engine::AudioSource* source = aud->Source();
    source->SetClip(audioClip);
    source->SetLoop(loop);
    if (source->IsPlaying()) source->Stop();
    source->Play();
    // A looped voice gets no wait, so onDone is dropped and the voice plays until it is stopped.
    if (loop) return;
    // The voice ends after the clip's nominal length of game time, whatever the source does.
    aud->SetCorou(StartRoutine(Common::DelayCallMaster::WaitAndDoIE(audioClip->Length(), std::move(onDone))));
}

// Does not touch the channel lists; callers take the voice out themselves.
void AudioPlayer::RemoveAudio(const std::shared_ptr<Audio>& audio) {
    if (engine::AudioSource* source = audio->Source()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetOutputAudioMixerGroup(nullptr);
    }
    // A wait left running would later end whatever clip the reused voice is playing by then.
    if (audio->Corou()) StopRoutine(audio->Corou());
    // An idle voice has no end wait; a handle kept here would make it look busy.
    audio->SetCorou({});
    listAvailableAud.push_back(audio);
}

// Clips are compared by name, so two different clips sharing a name count as the same.
bool AudioPlayer::CheckPlaying(Channel channel, const Clip& aud) const {
    const VoiceList& voices = channel == Sound ? listCurrentSound : listCurrentMusic;
    return std::any_of(voices.begin(), voices.end(),
                       [&](const auto& v) { return v->NameClip() == aud->Name(); });
}

} // namespace Kelu::Audio
