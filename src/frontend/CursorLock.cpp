/*
 * Locks and hides the pointer once, in Start; nothing here releases it.
 */
#include "frontend/CursorLock.h"

#include "platform/input/Input.h"

namespace aq {

AQ_REGISTER(CursorLock) {}

void CursorLock::Start() {
    input().cursorLockState = CursorLockMode::Locked;
    input().cursorVisible = false;
}

}  // namespace aq
