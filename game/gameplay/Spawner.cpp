/*
 * Builds a fixed pool of track tiles and decoys once, then places the same objects again and again
 * under a rising tile number. Awake prepares the pool and the timing, gamePrepare resets the
 * counters and lays the first stretch through ResetGame, generate and spawn, and HitByColector
 * later sends single tiles back through spawn. spawnCount links these steps: it fixes a tile's z,
 * the distance level and, in onGame, the mode for the tiles that follow. Fades, size changes,
 * decoy flights and a delayed music start run as routines across frames.
 */
#include "game/gameplay/Spawner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BackgroundImage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/data/AudioSync.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/ApproximatelyEqual.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HitShadowAnim.h"
#include "game/gameplay/LineBreak.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/PlatformJoker.h"
#include "game/gameplay/UIController.h"
#include "game/gameplay/indexColor.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Accepts a null parent, so lookups can be chained: a tile without "Square" simply yields null for
// the parts below it.
GameObject* Child(GameObject* parent, const std::string& path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

template <typename T>
T* ChildComponent(GameObject* parent, const std::string& path) {
    GameObject* child = Child(parent, path);
    return child ? child->GetComponent<T>() : nullptr;
}

bool EndlessBall() { return Character::b && Character::b->ph && Character::b->ph->endlessMode != 0; }

float BallTimeScale() { return Character::b && Character::b->ph ? Character::b->ph->timeScale : 1.0f; }

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// In these themes a text tile keeps its normal size and its label is moved to textPosition; other
// themes widen the tile instead.
bool StandingLabels(int theme) { return theme == 6 || theme == 7; }

}  // namespace

/* ---- creation ---- */

void Spawner::Awake() {
    Intance = this;
    // Without the progress store (tests, tools) the scene's song, theme and challenge flag stand.
    if (CoreData::instance) {
        song = CoreData::instance->GetCurrentSong();
        themeId = CoreData::GetSelectedTheme(song.path);
    }
    blockTotal = RemoteVariables::Block_Total + (StandingLabels(themeId) ? 1 : 0);
    // The three-lane mode needs two decoys per real tile, so this covers all real tiles with two
    // to spare: 8 tiles give 18 decoys.
    cloneTotal = 2 * blockTotal + 2;
    bmp = song.bmp;
    delayTime = song.startTime;
    if (CoreData::instance) isNewChallenge = CoreData::CheckNewChallenge();
    if (!isNewChallenge) cloneTotal = 0;

    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    // Returning here leaves ready_ false and the lists empty. The tempo test also protects the
    // division by bmp below.
    if (!music || !music->isReady || !block || bmp <= 0) return;
    SongCatalog* catalog = SongCatalog::current();
    // cloneTotal is already fixed, so decoys are still built, but with the flag off onGame keeps
    // the mode at NORMAL.
    if (song.type == "OPEN" && !(catalog && catalog->IsLocalSong(song.path))) isNewChallenge = false;

    jumpTime = 60.0 / bmp;
    // The run starts one beat before the song's first beat, which can give a negative offset: at
    // 120 beats per minute a beat lasts 0.5 s, so a startTime of 0.2 gives -0.3, and PlayMusic
    // then waits before starting the song.
    delayTime = song.startTime - jumpTime;
    fullTime = music->musicLength - delayTime;
    if (GameObject* square = Child(block, "Square")) blockScale = square->transform().localScale();

    // The template itself becomes tile 0, which is why the copies start at 1.
    InsertBlock(block, false);
    for (int i = 1; i < blockTotal; ++i)
        if (GameObject* copy = Copy(blockBuilder, block)) InsertBlock(copy, false);
    for (int i = 0; i < cloneTotal; ++i)
        if (GameObject* copy = Copy(blockBuilder, block)) {
            copy->SetActive(false);
            InsertBlock(copy, true);
        }
    blockPosition = block->transform().position();
    // A text tile stands at x = 0 and reaches from -Block_MaxDistance to +Block_MaxDistance plus
    // half a tile at both ends: distance 5 and width 2 give 12. ClearText and UpdateBlockSize also
    // recognise text tiles by this width.
    if (blockList.front().sq)
        scaleTextSize.x =
            2 * RemoteVariables::Block_MaxDistance + blockList.front().sq->transform().localScale().x;

    const double length = music->musicLength;
    // Time the ball needs for all but two of the tiles. With a 180 s song, 0.5 s beats and 10
    // tiles the lead is 4, and the marks become 56, 60, 116, 120, 176 and 180.
    const double lead = jumpTime * (blockTotal - 2);
    parts.clear();
    for (double mark :
         {length / 3 - lead, length / 3, 2 * length / 3 - lead, 2 * length / 3, length - lead, length})
        parts.push_back(static_cast<int>(mark));
    ready_ = true;
}

// Zero until Awake has set both times, so callers need no separate readiness test.
double Spawner::Beats() const { return jumpTime > 0 && fullTime > 0 ? fullTime / jumpTime : 0.0; }

void Spawner::Start() {
    if (GameController::controller) GameController::controller->addSubcriber(this);
}

void Spawner::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so a spawner that woke later
    // stays registered.
    if (Intance == this) Intance = nullptr;
}

// The builder makes the object under the template's parent; position and local rotation are then
// taken over, but not the scale. The template may be null, in which case the builder gets a null
// parent and its own placement stands.
GameObject* Spawner::Copy(const ObjectBuilder& builder, GameObject* templ) {
    if (!builder) {
        engine::Log::Error("Pondrel Spawner.Copy ex: no builder for " +
                           (templ ? templ->name : std::string("?")));
        return nullptr;
    }
    GameObject* copy = builder(templ ? templ->transform().parent() : nullptr);
    if (copy && templ) {
        copy->transform().SetPosition(templ->transform().position());
        copy->transform().SetLocalRotation(templ->transform().localRotation());
    }
    return copy;
}

// Looks up the parts of a tile once and keeps the pointers in a Block, so later code tests a
// pointer instead of searching. Parts that are not found stay null, and the users of those fields
// check for that.
void Spawner::InsertBlock(GameObject* obj, bool isClone) {
    Block bl;
    bl.obj = obj;
    bl.sq = Child(obj, "Square");
    // Theme 7 keeps its painted meshes on a child object; in the others the "Square" itself is
    // painted.
    if (GameObject* painted = themeId == 7 ? Child(bl.sq, "Obj/Color") : bl.sq)
        bl.ma = painted->GetComponents<engine::MeshRenderer>();
    bl.pj = obj->GetComponent<PlatformJoker>();
    bl.perfect = Child(bl.sq, "Perfect");
    bl.anim = bl.perfect ? bl.perfect->GetComponent<engine::Animator>() : nullptr;
    bl.ps = ChildComponent<engine::ParticleSystem>(bl.sq, "PS");
    bl.text = ChildComponent<LineBreak>(obj, "Text");
    bl.topFire = ChildComponent<engine::SpriteRenderer>(bl.sq, "TOP-FIRE");
    bl.hitShadow = ChildComponent<HitShadowAnim>(bl.sq, "HitShadow");
    if (!isClone) {
        // The name is the index in blockList, taken before the push, and GetBlockByName finds the
        // tile by it later.
        obj->name = std::to_string(blockList.size());
        blockList.push_back(bl);
        return;
    }
    if (bl.sq) {
        bl.sq->tag = GAMETAG::BlockClone;
        // Makes a decoy's hit box 0.4 shorter along z, but keeps at least 0.01 so that the size
        // stays positive.
        if (auto* box = bl.sq->GetComponent<engine::BoxCollider>())
            box->size.z = std::max(0.01f, box->size.z - 0.4f);
    }
    if (bl.topFire) bl.topFire->gameObject()->SetActive(true);
    if (bl.text) engine::Destroy(bl.text->gameObject());
    if (bl.ps) engine::Destroy(bl.ps->gameObject());
    if (bl.perfect) engine::Destroy(bl.perfect);
    if (bl.hitShadow) engine::Destroy(bl.hitShadow->gameObject());
    // The objects were just handed to Destroy, so the pointers must be cleared before the Block is
    // stored; spawn and Hit would otherwise use them.
    bl.text = nullptr;
    bl.ps = nullptr;
    bl.perfect = nullptr;
    bl.anim = nullptr;
    bl.hitShadow = nullptr;
    if (themeId == 7) SetActive(Child(bl.sq, "Obj/Stroke"), false);
    cloneList.push_back(bl);
}

/* ---- layout ---- */

int Spawner::Level() const {
    // Integer division: with an interval of 20, tile 45 is on level 2. The starting count of -1
    // gives level 0, since division truncates towards zero.
    return RemoteVariables::Distance_Interval != 0 ? spawnCount / RemoteVariables::Distance_Interval : 0;
}

// Returns a member that the next call overwrites, so the reference must not be kept from one tile
// to the next. Endless mode uses the widest range at any level.
const std::vector<float>& Spawner::GetMapPositions() {
    const int level = Level();
    FloatPair range{0, 0};
    if (EndlessBall() || level >= 3)
        range = RemoteVariables::Distance_MinMax4;
    else if (level == 0)
        range = RemoteVariables::Distance_MinMax1;
    else if (level == 1)
        range = RemoteVariables::Distance_MinMax2;
    else if (level == 2)
        range = RemoteVariables::Distance_MinMax3;
    const float min = range[0], max = range[1];
    if (gamePlay != GAME_PLAY::NORMAL) {
        // Side-by-side tiles must never overlap.
        const float b = max <= RemoteVariables::Block_MaxSize ? RemoteVariables::Block_MaxSize + 0.1f : max;
        mapPositions_.assign({-b, 0, b});
        return mapPositions_;
    }
    const float d = max - min;
    // Fourteen entries, eight of them max, so an even draw lands on the widest distance in 8 of 14
    // cases. For a range of 1 to 2 the list is 0, 1, 1.2, 1.4, 1.6, 1.8 and then 2 eight times.
    mapPositions_.assign({0, min, min + 0.2f * d, min + 0.4f * d, min + 0.6f * d, min + 0.8f * d});
    mapPositions_.insert(mapPositions_.end(), 8, max);
    return mapPositions_;
}

void Spawner::spawn(Block& bl) {
    try {
        const std::vector<float>& positions = GetMapPositions();
        const float y = bl.obj->transform().position().y;
        // Raised before use, so the -1 set by gamePrepare makes the first tile number 0 at z = 0.
        spawnCount += 1;
        const int n = spawnCount;
        const float z = RemoteVariables::Block_Span * static_cast<float>(n);
        const int count = static_cast<int>(positions.size());

        float x = 0;
        // Tiles 0 to 2 stay in the centre. Tile 3 draws from the last two entries, which are both
        // max in normal mode.
        if (n >= 3) {
            const int i = n == 3 ? engine::Random::Range(count - 2, count) : engine::Random::Range(0, count);
            const float p = positions[i];
            // Distances in normal mode are drawn without a sign, so the side is chosen here: after
            // a tile on the right, a new one on the right is flipped to the left in 7 of 8 cases.
            // After a tile on the left or in the centre the drawn value stands, which makes the
            // track zigzag.
            if (prevPosX > 0 && p > 0)
                x = engine::Random::Range(0, 8) != 0 ? -p : p;
            else
                x = p;
            prevPosX = x;
        }
        const bool forward = engine::Random::Range(0, 2) == 0;
        // One tile in ten moves, and only past UpSpeedScore, in normal mode and for songs not of
        // type "OPEN". A non-zero Block_EndlessMovingOnly limits this further to endless mode.
        const bool moving = song.type != "OPEN" && gamePlay == GAME_PLAY::NORMAL &&
                            (EndlessBall() || RemoteVariables::Block_EndlessMovingOnly == 0) &&
                            engine::Random::Range(0, 10) == 0 && n > RemoteVariables::UpSpeedScore;

        // True for the first layout and for the first tile recycled after it: with 8 tiles,
        // numbers 0 to 8. These get neither a label nor the diamond.
        const bool initial = n <= static_cast<int>(blockList.size());
        std::string label;
        if (!initial) {
            // The endless label goes before the record label. If both fall on one tile, the record
            // is shown on the following one, so neither text is lost.
            if (!showedEndlessModeText && endlessMode) {
                label = "ENDLESS MODE";
                showedEndlessModeText = true;
                if (n == bestScore) bestScore = n + 1;  // the record moves to the next tile
            } else if (n == bestScore) {
                label = "NEW HIGHSCORE";
            }
        }

        const bool ping = gamePlay != GAME_PLAY::NORMAL;
        if (!label.empty()) {
            if (bl.text) {
                bl.text->gameObject()->SetActive(true);
                bl.text->SetText(label);
                if (StandingLabels(themeId)) bl.text->transform().SetLocalPosition(textPosition);
            }
            if (bl.sq && !StandingLabels(themeId)) bl.sq->transform().SetLocalScale(scaleTextSize);
            SetActive(bl.perfect, false);
            bl.obj->transform().SetPosition({0, y, z});
            // Text tiles stand still in the centre, whatever was drawn above.
            if (bl.pj) bl.pj->Moving(false, forward, ping);
        } else {
            // A recycled tile may have carried a text last time, so its label, width and "Perfect"
            // part are restored before it is placed.
            ClearText(bl);
            bl.obj->transform().SetPosition({x, y, z});
        }

        if (initial) {
            SetActive(diamond, false);
        } else if (label.empty() && diamond && !diamond->activeSelf()) {
            // The chance is one in k and falls as the ball speeds up: a rate of 10 gives k = 10 at
            // normal speed and 15 at a time scale of 1.5.
            const int k =
                static_cast<int>(BallTimeScale() * static_cast<float>(RemoteVariables::DiamondsRate));
            if (engine::Random::Range(0, k) == 1) {
                diamond->SetActive(true);
                diamond->transform().SetParent(&bl.obj->transform(), false);
            }
        }

        if (!colors.empty())
            bl.SetColor(colors[std::clamp(currentBg, 0, static_cast<int>(colors.size()) - 1)]);
        if (label.empty() && bl.pj) bl.pj->Moving(moving, forward, ping);

        if (label.empty() && gamePlay != GAME_PLAY::NORMAL) {
            std::vector<float> lanes;
            if (gamePlay == GAME_PLAY::GRID2) {
                int a = 0;
                for (int i = 0; i < count; ++i)
                    if (ApproximatelyEqual(positions[i], x)) {
                        a = i;
                        break;
                    }
                // The single decoy stands next to the tile: a tile in an outer lane gets it in the
                // middle, a tile in the middle gets it in the first lane. With lanes -3, 0 and 3,
                // a tile at 3 has its decoy at 0 and a tile at 0 has it at -3.
                lanes.push_back(a == 1 ? positions[0] : positions[1]);
            } else {
                for (float lane : positions)
                    if (!ApproximatelyEqual(lane, x)) lanes.push_back(lane);
            }
            for (float lane : lanes) {
                // An inactive decoy is a free one. When none is left the row simply gets fewer
                // decoys.
                auto free = std::find_if(cloneList.begin(), cloneList.end(),
                                         [](const Block& c) { return c.obj && !c.obj->activeSelf(); });
                if (free == cloneList.end()) break;
                free->obj->transform().SetPosition({lane, y, z});
                free->obj->SetActive(true);
                if (free->pj) {
                    free->pj->Moving(moving, forward, ping);
                    free->pj->FlyEffect();
                }
            }
        }

        if (bl.pj) bl.pj->FlyEffect();
        // Removes the marks of the previous landing, which Hit had switched on for this same
        // object.
        if (bl.topFire) bl.topFire->gameObject()->SetActive(false);
        if (bl.hitShadow) bl.hitShadow->gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        // A failure is logged and the run goes on; spawnCount may already have moved, so the
        // tile's number is not used again.
        engine::Log::Error(std::string("Pondrel Spawner.spawn ex:") + e.what());
    }
}

void Spawner::ClearText(Block& bl) {
    if (bl.text) bl.text->gameObject()->SetActive(false);
    // The reference tile carries the current tile size (perfect streaks change it) unless it is a
    // text tile itself.
    const auto isWide = [this](const Block& t) {
        return t.sq && ApproximatelyEqual(t.sq->transform().localScale().x, scaleTextSize.x);
    };
    const Block* ref = nullptr;
    // Three candidates are enough to get past two text tiles in a row, the endless label and the
    // record moved behind it. If all three are wide, the third is used.
    for (size_t i = 0; i < blockList.size() && i < 3; ++i) {
        ref = &blockList[i];
        if (!isWide(*ref)) break;
    }
    if (ref && ref->sq && bl.sq) bl.sq->transform().SetLocalScale(ref->sq->transform().localScale());
    SetActive(bl.perfect, true);
}

void Spawner::generate() {
    for (Block& bl : blockList) {
        // Must come before spawn: ClearText copies the scale of one of the first tiles, so a size
        // left from the last run would otherwise spread to the new tiles.
        if (bl.sq) bl.sq->transform().SetLocalScale(blockScale);
        spawn(bl);
    }
    for (Block& c : cloneList)
        if (c.sq) c.sq->transform().SetLocalScale(blockScale);
}

void Spawner::ResetBlock() {
    if (blockList.empty()) return;
    for (Block& bl : blockList) bl.obj->SetActive(true);
    Block& first = blockList.front();
    // Movement is stopped first so that it cannot carry the tile away from the home position set
    // next.
    if (first.pj) first.pj->StopMoving();
    first.obj->transform().SetPosition(blockPosition);
    ClearText(first);

    const int backgrounds = static_cast<int>(bgsIm.size());
    // Themes 0 and 7 begin on a random background, the others on the first.
    currentBg = themeId == 0 || themeId == 7 ? engine::Random::Range(0, backgrounds) : 0;
    // A stopped routine does not reach its own last lines, so the handle and the flag are reset by
    // hand. Left set, onTransition would block further background changes.
    StopRoutine(transition_);
    transition_ = 0;
    onTransition = false;
    for (engine::BackgroundImage* bg : bgsIm)
        if (bg) bg->gameObject()->SetActive(false);
    if (currentBg < backgrounds && bgsIm[currentBg]) {
        bgsIm[currentBg]->gameObject()->SetActive(true);
        bgsIm[currentBg]->SetAlpha(1);
    }
    if (colors.empty()) return;
    const engine::Color c = colors[std::clamp(currentBg, 0, static_cast<int>(colors.size()) - 1)];
    for (Block& bl : blockList) {
        bl.SetColor(c);
        if (auto* index = bl.obj->GetComponentInChildren<indexColor>(true)) index->index = currentBg;
    }
    // Decoys take the tile colour 30 % towards opaque black.
    const engine::Color k{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a + (1 - c.a) * 0.3f};
    for (Block& d : cloneList) d.SetColor(k);
    // The effects take the decoys' darker colour but keep their own alpha.
    for (engine::ParticleSystem* fx : vfxChangeColor)
        if (fx) fx->main.startColor = engine::Color(k.r, k.g, k.b, fx->main.startColor.color.a);
}

// Reads currentBg and colorySprites, so gamePrepare calls it after ResetBlock has chosen the
// background and after the new scenery's sprites are collected.
void Spawner::ColourScenery() {
    if (colorSub.empty()) return;
    const engine::Color s = colorSub[std::clamp(currentBg, 0, static_cast<int>(colorSub.size()) - 1)];
    for (engine::SpriteRenderer* sprite : colorySprites)
        if (sprite) sprite->color = s;
    if (coloryImage) coloryImage->color = s;
}

void Spawner::SwitchBackGround() {
    onTransition = true;
    // With no background shown nothing starts, and onTransition keeps later switches away.
    for (size_t i = 0; i < bgsIm.size(); ++i)
        if (bgsIm[i] && bgsIm[i]->gameObject()->activeSelf()) {
            // Wraps from the last background to the first. With a single background, next equals
            // current, which is why the transition compares the two before fading out or hiding
            // the old one.
            const int next = static_cast<int>((i + 1) % bgsIm.size());
            transition_ = StartRoutine(BackgroundTransition(static_cast<int>(i), next));
            return;
        }
}

engine::Routine Spawner::BackgroundTransition(int current, int next) {
    engine::BackgroundImage* from = bgsIm[current];
    engine::BackgroundImage* to = bgsIm[next];
    if (to) {
        to->gameObject()->SetActive(true);
        to->SetAlpha(0);
    }
    // Set before the fade begins, so tiles spawned during it take the new colour at once.
    currentBg = next;
    const auto at = [](const std::vector<engine::Color>& list, int i) {
        return list[std::clamp(i, 0, static_cast<int>(list.size()) - 1)];
    };
    // Decoys are drawn 30 % darker than the tiles, as in ResetBlock; theme 7 keeps them in the
    // same colour here.
    const float darken = themeId == 7 ? 0 : 0.3f;
    for (float t = 0; t < 4;) {
        t += engine::Time::deltaTime();
        const float fade = std::clamp(t / 4, 0.0f, 1.0f);
        if (from && from != to) from->SetAlpha(1 - fade);
        if (to) to->SetAlpha(fade);
        const float u = std::clamp(t, 0.0f, 1.0f);  // colours finish after 1 s
        if (!colors.empty()) {
            const engine::Color a = at(colors, current), b = at(colors, next);
            const engine::Color c{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
                                  a.a + (b.a - a.a) * u};
            for (Block& bl : blockList)
                if (bl.obj->transform().position().z > burnPosition) {
                    bl.SetColor(c);
                    if (auto* index = bl.obj->GetComponentInChildren<indexColor>(true)) index->index = next;
                }
            for (engine::ParticleSystem* fx : vfxChangeColor)
                if (fx) fx->main.startColor = engine::Color(c.r, c.g, c.b, fx->main.startColor.color.a);
            const engine::Color k{c.r - c.r * darken, c.g - c.g * darken, c.b - c.b * darken,
                                  c.a + (1 - c.a) * darken};
            for (Block& d : cloneList) d.SetColor(k);
        }
        if (!colorSub.empty()) {
            const engine::Color a = at(colorSub, current), b = at(colorSub, next);
            const engine::Color sc{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
                                   a.a + (b.a - a.a) * u};
            for (engine::SpriteRenderer* sprite : colorySprites)
                if (sprite) sprite->color = sc;
            if (coloryImage) coloryImage->color = sc;
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // The old background is hidden only after its alpha has reached 0, so it does not vanish
    // visibly.
    if (from && from != to) from->gameObject()->SetActive(false);
    onTransition = false;
    transition_ = 0;
}

void Spawner::ChangeEfectSide(int score) {
    // Below the threshold the decorations stay as they are; nothing is hidden here.
    if (score < minEffectSide) return;
    for (size_t i = 0; i < effectSide.size(); ++i)
        if (effectSide[i]) effectSide[i]->SetActive(static_cast<int>(i) == currentColorBlockBg);
}

// Places the tiles first and then lines up everything else with tile 0, whose z depends on
// spawnCount. The caller must therefore set spawnCount beforehand, as gamePrepare and gameContinue
// do.
void Spawner::ResetGame() {
    generate();
    const float tileZ = blockList.empty() ? 0.0f : blockList.front().obj->transform().position().z;
    float ballZ = tileZ;
    if (Character* ball = Character::b) {
        ball->gameObject()->SetActive(true);
        const float restY = GameController::controller ? GameController::controller->ballPosition.y : 0.2f;
        ball->transform().SetPosition({0, restY, tileZ});
        if (ball->ph && ball->ph->trailParticleSystem)
            ball->ph->trailParticleSystem->transform().SetPosition({0, restY, tileZ});
    }
    // The camera sits 7 behind the ball and the first ground piece starts 2 behind it. For tile 0
    // at z = 0 and pieces of length 40, the camera is at -7 and the ground pieces at -2, 38 and
    // 78.
    float cameraZ = ballZ - 7;
    if (followCamera) {
        const Vec3 c = followCamera->transform().position();
        followCamera->transform().SetPosition({0, c.y, cameraZ});
    }
    SetActive(diamond, false);
    for (size_t i = 0; i < groundParts.size(); ++i) {
        if (!groundParts[i]) continue;
        Vec3 p = groundParts[i]->transform().localPosition();
        p.z = cameraZ + 5 + groundPathLength * static_cast<float>(i);
        groundParts[i]->transform().SetLocalPosition(p);
    }
}

Block& Spawner::GetBlockByName(const std::string& name) {
    static Block none;
    for (Block& bl : blockList)
        if (bl.obj && bl.obj->name == name) return bl;
    if (blockList.empty()) {
        // The shared empty block is cleared each time, since an earlier caller got a reference and
        // may have changed it.
        none = Block();
        return none;
    }
    return blockList.front();
}

/* ---- run phases ---- */

void Spawner::gamePrepare() {
    // The mode and the counter must be reset before ResetGame, because spawn reads both for each
    // tile. They are reset even when the track is not ready, but then nothing is placed.
    gamePlay = GAME_PLAY::NORMAL;
    bestScore = CoreData::GetBestScore(song.path);
    showedEndlessModeText = false;
    endlessMode = false;
    spawnCount = -1;
    if (!ready_) return;
    ResetBlock();
    if (trees || treesBuilder) {
        if (cloneTrees) engine::Destroy(cloneTrees);
        cloneTrees = Copy(treesBuilder, trees);
        if ((themeId == 4 || themeId == 5) && cloneTrees) {
            // The old entries point into the scenery copy just destroyed, so the list is rebuilt
            // from the first two children of the new one.
            colorySprites.clear();
            engine::Transform* a = cloneTrees->transform().GetChild(0);
            engine::Transform* b = cloneTrees->transform().GetChild(1);
            for (int i = 0; a && i < a->childCount(); ++i)
                for (engine::Transform* side : {a, b})
                    if (engine::Transform* c = side ? side->GetChild(i) : nullptr)
                        if (auto* sprite = c->gameObject()->GetComponent<engine::SpriteRenderer>())
                            colorySprites.push_back(sprite);
        }
    }
    ColourScenery();
    ResetGame();
}

void Spawner::gameStart() {
    PlayMusic(GameController::controller && GameController::controller->replayCount > 0);
}

void Spawner::gameContinue() {
    // Steps back by one layout so that the stretch the player was on is laid again: with 8 tiles
    // and a count of 50, numbering resumes at 43 and ends at 50 once more.
    spawnCount -= RemoteVariables::Block_Total;
    ResetGame();
    for (Block& bl : blockList) {
        bl.obj->SetActive(true);
        Vec3 p = bl.obj->transform().position();
        // spawn has just spread the tiles sideways and set some moving; here they are centred and
        // stopped, so the player resumes on a straight track.
        bl.obj->transform().SetPosition({0, p.y, p.z});
        // The width test leaves widened text tiles alone, which would otherwise shrink under their
        // label.
        if (bl.sq && bl.sq->transform().localScale().x < 10) bl.sq->transform().SetLocalScale(blockScale);
        if (bl.pj) bl.pj->StopMoving();
    }
    // generate may have switched decoys on if the mode was a grid, so they are hidden again.
    for (Block& c : cloneList) c.obj->SetActive(false);
}

void Spawner::gameOver() {
    for (Block& bl : blockList) bl.obj->SetActive(false);
    for (Block& c : cloneList) c.obj->SetActive(false);
    if (Character* ball = Character::b) {
        // The speed is cleared before the ball is switched off, so that no old motion is left on
        // its body.
        if (ball->ph && ball->ph->rb) ball->ph->rb->velocity = Vec3(0);
        ball->gameObject()->SetActive(false);
        if (ball->ph) ball->ph->SetEnabled(false);
    }
    if (SuperpoweredSDK::instance) SuperpoweredSDK::instance->SmoothStop(0.1f);
}

void Spawner::onGame() {
    const int level = Level();
    // Levels repeat in fours: normal, pairs, normal, triples. With an interval of 20 and decoys
    // enabled, counts 0 to 19 are normal, 20 to 39 pairs, 40 to 59 normal and 60 to 79 triples.
    const int r = level % 4;
    if (r == 0 || r == 2)
        gamePlay = GAME_PLAY::NORMAL;
    else if (r == 1)
        gamePlay = isNewChallenge ? GAME_PLAY::GRID2 : GAME_PLAY::NORMAL;
    else if (r == 3)
        gamePlay = isNewChallenge ? GAME_PLAY::GRID3 : GAME_PLAY::NORMAL;
    const int interval = RemoteVariables::Distance_Interval;
    const int n = spawnCount - blockTotal;
    // Counts tiles placed beyond the first layout: with 8 tiles and an interval of 20 the
    // background changes at counts 28, 48 and so on. onTransition stops repeated calls at the same
    // count from starting a second fade, and the zero test comes before the remainder.
    if (!onTransition && n > 0 && interval != 0 && n % interval == 0 && themeId != 6) SwitchBackGround();
    // Position and mark are compared as whole seconds, so the flag is set at any moment within
    // that second. The size test covers a track that was not built, where parts is empty.
    if (SuperpoweredSDK::instance && parts.size() > 4 &&
        static_cast<int>(SuperpoweredSDK::instance->GetPosition()) == parts[4])
        endlessMode = true;
}

/* ---- music ---- */

void Spawner::PlayMusic(bool isContinue) {
    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    if (!music) return;
    // Switching music off only mutes it; the song still plays, so GetMusicTime keeps a running
    // clock.
    music->SetVolume(!Configuration::instance || Configuration::instance->musicIsOn ? 1.0f : 0.0f);
    const double t = isContinue ? savedMusicTime : delayTime + AudioSync::Latency();
    // A negative offset cannot be a playing position, so the song is set to 0 and the missing time
    // is waited out: -0.3 with a latency of 0.1 gives -0.2, a wait of 0.2 s of song.
    music->SetPosition(static_cast<float>(std::max(0.0, t)), false);
    if (t >= 0)
        music->SmoothPlay(1);
    else
        PlayMusicDelay(static_cast<float>(t));
}

void Spawner::PlayMusicDelay(float delay) { StartRoutine(PlayMusicAfter(-delay)); }

// `seconds` is music before the song's beginning. The hop that runs meanwhile is sped up by the
// game's speed, and so is the music, so the wait in game time is shorter by that speed. Its end falls
// on a frame, a little past the instant the song was due: the song starts where it would be by then.
engine::Routine Spawner::PlayMusicAfter(float seconds) {
    const double from = engine::Time::time();
    // Worked out again at each check, so a change of speed during the wait counts: 0.3 s of song
    // takes 0.2 s at a time scale of 1.5.
    auto due = [from, seconds] { return from + seconds / BallTimeScale(); };
    co_await engine::Until([due] { return engine::Time::time() >= due(); });
    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    if (!music) co_return;
    const double late = std::max(0.0, engine::Time::time() - due());
    // Turns lateness in game time back into song time: 0.01 s late at a speed of 1.5 starts the
    // song at 0.015 s.
    music->SetPosition(static_cast<float>(late * BallTimeScale()), false);
    music->SmoothPlay(1);
}

float Spawner::GetMusicTime() {
    const float position = SuperpoweredSDK::instance ? SuperpoweredSDK::instance->GetPosition() : 0.0f;
    // Mirrors the latency added in PlayMusic, so a fresh run reads delayTime at the moment the
    // song starts there.
    return position - AudioSync::Latency();
}

/* ---- landings ---- */

void Spawner::Hit(Block& bl, int perfectCount) {
    if (!bl.obj) return;
    const bool endless = EndlessBall();
    // A width above 10 marks a widened text tile, which sounds as a checkpoint.
    if (bl.sq && bl.sq->transform().localScale().x > 10 && SoundManager::instance)
        SoundManager::instance->PlayCheckPoint();
    if (UIController::ui) UIController::ui->SetRoadPercent();
    if (bl.text && bl.text->gameObject()->activeSelf() && StandingLabels(themeId)) bl.text->StartHide();
    const float z = bl.obj->transform().position().z;
    // Decoys have no link to their tile; those in the same row are found by their equal z.
    for (Block& c : cloneList)
        if (c.obj && c.obj->activeSelf() && ApproximatelyEqual(c.obj->transform().position().z, z))
            HideClone(c);

    engine::ParticleSystem* shown = endless ? burnedEffect : brustEffect;
    engine::ParticleSystem* hidden = endless ? brustEffect : burnedEffect;
    if (hidden) hidden->gameObject()->SetActive(false);
    if (shown && Character::b) {
        shown->gameObject()->SetActive(true);
        const Vec3 ball = Character::b->transform().position();
        shown->transform().SetPosition({ball.x, shown->transform().position().y, ball.z});
        shown->Play();
    }
    if (bl.topFire) {
        bl.topFire->gameObject()->SetActive(true);
        bl.topFire->color = fireColor.WithAlpha(endless ? 0.7f : 0.3f);
    }
    const float f = endless ? (themeId == 7 ? 0.9f : 0.7f) : (themeId == 7 ? 0.45f : 0.22f);
    const engine::Color c = bl.GetColor();
    // Moves the tile's colour the fraction f towards opaque black: with f = 0.22 a red of 0.5
    // becomes 0.39 and an alpha of 0.5 becomes 0.61. spawn sets the full colour again on
    // recycling.
    bl.SetColor({c.r - c.r * f, c.g - c.g * f, c.b - c.b * f, c.a + (1 - c.a) * f});

    burnPosition = z;
    if (bl.pj) bl.pj->SinkEffect();
    // Must look at the burst before the next line switches it off; the shadow animation is used
    // when the burst is not already playing.
    if (bl.ps && !bl.ps->isPlaying() && bl.hitShadow) bl.hitShadow->ActiveAnim();
    if (bl.ps) bl.ps->gameObject()->SetActive(false);
    if (perfectCount < 1) return;

    const int trigger = RemoteVariables::Block_PerfectTrigger;
    if (bl.ps && perfectCount > trigger - 3) {
        // The burst builds up over the last steps to the trigger. With a trigger of 5, a streak of
        // 3 gives one particle, 4 gives two and 5 gives three, with the size going from 3 to 3.5
        // to 4.
        const int particles = perfectCount - (trigger - 3);
        bl.ps->gameObject()->SetActive(true);
        bl.ps->main.maxParticles = particles;
        bl.ps->sizeOverLifetime.sizeMultiplier = particles == 1 ? 3.0f : particles == 2 ? 3.5f : 4.0f;
        bl.ps->Play();
    }
    for (Block& t : blockList)
        if (t.perfect && t.perfect->activeSelf() && t.anim) t.anim->Play("FadeInOut", -1, 0);
}

void Spawner::ChangeBlockSize(int perfectCount) { StartRoutine(UpdateBlockSize(perfectCount)); }

engine::Routine Spawner::UpdateBlockSize(int perfectCount) {
    if (blockList.empty() || !blockList.front().sq || perfectCount == 0) co_return;
    const float deltaSize = RemoteVariables::Block_DeltaSize;
    // A paused first frame has no duration; take the held frame rate so the change still ends.
    float frame = engine::Time::deltaTime();
    if (frame <= 0) frame = 1.0f / 60.0f;
    // The step is fixed from the first frame, so later frame times affect the duration but not the
    // number of steps. A change of 0.3 at 60 frames per second takes steps of 0.025, about 12 of
    // them.
    const float delta = deltaSize * frame / 0.2f;
    const Vec3 first = blockList.front().sq->transform().localScale();
    if (delta <= 0 || first.x == 0) co_return;
    // Depth changes in proportion to width, keeping the tile's shape, while the height stays the
    // same.
    const Vec3 step{delta, 0, delta * first.z / first.x};
    // The limits are tested once for the whole change, so it either runs in full or not at all:
    // width 1.8 plus 0.3 with a maximum of 2 does nothing.
    if (perfectCount < 0 && !(first.x - deltaSize > RemoteVariables::Block_MinSize)) co_return;
    if (perfectCount > 0 && !(first.x + deltaSize < RemoteVariables::Block_MaxSize)) co_return;
    const float sign = perfectCount > 0 ? 1.0f : -1.0f;
    for (float remaining = deltaSize; remaining > 0;) {
        remaining -= delta;
        for (Block& bl : blockList)
            if (bl.sq && bl.sq->transform().localScale().x < scaleTextSize.x)
                bl.sq->transform().SetLocalScale(bl.sq->transform().localScale() + sign * step);
        for (Block& c : cloneList)
            if (c.sq) c.sq->transform().SetLocalScale(c.sq->transform().localScale() + sign * step);
        co_await engine::NextFrame();
    }
}

void Spawner::HideClone(Block& bl) { StartRoutine(FlyAway(bl.obj)); }

engine::Routine Spawner::FlyAway(GameObject* decoy) {
    // The decoy may be destroyed while it flies, so the handle is tested again after each wait
    // instead of keeping a plain pointer.
    engine::Ref<GameObject> handle(decoy);
    const Vec3 direction = themeId == 0 ? Vec3(0, -40, 0) : Vec3(0, 0, -30);
    for (double left = 0.3; left > 0;) {
        if (!handle) co_return;
        const float dt = engine::Time::deltaTime();
        handle->transform().SetPosition(handle->transform().position() + direction * dt);
        left -= dt;
        co_await engine::NextFrame();
    }
    // Only now does the decoy count as free for spawn, which looks for inactive ones; until then
    // it cannot be pulled out of its flight.
    if (handle) handle->SetActive(false);
}

void Spawner::HitByColector(const std::string& name) {
    // An unknown name yields tile 0, which is then the one recycled; obj is null only when there
    // are no tiles.
    Block& bl = GetBlockByName(name);
    if (!bl.obj) return;
    if (bl.ps) {
        // The burst is stopped before the tile moves, so that it does not go on playing at the new
        // place.
        bl.ps->Stop(true, true);
        bl.ps->gameObject()->SetActive(false);
    }
    spawn(bl);
}
