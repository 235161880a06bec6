/*
 * Loads each scene in a world of its own and checks that its buttons are bound to something that
 * can be called. No button is clicked: the binding's target and method name are looked up in the
 * class registry, and the first obstacle found is reported as text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ByNameTargets.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace aq {
namespace {

// Excuses a whole class or a single operation, depending on which of the two the entry spells.
bool NotYetBuilt(std::string_view className, std::string_view method) {
    const std::string both = std::string(className) + "." + std::string(method);
    return std::ranges::any_of(byname::kNotYetBuilt,
                               [&](std::string_view e) { return e == className || e == both; });
}

// What a binding would call, or why it would call nothing.
std::string Problem(const ButtonBinding& b) {
    GameObject* target = b.target.get();
    if (!target) return "has no target";
    // A name without a dot may belong to any component of the target. With a dot the class is
    // fixed: "Shop.Open" splits at 4 into the class "Shop" and the operation "Open".
    const size_t dot = b.method.find('.');
    if (dot == std::string::npos) {
        for (const auto& c : target->components())
            if (c->classInfo().FindMethod(b.method)) return {};
        return "finds no " + b.method + " on " + target->name;
    }
    const std::string className = b.method.substr(0, dot);
    const std::string method = b.method.substr(dot + 1);
    // This has to come before the lookup, since a class that is not built yet is not registered
    // and would be reported below.
    if (NotYetBuilt(className, method)) return {};
    const ClassInfo* type = ClassInfo::Find(className);
    if (!type) return "names the unregistered class " + className;
    if (!type->FindMethod(method)) return className + " has no operation " + method;
    if (!target->GetComponent(*type)) return "finds no " + className + " on " + target->name;
    return {};
}

// Every button of every scene calls an operation that exists on its target, so a click never
// falls silent for want of a name.
TEST(SceneBindings, EveryButtonOfEverySceneReachesItsOperation) {
    const std::vector<std::string> names = Scenes::Names();
    ASSERT_FALSE(names.empty());
    for (const std::string& scene : names) {
        SCOPED_TRACE(scene);
        World w;
        std::unique_ptr<Services> services = Services::InMemory(w.log);
        w.setServices(services.get());
        ASSERT_TRUE(w.LoadSceneNow(scene));
        // ADD_FAILURE does not end the test, so one run lists all the broken bindings it finds.
        for (GameObject* o : w.AllObjects())
            for (Button* button : o->GetComponents<Button>())
                for (const ButtonBinding& b : button->onClick)
                    if (std::string problem = Problem(b); !problem.empty())
                        ADD_FAILURE() << o->name << " -> " << b.method << " " << problem;
        w.setServices(nullptr);
    }
}

}  // namespace
}  // namespace aq
