/*
 * Turns the command line into options and hands them to app::run for the exit status.
 */
#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    app::Options options;
    const int parsed = app::parseCommandLine(argc, argv, options);
    if (parsed == -1) return 0; // --help
    if (parsed != 0) return parsed;
    return app::run(options);
}
