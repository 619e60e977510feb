/*
 * Builds the game-play scene in code: camera, manager, services, lobby world, main screen and
 * wardrobe. Helpers create the objects and store them in the fields of the components that use
 * them, mostly on UiController and ItemLoader. BuildGamePlay calls them in order of need, collects
 * the main handles in GamePlayParts, and finally passes these to the builders other modules
 * registered. Those builders must therefore be registered before the scene is built. Within the
 * screen, creation order is also drawing order.
 */
#include "game/scene/GamePlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "game/animations/AnimationFade.h"
#include "game/animations/AnimationScale.h"
#include "game/controllers/CoinController.h"
#include "game/controllers/MainCharacterController.h"
#include "game/controllers/ParticleController.h"
#include "game/controllers/TimerController.h"
#include "game/controllers/VibrationController.h"
#include "game/core/const/SceneConst.h"
#include "game/core/items/ItemCategory.h"
#include "game/items/ItemBase.h"
#include "game/scene/PopupScenes.h"
#include "game/scene/SceneBuild.h"
#include "game/so/ParticleSO.h"
#include "game/story/ChapterController.h"
#include "game/story/RewardStateController.h"
#include "game/ui/UiController.h"
#include "game/wardrobe/CategoryBtn.h"
#include "game/wardrobe/ItemLoader.h"
#include "game/wardrobe/ObjectPoolManager.h"
#include "studio/common/LoadSource.h"
#include "studio/magnetcoin/MagnetCoinControl.h"

#include <utility>
#include <vector>

namespace game {

using build::ButtonAt;
using build::Element;
using build::Label;
using build::Picture;
using build::Stretched;
using engine::Vector2;
using engine::Vector3;

namespace {

// The name is the key by which a later registration replaces an earlier one.
struct NamedPart {
    std::string name;
    GamePlayPart builder;
};

// A local static is made on first use, so a part can register from another file's static
// initialisation without depending on the order of the files.
std::vector<NamedPart>& Parts() {
    static std::vector<NamedPart> parts;
    return parts;
}

// The main screen draws over the world's sprites; popups, the tutorial overlay and the fade draw
// over the main screen.
constexpr int MainScreenOrder = 100;
// In units of the canvas's 1080 by 1920 reference; the tab and item views below are placed from
// it.
constexpr float WardrobeHeight = 860;

// --- The world

engine::Camera* MainCamera() {
    auto* go = engine::GameObject::Create("Main Camera");
    // Ten units in front of the world's zero plane. The canvas's plane distance of 10 puts the
    // main screen on that same plane.
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    // Half the visible height: the view is 19.2 units tall, which is the 1920 reference height at
    // 100 pixels a unit.
    camera->SetOrthographicSize(9.6f);
    camera->SetIsMain(true);
    return camera;
}

// The position is local to the parent. With an empty art name the renderer is made without a
// sprite, to be filled in later.
engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent,
                                    const std::string& art, Vector3 position, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    if (!art.empty()) sprite->SetSprite(build::Art(art));
    sprite->SetSortingOrder(order);
    return sprite;
}

// The lobby character: the dressed character's rig, at its lobby place.
MainCharacterController* LobbyCharacter(engine::Transform* world) {
    auto* root = engine::GameObject::Create("Character", world);
    root->GetTransform()->SetLocalPosition({0, 0.2f, 0});
    auto* character = build::CharacterRig(*root, "backgr-0");
    character->isLobby = true;
    return character;
}

// --- The main screen

engine::Transform* MainScreen(engine::Camera* camera) {
    auto* go = engine::GameObject::CreateUI("Main Screen");
    auto* canvas = go->AddComponent<engine::Canvas>();
    // Drawn through the camera rather than over it, so the canvas takes part in sorting with the
    // world's sprites and MainScreenOrder has an effect.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    canvas->SetSortingOrder(MainScreenOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Weighs width and height equally, so on a screen taller or wider than 9:16 the scale lies
    // between fitting one and fitting the other.
    scaler->SetMatchWidthOrHeight(0.5f);
    return go->GetTransform();
}

engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, Vector2 position,
                               Vector2 size, const std::string& art, const std::string& text,
                               int fontSize = 56) {
    engine::Button* button = ButtonAt(name, parent, position, size, art);
    Label("Label", button->GetTransform(), text, fontSize);
    return button;
}

// Hidden when the scene starts; shown by the screen when its mode or request comes.
template <typename T> T* Hidden(T* component) {
    // Switches off the whole object with its children, and returns the component so that the call
    // can wrap a construction inside an assignment.
    component->GetGameObject()->SetActive(false);
    return component;
}

// Keeps the animation from playing by itself when the object wakes; it waits for a call to Show.
AnimationScale* PopIn(engine::GameObject* go) {
    auto* scale = go->AddComponent<AnimationScale>();
    scale->_showOnAwake = false;
    return scale;
}

// Makes the counter, which doubles as the button for more coins, together with the wallet that
// writes its label and the flying coins that end at its icon. The screen must already carry its
// Canvas, because the coin flight looks it up there.
void CoinCounter(UiController& ui, engine::Transform* screen) {
    engine::Button* counter = ButtonAt("Coin Counter", screen, {-310, 850}, {380, 120}, "ui-score-box");
    ui.buyMoreCoinBtn = counter;
    // Pictures and labels on a button do not take raycasts, so a tap on them reaches the button
    // beneath.
    Picture("Coin Icon", counter->GetTransform(), {-130, 0}, {90, 90}, "ui-coin")->SetRaycastTarget(false);
    auto* value = Element("Coins", counter->GetTransform(), {45, 0}, {240, 100});
    auto* label = value->GetGameObject()->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(56);
    label->SetColor({1, 0.85f, 0.2f, 1});
    label->SetRaycastTarget(false);
    auto* wallet = counter->GetGameObject()->AddComponent<CoinController>();
    wallet->coinText = label;

    // A child of the screen, not of the counter, so its coordinates are not tied to the counter's
    // place.
    auto* flyObject = engine::GameObject::Create("Coin Fly", screen);
    engine::RectTransform::Ensure(*flyObject);
    auto* fly = flyObject->AddComponent<MagnetCoinControl>();
    // The template holds a recipe, not a finished object: the function dresses the object it is
    // given as a coin.
    fly->unitTemplate = std::make_shared<engine::Template>("Coin", [](engine::GameObject& coin) {
        auto* rect = engine::RectTransform::Ensure(coin);
        rect->SetSizeDelta({64, 64});
        auto* image = coin.AddComponent<engine::Image>();
        image->SetSprite(build::Art("ui-coin"));
        image->SetRaycastTarget(false);
    });
    // Found by name, so this must match the name given to the icon above.
    fly->magnetTrans = counter->GetTransform()->Find("Coin Icon");
    fly->parentCanvas = screen->GetGameObject()->GetComponent<engine::Canvas>();
    // Eight coins at 20 a second leave within about 0.4 s.
    fly->totalEmission = 8;
    fly->emissionsPerSecond = 20;
    fly->explodeSession = {0.3f, 0.5f, 0, engine::AnimationCurve::Linear(0, 1, 1, 1)};
    fly->magnetSession = {0.6f, 1.5f, 0.05f, engine::AnimationCurve::Linear(0, 1, 1, 1)};
    wallet->magnetCoinControl = fly;
}

// Dresses an object as one wardrobe item. The root carries image, button and ItemBase together, so
// the whole square is the tap area and sp is the root's own image. The badges and the price are
// children that ItemBase receives by reference.
ItemBase* ItemButtonBuilder(engine::GameObject& root) {
    auto* rect = engine::RectTransform::Ensure(root);
    // The same size as the grid's cells in Wardrobe; change both together.
    rect->SetSizeDelta({220, 220});
    auto* icon = root.AddComponent<engine::Image>();
    icon->SetSprite(build::Art("ui-item-frame"));
    auto* item = root.AddComponent<ItemBase>();
    item->sp = icon;
    item->select = root.AddComponent<engine::Button>();
    item->ads =
        Picture("Ads Badge", root.GetTransform(), {70, -70}, {70, 70}, "ui-ad-badge")->GetGameObject();
    // The ad badge lies over the button's corner and would otherwise swallow taps there.
    item->ads->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Image* coinBadge =
        Picture("Coin Badge", root.GetTransform(), {0, -80}, {160, 56}, "ui-price-badge");
    coinBadge->SetRaycastTarget(false);
    item->coin = coinBadge->GetGameObject();
    item->priceText = Label("Price", coinBadge->GetTransform(), "", 36);
    return item;
}

// Tab strip order: tab 0 is the default tab and tab 6 the background tab, as the panel expects.
const ItemCategory Tabs[] = {
    ItemCategory::Hair,     ItemCategory::Shirt,   ItemCategory::Pants,    ItemCategory::JumpSuit,
    ItemCategory::Jacket,   ItemCategory::Shoes,   ItemCategory::BackGr,   ItemCategory::MakeUp,
    ItemCategory::Hat,      ItemCategory::Socks,   ItemCategory::Bag,      ItemCategory::Scarf,
    ItemCategory::Gloves,   ItemCategory::Glasses, ItemCategory::HairClip, ItemCategory::Necklace,
    ItemCategory::Earrings,
};

// Puts the mask and the scroll view on the viewport, so content beyond its edges is clipped. The
// flag picks exactly one axis: sideways for the tabs, up and down for the items.
engine::ScrollRect* Scroller(engine::RectTransform* viewport, engine::RectTransform* content,
                             bool horizontal) {
    viewport->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = viewport->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    return scroll;
}

// The wardrobe sheet: anchored to the bottom edge, out of view and switched off until it opens.
void Wardrobe(UiController& ui, engine::Transform* screen) {
    // Sits on the screen object, and its item template runs ItemButtonBuilder on the object it is
    // given.
    auto* pools = screen->GetGameObject()->AddComponent<ObjectPoolManager>();
    pools->canvasParent = screen;
    pools->itemBaseTemplate = std::make_shared<engine::Template>(
        "ItemBase", [](engine::GameObject& root) { ItemButtonBuilder(root); });

    engine::Image* sheet =
        Picture("Wardrobe", screen, {0, UiController::PanelClosedY}, {1080, WardrobeHeight}, "ui-panel");
    auto* panel = sheet->GetGameObject()->GetComponent<engine::RectTransform>();
    // An anchored position is measured from the anchors to the pivot, so once these move to the
    // bottom edge the closed position has to be set again.
    panel->SetAnchorMin({0.5f, 0});
    panel->SetAnchorMax({0.5f, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetAnchoredPosition({0, UiController::PanelClosedY});
    ui.dressUpPanel = panel;

    // The tabs: a strip that scrolls sideways along the sheet's top.
    engine::RectTransform* tabView = Element("Tab View", panel, {0, WardrobeHeight / 2 - 95}, {1060, 170});
    // Pinned by its left edge, so a longer strip extends to the right. The seventeen tabs need 17
    // x 170 + 16 x 8 + 2 x 10 = 3038 units against a view of 1060, which is why the strip scrolls.
    engine::RectTransform* strip = Element("Tabs", tabView, {0, 0}, {1060, 160});
    strip->SetAnchorMin({0, 0.5f});
    strip->SetAnchorMax({0, 0.5f});
    strip->SetPivot({0, 0.5f});
    strip->SetAnchoredPosition({0, 0});
    auto* row = strip->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetPadding({10, 10, 0, 0});
    row->SetSpacing(8);
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);

    // The grid of item buttons below it, scrolling up and down.
    engine::RectTransform* gridView =
        Element("Item View", panel, {0, -(170.0f / 2) - 10}, {1060, WardrobeHeight - 200});
    // Starts with no height and hangs from the view's top edge, so added rows extend it downwards
    // and the first row stays in place.
    engine::RectTransform* grid = Element("Items", gridView, {0, 0}, {1060, 0});
    grid->SetAnchorMin({0.5f, 1});
    grid->SetAnchorMax({0.5f, 1});
    grid->SetPivot({0.5f, 1});
    grid->SetAnchoredPosition({0, 0});
    auto* cells = grid->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    // Gives four columns: 4 x 220 + 3 x 30 + 2 x 15 = 1000 fits into the grid's 1060, while a
    // fifth would need 1250.
    cells->SetCellSize({220, 220});
    cells->SetSpacing({30, 30});
    cells->SetPadding({15, 15, 20, 20});

    std::vector<engine::Ref<CategoryBtn>> tabs;
    // The order of Tabs becomes both the order on the strip and the index in the loader's list.
    // Positions are left at zero because the layout group places the buttons.
    for (ItemCategory category : Tabs) {
        const std::string name = ItemCategoryName(category);
        engine::Button* button = ButtonAt("Tab " + name, strip, {}, {170, 130}, "ui-tab");
        Label("Label", button->GetTransform(), name, 30);
        auto* tab = button->GetGameObject()->AddComponent<CategoryBtn>();
        tab->Button = button;
        tab->Category = category;
        tabs.emplace_back(tab);
    }

    // Reaches 8 units past a 220 item on each side. It takes no taps, so the item under it can
    // still be pressed, and it stays hidden until an item is marked.
    engine::Image* outline = Picture("Outline", grid, {}, {236, 236}, "ui-outline");
    outline->SetRaycastTarget(false);
    outline->GetGameObject()->SetActive(false);

    // After the tabs, so that every tab knows its id before the loader's first selection.
    auto* loader = engine::GameObject::Create("Loader", panel)->AddComponent<ItemLoader>();
    loader->itemRectTransform = grid;
    loader->categoryRectTransform = strip;
    loader->gridLayoutGroup = cells;
    loader->categoryBtns = std::move(tabs);
    // Index 0 is the plain tab, index 1 the selected one.
    loader->btnSps = {build::Art("ui-tab"), build::Art("ui-tab-selected")};
    loader->outLine = outline->GetTransform();
    loader->itemScrollRect = Scroller(gridView, grid, false);
    loader->categoryScrollRect = Scroller(tabView, strip, true);
    // Only the sheet is switched off; its children keep their own state and appear with it, except
    // the outline, which was hidden separately.
    sheet->GetGameObject()->SetActive(false);
}

// The reward screen around the reward bar: three pop-ins and the bar with its seven slots.
void RewardScreen(UiController& ui, engine::Transform* screen) {
    // pops and places are read with the same index, which is also the slot in
    // rewardEndChapterObjs; an entry added to one needs its match in the other.
    const char* pops[][2] = {{"Reward Title", "ui-reward-title"},
                             {"Reward Shine", "ui-reward-shine"},
                             {"Reward Coins", "ui-reward-coins"}};
    const Vector2 places[][2] = {{{0, 560}, {800, 150}}, {{0, 390}, {600, 80}}, {{0, 180}, {280, 240}}};
    for (size_t i = 0; i < 3; ++i) {
        engine::Image* image = Picture(pops[i][0], screen, places[i][0], places[i][1], pops[i][1]);
        image->SetRaycastTarget(false);
        ui.rewardEndChapterObjs[i] = PopIn(image->GetGameObject());
    }

    auto* barRect = Element("Reward Bar", screen, {0, -300}, {1000, 200});
    engine::GameObject* barObject = barRect->GetGameObject();
    barObject->AddComponent<engine::CanvasGroup>();
    auto* fade = barObject->AddComponent<AnimationFade>();
    // The bar must not fade in when the scene wakes; it waits to be shown.
    fade->_showOnAwake = false;
    auto* bar = barObject->AddComponent<RewardStateController>();
    Picture("Track", barRect, {0, 0}, {1000, 200}, "ui-multiplier-bar")->SetRaycastTarget(false);
    // The bar's own multipliers decide how many slots are made, so pictures, labels and values
    // cannot drift apart.
    for (size_t i = 0; i < bar->multipliers.size(); ++i) {
        // Slots are 130 apart: slot 0 at -390, slot 3 at 0, slot 6 at 390. An eighth would land at
        // 520, outside the half width of 500.
        const float x = -390.0f + 130.0f * static_cast<float>(i);
        // The art name follows the value, so a multiplier of 3 looks for ui-slot-x3; a new value
        // needs a picture of that name.
        const std::string art = "ui-slot-x" + std::to_string(bar->multipliers[i]);
        engine::Image* slot = Picture("Slot " + std::to_string(i), barRect, {x, 20}, {120, 120}, art);
        slot->SetRaycastTarget(false);
        Label("Label", slot->GetTransform(), "x" + std::to_string(bar->multipliers[i]), 44);
        bar->slots.emplace_back(slot->GetGameObject()->GetComponent<engine::RectTransform>());
    }
    // Starts at the x of slot 0. Made after the slots, it draws over them.
    engine::Image* arrow = Picture("Arrow", barRect, {-390, -50}, {80, 80}, "ui-arrow");
    arrow->SetRaycastTarget(false);
    bar->arrow = arrow->GetGameObject()->GetComponent<engine::RectTransform>();
    // The caption and the two buttons belong to the bar: they come and go with it.
    bar->scoreText = Label("Text", Element("Caption", barRect, {0, 170}, {600, 80}), "", 56);
    bar->stopButton = LabelledButton("Stop", barRect, {0, -260}, {420, 150}, "ui-button-pink", "Stop");
    bar->x1Coin = LabelledButton("X1", barRect, {0, -450}, {300, 110}, "ui-button", "x1", 44);
    ui.rewardFinishChapterStateController = bar;
}

// Creates the controls and hands each to UiController. Later siblings draw over earlier ones and
// take taps first, so the order of the blocks matters: the sheet before the Done buttons that
// overlap it, the mask and the tutorial's tap catcher at the end.
UiController* MainScreenControls(engine::Transform* screen, engine::GameObject* lobby,
                                 engine::GameObject* storyBackground) {
    auto* ui = screen->GetGameObject()->AddComponent<UiController>();
    ui->lobby = lobby;
    ui->StoryBg = storyBackground;

    CoinCounter(*ui, screen);
    ui->settingBtn =
        LabelledButton("Setting", screen, {450, 850}, {130, 130}, "ui-button-blue", "Settings", 24);
    ui->dailyReward =
        LabelledButton("Daily Reward", screen, {450, 680}, {150, 150}, "ui-button-yellow", "Daily", 36);
    // The two Back buttons, this one and the one for work mode, start hidden because the scene
    // opens in the lobby.
    ui->showLobbyBtn = Hidden(
        LabelledButton("Back To Lobby", screen, {-460, 680}, {120, 120}, "ui-button-grey", "Back", 32));
    ui->offWork = Hidden(
        LabelledButton("Back From Work", screen, {-460, 530}, {120, 120}, "ui-button-grey", "Back", 32));
    ui->onChangeOutfit =
        LabelledButton("Change Outfit", screen, {420, -520}, {200, 160}, "ui-button-green", "Outfit", 40);
    ui->storyModeBtn = LabelledButton("Story", screen, {-270, -780}, {460, 170}, "ui-button-yellow", "Story");
    ui->workModeBtn = LabelledButton("Work", screen, {270, -780}, {460, 170}, "ui-button-pink", "Work");

    Wardrobe(*ui, screen);
    ui->offChangeOutfit =
        Hidden(LabelledButton("Done Change Outfit", screen, {430, -20}, {200, 120}, "ui-button", "Done", 44));
    engine::Button* done =
        Hidden(LabelledButton("Done Dress Up", screen, {400, -20}, {240, 120}, "ui-button", "Done", 44));
    ui->doneDressUpBtn = done;
    // Index 0 is the picture for a step that is done, index 1 for one that is not.
    ui->nextStepDressUps = {build::Art("ui-done"), build::Art("ui-not-done")};

    auto* sliderRect = Element("Score", screen, {-190, -20}, {560, 50});
    Picture("Background", sliderRect, {}, {560, 50}, "ui-score-back")->SetRaycastTarget(false);
    // The slider stretches the fill between its anchors, so the fill adds no size of its own.
    engine::Image* fill = Picture("Fill", sliderRect, {}, {}, "ui-score-fill");
    fill->SetRaycastTarget(false);
    auto* slider = sliderRect->GetGameObject()->AddComponent<engine::Slider>();
    // The score runs from 0 to 30; a value of 15 fills half the bar. The slider only displays, so
    // it is made non-interactive further down.
    slider->SetMinValue(0);
    slider->SetMaxValue(30);
    slider->SetFillRect(fill->GetGameObject()->GetComponent<engine::RectTransform>());
    slider->SetInteractable(false);
    // The background and the fill are children of the slider's object and disappear with it.
    ui->scoreSlider = Hidden(slider);

    engine::Button* next = LabelledButton("Next", screen, {0, -800}, {380, 150}, "ui-button-green", "Next");
    // The button is switched off explicitly on the next line, so its animation does not have to
    // hide it on waking.
    PopIn(next->GetGameObject())->_hideOnAwake = false;
    ui->nextStepBtn = Hidden(next);

    RewardScreen(*ui, screen);

    // A plain black at 60 percent, without art. With the anchors in opposite corners and no size
    // of its own it covers its stretched parent. Only the picture is switched off, not the parent.
    engine::Image* mask = Picture("Mask", Stretched("Mask Area", screen), {}, {}, "", {0, 0, 0, 0.6f});
    auto* maskRect = mask->GetGameObject()->GetComponent<engine::RectTransform>();
    maskRect->SetAnchorMin({0, 0});
    maskRect->SetAnchorMax({1, 1});
    ui->mask = Hidden(mask);

    engine::Button* catcher = ButtonAt("Tutorial Tap", screen, {}, {}, "");
    // Fully transparent, but still a raycast target: it is never seen, yet takes taps over the
    // whole screen while it is on. Leaving it on would block the controls made before it.
    catcher->GetGameObject()->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* catcherRect = catcher->GetGameObject()->GetComponent<engine::RectTransform>();
    catcherRect->SetAnchorMin({0, 0});
    catcherRect->SetAnchorMax({1, 1});
    ui->nextClickTutBtn = Hidden(catcher);

    // The callbacks hold a Ref instead of the raw pointer, and are also bound to the UI object.
    engine::Ref<UiController> bound(ui);
    ui->settingBtn->OnClick().AddListener(
        engine::UiEvent<>::Callback::Bound(ui, [bound] { bound->OnAddSceneById(0); }));
    ui->dailyReward->OnClick().AddListener(
        engine::UiEvent<>::Callback::Bound(ui, [bound] { bound->OnAddSceneById(2); }));
    return ui;
}

// The services the screens reach through Instance(), found in the scene rather than made on first use;
// the play-time counter keeps its object across loads.
void Services() {
    auto* services = engine::GameObject::Create("Services");
    auto* particles = services->AddComponent<ParticleController>();
    // The particle settings are an asset, loaded by name here because no scene file supplies them.
    particles->particleSO = Kelu::Common::LoadSource::LoadObject<ParticleSO>(ParticleSO::AssetName);
    services->AddComponent<VibrationController>();
    // Has an object of its own, apart from Services: what is kept across loads is a whole object,
    // and the other services should not be carried along.
    engine::GameObject::Create("Play Time")->AddComponent<TimerController>();
}

} // namespace

// Registering a known name swaps the builder in place, so the part keeps its turn in the order and
// is not built twice. A new name goes to the end. An empty builder is accepted and skipped by
// BuildGamePlay, which turns the part off.
void RegisterGamePlayPart(const std::string& name, GamePlayPart builder) {
    for (auto& part : Parts())
        if (part.name == name) {
            part.builder = std::move(builder);
            return;
        }
    Parts().push_back({name, std::move(builder)});
}

// The order follows the needs: the canvas takes the camera, and the UI takes the lobby world and
// the story background.
void BuildGamePlay(engine::Scene&) {
    GamePlayParts parts;
    parts.camera = MainCamera();

    auto* managerObject = engine::GameObject::Create("GameManager");
    parts.gameManager = managerObject->AddComponent<GameManager>();
    Services();

    auto* world = engine::GameObject::Create("Lobby World");
    parts.world = world->GetTransform();
    LobbyCharacter(parts.world);
    // Stands outside the lobby world, so that switching the lobby off does not take it along. Its
    // depth of 20 and order of -100 keep it behind the other sprites.
    auto* storyBackground =
        WorldSprite("Story Background", nullptr, "story-background", {0, 0, 20}, -100)->GetGameObject();
    storyBackground->SetActive(false);

    parts.chapters = engine::GameObject::Create("Chapters")->AddComponent<ChapterController>();
    // Only an empty, inactive root at this point. The registered parts can reach it through
    // parts.duel, and the game manager holds it as pvpMode.
    parts.duel = engine::GameObject::Create("Duel");
    parts.duel->SetActive(false);
    parts.gameManager->chapterController = parts.chapters;
    parts.gameManager->pvpMode = parts.duel;

    parts.mainScreen = MainScreen(parts.camera);
    parts.ui = MainScreenControls(parts.mainScreen, world, storyBackground);

    // Runs last, in order of registration, so a builder can rely on the handles set above and on
    // what earlier parts have made.
    for (const auto& part : Parts())
        if (part.builder) part.builder(parts);
}

// Makes the scene known by name without building it. The popups are registered along with it,
// because the main screen's buttons open scenes of their own.
void RegisterGamePlayContent() {
    engine::SceneManager::RegisterScene(SceneConst::GamePlayScene, BuildGamePlay);
    RegisterPopupScenes();
}

} // namespace game
