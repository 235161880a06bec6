#pragma once

namespace aq {

// Values a program keeps in statics but that belong to one world (flags and counters that classes
// read by their own names). Each owner registers how to put its values back to where a fresh run
// starts; every new World does that first, so a second world in the same process starts clean.
class SharedState {
  public:
    using Reset = void (*)();
    // Meant for static initialisation: `const bool registered = SharedState::Register(&F);`.
    static bool Register(Reset reset);
    static void ResetAll();
};

}  // namespace aq
