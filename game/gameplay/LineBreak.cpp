/*
 * Shows a label and sends it off once per showing: contact with the ball or a direct call leads to
 * StartHide, which plays the checkpoint sound and starts the Hide routine. isHiding blocks a
 * second start until the object is enabled again.
 */
#include "game/gameplay/LineBreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/audio/SoundManager.h"

void LineBreak::Start() {
    originalPosition = transform().localPosition();
    if (!text) text = GetComponent<engine::TextMesh>();
}

void LineBreak::OnEnable() { isHiding = false; }

void LineBreak::SetText(const std::string& value) {
    value_ = value;
    if (!text) text = GetComponent<engine::TextMesh>();
    if (text) text->text = value;
}

std::string LineBreak::GetText() const { return text ? text->text : value_; }

void LineBreak::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->name == "Ball") StartHide();
}

void LineBreak::StartHide() {
    if (isHiding || !gameObject()->activeInHierarchy()) return;
    if (SoundManager::instance) SoundManager::instance->PlayCheckPoint();
    isHiding = true;
    StartRoutine(Hide());
}

engine::Routine LineBreak::Hide() {
    double left = 0.5;
    while (left > 0) {
        const float dt = engine::Time::deltaTime();
        engine::Vec3 p = transform().localPosition();
        p.z -= 20 * dt;
        transform().SetLocalPosition(p);
        left -= dt;
        co_await engine::NextFrame();
    }
    // The flight has carried the label about 10 units (20 per second for 0.5 s), so it goes back
    // to its place before it is hidden and the next showing starts there.
    transform().SetLocalPosition(originalPosition);
    gameObject()->SetActive(false);
}
