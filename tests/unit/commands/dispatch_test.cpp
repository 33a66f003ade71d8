// The dispatcher: a leaf runs the handler its declaration names, with its own record, after
// the --company and account rules; a leaf without one says so before anything is resolved.

#include <gtest/gtest.h>

#include "cli/cli.hpp"
#include "cli/declare.hpp"
#include "commands/dispatch.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace dispatch_test {
namespace {

// Record type for both leaves of the tree below. What separates them is the handler: "put" names
// one through runs<run_put>(), while "missing" takes the same record and names none.
struct Put {
    std::string name;
};

struct Seen {
    int calls = 0;
    std::string name;
    bool json = false;
};
// The handler is a plain function passed as a template argument, so it cannot capture a test's
// locals and reports through this shared object instead. It outlives each test, so a test that
// reads it assigns {} first; otherwise a call counted by an earlier test would show up in the
// next.
Seen seen;

Status run_put(platform::Context& /*context*/, const GlobalOptions& globals, const Put& args) {
    ++seen.calls;
    seen.name = args.name;
    seen.json = globals.json;
    return ok_status();
}

struct Tree {
    cli::Command root{"harbrix"};
    cli::Command* put = nullptr;
    cli::Command* missing = nullptr;

    Tree() {
        cli::Group commands(root);
        put = &commands.add<Put>("put").runs<run_put>().command();
        // With both rules switched off, the run needs no credential to reach the handler. The
        // --company refusal test relies on the second flag too: it is what makes "acme" an error
        // there.
        put->needs_account = false;
        put->reads_company = false;
        missing = &commands.add<Put>("missing").command();
    }
};

// The line keeps pointers to the commands, so the Tree must stay alive until run_command has
// returned.
cli::ParsedLine line_for(const cli::Command& root, const cli::Command& leaf, std::string name) {
    cli::ParsedLine line;
    line.path = {&root, &leaf};
    line.args = cli::ArgsBox::of(Put{std::move(name)});
    return line;
}

TEST(Dispatch, RunsTheLeafsHandlerWithItsRecordAndTheGlobalOptions) {
    Tree tree;
    testing::TestContext context;
    seen = {};
    cli::ParsedLine line = line_for(tree.root, *tree.put, "n");
    line.globals.json = true;
    ASSERT_TRUE(run_command(context.context(), line).ok());
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.name, "n");
    EXPECT_TRUE(seen.json);
}

TEST(Dispatch, ALeafWithoutItsHandlerSaysSoBeforeAccessIsResolved) {
    Tree tree;
    testing::TestContext context;
    // No token and no stored credential: resolving access would fail with another message.
    context.env().set("HARBRIX_CONFIG_HOME", "/nonexistent/harbrix-config");
    cli::ParsedLine line = line_for(tree.root, *tree.missing, "n");
    line.globals.company = "acme";
    auto status = run_command(context.context(), line);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message, "missing is not available in this build.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
}

TEST(Dispatch, RefusesCompanyForACommandThatDoesNotReadIt) {
    Tree tree;
    testing::TestContext context;
    seen = {};
    cli::ParsedLine line = line_for(tree.root, *tree.put, "n");
    line.globals.company = "acme";
    auto status = run_command(context.context(), line);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message,
              "--company only applies to company commands, and this command does not read it");
    // Zero calls shows that the refusal came before the handler, not after it had done its work.
    EXPECT_EQ(seen.calls, 0);
}

}  // namespace
}  // namespace dispatch_test
}  // namespace harbrix
