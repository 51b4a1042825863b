/*
 * Holds the surface size and scale as plain globals; setters replace values of zero or less with
 * 1, so dividing by them is always defined.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
int screenWidth = 540;
int screenHeight = 960;
float screenDpi = 1.0f;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}
float Screen::dpiScale() { return screenDpi; }
void Screen::SetDpiScale(float scale) { screenDpi = scale > 0 ? scale : 1.0f; }

}  // namespace engine
