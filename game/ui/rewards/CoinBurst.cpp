/*
 * Plays a short burst of gem icons from one point of the screen to another. Play creates a
 * full-size root under the popup parent, works out both end points in that root's space and passes
 * them to Launch, which queues the tweens for the whole flight at once. Update then merely counts
 * real time and destroys the root, coins included.
 */
#include "game/ui/rewards/CoinBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Util.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vec3;

CoinBurst* CoinBurst::Play(engine::Transform* from) {
    engine::Transform* screen = Util::PopupParent();
    if (!screen) return nullptr;
    GameObject* root = GameObject::Create("CoinBurst", screen);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->transform().SetAsLastSibling();
    auto* burst = root->AddComponent<CoinBurst>();
    engine::Transform& space = root->transform();
    // Both end points are converted into the root's local space because the coins are moved by
    // local position. Without a source the burst starts at the local origin.
    Vec3 start = from ? space.InverseTransformPoint(from->position()) : Vec3(0);
    engine::Transform* counter = nullptr;
    if (TopBar::instance && TopBar::instance->diamondContainer &&
        TopBar::instance->diamondContainer->activeInHierarchy())
        counter = &TopBar::instance->diamondContainer->transform();
    Vec3 target = counter ? space.InverseTransformPoint(counter->position()) : start + Vec3(0, 420, 0);
    burst->Launch(start, target);
    return burst;
}

void CoinBurst::Launch(Vec3 start, Vec3 target) {
    for (int i = 0; i < kCoins; ++i) {
        GameObject* coin = PopupLayout::Child("Coin", &transform(), {0.5f, 0.5f}, {0, 0}, {48, 48});
        auto* glyph = PopupLayout::Icon(coin, InGameLook::kGem, 40, InGameLook::kGemColor);
        coin->transform().SetLocalPosition(start);
        coin->transform().SetLocalScale(Vec3(0.2f));
        // Evenly round the start, a little farther for every other coin: a full ring without
        // drawing on the game's seeded random numbers.
        float angle = 6.2831853f * i / kCoins;
        float reach = i % 2 ? 150.0f : 105.0f;
        Vec3 out = start + Vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0);
        // Staggers the coins: the last one (i = 9) waits 0.27 s more and arrives at 0.3 + 0.27 +
        // 0.45 = 1.02 s, within kLifetime.
        float delay = 0.03f * i;
        Tween::Scale(coin->transform(), 1.0f, 0.2f).SetEase(Ease::OutExpo).SetUnscaled().SetTarget(coin);
        Tween::LocalMove(coin->transform(), out, 0.28f).SetEase(Ease::OutExpo).SetUnscaled().SetTarget(coin);
        // The base delay of 0.3 s is longer than the 0.28 s outward move, so the two moves of a
        // coin do not pull at its position together. The fade below starts at 0.75 s plus the same
        // delay, just as the coin arrives.
        Tween::LocalMove(coin->transform(), target, 0.45f)
            .SetDelay(0.3f + delay)
            .SetEase(Ease::InExpo)
            .SetUnscaled()
            .SetTarget(coin);
        Tween::Fade(*glyph, 0.0f, 0.15f).SetDelay(0.75f + delay).SetUnscaled().SetTarget(coin);
    }
}

void CoinBurst::Update() {
    age_ += engine::Time::unscaledDeltaTime();
    if (age_ >= kLifetime) engine::Destroy(gameObject());
}
