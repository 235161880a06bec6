#pragma once

#include <array>
#include <string_view>

#include "core/ByName.h"

// Every class and member the game reaches by name instead of through its header: the classes are
// not written yet, so nothing can include them. A call by name takes one of these targets, and the
// by-name test checks that each is registered unless it is listed in kNotYetBuilt below.
namespace aq::byname {

using Kind = ByName::Kind;

// The allies' AI (clan members and the pet).
inline const ByName::Target AIfriendC{"AIfriendC"};
inline const ByName::Target AIfriendFreeze{"AIfriendC", "freeze", Kind::Field};
inline const ByName::Target AIfriendUseKinetra{"AIfriendC", "useKinetra", Kind::Field};
inline const ByName::Target AIfriendFollowTarget{"AIfriendC", "followTarget", Kind::Field};

// The kid's follower.
inline const ByName::Target FollowPlayerFreeze{"FollowPlayer", "freeze", Kind::Field};

// The survival behaviour's summons.
inline const ByName::Target CallYourClan{"GamePlay", "CallYourClan", Kind::Method};
inline const ByName::Target CallYourPet{"GamePlay", "CallYourPet", Kind::Method};

// Targets whose class (or, for "Class.member", whose member) is not built yet. The by-name test
// skips them, and fails once one is registered: delete its line when it lands.
inline constexpr std::array<std::string_view, 0> kNotYetBuilt{};

}  // namespace aq::byname
