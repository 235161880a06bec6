/*
 * Turns items dropped on the kid into quest progress. PerformAction checks the stock, the bar and
 * the inAction flag, then starts a routine that holds the flag while it poses the kid and slowly
 * raises a bar. The routine then spends the item, adds to the meals or check points kept on the
 * quest controller, and calls UpdateStats, which redraws the counters from those numbers and asks
 * the controller to check progress. Awake finds the controller and deals out toys and washes. The
 * guide, moved on by nextStep, also adds check points to the controller.
 */
#include "survival/KidCareSystem.h"

#include <algorithm>
#include <charconv>

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"
#include "survival/DragDropScript.h"

namespace aq {

namespace {

// An index past the end gives an empty Value, so a registered method can be called with fewer
// arguments than it lists.
Value Arg(const std::span<const Value>& args, size_t i) {
    return i < args.size() ? args[i] : Value{};
}

// The cast is checked at run time: a missing argument, a value that is no object or an object of
// another type all end as an empty Ref.
template <class T>
Ref<T> RefArg(const std::span<const Value>& args, size_t i) {
    const Value v = Arg(args, i);
    Object* o = std::holds_alternative<Object*>(v) ? std::get<Object*>(v) : nullptr;
    return Ref<T>(dynamic_cast<T*>(o));
}

// The shortest text that reads back as the same float: whole values have no decimal point.
std::string Shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

const QuestReqs* RowOf(const QuestManager* q) {
    return q ? q->currentRow() : nullptr;
}

}  // namespace

AQ_REGISTER(KidCareSystem) {
    r.property(
        "ins", [](const KidCareSystem&) { return Ref<KidCareSystem>(KidCareSystem::ins); }, nullptr);
    r.field("QM", &KidCareSystem::QM);
    r.field("Kid", &KidCareSystem::Kid);
    r.field("anim", &KidCareSystem::anim);
    r.field("MainCanvas", &KidCareSystem::MainCanvas);
    r.field("eatEffect", &KidCareSystem::eatEffect);
    r.field("joyEffect", &KidCareSystem::joyEffect);
    r.field("washEffect", &KidCareSystem::washEffect);
    r.field("FoodDropEffect", &KidCareSystem::FoodDropEffect);
    r.field("ToyDropEffect", &KidCareSystem::ToyDropEffect);
    r.field("BoneBeingEaten", &KidCareSystem::BoneBeingEaten);
    r.field("ToyBeingPlayedWith", &KidCareSystem::ToyBeingPlayedWith);
    r.field("GuidePnl", &KidCareSystem::GuidePnl);
    r.field("instructions", &KidCareSystem::instructions);
    r.field("HandIcons", &KidCareSystem::HandIcons);
    r.field("BonesLeft", &KidCareSystem::BonesLeft);
    r.field("ToysLeft", &KidCareSystem::ToysLeft);
    r.field("WashLeft", &KidCareSystem::WashLeft);
    r.field("BonesCount", &KidCareSystem::BonesCount);
    r.field("ToysCount", &KidCareSystem::ToysCount);
    r.field("washCount", &KidCareSystem::washCount);
    r.field("m_ball", &KidCareSystem::m_ball);
    r.field("m_wash", &KidCareSystem::m_wash);
    r.field("Hunger", &KidCareSystem::Hunger);
    r.field("Mood", &KidCareSystem::Mood);
    r.field("cp", &KidCareSystem::cp);
    r.field("joys", &KidCareSystem::joys);
    r.field("inAction", &KidCareSystem::inAction);
    r.field("step", &KidCareSystem::step);
    r.field("Tut", &KidCareSystem::Tut);

    r.method("UpdateStats", &KidCareSystem::UpdateStats);
    r.method("CheckWhatIsPickedOrDropped", &KidCareSystem::CheckWhatIsPickedOrDropped);
    r.method("PerformAction", &KidCareSystem::PerformAction);
    r.method("SetBtns", &KidCareSystem::SetBtns);
    r.method("initiateTutorial", &KidCareSystem::initiateTutorial);
    r.method("nextStep", &KidCareSystem::nextStep);
    r.method("watchVideoToGetItems", &KidCareSystem::watchVideoToGetItems);
    r.method("GiveReward", &KidCareSystem::GiveReward);
    // The methods that are routines need a wrapper, which starts the routine on this component and
    // returns an empty string without waiting for it to end.
    r.method(
        "BeginEating", {TypeKind::Ref, TypeKind::Int}, [](KidCareSystem& self, std::span<const Value> a) {
            self.StartRoutine(
                self.BeginEating(RefArg<GameObject>(a, 0), static_cast<Item_Type>(detail::ToInt(Arg(a, 1)))));
            return std::string();
        });
    r.method("StartPlaying", {TypeKind::Ref}, [](KidCareSystem& self, std::span<const Value> a) {
        self.StartRoutine(self.StartPlaying(RefArg<GameObject>(a, 0)));
        return std::string();
    });
    r.method("StartWash", {TypeKind::Ref}, [](KidCareSystem& self, std::span<const Value> a) {
        self.StartRoutine(self.StartWash(RefArg<GameObject>(a, 0)));
        return std::string();
    });
    r.method("ResetItem", {TypeKind::Ref}, [](KidCareSystem& self, std::span<const Value> a) {
        Ref<DragDropScript> item = RefArg<DragDropScript>(a, 0);
        // An object names its item as well as the item's component does.
        if (!item)
            if (GameObject* o = RefArg<GameObject>(a, 0).get()) item = o->GetComponent<DragDropScript>();
        self.StartRoutine(self.ResetItem(item));
        return std::string();
    });
}

void KidCareSystem::Awake() {
    ClaimInstance(*this);
    if (!anim && Kid) anim = Kid->GetComponentInChildren<Animator>(true);
    QM = QuestManager::ins;
    BonesCount = 0;
    if (QM && QuestManager::IsKidCareQuest(QM->currentQuest))
        if (const QuestReqs* row = RowOf(QM.get())) {
            // The row's check points are shared between toys and washes by integer division: 6
            // gives 3 of each. The float copies keep the starting totals, from which UpdateStats
            // works out how many are used.
            ToysCount = washCount = row->CheckPointsInLevel / 2;
            m_ball = m_wash = static_cast<float>(ToysCount);
        }
    UpdateStats();
}

void KidCareSystem::OnDestroy() {
    ReleaseInstance(*this);
}

int KidCareSystem::eatsNeeded() const {
    const QuestReqs* row = RowOf(QM.get());
    return row ? row->EatsInLevel : 0;
}

int KidCareSystem::checkPointsNeeded() const {
    const QuestReqs* row = RowOf(QM.get());
    return row ? row->CheckPointsInLevel : 0;
}

// Counters read "done : total". With 3 washes dealt out and 2 left, the wash line reads "1 : 3".
// Meals come from the quest controller instead, so its counts must be raised before this is
// called.
void KidCareSystem::UpdateStats() {
    QuestManager* q = QM.get();
    const int eats = q ? q->EatCount : 0;
    const int points = q ? q->checkPoints : 0;
    Widgets::SetText(BonesLeft, std::to_string(eats) + " : " + std::to_string(eatsNeeded()));
    Widgets::SetText(WashLeft, Shortest(m_wash - static_cast<float>(washCount)) + " : " + Shortest(m_wash));
    Widgets::SetText(ToysLeft, Shortest(m_ball - static_cast<float>(ToysCount)) + " : " + Shortest(m_ball));
    cp = static_cast<float>(eats);
    joys = static_cast<float>(points);
    // Sets exactly 1, the value PerformAction compares with to refuse more food. A quest that
    // needs no meals has 0 of 0 and so shows a full bar at once.
    if (eats == eatsNeeded()) Widgets::SetFill(Hunger, 1);
    if (Widgets::Fill(Hunger) != 1 && Widgets::Shown(eatEffect)) eatEffect->SetActive(false);
    if (points == checkPointsNeeded()) Widgets::SetFill(Mood, 1);
    if (Widgets::Fill(Mood) != 1 && Widgets::Shown(joyEffect)) joyEffect->SetActive(false);
    if (q) q->CheckQuestProgress();
}

namespace {
// Null when the counter is unset, so callers test the result before they touch it.
GameObject* NoticeOf(const Ref<Text>& counter) {
    return counter ? Widgets::FirstChild(Ref<GameObject>(&counter->gameObject())) : nullptr;
}
}  // namespace

void KidCareSystem::SetBtns() {
    for (const Ref<Text>* counter : {&BonesLeft, &ToysLeft, &WashLeft})
        if (GameObject* notice = NoticeOf(*counter); notice && notice->activeSelf()) notice->SetActive(false);
}

// Picking up an item in stock shows its drop effect, and dropping hides it whatever the stock.
// Toys and washes share one effect. A pick with nothing left hides the notices instead.
void KidCareSystem::CheckWhatIsPickedOrDropped(Item_Type Type, bool isDropped) {
    switch (Type) {
        case Item_Type::Toy:
        case Item_Type::Wash: {
            const int left = Type == Item_Type::Toy ? ToysCount : washCount;
            if (left > 0 || isDropped)
                Widgets::Show(ToyDropEffect, !isDropped);
            else
                SetBtns();
            break;
        }
        case Item_Type::Bones:
            if (BonesCount > 0 || isDropped) {
                Widgets::Show(FoodDropEffect, !isDropped);
            } else {
                SetBtns();
                GameObject* notice = NoticeOf(BonesLeft);
                // SetBtns has just hidden this notice along with the others, so it is shown afresh
                // for a pick without bones.
                if (notice && !notice->activeSelf()) {
                    notice->SetActive(true);
                    StartRoutine(QuestManager::TextInfo(Ref<GameObject>(notice), 1.5f));
                }
            }
            break;
        case Item_Type::Cake:
        case Item_Type::Milk:
        case Item_Type::None:
            break;
    }
}

// An item is accepted when one is in stock, its bar is not full and no other action runs.
// Otherwise nothing starts and nothing is spent. The item's reset and the action are separate
// routines that run side by side, so the item can be back before the action is over.
void KidCareSystem::PerformAction(Item_Type Type, DragDropScript* Obj) {
    const Ref<DragDropScript> item(Obj);
    switch (Type) {
        case Item_Type::Toy:
            if (ToysCount >= 1 && Widgets::Fill(Mood) != 1 && !inAction) {
                StartRoutine(ResetItem(item));
                StartRoutine(StartPlaying(ToyBeingPlayedWith));
            }
            break;
        case Item_Type::Wash:
            if (washCount >= 1 && Widgets::Fill(Mood) != 1 && !inAction) {
                StartRoutine(ResetItem(item));
                StartRoutine(StartWash(washEffect));
            }
            break;
        case Item_Type::Bones:
            if (BonesCount >= 1 && Widgets::Fill(Hunger) != 1 && !inAction) {
                StartRoutine(ResetItem(item));
                StartRoutine(BeginEating(BoneBeingEaten, Item_Type::Bones));
            }
            break;
        case Item_Type::Cake:
        case Item_Type::Milk:
        case Item_Type::None:
            break;
    }
}

Routine KidCareSystem::ResetItem(Ref<DragDropScript> Obj) {
    // Comes before the null check so that the effect goes away even when no item was given.
    Widgets::Show(ToyDropEffect, false);
    if (!Obj) co_return;
    Ref<GameObject> object(&Obj->gameObject());
    // Hidden first, so the jump back to the starting place is not seen; it shows again there three
    // seconds later.
    object->SetActive(false);
    object->transform().setLocalPosition(Obj->InitialPos);
    co_await Wait(3);
    Widgets::Show(object, true);
}

// At this pace an empty bar needs about 2.5 seconds to reach 0.25 and about 10 to fill. A missing
// bar ends the routine at once.
Routine KidCareSystem::Fill(Ref<Image> bar, float target) {
    // A bar full before its target (a zero or short row) stops there instead of waiting forever.
    while (bar && Widgets::Fill(bar) < target && Widgets::Fill(bar) < 1) {
        Widgets::SetFill(bar, Widgets::Fill(bar) + 0.01f);
        co_await Wait(0.1);
    }
}

void KidCareSystem::SetPose(const char* parameter, bool on) {
    if (anim) anim->SetBool(parameter, on);
}

Routine KidCareSystem::BeginEating(Ref<GameObject> obj, Item_Type) {
    inAction = true;
    Widgets::Show(FoodDropEffect, false);
    Widgets::Show(obj, true);
    SetPose("Eat", true);
    co_await Wait(1);
    Widgets::Show(eatEffect, true);
    // Counts the meal in progress before the controller does, to aim the bar: with 1 meal eaten of
    // 4, cp is 2 and the target 0.5. A quest that needs no meals aims at a full bar.
    cp = static_cast<float>((QM ? QM->EatCount : 0) + 1);
    const int eats = eatsNeeded();
    co_await Fill(Hunger, eats > 0 ? cp / static_cast<float>(eats) : 1.0f);
    SetPose("Eat", false);
    BonesCount -= 1;
    Widgets::Show(obj, false);
    // The meal is counted only once the bar has risen. UpdateStats must follow, since it reads
    // this count and starts the progress check.
    if (QM) QM->EatCount += 1;
    inAction = false;
    UpdateStats();
}

// Plays with the toy for one check point. The bar aims at the count including this play, as in
// BeginEating.
Routine KidCareSystem::StartPlaying(Ref<GameObject> obj) {
    inAction = true;
    Widgets::Show(obj, true);
    SetPose("Happy", true);
    co_await Wait(2.5);
    joys = static_cast<float>((QM ? QM->checkPoints : 0) + 1);
    Widgets::Show(joyEffect, true);
    const int points = checkPointsNeeded();
    co_await Fill(Mood, points > 0 ? joys / static_cast<float>(points) : 1.0f);
    ToysCount -= 1;
    // Shows the spent toy at once, while the check point is still uncounted. If the bar is not
    // full yet, this call also hides the joy effect.
    UpdateStats();
    SetPose("Happy", false);
    co_await Wait(1.2);
    Widgets::Show(obj, false);
    co_await Wait(1);
    // Counted after the toy is put away, so the progress check in the last UpdateStats sees this
    // play only when the scene has finished.
    if (QM) QM->checkPoints += 1;
    inAction = false;
    UpdateStats();
}

// Follows the same course as StartPlaying, spending a wash and raising the same Mood bar. The
// "Drink" pose outlasts the bar's rise by 1.7 seconds, and the washing object goes 0.5 seconds
// after it.
Routine KidCareSystem::StartWash(Ref<GameObject> obj) {
    inAction = true;
    Widgets::Show(obj, true);
    SetPose("Drink", true);
    co_await Wait(2.5);
    joys = static_cast<float>((QM ? QM->checkPoints : 0) + 1);
    Widgets::Show(joyEffect, true);
    const int points = checkPointsNeeded();
    co_await Fill(Mood, points > 0 ? joys / static_cast<float>(points) : 1.0f);
    washCount -= 1;
    UpdateStats();
    co_await Wait(0.5);
    Widgets::Show(obj, false);
    co_await Wait(1.2);
    SetPose("Drink", false);
    co_await Wait(1);
    if (QM) QM->checkPoints += 1;
    inAction = false;
    UpdateStats();
}

// Does nothing while the guide panel is hidden. Otherwise it moves straight on from the current
// step, whose icon nextStep hides first.
void KidCareSystem::initiateTutorial() {
    if (Widgets::Shown(GuidePnl)) nextStep();
}

// Leaves the current step and shows the next, or closes the guide after the last icon. With 3
// icons and step at 0, two calls show icons 1 and 2 and add a check point each; the third call
// closes the guide.
void KidCareSystem::nextStep() {
    Widgets::Show(GuidePnl, false);
    if (step >= 0 && step < static_cast<int>(HandIcons.size()))
        Widgets::Show(HandIcons[static_cast<size_t>(step)], false);
    step += 1;
    if (step < static_cast<int>(HandIcons.size())) {
        Widgets::Show(GuidePnl, true);
        Text* text = GuidePnl ? GuidePnl->GetComponentInChildren<Text>(true) : nullptr;
        // Cleared first so that a step without an instruction shows no text instead of the
        // previous step's.
        if (text) text->text.clear();
        if (QM) QM->checkPoints += 1;
        const size_t n = static_cast<size_t>(step);
        if (text && n < instructions.size()) text->text = instructions[n];
        Widgets::Show(HandIcons[n], true);
        return;
    }
    Tut = false;
    Widgets::Show(GuidePnl, false);
    // Saves that the guide is done, then opens the care canvas and has the controller tag the
    // player and check the check points gained on the way.
    SavedSettings::Set(world(), keys::Care, 1);
    Widgets::Show(MainCanvas, true);
    if (QM) {
        // While the care screen is up its own camera must stay the main one: the level's camera
        // and the minimap come back when the screen closes.
        if (!Widgets::Shown(QM->careCanvas)) {
            Widgets::Show(QM->MainCam, true);
            Widgets::Show(QM->mapPnl, true);
        }
        QM->TagPlayer(true);
        QM->CheckQuestProgress();
    }
}

void KidCareSystem::watchVideoToGetItems(int id) {
    GiveReward(id);
}

void KidCareSystem::GiveReward(int id) {
    // The id is an index into this table: 0 cake, 1 bone, 2 milk, 3 toy. Another id is logged and
    // changes nothing.
    static constexpr const IntKey* kKeys[] = {&keys::Cake, &keys::Bone, &keys::Milk, &keys::Toy};
    if (id < 0 || id >= 4) {
        world().log.Write(std::to_string(id));
        return;
    }
    SavedSettings::Set(world(), *kKeys[id], 4);
    UpdateStats();
}

}  // namespace aq
