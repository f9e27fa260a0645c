/*
 * Each frame, update turns num into a child of path, measures the distance to it, and either takes
 * one step or picks the next index. num and go carry the walk from frame to frame: nextWaypoint
 * changes num, and clearing go halts the walker. target is the one place where num is checked
 * against the path.
 */
#include "game/events/MyWayPoint.h"

#include "game/mission/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/Registry.h"

namespace game {

void MyWayPoint::describe(fl::Describe<MyWayPoint>& d) {
    d.field("waypoints", &MyWayPoint::waypoints)
     .field("path", &MyWayPoint::path)
     .field("gpm", &MyWayPoint::gpm)
     .field("num", &MyWayPoint::num)
     .field("minDistance", &MyWayPoint::minDistance)
     .field("speed", &MyWayPoint::speed)
     .field("rand", &MyWayPoint::rand)
     .field("go", &MyWayPoint::go)
     .field("reverse", &MyWayPoint::reverse)
     .op("Move", &MyWayPoint::Move);
}

void MyWayPoint::start() {
    const fl::GameObject* p = path.get();
    if (!p) return;
    // With 5 children a reversed walk starts at 4; with none it starts at -1, which target
    // rejects.
    num = reverse ? static_cast<std::int32_t>(p->transform().childCount()) - 1 : 0;
}

fl::Transform* MyWayPoint::target() {
    const fl::GameObject* p = path.get();
    if (!p) return nullptr;
    const auto count = p->transform().childCount();
    if (num >= 0 && static_cast<std::size_t>(num) < count) return &p->transform().child(static_cast<std::size_t>(num));
    // The flag is not cleared again, so a bad index is logged once per walker and not every frame.
    if (!warned_) {
        fl::log::error("MyWayPoint on ", gameObject().path(), ": waypoint ", num, " is not a child of its path (",
                       count, " children)");
        warned_ = true;
    }
    return nullptr;
}

void MyWayPoint::update() {
    fl::Transform* t = target();
    if (!t) return;
    const float d = glm::distance(transform().position(), t->position());
    if (!go) return;
    // On the frame of arrival only the index changes; walking resumes on the next update.
    if (d > minDistance) Move();
    else nextWaypoint();
}

void MyWayPoint::Move() {
    fl::Transform* t = target();
    if (!t) return;
    // Turning comes first because the step below follows the forward direction. At speed 2 and a
    // 0.02 s frame it covers 0.04 m.
    transform().lookAt(*t);
    transform().setPosition(transform().position() + transform().forward() * (speed * fl::Time::deltaTime()));
}

void MyWayPoint::nextWaypoint() {
    // path needs no null check here: update calls this only after target has found a child of it.
    const auto last = static_cast<std::int32_t>(path->transform().childCount()) - 1;
    if (rand) {
        num = fl::Random::Range(0, static_cast<int>(waypoints.size()));
    } else if (reverse) {
        // With 4 children the order is 3, 2, 1, 0, then 3 again.
        num = num > 0 ? num - 1 : last;
    } else if (num < last) {
        ++num;
    } else {
        fl::log::info("outside");
        if (gameObject().compareTag("Human")) {
            if (!GameConstants::checkGT) {
                GameConstants::checkGT = true;
                fl::log::info("inside else");
            } else {
                fl::log::info("inside if");
            }
        }
        go = false;
        // Back to the first child, so setting go again repeats the walk from the start.
        num = 0;
    }
}

} // namespace game
