// Every prop prefab: it loads, bullets meet it where it is drawn (never out
// in the air beside it), and soldiers walk round its solid parts.
#include "GroundWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Prefab.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

namespace fl::test {
namespace {

struct Box {
    Vec3 lo{1e9f}, hi{-1e9f};
    void add(const Vec3& p) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
    bool holds(const Vec3& p, float margin) const {
        return glm::all(glm::greaterThanEqual(p, lo - margin)) && glm::all(glm::lessThanEqual(p, hi + margin));
    }
};

// Where the prop is drawn: the corners of every piece's mesh.
Box drawnBounds(GameObject& root) {
    Box b;
    std::vector<GameObject*> todo{&root};
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        for (const auto& c : o->children()) todo.push_back(c.get());
        const MeshRenderer* r = o->getComponent<MeshRenderer>();
        if (!r) continue;
        const float h = (r->mesh == MeshShape::Cylinder || r->mesh == MeshShape::Capsule) ? 1.0f : 0.5f;
        const float w = r->mesh == MeshShape::Plane ? 5.0f : 0.5f;
        for (int i = 0; i < 8; ++i)
            b.add(o->transform().transformPoint(Vec3(i & 1 ? w : -w, i & 2 ? h : -h, i & 4 ? w : -w)));
    }
    return b;
}

using Props = GroundWorld;

TEST_F(Props, BulletsMeetEachPropWhereItIsDrawnAndSoldiersWalkRoundIt) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::string(FRONTLINE_SOURCE_DIR) + "/prefabs")) {
        const std::string file = e.path().filename().string();
        if (file.rfind("Prop", 0) == 0) names.push_back(file.substr(0, file.find('.')));
    }
    ASSERT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* prop = instantiate(PrefabRef{name});
        ASSERT_NE(prop, nullptr);
        frame();
        const Box drawn = drawnBounds(*prop);
        std::vector<Collider*> colliders;
        std::vector<NavMeshBox> boxes;
        std::vector<GameObject*> todo{prop};
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            for (const auto& c : o->children()) todo.push_back(c.get());
            for (Collider* c : o->getComponents<Collider>()) colliders.push_back(c);
            for (NavMeshSource* s : o->getComponents<NavMeshSource>())
                boxes.push_back(NavMeshBox{o->transform().localToWorld(), s->center, s->size, s->area, nullptr});
        }
        // The bush and the missions' drawn-only scenery (PropSeen*) stop
        // neither rounds nor soldiers: nothing to collide with, no cut in the mesh.
        if (name == "PropBush" || name.rfind("PropSeen", 0) == 0) {
            EXPECT_TRUE(colliders.empty()) << "walked and shot through";
            EXPECT_TRUE(boxes.empty()) << "no obstacle for the navigation mesh";
            world().destroy(*prop);
            frame();
            continue;
        }
        ASSERT_FALSE(colliders.empty());
        ASSERT_FALSE(boxes.empty());

        // Shots from four sides at each solid part: they meet the prop, and
        // every hit lies on what is drawn.
        for (Collider* c : colliders) {
            const Vec3 at = c->transform().transformPoint(c->center());
            int hits = 0;
            for (const Vec3 dir : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
                RaycastHit hit;
                if (!Physics::raycast(at - dir * 30.0f, dir, 60.0f, hit)) continue;
                ++hits;
                EXPECT_TRUE(drawn.holds(hit.point, 0.1f))
                    << c->gameObject().name() << " hit at " << hit.point.x << ", " << hit.point.y << ", " << hit.point.z;
            }
            EXPECT_GE(hits, 2) << c->gameObject().name();
        }

        // On open ground, soldiers walk round every obstacle: a path from
        // one side of it to the other is longer than the straight line.
        std::vector<NavMeshBox> level = boxes;
        NavMeshBox ground;
        ground.localToWorld = glm::translate(Mat4(1.0f), Vec3(0, -0.5f, 0));
        ground.size = Vec3(60, 1, 60);
        level.push_back(ground);
        NavMesh mesh;
        std::string error;
        ASSERT_TRUE(mesh.build(level, NavMeshSettings{}, error)) << error;
        for (const NavMeshBox& b : boxes) {
            if (b.area != NavArea::Obstacle) continue;
            const Vec3 c(b.localToWorld * Vec4(b.center, 1.0f));
            const Vec3 half = glm::abs(Vec3(b.localToWorld * Vec4(b.size * 0.5f, 0.0f)));
            if (std::min(half.x, half.z) < 0.3f || c.y - half.y > 0.5f) continue; // a post, a wire, a raised part
            const Vec3 from(c.x - half.x - 1.5f, 0, c.z), to(c.x + half.x + 1.5f, 0, c.z);
            std::vector<Vec3> corners;
            if (!mesh.findPath(from, to, corners)) continue; // closed off: also not walked through
            float length = 0;
            for (std::size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
            EXPECT_GT(length, glm::length(to - from) + 0.2f) << "walked through the obstacle at " << c.x << ", " << c.z;
        }
        world().destroy(*prop);
        frame();
    }
}

} // namespace
} // namespace fl::test
