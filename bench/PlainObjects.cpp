/*
 * Adds to one shared counter through objects that callers know only as Plain.
 */
#include "PlainObjects.h"

namespace bench {

long plainCounter = 0;

namespace {
struct PlainCounter final : Plain {
    int step = 1;
    void update() override { plainCounter += step; }
};
} // namespace

std::unique_ptr<Plain> makePlainCounter() { return std::make_unique<PlainCounter>(); }

} // namespace bench
