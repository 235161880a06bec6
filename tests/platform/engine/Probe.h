#pragma once

#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace aq::test {

// Records every hook it receives as "<object name>:<hook>" in one shared list, so a test can
// read the order in which the engine called things.
class Probe : public Behaviour {
    AQ_CLASS(Probe, Behaviour)
  public:
    static std::vector<std::string>& events();
    static int Count(const std::string& event);

    int updates = 0;
    int hits = 0;
    int lastArg = 0;
    std::string lastText;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Hit() { ++hits; }
    void HitBy(int amount) { lastArg = amount; }
    void Say(std::string text) { lastText = std::move(text); }

  private:
    void Note(const char* hook) { events().push_back(gameObject().name + ":" + hook); }
};

}  // namespace aq::test
