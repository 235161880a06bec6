#pragma once

namespace aq {

// The application's own requests to the frame loop.
class AppControl {
  public:
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void ClearQuit() { quitRequested_ = false; }

  private:
    bool quitRequested_ = false;
};

}  // namespace aq
