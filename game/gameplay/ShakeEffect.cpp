/*
 * Shakes an object and shows its sibling "Badge" while the hourly gift is due, and otherwise holds
 * the object at rest with the badge hidden. Start keeps the rest pose and Update offsets from it,
 * alternating between a shake whose intensity fades and a pause of kRest seconds.
 */
#include "game/gameplay/ShakeEffect.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"

bool ShakeEffect::isShake() {
    const auto taken = engine::DateTime::TryParse(Configuration::GetGiftTime(CONFIG_STRING::HourlyGiftTime));
    // A stored time that cannot be parsed, as when there is none yet, counts as a gift that is
    // due.
    if (!taken) return true;
    return (engine::DateTime::Now() - *taken).TotalSeconds() > kGiftSeconds;
}

engine::GameObject* ShakeEffect::Badge() const {
    engine::Transform* parent = transform().parent();
    engine::Transform* badge = parent ? parent->Find("Badge") : nullptr;
    return badge ? badge->gameObject() : nullptr;
}

void ShakeEffect::Start() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    intensity_ = shake_intensity;
}

void ShakeEffect::Update() {
    engine::GameObject* badge = Badge();
    if (!isShake()) {
        // The gift may be taken in mid-shake, so the rest pose is put back here.
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalRotation(restRotation_);
        if (badge) badge->SetActive(false);
        return;
    }
    if (badge) badge->SetActive(true);
    if (intensity_ > 0) {
        const float i = intensity_;
        transform().SetLocalPosition(restPosition_ + engine::Random::insideUnitSphere() * i * 20.0f);
        engine::Quat q = restRotation_;
        // Offsets start from the rest rotation each frame, so the object does not drift; altering
        // the four components separately breaks the unit length, which normalize restores.
        q.x += engine::Random::Range(-i, i) * 0.2f;
        q.y += engine::Random::Range(-i, i) * 0.2f;
        q.z += engine::Random::Range(-i, i) * 0.2f;
        q.w += engine::Random::Range(-i, i) * 0.2f;
        transform().SetLocalRotation(glm::normalize(q));
        // Taken off once per frame, not per second.
        intensity_ -= shake_decay;
        if (intensity_ <= 0) {
            intensity_ = 0;
            restLeft_ = kRest;
        }
        return;
    }
    restLeft_ -= engine::Time::deltaTime();
    if (restLeft_ <= 0) intensity_ = shake_intensity;
}
