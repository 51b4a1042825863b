#pragma once
// The fonts the game draws with, found among the installed system fonts by fontconfig: DejaVu Sans
// (regular and bold) for text and Font Awesome for icons. A font that cannot be found is logged as
// an error once and replaced by whatever fontconfig offers, or by the built-in box font; asking for
// a font never fails.
#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace engine {

enum class FontStyle { Regular, Bold, Icons };

class Fonts {
  public:
    /* THE GAME'S FONTS (loaded once, cached) */
    static std::shared_ptr<Font> Get(FontStyle style = FontStyle::Regular);
    static std::shared_ptr<Font> ByKey(const std::string& key,
                                       bool bold = false);  // "" / "regular", "bold", "icons", or a family

    /* LOOKUP */
    static std::string FindFile(const std::string& family, bool bold,
                                std::string* matchedFamily = nullptr);  // "" if none
    static std::shared_ptr<Font> Family(const std::string& family,
                                        bool bold);  // exact family, else fallback (logged)
    static std::shared_ptr<Font> LoadOrFallback(const std::string& path);  // the file, else fallback (logged)
    static std::shared_ptr<Font> Fallback();  // any font fontconfig returns, else the built-in boxes

    static void Reset();  // forgets loaded fonts (tests)
};

}  // namespace engine
