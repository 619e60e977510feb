/*
 * Dresses a character by routing item data to the slot renderers in `items`. Awake builds the
 * table of default looks, which the later loads and resets read; the item catalogues are loaded on
 * first need and then kept. Items arrive as events while the character is enabled: the matching
 * slot takes the item, conflicting slots are emptied, and outside the lobby the result is judged
 * and reported. Saving copies the renderers' item ids into the lobby or the story outfit of the
 * user data, and restoring turns those ids back into items through the catalogues.
 */
#include "game/controllers/MainCharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/AssetProvider.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace game {
namespace {

using Kelu::Common::AssetManagement::AssetProvider;

// What the character wears before the player has changed anything: a look that does not count as
// dressed.
bool IsBaseTop(const std::string& id) {
    // CheckDoneDressUp tests the jumpsuit's id against this list as well as the shirt's.
    return id == "shirt-500" || id == "shirt-507" || id == "shirt-508";
}
constexpr std::string_view BaseBottom = "pants-500";
constexpr int GiftScore = 20;

::UserData& User() {
    // A reference into the local data, so Store changes the saved outfits in place.
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData();
}

// A damaged save can carry a character id that the rig has no defaults for; that character then
// shows nothing on those slots rather than reading past the lists.
template <typename T> T ForCharacter(const std::vector<T>& list, int characterId, const char* listName) {
    // The size is cast to int so that a negative id is compared as negative and refused; with two
    // entries, ids 0 and 1 pass.
    if (characterId >= 0 && characterId < static_cast<int>(list.size()))
        return list[static_cast<size_t>(characterId)];
    engine::Debug::LogWarning(engine::Debug::Format(
        "[MainCharacterController] {0} has no entry for character {1}.", listName, characterId));
    // For a sprite list this is a null pointer, which the slot is then given as its default.
    return T{};
}

// Whole numbers as the tags are written: an optional sign, digits, blanks around them allowed.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars reads a minus sign but rejects a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text: " +7 " gives 7, while "7a", a blank text and a
    // value too large for int give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The fields are views into the tag and must not outlive it. "a_3_5" gives "a", "3" and "5"; an
// empty tag gives one empty field, and neighbouring separators give an empty field between them.
std::vector<std::string_view> SplitTag(std::string_view tag) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t cut = tag.find('_', start);
        // Without a further separator cut is npos, and substr shortens the oversized count to the
        // rest of the tag.
        fields.push_back(tag.substr(start, cut - start));
        if (cut == std::string_view::npos) return fields;
        start = cut + 1;
    }
}

// The first tag for this chapter gives its points; an item without one gives 2 for a main garment and
// 1 for anything else.
int ItemPoints(const ItemData& item, int chapter) {
    // The tag "a_3_5" is worth 5 points in chapter 3 and is passed over in chapter 4. Tags without
    // exactly three fields, or whose last two are not whole numbers, are passed over too; the
    // first field is not looked at.
    for (const auto& tag : item.StoryTags) {
        const auto fields = SplitTag(tag);
        if (fields.size() != 3) continue;
        const auto tagChapter = ParseInt(fields[1]);
        const auto points = ParseInt(fields[2]);
        if (tagChapter && points && *tagChapter == chapter) return *points;
    }
    const auto category = static_cast<int32_t>(item.Category);
    // The range test depends on the order of the enum: a category placed between Skin and Shoes
    // counts as a main garment and scores 2.
    return category >= static_cast<int32_t>(ItemCategory::Skin) &&
                   category <= static_cast<int32_t>(ItemCategory::Shoes)
               ? 2
               : 1;
}

} // namespace

void MainCharacterController::Awake() {
    const int c = User().CharacterId;
    defaultData[EquipSlot::BackGr] = {BgDefault, {0, 0, 10}};
    defaultData[EquipSlot::Skin] = {ForCharacter(skinDefault, c, "skinDefault"), {0, 0, 0}};
    defaultData[EquipSlot::Shirt] = {ForCharacter(topDefault, c, "topDefault"), topDefaultPos};
    defaultData[EquipSlot::Pants] = {ForCharacter(bottomDefault, c, "bottomDefault"), bottomDefaultPos};
    defaultData[EquipSlot::Hair] = {ForCharacter(hairDefault, c, "hairDefault"),
                                    ForCharacter(hairDefaultPos, c, "hairDefaultPos")};
    defaultData[EquipSlot::Lens] = {ForCharacter(lensDefault, c, "lensDefault"), lensDefaultPos};
    defaultData[EquipSlot::Mouth] = {ForCharacter(mouthDefault, c, "mouthDefault"), mouthDefaultPos};
    // Started only after the table is filled, because Restore falls back on it for slots without a
    // saved item.
    if (isLobby) LoadCharacterInLobbyAsync().Forget();
}

void MainCharacterController::OnEnable() {
    using Self = MainCharacterController;
    // Each registration here has its counterpart in OnDisable with the same event and method. An
    // event added to one list has to be added to the other, or a disabled character would go on
    // receiving it.
    EventManager::RegisterEvent<ItemData>(
        GameEvents::OnChangeItem, EventManager::Callback<ItemData>::Bind<&Self::ChangeItemHandle>(this));
    EventManager::RegisterEvent(GameEvents::ResetCharacterDefault,
                                EventManager::Action::Bind<&Self::ResetBodyDefault>(this));
    EventManager::RegisterEvent(GameEvents::SaveCharacterLobby,
                                EventManager::Action::Bind<&Self::SaveCharacterInLobby>(this));
    EventManager::RegisterEvent(GameEvents::SaveCharacterStory,
                                EventManager::Action::Bind<&Self::SaveCharacterInStory>(this));
    EventManager::RegisterEvent(GameEvents::ShowFace, EventManager::Action::Bind<&Self::ShowFace>(this));
    EventManager::RegisterEvent(GameEvents::ShowBody, EventManager::Action::Bind<&Self::ShowBody>(this));
    EventManager::RegisterEvent(GameEvents::ShowDefaultCharPosInLobby,
                                EventManager::Action::Bind<&Self::ShowCharInLobby>(this));
}

void MainCharacterController::Start() {
    ApplySkinDefaultAsync().Forget();
}

void MainCharacterController::OnDisable() {
    using Self = MainCharacterController;
    EventManager::UnRegisterEvent<ItemData>(
        GameEvents::OnChangeItem, EventManager::Callback<ItemData>::Bind<&Self::ChangeItemHandle>(this));
    EventManager::UnRegisterEvent(GameEvents::ResetCharacterDefault,
                                  EventManager::Action::Bind<&Self::ResetBodyDefault>(this));
    EventManager::UnRegisterEvent(GameEvents::SaveCharacterLobby,
                                  EventManager::Action::Bind<&Self::SaveCharacterInLobby>(this));
    EventManager::UnRegisterEvent(GameEvents::SaveCharacterStory,
                                  EventManager::Action::Bind<&Self::SaveCharacterInStory>(this));
    EventManager::UnRegisterEvent(GameEvents::ShowFace, EventManager::Action::Bind<&Self::ShowFace>(this));
    EventManager::UnRegisterEvent(GameEvents::ShowBody, EventManager::Action::Bind<&Self::ShowBody>(this));
    EventManager::UnRegisterEvent(GameEvents::ShowDefaultCharPosInLobby,
                                  EventManager::Action::Bind<&Self::ShowCharInLobby>(this));
}

engine::Task<std::map<ItemCategory, ItemList>> MainCharacterController::GetAllItemDataBasesAsync() {
    std::map<ItemCategory, ItemList> lists;
    for (int32_t i = 0; i < ItemCategoryCount; ++i) {
        const auto category = static_cast<ItemCategory>(i);
        const std::string name = ItemCategoryName(category);
        auto catalogue = co_await AssetProvider::LoadItemByCategoryAsync(name);
        // A failed category still gets its key, so the map is not empty afterwards and the
        // callers' empty() check does not start the load again.
        lists[category] = catalogue ? catalogue->items : ItemList{};
    }
    co_return lists;
}

void MainCharacterController::StoreItemDatabases(std::map<ItemCategory, ItemList> lists) {
    for (auto& [category, list] : lists)
        itemDatabases[category] = std::make_shared<ItemDataBase>(std::move(list));
}

engine::Task<> MainCharacterController::ApplySkinDefaultAsync() {
    // Ties the task to the character, since the code after the load uses its members.
    co_await engine::BindTo{this};
    if (itemDatabases.empty()) StoreItemDatabases(co_await GetAllItemDataBasesAsync());
    const SlotDefault& skin = defaultData[EquipSlot::Skin];
    for (const auto& ref : items) {
        EquipSlotBase* renderer = ref.get();
        if (!renderer) continue;
        // Relies on the skin renderers standing at the front of `items`: the first other slot ends
        // the loop, and a skin renderer behind it would be missed. Null entries do not end it.
        if (renderer->GetEquipSlot() != EquipSlot::Skin) break;
        renderer->SetUpDefault(skin.first, skin.second);
    }
}

engine::Task<> MainCharacterController::LoadCharacterInLobbyAsync() {
    co_await engine::BindTo{this};
    if (itemDatabases.empty()) StoreItemDatabases(co_await GetAllItemDataBasesAsync());
    Restore(User().LobbyItems);
}

void MainCharacterController::LoadLastOutfit() {
    LoadLastOutfitAsync().Forget();
}

engine::Task<> MainCharacterController::LoadLastOutfitAsync() {
    co_await engine::BindTo{this};
    if (itemDatabases.empty()) StoreItemDatabases(co_await GetAllItemDataBasesAsync());
    Restore(User().StoryItems);
}

// Items go straight to their renderers, not through ChangeItemHandle, so no slot is cleared for
// another and no score is reported. A slot with no entry, an empty id or an id that no catalogue
// knows gets its default.
void MainCharacterController::Restore(const std::vector<LobbyItemData>& outfit) {
    std::map<EquipSlot, std::string> worn;
    // When a slot is saved twice, the later entry wins, which is also the one Store overwrites.
    for (const auto& entry : outfit)
        worn[entry.Slot] = entry.Id;
    for (const auto& ref : items) {
        EquipSlotBase* renderer = ref.get();
        if (!renderer) continue;
        std::shared_ptr<const ItemData> item;
        if (auto it = worn.find(renderer->GetEquipSlot()); it != worn.end() && !it->second.empty())
            item = GetItemDataById(it->second);
        if (item)
            renderer->OnChangeItemHandle(*item);
        else
            ShowSlotDefault(*renderer);
    }
}

void MainCharacterController::SaveCharacterInLobby() {
    Store(User().LobbyItems);
}

void MainCharacterController::SaveCharacterInStory() {
    Store(User().StoryItems);
}

// Updates the outfit rather than rebuilding it: a known slot has its id replaced, even by an empty
// one, a new slot is appended, and entries for slots this rig has no renderer for stay as they
// were.
void MainCharacterController::Store(std::vector<LobbyItemData>& outfit) const {
    std::map<EquipSlot, size_t> index;
    for (size_t i = 0; i < outfit.size(); ++i)
        index[outfit[i].Slot] = i;
    for (const auto& ref : items) {
        const EquipSlotBase* renderer = ref.get();
        if (!renderer) continue;
        std::string id = renderer->GetItemId();
        if (auto it = index.find(renderer->GetEquipSlot()); it != index.end())
            outfit[it->second].Id = std::move(id);
        else
            outfit.push_back({renderer->GetEquipSlot(), std::move(id)});
    }
}

// Searches the catalogues in category order and returns the first match. Before the catalogues are
// loaded it finds nothing, so items then add nothing to the score.
std::shared_ptr<const ItemData> MainCharacterController::GetItemDataById(const std::string& id) const {
    for (const auto& [category, catalogue] : itemDatabases)
        if (auto item = catalogue->GetItemById(id)) return item;
    return nullptr;
}

// With several renderers for one slot, the order of `items` decides which is returned. Callers
// have to handle null for a rig without that slot.
EquipSlotBase* MainCharacterController::FirstSlot(EquipSlot slot) const {
    for (const auto& ref : items)
        if (EquipSlotBase* renderer = ref.get(); renderer && renderer->CheckEquipSLot(slot)) return renderer;
    return nullptr;
}

// Slots that Awake gives no default, such as the jumpsuit, are emptied instead.
void MainCharacterController::ShowSlotDefault(EquipSlotBase& renderer) const {
    if (auto it = defaultData.find(renderer.GetEquipSlot()); it != defaultData.end())
        renderer.SetUpDefault(it->second.first, it->second.second);
    else
        renderer.SetUpDefault(nullptr, engine::Vector3::zero());
}

void MainCharacterController::Clear(EquipSlotBase* renderer) {
    if (renderer) renderer->SetUpDefault(nullptr, engine::Vector3::zero());
}

void MainCharacterController::ChangeItemHandle(const ItemData& itemData) {
    EquipSlotBase* target = FirstSlot(itemData.EquipSlot);
    // A rig without the slot ignores the item altogether: nothing is cleared and nothing is
    // reported.
    if (!target) return;
    target->OnChangeItemHandle(itemData);
    // A jumpsuit takes the place of both shirt and pants, and either of those takes the place of
    // the jumpsuit. Putting on a shirt therefore does not bring back pants that a jumpsuit
    // removed.
    switch (itemData.EquipSlot) {
    case EquipSlot::JumpSuit:
        Clear(FirstSlot(EquipSlot::Shirt));
        Clear(FirstSlot(EquipSlot::Pants));
        break;
    case EquipSlot::Shirt:
    case EquipSlot::Pants:
        Clear(FirstSlot(EquipSlot::JumpSuit));
        break;
    case EquipSlot::Lens:
        if (itemData.Id == "makeup-0") {
            // The default lens takes the whole face back to the character's own look.
            const int c = User().CharacterId;
            if (auto* lens = FirstSlot(EquipSlot::Lens))
                lens->SetUpDefault(ForCharacter(lensDefault, c, "lensDefault"), lensDefaultPos);
            if (auto* mouth = FirstSlot(EquipSlot::Mouth))
                mouth->SetUpDefault(ForCharacter(mouthDefault, c, "mouthDefault"), mouthDefaultPos);
            Clear(FirstSlot(EquipSlot::FacePaint));
            Clear(FirstSlot(EquipSlot::EyeShadow));
        }
        break;
    default:
        break;
    }
    // Comes after the clearing, so that the report is made on the finished outfit.
    CheckDone();
}

void MainCharacterController::CheckDone() {
    if (isLobby) return;
    const bool done = CheckDoneDressUp();
    const int score = CalculateStoryScore();
    EventManager::TriggerEvent<bool>(GameEvents::CheckDoneDressUp, done);
    EventManager::TriggerEvent<int>(GameEvents::CalculatorScoreStory, score);
    // Not limited to one firing: every change that leaves the score at 20 or more raises the event
    // again.
    if (score >= GiftScore) EventManager::TriggerEvent(GameEvents::ShowGiftStory);
}

// A jumpsuit outside the base looks is enough alone. Otherwise both shirt and pants must be worn
// and neither may be a base look: a new shirt over "pants-500" is not yet dressed.
bool MainCharacterController::CheckDoneDressUp() const {
    if (const EquipSlotBase* jumpSuit = FirstSlot(EquipSlot::JumpSuit)) {
        const std::string id = jumpSuit->GetItemId();
        if (!id.empty() && !IsBaseTop(id)) return true;
    }
    const EquipSlotBase* shirt = FirstSlot(EquipSlot::Shirt);
    const EquipSlotBase* pants = FirstSlot(EquipSlot::Pants);
    if (!shirt || !pants) return false;
    const std::string top = shirt->GetItemId();
    const std::string bottom = pants->GetItemId();
    return !top.empty() && !bottom.empty() && !IsBaseTop(top) && bottom != BaseBottom;
}

int MainCharacterController::CalculateStoryScore() const {
    const int chapter = User().CurrentChapter;
    int score = 0;
    for (const auto& ref : items) {
        const EquipSlotBase* renderer = ref.get();
        if (!renderer) continue;
        const std::string id = renderer->GetItemId();
        // Placeholder looks earn nothing. The dash matters in the suffix: "makeup-0" is skipped,
        // but an id ending in "-10" is still scored.
        if (id.empty() || id.ends_with("-0") || id.find("default") != std::string::npos) continue;
        if (auto item = GetItemDataById(id)) score += ItemPoints(*item, chapter);
    }
    return score;
}

void MainCharacterController::ResetBodyDefault() {
    for (const auto& ref : items)
        if (EquipSlotBase* renderer = ref.get()) ShowSlotDefault(*renderer);
    // The hair sprite held here has its own renderer type and is not reached by the loop over the
    // slots, so it is reset separately.
    if (!hairBehaid) return;
    const int c = User().CharacterId;
    hairBehaid->SetSprite(ForCharacter(hairBehaidDefault, c, "hairBehaidDefault"));
    hairBehaid->GetTransform()->SetLocalPosition(
        ForCharacter(hairBehairDefaultPos, c, "hairBehairDefaultPos"));
}

void MainCharacterController::OnMask(bool inMask) {
    for (const auto& ref : items)
        if (EquipSlotBase* renderer = ref.get(); renderer && renderer->GetEquipSlot() != EquipSlot::BackGr)
            renderer->OnMask(inMask);
}

void MainCharacterController::ShowFace() {
    PlayAnimation(1.5f, -4.1f, 0.5f);
}

void MainCharacterController::ShowBody() {
    PlayAnimation(0.7f, 4.67f, 0.5f);
}

void MainCharacterController::ShowCharInLobby() {
    PlayAnimation(1.0f, 0.2f, 0.5f);
}

// Running tweens are killed first, or an earlier preset would go on pulling the same transform.
// The new ones start from wherever it stands, so presets can interrupt each other.
void MainCharacterController::PlayAnimation(float targetScale, float targetCharY, float duration) {
    moveChar.Kill();
    movePodium.Kill();
    scale.Kill();
    engine::Transform* root = GetTransform();
    // Scale and height share one duration and easing, so the zoom and the move finish together.
    scale = engine::tween::Scale(root, targetScale, duration).SetEase(engine::Ease::InOutQuad);
    moveChar = engine::tween::LocalMoveY(root, targetCharY, duration).SetEase(engine::Ease::InOutQuad);
}

} // namespace game
