#pragma once
// Driver command for layout checks: every shown text and control of a UI subtree with its box on
// the screen. A text's box is the box its glyphs cover as laid out (after wrapping and shrinking to
// fit, placed by its alignment in its rect), so a text that overflows its rect shows it; a
// control's box is its rect. Boxes are pixels from the bottom-left; the answer also gives the screen's size.
class LookCommands {
  public:
    static void Register();  // "uirects PATH"
};
