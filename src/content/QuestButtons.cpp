/*
 * Builds the buttons and panels of the level's screens in their starting state. The button
 * builders all go through Action, which ties the button to a named operation on the quest object,
 * and then hang a notice or a progress bar under it. Only a reference to the quest object is kept,
 * so that object must outlive this helper.
 */
#include "content/QuestButtons.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace aq {

// `method` is the bare operation name: "Run" is bound as "QuestManager.Run", so callers must not
// add the prefix themselves.
Button& QuestButtons::Action(GameObject& parent, const std::string& name, const std::string& label,
                             const UIPlace& place, const std::string& method, Value arg) {
    return UIFactory::CreateButton(parent, name, label, place, &quest_, "QuestManager." + method, arg);
}

Button& QuestButtons::WithNotice(GameObject& parent, const std::string& name, const std::string& label,
                                 const UIPlace& place, const std::string& method, Value arg,
                                 const std::string& notice) {
    Button& b = Action(parent, name, label, place, method, arg);
    // Over the button, flush with its right edge: the play buttons sit by the screen's right edge.
    Text& text = UIFactory::CreateText(b.gameObject(), name + "Notice", notice,
                                       UIPlace::At({1, 0}, {0, -70}, {420, 60}), 28, TextAnchor::MiddleCenter,
                                       {1, 0.9f, 0.4f, 1});
    // Only the notice is hidden; the button itself stays visible.
    text.gameObject().SetActive(false);
    return b;
}

Button& QuestButtons::WithNoticeAbove(GameObject& parent, const std::string& name, const std::string& label,
                                      const UIPlace& place, const std::string& method, Value arg) {
    Button& b = Action(parent, name, label, place, method, arg);
    // The text starts empty, so it has to be filled in as well as activated before anything shows.
    Text& text =
        UIFactory::CreateText(b.gameObject(), name + "Notice", "", UIPlace::At({0, 0}, {0, -64}, {560, 56}),
                              28, TextAnchor::MiddleLeft, {1, 0.9f, 0.4f, 1});
    text.gameObject().SetActive(false);
    return b;
}

Button& QuestButtons::WithFill(GameObject& parent, const std::string& name, const std::string& label,
                               const UIPlace& place, const std::string& method) {
    Button& b = Action(parent, name, label, place, method);
    Image& fill = UIFactory::CreateImage(b.gameObject(), name + "Fill",
                                         UIPlace::At({0, 1}, {0, 0}, {200, 12}), {0.3f, 0.9f, 0.3f, 1});
    // The bar starts empty, and the button is hidden together with it until its operation is on
    // offer.
    fill.fillAmount = 0;
    b.gameObject().SetActive(false);
    return b;
}

GameObject& QuestButtons::Screen(GameObject& parent, const std::string& name, const std::string& title,
                                 const UIPlace& place) {
    GameObject& p = UIFactory::Panel(parent, name, place, {0.05f, 0.08f, 0.05f, 0.85f});
    // An empty title creates no "Title" object at all, so code looking for that child must allow
    // for its absence.
    if (!title.empty())
        UIFactory::CreateText(p, "Title", title, UIPlace::At({0.5f, 0}, {0, 30}, {940, 120}), 52);
    p.SetActive(false);
    return p;
}

}  // namespace aq
