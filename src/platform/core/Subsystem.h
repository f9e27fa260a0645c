#pragma once
// An engine module that takes part in the frame (input, physics, audio,
// rendering, ...). The engine calls every registered subsystem, in
// registration order, at these points of the frame:
//   beginFrame   step 1: read input events
//   fixedStep    step 3: after the behaviours' fixedUpdate (physics steps here)
//   afterFixedStep step 3: after the step (trigger and joint callbacks)
//   update       step 4: after the behaviours' update
//   lateUpdate   step 6: after the behaviours' lateUpdate
//   render       step 7: draw the frame (onGUI is dispatched from within)
//   endFrame     step 8
//   sceneLoaded  after a scene's objects were built and awoken
//   shutdown     on quit, before objects are destroyed
#include "platform/core/Json.h"

namespace fl {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void afterFixedStep() {}
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    // Return true when this subsystem dispatched onGUI itself.
    virtual bool render() { return false; }
    virtual void endFrame() {}
    virtual void sceneLoaded(const Json& /*sceneSettings*/) {}
    virtual void shutdown() {}
};

} // namespace fl
