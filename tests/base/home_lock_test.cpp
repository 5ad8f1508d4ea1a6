/*
 * Checks that a home folder has one lock holder at a time, that the lock ends with its holder, and
 * that a home whose lock file cannot be used is reported as unavailable. Locks are tried both in
 * this process and in forked children, because a holder may be either. A child reports its state
 * through its exit status or a pipe, and alarms and a poll timeout bound the waiting.
 */
#include "base/home_lock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using State = HomeLock::State;

constexpr int kGuardSeconds = 10;

// The state a lock on `home` takes, found in a child process that an alarm ends, so that a
// lock that waits (on a pipe, on a holder) fails the test instead of hanging it.
std::optional<State> StateInGuardedChild(const std::string& home) {
    // The state travels as the exit status, which keeps eight bits, so the enum values must fit in
    // them. A child ended by the alarm did not exit normally; it gives nullopt, which equals no
    // state.
    const pid_t child = fork();
    if (child == 0) {
        alarm(kGuardSeconds);
        const HomeLock lock(home);
        // _exit skips destructors and exit handlers, so the copy of the test program in the child
        // does not run the parent's cleanup. The kernel drops the lock with the process.
        _exit(static_cast<int>(lock.GetState()));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return static_cast<State>(WEXITSTATUS(status));
}

TEST(HomeLockTest, OneHomeHasOneHolderAtATime) {
    TempFolder home;
    TempFolder other;
    {
        const HomeLock first(home.Path());
        EXPECT_EQ(first.GetState(), State::Held);
        // The second lock is taken in the same process, so the lock must tell holders apart within
        // one process and not only between processes.
        const HomeLock second(home.Path());
        EXPECT_EQ(second.GetState(), State::HeldElsewhere);
        EXPECT_EQ(StateInGuardedChild(home.Path()), State::HeldElsewhere);
        // Another home is free.
        const HomeLock elsewhere(other.Path());
        EXPECT_EQ(elsewhere.GetState(), State::Held);
    }
    EXPECT_EQ(StateInGuardedChild(home.Path()), State::Held);
    const HomeLock again(home.Path());
    EXPECT_EQ(again.GetState(), State::Held);
}

TEST(HomeLockTest, AHolderThatDiesLeavesNoStaleLock) {
    TempFolder home;
    // The pipe tells the parent when the child has its lock; trying earlier could find the home
    // still free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        alarm(kGuardSeconds);
        const HomeLock lock(home.Path());
        const char held = lock.GetState() == State::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies before writing gives end of file: read
    // returns 0 and the test fails at once.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char held = 0;
    const bool answered =
        poll(&wait, 1, kGuardSeconds * 1000) == 1 && read(ready[0], &held, 1) == 1;
    close(ready[0]);
    EXPECT_TRUE(answered);
    EXPECT_EQ(held, 'y');
    {
        const HomeLock whileHeld(home.Path());
        EXPECT_EQ(whileHeld.GetState(), State::HeldElsewhere);
    }

    // Killed as a crash kills it: nothing of the holder runs any more.
    kill(holder, SIGKILL);
    int status = 0;
    // Besides collecting the child, this wait orders the steps: the child's descriptors are closed
    // before the next lock is tried.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFSIGNALED(status));
    const HomeLock after(home.Path());
    EXPECT_EQ(after.GetState(), State::Held);
}

TEST(HomeLockTest, WhatIsPlantedAtTheLockFileIsNeitherFollowedNorWaitedFor) {
    struct Case {
        const char* name;
        // Puts something in the place of the lock file. The second folder holds what the links
        // lead to, so that effects outside the home can be seen.
        std::function<void(const TempFolder& home, const TempFolder& elsewhere)> plant;
    };
    const Case cases[] = {
        {"named pipe",
         [](const TempFolder& home, const TempFolder&) {
             ASSERT_EQ(mkfifo(home.File("vextrona.lock").c_str(), 0600), 0);
         }},
        {"folder", [](const TempFolder& home,
                      const TempFolder&) { fs::create_directory(home.File("vextrona.lock")); }},
        {"link to a missing file",
         [](const TempFolder& home, const TempFolder& elsewhere) {
             fs::create_symlink(elsewhere.File("made.lock"), home.File("vextrona.lock"));
         }},
        {"link to a file",
         [](const TempFolder& home, const TempFolder& elsewhere) {
             fs::create_symlink(elsewhere.Write("kept.txt", "kept"), home.File("vextrona.lock"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        TempFolder elsewhere;
        c.plant(home, elsewhere);
        EXPECT_EQ(StateInGuardedChild(home.Path()), State::Unavailable);
        // Creating a file through a dangling link would make its target, so made.lock appearing
        // here would mean that the link was followed.
        EXPECT_FALSE(fs::exists(elsewhere.File("made.lock")));
        // This file is present only in the last case, where opening with truncation or writing
        // through the link would change it.
        if (fs::exists(elsewhere.File("kept.txt"))) {
            EXPECT_EQ(elsewhere.Read("kept.txt"), "kept");
        }
    }
}

TEST(HomeLockTest, AHomeThatCannotBeWrittenHasNoLock) {
    TempFolder parent;
    // The lock does not create a home that is missing.
    EXPECT_EQ(HomeLock(parent.File("missing")).GetState(), State::Unavailable);

    // Root writes anywhere; the read-only home is tried by another user.
    TempFolder home;
    ASSERT_EQ(chmod(home.Path().c_str(), 0555), 0);
    EXPECT_TRUE(
        RunUnprivileged([&] { return HomeLock(home.Path()).GetState() == State::Unavailable; }));
    EXPECT_FALSE(fs::exists(home.File("vextrona.lock")));
}

}  // namespace
