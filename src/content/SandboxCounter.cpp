/*
 * Keeps a count in the settings store and shows it on a label, with a side routine that ticks for
 * as long as it runs. A press goes through Increment, which adds the tuned step by way of Add and
 * shows a timed notice; Add and ResetCount both change the number, save it and then redraw the
 * label. The fields and methods are registered under string names, which is how the scene's button
 * reaches Increment.
 */
#include "content/SandboxCounter.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

void SandboxTuning::Reflect(Fields<SandboxTuning>& r) {
    r.field("step", &SandboxTuning::step);
    r.field("tickInterval", &SandboxTuning::tickInterval);
}

AQ_REGISTER(SandboxCounter) {
    r.field("count", &SandboxCounter::count);
    r.field("ticks", &SandboxCounter::ticks);
    r.field("presses", &SandboxCounter::presses);
    r.field("message", &SandboxCounter::message);
    r.field("tuning", &SandboxCounter::tuning);
    r.field("panel", &SandboxCounter::panel);
    r.field("label", &SandboxCounter::label);
    r.field("button", &SandboxCounter::button);
    r.field("notice", &SandboxCounter::notice);
    r.field("noticeSeconds", &SandboxCounter::noticeSeconds);
    r.field("props", &SandboxCounter::props);
    r.field("marked", &SandboxCounter::marked);
    r.method("Increment", &SandboxCounter::Increment);
    r.method("Add", &SandboxCounter::Add);
    r.method("ResetCount", &SandboxCounter::ResetCount);
    r.method("ShowPanel", &SandboxCounter::ShowPanel);
    r.method("SetMessage", &SandboxCounter::SetMessage);
    r.method("Mark", &SandboxCounter::Mark);
    r.method("Describe", &SandboxCounter::Describe);
}

void SandboxCounter::Start() {
    // Without services the count keeps the value its field already has, and Save likewise does
    // nothing.
    if (Services* s = world().services()) count = s->settings().GetInt(kSaveKey, 0);
    ShowCount();
    StartRoutine(Ticking());
}

Routine SandboxCounter::Ticking() {
    for (;;) {
        // The interval is read afresh on each round, so a change to the tuning takes effect from
        // the next wait.
        co_await Wait(tuning.tickInterval);
        ++ticks;
    }
}

void SandboxCounter::Increment() {
    ++presses;
    Add(tuning.step);
    if (notice) {
        notice->SetActive(true);
        StartRoutine(HideNotice(noticeSeconds));
    }
}

Routine SandboxCounter::HideNotice(float seconds) {
    co_await Wait(seconds);
    // The field is tested again because it can be cleared or pointed elsewhere during the wait.
    if (notice) notice->SetActive(false);
}

void SandboxCounter::Add(int amount) {
    count += amount;
    Save();
    ShowCount();
}

void SandboxCounter::ResetCount() {
    count = 0;
    Save();
    ShowCount();
}

void SandboxCounter::ShowPanel(bool show) {
    if (panel)
        panel->SetActive(show);
    else
        log().Write("Please assign the sandbox panel");
}

void SandboxCounter::SetMessage(std::string text) {
    message = std::move(text);
    log().Write("sandbox: " + message);
}

void SandboxCounter::Mark(GameObject* target) {
    // Null clears the mark and logs nothing.
    marked = target;
    if (target) log().Write("sandbox: marked " + target->name);
}

std::string SandboxCounter::Describe() {
    return "count " + std::to_string(count) + ", ticks " + std::to_string(ticks);
}

void SandboxCounter::Save() {
    if (Services* s = world().services()) s->settings().SetInt(kSaveKey, count);
}

void SandboxCounter::ShowCount() {
    if (label) label->text = "Count: " + std::to_string(count);
}

}  // namespace aq
