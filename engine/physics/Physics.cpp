#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kContactSkin = 1e-3f;  // solid colliders this close still touch
constexpr float kBackOff = 1e-4f;      // a swept body stops this far before the surface
constexpr int kSlides = 3;             // sweeps per body per step (hit, slide, slide)
const Vec3 kDefaultGravity(0, -9.81f, 0);

// One collider as the step sees it, brought up to date at the start of every step.
struct Entry {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;  // attached body, if any
    bool live = false;          // takes part in this step
    bool trigger = false;
    bool dynamic = false;  // attached to a simulated body
    bool swept = false;    // a sphere that the body moved during this step
    bool unchanged = false;  // static, and as it was in the previous step: its pairs are as they were
    int layer = 0;
    Shape shape;                    // where it is after the motion
    Vec3 sweepFrom{0};              // centre before the motion (swept spheres)
    Vec3 reachMin{0}, reachMax{0};  // bounds of everything it covered during the step
};

struct Pair {
    Collider* a;  // a->serial() < b->serial()
    Collider* b;
    bool trigger;
    bool crossed;     // swept through within the step, not touching at its end
    uint32_t ia, ib;  // the entries of a and b
};

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct Event {
    EventKind kind;
    Collider* a;
    Collider* b;
};

struct State {
    Vec3 gravity = kDefaultGravity;
    uint32_t ignored[32] = {};  // bit b of ignored[a]: layers a and b do not meet
    bool triggersNeedBody = false;
    bool rulesChanged = true;  // layers or trigger rules changed, or the pairs were forgotten
    std::vector<Collider*> colliders;  // creation order, so serials ascend
    std::vector<Rigidbody*> bodies;
    std::vector<Entry> entries;  // parallel to colliders; kept, so a step can tell what changed
    std::vector<Pair> previous, current;
    std::vector<std::pair<Collider*, Collider*>> hits;  // solid contacts met by sweeps this step
    std::vector<Event> events;
    // Live entries sorted along the sweep axis, with what the sweep reads of them side by side, so
    // its inner loop runs over one small array instead of reaching into the entries.
    struct Span {
        float min, max;
        uint32_t entry;
        bool unchanged;
    };
    std::vector<Span> order;
};

// Never destroyed: colliders freed during static destruction must still find it.
State& S() {
    static State* state = new State;
    return *state;
}

bool LayersMeet(int a, int b) { return !(S().ignored[a & 31] & (1u << (b & 31))); }

bool Before(Collider* a1, Collider* b1, Collider* a2, Collider* b2) {
    if (a1->serial() != a2->serial()) return a1->serial() < a2->serial();
    return b1->serial() < b2->serial();
}

void SetReach(Entry& e) {
    e.reachMin = e.shape.boundsMin;
    e.reachMax = e.shape.boundsMax;
    if (e.swept) {
        Vec3 back = e.sweepFrom - e.shape.center;
        e.reachMin = glm::min(e.reachMin, e.shape.boundsMin + back);
        e.reachMax = glm::max(e.reachMax, e.shape.boundsMax + back);
    }
}

bool ReachOverlap(const Entry& a, const Entry& b, float margin) {
    for (int i = 0; i < 3; ++i)
        if (a.reachMin[i] > b.reachMax[i] + margin || b.reachMin[i] > a.reachMax[i] + margin) return false;
    return true;
}

bool SameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.center == b.center && a.axes == b.axes && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.boundsMin == b.boundsMin && a.boundsMax == b.boundsMax;
}

// An entry that neither moves with a body nor changed since the previous step meets exactly what it
// met then, as long as what it meets did not change either.
bool Unchanged(const Entry& was, const Entry& now) {
    return was.collider == now.collider && was.live && now.live && !was.dynamic && !now.dynamic &&
           !was.swept && was.object == now.object && was.body == now.body && was.trigger == now.trigger &&
           was.layer == now.layer && SameShape(was.shape, now.shape);
}

void BuildEntries() {
    State& s = S();
    s.entries.resize(s.colliders.size());
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider* c = s.colliders[i];
        Entry& e = s.entries[i];
        const Entry was = e;
        e = Entry{};
        e.collider = c;
        e.live = c->takesPart();
        if (!e.live) continue;
        e.object = c->gameObject();
        e.body = c->attachedRigidbody();
        e.dynamic = e.body && e.body->simulated();
        e.trigger = c->isTrigger;
        e.layer = e.object->layer;
        e.shape = c->WorldShape();
        e.unchanged = !s.rulesChanged && Unchanged(was, e);
        SetReach(e);
    }
    s.rulesChanged = false;
}

bool MaySolidlyMeet(const Entry& self, const Entry& other, const Rigidbody* body) {
    return other.live && !other.trigger && other.body != body && other.object != self.object &&
           LayersMeet(self.layer, other.layer);
}

void RecordHit(Collider* a, Collider* b) {
    if (b->serial() < a->serial()) std::swap(a, b);
    auto& hits = S().hits;
    for (auto& h : hits)
        if (h.first == a && h.second == b) return;
    hits.emplace_back(a, b);
}

// Sweeps the body's solid spheres along `motion`, stopping and sliding at solid surfaces. Returns
// the motion actually made; removes the velocity into every surface met.
Vec3 SweepBody(Rigidbody* body, Vec3 motion, Vec3& velocity, Vec3& preContact) {
    State& s = S();
    Vec3 made(0);
    for (int slide = 0; slide < kSlides; ++slide) {
        float length = glm::length(motion);
        if (length < 1e-9f) break;
        float first = 2;
        Entry* self = nullptr;
        Entry* other = nullptr;
        for (Entry& e : s.entries) {
            if (!e.live || e.body != body || e.trigger || e.shape.kind != Shape::Kind::Sphere) continue;
            Vec3 from = e.shape.center + made;
            Vec3 to = from + motion;
            Vec3 lo = glm::min(from, to) - Vec3(e.shape.radius),
                 hi = glm::max(from, to) + Vec3(e.shape.radius);
            for (Entry& o : s.entries) {
                if (!MaySolidlyMeet(e, o, body)) continue;
                if (glm::any(glm::greaterThan(lo, o.shape.boundsMax)) ||
                    glm::any(glm::lessThan(hi, o.shape.boundsMin)))
                    continue;
                // Already deep inside: the push-out below separates them.
                if (o.shape.DistanceTo(from) < e.shape.radius - kContactSkin) continue;
                float t;
                if (SweepSphere(from, to, e.shape.radius, o.shape, t) && t < first) {
                    first = t;
                    self = &e;
                    other = &o;
                }
            }
        }
        if (!other) {
            made += motion;
            break;
        }
        RecordHit(self->collider, other->collider);
        Vec3 contact = self->shape.center + made + motion * first;
        Vec3 normal = contact - other->shape.ClosestPoint(contact);
        float nlen = glm::length(normal);
        normal = nlen > 1e-7f ? normal / nlen : -motion / length;
        float stop = std::max(0.0f, first - kBackOff / length);
        made += motion * stop;
        motion *= 1 - stop;
        if (float into = glm::dot(motion, normal); into < 0) motion -= into * normal;
        if (float into = glm::dot(velocity, normal); into < 0) {
            preContact = velocity;
            velocity -= into * normal;
        }
    }
    return made;
}

// Pushes the body's solid colliders out of every solid collider they still sink into.
Vec3 PushOut(Rigidbody* body, Vec3 made, Vec3& velocity, Vec3& preContact) {
    State& s = S();
    for (int pass = 0; pass < 2; ++pass) {
        bool moved = false;
        for (Entry& e : s.entries) {
            if (!e.live || e.body != body || e.trigger) continue;
            Shape here = e.shape;
            here.MoveTo(e.shape.center + made);
            for (Entry& o : s.entries) {
                if (!MaySolidlyMeet(e, o, body) || !BoundsOverlap(here, o.shape)) continue;
                Vec3 normal;
                float depth;
                if (!Penetration(here, o.shape, normal, depth)) continue;
                RecordHit(e.collider, o.collider);
                made += normal * depth;
                here.MoveTo(here.center + normal * depth);
                if (float into = glm::dot(velocity, normal); into < 0) {
                    preContact = velocity;
                    velocity -= into * normal;
                }
                moved = true;
            }
        }
        if (!moved) break;
    }
    return made;
}

// Did the swept sphere(s) of a trigger pair cross each other during the step?
bool Crossed(const Entry& a, const Entry& b) {
    float t;
    if (a.swept && b.swept)
        return SweepSphere(a.sweepFrom - b.sweepFrom, a.shape.center - b.shape.center, a.shape.radius,
                           Shape::Sphere(Vec3(0), b.shape.radius), t);
    if (a.swept) return SweepSphere(a.sweepFrom, a.shape.center, a.shape.radius, b.shape, t);
    if (b.swept) return SweepSphere(b.sweepFrom, b.shape.center, b.shape.radius, a.shape, t);
    return false;
}

bool WasHit(Collider* a, Collider* b) {
    for (auto& h : S().hits)
        if (h.first == a && h.second == b) return true;
    return false;
}

// Tests one pair of live entries and keeps it when it touches (or was crossed by a swept sphere).
void TestPair(const Entry* a, const Entry* b) {
    State& s = S();
    auto index = [&](const Entry* e) { return static_cast<uint32_t>(e - s.entries.data()); };
    if (a->object == b->object || (a->body && a->body == b->body)) return;
    bool trigger = a->trigger || b->trigger;
    if (trigger ? (s.triggersNeedBody && !a->body && !b->body) : (!a->dynamic && !b->dynamic)) return;
    if (!LayersMeet(a->layer, b->layer)) return;
    float margin = trigger ? 0 : kContactSkin;
    if (!ReachOverlap(*a, *b, margin)) return;
    if (b->collider->serial() < a->collider->serial()) std::swap(a, b);
    if (Overlap(a->shape, b->shape, margin) || (!trigger && WasHit(a->collider, b->collider)))
        s.current.push_back({a->collider, b->collider, trigger, false, index(a), index(b)});
    else if (trigger && Crossed(*a, *b))
        s.current.push_back({a->collider, b->collider, trigger, true, index(a), index(b)});
}

// Two entries that stood still meet as they met in the previous step: its pairs of them are kept
// instead of being tested again.
void KeepUnchangedPairs() {
    State& s = S();
    for (const Pair& p : s.previous)
        if (p.ia < s.entries.size() && p.ib < s.entries.size() && s.entries[p.ia].unchanged &&
            s.entries[p.ib].unchanged && s.entries[p.ia].collider == p.a && s.entries[p.ib].collider == p.b)
            s.current.push_back(p);
}

// Sort and sweep: entries ordered by where their reach begins along the axis on which they are
// spread widest; only entries whose reaches overlap on that axis are tested as pairs.
void FindPairs() {
    State& s = S();
    s.current.clear();
    s.order.clear();
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (!s.entries[i].live) continue;
        lo = glm::min(lo, s.entries[i].reachMin);
        hi = glm::max(hi, s.entries[i].reachMin);
    }
    Vec3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const auto& entries = s.entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].live)
            s.order.push_back({entries[i].reachMin[axis], entries[i].reachMax[axis] + kContactSkin,
                               static_cast<uint32_t>(i), entries[i].unchanged});
    std::sort(s.order.begin(), s.order.end(), [](const State::Span& x, const State::Span& y) { return x.min < y.min; });
    const size_t n = s.order.size();
    const State::Span* spans = s.order.data();
    for (size_t i = 0; i < n; ++i) {
        const State::Span& a = spans[i];
        for (size_t j = i + 1; j < n && spans[j].min <= a.max; ++j)
            if (!a.unchanged || !spans[j].unchanged) TestPair(&entries[a.entry], &entries[spans[j].entry]);
    }
    KeepUnchangedPairs();
    std::sort(s.current.begin(), s.current.end(),
              [](const Pair& x, const Pair& y) { return Before(x.a, x.b, y.a, y.b); });
}

// Compares this step's pairs with the previous step's (both sorted by serials) into events.
void DiffPairs() {
    State& s = S();
    auto& prev = s.previous;
    auto& cur = s.current;
    auto began = [&](const Pair& p) {
        if (!p.trigger) {
            s.events.push_back({EventKind::CollisionEnter, p.a, p.b});
            return;
        }
        s.events.push_back({EventKind::TriggerEnter, p.a, p.b});
        if (p.crossed) s.events.push_back({EventKind::TriggerExit, p.a, p.b});
    };
    auto ended = [&](const Pair& p) {
        if (p.trigger) s.events.push_back({EventKind::TriggerExit, p.a, p.b});
    };
    size_t i = 0, j = 0;
    while (i < prev.size() || j < cur.size()) {
        if (j == cur.size() || (i < prev.size() && Before(prev[i].a, prev[i].b, cur[j].a, cur[j].b))) {
            ended(prev[i++]);
        } else if (i == prev.size() || Before(cur[j].a, cur[j].b, prev[i].a, prev[i].b)) {
            began(cur[j++]);
        } else {
            const Pair& was = prev[i++];
            const Pair& now = cur[j++];
            if (was.trigger != now.trigger) {
                ended(was);
                began(now);
            } else if (now.crossed) {
                ended(was);
            }
        }
    }
    // Crossed pairs no longer touch: they are not carried into the next step.
    cur.erase(std::remove_if(cur.begin(), cur.end(), [](const Pair& p) { return p.crossed; }), cur.end());
    prev.swap(cur);
}

void Call(Component* c, EventKind kind, Collider* other) {
    try {
        switch (kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                c->OnCollisionEnter(other);
                break;
        }
    } catch (const std::exception& e) {
        const char* what = kind == EventKind::TriggerEnter  ? ".OnTriggerEnter: "
                           : kind == EventKind::TriggerExit ? ".OnTriggerExit: "
                                                            : ".OnCollisionEnter: ";
        Log::Error("Uncaught exception in " + c->typeName() + what + e.what());
    }
}

void DeliverToObject(GameObject* object, EventKind kind, Collider* other) {
    if (!object->activeInHierarchy() || object->destroying()) return;
    auto& components = object->components();
    // A handler may add components: those hear from the next step on.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !object->destroying()) Call(c, kind, other);
    }
}

void DeliverTo(Collider* self, EventKind kind, Collider* other) {
    GameObject* object = self->gameObject();
    DeliverToObject(object, kind, other);
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != object)
        DeliverToObject(body->gameObject(), kind, other);
}

void DeliverEvents() {
    State& s = S();
    // Handlers run game code; a collider freed meanwhile clears its side of every waiting event.
    for (size_t k = 0; k < s.events.size(); ++k) {
        if (s.events[k].a && s.events[k].b) DeliverTo(s.events[k].a, s.events[k].kind, s.events[k].b);
        if (s.events[k].a && s.events[k].b) DeliverTo(s.events[k].b, s.events[k].kind, s.events[k].a);
    }
    s.events.clear();
}

}  // namespace

/* ---- set-up ---- */

void Physics::Install() {
    FrameLoop::AddHook(FramePhase::Physics, "physics", [] { Step(Time::deltaTime()); });
}

void Physics::Reset() {
    State& s = S();
    s.gravity = kDefaultGravity;
    std::fill(std::begin(s.ignored), std::end(s.ignored), 0u);
    s.triggersNeedBody = false;
    s.rulesChanged = true;
    s.previous.clear();
    s.current.clear();
    s.events.clear();
    s.hits.clear();
}

Vec3 Physics::gravity() { return S().gravity; }

void Physics::SetGravity(const Vec3& g) { S().gravity = g; }

/* ---- stepping ---- */

void Physics::Step(float dt) {
    if (!(dt > 0)) return;
    S().hits.clear();
    BuildEntries();
    for (Rigidbody* body : S().bodies) MoveBody(body, dt);
    FindPairs();
    DiffPairs();
    DeliverEvents();
}

void Physics::MoveBody(Rigidbody* body, float dt) {
    State& s = S();
    Vec3 acceleration = body->acceleration_ + (body->useGravity ? s.gravity : Vec3(0));
    body->acceleration_ = Vec3(0);
    if (!body->simulated()) return;
    Vec3 motion = body->velocity * dt + 0.5f * acceleration * dt * dt;
    Vec3 velocity = body->velocity + acceleration * dt;
    for (int axis = 0; axis < 3; ++axis)
        if (body->constraints & (FreezePositionX << axis)) motion[axis] = velocity[axis] = 0;

    Vec3 made = SweepBody(body, motion, velocity, body->preContactVelocity_);
    made = PushOut(body, made, velocity, body->preContactVelocity_);
    body->velocity = velocity;
    if (made == Vec3(0)) return;
    Transform& t = body->transform();
    t.SetPosition(t.position() + made);
    for (Entry& e : s.entries) {
        if (!e.live || e.body != body) continue;
        Vec3 before = e.shape.center;
        e.shape = e.collider->WorldShape();
        e.swept = e.shape.kind == Shape::Kind::Sphere;
        e.sweepFrom = before;
        e.unchanged = false;
        SetReach(e);
    }
}

/* ---- layers ---- */

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    uint32_t* m = S().ignored;
    a &= 31, b &= 31;
    S().rulesChanged = true;
    if (ignore) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayersMeet(a, b); }

void Physics::SetTriggersNeedRigidbody(bool need) {
    S().triggersNeedBody = need;
    S().rulesChanged = true;
}

/* ---- queries ---- */

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    if (len <= 0) return false;
    Vec3 dir = direction / len;
    RaycastHit best;
    best.distance = maxDistance;
    for (Collider* c : S().colliders) {
        if (!c->takesPart() || (c->isTrigger && !hitTriggers)) continue;
        if (!(layerMask & (1 << (c->gameObject()->layer & 31)))) continue;
        float distance;
        Vec3 normal;
        if (RayHit(c->WorldShape(), origin, dir, best.distance, distance, normal)) {
            best = {c, origin + dir * distance, normal, distance};
        }
    }
    if (!best.collider) return false;
    if (hit) *hit = best;
    return true;
}

size_t Physics::contactCount() { return S().previous.size(); }

/* ---- registration ---- */

void Physics::Register(Collider* collider) { S().colliders.push_back(collider); }

void Physics::Unregister(Collider* collider) {
    State& s = S();
    auto at = std::find(s.colliders.begin(), s.colliders.end(), collider);
    if (at == s.colliders.end()) return;
    const auto index = static_cast<size_t>(at - s.colliders.begin());
    s.colliders.erase(at);
    if (index < s.entries.size()) s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(index));
    auto involves = [collider](const Pair& p) { return p.a == collider || p.b == collider; };
    s.previous.erase(std::remove_if(s.previous.begin(), s.previous.end(), involves), s.previous.end());
    for (Pair& p : s.previous) {  // the entries after the removed one moved down by one
        p.ia -= p.ia > index;
        p.ib -= p.ib > index;
    }
    for (Event& e : s.events)
        if (e.a == collider || e.b == collider) e.a = e.b = nullptr;
}

void Physics::Register(Rigidbody* body) { S().bodies.push_back(body); }

void Physics::Unregister(Rigidbody* body) {
    auto& bodies = S().bodies;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
}

}  // namespace engine
