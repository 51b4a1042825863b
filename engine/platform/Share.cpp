/*
 * Shares text by the first way that works: opening the share address, then copying through a
 * clipboard program. The outcome tells the caller which one it was, and a toast is shown unless
 * the address opened.
 */
#include "engine/platform/Share.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

std::string copiedText = "Copied to the clipboard";
std::string unavailableText = "Sharing is not available";

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool CopyToClipboard(const std::string& text) {
    if (!UrlOpener::launching()) return false;
    // Wayland goes first because such a session often sets DISPLAY too, for X11 programs. Without
    // wl-copy the X11 branch is still tried, but once wl-copy is found its result is final.
    if (HasEnv("WAYLAND_DISPLAY") && !UrlOpener::FindProgram("wl-copy").empty())
        return UrlOpener::Spawn({"wl-copy"}, text);
    if (HasEnv("DISPLAY") && !UrlOpener::FindProgram("xclip").empty())
        return UrlOpener::Spawn({"xclip", "-selection", "clipboard"}, text);
    return false;
}

}  // namespace

Share::Outcome Share::ShareText(const std::string& text, const std::string& shareAddress) {
    if (!shareAddress.empty()) {
        if (UrlOpener::Open(shareAddress)) return Outcome::OpenedAddress;
        Log::Warning("Share: cannot open the share address; copying the text instead");
    }
    if (CopyToClipboard(text)) {
        Toast::Show(copiedText);
        return Outcome::Copied;
    }
    Toast::Show(unavailableText);
    return Outcome::Unavailable;
}

void Share::SetTexts(const std::string& copied, const std::string& unavailable) {
    copiedText = copied;
    unavailableText = unavailable;
}

}  // namespace engine
