/*
 * Each switch works on the live SettingData that Settings() returns by reference: it flips the
 * flag, redraws its button from the new value and passes the change on to sound or vibration.
 * Nothing is written to disk here; DataManager saves the state at the next pause or quit. Start
 * shows the stored values and wires the buttons at once, except for the close button, which is
 * armed after a delay.
 */
#include "game/controllers/SettingController.h"

#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioSoManager.h"
#include "game/controllers/VibrationController.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "platform/ads/AdsController.h"

namespace {

using Self = SettingController;
using Click = engine::UiEvent<>::Callback;

SettingData& Settings() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().SettingData();
}

void ShowSwitch(const engine::Ref<engine::Button>& button,
                const std::array<std::shared_ptr<engine::Sprite>, 2>& sprites, bool on) {
    // A button that is not set is skipped, here and in Bind, so the rest of the popup works
    // without it.
    if (!button) return;
    if (engine::Image* image = button->GetImage()) image->SetSprite(sprites[on ? 0 : 1]);
}

void Bind(const engine::Ref<engine::Button>& button, Click action) {
    if (button) button->OnClick().AddListener(std::move(action));
}

} // namespace

void SettingController::Start() {
    Initialization();
}

void SettingController::Initialization() {
    // Bound to this popup, so that a popup closed within the delay leaves nothing behind.
    engine::Ref<engine::Button> close = closeBtn;
    // The button is checked again when the delay ends, since it may have gone in the meantime.
    engine::Tweens::DelayedCall(CloseArmSeconds, [this, close] {
        if (close) close->OnClick().AddListener(Click::Bound(this, [this] { CloseScene().Forget(); }));
    }).SetLink(this);
    SetupSettingBtn();
    Bind(musicBtn, Click::Bind<&Self::SetMusic>(this));
    Bind(soundBtn, Click::Bind<&Self::SetSound>(this));
    Bind(vibrateBtn, Click::Bind<&Self::SetVibrate>(this));
    Bind(termBtn, Click::Bind<&Self::OpenTermsOfUse>(this));
    Bind(policyBtn, Click::Bind<&Self::OpenPrivacyPolicy>(this));
}

void SettingController::SetupSettingBtn() {
    const SettingData& settings = Settings();
    ShowSwitch(musicBtn, musicImage, settings.IsMusic);
    ShowSwitch(soundBtn, soundImage, settings.IsSound);
    ShowSwitch(vibrateBtn, vibrateImage, settings.IsVibrate);
}

void SettingController::SetMusic() {
    SettingData& settings = Settings();
    settings.IsMusic = !settings.IsMusic;
    ShowSwitch(musicBtn, musicImage, settings.IsMusic);
    // The argument is the new setting: true when music has just been switched on. SetSound passes
    // its flag the same way.
    AudioSoManager::Instance().StopMusics(settings.IsMusic);
}

void SettingController::SetSound() {
    SettingData& settings = Settings();
    settings.IsSound = !settings.IsSound;
    ShowSwitch(soundBtn, soundImage, settings.IsSound);
    AudioSoManager::Instance().StopSounds(settings.IsSound);
}

void SettingController::SetVibrate() {
    SettingData& settings = Settings();
    if (settings.IsVibrate) {
        settings.IsVibrate = false;
    } else {
        // The flag goes up before the call because OnVibration does nothing while it is off; in
        // the other order the confirming vibration would be lost.
        settings.IsVibrate = true;
        VibrationController::OnVibration(300, 3, true);
    }
    ShowSwitch(vibrateBtn, vibrateImage, settings.IsVibrate);
}

void SettingController::OpenTermsOfUse() {
    OpenPrivacyPolicy();
}

void SettingController::OpenPrivacyPolicy() {
    engine::Application::OpenURL(privacyPolicyUrl);
}

engine::Task<> SettingController::CloseScene() {
    // The listeners go first, so that a second tap while the scene unloads cannot start another
    // close.
    if (closeBtn) closeBtn->OnClick().RemoveAllListeners();
    // The popup is gone once its scene has unloaded; nothing of it is touched after the wait, which
    // therefore runs unbound from it.
    co_await engine::BindTo{nullptr};
    co_await Kelu::Common::SceneManagement::SceneProvider::Close(SceneConst::SettingScene);
    // By now the popup may be destroyed, so this line uses the ads singleton and no member.
    platform::AdsController::Instance()->ShowCollabsible("close_setting");
}
