/*
 * Checks calling registered operations by name, on a whole object or on one component. SendMessage
 * goes through the object's components and returns how many took the call; Call can hand back the
 * result as text and logs a miss. Probe and Echo sit on the same object and share one operation
 * name, so the tests can tell who was reached.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace aq::test {

// A second kind of receiver with an operation of the same name and one that returns a value.
class Echo : public Behaviour {
    AQ_CLASS(Echo, Behaviour)
  public:
    int hits = 0;
    float scale = 1;
    void Hit() { ++hits; }
    int Twice(int v) { return 2 * v; }
    void Scale(float s) { scale = s; }
};

// The strings given here are what SendMessage and Call look up, so renaming one breaks its callers
// without a compile error.
AQ_REGISTER(Echo) {
    r.method("Hit", &Echo::Hit);
    r.method("Twice", &Echo::Twice);
    r.method("Scale", &Echo::Scale);
}

namespace {

class Messages : public ::testing::Test {
  protected:
    void SetUp() override { Probe::events().clear(); }
    World w;
    GameObject& obj = w.CreateObject("Target");
    Probe& probe = obj.AddComponent<Probe>();
    Echo& echo = obj.AddComponent<Echo>();
};

TEST_F(Messages, SendMessageReachesEveryComponentThatHasTheOperation) {
    EXPECT_EQ(obj.SendMessage("Hit"), 2);
    EXPECT_EQ(probe.hits, 1);
    EXPECT_EQ(echo.hits, 1);
}

TEST_F(Messages, AMissingReceiverIsNotAnError) {
    // The log size is compared before and after, since a miss here must stay silent, unlike one
    // through Call.
    const size_t logged = w.log.entries().size();
    EXPECT_EQ(obj.SendMessage("NobodyHasThis"), 0);
    EXPECT_EQ(w.log.entries().size(), logged);
}

TEST_F(Messages, OneArgumentOfEachKind) {
    obj.SendMessage("HitBy", 7);
    EXPECT_EQ(probe.lastArg, 7);
    obj.SendMessage("Say", std::string("hello"));
    EXPECT_EQ(probe.lastText, "hello");
    obj.SendMessage("Scale", 0.5f);
    EXPECT_EQ(echo.scale, 0.5f);
    obj.SendMessage("HitBy", 2.9f);  // a float where an int is taken is truncated
    EXPECT_EQ(probe.lastArg, 2);
}

TEST_F(Messages, CallReturnsTheResultOrLogsTheMissingOperation) {
    std::string result;
    const Value arg = 21;
    // Arguments go in as a span, here over one element, and the result comes back as text: 21
    // gives "42".
    EXPECT_TRUE(w.Call(echo, "Twice", std::span<const Value>(&arg, 1), &result));
    EXPECT_EQ(result, "42");
    EXPECT_FALSE(w.Call(obj, "Nothing", {}));
    EXPECT_TRUE(w.log.Contains("no operation Nothing on Target"));
    EXPECT_FALSE(w.Call(echo, "Nothing", {}));
    EXPECT_TRUE(w.log.Contains("no operation Nothing on Echo"));
}

TEST_F(Messages, InheritedOperationsAreFoundThroughTheBase) {
    const ClassInfo* info = ClassInfo::Find("Probe");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsA(Behaviour::StaticClass()));
    EXPECT_NE(info->FindField("enabled"), nullptr);
    // Twice belongs to Echo, a sibling under Behaviour, so looking through base classes must not
    // find it.
    EXPECT_EQ(info->FindMethod("Twice"), nullptr);
}

}  // namespace
}  // namespace aq::test
