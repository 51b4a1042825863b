#pragma once
// The game's short sound effects, played by clip name as overlapping one-shots, and only while the
// player has sound switched on (read at every call). The clips are the content folder's Sfx/<name>.mp3,
// decoded once at start; a clip whose file is missing or unreadable is replaced by a soft tone made in
// code. Lives for the whole app: the first one becomes `instance`, later ones destroy their own object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManager : public engine::Component {
  public:
    static SoundManager* instance;  // the live player of effects, null until the first one wakes

    /* CLIP NAMES (the scene may replace them) */
    std::string gameButton = "click";
    std::string select = "select";
    std::string gameCompleted = "gameCompleted";
    std::string die = "die";
    std::string star = "star";
    std::string checkPoint = "checkPoint";
    std::string coins = "coins";
    std::string impactExtend = "impactExtend";
    std::string buy = "buy";
    std::string diamond = "diamond";
    float soundVolume = 0.2f;  // kept for the scene; the clips play at their own level
    std::string sfxFolder;     // where the clips are read from; empty: the content folder's "Sfx"

    /* LIFECYCLE */
    void Awake() override;      // becomes instance (or removes this duplicate) and starts the loads
    void Start() override;      // waits 2 seconds, nothing more
    void OnDestroy() override;  // clears instance

    /* PLAYING */
    void PlaySingleSound(const std::string& type);  // the clip named type, once, if sound is on
    void PlayGameButton() { PlaySingleSound(gameButton); }
    void PlaySelect() { PlaySingleSound(select); }
    void PlayGameCompleted() { PlaySingleSound(gameCompleted); }
    void PlayDie() { PlaySingleSound(die); }
    void PlayStar() { PlaySingleSound(star); }
    void PlayCheckPoint() { PlaySingleSound(checkPoint); }
    void PlayCollect() { PlaySingleSound(coins); }
    void PlayCoins() { PlaySingleSound(coins); }
    void PlayImpactExtend() { PlaySingleSound(impactExtend); }
    void PlayBuy() { PlaySingleSound(buy); }
    void PlayDiamond() { PlaySingleSound(diamond); }

    /* READING */
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name) const;  // null while decoding
    bool clipsReady() const { return pending_ == 0; }                        // every clip decoded or replaced
    engine::AudioSource* source() const { return source_.get(); }            // plays the one-shots
    static std::string DefaultSfxFolder();  // the content folder's "Sfx", "" when none is known

  private:
    engine::Routine LoadClip(std::string name, std::string file);
    engine::Routine WaitAtStart();
    std::vector<std::string> ClipNames() const;
    static std::shared_ptr<engine::AudioClip> FallbackTone(const std::string& name);

    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
    int pending_ = 0;
    engine::Ref<engine::AudioSource> source_;
};
