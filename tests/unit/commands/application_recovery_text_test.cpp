// The long and short texts of an application recovery, and the import write outcome.

#include <gtest/gtest.h>

#include <string>

#include "commands/application/import_outcome.hpp"
#include "commands/application/record_text.hpp"
#include "commands/application/recovery_text.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace application_recovery_text_test {
namespace {

// statusName says "running" while isRunning is left unset, so the expected texts read "restore
// running" and also "running false". The name and the flag are printed independently, and
// holdsWriters is left unset as well.
api::HostingApplicationRecoveryData recovery() {
    api::HostingApplicationRecoveryData r;
    r.actionName = "restore";
    r.statusName = "running";
    r.phaseName = "write";
    r.writeAttempt = 2;
    r.completedSteps = {"capture", "prepare"};
    r.isOpen = true;
    r.canCancel = true;
    r.uuid = "rec-1";
    return r;
}

// Compares a recovery lacking a target and a failure with one that has both, to show that the last
// two lines depend on those members.
TEST(ApplicationRecoveryStatusText, TheTargetAndFailureLinesComeOnlyWithTheirMembers) {
    api::HostingApplicationRecoveryData bare = recovery();
    bare.installedVersion = "6.4";  // shown only beside a target
    EXPECT_EQ(render_application_recovery_status(bare),
              "  restore running  phase write\n"
              "  attempt 2  steps 2\n"
              "  open true  running false  holding writers false  can cancel true");

    api::HostingApplicationRecoveryData full = recovery();
    // A negative attempt is printed as it stands, "attempt -1", with no clamping to zero.
    full.writeAttempt = -1;
    // Adds "(retry requested)" directly after the attempt number; the bare case has no such words.
    full.writeRetryRequested = true;
    full.completedSteps.clear();
    // The target is set without an installed version, so the line appears with "installed unknown"
    // in its place. The bare case is the reverse: an installed version without a target gives no
    // line at all.
    full.targetVersion = "6.5";
    full.failure = "";
    EXPECT_EQ(render_application_recovery_status(full),
              "  restore running  phase write\n"
              "  attempt -1 (retry requested)  steps 0\n"
              "  open true  running false  holding writers false  can cancel true\n"
              "  target 6.5, installed unknown\n"
              "  failure: ");
}

TEST(ApplicationRecoveryShortText, SummaryFailureAndTheRecoveryLast) {
    // The short text drops the attempt, steps and flags of the long one, and ends with the
    // recovery's id.
    EXPECT_EQ(render_application_recovery(recovery()), "  restore running  phase write\n  recovery rec-1");

    api::HostingApplicationRecoveryData held = recovery();
    // The short text mentions held writers just when the flag is true, while the long one prints
    // true or false for it.
    held.holdsWriters = true;
    // The line break inside the failure is kept and the second line gets no indent, so a reader of
    // the text can't rely on each line starting with two spaces.
    held.failure = "The copy failed.\nline two";
    EXPECT_EQ(render_application_recovery(held),
              "  restore running  phase write  holding writers\n"
              "  failure: The copy failed.\nline two\n"
              "  recovery rec-1");
}

// Prints one outcome as text and as JSON, then a dry run as JSON, each in its own context so that
// the outputs don't mix.
TEST(ApplicationImportWriteOutcome, TaggedImportWriteWithTheImportText) {
    // Sizes and the recovery are left unset, which gives "not measured" three times and "no
    // recovery recorded yet" in the text.
    api::HostingApplicationImportData staged;
    staged.uuid = "im-1";
    staged.status = "staging";
    staged.inputLocation = "connection";
    staged.expiresAt = "2026-03-02T10:00:00Z";
    using Outcome = WriteOutcome<api::HostingApplicationImportData>;

    testing::TestContext text_run;
    // Text mode starts with the outcome's own sentence and puts the import's lines under it,
    // without the "import-write" kind that JSON mode carries.
    ASSERT_TRUE(print_application_import_write_outcome(
        text_run.context(), OutputMode::Text,
        Outcome::sent(testing::laid_out_context(), "Fetch an import.", staged)));
    EXPECT_EQ(text_run.out(),
              "Fetch an import.\n"
              "  import im-1  staging  from connection\n"
              "  files not measured, not measured bundle, not measured database\n"
              "  expires 2026-03-02T10:00:00Z\n"
              "  no recovery recorded yet\n");

    testing::TestContext json_run;
    ASSERT_TRUE(print_application_import_write_outcome(
        json_run.context(), OutputMode::Json,
        Outcome::sent(testing::laid_out_context(), "Fetch an import.", staged)));
    const auto printed = json::Json::parse(json_run.out());
    EXPECT_EQ(printed["kind"], "import-write");
    EXPECT_EQ(printed["outcome"]["result"]["uuid"], "im-1");

    testing::TestContext dry_run;
    // A dry run has no import to show. The kind stays the same, sent is false, and the result
    // member is left out entirely, so a reader of the JSON must check for it before using it.
    ASSERT_TRUE(print_application_import_write_outcome(dry_run.context(), OutputMode::Json,
                                                       Outcome::dry_run("Fetch an import.")));
    const auto dry = json::Json::parse(dry_run.out());
    EXPECT_EQ(dry["kind"], "import-write");
    EXPECT_FALSE(dry["outcome"]["sent"]);
    EXPECT_FALSE(dry["outcome"].contains("result"));
}

}  // namespace
}  // namespace application_recovery_text_test
}  // namespace harbrix
