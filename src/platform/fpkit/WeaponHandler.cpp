/*
 * Decides which weapon is in hand and runs it through the player's event handler. onEnable puts
 * start conditions and handlers on SetWeapon, Attack and Reload; a weapon change that passes its
 * condition ends in wield, and update fires the weapon in hand while Attack is active. awake has
 * to come before onEnable, because it finds the player that onEnable registers with.
 */
#include "platform/fpkit/WeaponHandler.h"

#include "platform/core/Clock.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/fpkit/FPPlayerShooter.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/reflect/Registry.h"

namespace fl {

void WeaponHandler::describe(Describe<WeaponHandler>& d) {
    d.field("Weapons", &WeaponHandler::Weapons)
     .field("startWeapon", &WeaponHandler::startWeapon)
     .field("ReloadAutomatically", &WeaponHandler::ReloadAutomatically)
     .field("SetWeaponDuration", &WeaponHandler::SetWeaponDuration)
     .field("CurrentWeaponIndex", &WeaponHandler::CurrentWeaponIndex)
     .op("setStartWeapon", &WeaponHandler::setStartWeapon);
}

FPPlayerEventHandler* WeaponHandler::player() const { return player_.get(); }

// Index 1 is Weapons[0]. Null covers index 0, an index out of range, an empty reference and an
// object without a weapon component, so callers need just one test.
FPPlayerWeapon* WeaponHandler::weaponAt(int index) const {
    if (index < 1 || index > weaponCount()) return nullptr;
    GameObject* o = Weapons[static_cast<std::size_t>(index - 1)].get();
    return o ? o->getComponent<FPPlayerWeapon>() : nullptr;
}

FPPlayerWeapon* WeaponHandler::CurrentWeapon() const { return weaponAt(CurrentWeaponIndex); }

bool WeaponHandler::carried(int index) const {
    const FPPlayerWeapon* w = weaponAt(index);
    if (!w) return false;
    if (w->ItemType.empty()) return true;
    const PlayerInventory* inventory = inventory_.get();
    return inventory && inventory->hasItem(w->ItemType, w->ItemId);
}

void WeaponHandler::awake() {
    Transform& root = transform().root();
    player_.reset(root.gameObject().getComponentInChildren<FPPlayerEventHandler>(true));
    inventory_.reset(root.gameObject().getComponentInChildren<PlayerInventory>(true));
    camera_.reset(root.gameObject().getComponentInChildren<FPPlayerCamera>(true));
    if (Weapons.empty())
        for (FPPlayerWeapon* w : root.gameObject().getComponentsInChildren<FPPlayerWeapon>(true))
            Weapons.emplace_back(&w->gameObject());
    // Everything starts switched off with index 0, so the first weapon goes through SetWeapon like
    // any later one.
    for (std::size_t i = 0; i < Weapons.size(); ++i)
        if (GameObject* o = Weapons[i].get()) {
            o->setActive(false);
            if (auto* w = o->getComponent<FPPlayerWeapon>()) w->Wielded = false;
        }
    CurrentWeaponIndex = 0;
}

void WeaponHandler::onEnable() {
    FPPlayerEventHandler* p = player();
    if (!p) return;
    p->SetWeapon.addStartCondition(this, [this, p] {
        const int index = p->SetWeapon.argument();
        // Asking for the weapon in hand is refused, which also refuses 0 when the hands are
        // already empty.
        if (index == CurrentWeaponIndex) return false;
        return index == 0 || carried(index);
    });
    p->SetWeapon.onStart(this, [this, p] {
        p->SetWeapon.autoDuration = SetWeaponDuration;
        // Attack and Reload stop before wield, while CurrentWeapon is still the old one. In the
        // other order the reload's stop handler would look at the new weapon.
        p->Attack.stop();
        p->Reload.stop();
        wield(p->SetWeapon.argument());
    });
    p->Attack.addStartCondition(this, [this, p] {
        const FPPlayerWeapon* w = CurrentWeapon();
        return w && w->Wielded && !p->Reload.active() && !p->SetWeapon.active();
    });
    p->Attack.onStart(this, [this, p] {
        const FPPlayerWeapon* w = CurrentWeapon();
        // update returns early on an empty magazine, so an attack that begins with one has to ask
        // for the reload here.
        if (w && w->needsAmmo() && w->AmmoCount <= 0) p->AutoReload.tryIt();
    });
    p->Reload.addStartCondition(this, [this] {
        const FPPlayerWeapon* w = CurrentWeapon();
        return w && w->Wielded && w->AnimationType == FPPlayerWeapon::Firearm && w->needsAmmo() &&
               w->AmmoCount < w->MaxAmmoCount && w->SpareAmmo > 0;
    });
    p->Reload.onStart(this, [this, p] {
        if (const FPPlayerWeapon* w = CurrentWeapon()) p->Reload.autoDuration = w->ReloadDuration;
    });
    p->Reload.onStop(this, [this] {
        // A reload cut short by a weapon change fills nothing.
        FPPlayerWeapon* w = CurrentWeapon();
        const FPPlayerEventHandler* h = player();
        if (w && h && !h->SetWeapon.active()) w->refill();
    });
    p->CurrentWeaponWielded.bind(this, [this, p] {
        const FPPlayerWeapon* w = CurrentWeapon();
        return w && w->Wielded && !p->SetWeapon.active();
    });
    p->CurrentWeaponMaxAmmoCount.bind(this, [this] {
        const FPPlayerWeapon* w = CurrentWeapon();
        return w ? w->MaxAmmoCount : 0;
    });
    p->CurrentWeaponIndex.bind(this, [this] { return CurrentWeaponIndex; });
    p->CurrentWeaponType.bind(this, [this] {
        const FPPlayerWeapon* w = CurrentWeapon();
        return w ? w->AnimationType : 0;
    });
    p->SelectNextWeapon.bind(this, [this] { return selectStep(1); });
    p->SelectPreviousWeapon.bind(this, [this] { return selectStep(-1); });
}

void WeaponHandler::onDisable() {
    // The handlers were added with this object as their owner and capture it, so they are all
    // dropped by that one key.
    if (FPPlayerEventHandler* p = player()) p->unregister(this);
}

// Before the first frame this just stores the index, and start wields it later. appliedStart_ is
// set before the attempt, so an index that is refused is not tried again by update every frame.
void WeaponHandler::setStartWeapon(int index) {
    startWeapon = index;
    if (!started_) return;
    appliedStart_ = index;
    if (FPPlayerEventHandler* p = player()) {
        // A change under way ends first, so the new one is not refused.
        if (p->SetWeapon.active()) p->SetWeapon.stop();
        p->SetWeapon.tryStart(index);
    }
}

void WeaponHandler::start() {
    started_ = true;
    appliedStart_ = startWeapon;
    if (startWeapon != 0)
        if (FPPlayerEventHandler* p = player()) p->SetWeapon.tryStart(startWeapon);
}

// The old weapon is switched off before the index changes, since CurrentWeapon depends on it. An
// index without a weapon leaves the hands empty.
void WeaponHandler::wield(int index) {
    if (FPPlayerWeapon* old = CurrentWeapon()) {
        old->Wielded = false;
        old->gameObject().setActive(false);
    }
    CurrentWeaponIndex = weaponAt(index) ? index : 0;
    if (FPPlayerWeapon* w = CurrentWeapon()) {
        w->gameObject().setActive(true);
        w->Wielded = true;
    }
}

// Walks round the list past weapons that are not carried. With 3 weapons and number 3 in hand, a
// step of 1 gives 4, which wraps to 1; from empty hands a step of -1 wraps to 3. After n steps the
// walk is back at the weapon in hand, so a sole carried weapon gives false.
bool WeaponHandler::selectStep(int step) {
    FPPlayerEventHandler* p = player();
    const int n = weaponCount();
    if (!p || n == 0) return false;
    int index = CurrentWeaponIndex;
    for (int i = 0; i < n; ++i) {
        index += step;
        if (index > n) index = 1;
        if (index < 1) index = n;
        if (carried(index)) return index != CurrentWeaponIndex && p->SetWeapon.tryStart(index);
    }
    return false;
}

void WeaponHandler::update() {
    // A start weapon set by someone else since (a hand-over) is wielded now.
    if (startWeapon != appliedStart_) setStartWeapon(startWeapon);
    FPPlayerEventHandler* p = player();
    FPPlayerWeapon* w = CurrentWeapon();
    if (!p || !w || !p->Attack.active() || p->Reload.active() || p->SetWeapon.active()) return;
    if (w->needsAmmo() && w->AmmoCount <= 0) return;
    FPPlayerShooter* shooter = w->shooter();
    if (!shooter) return;
    FPPlayerCamera* camera = camera_.get();
    // A bound look point wins, then the camera's; with neither, the shot goes to a point 100 units
    // ahead of the shooter.
    const Vec3 aim = p->LookPoint.bound() ? p->LookPoint.get()
                     : camera             ? camera->lookPoint()
                                          : shooter->transform().position() + shooter->transform().forward() * 100.0f;
    if (!shooter->TryFire(aim, &transform().root())) return;
    // A round is taken after TryFire succeeds, so frames held back by the firing rate cost
    // nothing. Going from 1 to 0 asks for the automatic reload at once.
    if (w->needsAmmo() && --w->AmmoCount <= 0) p->AutoReload.tryIt();
}

} // namespace fl
