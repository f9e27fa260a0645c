#pragma once
// Finding and running other programs from a test: the window tests start
// the game under xvfb-run and read the picture it leaves.
#include <string>
#include <vector>

namespace fl::test {

// The full path of `program` in a folder of PATH; empty when it is missing.
std::string findOnPath(const std::string& program);

// Runs `args` (args[0] a path, no shell) with stdout and stderr both written
// to `logPath`, and waits for it: its exit status, or 128 plus the signal
// that ended it.
int runProgram(std::vector<std::string> args, const std::string& logPath);

// Runs the game with `args` in a window on a 1280 x 720 virtual X display
// started by `xvfb` (the path of xvfb-run), as runProgram does; what it
// printed is left in `output`.
int runGameInWindow(const std::string& xvfb, const std::vector<std::string>& args, const std::string& logPath,
                    std::string& output);

} // namespace fl::test
