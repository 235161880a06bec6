/*
 * Checks the access to classes, fields and operations by name, from both ends. The first two tests
 * hold the game's list of targets against the registered classes and against the list of those not
 * yet built, in both directions. The others use a small probe component to show that a good target
 * works without a word in the log, while a bad one fails and logs a single line for its call site.
 * The log and the memory of what was already logged are shared state, so the table of failures
 * resets both before each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/ByName.h"
#include "core/ByNameTargets.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// Offers one member of each kind that can be reached by name: a plain value, a reference and an
// operation. pokes is not registered; the tests read it directly to see how many calls got
// through.
class NamedProbe : public Behaviour {
    AQ_CLASS(NamedProbe, Behaviour)
  public:
    bool flag = false;
    Ref<Transform> aim;
    int pokes = 0;
    void Poke() { ++pokes; }
};

}  // namespace

// These strings are what a target is matched against, so a renamed member keeps its old name for
// callers until the string changes too.
AQ_REGISTER(NamedProbe) {
    r.field("flag", &NamedProbe::flag);
    r.field("aim", &NamedProbe::aim);
    r.method("Poke", &NamedProbe::Poke);
}

namespace {

// An entry can be as wide as a class or as narrow as one member: one equal to className excuses
// every target of that class, one equal to text() just that target.
bool ListedAsNotYetBuilt(const ByName::Target& t) {
    return std::ranges::any_of(byname::kNotYetBuilt,
                               [&](std::string_view e) { return e == t.className || e == t.text(); });
}

// Every class and member the game reaches by name is registered, apart from those listed as not
// yet built; and a listed one that has landed must leave the list.
TEST(ByNameTargets, EveryTargetIsRegisteredUnlessListedAsNotYetBuilt) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(ByName::Targets().empty());
    for (const ByName::Target* t : ByName::Targets()) {
        const std::string missing = ByName::Missing(*t);
        // The two branches pull against each other: a listed target must be missing and an
        // unlisted one must be found, so the list cannot go stale when a class lands.
        if (ListedAsNotYetBuilt(*t))
            EXPECT_FALSE(missing.empty())
                << t->text() << " is registered now: delete its line from kNotYetBuilt";
        else
            EXPECT_EQ(missing, "") << "the game calls " << t->text() << " by name";
    }
}

// Covers the other way a list entry goes stale: the last caller that used the name is gone, so no
// target matches the entry any more.
TEST(ByNameTargets, EveryNotYetBuiltEntryIsATargetInUse) {
    for (std::string_view entry : byname::kNotYetBuilt) {
        const bool used = std::ranges::any_of(ByName::Targets(), [&](const ByName::Target* t) {
            return entry == t->className || entry == t->text();
        });
        EXPECT_TRUE(used) << entry << " is listed as not yet built but nothing calls it by name";
    }
}

// The references are initialised from w in the order of declaration, so w has to stay the first
// member.
struct Probe : ::testing::Test {
    World w;
    GameObject& go = w.CreateObject("Probe");
    NamedProbe& probe = go.AddComponent<NamedProbe>();
    GameObject& bare = w.CreateObject("Bare");

    // Counts log entries, not occurrences: an entry that holds the text twice still counts once.
    size_t Lines(std::string_view text) const {
        return static_cast<size_t>(std::ranges::count_if(
            w.log.entries(), [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }
};

TEST_F(Probe, ReachesRegisteredMembersSilently) {
    const ByName::Target cls{"NamedProbe"};
    const ByName::Target flag{"NamedProbe", "flag", ByName::Kind::Field};
    const ByName::Target aim{"NamedProbe", "aim", ByName::Kind::Field};
    const ByName::Target poke{"NamedProbe", "Poke", ByName::Kind::Method};

    EXPECT_EQ(ByName::Find(go, cls), &probe);
    EXPECT_EQ(ByName::FindObjectOfType(w, cls), &probe);
    // The value is handed over as text and turned into the type of the registered field.
    EXPECT_TRUE(ByName::SetField(go, flag, "true"));
    EXPECT_TRUE(probe.flag);
    EXPECT_TRUE(ByName::GetBool(probe, flag));
    EXPECT_TRUE(ByName::SetRefField(probe, aim, &go.transform()));
    EXPECT_EQ(probe.aim.get(), &go.transform());
    EXPECT_TRUE(ByName::Call(probe, poke));
    EXPECT_EQ(probe.pokes, 1);
    // An object without the component is the normal case, not an error.
    EXPECT_EQ(ByName::Find(bare, cls), nullptr);
    EXPECT_FALSE(ByName::SetField(bare, flag, "true"));
    // The message is built only when the check fails, so front() is not reached on an empty log.
    EXPECT_TRUE(w.log.entries().empty()) << w.log.entries().front();
}

// A class, field or operation that is not registered logs one line naming the caller and the
// target, once per call site, and again in a new world.
TEST_F(Probe, MissingTargetsLogOnceWithCallerAndName) {
    using K = ByName::Kind;
    // call gets the fixture as an argument, which lets the lambdas do without captures. It returns
    // whether the access got through, and that must be false in each case.
    struct Case {
        const char* what;
        std::function<bool(Probe&)> call;
        const char* expected;
    };
    const Case cases[] = {
        {"class",
         [](Probe& p) {
             // Each lambda makes a single call, so the three passes of the loop below repeat one
             // and the same call site.
             const ByName::Target t{"NoSuchProbe"};
             return ByName::Find(p.go, t) != nullptr;
         },
         "no class NoSuchProbe is registered"},
        {"class in the world",
         [](Probe& p) {
             const ByName::Target t{"NoSuchProbe"};
             return ByName::FindObjectOfType(p.w, t) != nullptr;
         },
         "no class NoSuchProbe is registered"},
        {"class of a field",
         [](Probe& p) {
             // bare has no such component either, yet this must be logged: a missing component is
             // silent only when its class is registered.
             const ByName::Target t{"NoSuchProbe", "flag", K::Field};
             return ByName::SetField(p.bare, t, "true");
         },
         "no class NoSuchProbe is registered"},
        {"field",
         [](Probe& p) {
             const ByName::Target t{"NamedProbe", "flags", K::Field};
             return ByName::SetField(p.go, t, "true");
         },
         "NamedProbe has no field flags"},
        {"field read",
         [](Probe& p) {
             const ByName::Target t{"NamedProbe", "flags", K::Field};
             return ByName::GetBool(p.probe, t);
         },
         "NamedProbe has no field flags"},
        {"reference field",
         [](Probe& p) {
             // flag is registered, but as a bool, so the lookup succeeds and the kind of the field
             // is what fails.
             const ByName::Target t{"NamedProbe", "flag", K::Field};
             return ByName::SetRefField(p.probe, t, nullptr);
         },
         "NamedProbe.flag is not a reference"},
        {"operation",
         [](Probe& p) {
             const ByName::Target t{"NamedProbe", "Pokes", K::Method};
             return ByName::Call(p.probe, t);
         },
         "NamedProbe has no operation Pokes"},
        {"operation named as a field",
         [](Probe& p) {
             // Poke exists; the target is refused because its kind says field while the call wants
             // an operation.
             const ByName::Target t{"NamedProbe", "Poke", K::Field};
             return ByName::Call(p.probe, t);
         },
         "the target NamedProbe.Poke is listed as a field, used as an operation"},
        {"component of another class",
         [](Probe& p) {
             // Two things are wrong here, the class of the component and the operation. A single
             // line comes out, and it is about the operation.
             const ByName::Target t{"Transform", "nothing", K::Method};
             return ByName::Call(p.probe, t);
         },
         "has no operation nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.log.Clear();
        // Clearing the log drops the lines of the case before; this call forgets which sites have
        // already spoken. Both are needed for the counts of 1 below.
        ByName::ResetLogged();
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(c.call(*this));
        EXPECT_EQ(Lines(c.expected), 1u);
        EXPECT_EQ(Lines("ByNameTest.cpp:"), 1u) << "the line names the caller";
        // A refused access must leave the probe untouched, not just return false.
        EXPECT_EQ(probe.pokes, 0);
        EXPECT_FALSE(probe.flag);
    }

    w.log.Clear();
    // The second world writes to its own log, so its lines are counted there and not with Lines(),
    // which reads w.
    World second;
    GameObject& there = second.CreateObject("There");
    const ByName::Target t{"NoSuchProbe"};
    for (int i = 0; i < 2; ++i)
        ByName::Find(there, t);
    EXPECT_EQ(std::ranges::count_if(
                  second.log.entries(),
                  [](const std::string& e) { return e.find("NoSuchProbe") != std::string::npos; }),
              1);
}

// The target itself is good here and works in the tests above; what is wrong is the component it
// is used on.
TEST_F(Probe, ACallOnAComponentOfTheWrongClassIsRefused) {
    const ByName::Target t{"NamedProbe", "Poke", ByName::Kind::Method};
    Transform& tr = go.transform();
    EXPECT_FALSE(ByName::Call(tr, t));
    EXPECT_EQ(Lines("Transform is not a NamedProbe"), 1u);
    EXPECT_EQ(probe.pokes, 0);
}

}  // namespace
}  // namespace aq
