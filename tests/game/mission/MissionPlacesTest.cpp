// The eight missions of the gameplay scene, each played headless in turn:
// its navigation mesh comes from its own ground, every soldier stands on
// ground he can walk from to the player's vantage point (or, holding his
// place, on something solid), rounds fired through the sniper projectile
// reach the mission's kill rule with its waves, alerted soldiers fight
// back at range and kill a player who stands still, and the hostage's
// death and the countdown fail the missions that have them; and a player
// with nothing but the controls (look, zoom, breath, fire) and the scoped
// rifle wins every mission won by kills.
#include "app/Modules.h"
#include "app/Options.h"
#include "game/events/MyWayPoint.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionRules.h"
#include "game/soldiers/EnemyAIBase.h"
#include "game/soldiers/EnemyAICrouch.h"
#include "game/soldiers/EnemyAIPOSChanger.h"
#include "game/soldiers/FriendAI.h"
#include "game/soldiers/HostageFollow.h"
#include "game/soldiers/PlayerDetect.h"
#include "game/state/GameConstants.h"
#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/AS_Bullet.h"
#include "platform/core/ScriptInput.h"
#include "platform/core/World.h"
#include "platform/input/VirtualInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/spline/SplineMover.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace game {
namespace {

using fl::Vec3;

class MissionPlace : public fl::test::EngineFixture {
protected:
    fl::EngineOptions options() override {
        fl::EngineOptions o = EngineFixture::options();
        o.scenesDir = std::string(FRONTLINE_SOURCE_DIR) + "/scenes";
        o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
        return o;
    }

    // Opens the gameplay scene playing `mission` and runs its first frames.
    void open(int mission) {
        app::registerLibraries();
        GameConstants::levelPicked = false;
        GameConstants::isHeadshot = false;
        std::string error;
        const std::string store = fl::test::tempDir() + "/settings.db";
        ASSERT_TRUE(settings_.open(store, error)) << error;
        fl::Settings::setCurrent(&settings_);
        fl::prefs::setInt(GameConstants::unlockedLevels, mission);
        app::Options o;
        o.headless = true;
        o.settingsFile = store;
        ASSERT_EQ(app::installModules(engine(), o, error), app::InstallResult::Ok) << error;
        fl::PreparedScene scene;
        ASSERT_TRUE(engine().scenes().prepare("GamePlay", scene, error)) << error;
        engine().scenes().activate(std::move(scene));
        frames(3);
        ASSERT_EQ(GameConstants::activeLevel, mission);
        mission_ = mission;
    }

    void TearDown() override {
        if (engine_) engine().shutdown();
        EngineFixture::TearDown();
        fl::Settings::setCurrent(nullptr);
        settings_.close();
    }
    // A fresh engine for the next mission of a test that plays several.
    void reopen(int mission) {
        TearDown();
        EngineFixture::SetUp();
        open(mission);
    }

    fl::GameObject& root() {
        fl::GameObject* o = world().find("Missions/Mission" + std::to_string(mission_));
        if (!o) throw std::runtime_error("no mission root");
        return *o;
    }
    Vec3 start() { return world().findByFileId("start" + std::to_string(mission_))->transform().position(); }
    fl::GameObject& object(const std::string& id) {
        fl::GameObject* found = world().findFirst([&](fl::GameObject& o) { return o.fileId() == id; });
        if (!found) throw std::runtime_error("no object " + id);
        return *found;
    }

    // Every enemy of the mission, waves (still switched off) included.
    std::vector<EnemyAIBase*> enemies() {
        std::vector<EnemyAIBase*> out;
        for (auto* e : world().findObjectsOfType<EnemyAIBase>(true))
            if (isUnder(e->gameObject(), root())) out.push_back(e);
        return out;
    }
    static bool isUnder(const fl::GameObject& o, const fl::GameObject& ancestor) {
        for (const fl::Transform* t = &o.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor) return true;
        return false;
    }
    static Vec3 head(const EnemyAIBase& e) {
        return e.gameObject().transform().find("body/head")->position();
    }
    // A sniper round fired from a few metres off, on the player's side, at `at`.
    void shootAt(const Vec3& at) {
        Vec3 toward = start() - at;
        toward.y = 0;
        const Vec3 from = at + glm::normalize(toward) * 3.0f;
        ASSERT_NE(fl::instantiate(fl::PrefabRef{"SniperBullet"}, from, fl::math::lookRotation(glm::normalize(at - from))),
                  nullptr);
    }
    bool panel(const char* id) { return object(id).activeSelf(); }

    // The opening plays out and hands the view over; the player closes the
    // objective box with its GO button, as he would.
    void playOpening() {
        for (int i = 0; i < 200 && !object("dialogScript").activeInHierarchy(); ++i) advance(0.25);
        ASSERT_TRUE(object("dialogScript").activeInHierarchy()) << "the objective box after the opening";
        fl::GameObject* go = world().find("DialogCanvas/ObjectiveBox/Card/Body/Go");
        ASSERT_NE(go, nullptr);
        std::string error;
        ASSERT_TRUE(engine().scriptInput()->click(*go, error)) << error;
        frames(3);
        ASSERT_FALSE(object("dialogScript").activeInHierarchy());
    }

    int mission_ = 0;

private:
    fl::Settings settings_;
};

constexpr int kMissions[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The meshes made when the game is built are those the missions build: each
// is read at the mission's start, none is built then, and a mission's ground
// is its own.
TEST_F(MissionPlace, EachMissionsMeshIsMadeWithTheGameFromItsOwnGroundOnly) {
    std::set<std::uint64_t> keys;
    for (int n : kMissions) {
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        std::size_t own = 0;
        for (auto* s : world().findObjectsOfType<fl::NavMeshSource>(true)) own += isUnder(s->gameObject(), root());
        ASSERT_GT(own, 2u);
        const fl::NavWorld& nav = *fl::NavWorld::current();
        EXPECT_EQ(nav.sourceBoxes(), own) << "the other missions' ground stays out";
        EXPECT_GT(nav.mesh().polygonCount(), 50);
        EXPECT_TRUE(nav.mesh().fromCache()) << "made when the game was built, not at the mission's start";
        std::vector<fl::NavMeshBox> boxes;
        for (auto* s : world().findObjectsOfType<fl::NavMeshSource>())
            boxes.push_back({s->transform().localToWorld(), s->center, s->size, s->area, s->surface});
        keys.insert(fl::NavMesh::keyOf(boxes, nav.mesh().settings()));
    }
    EXPECT_EQ(keys.size(), std::size(kMissions)) << "each mission's ground is its own";
}

TEST_F(MissionPlace, ThePlayersShadowSwitchHoldsInAMissionThatBringsItsOwnLook) {
    open(3);
    const fl::RenderSubsystem* render = engine().subsystem<fl::RenderSubsystem>();
    ASSERT_NE(render, nullptr);
    const fl::GameObject* look = world().find("Missions/Mission3/Place/Look");
    ASSERT_TRUE(look && look->activeInHierarchy()) << "the mission brings its own look";
    EXPECT_TRUE(render->settings().shadows) << "on by default";
    fl::prefs::setInt("shadows", 0);
    engine().scenes().loadScene("GamePlay");
    frames(3);
    EXPECT_FALSE(render->settings().shadows) << "the mission's look keeps the player's choice";
}

TEST_F(MissionPlace, EverySoldierStandsOnGroundAndCanReachThePlayerAndHisCover) {
    for (int n : kMissions) {
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        const fl::NavMesh& mesh = fl::NavWorld::current()->mesh();
        Vec3 playerArea;
        ASSERT_TRUE(mesh.samplePosition(start(), Vec3(1, 1, 1), playerArea)) << "the vantage is on the mesh";
        const auto all = enemies();
        ASSERT_GE(all.size(), static_cast<std::size_t>(n == 4 ? 6 : rules::killTarget(n).value_or(0)));
        std::vector<fl::GameObject*> walkers;
        for (auto* e : all) {
            const Vec3 at = e->gameObject().transform().position();
            const float range = glm::distance(Vec3(at.x, 0, at.z), Vec3(start().x, 0, start().z));
            EXPECT_GE(range, 40.0f) << e->gameObject().name();
            EXPECT_LE(range, 200.0f) << e->gameObject().name();
            if (e->gameObject().getComponent<fl::NavMeshAgent>()) {
                walkers.push_back(&e->gameObject());
                continue;
            }
            // One who holds his place stands on something solid, and not in it.
            bool ground = false;
            for (const auto& h : fl::Physics::raycastAll(at + Vec3(0, 3.0f, 0), Vec3(0, -1, 0), 3.3f))
                if (!isUnder(h.collider->gameObject(), e->gameObject()) && std::fabs(h.point.y - at.y) < 0.05f) ground = true;
            EXPECT_TRUE(ground) << e->gameObject().name() << " at " << at.x << ", " << at.y << ", " << at.z;
        }
        for (auto* f : world().findObjectsOfType<FriendAI>(true))
            if (isUnder(f->gameObject(), root())) walkers.push_back(&f->gameObject());
        for (auto* h : world().findObjectsOfType<HostageFollow>(true))
            if (isUnder(h->gameObject(), root())) walkers.push_back(&h->gameObject());
        for (fl::GameObject* w : walkers) {
            const Vec3 at = w->transform().position();
            Vec3 onMesh;
            // Not floating and not inside a wall: the mesh is right under his feet.
            ASSERT_TRUE(mesh.samplePosition(at, Vec3(0.3f, 0.5f, 0.3f), onMesh)) << w->name();
            EXPECT_LT(std::fabs(onMesh.y - at.y), 0.3f) << w->name();
            std::vector<Vec3> path;
            ASSERT_TRUE(mesh.findPath(at, playerArea, path)) << w->name() << " cannot walk to the player";
            EXPECT_LT(glm::distance(path.back(), playerArea), 0.5f) << w->name();
        }
        // A patrol walks straight from point to point (the mover does not
        // steer), so nothing may stand between two of them.
        for (auto* e : all) {
            auto* patrol = e->gameObject().getComponent<fl::SplineMover>();
            if (!patrol || !patrol->moveOnStart) continue;
            ASSERT_GE(patrol->points.size(), 2u) << e->gameObject().name();
            for (std::size_t i = 0; i + 1 < patrol->points.size(); ++i) {
                std::vector<Vec3> path;
                ASSERT_TRUE(mesh.findPath(patrol->points[i], patrol->points[i + 1], path)) << e->gameObject().name();
                EXPECT_EQ(path.size(), 2u) << e->gameObject().name() << " patrols through something";
            }
        }
        // A position changer's cover and hiding points are on the mesh, a
        // walk from where he stands.
        for (auto* c : world().findObjectsOfType<EnemyAIPOSChanger>(true)) {
            if (!isUnder(c->gameObject(), root())) continue;
            for (const auto* point : {&c->des1, &c->des2, &c->des3, &c->hide}) {
                ASSERT_TRUE(*point) << c->gameObject().name();
                const Vec3 at = (*point)->transform().position();
                Vec3 onMesh;
                ASSERT_TRUE(mesh.samplePosition(at, Vec3(0.3f, 0.5f, 0.3f), onMesh)) << (*point)->name();
                std::vector<Vec3> path;
                EXPECT_TRUE(mesh.findPath(c->gameObject().transform().position(), at, path)) << (*point)->name();
            }
        }
    }
}

// The least distance between segment ab and the walker's upright body at
// (x, z): its axis from the ground to 1.8 m.
float clearanceFromWalker(const Vec3& a, const Vec3& b, float x, float z) {
    const Vec3 c(x, 0, z), up(0, 1.8f, 0), ab = b - a, r = a - c;
    const float ee = glm::dot(ab, ab), ff = glm::dot(up, up), e2 = glm::dot(ab, up);
    const float d = glm::dot(ab, r), f = glm::dot(up, r), denom = ee * ff - e2 * e2;
    float s = denom > 1e-9f ? std::clamp((e2 * f - d * ff) / denom, 0.0f, 1.0f) : 0.0f;
    float t = (e2 * s + f) / ff;
    if (t < 0.0f || t > 1.0f) {
        t = std::clamp(t, 0.0f, 1.0f);
        s = std::clamp((e2 * t - d) / ee, 0.0f, 1.0f);
    }
    return glm::distance(a + ab * s, c + up * t);
}

TEST_F(MissionPlace, NoCampWalkerCrossesALineOfFireFromTheRidgeToASoldierOrTheHostage) {
    // The camps' walkers stop rounds like anyone: from anywhere along the
    // ridge's front, crouched or standing, a round at a soldier (where he
    // stands, patrols or takes cover) or at the hostage passes at least
    // half a metre clear of the whole of every walker's round.
    for (int n : kMissions) {
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        std::vector<Vec3> marks; // where the men stand, at ground level or on a tower
        for (auto* e : enemies()) {
            marks.push_back(e->gameObject().transform().position());
            if (auto* patrol = e->gameObject().getComponent<fl::SplineMover>())
                for (const Vec3& p : patrol->points) marks.push_back(p);
            if (auto* c = e->gameObject().getComponent<EnemyAIPOSChanger>())
                for (const auto* point : {&c->des1, &c->des2, &c->des3, &c->hide})
                    if (*point) marks.push_back((*point)->transform().position());
        }
        for (auto* h : world().findObjectsOfType<HostageFollow>(true))
            if (isUnder(h->gameObject(), root())) marks.push_back(h->gameObject().transform().position());
        std::vector<Vec3> aims;
        for (const Vec3& m : marks)
            for (float height : {1.0f, 1.6f}) aims.push_back(m + Vec3(0, height, 0));
        std::vector<Vec3> eyes;
        for (float x = -16.0f; x <= 16.0f; x += 4.0f)
            for (float height : {1.0f, 1.7f}) eyes.push_back(Vec3(x, start().y + height, start().z + 1.5f));
        std::size_t walkers = 0;
        for (auto* w : world().findObjectsOfType<MyWayPoint>(true)) {
            if (!isUnder(w->gameObject(), root()) || !w->path) continue;
            ++walkers;
            // Where he starts and every point of his round, with the legs between.
            std::vector<Vec3> round = {w->gameObject().transform().position()};
            const fl::Transform& path = w->path->transform();
            for (std::size_t i = 0; i < path.childCount(); ++i) round.push_back(path.child(i).position());
            if (!w->rand) round.push_back(round[1]);
            std::vector<Vec3> steps;
            for (std::size_t i = 0; i + 1 < round.size(); ++i)
                for (float t = 0.0f; t <= 1.0f; t += 0.05f) steps.push_back(glm::mix(round[i], round[i + 1], t));
            if (w->rand) // any point to any other
                for (std::size_t i = 1; i < round.size(); ++i)
                    for (std::size_t j = i + 1; j < round.size(); ++j)
                        for (float t = 0.0f; t <= 1.0f; t += 0.05f) steps.push_back(glm::mix(round[i], round[j], t));
            float least = 1e9f;
            for (const Vec3& at : steps)
                for (const Vec3& eye : eyes)
                    for (const Vec3& aim : aims) least = std::min(least, clearanceFromWalker(eye, aim, at.x, at.z));
            EXPECT_GT(least, 0.8f) << w->gameObject().name() << " walks into a line of fire (" << least << " m from his axis)";
        }
        if (n == 6) {
            EXPECT_GE(walkers, 2u) << "the prison camp has walkers";
        }
    }
}

TEST_F(MissionPlace, RoundsThroughTheProjectileReachEachKillRuleWithItsWaves) {
    for (int n : kMissions) {
        if (n == 4) continue; // won at the medic camp, not by kills
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        const int target = *rules::killTarget(n);
        // The player stays out of their reach: this is about the rule.
        object("player").transform().setPosition(Vec3(0, 500, -40));
        fl::Physics::syncTransforms();
        int fired = 0;
        for (int step = 0; step < 200 && !panel("levelCompletePanel"); ++step) {
            // A living soldier in the field takes a round in the head.
            EnemyAIBase* next = nullptr;
            for (auto* e : enemies())
                if (e->gameObject().activeInHierarchy() && !e->isDead) next = e;
            if (next) {
                shootAt(head(*next));
                ++fired;
            }
            advance(0.3);
        }
        EXPECT_TRUE(panel("levelCompletePanel")) << GameConstants::enemyDeadCount << " kills of " << target;
        EXPECT_GE(GameConstants::enemyDeadCount, target);
        EXPECT_LE(fired, target + 2) << "nearly every round killed";
        for (const auto& w : rules::ruleOf(n).waves) EXPECT_TRUE(object(w.object).activeSelf()) << w.object;
        if (n == 8) {
            EXPECT_TRUE(object("level8Cutscene").activeSelf()) << "the closing scene after the last kill";
            EXPECT_TRUE(object("m8squareShot").activeInHierarchy()) << "and its camera over the square";
        }
        EXPECT_EQ(logged(fl::LogLevel::Error), std::vector<std::string>{});
    }
}

TEST_F(MissionPlace, AlertedSoldiersFightBackAtRangeAndKillAPlayerWhoStandsStill) {
    for (int n : kMissions) {
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        // The cut-scene camera would hand over to the player here.
        for (auto* e : enemies())
            if (e->gameObject().activeInHierarchy()) e->alertCheck = true;
        for (int i = 0; i < 90 && !panel("levelFailPanel"); ++i) advance(1.0);
        EXPECT_TRUE(panel("levelFailPanel"));
        EXPECT_LE(object("healthBar").getComponent<fl::Slider>()->value(), 1.0f) << "shot down, not out of time";
        EXPECT_EQ(logged(fl::LogLevel::Error), std::vector<std::string>{}) << "every reference of the battle is set";
        EXPECT_EQ(GameConstants::enemyDeadCount, 0);
    }
}

TEST_F(MissionPlace, TheDoctorsDeathFailsThePrisonCamp) {
    open(6);
    fl::GameObject& doctor = object("m6doctor");
    advance(1.0);
    EXPECT_TRUE(doctor.getComponent<HostageFollow>()->playerDetected) << "he comes with the player";
    // The player's hit-scan rounds hurt him through the message "Damage"
    // (the sniper round passes over untagged bodies); sent here as they send it.
    EXPECT_EQ(doctor.sendMessage("Damage", 10), 1);
    advance(1.0);
    EXPECT_TRUE(doctor.getComponent<HostageFollow>()->isDead);
    EXPECT_FALSE(panel("levelFailPanel")) << "three seconds later";
    advance(3.0);
    EXPECT_TRUE(panel("levelFailPanel"));
}

TEST_F(MissionPlace, TheUnderminedAreaIsLostWhenTheCountdownRunsOut) {
    open(5);
    advance(60.0);
    EXPECT_FALSE(panel("levelFailPanel"));
    advance(12.0);
    EXPECT_TRUE(panel("levelFailPanel")) << "70 s to clear the field";
}

// The objective and hazard points of the missions, set off by the player
// walking into them: the dynamite box, the tank yard's back way, the medic
// camp's gate and the undermined area's water and wire.
TEST_F(MissionPlace, ThePlayerWalkingIntoEachMissionsPointsSetsThemOff) {
    auto walkTo = [this](const char* who, Vec3 at) {
        object(who).transform().setPosition(at);
        fl::Physics::syncTransforms();
        frames(3);
    };
    open(2);
    playOpening();
    EXPECT_FALSE(object("level2Friends").activeSelf());
    walkTo("player", Vec3(3, 0, 74));
    EXPECT_TRUE(object("level2Friends").activeSelf()) << "the dynamite box brings the friends";
    for (const char* guard : {"m2g1", "m2g2", "m2g3"})
        EXPECT_TRUE(object(guard).getComponent<EnemyAIBase>()->playerDetected) << guard << " is alerted";
    EXPECT_FALSE(object("m2w1").getComponent<EnemyAIBase>()->playerDetected) << "the barracks are not";

    reopen(3);
    playOpening();
    fl::GameObject& tank = object("m3y1");
    walkTo("player", Vec3(40, 0, 25));
    EXPECT_FALSE(tank.getComponent<PlayerDetect>()->enabled()) << "through the gap the tank is blind";
    EXPECT_FALSE(tank.getComponent<EnemyAICrouch>()->enabled());
    walkTo("player", Vec3(52, 0, 104));
    EXPECT_TRUE(tank.getComponent<PlayerDetect>()->enabled()) << "behind the hangar it sees him again";
    EXPECT_TRUE(tank.getComponent<EnemyAICrouch>()->enabled());
    EXPECT_FALSE(object("m3backway").activeSelf());

    reopen(4);
    playOpening();
    walkTo("fpPlayer", Vec3(-4, 0, 140));
    advance(2.0);
    EXPECT_TRUE(object("level4Cutscene").activeInHierarchy()) << "the closing scene";
    advance(6.5);
    EXPECT_TRUE(panel("levelCompletePanel"));

    for (const Vec3 hazard : {Vec3(-20, 0, 40), Vec3(-40, 0, 70)}) {
        reopen(5);
        playOpening();
        walkTo("player", hazard);
        advance(0.5);
        EXPECT_FALSE(panel("levelFailPanel"));
        advance(3.0);
        EXPECT_TRUE(panel("levelFailPanel")) << "a step into the water or the wire";
        EXPECT_GT(clock().time, 11.0);
        EXPECT_LT(clock().time, 70.0) << "well before the countdown";
    }
}

// A player who has only the controls: he takes the scoped rifle, zooms, holds
// his breath, turns the view with the mouse onto the chest of the nearest
// enemy he can see and fires, again and again. What a person reads off the
// screen (where the enemy stands) the test reads off the scene.
class Marksman {
public:
    explicit Marksman(std::function<void()> oneFrame) : oneFrame_(std::move(oneFrame)) {}

    fl::VirtualInput& input() { return *fl::VirtualInput::current(); }
    void tapKey(const char* name) {
        input().pressKey(name, fl::input_source::kScript);
        step();
        input().releaseKey(name, fl::input_source::kScript);
        step();
    }
    void tapButton(const char* name) {
        input().pressButton(name, fl::input_source::kScript);
        step();
        input().releaseButton(name, fl::input_source::kScript);
        step();
    }
    void step() { oneFrame_(); }
    fl::Transform& eye() {
        fl::GameObject* camera = fl::Engine::current().world().find("Player/PlayerCamera");
        if (!camera) throw std::runtime_error("no player camera");
        return camera->transform();
    }

    void takeAim() {
        tapKey("Q"); // assault rifle
        tapKey("Q"); // sniper rifle
        for (int i = 0; i < 60; ++i) step();
        tapButton("RB");     // into the scope
        tapButton("ZoomIn"); // its second level
        input().pressKey("LeftShift", fl::input_source::kScript);
        for (int i = 0; i < 30; ++i) step();
    }

    // The eye sees the enemy's chest, with nothing in between.
    bool inSight(const EnemyAIBase& e) {
        if (!e.gameObject().activeInHierarchy() || e.isDead) return false;
        const Vec3 from = eye().position();
        const Vec3 chest = chestOf(e);
        fl::RaycastHit hit;
        return fl::Physics::raycast(from, glm::normalize(chest - from), glm::distance(from, chest) + 1.0f, hit) &&
               under(hit.collider->gameObject(), e.gameObject());
    }

    // The enemy whose chest the eye sees, nearest first; null when none.
    EnemyAIBase* target(const std::vector<EnemyAIBase*>& enemies) {
        EnemyAIBase* best = nullptr;
        float bestDistance = 1e9f;
        for (auto* e : enemies) {
            if (!inSight(*e)) continue;
            const float d = glm::distance(eye().position(), chestOf(*e));
            if (d < bestDistance) {
                bestDistance = d;
                best = e;
            }
        }
        return best;
    }
    // Where a sniper aims: the head when it shows, else the chest.
    Vec3 aimPointOf(const EnemyAIBase& e) {
        const fl::Transform* head = e.gameObject().transform().find("body/head");
        if (head && head->gameObject().activeInHierarchy()) {
            const Vec3 from = eye().position();
            const Vec3 at = head->position();
            fl::RaycastHit hit;
            if (fl::Physics::raycast(from, glm::normalize(at - from), glm::distance(from, at) + 0.5f, hit) &&
                under(hit.collider->gameObject(), e.gameObject()))
                return at;
        }
        return chestOf(e);
    }
    static Vec3 chestOf(const EnemyAIBase& e) {
        const fl::Transform* head = e.gameObject().transform().find("body/head");
        const bool body = head && head->gameObject().activeInHierarchy();
        return body ? head->position() - Vec3(0, 0.35f, 0) : e.gameObject().transform().position() + Vec3(0, 1.4f, 0);
    }

    // Turns the view onto `at` with the mouse; false when it could not
    // settle, or `still` stopped holding (the target ducked or fell).
    bool aimAt(const std::function<Vec3()>& at, const std::function<bool()>& still) {
        for (int i = 0; i < 240 && still(); ++i) {
            const Vec3 f = eye().forward();
            const Vec3 d = glm::normalize(at() - eye().position());
            float yaw = glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z));
            if (yaw > 180) yaw -= 360;
            if (yaw < -180) yaw += 360;
            const float pitch = glm::degrees(std::asin(d.y) - std::asin(f.y));
            if (std::fabs(yaw) < 0.04f && std::fabs(pitch) < 0.04f) return true;
            // 26 / 25 of a unit turns one degree at full sensitivity; in the
            // scope it turns less, which the last step measured.
            const float x = yaw * 26.0f / 25.0f / gainX_, y = pitch * 26.0f / 25.0f / gainY_;
            input().setAxis("Mouse X", x, fl::input_source::kScript);
            input().setAxis("Mouse Y", y, fl::input_source::kScript);
            step();
            input().setAxis("Mouse X", 0, fl::input_source::kScript);
            input().setAxis("Mouse Y", 0, fl::input_source::kScript);
            const Vec3 g = eye().forward();
            float turned = glm::degrees(std::atan2(g.x, g.z) - std::atan2(f.x, f.z));
            if (turned > 180) turned -= 360;
            if (turned < -180) turned += 360;
            const float lifted = glm::degrees(std::asin(g.y) - std::asin(f.y));
            if (std::fabs(x) > 0.5f) gainX_ = std::clamp(0.5f * gainX_ + 0.5f * (turned * 26.0f / 25.0f / x), 0.02f, 2.0f);
            if (std::fabs(y) > 0.5f) gainY_ = std::clamp(0.5f * gainY_ + 0.5f * (lifted * 26.0f / 25.0f / y), 0.02f, 2.0f);
        }
        return false;
    }

    // Fires once and waits for the round and any slow motion to be over.
    void fire() {
        tapButton("RT");
        for (int i = 0; i < 600; ++i) {
            step();
            const bool flying = !fl::Engine::current().world().findObjectsOfType<AS_Bullet>().empty();
            bool slow = false;
            for (const AS_ActionCamera* c : fl::Engine::current().world().findObjectsOfType<AS_ActionCamera>())
                slow = slow || c->InAction;
            if (!flying && !slow && i > 30) break;
        }
    }

private:
    static bool under(const fl::GameObject& o, const fl::GameObject& ancestor) {
        for (const fl::Transform* t = &o.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor) return true;
        return false;
    }

    std::function<void()> oneFrame_;
    float gainX_ = 1.0f, gainY_ = 1.0f;
};

TEST_F(MissionPlace, APlayerWithOnlyTheControlsWinsEachMissionByItsKillRule) {
    for (int n : kMissions) {
        if (n == 4) continue; // won at the medic camp
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        playOpening();
        Marksman player([this] { frame(); });
        player.takeAim();
        int shots = 0;
        for (int t = 0; t < 600 && !panel("levelCompletePanel") && !panel("levelFailPanel"); ++t) {
            EnemyAIBase* e = player.target(enemies());
            if (!e) {
                advance(0.5); // the next squad is on its way
                continue;
            }
            if (player.aimAt([&player, e] { return player.aimPointOf(*e); }, [&player, e] { return player.inSight(*e); })) {
                player.fire();
                ++shots;
            }
        }
        EXPECT_EQ(logged(fl::LogLevel::Error), std::vector<std::string>{});
        EXPECT_TRUE(panel("levelCompletePanel")) << GameConstants::enemyDeadCount << " kills, " << shots << " trigger pulls, "
                                                 << (panel("levelFailPanel") ? "shot down" : "out of time") << " at "
                                                 << clock().time << " s";
    }
}

TEST_F(MissionPlace, APlayerWhoFiresOnceAndThenStandsStillIsShotDownByTheSquadHeAlerted) {
    for (int n : kMissions) {
        if (n == 4) continue; // played on the first-person rig, below
        SCOPED_TRACE("mission " + std::to_string(n));
        reopen(n);
        playOpening();
        Marksman player([this] { frame(); });
        player.takeAim();
        EnemyAIBase* first = player.target(enemies());
        ASSERT_NE(first, nullptr) << "someone in sight from the vantage";
        for (int i = 0; i < 5 && !first->isDead; ++i)
            if (player.aimAt([first] { return Marksman::chestOf(*first); }, [] { return true; })) player.fire();
        ASSERT_TRUE(first->isDead);
        for (int i = 0; i < 120 && !panel("levelFailPanel"); ++i) advance(1.0);
        EXPECT_TRUE(panel("levelFailPanel"));
        if (n != 5) { // the undermined area's 70 s may run out first
            EXPECT_LE(object("healthBar").getComponent<fl::Slider>()->value(), 1.0f) << "shot down";
        }
        EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    }
}

// Mission 4's player on the first-person rig, with nothing but its controls:
// the move stick ("Horizontal", "Vertical"), the look stick ("h2", "v2")
// and the fire button. He walks the road to the medic camp by waypoints
// and, whenever an enemy shows within the assault rifle's reach, turns on
// him and holds the trigger until he falls.
class Rifleman {
public:
    explicit Rifleman(std::function<void()> oneFrame) : oneFrame_(std::move(oneFrame)) {}

    fl::VirtualInput& input() { return *fl::VirtualInput::current(); }
    fl::Transform& eye() {
        fl::GameObject* camera = fl::Engine::current().world().find("FPPlayer/Camera");
        if (!camera) throw std::runtime_error("no first-person camera");
        return camera->transform();
    }
    void step() { oneFrame_(); }
    void axis(const char* name, float v) { input().setAxis(name, v, fl::input_source::kScript); }
    void hold(const char* button, bool down) {
        if (down) input().pressButton(button, fl::input_source::kScript);
        else input().releaseButton(button, fl::input_source::kScript);
    }
    void stop() {
        for (const char* a : {"Horizontal", "Vertical", "h2", "v2"}) axis(a, 0);
        hold("Attack", false);
    }

    // Degrees the view must still turn to look at `at`: yaw right, pitch up.
    fl::Vec2 error(const Vec3& at) {
        const Vec3 f = eye().forward();
        const Vec3 d = glm::normalize(at - eye().position());
        float yaw = glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z));
        if (yaw > 180) yaw -= 360;
        if (yaw < -180) yaw += 360;
        return {yaw, glm::degrees(std::asin(d.y) - std::asin(f.y))};
    }
    // One frame of the look stick towards `at`, in proportion to how far
    // off the view is (the stick's own smoothing damps the rest).
    void lookToward(const Vec3& at, bool level = false) {
        const fl::Vec2 e = error(at);
        axis("h2", std::clamp(e.x * 1.5f, -30.0f, 30.0f));
        axis("v2", level ? 0.0f : std::clamp(e.y * 1.5f * pitchSign_, -30.0f, 30.0f));
    }
    // Finds which way the look stick's second axis lifts the view.
    void learnPitch() {
        const float before = eye().forward().y;
        axis("v2", 10);
        for (int i = 0; i < 10; ++i) step();
        axis("v2", 0);
        for (int i = 0; i < 20; ++i) step();
        pitchSign_ = eye().forward().y > before ? 1.0f : -1.0f;
    }

    bool inSight(const EnemyAIBase& e, float reach) {
        if (!e.gameObject().activeInHierarchy() || e.isDead) return false;
        const Vec3 from = eye().position();
        const Vec3 chest = Marksman::chestOf(e);
        if (glm::distance(from, chest) > reach) return false;
        for (const auto& hit : fl::Physics::raycastAll(from, glm::normalize(chest - from), glm::distance(from, chest) + 1.0f)) {
            if (hit.collider->isTrigger() || under(hit.collider->gameObject(), "FPPlayer")) continue;
            return under(hit.collider->gameObject(), e.gameObject());
        }
        return false;
    }
    EnemyAIBase* target(const std::vector<EnemyAIBase*>& enemies, float reach) {
        EnemyAIBase* best = nullptr;
        float bestDistance = 1e9f;
        for (auto* e : enemies) {
            if (!inSight(*e, reach)) continue;
            const float d = glm::distance(eye().position(), Marksman::chestOf(*e));
            if (d < bestDistance) {
                bestDistance = d;
                best = e;
            }
        }
        return best;
    }
    // Turns on `e` and fires until he falls or hides, at most `seconds`.
    void engage(EnemyAIBase& e, float reach, double seconds) {
        axis("Vertical", 0);
        for (int i = 0; i < static_cast<int>(seconds * 60) && inSight(e, reach); ++i) {
            const Vec3 chest = Marksman::chestOf(e);
            lookToward(chest);
            const fl::Vec2 off = error(chest);
            hold("Attack", std::fabs(off.x) < 1.0f && std::fabs(off.y) < 1.0f);
            step();
        }
        stop();
    }
    // Walks towards `to` for one frame; true once there.
    bool walkToward(const Vec3& to) {
        const Vec3 at = eye().position();
        if (glm::distance(Vec3(at.x, 0, at.z), Vec3(to.x, 0, to.z)) < 2.0f) return true;
        lookToward(Vec3(to.x, at.y, to.z), true);
        axis("Vertical", std::fabs(error(Vec3(to.x, at.y, to.z)).x) < 20.0f ? 1.0f : 0.0f);
        step();
        return false;
    }

private:
    static bool under(const fl::GameObject& o, const fl::GameObject& ancestor) {
        for (const fl::Transform* t = &o.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor) return true;
        return false;
    }
    static bool under(const fl::GameObject& o, const char* rootName) {
        const fl::Transform* t = &o.transform();
        while (t->parent()) t = t->parent();
        return t->gameObject().name() == rootName;
    }

    std::function<void()> oneFrame_;
    float pitchSign_ = 1.0f;
};

// Down the ramp, along the road and in at the camp's gate.
const Vec3 kRoadToTheCamp[] = {{14, 5, -39}, {14, 0, -16}, {14, 0, 40}, {12, 0, 100}, {4, 0, 128}, {-4, 0, 141}};

TEST_F(MissionPlace, ThePlayerOnTheFirstPersonRigFightsHisWayToTheMedicCampAndWinsMissionFour) {
    open(4);
    playOpening();
    Rifleman player([this] { frame(); });
    player.learnPitch();
    std::size_t leg = 0;
    for (int i = 0; i < 60 * 180 && leg < std::size(kRoadToTheCamp) && !panel("levelFailPanel"); ++i) {
        if (EnemyAIBase* e = player.target(enemies(), 120.0f)) {
            player.engage(*e, 120.0f, 6.0);
            continue;
        }
        if (player.walkToward(kRoadToTheCamp[leg])) ++leg;
    }
    player.stop();
    EXPECT_EQ(leg, std::size(kRoadToTheCamp)) << "at the camp's gate by " << clock().time << " s, "
                                              << GameConstants::enemyDeadCount << " down";
    for (int i = 0; i < 40 && !panel("levelCompletePanel") && !panel("levelFailPanel"); ++i) advance(0.25);
    EXPECT_TRUE(panel("levelCompletePanel"));
    EXPECT_FALSE(panel("levelFailPanel"));
    EXPECT_EQ(logged(fl::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(MissionPlace, APlayerWhoWalksTheRoadWithoutFiringIsShotDownBeforeTheCamp) {
    open(4);
    playOpening();
    Rifleman player([this] { frame(); });
    std::size_t leg = 0;
    for (int i = 0; i < 60 * 180 && leg < std::size(kRoadToTheCamp) && !panel("levelFailPanel"); ++i) {
        if (player.walkToward(kRoadToTheCamp[leg])) ++leg;
    }
    player.stop();
    EXPECT_TRUE(panel("levelFailPanel"));
    EXPECT_LT(leg, std::size(kRoadToTheCamp)) << "he never reached the gate";
    EXPECT_LE(object("healthBar").getComponent<fl::Slider>()->value(), 1.0f) << "shot down";
}

} // namespace
} // namespace game
