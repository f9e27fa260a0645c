#pragma once
// Faults in the product settings: a value of the wrong type or out of its
// range. Readers report each one here and carry on with the default; while
// a ConfigCheck is alive the reports are collected instead of logged, so the
// host can refuse a run whose settings are wrong before anything starts.
#include <string>
#include <vector>

namespace fl {

// Logs `message` as a warning, or hands it to the innermost ConfigCheck.
void configProblem(const std::string& message);

class ConfigCheck {
public:
    ConfigCheck();
    ~ConfigCheck();
    ConfigCheck(const ConfigCheck&) = delete;
    ConfigCheck& operator=(const ConfigCheck&) = delete;

    const std::vector<std::string>& problems() const { return problems_; }

private:
    friend void configProblem(const std::string& message);
    std::vector<std::string> problems_;
    ConfigCheck* outer_ = nullptr;
};

} // namespace fl
