/*
 * Runs two Bullet simulations side by side, one in a stock btDiscreteDynamicsWorld and one in
 * DynamicsWorld, and demands equal floats from both. Sim owns a complete Bullet setup, so the two
 * runs share no state. The test builds the same five bodies in both, replays one table of
 * kinematic placements into them, steps both by the same length and compares the results after
 * each step. The stock side just has its transforms written, while the other side goes through
 * Place, which also reports the move to DynamicsWorld.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/DynamicsWorld.h"

namespace aq {
namespace {

// One Bullet world with its parts; `ours` picks DynamicsWorld over stock Bullet.
struct Sim {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four parts it points to, so it is destroyed before them. The bodies are
    // declared later still and die first, which is why the destructor takes them out of the world
    // by hand.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Non-owning view of the same object as world, null for the stock run; Place uses it to choose
    // between the two behaviours.
    DynamicsWorld* own = nullptr;
    btBoxShape groundShape{btVector3(20, 1, 20)};
    btCapsuleShape capsule{0.5f, 1.0f};
    btSphereShape ball{0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit Sim(bool ours) {
        if (ours) {
            auto w = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
            own = w.get();
            world = std::move(w);
        } else {
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        }
        // With this off, Bullet's per-step box update skips inactive objects. Both worlds get the
        // setting so that they stay comparable.
        world->setForceUpdateAllAabbs(false);
        world->setGravity(btVector3(0, -9.81f, 0));
    }
    ~Sim() {
        for (auto& b : bodies)
            if (b->isInWorld()) world->removeRigidBody(b.get());
    }
    btRigidBody& Add(btCollisionShape& shape, float mass, const btTransform& at, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        // There is no motion state, so the starting pose has to come from here.
        info.m_startWorldTransform = at;
        auto b = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            // The flag must be set before addRigidBody, which reads it to choose the collision
            // filter group. Bullet derives velocities for kinematic bodies that are not asleep,
            // hence the state that never sleeps.
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        world->addRigidBody(b.get());
        bodies.push_back(std::move(b));
        return *bodies.back();
    }
    // Code places a kinematic body; ours is told, as PhysicsWorld tells it.
    void Place(btRigidBody& b, const btTransform& to) {
        b.setWorldTransform(to);
        if (own) {
            own->KinematicMoved(b);
            own->updateSingleAabb(&b);
        }
    }
};

btTransform At(float x, float y, float z, float turn = 0) {
    return btTransform(btQuaternion(btVector3(0, 1, 0), turn), btVector3(x, y, z));
}

void ExpectSame(const btVector3& a, const btVector3& b, const char* what, int step) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a[i], b[i]) << what << " [" << i << "] at step " << step;
}

// Kinematic bodies that slide, turn, stop, start again, leave, come back, and live through a change
// of step length; and a dynamic ball that falls onto a moving kinematic one: after every step each
// velocity and the ball's placement are bit for bit stock Bullet's.
TEST(DynamicsWorld, StepsAsStockBulletDoesWhileTouchingOnlyWhatMoved) {
    Sim ref(false), ours(true);
    std::vector<btRigidBody*> r, o;
    for (Sim* s : {&ref, &ours}) {
        // Both lists are filled in the same order, and Move::body indexes them: 0 ground, 1
        // slider, 2 turner, 3 the one that stays, 4 ball.
        auto& list = s == &ref ? r : o;
        list.push_back(&s->Add(s->groundShape, 0, At(0, -1, 0), false));
        list.push_back(&s->Add(s->capsule, 0, At(0, 1, 0), true));         // slides
        list.push_back(&s->Add(s->capsule, 0, At(4, 1, 0, 0.3f), true));   // turns
        list.push_back(&s->Add(s->capsule, 0, At(-4, 1, 0), true));        // stays
        list.push_back(&s->Add(s->ball, 1, At(0.2f, 2.8f, 0.1f), false));  // falls onto the slider
    }
    EXPECT_EQ(ours.own->kinematicCount(), 3u);
    struct Move {
        int step, body;
        btTransform to;
    };
    // Turner placements at steps 2 and 3 are identical, so a reported move without any change must
    // give zero velocity. The slider rests from step 3 to 6 and then starts again.
    const std::vector<Move> moves = {
        {0, 1, At(0.05f, 1, 0)},      {1, 1, At(0.1f, 1, 0)},    {2, 1, At(0.15f, 1, 0)},
        {2, 2, At(4, 1, 0, 0.5f)},    {3, 2, At(4, 1, 0, 0.5f)}, {7, 1, At(0.2f, 1, 0.05f)},
        {8, 2, At(4.1f, 1, 0, 0.7f)}, {13, 1, At(0.3f, 1, 0)},   {16, 3, At(-4, 1.2f, 0, 1.0f)},
    };
    for (int step = 0; step < 24; ++step) {
        for (const Move& m : moves)
            if (m.step == step) {
                r[m.body]->setWorldTransform(m.to);
                ours.Place(*o[m.body], m.to);
            }
        if (step == 10)  // the turner leaves both worlds and comes back where it was
            for (Sim* s : {&ref, &ours}) {
                btRigidBody* b = (s == &ref ? r : o)[2];
                s->world->removeRigidBody(b);
                s->world->addRigidBody(b);
            }
        const float dt = step < 18 ? 1.0f / 50 : 1.0f / 30;
        // Zero substeps makes Bullet take exactly one step of length dt, with no interpolation.
        ref.world->stepSimulation(dt, 0, dt);
        ours.world->stepSimulation(dt, 0, dt);
        for (size_t i = 1; i < r.size(); ++i) {
            ExpectSame(r[i]->getLinearVelocity(), o[i]->getLinearVelocity(), "linear", step);
            ExpectSame(r[i]->getAngularVelocity(), o[i]->getAngularVelocity(), "angular", step);
        }
        ExpectSame(r[4]->getWorldTransform().getOrigin(), o[4]->getWorldTransform().getOrigin(), "ball",
                   step);
    }
    EXPECT_LT(o[4]->getWorldTransform().getOrigin().y(), 2.7f) << "the ball fell";
    // Free fall over the 0.56 s simulated would cover about 1.54 units and end near y = 1.26, so
    // staying above 1.5 means something held the ball up.
    EXPECT_GT(o[4]->getWorldTransform().getOrigin().y(), 1.5f) << "and landed on the slider";
    ours.world->removeRigidBody(o[1]);
    EXPECT_EQ(ours.own->kinematicCount(), 2u);
}

}  // namespace
}  // namespace aq
