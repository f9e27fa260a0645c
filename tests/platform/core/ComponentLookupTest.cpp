// Finding a component by a type it is, or is derived from, or carries as a
// second base: every answer is the one a cast gives, the first time a type
// is met and every time after, when the object's parts are remembered by
// their types.
#include "support/EngineFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace fl::test {
namespace {

struct Armed : Behaviour {};
struct Rifleman : Armed {};
struct Sapper : Behaviour {};
// A part of the game's own that is not a component, and a component whose
// engine base is its second one (its pointer moves in a cast).
struct Carried {
    virtual ~Carried() = default;
    int load = 3;
};
struct Porter : Carried, Behaviour {};

using ComponentLookup = EngineFixture;

TEST_F(ComponentLookup, AnswersAsACastWouldAtFirstAndEverAfter) {
    GameObject& squad = world().create("Squad");
    auto& sapper = squad.addComponent<Sapper>();
    auto& rifleman = squad.addComponent<Rifleman>();
    auto& porter = squad.addComponent<Porter>();
    GameObject& lone = world().create("Lone");
    auto& loneSapper = lone.addComponent<Sapper>();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first meeting" : "remembered");
        EXPECT_EQ(squad.getComponent<Sapper>(), &sapper);
        EXPECT_EQ(squad.getComponent<Armed>(), &rifleman) << "a base finds its derived part";
        EXPECT_EQ(squad.getComponent<Rifleman>(), &rifleman);
        EXPECT_EQ(squad.getComponent<Behaviour>(), &sapper) << "the first part that is one";
        EXPECT_EQ(squad.getComponent<Porter>(), &porter);
        EXPECT_EQ(squad.getComponent<Carried>(), static_cast<Carried*>(&porter)) << "a second base";
        EXPECT_EQ(squad.getComponent<Carried>()->load, 3);
        EXPECT_EQ(lone.getComponent<Armed>(), nullptr) << "a type that is not one stays not one";
        EXPECT_EQ(lone.getComponent<Behaviour>(), &loneSapper);
        EXPECT_EQ(squad.getComponents<Behaviour>(),
                  (std::vector<Behaviour*>{&sapper, &rifleman, static_cast<Behaviour*>(&porter)}));
        EXPECT_EQ(squad.getComponents<Armed>(), std::vector<Armed*>{&rifleman});
    }
}

} // namespace
} // namespace fl::test
