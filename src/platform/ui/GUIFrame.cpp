#include "platform/ui/GUIFrame.h"

#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace aq {

// Made on the first GUI call, which may be inside a frame's OnGUI pass: read that frame's
// pointer at once so a press on the very first frame is not missed.
GUIFrame::GUIFrame(World& world) : world_(world) {
    SamplePointer();
}

void GUIFrame::BeforeGui() {
    commands_.clear();
    SamplePointer();
}

void GUIFrame::SamplePointer() {
    frame_ = world_.time.frameCount;
    const Input& in = world_.input();
    if (in.GetMouseButtonDown(0)) pressStart_ = in.mousePosition();
    released_ = in.GetMouseButtonUp(0);
}

bool GUIFrame::clickedIn(const Rect& r) const {
    return released_ && r.Contains(pressStart_) && r.Contains(world_.input().mousePosition());
}

}  // namespace aq
