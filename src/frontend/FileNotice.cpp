/*
 * Builds a notice box and keeps it in step with the services' notices. Update redraws only when
 * their version differs from shown_, the version last handled, and Refresh opens the box only if
 * that version is newer than the one marked seen.
 */
#include "frontend/FileNotice.h"

#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace aq {

namespace {

Notices* NoticesOf(World& w) {
    Services* s = w.services();
    return s ? &s->notices() : nullptr;
}

}  // namespace

FileNotice& FileNotice::AddTo(World& w) {
    // Over every other canvas of the menu and the level, pop-ups included, and in the middle:
    // the corners hold the status display, which is drawn over every canvas.
    GameObject& canvas = UIFactory::CreateCanvas(w, "FileNoticeCanvas", 100).gameObject();
    GameObject& panel = UIFactory::Panel(
        canvas, "FileNotice", UIPlace::At({0.5f, 0.5f}, {0, -140}, {1300, 360}), {0.45f, 0.1f, 0.08f, 0.95f});
    Text& message = UIFactory::CreateText(panel, "Message", "", UIPlace::At({0.5f, 0}, {0, 30}, {1220, 190}),
                                          30, TextAnchor::MiddleLeft);
    // The component sits on the canvas, not on the panel, so hiding the panel does not stop the
    // Update that must open it again.
    auto& notice = canvas.AddComponent<FileNotice>();
    UIFactory::CreateButton(panel, "OkBtn", "OK", UIPlace::At({0.5f, 1}, {0, 30}, {240, 100}), &canvas,
                            "FileNotice.Close");
    notice.panel = &panel;
    notice.message = &message;
    panel.SetActive(false);
    return notice;
}

void FileNotice::Update() {
    const Notices* notices = NoticesOf(world());
    if (notices && notices->version() != shown_) Refresh();
}

void FileNotice::Refresh() {
    const Notices* notices = NoticesOf(world());
    shown_ = notices ? notices->version() : 0;
    // With 3 shown and 3 seen the box stays closed; version 4 opens it with the whole list.
    if (!notices || shown_ <= notices->seen()) {
        Widgets::Show(panel, false);
        return;
    }
    std::string text;
    for (const std::string& line : notices->all())
        text += (text.empty() ? "" : "\n") + line;
    Widgets::SetText(message, text);
    Widgets::Show(panel, true);
}

void FileNotice::Close() {
    // Marks the version that was drawn, not the latest one, so a notice added since the last
    // redraw still counts as unseen.
    if (Notices* notices = NoticesOf(world())) notices->MarkSeen(shown_);
    Widgets::Show(panel, false);
}

AQ_REGISTER(FileNotice) {
    r.field("panel", &FileNotice::panel);
    r.field("message", &FileNotice::message);
    r.method("Close", &FileNotice::Close);
}

}  // namespace aq
