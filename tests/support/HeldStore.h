#pragma once
// Another run of the game in the middle of a long write to a settings
// store: a child process holding the file's exclusive lock until release().
// Header only: the settings tests and the game's tests both link the store.
#include "platform/settings/Database.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {

class HeldStore {
public:
    // Starts the child, which also runs `statement` (when given) in its
    // write, and waits until it holds the lock.
    explicit HeldStore(const std::string& file, const std::string& statement = "") {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            Database other;
            std::string error;
            if (!other.open(file, {}, "test database", error)) _exit(3);
            if (!other.exec("PRAGMA locking_mode=EXCLUSIVE", error) || !other.exec("BEGIN EXCLUSIVE", error) ||
                (!statement.empty() && !other.exec(statement.c_str(), error)))
                _exit(4);
            const char go = 'k';
            if (write(ready[1], &go, 1) != 1) _exit(5);
            char done = 0;
            if (read(release_[0], &done, 1) != 1) _exit(6);
            _exit(other.exec("COMMIT", error) ? 0 : 7);
        }
        close(ready[1]);
        close(release_[0]);
        char got = 0;
        ready_ = read(ready[0], &got, 1) == 1;
        close(ready[0]);
    }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;
    ~HeldStore() { release(); }

    bool ready() const { return ready_; }

    // Lets the child commit and end: true when its commit went through.
    bool release() {
        if (child_ <= 0) return false;
        // A child that never took the lock has gone: nothing reads the pipe.
        const char go = 'c';
        const bool told = ready_ && write(release_[1], &go, 1) == 1;
        close(release_[1]);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = 0;
        return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int release_[2] = {-1, -1};
    pid_t child_ = 0;
    bool ready_ = false;
};

} // namespace fl::test
