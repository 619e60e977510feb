#pragma once
// The settings popup: switches music, sound and vibration in the player state, applies a switch at
// once to the sound levels or confirms it with a short vibration, opens the privacy-policy page, and
// asks for a collapsible banner when it closes.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
}

class SettingController : public engine::Behaviour {
public:
    // The close button works only this long after the popup opens.
    static constexpr float CloseArmSeconds = 1.1f;

    std::string TypeName() const override { return "SettingController"; }

    // Set by the scene.
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> musicBtn;
    engine::Ref<engine::Button> vibrateBtn;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::Button> languageBtn;
    engine::Ref<engine::Button> policyBtn;
    engine::Ref<engine::Button> termBtn;
    // On, off.
    std::array<std::shared_ptr<engine::Sprite>, 2> musicImage{};
    std::array<std::shared_ptr<engine::Sprite>, 2> soundImage{};
    std::array<std::shared_ptr<engine::Sprite>, 2> vibrateImage{};
    std::vector<std::shared_ptr<engine::Sprite>> languageImage;
    // The privacy-policy page that both the terms and the privacy buttons open.
    std::string privacyPolicyUrl;

protected:
    void Start() override;

private:
    void Initialization();
    void SetupSettingBtn();
    void SetMusic();
    void SetSound();
    void SetVibrate();
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();
    engine::Task<> CloseScene();
};
