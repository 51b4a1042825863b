#pragma once
// The share sheet. On the desktop there is none: a share address (a web page that composes the
// post) is opened in the browser; otherwise the text goes to the clipboard (wl-copy or xclip, when
// installed) and a toast says so.
#include <string>

namespace engine {

class Share {
  public:
    enum class Outcome { OpenedAddress, Copied, Unavailable };

    /* SHARING */
    static Outcome ShareText(const std::string& text, const std::string& shareAddress = "");

    /* TOAST TEXTS (the game may give localized ones) */
    static void SetTexts(const std::string& copied, const std::string& unavailable);
};

}  // namespace engine
