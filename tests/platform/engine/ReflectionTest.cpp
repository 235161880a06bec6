/*
 * Reads and writes fields by name, as text, through the class and type descriptions that
 * registration builds. Sheet supplies one field of each kind, and the fixture's Get and Set go
 * from the class info to a FieldInfo, then through its accessor or through its address and type.
 * The tests cover text round trips, refused input, nested types and properties whose setters have
 * side effects.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace aq::test {

enum class Mood { Calm, Angry };

struct Stat {
    int atk = 3;
    float crit = 0.5f;
    // Stat is a plain struct, not a Behaviour, so it lists its fields here; its type then has kind
    // Record and is searched with its own FindField.
    static void Reflect(Fields<Stat>& r) {
        r.field("atk", &Stat::atk);
        r.field("crit", &Stat::crit);
    }
};

// A behaviour with a field of every kind the console reaches by name.
class Sheet : public Behaviour {
    AQ_CLASS(Sheet, Behaviour)
  public:
    bool alive = true;
    int level = 1;
    float speed = 2.5f;
    std::string title = "cub";
    Vec3 home{1, 2, 3};
    Color tint;
    Mood mood = Mood::Calm;
    Stat stat;
    std::vector<int> drops{4, 5};
    Ref<Probe> buddy;
    const Prefab* spawn = nullptr;
};

AQ_REGISTER(Sheet) {
    r.field("alive", &Sheet::alive);
    r.field("level", &Sheet::level);
    r.field("speed", &Sheet::speed);
    r.field("title", &Sheet::title);
    r.field("home", &Sheet::home);
    r.field("tint", &Sheet::tint);
    r.field("mood", &Sheet::mood);
    r.field("stat", &Sheet::stat);
    r.field("drops", &Sheet::drops);
    r.field("buddy", &Sheet::buddy);
    r.field("spawn", &Sheet::spawn);
}

namespace {

class Reflected : public ::testing::Test {
  protected:
    std::string Get(Object& o, const char* name) {
        const FieldInfo* f = o.classInfo().FindField(name);
        if (!f) return "<none>";
        if (f->get) return f->get(&o);
        return f->type->toString(f->address(&o));
    }
    // A setter comes first so that its side effects run; only plain fields are written in place.
    // The address test must precede the call, since a read-only property has neither a setter nor
    // an address. A type without fromString refuses the write.
    bool Set(Object& o, const char* name, std::string_view text) {
        const FieldInfo* f = o.classInfo().FindField(name);
        if (!f) return false;
        if (f->set) return f->set(&o, text);
        if (!f->address) return false;  // a read-only property
        return f->type->fromString && f->type->fromString(f->address(&o), text);
    }
    World w;
    // Members are built in the order they are declared, so the world must stay above the object
    // and the object above its component.
    GameObject& obj = w.CreateObject("Sheet");
    Sheet& sheet = obj.AddComponent<Sheet>();
};

TEST_F(Reflected, ScalarsReadAndWriteAsText) {
    struct Case {
        const char* field;
        const char* initial;
        const char* written;
    };
    // Enums travel as their number, so "1" becomes Mood::Angry, and whole floats print without a
    // decimal point, as in "1 2 3".
    const Case cases[] = {
        {"alive", "true", "false"}, {"level", "1", "-7"},       {"speed", "2.5", "0.25"},
        {"title", "cub", "elder"},  {"home", "1 2 3", "4 5 6"}, {"tint", "1 1 1 1", "0.5 0 0 1"},
        {"mood", "0", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(sheet, c.field), c.initial) << c.field;
        EXPECT_TRUE(Set(sheet, c.field, c.written)) << c.field;
        EXPECT_EQ(Get(sheet, c.field), c.written) << c.field;
    }
    EXPECT_EQ(sheet.mood, Mood::Angry);
}

TEST_F(Reflected, BadTextIsRefusedAndLeavesTheValue) {
    // The whole text must fit the type: 99999999999 is beyond a 32-bit int, "1.5" leaves a tail
    // after the 1, and a vector takes exactly three numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"level", "abc"}, {"level", "99999999999"}, {"level", "1.5"}, {"alive", "maybe"},
        {"home", "1 2"},  {"home", "1 2 3 4"},      {"speed", ""},
    };
    for (const auto& [field, text] : cases) {
        // The old text is kept for comparison because a refused write must not leave a half-parsed
        // value, such as the first two numbers of "1 2".
        const std::string before = Get(sheet, field);
        EXPECT_FALSE(Set(sheet, field, text)) << field << " = " << text;
        EXPECT_EQ(Get(sheet, field), before);
    }
}

TEST_F(Reflected, RecordsListsRefsAndPrefabs) {
    const FieldInfo* stat = sheet.classInfo().FindField("stat");
    ASSERT_EQ(stat->type->kind, TypeKind::Record);
    const FieldInfo* atk = stat->type->FindField("atk");
    ASSERT_NE(atk, nullptr);
    // Addresses nest: the sheet's address leads to its Stat, and that one leads to atk inside it.
    EXPECT_EQ(atk->type->toString(atk->address(stat->address(&sheet))), "3");

    const FieldInfo* drops = sheet.classInfo().FindField("drops");
    ASSERT_EQ(drops->type->kind, TypeKind::List);
    void* list = drops->address(&sheet);
    EXPECT_EQ(drops->type->size(list), 2u);
    // A list is reached through its type: at() gives the address of item 1 in {4, 5}, and the
    // element type turns it into "5".
    EXPECT_EQ(drops->type->element->toString(drops->type->at(list, 1)), "5");

    const FieldInfo* buddy = sheet.classInfo().FindField("buddy");
    void* ref = buddy->address(&sheet);
    auto& probe = w.CreateObject("Buddy").AddComponent<Probe>();
    EXPECT_FALSE(buddy->type->assign(ref, &obj)) << "a GameObject is not a Probe";
    EXPECT_TRUE(buddy->type->assign(ref, &probe));
    EXPECT_EQ(buddy->type->deref(ref), &probe);

    // A prefab field is written and read as the prefab's registered name, so the name has to be
    // registered before the write.
    Prefab::Register("SheetSpawn", nullptr);
    EXPECT_TRUE(Set(sheet, "spawn", "SheetSpawn"));
    EXPECT_EQ(Get(sheet, "spawn"), "SheetSpawn");
    EXPECT_FALSE(Set(sheet, "spawn", "NoSuchPrefab"));
}

TEST_F(Reflected, WritesThroughASetterHaveTheirEffects) {
    // The list is static and may still hold events from earlier tests, which would spoil the count
    // below.
    Probe::events().clear();
    auto& p = obj.AddComponent<Probe>();
    EXPECT_TRUE(Set(p, "enabled", "false"));
    EXPECT_FALSE(p.enabled());
    // Writing the flag in place would change enabled() but call no hook; this count shows that the
    // write went through the setter.
    EXPECT_EQ(Probe::Count("Sheet:OnDisable"), 1);
    EXPECT_TRUE(Set(obj, "active", "false"));
    EXPECT_FALSE(obj.activeSelf());
    // The object is inactive at this point, yet its transform still takes the new position and
    // keeps it after reactivation.
    EXPECT_TRUE(Set(obj.transform(), "position", "1 2 3"));
    EXPECT_TRUE(Set(obj, "active", "true"));
    EXPECT_EQ(Get(obj.transform(), "position"), "1 2 3");
    EXPECT_TRUE(Set(obj, "tag", "Enemy"));
    EXPECT_EQ(w.FindWithTag("Enemy"), &obj);
    EXPECT_EQ(Get(obj, "activeInHierarchy"), "true");
    EXPECT_FALSE(Set(obj, "activeInHierarchy", "false")) << "read-only";
}

}  // namespace
}  // namespace aq::test
