#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace {

TEST(Entry, LoneVersionRequestPrintsTheVersion) {
    for (const char* flag : {"--version", "-V"}) {
        auto run = run_harbrix({flag});
        EXPECT_EQ(run.out, "1.0.888\n") << flag;
        EXPECT_EQ(run.err, "") << flag;
        EXPECT_EQ(run.status, 0) << flag;
    }
}

TEST(Entry, VersionBesideAnotherArgumentIsAUsageError) {
    auto run = run_harbrix({"--version", "--json"});
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
    EXPECT_EQ(run.status, 2);
}

TEST(Entry, NoArgumentsIsAUsageError) {
    auto run = run_harbrix({});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
}

TEST(Entry, AClosedStandardOutputEndsQuietly) {
    // The reader is gone before harbrix writes: no crash, no signal death.
    auto run = run_program("sh", {"-c", "exec 1>&-; \"$0\" --version; echo \"status $?\" >&2",
                                  harbrix_binary()});
    EXPECT_EQ(run.err, "status 0\n");
    // A pipe whose reader has already gone: the second stage closes its end before it lets
    // the first one start harbrix through the fifo, so the write always meets a broken pipe.
    TempDir folder;
    auto piped = run_program(
        "bash", {"-c",
                 "mkfifo gate; { read -r _ < gate; \"$0\" --version; } | { exec 0<&-; echo > gate; }; "
                 "echo \"status ${PIPESTATUS[0]}\" >&2",
                 harbrix_binary()},
        {.working_directory = folder.str()});
    EXPECT_EQ(piped.err, "status 0\n");
}

}  // namespace
}  // namespace harbrix::testing
