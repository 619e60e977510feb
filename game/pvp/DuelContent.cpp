/*
 * Builds the duel's object tree in code and stores the pieces in PvpController and ItemPvpLoader.
 * BuildDuel, registered as a part of the game scene, sets up the sorting layers, the controller
 * and its sprites, then adds the search, roulette and dress-up screens under the duel root and
 * leaves each inactive. Some of the controller's lists are filled by more than one of these
 * builders, so the order of the calls decides which index stands for which object.
 */
#include "game/pvp/DuelContent.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/animations/AnimationScale.h"
#include "game/items/EquipSlotBase.h"
#include "game/pvp/BatlleController.h"
#include "game/pvp/PvpController.h"
#include "game/pvp/PvpTypes.h"
#include "game/scene/GamePlayScene.h"
#include "game/scene/SceneBuild.h"

#include <string>

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

// The duel draws over the lobby's world; the main screen (the way back, the reward bar) over the duel.
constexpr const char* DuelLayer = "Duel";
constexpr const char* ScreenLayer = "UI";
// Canvas order inside the duel layer. It must stay above the orders of the world sprites, which go
// up to 40 for the winner banner.
constexpr int DuelScreenOrder = 50;
constexpr float DollScale = 0.6f;
// The loader takes the length of its button list as the size of an offer, so this number also sets
// how many items are chosen per step.
constexpr int OfferButtons = 3;
constexpr int AvatarCount = 3;
// Art is looked up by number from 0, so 9 needs duel-emoji-0 to duel-emoji-8.
constexpr int EmojiCount = 9;

engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent,
                                    const std::string& art, Vector3 position, int order,
                                    Vector3 scale = {1, 1, 1}) {
    auto* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalScale(scale);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    // With an empty art name the renderer starts without a sprite, as the background and the
    // emojis do.
    if (!art.empty()) renderer->SetSprite(build::Art(art));
    renderer->SetSortingLayerName(DuelLayer);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Adds the scale animation with its show on awake turned off, so that it waits for a call to Show,
// as in ItemPvpLoader's Pop. The winner banner asks for hiding on awake; most other users are
// switched off with SetActive instead.
AnimationScale* PopIn(engine::GameObject* go, bool hideOnAwake = false) {
    auto* scale = go->AddComponent<AnimationScale>();
    scale->_hideOnAwake = hideOnAwake;
    scale->_showOnAwake = false;
    return scale;
}

// A screen of the duel: its own canvas over the duel's world, under the main screen.
engine::Transform* ScreenCanvas(const std::string& name, engine::Transform* parent, engine::Camera* camera) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    // The layouts below count on this size. Measured from the centre, the bottom edge is at y
    // -960.
    engine::RectTransform::Ensure(*go)->SetSizeDelta({1080, 1920});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    canvas->SetSortingLayerName(DuelLayer);
    canvas->SetSortingOrder(DuelScreenOrder);
    return go->GetTransform();
}

engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, Vector2 position,
                               Vector2 size, const std::string& text) {
    engine::Button* button = build::ButtonAt(name, parent, position, size, "ui-button-pink");
    build::Label("Label", button->GetTransform(), text, 44, {1, 1, 1, 1});
    return button;
}

// The slots a duel doll dresses, in drawing order from the back.
constexpr build::RigSlot DollSlots[] = {
    {EquipSlot::Socks, "Socks", 2, false},       {EquipSlot::Pants, "Pants", 3, false},
    {EquipSlot::Shoes, "Shoes", 4, false},       {EquipSlot::Shirt, "Shirt", 5, false},
    {EquipSlot::JumpSuit, "JumpSuit", 5, false}, {EquipSlot::Jacket, "Jacket", 6, true},
    {EquipSlot::Hair, "Hair", 13, true},
};

// isChar decides which item event the doll listens to. The skin is the body sprite at order 1,
// beneath the slots, whose orders start at 2.
CharacterPvpController* Doll(const std::string& name, engine::Transform* parent, bool isChar,
                             Vector3 position, const std::string& skin) {
    auto* root = engine::GameObject::Create(name, parent);
    root->GetTransform()->SetLocalPosition(position);
    root->GetTransform()->SetLocalScale({DollScale, DollScale, 0});
    WorldSprite("Body", root->GetTransform(), skin, {0, 0, 0}, 1);
    auto* doll = root->AddComponent<CharacterPvpController>();
    doll->isChar = isChar;
    // An item whose slot type is not among these is ignored by ChangeItemHandle, so a new kind of
    // clothing needs a row in DollSlots first.
    for (EquipSlotBase* slot : build::RigRenderers(root->GetTransform(), DollSlots, DuelLayer))
        doll->items.emplace_back(slot);
    return doll;
}

// One Image is both the picture and the tap area: ItemBase gets it as sp, and the Button sits on
// the same object. The badges and the price are its children, so hiding the button hides them as
// well.
ItemBase* OfferButton(const std::string& name, engine::Transform* parent, Vector2 position) {
    auto* icon = build::Picture(name, parent, position, {240, 240}, "ui-item-frame");
    auto* item = icon->GetGameObject()->AddComponent<ItemBase>();
    item->isWork = true;
    item->sp = icon;
    item->select = icon->GetGameObject()->AddComponent<engine::Button>();
    engine::Image* adBadge =
        build::Picture("Ads Badge", icon->GetTransform(), {80, -80}, {70, 70}, "ui-ad-badge");
    // Without this the badge itself would be hit by a tap meant for the icon beneath it.
    adBadge->SetRaycastTarget(false);
    item->ads = adBadge->GetGameObject();
    engine::Image* coinBadge =
        build::Picture("Coin Badge", icon->GetTransform(), {0, -90}, {170, 56}, "ui-price-badge");
    coinBadge->SetRaycastTarget(false);
    item->coin = coinBadge->GetGameObject();
    item->priceText = build::Label("Price", coinBadge->GetTransform(), "", 36);
    PopIn(icon->GetGameObject());
    // Stays hidden until ItemPvpLoader's ShowOffer has an item for it.
    icon->GetGameObject()->SetActive(false);
    return item;
}

// The search: the opponent's name and avatar flicker, then the start button pops in.
void BuildSearch(PvpController& pvp, engine::Transform* root, engine::Camera* camera) {
    auto* search = engine::GameObject::Create("Searching", root);
    pvp.searchingUser = search;
    // This is index 0 of avatar; the small portrait in the dress-up screen becomes index 1.
    pvp.avatar.emplace_back(
        WorldSprite("Avatar", search->GetTransform(), "skin-0-icon", {0, 2.5f, 0}, 10, {1.5f, 1.5f, 1}));
    engine::Transform* screen = ScreenCanvas("Search Screen", search->GetTransform(), camera);
    auto* title = build::Element("Title", screen, {0, 650}, {1000, 120});
    build::Label("Text", title, "Finding your rival...", 64);
    auto* name = build::Element("Name", screen, {0, -150}, {900, 120});
    // This is index 0 of searchingTxt. The roulette's rival line becomes index 1 and the
    // opponent's name tag index 2.
    pvp.searchingTxt.emplace_back(build::Label("Text", name, "", 72));
    pvp.showRandomMapBtn = LabelledButton("Start", screen, {0, -600}, {480, 160}, "Start");
    PopIn(pvp.showRandomMapBtn->GetGameObject());
    pvp.showRandomMapBtn->GetGameObject()->SetActive(false);
    // All three screens end inactive like this, so the duel shows none of them until one is
    // switched on.
    search->SetActive(false);
}

// The roulette: a tile per theme in a 2 x 5 grid, a highlight frame, and change or select.
void BuildRoulette(PvpController& pvp, engine::Transform* root, engine::Camera* camera) {
    auto* roulette = engine::GameObject::Create("Roulette", root);
    pvp.randomMap = roulette;
    engine::Transform* screen = ScreenCanvas("Roulette Screen", roulette->GetTransform(), camera);
    auto* title = build::Element("Title", screen, {0, 700}, {1000, 120});
    build::Label("Text", title, "Today's theme", 64);
    auto* rival = build::Element("Rival", screen, {0, 600}, {1000, 90});
    pvp.searchingTxt.emplace_back(build::Label("Text", rival, "", 48));
    // The grid's top row stays below the lobby's Back button (top left, down to y 470) and its bottom
    // row above change and select (up to y -645).
    for (int theme = 0; theme < ThemeCount; ++theme) {
        // Even themes go left and odd ones right, two to a row. Theme 0 sits at (-230, 355) and
        // theme 9 at (230, -525); with tiles 190 high the grid spans y 450 down to -620.
        const Vector2 at{-230.0f + 460.0f * static_cast<float>(theme % 2),
                         355.0f - 220.0f * static_cast<float>(theme / 2)};
        auto* tile = build::Picture(std::string(ThemeNames[static_cast<size_t>(theme)]), screen, at,
                                    {420, 190}, "duel-tile-" + std::to_string(theme));
        build::Label("Label", tile->GetTransform(), std::string(ThemeNames[static_cast<size_t>(theme)]), 44);
        // Tiles take no taps; the player answers with the Change and Select buttons.
        tile->SetRaycastTarget(false);
        // The index in map is the theme number, so tiles must be added in theme order.
        pvp.map.emplace_back(PopIn(tile->GetGameObject()));
    }
    // It is 20 larger than a tile in both directions, which leaves a rim of 10 on each side when
    // it is centred on one.
    auto* outline = build::Picture("Outline", screen, {}, {440, 210}, "ui-outline", {1, 0.85f, 0.2f, 0.6f});
    outline->SetRaycastTarget(false);
    pvp.outline = outline->GetGameObject();
    outline->GetGameObject()->SetActive(false);
    pvp.changeMapBtn = LabelledButton("Change", screen, {-250, -720}, {440, 150}, "Change (ad)");
    pvp.selectMapBtn = LabelledButton("Select", screen, {250, -720}, {440, 150}, "Select");
    for (auto* button : {pvp.changeMapBtn.get(), pvp.selectMapBtn.get()}) {
        PopIn(button->GetGameObject());
        button->GetGameObject()->SetActive(false);
    }
    roulette->SetActive(false);
}

// The dress-up: both dolls, the offers, Done and re-roll, name tags, scores and the result.
void BuildDressUp(PvpController& pvp, engine::Transform* root, engine::Camera* camera) {
    auto* dressUp = engine::GameObject::Create("Dress Up", root);
    pvp.pvpMap = dressUp;
    engine::Transform* world = dressUp->GetTransform();
    // Three places for each doll, the opponent's mirroring the player's in x. Index 0 is nearest
    // the middle and index 1 farthest out; the dolls are created at index 2, which lies between
    // them.
    pvp.charPos = {Vector3{-1.4f, -0.4f, 0}, Vector3{-3.4f, -1.2f, 0}, Vector3{-2.6f, -0.8f, 0}};
    pvp.userPos = {Vector3{1.4f, -0.4f, 0}, Vector3{3.4f, -1.2f, 0}, Vector3{2.6f, -0.8f, 0}};
    pvp.character = Doll("Player Doll", world, true, pvp.charPos[2], "skin-0");
    pvp.user = Doll("Opponent Doll", world, false, pvp.userPos[2], "skin-1");
    // Player first, opponent second. The score boxes below are added in the same order, so one
    // index means the same side in both lists.
    for (const auto& [name, x] : {std::pair{"Player Emoji", -2.6f}, std::pair{"Opponent Emoji", 2.6f}}) {
        engine::SpriteRenderer* emoji = WorldSprite(name, world, "", {x, 4.2f, 0}, 30);
        PopIn(emoji->GetGameObject());
        emoji->GetGameObject()->SetActive(false);
        pvp.emojies.emplace_back(emoji);
    }
    engine::SpriteRenderer* banner = WorldSprite("Winner", world, "ui-star", {0, 5.6f, 0}, 40);
    pvp.winner = PopIn(banner->GetGameObject(), true);
    auto* particle = engine::GameObject::Create("Celebration", world);
    particle->GetTransform()->SetLocalPosition({0, 4, 0});
    pvp.particle = particle->AddComponent<engine::ParticleSystem>();
    pvp.avatar.emplace_back(
        WorldSprite("Opponent Avatar", world, "skin-0-icon", {4.2f, 7.6f, 0}, 20, {0.5f, 0.5f, 1}));

    engine::Transform* screen = ScreenCanvas("Dress Up Screen", world, camera);
    // The tags stand right of the lobby's Back button (x up to -400).
    auto* tag1 = build::Picture("Name Tag 1", screen, {-200, 620}, {380, 100}, "ui-name-tag");
    build::Label("Text", tag1->GetTransform(), "You", 48);
    pvp.nameTag1 = PopIn(tag1->GetGameObject());
    auto* tag2 = build::Picture("Name Tag 2", screen, {200, 620}, {380, 100}, "ui-name-tag");
    pvp.searchingTxt.emplace_back(build::Label("Text", tag2->GetTransform(), "", 48));
    pvp.nameTag2 = PopIn(tag2->GetGameObject());

    // Score boxes move in units of 40 pixels: shown at y -12, hidden below the screen at y -20.
    auto* scores = build::Element("Scores", screen, {0, -300}, {0, 0});
    // At this scale a box at x 6.5 is 260 pixels from the centre, its size of 6 by 2.5 becomes 240
    // by 100, and the text size of 2 becomes 80. The parent is at y -300, so y -12 puts a box at
    // -780 and y -20 at -1100, past the bottom edge.
    scores->SetLocalScale({40, 40, 1});
    for (const auto& [name, x] : {std::pair{"Player Score", -6.5f}, std::pair{"Opponent Score", 6.5f}}) {
        auto* box = build::Picture(name, scores, {x, -20}, {6, 2.5f}, "ui-score-box");
        box->SetRaycastTarget(false);
        pvp.scoreBox.emplace_back(box->GetTransform());
        pvp.scoreTxt.emplace_back(build::Label("Score", box->GetTransform(), "", 2));
    }

    // The loader sits on the dress-up root itself, so its event subscription follows this screen
    // being shown and hidden. Its Init loads an offer just while this object is active.
    auto* loader = dressUp->AddComponent<ItemPvpLoader>();
    loader->character = pvp.character->GetTransform();
    loader->user = pvp.user->GetTransform();
    for (int i = 0; i < OfferButtons; ++i) {
        // The buttons stand at x -300, 0 and 300; being 240 wide they leave gaps of 60.
        ItemBase* offer = OfferButton("Offer " + std::to_string(i + 1), screen,
                                      {-300.0f + 300.0f * static_cast<float>(i), -560});
        loader->items.emplace_back(offer);
        // The controller and the loader refer to the same buttons in the same order.
        pvp.itemBases.emplace_back(offer);
    }
    // One outline serves all the offers, since the loader moves it under the button that was
    // picked. At 260 it stands out by 10 around the 240 frame.
    auto* outLine =
        build::Picture("Offer Outline", screen, {}, {260, 260}, "ui-outline", {1, 0.85f, 0.2f, 0.6f});
    // Once moved onto a button it covers it, so it must not catch the taps.
    outLine->SetRaycastTarget(false);
    outLine->GetGameObject()->SetActive(false);
    loader->outLine = outLine->GetTransform();
    loader->done = LabelledButton("Done", screen, {250, -790}, {400, 140}, "Done");
    // Done has no scale animation because the loader shows it with a plain SetActive after a pick,
    // while Change Items is brought in through Pop.
    loader->done->GetGameObject()->SetActive(false);
    loader->changeItem = LabelledButton("Change Items", screen, {-250, -790}, {400, 140}, "New items (ad)");
    PopIn(loader->changeItem->GetGameObject());
    loader->changeItem->GetGameObject()->SetActive(false);
    pvp.itemPvpLoader = loader;
    dressUp->SetActive(false);
}

void BuildDuel(GamePlayParts& parts) {
    // Both layers are added before the sprites and canvases below name them.
    engine::SortingLayers::Add(DuelLayer);
    engine::SortingLayers::Add(ScreenLayer);
    // A missing main screen, or one without a canvas, just skips the layer change; the duel is
    // built all the same.
    if (parts.mainScreen)
        if (auto* canvas = parts.mainScreen->GetGameObject()->GetComponent<engine::Canvas>())
            canvas->SetSortingLayerName(ScreenLayer);

    engine::GameObject* root = parts.duel;
    // The duel hears the work button from the start of the game scene, so its root stays on.
    root->SetActive(true);
    auto* pvp = root->AddComponent<PvpController>();
    root->AddComponent<BatlleController>();
    // Order -20 keeps the background behind the other duel sprites, the lowest of which are the
    // bodies at 1.
    pvp->bg = WorldSprite("Background", root->GetTransform(), "", {0, 0, 5}, -20);
    pvp->bg->GetGameObject()->SetActive(false);
    // A place of each theme's own, without a title: the screens' titles, the opponent's name and
    // the name tags stand where a place's title would.
    for (int theme = 0; theme < ThemeCount; ++theme)
        pvp->bgSp.push_back(build::Art("duel-theme-" + std::to_string(theme)));
    // The lists are filled in number order, so an index into bgSp, avatarSp or emojiSp is the
    // number in the art's name.
    for (int i = 0; i < AvatarCount; ++i)
        pvp->avatarSp.push_back(build::Art("skin-" + std::to_string(i) + "-icon"));
    for (int i = 0; i < EmojiCount; ++i)
        pvp->emojiSp.push_back(build::Art("duel-emoji-" + std::to_string(i)));
    pvp->winSp = build::Art("ui-star");
    pvp->loseSp = build::Art("ui-star-empty");

    // Keep this order: the search and dress-up builders both append to avatar, and all three
    // append to searchingTxt, so swapping calls would shift the indices.
    BuildSearch(*pvp, root->GetTransform(), parts.camera);
    BuildRoulette(*pvp, root->GetTransform(), parts.camera);
    BuildDressUp(*pvp, root->GetTransform(), parts.camera);
}

} // namespace

// BuildDuel is local to this source, so this registration is how the scene gets to it.
void RegisterDuelContent() {
    RegisterGamePlayPart("Duel", BuildDuel);
}

} // namespace game
