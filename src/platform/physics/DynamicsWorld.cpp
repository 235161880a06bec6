#include "platform/physics/DynamicsWorld.h"

namespace aq {

namespace {

// Bullet's own kinematic velocity from the last placement to this one. A body that slides with
// its rotation left alone at identity turns by exactly nothing, so the angle's arithmetic (a
// matrix inverse, a quaternion and an arc cosine, whose answer is 0 here) is skipped.
void SaveState(btRigidBody& b, btScalar timeStep) {
    const btTransform& from = b.getInterpolationWorldTransform();
    const btTransform& to = b.getWorldTransform();
    if (timeStep == 0 || b.getMotionState() || !(from.getBasis() == btMatrix3x3::getIdentity()) ||
        !(to.getBasis() == btMatrix3x3::getIdentity())) {
        b.saveKinematicState(timeStep);
        return;
    }
    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
    const btVector3 still(0, 0, 0);
    b.setLinearVelocity(linear);
    b.setAngularVelocity(still);
    b.setInterpolationLinearVelocity(linear);
    b.setInterpolationAngularVelocity(still);
    b.setInterpolationWorldTransform(to);
}

// What SaveState reads of a body, asked for ahead: the bodies of a pass lie all over memory.
void PrefetchState(const btRigidBody& b) {
    const char* c = reinterpret_cast<const char*>(&b);
    for (int at = 0; at < 256; at += 64)
        __builtin_prefetch(c + at);
    __builtin_prefetch(&b.getLinearVelocity());
    __builtin_prefetch(&b.getAngularVelocity());
}

}  // namespace

std::vector<btRigidBody*>& DynamicsWorld::list(List which) {
    return which == kAll ? kinematic_ : which == kDue ? due_ : settling_;
}

int DynamicsWorld::Slot(const btRigidBody& b, List which) {
    return which == kAll ? b.getUserIndex() : which == kDue ? b.getUserIndex2() : b.getUserIndex3();
}

void DynamicsWorld::SetSlot(btRigidBody& b, List which, int slot) {
    if (which == kAll)
        b.setUserIndex(slot);
    else if (which == kDue)
        b.setUserIndex2(slot);
    else
        b.setUserIndex3(slot);
}

void DynamicsWorld::Put(btRigidBody& b, List which) {
    if (Slot(b, which) >= 0) return;
    std::vector<btRigidBody*>& l = list(which);
    SetSlot(b, which, static_cast<int>(l.size()));
    l.push_back(&b);
}

void DynamicsWorld::Take(btRigidBody& b, List which) {
    const int slot = Slot(b, which);
    if (slot < 0) return;
    std::vector<btRigidBody*>& l = list(which);
    btRigidBody* last = l.back();
    l[static_cast<size_t>(slot)] = last;
    SetSlot(*last, which, slot);
    l.pop_back();
    SetSlot(b, which, -1);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    if (body->isKinematicObject() && body->getCollisionShape()) {
        addRigidBody(body, btBroadphaseProxy::StaticFilter,
                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        return;
    }
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    if (!body->isKinematicObject() || !body->getCollisionShape()) {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        return;
    }
    // What Bullet's own add does for a kinematic body, but for the list of moving bodies.
    SetSlot(*body, kAll, -1), SetSlot(*body, kDue, -1), SetSlot(*body, kSettling, -1);
    Put(*body, kAll);
    Put(*body, kDue);
    addCollisionObject(body, group, mask);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    if (Slot(*body, kAll) >= 0) {
        Take(*body, kAll);
        Take(*body, kDue);
        Take(*body, kSettling);
        btCollisionWorld::removeCollisionObject(body);
        return;
    }
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::KinematicMoved(btRigidBody& body) {
    if (Slot(body, kAll) >= 0) Put(body, kDue);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // A body left alone since its last velocity has it from two equal placements; a step of
    // another length gives another such velocity, so then every body is worked out again.
    if (timeStep != lastStep_) {
        lastStep_ = timeStep;
        for (btRigidBody* b : kinematic_)
            Put(*b, kDue);
    }
    for (size_t i = 0; i < settling_.size(); ++i) {
        if (i + 8 < settling_.size()) PrefetchState(*settling_[i + 8]);
        btRigidBody* b = settling_[i];
        SetSlot(*b, kSettling, -1);
        if (Slot(*b, kDue) < 0 && b->getActivationState() != ISLAND_SLEEPING) SaveState(*b, timeStep);
    }
    settling_.clear();
    for (size_t i = 0; i < due_.size(); ++i) {
        if (i + 8 < due_.size()) PrefetchState(*due_[i + 8]);
        btRigidBody* b = due_[i];
        SetSlot(*b, kDue, -1);
        if (b->getActivationState() != ISLAND_SLEEPING) SaveState(*b, timeStep);
        Put(*b, kSettling);
    }
    due_.clear();
}

void DynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // Bullet moved only these; what code moved was refreshed by the owner before the step.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* b = m_nonStaticRigidBodies[i]; b->isActive()) updateSingleAabb(b);
}

bool DynamicsWorld::NothingToSolve() const {
    return m_nonStaticRigidBodies.size() == 0 && m_constraints.size() == 0;
}

void DynamicsWorld::calculateSimulationIslands() {
    if (!NothingToSolve()) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (!NothingToSolve()) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace aq
