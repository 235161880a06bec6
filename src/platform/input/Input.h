#pragma once
// Placeholder until the virtual input facility lands.
namespace aq {
class Input {
public:
    void BeginFrame() {}
};
}  // namespace aq
