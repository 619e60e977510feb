#pragma once
// The item gifts and their panel. In story mode each dress-up arms the first still-locked Story item
// and gives it once the outfit scores 20 or more; in work mode every third duel gives a Work item,
// the panel showing the progress after each duel.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/core/items/ItemCategory.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/items/UnlockType.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RichTextLabel;
class Slider;
class Sprite;
class Transform;
} // namespace engine

namespace game {

class GiftController : public engine::Behaviour {
public:
    static inline const std::string StoryCaption = "NEW ITEM UNLOCKED!";
    static inline const std::string BattleCaption = "COMPLETE {0} BATTLE TO UNLOCK";
    static inline const std::string CompleteCaption = "COMPLETE!";

    // The items of one category; empty when its catalogue or list is missing.
    static engine::Task<ItemList> GetItemDataBaseAsync(ItemCategory category);

    void Hide();

    // Set in the editor.
    engine::Ref<engine::Transform> glow;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> next;
    engine::Ref<engine::RichTextLabel> text;
    engine::Ref<engine::Image> item;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::GameObject> child;
    engine::Ref<engine::GameObject> giftIcon;
    std::string curentId;
    std::shared_ptr<engine::Sprite> currentSp;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetDataGiftStory();
    void SetDataGift();
    void ShowGift();
    void GiveStoryGift();
    engine::Task<> ArmStoryGiftAsync();
    engine::Task<> CountBattleGiftAsync();
    // The first locked item of that unlock type, searching the categories in order.
    static engine::Task<std::shared_ptr<const ItemData>> FindLockedAsync(UnlockType type);
    void ShowPanel(const std::string& caption);
    void StartGlow();
};

} // namespace game
