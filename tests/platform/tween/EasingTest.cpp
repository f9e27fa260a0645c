/*
 * Checks the easing curves against known values, the lookup of curves by name, and the reading of
 * tween options from JSON. The parts meet in the names: a curve is found through
 * easeTypeFromName() and evaluated with ease(), and the easetype option accepts the same kind of
 * names. Option parsing reports through two strings, a warning when it can go on and an error when
 * it cannot.
 */
#include "platform/tween/Easing.h"
#include "platform/tween/TweenOptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fl {
namespace {

TEST(Easing, CurvesGiveTheStandardValuesAtKnownPoints) {
    struct Case {
        const char* name;
        float t;
        float expected;
    };
    // Expected values follow from the formulas. For easeInOutCubic the first half is 4t³, so 0.25
    // gives 4 × 0.015625 = 0.0625, and the second half mirrors it, so 0.75 gives 1 − 0.0625 =
    // 0.9375. For easeOutBounce, 0.5 falls in the second arc: 7.5625 × 0.002066 + 0.75, about
    // 0.7656.
    for (const Case& c : {
             Case{"linear", 0.3f, 0.3f},
             Case{"easeInQuad", 0.5f, 0.25f},
             Case{"easeInCubic", 0.5f, 0.125f},
             Case{"easeOutCubic", 0.5f, 0.875f},
             Case{"easeInOutCubic", 0.25f, 0.0625f},
             Case{"easeInOutCubic", 0.75f, 0.9375f},
             Case{"easeInCirc", 0.5f, 1.0f - std::sqrt(0.75f)},
             Case{"easeOutCirc", 0.5f, std::sqrt(0.75f)},
             // Back overshoots backwards first: t²((s+1)t − s), s = 1.70158.
             Case{"easeInBack", 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
             Case{"easeOutBack", 0.5f, 1.0f + 0.125f * -2.70158f + 0.25f * 1.70158f},
             // Elastic: −2^(10(t−1)) sin((t−1−p/4)·2π/p), p = 0.3; at 0.5 the sine is −1/2.
             Case{"easeInElastic", 0.5f, -0.015625f},
             Case{"easeInSine", 0.5f, 1.0f - std::cos(3.14159265f / 4)},
             Case{"easeOutBounce", 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
         }) {
        // Curves are looked up by name, so a name tied to the wrong curve shows up here as a wrong
        // value.
        EaseType type{};
        ASSERT_TRUE(easeTypeFromName(c.name, type)) << c.name;
        EXPECT_NEAR(ease(type, c.t), c.expected, 1e-4f) << c.name << " at " << c.t;
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneAndItsNameReadsBack) {
    // The loop runs up to Count, so a curve added before it is tested without a change here. This
    // relies on the enum values running from 0 without gaps.
    for (int i = 0; i < static_cast<int>(EaseType::Count); ++i) {
        const auto type = static_cast<EaseType>(i);
        // The comparison is exact, not a near one: a curve that ended slightly off 1 would leave
        // an eased value slightly off its target.
        EXPECT_EQ(ease(type, 0.0f), 0.0f) << easeTypeName(type);
        EXPECT_EQ(ease(type, 1.0f), 1.0f) << easeTypeName(type);
        // Only the input is clamped. Inside the range a curve may still leave 0 to 1, as
        // easeInBack does.
        EXPECT_EQ(ease(type, -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(ease(type, 1.5f), 1.0f) << "clamped above";
        EaseType back{};
        ASSERT_TRUE(easeTypeFromName(easeTypeName(type), back));
        EXPECT_EQ(back, type);
    }
}

TEST(Easing, NamesAreReadAsDesignersWriteThem) {
    struct Case {
        const char* name;
        EaseType type;
    };
    // Case, spaces, hyphens and underscores make no difference, and the long words circular,
    // quadratic and sinusoidal stand for the short forms.
    for (const Case& c : {Case{"EASEINBACK", EaseType::EaseInBack}, Case{"ease-in back", EaseType::EaseInBack},
                          Case{"easeincirc", EaseType::EaseInCirc}, Case{"ease-in circular", EaseType::EaseInCirc},
                          Case{"ease_in_out_quadratic", EaseType::EaseInOutQuad}, Case{"Ease Out Elastic", EaseType::EaseOutElastic},
                          Case{"easeInSinusoidal", EaseType::EaseInSine}, Case{"linear", EaseType::Linear}}) {
        EaseType t{};
        EXPECT_TRUE(easeTypeFromName(c.name, t)) << c.name;
        EXPECT_EQ(t, c.type) << c.name;
    }
    EaseType t{};
    // Both halves of a name are needed: "easeIn" lacks the curve and "circular" the direction.
    // Only linear stands alone. "easeInCircle" shows that a near miss is refused, not guessed at.
    for (const char* bad : {"", "wobbly", "easeIn", "easeInCircle", "circular"}) EXPECT_FALSE(easeTypeFromName(bad, t)) << bad;
}

TEST(TweenOptionsParse, ReadsTheNamedOptions) {
    TweenOptions o;
    std::string error, warning;
    // A whole number is accepted for y as well as a fraction for time. The option is spelled
    // isLocal here and islocal in the next test, and both are recognised.
    ASSERT_TRUE(TweenOptions::parse(Json{{"y", 500}, {"time", 0.7}, {"delay", 0.25}, {"isLocal", true}, {"easetype", "easeInCubic"}},
                                    o, error, warning))
        << error;
    // Axes that were not named stay without a value, which is different from 0: a move must leave
    // them where they are.
    EXPECT_FALSE(o.x.has_value());
    EXPECT_FLOAT_EQ(*o.y, 500.0f);
    EXPECT_FALSE(o.z.has_value());
    EXPECT_FLOAT_EQ(o.time, 0.7f);
    EXPECT_FLOAT_EQ(o.delay, 0.25f);
    EXPECT_TRUE(o.isLocal);
    EXPECT_EQ(o.easeType, EaseType::EaseInCubic);
    EXPECT_EQ(warning, "");
}

TEST(TweenOptionsParse, UnknownKeysWarnAndBadValuesFail) {
    struct Case {
        Json hash;
        bool ok;
        const char* message;
    };
    // Unknown keys are gathered into one warning and parsing still succeeds. A known key with a
    // wrong type, a negative time or an unknown curve fails, and so does a value that is not an
    // object.
    for (const Case& c : {Case{Json{{"x", 1}, {"looptype", "pingPong"}, {"speed", 2}}, true, "unknown tween option 'looptype', 'speed' ignored"},
                          Case{Json{{"x", "far"}}, false, "tween option 'x' expects a number"},
                          Case{Json{{"time", -1}}, false, "tween option 'time' cannot be negative"},
                          Case{Json{{"islocal", 1}}, false, "tween option 'islocal' expects true or false"},
                          Case{Json{{"easetype", "wobbly"}}, false, "unknown easing curve \"wobbly\""},
                          Case{Json::array({1, 2}), false, "tween options are an object"}}) {
        TweenOptions o;
        std::string error, warning;
        EXPECT_EQ(TweenOptions::parse(c.hash, o, error, warning), c.ok) << c.hash.dump();
        // A success must put its text in warning and a failure in error, so a message in the wrong
        // string fails the case.
        EXPECT_NE((c.ok ? warning : error).find(c.message), std::string::npos) << (c.ok ? warning : error);
    }
}

} // namespace
} // namespace fl
