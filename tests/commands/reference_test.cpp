// `harbrix reference`: the Markdown command reference on standard output, with no account.

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace reference_test {
namespace {

TEST(Reference, PrintsTheWholeDocumentWithoutAnAccount) {
    RunResult result = run_harbrix({"reference"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("---\ntitle: harbrix command reference\n")) << result.out;
    EXPECT_NE(result.out.find("### `completions`\n\nThe shell completion script, generated from "
                              "this parser\n\n```text\nharbrix completions [OPTIONS] <SHELL>\n```"
                              "\n\n| Argument | Takes a value | What it does |\n| --- | --- | "
                              "--- |\n| `<SHELL>` | yes | The shell to write a script for |\n\n"),
              std::string::npos);
    // With every operation ported, the section says so instead of listing rows.
    EXPECT_NE(result.out.find("## Not in this binary yet\n"), std::string::npos);
    EXPECT_NE(result.out.find("Every client operation has a command.\n"), std::string::npos)
        << result.out.substr(result.out.find("## Not in this binary yet"));
    // The same document whatever the output mode.
    EXPECT_EQ(run_harbrix({"reference", "--json"}).out, result.out);
}

}  // namespace
}  // namespace reference_test
}  // namespace harbrix::testing
