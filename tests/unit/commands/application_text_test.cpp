// The text of the application records: the summary and its write outcome, cache settings,
// staged uploads, SSH sources, imports, path routes and the outcome of a build write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/application/deployment_text.hpp"
#include "commands/application/record_text.hpp"
#include "commands/common/failure_explanation.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace application_text_test {
namespace {

// What a pipe gets of each line.
std::vector<std::string> piped_lines(const std::vector<Text>& lines) {
    std::vector<std::string> piped;
    for (const Text& line : lines) piped.push_back(testing::piped(line));
    return piped;
}

// Sets just the names and identifiers, leaving runtime, database and domains unset, so each test
// adds the parts whose text it checks.
api::HostingApplicationData application() {
    api::HostingApplicationData app;
    app.name = "shop";
    app.uuid = "app-1";
    app.environmentName = "Production";
    app.environmentUuid = "env-1";
    return app;
}

TEST(ApplicationSummary, RevisionRuntimeDatabaseAndDomains) {
    api::HostingApplicationData bare = application();
    // Two rows share the label "runtime": the first depends on runtimeRevision and the second on
    // runtimeVersion, and each has its own wording when unset.
    EXPECT_EQ(render_application_summary(bare),
              "shop (app-1)\n"
              "  environment Production (env-1)\n"
              "  runtime     not yet built\n"
              "  runtime     none offered by this type\n"
              "  database    none\n"
              "  domains     none");

    api::HostingApplicationData full = application();
    // Zero is a real revision. The text must test whether the value is present, since a test for a
    // nonzero value would print "not yet built".
    full.runtimeRevision = 0;
    full.runtimeVersion = "8.3";
    full.runtimeVersionEffective = "8.2";
    // An empty database record is enough for "attached", because the summary depends on its
    // presence and shows none of its fields.
    full.database = api::HostingDatabaseData{};
    full.domains.resize(2);
    full.domains[0].hostname = "shop.example";
    full.domains[1].hostname = "www.shop.example";
    EXPECT_EQ(render_application_summary(full),
              "shop (app-1)\n"
              "  environment Production (env-1)\n"
              "  runtime     revision 0\n"
              "  runtime     8.3 requested, 8.2 serving\n"
              "  database    attached\n"
              "  domains     shop.example, www.shop.example");

    // The serving version is only named when it differs from the one asked for.
    const struct {
        // Either the same version as the one requested or none at all; both must give the short
        // line.
        std::optional<std::string> effective;
        std::string line;
    } versions[] = {{"8.3", "  runtime     8.3"}, {std::nullopt, "  runtime     8.3"}};
    for (const auto& c : versions) {
        full.runtimeVersionEffective = c.effective;
        // The line breaks on both sides make this match a whole line. Without the closing one,
        // "8.3 requested, 8.2 serving" would match as well.
        EXPECT_NE(testing::piped(render_application_summary(full)).find("\n" + c.line + "\n"), std::string::npos);
    }

    // A dry run carries no record, so the text is the action and the notice, with no summary after
    // them.
    EXPECT_EQ(render_application_write_outcome(WriteOutcome<api::HostingApplicationData>::dry_run("Rename app-1.")),
              "Would: Rename app-1.\nNothing was sent (--dry-run).");
    // A sent write puts the action first and then the same summary that render_application_summary
    // gives for the record.
    EXPECT_EQ(render_application_write_outcome(WriteOutcome<api::HostingApplicationData>::sent(
                  testing::laid_out_context(), "Rename app-1.", bare)),
              "Rename app-1.\n" + testing::piped(render_application_summary(bare)));
}

TEST(ApplicationCacheSettings, BrowserAgeAndDisabledReasonAreOptional) {
    api::HostingHttpCacheData cache;
    cache.applied = true;
    cache.effectiveFreshSeconds = 300;
    cache.effectiveBackgroundSeconds = 60;
    // With no reason set there is no "Disabled" row at all, whereas an unset browser age keeps its
    // row and reads "not set".
    EXPECT_EQ(render_application_cache_settings(cache),
              "Applied: true\nFresh: 300s\nBackground revalidate: 60s\nBrowser max age: not set");
    cache.applied = false;
    // Zero must print as "0s". Treating it as unset would hide a browser age that was set to
    // nothing.
    cache.effectiveBrowserMaxAgeSeconds = 0;
    cache.disabledReason = "the type serves no cache";
    EXPECT_EQ(render_application_cache_settings(cache),
              "Applied: false\nFresh: 300s\nBackground revalidate: 60s\nBrowser max age: 0s\n"
              "Disabled: the type serves no cache");
}

TEST(ApplicationSourceUpload, SizesReviewAndExpiry) {
    api::HostingSourceUploadData upload;
    upload.uuid = "up-1";
    upload.status = "staged";
    upload.originalFilename = "site.zip";
    // The last size shown in plain bytes; 1024 in the second half is the first shown in KiB.
    upload.compressedBytes = 1023;
    // Exactly 1024 * 1024, the first size shown in MiB.
    upload.expandedBytes = 1048576;
    upload.fileCount = 12;
    upload.archiveSha256 = "abc";
    upload.expiresAt = "2026-05-01T00:00:00Z";
    upload.review.hasPackageJson = true;
    upload.review.hasLockfile = true;
    upload.review.lockfileName = "package-lock.json";
    upload.review.nodeEngine = ">=20";
    // An empty list of missing items gets its own sentence, and an unset detectedRoot is worded as
    // the archive's own root.
    EXPECT_EQ(render_source_upload(upload),
              "  upload up-1  staged  site.zip\n"
              "  1023 B compressed, 1.0 MiB expanded, 12 file(s)\n"
              "  root the archive's own root  sha256 abc\n"
              "  review: package.json found, package-lock.json, node >=20\n"
              "  missing: nothing \u2014 the archive carries what a build needs.\n"
              "  expires 2026-05-01T00:00:00Z");

    upload.compressedBytes = 1024;
    // One byte short of a MiB. The unit is chosen before rounding, so 1048575 / 1024 = 1023.999
    // prints as "1024.0 KiB" and does not move up to "1.0 MiB".
    upload.expandedBytes = 1048575;
    upload.detectedRoot = "app/";
    // No expiry does not mean unknown here: the text states that a build has bound the upload.
    upload.expiresAt.reset();
    upload.review = {};
    // The flag is set without a name after the review was cleared, so the text falls back to "a
    // lockfile", and the node part disappears with its value.
    upload.review.hasLockfile = true;
    upload.review.missing = {"package.json", "a build script"};
    EXPECT_EQ(render_source_upload(upload),
              "  upload up-1  staged  site.zip\n"
              "  1.0 KiB compressed, 1024.0 KiB expanded, 12 file(s)\n"
              "  root app/  sha256 abc\n"
              "  review: no package.json, a lockfile\n"
              "  missing: package.json, a build script\n"
              "  expires no staging clock: a build has bound it");
}

// The access states are added one at a time without clearing the earlier ones, so each step also
// proves precedence: revoked, then refused, then verified, then not verified yet.
TEST(ApplicationSshSource, AccessLineFollowsTheFirstStateThatHolds) {
    api::HostingSshSourceConnectionData source;
    source.uuid = "ssh-1";
    source.name = "site";
    source.repositoryUrl = "git@git.example:acme/site.git";
    source.refKind = "branch";
    source.ref = "main";
    source.host = "git.example";
    source.port = 22;
    source.hostKeyType = "ssh-ed25519";
    source.hostKeyFingerprint = "SHA256:host";
    // Differs from the deploy key on purpose, so the last check of this test can tell whether the
    // server's full key was printed.
    source.hostKeyPublic = "ssh-ed25519 AAAA-server";
    source.publicKey = "ssh-ed25519 AAAA-deploy";
    source.keyFingerprint = "SHA256:key";
    // These rows stay the same in every state. Just the host-key row after them and the access
    // rows at the end change, with the two key rows in between.
    const std::string head =
        "  ssh source ssh-1  site\n"
        "  repository git@git.example:acme/site.git  branch main\n"
        "  host git.example:22  host key ssh-ed25519\n"
        "  host-key fingerprint  SHA256:host\n";
    const std::string keys = "  public key  ssh-ed25519 AAAA-deploy\n  key fingerprint  SHA256:key\n";
    EXPECT_EQ(render_ssh_source(source),
              head +
                  "  host key  discovered, not confirmed \u2014 compare the fingerprint with the server, then "
                  "source-ssh-confirm-host-key\n" +
                  keys + "  access  not verified yet \u2014 source-ssh-verify proves the key can read the repository");

    // The confirmation and the verification are set together, but each changes its own row.
    source.hostKeyConfirmedAt = "2026-01-01";
    source.accessVerifiedAt = "2026-01-02";
    EXPECT_EQ(render_ssh_source(source),
              head + "  host key  confirmed 2026-01-01\n" + keys + "  access  verified 2026-01-02");
    // accessVerifiedAt is still set, so a recorded failure has to win over an earlier success.
    source.accessFailureReason = "permission denied";
    EXPECT_EQ(render_ssh_source(source),
              head + "  host key  confirmed 2026-01-01\n" + keys + "  access  refused: permission denied");
    // Revoked wins over an earlier verification, and the revocation gets its own line.
    source.revokedAt = "2026-02-01";
    // The failure reason is still set as well, so revocation also outranks a refusal, and the
    // reason is no longer shown.
    EXPECT_EQ(render_ssh_source(source), head + "  host key  confirmed 2026-01-01\n" + keys +
                                             "  access  revoked \u2014 this source cannot fetch\n"
                                             "  revoked 2026-02-01");
    // The server's key is represented by its type and fingerprint; the full key must not appear,
    // where it could be mistaken for the public key to install.
    EXPECT_EQ(testing::piped(render_ssh_source(source)).find("AAAA-server"), std::string::npos);
}

TEST(ApplicationImport, MeasuredAndUnmeasured) {
    api::HostingApplicationImportData unmeasured;
    unmeasured.uuid = "imp-1";
    unmeasured.status = "staging";
    unmeasured.inputLocation = "upload";
    unmeasured.expiresAt = "2026-05-02";
    // Each of the three measurements has its own "not measured" wording, and the consumed date and
    // the omissions leave no trace when unset.
    EXPECT_EQ(render_application_import(unmeasured),
              "  import imp-1  staging  from upload\n"
              "  files not measured, not measured bundle, not measured database\n"
              "  expires 2026-05-02\n"
              "  no recovery recorded yet");

    // Starts from the unmeasured import, so the first row and the expiry must stay the same while
    // the rest changes.
    api::HostingApplicationImportData measured = unmeasured;
    measured.fileCount = 340;
    // Whole KiB, rounded down: 2047 / 1024 = 1.99 prints as 1. The upload text differs, since it
    // shows one decimal.
    measured.bundleBytes = 2047;
    // The import text stays in KiB at this size: 1048576 / 1024 = 1024, where the upload text
    // would say "1.0 MiB".
    measured.databaseBytes = 1048576;
    // Joins the expiry on its row instead of replacing it.
    measured.consumedAt = "2026-05-01";
    measured.omissions = {"wp-content/cache", "error_log"};
    measured.recoveryUuid = "rec-1";
    EXPECT_EQ(render_application_import(measured),
              "  import imp-1  staging  from upload\n"
              "  340 files, 1 KiB bundle, 1024 KiB database\n"
              "  expires 2026-05-02  consumed 2026-05-01\n"
              "  omits: wp-content/cache, error_log\n"
              "  recovery rec-1");
}

TEST(ApplicationRoutes, PathsLineUpByCharacters) {
    api::HostingApplicationRoutePageData page;
    page.desiredGeneration = 4;
    page.appliedGeneration = 3;
    // With no routes the answer is one sentence, and the generations are left out even though 4
    // and 3 differ.
    EXPECT_EQ(render_application_routes(page), "This environment has no path routes.");

    page.pending = true;
    page.routes.resize(2);
    page.routes[0].path = "/caf\u00e9";  // five characters, six bytes
    page.routes[0].sourceWorkloadUuid = "a";
    page.routes[0].targetWorkloadUuid = "b";
    page.routes[0].canonical = true;
    page.routes[1].path = "/shop/";
    page.routes[1].sourceWorkloadUuid = "a";
    page.routes[1].targetWorkloadUuid = "c";
    page.routes[1].url = "https://shop.example/shop/";
    // The path column is as wide as the longest path, 6 characters for "/shop/". "/café" has 5, so
    // it gets 1 space of padding and the 2 of the gap. Padding by bytes would count 6 and leave
    // the row one space short.
    EXPECT_EQ(render_application_routes(page),
              "Routes (2):  generation 4 applied 3  (change outstanding)\n"
              "  /caf\u00e9   a \u2192 b  canonical\n"
              "  /shop/  a \u2192 c  https://shop.example/shop/");
    page.pending = false;
    // The generations still differ, 4 against 3, so the note about an outstanding change follows
    // the pending flag and not a comparison. The line break in the expected prefix proves that the
    // row ends there.
    EXPECT_TRUE(testing::piped(render_application_routes(page)).starts_with("Routes (2):  generation 4 applied 3\n"));
}

TEST(BuildWriteOutcome, PointsToTheAttemptsOutputOnlyWhenThereIsSomethingToExplain) {
    // The address supplies the environment, application and company that the build-log command in
    // the failure text needs.
    const BuildAddress address{"acme", "env-1", "app-1"};
    using Outcome = WriteOutcome<api::HostingBuildData>;
    EXPECT_EQ(render_build_write_outcome(Outcome::dry_run("Build app-1."), address),
              "Would: Build app-1.\nNothing was sent (--dry-run).");

    api::HostingBuildData build;
    build.uuid = "b-1";
    build.attempt = 2;
    build.status = "queued";
    // A queued build has no reason, stage or reference, so the text stops at the attempt row and
    // offers no command for its output.
    EXPECT_EQ(render_build_write_outcome(
                  Outcome::sent(testing::laid_out_context(), "Build app-1.", build), address),
              "Build app-1.\n  build b-1  attempt 2  queued");

    build.status = "failed";
    // The spaces at both ends must be trimmed before the reason is shown.
    build.failureReason = " npm ci failed ";
    build.failureStage = "install";
    build.correlationId = "corr-7";
    // No explanation is set yet, so the recorded reason comes first under its own label, and the
    // stage, the reference and the command follow.
    EXPECT_EQ(render_build_write_outcome(
                  Outcome::sent(testing::laid_out_context(), "Build app-1.", build), address),
              "Build app-1.\n"
              "  build b-1  attempt 2  failed\n"
              "  Recorded reason (the platform's record): npm ci failed\n"
              "  Failed at: install\n"
              "  Reference to quote to support: corr-7\n"
              "  Read this attempt's output: harbrix application build-log env-1 app-1 b-1 "
              "--company acme");

    // With an explanation present, its message leads as "Why" and the recorded reason moves
    // further down as "Platform's record". The retry member is left at its default, which reads as
    // no help.
    build.explanation = api::HostingFailureExplanationData{};
    // The cause is shown in its hyphenated form, and the owner "client" below is addressed as
    // "you".
    build.explanation->cause = api::HostingFailureExplanationCause::build_command_failed;
    build.explanation->message = "The build command exited 1.";
    build.explanation->owner = api::HostingFailureExplanationOwner::client;
    // Called directly, this returns separate rows without the attempt row that the write outcome
    // puts first. The reference and the output command still close the list.
    EXPECT_EQ(
        piped_lines(describe_build_attempt_output(build, "acme", "env-1", "app-1")),
        (std::vector<std::string>{"  Why: The build command exited 1.", "  Cause: build-command-failed",
                                  "  Who acts next: you", "  Retry: a retry will not help", "  Failed at: install",
                                  "  Platform's record: npm ci failed", "  Reference to quote to support: corr-7",
                                  "  Read this attempt's output: harbrix application build-log env-1 app-1 b-1 "
                                  "--company acme"}));
}

// A value the API gave that holds a line break stays in its own row on a terminal, its controls
// shown as escapes, and reaches a pipe byte for byte: in a listing, a detail, a write outcome and
// the explanation of a failed build. A log keeps its own line breaks.
TEST(ApplicationTexts, AForgedRowStaysInItsRowOnATerminal) {
    // Printed raw, the part after the line break would look like a row of its own.
    const std::string forged = "x\r\nFORGED row";
    // The doubled backslashes make this the visible characters \r and \n, not the control
    // characters themselves.
    const std::string escaped = "x\\r\\nFORGED row";

    api::HostingApplicationRoutePageData routes;
    routes.routes.resize(1);
    routes.routes[0].path = "/shop/";
    routes.routes[0].sourceWorkloadUuid = forged;
    routes.routes[0].targetWorkloadUuid = "c";
    api::HostingApplicationData renamed = application();
    renamed.environmentName = forged;
    api::HostingBuildData build;
    build.uuid = "b-1";
    build.attempt = 1;
    build.status = "failed";
    build.failureReason = forged;
    api::HostingDeploymentData deployment;
    deployment.applicationUuid = "app-1";
    // Assigned after the build is filled in, because it takes a copy of the record as it stands at
    // this line.
    deployment.interrupted = build;

    // Each row gives a label, the rendered text and the text that stands directly before and after
    // the forged value. Those surroundings show that the value stayed in its place, so a change to
    // a label or an indent must be repeated here.
    testing::expect_forged_rows(
        {
            {"routes", render_application_routes(routes), "\n  /shop/  ", " \u2192 c"},
            {"summary", render_application_summary(renamed), "\n  environment ", " (env-1)\n"},
            {"write outcome",
             render_application_write_outcome(WriteOutcome<api::HostingApplicationData>::sent(
                 testing::laid_out_context(), "Rename app-1.", renamed)),
             "\n  environment ", " (env-1)\n"},
            {"build write outcome",
             render_build_write_outcome(WriteOutcome<api::HostingBuildData>::sent(
                                            testing::laid_out_context(), "Build app-1.", build),
                                        BuildAddress{"acme", "env-1", "app-1"}),
             "\n  Recorded reason (the platform's record): ", "\n"},
            {"deployment", render_application_deployment(deployment, "acme", "env-1", "app-1"),
             "\n  Recorded reason (the platform's record): ", "\n"},
        },
        forged, escaped);

    // The log is the build's own output, line by line on a terminal too.
    api::HostingBuildLogData log;
    log.buildUuid = "b-1";
    // Set together with the contents, so that the check covers a log that has something to show.
    log.available = true;
    log.contents = "step 1\r\nstep 2";
    // The terminal form keeps the line break but drops the carriage return before it, while the
    // pipe below gets both characters unchanged.
    EXPECT_EQ(testing::on_terminal(render_build_log(log)), "step 1\nstep 2");
    EXPECT_EQ(testing::piped(render_build_log(log)), "step 1\r\nstep 2");
}

}  // namespace
}  // namespace application_text_test
}  // namespace harbrix
