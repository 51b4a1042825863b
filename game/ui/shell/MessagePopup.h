#pragma once
// A text message with one button. Only one shows at a time: a message popup created while another
// is open removes itself at once, so the first message wins. Closing it can lead on: `func` 1
// returns to the home screen, 2 shows the in-game results screen, 0 does nothing more.
#include <functional>
#include <string>

#include "game/data/IMessagePopup.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class MessagePopup : public PopupUI, public IMessagePopup {
  public:
    static inline MessagePopup* instance = nullptr;  // the open message popup, or null

    /* LAYOUT FIELDS */
    engine::Text* message = nullptr;

    /* WHAT CLOSING LEADS TO, filled by screens that do not live in this folder (empty: skipped) */
    static inline std::function<void()> showHome;        // the home screen's ShowHome, while it exists
    static inline std::function<void()> cancelContinue;  // the continue offer's Cancel, while it exists

    MessagePopup() { backStep = BackStep::MessagePopup; }

    /* OPERATIONS */
    void Set(const std::string& msg, int setFunc) override;  // text, active, what closing does
    void Close() override;  // sound, the follow-up of `func`, the continue offer cancelled, closed
    int func() const { return func_; }

    /* LIFECYCLE */
    void Awake() override;  // the first message wins
    void OnDestroy() override;

  private:
    int func_ = 0;
};
