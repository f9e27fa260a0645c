// Names in the type registry: a type is found by the name it is registered
// under, whether or not something looked it up before its registration.
#include "platform/core/Behaviour.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

struct MetEarly : Behaviour {
    float speed = 1.0f;
    static void describe(Describe<MetEarly>& d) { d.field("speed", &MetEarly::speed); }
};
struct RegisteredFirst : Behaviour {};

TEST(Registry, ATypeIsFoundByItsRegisteredNameWhicheverCameFirst) {
    Registry& r = Registry::global();
    // Looked up (as a scene reference or a test would) before registration.
    const TypeInfo& early = r.typeOf<MetEarly>();
    const std::string cppName = early.name;
    EXPECT_EQ(r.find(cppName), &early) << "found under its C++ name meanwhile";
    TypeInfo& registered = r.add<MetEarly>("MetEarly");
    EXPECT_EQ(&registered, &early) << "one entry for one type";
    EXPECT_EQ(r.find("MetEarly"), &early);
    EXPECT_EQ(early.name, "MetEarly");
    EXPECT_EQ(r.find(cppName), nullptr) << "the C++ name was only for the meantime";
    ASSERT_NE(early.findField("speed"), nullptr) << "its table is kept";

    // Registered first, later look-ups keep the name; a second add does not rename.
    TypeInfo& first = r.add<RegisteredFirst>("RegisteredFirst");
    EXPECT_EQ(&r.typeOf<RegisteredFirst>(), &first);
    r.add<RegisteredFirst>("Another");
    EXPECT_EQ(r.find("RegisteredFirst"), &first);
    EXPECT_EQ(r.find("Another"), nullptr);
}

} // namespace
} // namespace fl::test
