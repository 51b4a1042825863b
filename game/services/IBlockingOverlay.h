#pragma once
// A plain full-screen layer that swallows every tap while something is awaited (a rewarded video,
// the friends list). The scene fader provides it and installs itself with SetCurrent; with none
// installed the wait still happens, only nothing blocks the screen.
class IBlockingOverlay {
  public:
    virtual ~IBlockingOverlay() = default;
    virtual void ShowOverlay() = 0;  // the layer and its canvas shown
    virtual void HideOverlay() = 0;

    static IBlockingOverlay* current() { return current_; }
    static void SetCurrent(IBlockingOverlay* overlay) { current_ = overlay; }

  private:
    static inline IBlockingOverlay* current_ = nullptr;
};
