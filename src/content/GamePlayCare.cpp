// The care of the cub: the notice that it needs care, and the care screen of the kid quests, a
// small 2D room seen by its own camera high above the level, with the kid (a young one of the
// player's own kind), the items to drag onto it, the effects, the hunger and mood bars, the
// counters and the guide. The care system sits on an object of its own that is there from the
// scene's start and is made just after the quest controller, so that it reads the controller's
// quest at its creation and the controller's progress checks always find it; the room itself
// waits hidden until the care button opens it.
#include <string>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/PlayerSkins.h"
#include "content/QuestButtons.h"
#include "core/SavedSettings.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "quest/QuestManager.h"
#include "survival/DragDropScript.h"
#include "survival/KidCareSystem.h"

namespace aq {
namespace {

// The room lies far above the level, out of sight of the level's cameras.
const Vec3 kRoomAt{0, 500, 0};
// The room's camera shows 10 units top to bottom; the reference canvas is 1080 high.
constexpr float kPixelsPerUnit = 108;

Vec2 CanvasPoint(Vec2 room) {
    return {960 + room.x * kPixelsPerUnit, 540 - room.y * kPixelsPerUnit};
}

GameObject& Child(World& w, GameObject& parent, const std::string& name, Vec3 at, bool active = true) {
    GameObject& o = w.CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    if (!active) o.SetActive(false);
    return o;
}

SpriteRenderer& Sprite(GameObject& o, const std::string& sprite, Vec2 size, int order,
                       Color color = {1, 1, 1, 1}) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = sprite;
    s.size = size;
    s.sortingOrder = order;
    s.color = color;
    return s;
}

GameObject& SpriteObject(World& w, GameObject& parent, const std::string& name, Vec3 at,
                         const std::string& sprite, Vec2 size, int order, bool active = true,
                         Color color = {1, 1, 1, 1}) {
    GameObject& o = Child(w, parent, name, at, active);
    Sprite(o, sprite, size, order, color);
    return o;
}

struct ItemSpec {
    const char* name;
    Item_Type kind;
    Vec2 at;
    const char* sprite;
};
// Bone, toy and soap down the left; the cake and the milk, which the kid does not take, on the right.
const ItemSpec kItems[] = {
    {"Bone", Item_Type::Bones, {-7, 2.2f}, "bone"},      {"Toy", Item_Type::Toy, {-7, 0}, "ball red toy"},
    {"Soap", Item_Type::Wash, {-7, -2.2f}, "wash soap"}, {"Cake", Item_Type::Cake, {7, 1.2f}, "cake"},
    {"Milk", Item_Type::Milk, {7, -1}, "milk"},
};

GameObject& Item(World& w, GameObject& room, const ItemSpec& spec) {
    GameObject& o = Child(w, room, spec.name, Vec3(spec.at, 0));
    SpriteObject(w, room, std::string(spec.name) + "Plate", Vec3(spec.at, 0.5f), "disc", {1.9f, 1.9f}, 0,
                 true, {0.55f, 0.36f, 0.22f, 0.6f});
    Sprite(o, spec.sprite, {1.5f, 1.5f}, 1);
    auto& body = o.AddComponent<Rigidbody2D>();
    body.isKinematic = true;
    body.gravityScale = 0;
    body.freezeRotation = true;
    o.AddComponent<BoxCollider2D>().size = {1.5f, 1.5f};
    o.AddComponent<DragDropScript>().item = spec.kind;
    return o;
}

GameObject& Zone(World& w, GameObject& kid, const char* name, const char* tag, Vec2 at, Vec2 size) {
    GameObject& z = Child(w, kid, name, Vec3(at, 0));
    z.setTag(tag);
    auto& box = z.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    return z;
}

// A group of small sprites around a point, shown and hidden as one.
GameObject& Effect(World& w, GameObject& parent, const char* name, Vec2 at, const char* sprite,
                   std::initializer_list<Vec3> parts) {
    GameObject& e = Child(w, parent, name, Vec3(at, -0.5f), false);
    int i = 0;
    for (const Vec3& p : parts)
        SpriteObject(w, e, std::string(name) + std::to_string(++i), Vec3(p.x, p.y, 0), sprite, {p.z, p.z}, 1);
    return e;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, const UIPlace& place,
            int size, TextAnchor anchor = TextAnchor::MiddleCenter, Color color = {1, 1, 1, 1}) {
    Text& t = UIFactory::CreateText(parent, name, text, place, size, anchor, color);
    t.raycastTarget = false;  // labels never stop a drag
    return t;
}

Image& Bar(GameObject& parent, const std::string& name, const std::string& title, const std::string& icon,
           float x, Color fill) {
    GameObject& back = UIFactory::Panel(parent, name, UIPlace::At({0.5f, 0}, {x, 36}, {530, 64}),
                                        {0.1f, 0.08f, 0.06f, 0.7f});
    Image& f = UIFactory::CreateImage(back, "Fill", UIPlace::Fill(6), fill);
    f.fillAmount = 0;
    f.raycastTarget = false;
    Image& i =
        UIFactory::CreateImage(back, "Icon", UIPlace::At({0, 0.5f}, {-76, 0}, {72, 72}), {1, 1, 1, 1}, icon);
    i.raycastTarget = false;
    Label(back, "Title", title, UIPlace::Fill(6), 34);
    return f;
}

// A counter beside its item, with the notice that is its first child.
Text& Counter(GameObject& parent, const std::string& name, Vec2 item, const std::string& notice) {
    const Vec2 c = CanvasPoint(item);
    Text& t = Label(parent, name, "0 : 0", UIPlace::At({0, 0}, {c.x + 95, c.y - 32}, {180, 64}), 40,
                    TextAnchor::MiddleLeft, {0.35f, 0.2f, 0.1f, 1});
    Text& n = Label(t.gameObject(), name + "Notice", notice, UIPlace::At({0, 0.5f}, {0, 52}, {520, 48}), 28,
                    TextAnchor::MiddleLeft, {0.75f, 0.25f, 0.1f, 1});
    n.gameObject().SetActive(false);
    return t;
}

struct Built {
    GameObject* controller = nullptr;
    GameObject* room = nullptr;
    GameObject* canvas = nullptr;
    GameObject* kid = nullptr;
    Visual* kidLook = nullptr;
    Animator* kidAnim = nullptr;
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<GameObject>> hands;
    GameObject *eat = nullptr, *joy = nullptr, *wash = nullptr, *foodDrop = nullptr, *toyDrop = nullptr;
    GameObject *boneEaten = nullptr, *toyPlayed = nullptr, *guide = nullptr, *controls = nullptr;
    Text *bones = nullptr, *toys = nullptr, *soaps = nullptr;
    Image *hunger = nullptr, *mood = nullptr;
};

const std::vector<std::string> kGuide = {
    "Drag the bone onto your cub's mouth to feed it.",
    "Drag the ball or the soap onto your cub to play with it or wash it.",
};

Built BuildRoom(GamePlayBuild& b) {
    World& w = b.world;
    Built out;
    GameObject& controller = w.CreateObject("KidCare");
    controller.transform().setPosition(kRoomAt);
    out.controller = &controller;
    GameObject& room = Child(w, controller, "CareSystem", {0, 0, 0}, false);
    out.room = &room;

    GameObject& camObject = Child(w, room, "CareCamera", {0, 0, -10});
    camObject.setTag("MainCamera");
    auto& cam = camObject.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 40;
    cam.backgroundColor = {0.98f, 0.9f, 0.75f, 1};

    // The room: a warm wall, a floor and a rug, drawn as the world is, behind everything.
    auto flat = [&](const char* name, Vec3 at, Vec3 size, Color color) {
        auto& v = Child(w, room, name, at).AddComponent<Visual>();
        v.mesh = MeshKind::Quad;
        v.size = size;
        v.color = color;
        v.unlit = true;
    };
    flat("Wall", {0, 1.5f, 6}, {30, 12, 1}, {0.96f, 0.86f, 0.66f, 1});
    flat("Floor", {0, -3.6f, 5.9f}, {30, 4.2f, 1}, {0.62f, 0.45f, 0.3f, 1});
    flat("Rug", {0, -2.3f, 5.8f}, {7, 0.8f, 1}, {0.45f, 0.62f, 0.4f, 1});
    flat("Window", {4.5f, 2.2f, 5.8f}, {3.2f, 2.4f, 1}, {0.6f, 0.82f, 0.95f, 1});

    // The kid: a young one of the player's kind (big head, short legs), turned to the bone side.
    GameObject& kid = Child(w, room, "Kid", {0, -1.8f, 0});
    out.kid = &kid;
    auto& anim = kid.AddComponent<Animator>();
    for (const char* p : {"Eat", "Happy", "Drink"})
        anim.AddParameter(p, AnimatorParameterType::Bool);
    out.kidAnim = &anim;
    GameObject& model = Child(w, kid, "Model", {0, 0, 1.5f});
    model.transform().setLocalEulerAngles({0, -115, 0});
    model.transform().setLocalScale({3.4f, 3.4f, 3.4f});
    auto& look = model.AddComponent<Visual>();
    look.mesh = MeshKind::Model;
    look.model = ModelKind::Quadruped;
    look.patternScale = 3;
    look.proportions.bodyLength = 0.8f;
    look.proportions.bodyWidth = 0.42f;
    look.proportions.bodyHeight = 0.42f;
    look.proportions.legLength = 0.3f;
    look.proportions.headSize = 0.48f;
    look.proportions.snoutLength = 0.12f;
    look.proportions.earSize = 0.17f;
    look.proportions.tailLength = 0.25f;
    out.kidLook = &look;
    Zone(w, kid, "FoodZone", "ForFood", {-1.7f, 1.9f}, {1.8f, 1.8f});
    Zone(w, kid, "ToyZone", "ForToys", {0.4f, 1.1f}, {3.4f, 2.4f});

    out.foodDrop = &SpriteObject(w, kid, "FoodDropEffect", {-1.7f, 1.9f, -0.2f}, "ring green", {2.4f, 2.4f},
                                 0, false, {1, 1, 1, 0.9f});
    out.toyDrop = &SpriteObject(w, kid, "ToyDropEffect", {0.4f, 1.1f, -0.2f}, "ring blue", {4.0f, 3.0f}, 0,
                                false, {1, 1, 1, 0.9f});
    out.boneEaten =
        &SpriteObject(w, kid, "BoneBeingEaten", {-2.1f, 1.3f, -0.6f}, "bone", {1.1f, 1.1f}, 1, false);
    out.toyPlayed = &SpriteObject(w, kid, "ToyBeingPlayedWith", {-1.6f, 0.2f, -0.6f}, "ball red toy",
                                  {1.0f, 1.0f}, 1, false);
    out.eat = &Effect(w, kid, "EatEffect", {-1.8f, 2.0f}, "star gold",
                      {{-0.9f, 0.9f, 0.6f}, {0.7f, 1.1f, 0.5f}, {-0.2f, 1.6f, 0.45f}});
    out.joy = &Effect(w, kid, "JoyEffect", {0.3f, 2.6f}, "heart",
                      {{-1.2f, 0.2f, 0.7f}, {0, 0.7f, 0.9f}, {1.2f, 0.3f, 0.7f}});
    out.wash = &Effect(w, kid, "WashEffect", {0.3f, 1.0f}, "wash bubbles",
                       {{-1.4f, 0.3f, 1.1f}, {0, 0.9f, 1.3f}, {1.4f, 0.2f, 1.0f}, {0.5f, -0.4f, 0.9f}});

    for (const ItemSpec& spec : kItems)
        out.items.emplace_back(Item(w, room, spec));
    // Hand icons of the guide: the bone first, then the ball and the soap together.
    out.hands.emplace_back(SpriteObject(w, room, "Hand0", {-5.9f, 1.6f, -1}, "hand", {1.4f, 1.4f}, 1, true,
                                        {1, 0.75f, 0.2f, 1}));
    out.hands.emplace_back(SpriteObject(w, room, "Hand1", {-5.9f, -1.1f, -1}, "hand", {1.4f, 1.4f}, 1, false,
                                        {1, 0.75f, 0.2f, 1}));

    // The screen's interface above the room; the bars keep clear of the player's overlay at the
    // top left, which is drawn over every screen.
    GameObject& canvas = UIFactory::CreateCanvas(w, "KidCareCanvas", 5).gameObject();
    out.canvas = &canvas;
    out.hunger = &Bar(canvas, "HungerBar", "Hunger", "bone", -95, {0.95f, 0.6f, 0.2f, 1});
    out.mood = &Bar(canvas, "MoodBar", "Mood", "heart", 525, {0.95f, 0.4f, 0.6f, 1});
    GameObject& controls = UIFactory::Panel(canvas, "CareControls", UIPlace::Fill());
    out.controls = &controls;
    out.bones = &Counter(controls, "BonesLeft", kItems[0].at, "Hunt more animals for bones!");
    out.toys = &Counter(controls, "ToysLeft", kItems[1].at, "No more play today.");
    out.soaps = &Counter(controls, "WashLeft", kItems[2].at, "No more washing today.");
    QuestButtons(*b.questObject)
        .Action(controls, "CloseButton", "Close", UIPlace::At({1, 0}, {30, 120}, {180, 76}), "OpenCloseCare",
                false);
    controls.SetActive(false);
    GameObject& guide = UIFactory::Panel(canvas, "GuidePanel", UIPlace::At({0.5f, 1}, {0, 30}, {1180, 150}),
                                         {0.1f, 0.1f, 0.12f, 0.85f});
    out.guide = &guide;
    Label(guide, "GuideText", kGuide[0], UIPlace::At({0, 0.5f}, {30, 0}, {930, 130}), 34,
          TextAnchor::MiddleLeft);
    UIFactory::CreateButton(guide, "OkButton", "OK", UIPlace::At({1, 0.5f}, {24, 0}, {170, 90}), &controller,
                            "KidCareSystem.nextStep");
    // A tap anywhere on the guide goes on as well, while the guide is up.
    guide.AddComponent<Button>().AddBinding(controller, "KidCareSystem.initiateTutorial");
    canvas.SetActive(false);
    return out;
}

}  // namespace

void BuildCare(GamePlayBuild& b) {
    // The panel that sends the player to the kid, with its two ways out.
    QuestButtons ui{*b.questObject};
    GameObject& info = ui.Screen(*b.popUpCanvas, "CareInfoPanel", "Your cub is hungry: open the care screen.",
                                 UIPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 620}));
    ui.Action(info, "FeedButton", "Feed my cub", UIPlace::At({0.5f, 1}, {-190, 40}, {340, 100}),
              "OpenCloseCare", true);
    ui.Action(info, "LaterButton", "Later", UIPlace::At({0.5f, 1}, {190, 40}, {340, 100}), "CloseCareInfo");

    Built built = BuildRoom(b);
    // The cub wears the player's chosen skin.
    const auto& skins = PlayerSkins::All();
    const int skin = SavedSettings::Get(b.world, keys::setTexture);
    if (skin >= 0 && skin < static_cast<int>(skins.size()))
        skins[static_cast<size_t>(skin)].ApplyTo(*built.kidLook);
    else if (!skins.empty())
        skins.front().ApplyTo(*built.kidLook);

    b.wireQuestManager.push_back([built, info = &info](QuestManager& q) {
        q.CareInfoPnl = info;
        q.CareSystem = built.room;
        q.careCanvas = built.canvas;
        // Made after the quest controller, so its creation reads the controller's quest index.
        auto& care = built.controller->AddComponent<KidCareSystem>();
        care.Kid = built.kid;
        care.anim = built.kidAnim;
        care.MainCanvas = built.controls;
        care.eatEffect = built.eat;
        care.joyEffect = built.joy;
        care.washEffect = built.wash;
        care.FoodDropEffect = built.foodDrop;
        care.ToyDropEffect = built.toyDrop;
        care.BoneBeingEaten = built.boneEaten;
        care.ToyBeingPlayedWith = built.toyPlayed;
        care.GuidePnl = built.guide;
        care.instructions = kGuide;
        care.HandIcons = built.hands;
        care.BonesLeft = built.bones;
        care.ToysLeft = built.toys;
        care.WashLeft = built.soaps;
        care.Hunger = built.hunger;
        care.Mood = built.mood;
    });
}

}  // namespace aq
