/*
 * Describes the navigation components to the reflection registry, so their fields can be read and
 * written by name. registerNavLibrary hands the registry one describe function for each type.
 */
#include "platform/nav/NavLibrary.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/Registry.h"

namespace fl {

namespace {

// The area field needs the FieldCodec<NavArea> specialisation from NavLibrary.h to be visible
// here; it rejects text other than its two names.
void describeSource(Describe<NavMeshSource>& d) {
    d.field("area", &NavMeshSource::area).field("center", &NavMeshSource::center).field("size", &NavMeshSource::size);
}

// Fields go through the setters so that a change at run time reaches the crowd.
void describeAgent(Describe<NavMeshAgent>& d) {
    // The setters also clamp: a speed of -2 is stored as 0. angularSpeed and stoppingDistance are
    // public members without a setter, so they are bound directly and do not mark the crowd
    // parameters as changed. The result of setDestination is dropped here.
    d.property<float>("speed", [](const NavMeshAgent& a) { return a.speed(); },
                      [](NavMeshAgent& a, float v) { a.setSpeed(v); })
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .property<float>("acceleration", [](const NavMeshAgent& a) { return a.acceleration(); },
                         [](NavMeshAgent& a, float v) { a.setAcceleration(v); })
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .property<float>("radius", [](const NavMeshAgent& a) { return a.radius(); },
                         [](NavMeshAgent& a, float v) { a.setRadius(v); })
        .property<float>("height", [](const NavMeshAgent& a) { return a.height(); },
                         [](NavMeshAgent& a, float v) { a.setHeight(v); })
        .property<Vec3>("destination", [](const NavMeshAgent& a) { return a.destination(); },
                        [](NavMeshAgent& a, Vec3 v) { a.setDestination(v); })
        // Read-only, for dumps of a running scene: a written scene that holds
        // it reads back without effect.
        .property<float>("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); },
                         [](NavMeshAgent&, float) {})
        .op("resetPath", &NavMeshAgent::resetPath);
}

} // namespace

void registerNavLibrary() {
    // Makes repeated calls return before the registry is touched, so each type is added once.
    static bool done = false;
    if (done) return;
    done = true;
    Registry::global().add<NavMeshSource>("NavMeshSource", describeSource);
    Registry::global().add<NavMeshAgent>("NavMeshAgent", describeAgent);
}

} // namespace fl
