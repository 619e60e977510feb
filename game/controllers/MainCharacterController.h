#pragma once
// The dressed character: puts items on its rig under the outfit rules, restores and stores the saved
// outfits, and on a chapter's character reports after every change whether it is dressed and its score.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/data/LobbyItemData.h"
#include "game/core/items/ItemCategory.h"
#include "game/core/items/ItemData.h"
#include "game/core/items/ItemDataBase.h"
#include "game/items/EquipSlotBase.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class MainCharacterController : public engine::Behaviour {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    // The zoom presets: face, body, and the lobby's framing.
    void ShowFace();
    void ShowBody();
    void ShowCharInLobby();
    // Puts the outfit of the last finished chapter back on; runs on without being awaited.
    void LoadLastOutfit();
    // Every renderer but the background's shows only inside sprite masks, or regardless of them.
    void OnMask(bool inMask);
    // Every catalogue, category by category in order, one load after the other; a category whose
    // catalogue does not load gets an empty list.
    static engine::Task<std::map<ItemCategory, ItemList>> GetAllItemDataBasesAsync();

    // Set by the rig. The skin renderer comes first in `items`. The default lists hold one entry per
    // character id.
    std::vector<engine::Ref<EquipSlotBase>> items;
    std::shared_ptr<engine::Sprite> BgDefault;
    SpriteList skinDefault, topDefault, bottomDefault, hairDefault, lensDefault, mouthDefault,
        hairBehaidDefault;
    engine::Vector3 topDefaultPos, bottomDefaultPos, lensDefaultPos, mouthDefaultPos;
    std::vector<engine::Vector3> hairDefaultPos, hairBehairDefaultPos;
    bool isLobby = false;
    engine::Ref<engine::SpriteRenderer> hairBehaid;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    using SlotDefault = std::pair<std::shared_ptr<engine::Sprite>, engine::Vector3>;

    void ChangeItemHandle(const ItemData& itemData);
    void ResetBodyDefault();
    void SaveCharacterInLobby();
    void SaveCharacterInStory();

    engine::Task<> ApplySkinDefaultAsync();
    engine::Task<> LoadCharacterInLobbyAsync();
    engine::Task<> LoadLastOutfitAsync();
    // Wraps each loaded list in a catalogue of this character's own.
    void StoreItemDatabases(std::map<ItemCategory, ItemList> lists);
    void Restore(const std::vector<LobbyItemData>& outfit);
    void Store(std::vector<LobbyItemData>& outfit) const;

    std::shared_ptr<const ItemData> GetItemDataById(const std::string& id) const;
    EquipSlotBase* FirstSlot(EquipSlot slot) const;
    void ShowSlotDefault(EquipSlotBase& renderer) const;
    static void Clear(EquipSlotBase* renderer);
    void CheckDone();
    bool CheckDoneDressUp() const;
    int CalculateStoryScore() const;
    void PlayAnimation(float targetScale, float targetCharY, float duration);

    std::map<EquipSlot, SlotDefault> defaultData;
    std::map<ItemCategory, std::shared_ptr<ItemDataBase>> itemDatabases;
    engine::Tween moveChar, movePodium, scale;
};

} // namespace game
