#include "app/Options.h"
#include "app/Run.h"

#include <csignal>

int main(int argc, char** argv) {
    // A write past the file size limit (ulimit -f) then fails like a full
    // disk, and the store says so, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    app::Options options;
    const int parsed = app::parseCommandLine(argc, argv, options);
    if (parsed == -1) return 0; // --help
    if (parsed != 0) return parsed;
    return app::run(options);
}
