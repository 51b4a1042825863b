#pragma once
// Driver commands that read the shop's screens: the diamond shop popup (its title, video reward
// and every pack's label, place and visibility), the ball page (highlighted and selected ball,
// owned balls, which action button shows, the preview's ball) and the theme carousel (strip
// position, centred card, drag and scroll state, each card's theme, state, scale and alpha); and
// the time frames take, optionally while a finger flicks across the screen, for the measures of
// these screens.
class ShopCommands {
  public:
    static void Register();  // "shop", "balls", "themes", "frametimes N [flick]"
};
