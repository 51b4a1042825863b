#pragma once
// Tells the player what the settings store says they must know, one message popup each: that their
// saved progress could not be kept, or that progress is not being saved for now; and shows the
// messages raised while no screen could show a popup. Lives for the whole app beside the other
// long-lived services. A message waits until the start-up screen has made way
// (start-up loading finished, or another scene showing), until no scene transition is under way (a
// popup leaves with its scene) and until no other popup is open, so each one is seen on its own.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/storage/Prefs.h"

class ProgressNotice : public engine::Component {
  public:
    static inline ProgressNotice* instance = nullptr;
    static constexpr double kRetrySeconds = 1.0;  // between tries while no screen can show a popup

    static const char* TextKey(engine::Prefs::Notice notice);  // the language table's key of its message

    /* LIFECYCLE */
    void Awake() override;   // becomes instance (or removes this copy)
    void Update() override;  // shows the next message when it can be seen
    void OnDestroy() override;

  private:
    struct Pending {
        engine::Prefs::Notice notice = engine::Prefs::Notice::None;  // None: a held message
        std::string text;                                            // a held message's text
        int setFunc = 0;
    };
    bool CanShow() const;
    static std::optional<Pending> Next();  // the store's notice first, then the oldest held message

    std::optional<Pending> pending_;
    std::string startScene_;  // the scene showing when the app started
    double nextTry_ = 0.0;    // unscaled time
};
