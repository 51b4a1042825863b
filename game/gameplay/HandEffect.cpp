/*
 * Compares the hand's x with that of the previous frame and moves the emission from one effect to
 * the other; both keep playing and just their rates change.
 */
#include "game/gameplay/HandEffect.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

void HandEffect::Play() {
    if (left) left->Play();
    if (right) right->Play();
}

void HandEffect::Stop() {
    if (left) left->Stop();
    if (right) right->Stop();
}

void HandEffect::Update() {
    const float x = transform().position().x;
    if (left && left->isPlaying()) {
        const bool movedRight = hasLastX_ && x > lastX_;
        // A hand at rest, and the first frame, count as moving left.
        left->emission.rateOverTime = movedRight ? 0.0f : kRate;
        if (right) right->emission.rateOverTime = movedRight ? kRate : 0.0f;
    }
    lastX_ = x;
    hasLastX_ = true;
}
