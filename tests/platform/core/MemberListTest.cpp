/*
 * Checks that a MemberList visits its members in the order they joined, refuses duplicates, and
 * stays correct when members come and go, even in the middle of a walk. The tests own the members
 * and the list is handed references to them.
 */
#include "platform/core/MemberList.h"

#include <gtest/gtest.h>

#include <vector>

namespace fl::test {
namespace {

struct Member {
    int id;
};

std::vector<int> ids(const MemberList<Member>& list) {
    std::vector<int> out;
    list.forEach([&out](Member& m) { out.push_back(m.id); });
    return out;
}

TEST(MemberLists, KeepJoiningOrderThroughLeavesAndClosedHoles) {
    // Filled before the list sees it and not resized afterwards, so references to its elements
    // stay valid.
    std::vector<Member> m{{0}, {1}, {2}, {3}, {4}, {5}};
    MemberList<Member> list;
    for (auto& x : m) EXPECT_TRUE(list.add(x));
    EXPECT_FALSE(list.add(m[2])) << "a member joins once";
    EXPECT_TRUE(list.remove(m[1]));
    EXPECT_FALSE(list.remove(m[1]));
    EXPECT_TRUE(list.remove(m[3]));
    EXPECT_TRUE(list.remove(m[4])); // more than half are holes now: closed
    EXPECT_EQ(ids(list), (std::vector<int>{0, 2, 5}));
    EXPECT_TRUE(list.add(m[1])) << "one that left may join again, at the end";
    // Member 1 rejoined behind 5, so taking out 0 leaves 2, 5, 1: a returning member does not get
    // its old place back.
    EXPECT_TRUE(list.remove(m[0]));
    EXPECT_EQ(ids(list), (std::vector<int>{2, 5, 1}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.contains(m[5]));
    EXPECT_FALSE(list.contains(m[0]));
}

TEST(MemberLists, MembersMayLeaveAndJoinDuringAWalk) {
    std::vector<Member> m{{0}, {1}, {2}, {3}};
    Member late{9};
    MemberList<Member> list;
    for (auto& x : m) list.add(x);
    std::vector<int> seen;
    // The first visit changes the list under the walk: 0, 2 and 3 leave and 9 joins, so only 1 and
    // 9 remain to be visited.
    list.forEach([&](Member& x) {
        seen.push_back(x.id);
        if (x.id == 0) {
            list.remove(m[0]); // itself
            list.remove(m[2]); // one not reached yet
            list.remove(m[3]);
            list.add(late);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 9})) << "the ones gone are skipped, the one come is visited";
    EXPECT_EQ(ids(list), (std::vector<int>{1, 9}));
}

} // namespace
} // namespace fl::test
