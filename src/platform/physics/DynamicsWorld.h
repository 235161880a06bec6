#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace aq {

// Bullet's discrete dynamics world without the passes over every object that a step makes
// whatever moved: stock Bullet refreshes the broadphase box of every awake object and works out
// the velocity of every kinematic body each step, so a world of many kinematic bodies that code
// moves now and then pays for all of them every step. Here:
// - kinematic bodies stay out of Bullet's list of moving bodies (every pass over it skips them
//   anyway, as long as they never sleep); their velocity is worked out only when the owner says
//   one was placed (KinematicMoved), at that step and the next (when it may have stopped);
// - a step refreshes the boxes of the awake dynamic bodies only: the owner refreshes the boxes of
//   what code moved (updateSingleAabb) before it steps;
// - with no dynamic body and no constraint, the islands are neither built nor solved.
// The answers are Bullet's own: a velocity skipped is the one Bullet would work out again from the
// same two placements.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    // A kinematic body was placed by code: its velocity is due at the next step.
    void KinematicMoved(btRigidBody& body);

    size_t kinematicCount() const { return kinematic_.size(); }

  protected:
    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    // Islands and the solver have nothing to do without a body that moves by itself or a
    // constraint: their passes over every object are skipped then.
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

  private:
    // A body's slot in each list is kept in one of its user indices (-1 when out), so it leaves a
    // list in constant time; the order is not kept, each body is handled on its own.
    enum List { kAll, kDue, kSettling };
    std::vector<btRigidBody*>& list(List which);
    static int Slot(const btRigidBody& b, List which);
    static void SetSlot(btRigidBody& b, List which, int slot);
    void Put(btRigidBody& b, List which);
    void Take(btRigidBody& b, List which);
    bool NothingToSolve() const;

    std::vector<btRigidBody*> kinematic_;  // every kinematic body
    std::vector<btRigidBody*> due_;        // placed since the last step
    std::vector<btRigidBody*> settling_;   // placed before the last step: one more velocity, then still
    btScalar lastStep_ = 0;
};

}  // namespace aq
