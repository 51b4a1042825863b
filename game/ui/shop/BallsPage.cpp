/*
 * Builds the ball page in code: a 3D stage outside the UI, a camera that draws it into a texture,
 * and a page that shows this texture above a grid of ball tiles and one row of action buttons. The
 * camera and the page's image share the texture, so the preview needs no copying. Presses on tiles
 * and buttons go to the CharacterlList component on the page, which owns the highlight and decides
 * what is shown. The order matters: the preview comes first, and the tiles are added in ball order
 * because the list numbers them by position.
 */
#include "game/ui/shop/BallsPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CoreData.h"
#include "game/scenes/BallModels.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shop/CharacterlList.h"
#include "game/ui/shop/ThreeDView.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using L = PopupLayout;
using Look = InGameLook;

namespace {

constexpr int kColumns = 4;
// Four tiles and three gaps make 4 * 140 + 3 * 16 = 608 units, which fits the 640-wide grid.
// Changing any of these needs a look at the grid size in Build.
constexpr float kTile = 140, kTileGap = 16;
const Color kTileNormal = L::kMuted;
const Color kTileSelected{0.96f, 0.55f, 0.20f, 1};

// The preview's stage: the ball models, a light and the camera that draws them into the picture.
ThreeDView* BuildPreview(GameObject* page, const std::shared_ptr<engine::Texture>& picture) {
    // The stage has no parent, so hiding the page does not deactivate it through the hierarchy. It
    // stands far from the origin, away from anything placed near there.
    GameObject* stage = GameObject::Create("BallPreviewStage");
    stage->transform().SetPosition({-5000, 0, 0});
    GameObject* eye = GameObject::Create("Camera", &stage->transform());
    // The camera is 1.7 above and 2.9 in front of the model's place. The angle down to it is
    // atan(1.7 / 2.9), about 30 degrees, which is the pitch set next; move the camera and the
    // pitch must follow.
    eye->transform().SetLocalPosition({ThreeDView::kModelX, ThreeDView::kModelY + 1.7f, ThreeDView::kModelZ - 2.9f});
    eye->transform().SetLocalEulerAngles({30, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 45;
    camera->backgroundColor = L::kCard;
    camera->targetTexture = picture;
    // The mask has a single bit, so the camera draws just the preview layer. Objects added to the
    // stage need that layer, as the tile gets below, or they stay out of the picture.
    camera->cullingMask = 1u << ThreeDView::kLayer;
    // A tile under the ball's circle, as in a run.
    GameObject* tile = GameObject::Create("Tile", &stage->transform());
    tile->transform().SetLocalPosition({ThreeDView::kModelX, ThreeDView::kModelY - BallModels::kRadius - 0.05f, ThreeDView::kModelZ});
    tile->transform().SetLocalScale({1.6f, 0.12f, 1.6f});
    tile->layer = ThreeDView::kLayer;
    auto* tileMesh = tile->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    tileMesh->color = Color(0.36f, 0.34f, 0.62f, 1);
    tileMesh->emission = Color(0.08f, 0.07f, 0.16f);
    GameObject* sun = GameObject::Create("Sun", &stage->transform());
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->layer = ThreeDView::kLayer;
    sun->AddComponent<engine::Light>()->intensity = 1.0f;

    auto* view = page->AddComponent<ThreeDView>();
    view->parent = &stage->transform();
    view->camera = camera;
    view->picture = picture;
    const std::vector<engine::Gradient> gradients = CoreData::DefaultBallGradients();
    // Adds one builder per ball at the index of its number, so ball i is found at position i. The
    // lambda keeps copies of i and the gradients because it can run after this function has
    // returned.
    for (int i = 0; i < BallModels::kBalls; ++i)
        view->listModelPrefab.push_back([i, gradients](Transform* parent) {
            GameObject* ball = BallModels::Build(i, parent);
            // The remainder starts the gradients again from the first when there are fewer of them
            // than balls; with 5 gradients ball 7 gets number 2. The list must not be empty.
            GameObject* trail = BallModels::BuildTrail(gradients[static_cast<size_t>(i) % gradients.size()]);
            // False keeps the trail's local placement, so it sits relative to the ball instead of
            // holding its old world position.
            trail->transform().SetParent(&ball->transform(), false);
            return ball;
        });
    return view;
}

GameObject* BallTile(CharacterlList* list, Transform* grid, int id, const engine::Gradient& gradient) {
    // Turns the ball number into a grid cell, filled row by row. Ball 6 is in row 1, column 2: x
    // is (2 - 1.5) * 156 = 78 right of the centre and y is -70 - 156 = -226 below the grid's top.
    const int row = id / kColumns, column = id % kColumns;
    const float step = kTile + kTileGap;
    GameObject* tile = L::Child("Ball" + std::to_string(id), grid, {0.5f, 1.0f},
                                {(column - (kColumns - 1) / 2.0f) * step, -kTile / 2 - row * step}, {kTile, kTile});
    L::Rounded(tile, kTileNormal, 28);
    GameObject* ball = L::Child("Picture", &tile->transform(), {0.5f, 0.5f}, {0, 0}, {84, 84});
    auto* image = ball->AddComponent<engine::Image>();
    image->sprite = engine::GeneratedTextures::CircleSprite(128);
    image->color = gradient.Evaluate(0).WithAlpha(1);
    // The picture and the badge take no part in hit testing, so a press on them counts for the
    // tile and its button.
    image->raycastTarget = false;
    // CharacterlList finds this badge and the mark below by their exact names, "Lock" and "check",
    // so a renamed child would no longer be switched. The badge starts visible and is hidden for
    // owned balls when the page is enabled.
    GameObject* lock = L::Child("Lock", &tile->transform(), {1.0f, 1.0f}, {-26, -26}, {44, 44});
    auto* badge = lock->AddComponent<engine::Image>();
    badge->sprite = engine::GeneratedTextures::CircleSprite(128);
    badge->color = L::kCard;
    badge->raycastTarget = false;
    L::Icon(L::Child("Icon", &lock->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44}), L::kIconLock, 24,
            L::kSoftInk);
    GameObject* check = L::Child("check", &tile->transform(), {0.0f, 1.0f}, {26, -26}, {44, 44});
    L::Icon(check, L::kIconCheck, 28, L::kMint);
    check->SetActive(false);
    // The handler holds a Ref and tests it at each press, so a press after the list is gone does
    // nothing.
    engine::Ref<CharacterlList> self(list);
    tile->AddComponent<engine::Button>()->onClick.AddListener([self, id] {
        if (self) self->Click(id);
    });
    return tile;
}

}  // namespace

CharacterlList* BallsPage::Build(engine::RectTransform* panel) {
    engine::BuildScope scope;  // the page wakes once every field is set
    GameObject* page = panel->gameObject();  // the page is the panel: it shows and hides with its tab
    // The buffer holds 384 * 384 * 4 = 589,824 zero bytes, four per pixel. The cast comes before
    // the multiplication so that the size is computed as size_t.
    auto picture = std::make_shared<engine::Texture>(
        kPictureSize, kPictureSize, std::vector<uint8_t>(static_cast<size_t>(kPictureSize) * kPictureSize * 4, 0),
        "ball preview");
    GameObject* preview = L::Child("Preview", &page->transform(), {0.5f, 1.0f}, {0, -228}, {296, 296});
    L::Rounded(preview, L::kCard, 40)->raycastTarget = false;
    GameObject* shown = L::Child("Picture", &preview->transform(), {0.5f, 0.5f}, {0, 0}, {276, 276});
    auto* image = shown->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(picture);
    image->raycastTarget = false;

    BuildPreview(page, picture);  // first: the list shows its ball in the preview when it wakes
    auto* list = page->AddComponent<CharacterlList>();
    list->selected = kTileSelected;
    list->normal = kTileNormal;
    list->lockNormal = L::kIconLock;
    list->lockVideo = Look::kVideo;

    // The y value is the top edge, -380, less half the height of 460. The preview ends at -228 -
    // 148 = -376, so the grid begins just below it.
    GameObject* grid = L::Child("Balls", &page->transform(), {0.5f, 1.0f}, {0, -380 - 230}, {640, 460});
    const std::vector<engine::Gradient> gradients = CoreData::DefaultBallGradients();
    // The gradient index does not wrap here, so the default list must hold at least one entry per
    // ball.
    for (int id = 0; id < BallModels::kBalls; ++id) BallTile(list, &grid->transform(), id, gradients[id]);
    // Must be set before the page wakes: Awake collects the tiles from this container and leaves
    // the list empty without it.
    list->ballContainer = grid;

    engine::Ref<CharacterlList> self(list);
    Transform* p = &page->transform();
    engine::Text* price = nullptr;
    // The buy, video and select buttons lie on the same spot; ShowButtonsFor keeps one of them
    // active at a time. The "0" is a placeholder that Start replaces with the price, through the
    // text returned in price.
    list->purchaseBtn = Look::IconPill("BuyBtn", p, {0.5f, 0.0f}, {0, 90}, {320, 96}, L::kMint, Look::kGem, "0",
                                       "", &price)->gameObject();
    list->priceText = price;
    list->videoBtn = Look::IconPill("VideoBtn", p, {0.5f, 0.0f}, {0, 90}, {320, 96}, L::kPink, Look::kVideo,
                                    L::Localized("FREE", "Free"))->gameObject();
    list->selectedBtn = L::Pill("SelectBtn", p, {0.5f, 0.0f}, {0, 90}, {320, 96}, L::kSky, "Select", "SELECT")
                            ->gameObject();
    list->purchaseBtn->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->PayDiamonds();
    });
    list->videoBtn->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->PlayVideo();
    });
    list->selectedBtn->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->SelectCharacter();
    });
    // The page's title beside its close cross, as the other tabs have theirs.
    L::Label("Title", p, {0.5f, 1.0f}, {0, -44}, {440, 64}, "Balls", 42, true, L::kInk, "BALLS");
    L::CloseCross(p)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return list;
}
