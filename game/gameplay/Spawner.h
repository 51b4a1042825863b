#pragma once
// The track: a short, fixed set of tiles laid out ahead of the ball and recycled as the ball passes,
// so that a tile always waits under the next landing point. It decides where each new tile goes
// sideways (wider as the run goes on), when a stretch of side-by-side decoys begins, which tile
// carries a text, which one the diamond, and whether a tile moves. It owns the run's timing (tempo,
// seconds per beat, music start offset) and starts the music so that landings fall on the beats.
// It also runs the tile hit of a landing and the size changes of a perfect or bad streak.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/content/Item.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GAME_PLAY.h"
#include "game/gameplay/GameSubscriber.h"

namespace engine {
class BackgroundImage;
class GameObject;
class Graphic;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Spawner : public engine::Component, public GameSubscriber {
  public:
    using ObjectBuilder = std::function<engine::GameObject*(engine::Transform* parent)>;

    static inline Spawner* Intance = nullptr;   // the live track
    static inline float groundPathLength = 40;  // length of one ground piece

    /* SCENE FIELDS */
    engine::GameObject* block = nullptr;           // the template tile, also the track's first tile
    ObjectBuilder blockBuilder;                    // builds a fresh copy of the template tile
    engine::GameObject* trees = nullptr;           // scenery template (optional)
    ObjectBuilder treesBuilder;                    // builds a fresh copy of the scenery
    engine::GameObject* diamond = nullptr;         // the run's single diamond holder (optional)
    engine::GameObject* followCamera = nullptr;    // the camera (optional)
    std::vector<engine::GameObject*> groundParts;  // ground pieces laid end to end
    std::vector<engine::Color> colors{engine::Color(0.96f, 0.36f, 0.55f)};  // tile colour per background
    std::vector<engine::Color> colorSub{engine::Color(1, 1, 1)};            // scenery colour per background
    int currentBg = 0;                                                      // the background in use
    std::vector<engine::BackgroundImage*> bgsIm;  // backgrounds; one is shown outside a transition
    engine::Graphic* coloryImage = nullptr;       // an image tinted with the secondary colour (optional)
    std::vector<engine::SpriteRenderer*> colorySprites;   // scenery sprites of themes 4 and 5
    std::vector<engine::ParticleSystem*> vfxChangeColor;  // effects whose start colour follows the tiles
    std::vector<engine::GameObject*> effectSide;          // side decorations, one per colour index
    int minEffectSide = 0;                                // streak count from which they show
    bool onTransition = false;                            // a background transition is running
    engine::ParticleSystem* brustEffect = nullptr;        // landing burst during the song (optional)
    engine::ParticleSystem* burnedEffect = nullptr;       // landing burst in endless mode (optional)
    engine::Color fireColor{0, 0, 0, 1};                  // a landed tile's "TOP-FIRE" colour (alpha changes)

    /* RUN FIELDS */
    Item song;                      // the song of this run (from the progress store when there is one)
    int themeId = 0;                // the song's visual theme
    float bmp = 0;                  // tempo in beats per minute
    double jumpTime = 0;            // seconds per beat, 60 / bmp
    double delayTime = 0;           // music position at which a run starts the song: startTime - jumpTime
    double fullTime = 0;            // seconds from there to the song's end
    int blockTotal = 0;             // real tiles
    int cloneTotal = 0;             // decoy tiles
    std::vector<Block> blockList;   // real tiles in creation order
    std::vector<Block> cloneList;   // decoys, inactive until used
    int spawnCount = -1;            // number of the last tile placed; tile n stands at z = n * Block_Span
    float prevPosX = 0;             // x of the last tile placed from tile 3 on
    engine::Vec3 blockPosition{0};  // where tile 0 stands
    engine::Vec3 blockScale{1};     // normal local scale of a tile's "Square"
    engine::Vec3 scaleTextSize{0, 0.6f, 4};    // a text tile's "Square" scale
    engine::Vec3 textPosition{0, 2, 0.5f};     // label position on text tiles of themes 6 and 7
    engine::GameObject* cloneTrees = nullptr;  // this run's copy of the scenery
    float savedMusicTime = 0;                  // music position at the last accepted hop
    int bestScore = 0;                         // the tile that carries "NEW HIGHSCORE"
    bool showedEndlessModeText = false;
    bool endlessMode = false;     // the next tile placed carries "ENDLESS MODE"
    bool isNewChallenge = false;  // decoy stretches enabled for this song
    GAME_PLAY gamePlay = GAME_PLAY::NORMAL;
    std::vector<int> parts;       // six whole-second marks; parts[4]: song end within reach
    float burnPosition = 0;       // z of the tile landed on last
    int currentColorBlockBg = 0;  // colour index of the last tile whose centre the ball crossed

    /* TIMING */
    // The song's length is a whole number of samples, so its beat count is whole only to within a
    // few hundred-thousandths of a beat. A count compared with a score allows this much.
    static constexpr double kBeatTolerance = 1e-3;
    double Beats() const;  // beats from the run's first beat to the song's end; 0 before the track is made

    /* TRACK */
    const std::vector<float>& GetMapPositions();              // candidate x positions for the next tile
    void spawn(Block& bl);                                    // places bl as the next tile
    void InsertBlock(engine::GameObject* obj, bool isClone);  // wraps a tile object and files it
    void ClearText(Block& bl);                                // a text tile back to a normal tile
    void generate();                                          // places every real tile afresh
    void ResetGame();                                         // tiles, ball, camera, ground
    void ResetBlock();                                        // tiles active, tile 0 home, colours reset
    Block& GetBlockByName(const std::string& name);           // tile 0 when none matches

    /* BACKGROUNDS AND COLOURS */
    void SwitchBackGround();  // starts the transition to the next background
    engine::Routine BackgroundTransition(int current, int next);  // colours over 1 s, backgrounds over 4 s
    void ChangeEfectSide(int score);                              // the side decoration of the crossed colour

    /* MUSIC */
    void PlayMusic(bool isContinue);   // starts the song at the run's offset
    void PlayMusicDelay(float delay);  // starts the song after -delay seconds of song (delay < 0)
    static float GetMusicTime();       // the song time the player hears

    /* LANDINGS */
    void Hit(Block& bl, int perfectCount);        // the tile-hit sequence
    void ChangeBlockSize(int perfectCount);       // grows (> 0) or shrinks (< 0) every tile over 0.2 s
    void HideClone(Block& bl);                    // a decoy flies away and hides
    void HitByColector(const std::string& name);  // recycles the tile of that name to the front

    /* SUBSCRIBER */
    void gamePrepare();  // a fresh run
    void gameStart() override;
    void gameContinue() override;
    void gameOver() override;
    void onGame() override;
    void offGame() override {}

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;  // registers with the controller
    void OnDestroy() override;

  private:
    engine::Routine PlayMusicAfter(float seconds);
    engine::Routine UpdateBlockSize(int perfectCount);
    engine::Routine FlyAway(engine::GameObject* decoy);
    engine::GameObject* Copy(const ObjectBuilder& builder, engine::GameObject* templ);
    int Level() const;     // distance level of the tile counter
    void ColourScenery();  // the secondary colour on the scenery sprites and coloryImage
    engine::RoutineHandle transition_ = 0;
    std::vector<float> mapPositions_;  // GetMapPositions' result, its room reused from tile to tile
    bool ready_ = false;  // creation finished (the song was ready)
};
