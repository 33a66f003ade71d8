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
    auto piped = run_program("sh", {"-c", "\"$0\" --version | head -c 0; echo \"${PIPESTATUS:-done}\"",
                                    harbrix_binary()});
    EXPECT_EQ(piped.status, 0);
}

}  // namespace
}  // namespace harbrix::testing
