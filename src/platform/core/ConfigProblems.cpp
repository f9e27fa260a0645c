#include "platform/core/ConfigProblems.h"

#include "platform/core/Log.h"

namespace fl {
namespace {
// Settings are read on the main thread only.
ConfigCheck* collecting = nullptr;
} // namespace

void configProblem(const std::string& message) {
    if (collecting) collecting->problems_.push_back(message);
    else log::warning(message);
}

ConfigCheck::ConfigCheck() : outer_(collecting) { collecting = this; }
ConfigCheck::~ConfigCheck() { collecting = outer_; }

} // namespace fl
