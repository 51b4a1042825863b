/*
 * Turns queued pointer and back-key events into per-frame state held in one shared InputState. The
 * Queue functions only append; BeginFrame clears the last frame's edge flags and applies events in
 * order, and the getters read the result until the next call. It has to run once per frame, before
 * game code reads input.
 */
#include "engine/input/Input.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Back } kind;
    Vec2 position;
};

struct InputState {
    std::vector<PointerEvent> queue;  // a vector emptied from the front keeps its room; a deque would not
    bool held = false, down = false, up = false, back = false;
    Vec2 position{0, 0};
    bool multiTouch = false;
};

InputState& S() {
    static InputState state;
    return state;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::mousePosition() { return S().position; }
bool Input::backKeyDown() { return S().back; }
int Input::touchCount() { return S().held ? 1 : 0; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::QueuePointerDown(Vec2 p) { S().queue.push_back({PointerEvent::Kind::Down, p}); }
void Input::QueuePointerMove(Vec2 p) { S().queue.push_back({PointerEvent::Kind::Move, p}); }
void Input::QueuePointerUp(Vec2 p) { S().queue.push_back({PointerEvent::Kind::Up, p}); }
void Input::QueueBackKey() { S().queue.push_back({PointerEvent::Kind::Back, {}}); }

void Input::BeginFrame() {
    InputState& s = S();
    s.down = s.up = s.back = false;
    bool transition = false;  // one press or release per frame
    size_t taken = 0;
    for (; taken < s.queue.size(); ++taken) {
        const PointerEvent e = s.queue[taken];
        bool isTransition = e.kind == PointerEvent::Kind::Down || e.kind == PointerEvent::Kind::Up;
        // A second press or release stays queued with everything behind it. Down, Move, Up, Down
        // spreads over three frames: Down with Move, then Up, then Down.
        if (isTransition && transition) break;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                s.position = e.position;
                // A press while already held moves the pointer but raises no new down flag, though
                // it still uses up the frame's transition. A release when nothing is held works
                // the same way.
                if (!s.held) s.down = true;
                s.held = true;
                transition = true;
                break;
            case PointerEvent::Kind::Up:
                s.position = e.position;
                if (s.held) s.up = true;
                s.held = false;
                transition = true;
                break;
            case PointerEvent::Kind::Move:
                s.position = e.position;
                break;
            case PointerEvent::Kind::Back:
                s.back = true;
                break;
        }
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(taken));
}

void Input::CancelPointer() {
    InputState& s = S();
    // The up flag is cleared as well, so game code sees the hold end without a release and does
    // not take it for a click. The last position stays.
    s.held = s.down = s.up = false;
    std::erase_if(s.queue, [](const PointerEvent& e) { return e.kind != PointerEvent::Kind::Back; });
}

bool Input::idle() { return S().queue.empty(); }

// Replaces the whole state, so the multi-touch setting and the pointer position go back to their
// defaults along with the queue.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
