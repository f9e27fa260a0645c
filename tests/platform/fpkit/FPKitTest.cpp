// The first-person framework's rules on a bare engine: activities (pauses,
// durations, conditions, stopping at once, stopping by themselves), the
// bindings of values and attempts, the weapon handler (set weapon,
// inventory items, reload, the dry-magazine attempt), bullet marks and
// the damage handler.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fpkit/FPDamageHandler.h"
#include "platform/fpkit/FpKitLibrary.h"
#include "platform/fpkit/FPMarkManager.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/fpkit/FPPlayerShooter.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/fpkit/WeaponHandler.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

class FPKit : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SetUp runs for each test, but the library is registered once per process, so the flag
        // has to outlive the fixture.
        static bool registered = false;
        if (!registered) registerFpKitLibrary();
        registered = true;
        FPMarkManager::clear();
    }
    void TearDown() override {
        // The mark list is static and outlives a test. It is emptied before the base tear-down,
        // while the objects it was given still belong to a standing world.
        FPMarkManager::clear();
        EngineFixture::TearDown();
    }
    // A player with a weapon handler and the given weapons (none need items
    // unless `item` names one for the last).
    GameObject& player(int weapons, const std::string& item = "") {
        GameObject& root = world().create("Player");
        // The player is built inactive and switched on once the weapons and the handler are in
        // place, so it starts as a whole.
        root.setActive(false);
        root.addComponent<FPPlayerEventHandler>();
        root.addComponent<PlayerInventory>();
        for (int i = 0; i < weapons; ++i) {
            GameObject& w = world().create("Weapon" + std::to_string(i + 1), &root.transform());
            auto& weapon = w.addComponent<FPPlayerWeapon>();
            // Later tests count on these numbers: a full magazine of 5, 7 spare rounds, a reload
            // of 0.5 s and a shot every 0.05 s.
            weapon.MaxAmmoCount = 5;
            weapon.AmmoCount = 5;
            weapon.SpareAmmo = 7;
            weapon.ReloadDuration = 0.5f;
            if (i == weapons - 1) weapon.ItemType = item;
            w.addComponent<FPPlayerShooter>().ProjectileFiringRate = 0.05f;
        }
        handler_ = &root.addComponent<WeaponHandler>();
        root.setActive(true);
        events_ = root.getComponent<FPPlayerEventHandler>();
        return root;
    }
    // player() fills the pointers behind events() and handler(), so a test must call it before
    // using either.
    FPPlayerEventHandler& events() { return *events_; }
    WeaponHandler& handler() { return *handler_; }

private:
    FPPlayerEventHandler* events_ = nullptr;
    WeaponHandler* handler_ = nullptr;
};

TEST_F(FPKit, AnActivityKeepsItsPauseAndDuration) {
    FPActivity zoom("Zoom");
    // Counting from the start: 0.1 s is too early to stop, 0.3 s is late enough. The pause then
    // runs from that stop to 0.55 s, so a start at 0.4 s is refused and one at 0.6 s succeeds.
    zoom.minPause = 0.25f;
    zoom.minDuration = 0.25f;
    ASSERT_TRUE(zoom.tryStart());
    EXPECT_FALSE(zoom.tryStart()) << "already active";
    advance(0.1);
    EXPECT_FALSE(zoom.tryStop()) << "before its minimum duration";
    advance(0.2);
    EXPECT_TRUE(zoom.tryStop());
    EXPECT_FALSE(zoom.tryStop()) << "not active";
    advance(0.1);
    EXPECT_FALSE(zoom.tryStart()) << "within its minimum pause";
    EXPECT_NEAR(zoom.nextAllowedStart(), zoom.startTime() + 0.3 + 0.25, 0.02);
    advance(0.2);
    EXPECT_TRUE(zoom.tryStart());
    // Unlike tryStop, stop() ignores the minimum duration and leaves no pause behind it.
    zoom.stop();
    EXPECT_FALSE(zoom.active()) << "stopped at once, whatever its minimum duration";
    EXPECT_TRUE(zoom.tryStart()) << "and free to start again straight away";
}

TEST_F(FPKit, ConditionsDecideAndCallbacksFollow) {
    FPActivity attack("Attack");
    bool allow = false;
    std::vector<std::string> calls;
    // The owner passed here is the key that removeOwner uses below to take the condition away
    // again.
    attack.addStartCondition(this, [&] { return allow; });
    // The callbacks read active() from inside, which checks that the state has already changed by
    // the time they run.
    attack.onStart(this, [&] { calls.push_back(attack.active() ? "started" : "not yet"); });
    attack.onStop(this, [&] { calls.push_back(attack.active() ? "still" : "stopped"); });
    EXPECT_FALSE(attack.tryStart(4));
    EXPECT_EQ(attack.argument(), 0) << "a refused start leaves the argument";
    allow = true;
    EXPECT_TRUE(attack.tryStart(4));
    EXPECT_EQ(attack.argument(), 4);
    EXPECT_TRUE(attack.tryStop());
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "stopped"}));
    attack.removeOwner(this);
    allow = false;
    EXPECT_TRUE(attack.tryStart()) << "the owner's condition went with it";
}

TEST_F(FPKit, AnActivityWithAnAutoDurationStopsItselfEveryFrameChecked) {
    player(1);
    FPActivity& reload = events().Reload;
    events().Reload.addStartCondition(this, [] { return true; });
    handler().setEnabled(false); // only the test's rules
    reload.autoDuration = 0.5f;
    ASSERT_TRUE(reload.tryStart());
    advance(0.4);
    EXPECT_TRUE(reload.active());
    // 0.4 + 0.15 = 0.55 s is past the 0.5 s duration. The test makes no call to tryStop, so the
    // stop comes from the frames that advance runs.
    advance(0.15);
    EXPECT_FALSE(reload.active());
}

TEST_F(FPKit, TheNewestBindingAnswersAValue) {
    FPValue<int> index;
    EXPECT_EQ(index.get(), 0) << "unbound";
    index.set(3); // nothing to set
    int a = 1, b = 2;
    // The addresses of a and b serve as owner keys, so unbind(&b) can remove the second binding
    // alone.
    index.bind(&a, [&] { return a; }, [&](const int& v) { a = v; });
    index.bind(&b, [&] { return b; });
    EXPECT_EQ(index.get(), 2);
    // Reading and writing look for a binding separately: get() still answers 2 from b, while set()
    // passes over b to the setter of a. Once b is unbound, the 9 stored in a shows.
    index.set(9);
    EXPECT_EQ(a, 9) << "the newest binding has no setter, so the older one sets";
    index.unbind(&b);
    EXPECT_EQ(index.get(), 9);
    FPAttempt reload;
    EXPECT_FALSE(reload.tryIt()) << "nobody answers";
}

TEST_F(FPKit, TheStartWeaponIsWieldedOnTheFirstFrame) {
    GameObject& root = player(2);
    handler().startWeapon = 2;
    frame();
    // Weapons are numbered from 1, and 0 stands for no weapon. The index and the active objects
    // switch as soon as the change starts, while CurrentWeaponWielded waits until it has ended.
    EXPECT_EQ(handler().CurrentWeaponIndex, 2);
    EXPECT_TRUE(root.transform().find("Weapon2")->gameObject().activeSelf());
    EXPECT_FALSE(root.transform().find("Weapon1")->gameObject().activeSelf());
    EXPECT_FALSE(events().CurrentWeaponWielded.get()) << "while the change lasts";
    advance(handler().SetWeaponDuration + 0.05);
    EXPECT_FALSE(events().SetWeapon.active());
    EXPECT_TRUE(events().CurrentWeaponWielded.get());
    EXPECT_EQ(events().CurrentWeaponMaxAmmoCount.get(), 5);
}

TEST_F(FPKit, AStartWeaponGivenLaterIsWielded) {
    GameObject& root = player(4, "AssaultRifle");
    handler().startWeapon = 2;
    frame();
    advance(0.05);
    // The hand-over: the item first, then the start weapon, mid-change.
    root.getComponent<PlayerInventory>()->tryGiveItem("AssaultRifle", 0);
    // setStartWeapon acts in the call itself, without a frame. The item has to be in the inventory
    // by then, because weapon 4 cannot be started without it.
    handler().setStartWeapon(4);
    EXPECT_EQ(handler().CurrentWeaponIndex, 4);
    EXPECT_EQ(handler().startWeapon, 4);
    advance(0.3);
    // Writing the field has no effect by itself; the handler notices the new value when it next
    // runs a frame.
    handler().startWeapon = 1; // set as a field, as scripted events do
    EXPECT_EQ(handler().CurrentWeaponIndex, 4);
    frame();
    EXPECT_EQ(handler().CurrentWeaponIndex, 1) << "wielded on the next frame";
}

TEST_F(FPKit, AWeaponThatNeedsAnItemWaitsForIt) {
    GameObject& root = player(3, "Rifle");
    frame();
    EXPECT_FALSE(events().SetWeapon.tryStart(3)) << "the rifle's item is not carried";
    EXPECT_FALSE(events().SetWeapon.tryStart(4)) << "no fourth weapon";
    EXPECT_TRUE(events().SetWeapon.tryStart(2));
    advance(0.3);
    // From 2 the next weapon would be 3, but its item is missing, and there is no 4, so the choice
    // wraps to 1.
    EXPECT_TRUE(events().SelectNextWeapon.tryIt());
    EXPECT_EQ(handler().CurrentWeaponIndex, 1) << "next from 2 skips the rifle and wraps round";
    advance(0.3);
    auto& inventory = *root.getComponent<PlayerInventory>();
    EXPECT_FALSE(inventory.tryGiveItem("", 0)) << "an item needs a type";
    EXPECT_FALSE(events().SetWeapon.tryStart(3)) << "nor does an item of another id";
    // The inventory takes the item, but its id of 1 does not match the one the weapon asks for, so
    // weapon 3 stays refused until an item with id 0 arrives. count() goes by type alone and adds
    // up both.
    EXPECT_TRUE(inventory.tryGiveItem("Rifle", 1));
    EXPECT_FALSE(events().SetWeapon.tryStart(3));
    EXPECT_TRUE(inventory.tryGiveItem("Rifle", 0));
    EXPECT_EQ(inventory.count("Rifle"), 2);
    // Going back from 1 wraps to the last weapon, which is now allowed.
    EXPECT_TRUE(events().SelectPreviousWeapon.tryIt());
    EXPECT_EQ(handler().CurrentWeaponIndex, 3);
    advance(0.3);
    // 0 is a valid choice that puts the weapon away; CurrentWeapon() is then null, so callers have
    // to check it.
    EXPECT_TRUE(events().SetWeapon.tryStart(0)) << "no weapon";
    EXPECT_EQ(handler().CurrentWeapon(), nullptr);
}

TEST_F(FPKit, AttackingEmptiesTheMagazineThenAsksForAReload) {
    player(1);
    handler().startWeapon = 1;
    frame();
    advance(0.3);
    int asked = 0;
    // The test answers the dry-magazine attempt itself, both to count how often it is made and to
    // start the reload that follows.
    events().AutoReload.bind(this, [&] {
        ++asked;
        return events().Reload.tryStart();
    });
    FPPlayerWeapon& weapon = *handler().CurrentWeapon();
    ASSERT_TRUE(events().Attack.tryStart());
    // Five rounds at 0.05 s apart fit easily into 0.35 s, and the reload begun with the last round
    // has not finished by then.
    advance(0.35);
    EXPECT_EQ(weapon.shooter()->ShotsFired, 5) << "the whole magazine, at its firing rate";
    EXPECT_EQ(asked, 1) << "asked once, when the last round went";
    EXPECT_TRUE(events().Reload.active());
    // The attack has to end before the reload does, or the refilled magazine would be fired as
    // well.
    events().Attack.tryStop();
    advance(0.6);
    EXPECT_EQ(weapon.shooter()->ShotsFired, 5) << "no round while reloading or after the attack";
    EXPECT_EQ(weapon.AmmoCount, 5);
    // The reload moved five rounds into the empty magazine: 7 - 5 = 2 spare.
    EXPECT_EQ(weapon.SpareAmmo, 2);
    // The magazine has room for four more rounds but two are left, so it ends at 1 + 2 = 3 and the
    // next reload is refused.
    weapon.AmmoCount = 1;
    EXPECT_TRUE(events().Reload.tryStart());
    advance(0.6);
    EXPECT_EQ(weapon.AmmoCount, 3) << "only the two spare rounds were left";
    EXPECT_FALSE(events().Reload.tryStart()) << "no spare rounds";
}

TEST_F(FPKit, AWeaponChangeCutsAReloadShortWithoutFillingIt) {
    player(2);
    handler().startWeapon = 1;
    frame();
    advance(0.3);
    FPPlayerWeapon& first = *handler().CurrentWeapon();
    first.AmmoCount = 1;
    ASSERT_TRUE(events().Reload.tryStart());
    advance(0.1);
    ASSERT_TRUE(events().SetWeapon.tryStart(2));
    // No frame runs in between, so starting the weapon change must itself end the reload. Rounds
    // move when a reload completes, which is why this one leaves the magazine at 1.
    EXPECT_FALSE(events().Reload.active());
    EXPECT_EQ(first.AmmoCount, 1);
}

TEST_F(FPKit, MarksStayTheirTimeAndTheOldestGoFirst) {
    FPMarkManager::maxMarks = 3;
    std::vector<Ref<GameObject>> marks;
    for (int i = 0; i < 5; ++i) {
        GameObject& m = world().create("Mark" + std::to_string(i));
        // A Ref turns false once its object is destroyed, so the test can ask about removed marks
        // without touching freed memory.
        marks.emplace_back(&m);
        FPMarkManager::Add(m);
    }
    // Five marks against a limit of three: the two oldest, 0 and 1, have gone after this frame.
    frame();
    EXPECT_FALSE(marks[0]);
    EXPECT_FALSE(marks[1]);
    EXPECT_TRUE(marks[2]);
    EXPECT_EQ(FPMarkManager::count(), 3);
    advance(FPMarkManager::lifetime + 0.1);
    EXPECT_FALSE(marks[4]) << "removed when its time ran out";
    // The limit is static and clear() is the only reset SetUp makes on the manager, so it is put
    // back for the tests that follow.
    FPMarkManager::maxMarks = 50;
}

TEST_F(FPKit, ADamageHandlerKillsOnceAndKeepsTheLastRecord) {
    GameObject& target = world().create("Target");
    auto& health = target.addComponent<FPDamageHandler>();
    Transform& shooter = world().create("Shooter").transform();
    health.Damage({60, &shooter, FPDamageType::Bullet});
    EXPECT_FALSE(health.Dead);
    // 60 and then 40 bring the health to exactly 0, which counts as dead. The second record has no
    // source and replaces the first one.
    health.Damage({40, nullptr, FPDamageType::Impact});
    EXPECT_TRUE(health.Dead);
    EXPECT_FLOAT_EQ(health.CurrentHealth, 0);
    EXPECT_EQ(health.LastDamage.type, FPDamageType::Impact);
    EXPECT_EQ(health.DamageCount, 2);
}

} // namespace
} // namespace fl::test
