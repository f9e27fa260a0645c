#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

namespace fl {

Behaviour::~Behaviour() {
    for (auto& e : invokes_) e->cancelled = true;
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject().world().onEnabledChanged(*this);
}

HookMask Behaviour::hookMask() const { return type().hooks; }

void Behaviour::invoke(std::string_view op, float delay) {
    Engine& e = Engine::current();
    e.scheduler().schedule(*this, op, e.clock().time + std::max(0.0f, delay), 0.0);
}

void Behaviour::invokeRepeating(std::string_view op, float delay, float interval) {
    if (!(interval > 0.0f)) {
        log::error(gameObject().path(), " (", typeName(), "): invokeRepeating '", op,
                   "' needs an interval above 0; invoking once");
        invoke(op, delay);
        return;
    }
    Engine& e = Engine::current();
    e.scheduler().schedule(*this, op, e.clock().time + std::max(0.0f, delay), interval);
}

void Behaviour::cancelInvoke(std::string_view op) {
    for (auto& e : invokes_)
        if (!e->cancelled && op == e->op->name) e->cancelled = true;
    std::erase_if(invokes_, [](const auto& x) { return x->cancelled; });
}

void Behaviour::cancelInvoke() {
    for (auto& e : invokes_) e->cancelled = true;
    invokes_.clear();
}

bool Behaviour::isInvoking(std::string_view op) const {
    for (const auto& e : invokes_)
        if (!e->cancelled && op == e->op->name) return true;
    return false;
}

bool Behaviour::isInvoking() const {
    for (const auto& e : invokes_)
        if (!e->cancelled) return true;
    return false;
}

RoutineHandle Behaviour::startRoutine(Routine routine) { return Engine::current().routines().start(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }
void Behaviour::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

} // namespace fl
