#pragma once
// Private to the physics module: the Bullet side of the physics world.
// Every Bullet collision object carries a PhysObject as its user pointer,
// which leads back to the engine's colliders and bodies.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fl::physics_detail {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& r) { return btTransform(toBt(r), toBt(p)); }

struct BodyRecord;

enum class ObjectKind : std::uint8_t { Static, Trigger, Body, Character };

// User pointer of a Bullet collision object.
struct PhysObject {
    ObjectKind kind = ObjectKind::Static;
    bool trigger = false;
    Collider* collider = nullptr; // the one collider of a non-body object
    BodyRecord* owner = nullptr;  // the body it belongs to (Body: itself)
    // Child index within a body's compound shape -> collider (null for a
    // removed or placeholder child).
    Collider* colliderAt(int child) const;
    int layer() const;
};

// A collider with a Bullet object of its own: static, trigger or the
// character capsule.
// The layer a Bullet proxy is filed under (its collision filter group),
// before it is first filed.
inline constexpr int kUnfiled = -1;

struct Standalone {
    PhysObject phys;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t seen = ~0ull; // transform changeCount last applied
    int filedLayer = kUnfiled;
};

struct ChildShape {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::uint64_t seen = ~0ull;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    PhysObject phys;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ChildShape> children; // compound child i = children[i]
    std::unique_ptr<btCollisionShape> placeholder; // stands in when no solid collider is left
    bool hasSolid = false;             // false: only the placeholder child
    bool inWorld = false;
    bool dirty = true;   // compound or settings to rebuild
    std::uint64_t seen = ~0ull;
    bool driven = false; // code moved its position before the last step
    int filedLayer = kUnfiled;
    float dampingStep = -1.0f; // step length the damping was computed for
    void applySettings(const btVector3& gravity, float dt);
    void applyDamping(float dt);
};

// Where a collider is placed in the Bullet world.
struct ColliderSlot {
    Collider* collider = nullptr;
    std::unique_ptr<Standalone> standalone;
    BodyRecord* body = nullptr; // child of this body's compound
    int child = -1;
    bool placed = false;
    bool placedTrigger = false;
    BodyRecord* placedOwner = nullptr;
    bool dirty = true;          // shape or trigger flag changed
};

struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool broken = false;
};

// A contact between two colliders, at least one of them a trigger, stored
// with the lower instance id first.
struct TriggerPair {
    std::uint64_t idA = 0, idB = 0;
    Ref<Collider> a, b;
    static TriggerPair between(Collider* x, Collider* y) {
        if (x->instanceId() > y->instanceId()) std::swap(x, y);
        return TriggerPair{x->instanceId(), y->instanceId(), Ref<Collider>(x), Ref<Collider>(y)};
    }
    bool operator<(const TriggerPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool operator==(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

struct WorldImpl {
    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderSlot>> slots;     // registration order
    std::vector<Standalone*> standalones;                 // the slots' objects of their own, placed order
    std::vector<std::unique_ptr<BodyRecord>> bodies;      // registration order
    std::vector<std::unique_ptr<JointRecord>> joints;
    bool structureDirty = false;                // colliders or bodies came, went or changed owner
    std::vector<BodyRecord*> changedBodies;     // only their own settings changed
    float lastStep = 0.02f;

    std::vector<TriggerPair> pairs; // sorted, as of the last step
    // Trigger contacts of this step found by the near callback's exact
    // sphere and box tests, which make no manifold.
    std::vector<TriggerPair> plainTriggerContacts;
    struct Event {
        enum Kind { Enter, Exit, JointBreak } kind;
        Ref<Collider> a, b;
        Ref<Joint> joint;
        float force = 0;
    };
    std::vector<Event> events;

    WorldImpl();
    ~WorldImpl();

    // Brings Bullet's side up to date before a step or a query: the whole
    // structure when colliders or bodies came or went, else just the bodies
    // whose settings changed (a soldier turning kinematic as he stops).
    void ensureBuilt();
    void rebuildStructure();
    void syncPoses();
    // Files the proxy of `object` under `layer` when `filed` says another:
    // the pair filter reads the layers from the proxies.
    void fileLayer(btCollisionObject& object, int& filed, int layer);
    void step(float dt);
    void writeBack();
    void findTriggerContacts();
    void checkJoints();
    void dispatchEvents();

    void placeCollider(ColliderSlot& slot);
    void unplaceCollider(ColliderSlot& slot);
    void rebuildCompound(BodyRecord& body);
    void removeBodyFromWorld(BodyRecord& body);
    void createJoint(JointRecord& j);
    void destroyJointConstraint(JointRecord& j);
    BodyRecord* ownerOf(const Collider& c) const;
    std::unique_ptr<btCollisionShape> makeShape(const Collider& c) const;
    void poseStandalone(Standalone& s);
};

// Pose of a collider's shape in world space: its transform moved by centre.
btTransform colliderWorldPose(const Collider& c);

inline int layerOf(const Collider* c) { return c ? c->gameObject().layer() : 0; }

// A proxy's collision filter group is its layer's bit (none for a layer out
// of range, which meets nothing); masks stay open, the pair filter reads the
// world's matrix, which the game may change as it plays.
inline int filterGroupOf(int layer) { return static_cast<int>(layerBit(layer)); }

// The dispatcher's near callback, which answers a trigger sphere against
// spheres and boxes without contact points (PhysicsContacts.cpp).
void triggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

} // namespace fl::physics_detail
