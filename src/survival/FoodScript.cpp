#include "survival/FoodScript.h"

#include "core/SaveKeys.h"
#include "core/SavedSettings.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace aq {

AQ_REGISTER(FoodScript) {
    r.field("Eat", &FoodScript::Eat);
}

void FoodScript::Start() {
    Eat = GetComponent<Animation>();
}

void FoodScript::OnTriggerEnter(Collider& other) {
    // "currentQuest" is read only, never written: it reads 0 on every install.
    if (other.gameObject().tag() == "Player" && SavedSettings::Get(world(), keys::currentQuestLower) == 0 &&
        Eat)
        Eat->Play("Kang|IdleB");
}

}  // namespace aq
