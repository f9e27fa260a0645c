/*
 * Loads scenes whose Animator holds one malformed state, parameter or pose, and checks that the
 * load error names the place and the reason.
 */
#include "AnimFixture.h"

#include "platform/anim/Animator.h"

namespace fl::test {
namespace {

TEST_F(AnimFixture, MalformedStatesAndPosesStopTheSceneWithTheirPlace) {
    struct Case {
        const char* field;
        const char* error;
    };
    // The odd key in the last case is misspelt on purpose: an unknown key must be reported, not
    // ignored.
    for (const Case& c : {Case{R"("states": [{"name": "x"}])", "/objects/0/components/0/states: [0]: state 'x': names its pose with \"pose\""},
                          Case{R"("states": [{"name": "x", "pose": "p", "when": [{"param": "a", "above": 1, "is": true}]}])",
                               "state 'x': a condition tests a one way only"},
                          Case{R"("parameters": [{"name": "a", "type": "int"}])", "parameter 'a': type is \"bool\", \"float\" or \"trigger\""},
                          Case{R"("poses": [{"name": "p", "bones": {"body": {"postion": [0, 0, 0]}}}])",
                               "pose 'p', bone 'body': unknown key 'postion'"}}) {
        // The fragment is spliced in after the component's type, so each must be a complete key
        // and value without a leading comma.
        const std::string error = load(std::string(R"({"objects": [{"name": "G", "components": [{"type": "Animator", )") + c.field + "}]}]}");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace fl::test
