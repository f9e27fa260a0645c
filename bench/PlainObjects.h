#pragma once
// The reference for the dispatch benchmark: plain objects with one virtual
// call, defined in their own file so the compiler cannot see through the
// call (it would otherwise inline it and measure no call at all).
#include <memory>

namespace bench {

struct Plain {
    virtual ~Plain() = default;
    virtual void update() = 0;
};

extern long plainCounter;
std::unique_ptr<Plain> makePlainCounter();

} // namespace bench
