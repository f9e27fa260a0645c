/*
 * Passes a behaviour's requests on to the current engine: delayed calls go to its scheduler and
 * routines to its routine runner, both with this behaviour as owner. The enabled flag is kept
 * here, but the world is told of changes to it.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

namespace fl {

Behaviour::~Behaviour() {
    // Engine::current() throws when no engine exists, and an exception must not leave a
    // destructor.
    if (Engine::has()) Engine::current().scheduler().forget(*this);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject().world().onEnabledChanged(*this);
}

// The mask belongs to the registered type, so it can be read only once the component is attached.
HookMask Behaviour::hookMask() const { return type().hooks; }

void Behaviour::invoke(std::string_view op, float delay) {
    Engine& e = Engine::current();
    // A negative delay counts as 0. The last argument is the repeat interval, with 0 for a single
    // call.
    e.scheduler().schedule(*this, op, e.clock().time + std::max(0.0f, delay), 0.0);
}

void Behaviour::invokeRepeating(std::string_view op, float delay, float interval) {
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0.0f)) {
        log::error(gameObject().path(), " (", typeName(), "): invokeRepeating '", op,
                   "' needs an interval above 0; invoking once");
        invoke(op, delay);
        return;
    }
    Engine& e = Engine::current();
    e.scheduler().schedule(*this, op, e.clock().time + std::max(0.0f, delay), interval);
}

void Behaviour::cancelInvoke(std::string_view op) { Engine::current().scheduler().cancel(*this, op); }
void Behaviour::cancelInvoke() { Engine::current().scheduler().cancel(*this, {}); }
bool Behaviour::isInvoking(std::string_view op) const { return Engine::current().scheduler().isInvoking(*this, op); }
bool Behaviour::isInvoking() const { return Engine::current().scheduler().isInvoking(*this, {}); }

RoutineHandle Behaviour::startRoutine(Routine routine) { return Engine::current().routines().start(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }
void Behaviour::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

} // namespace fl
