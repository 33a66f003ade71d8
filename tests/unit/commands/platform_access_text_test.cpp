// The texts of the operator and access answers: a value the API gave stays in its row on a
// terminal and reaches a pipe byte for byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/access/outcomes.hpp"
#include "commands/platform/company_closure_review.hpp"
#include "commands/platform/operator_lines.hpp"
#include "commands/platform/operator_text.hpp"
#include "model/hosting/seeds.hpp"
#include "model/storage/storage_move.hpp"
#include "model/storage/volume_migration_review.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace platform_access_text_test {
namespace {

const std::string kForged = "x\r\nFORGED row";
// The backslashes are doubled in the source, so this holds visible backslash-letter pairs where
// the string above holds two control characters.
const std::string kEscaped = "x\\r\\nFORGED row";

// Some renderers return a list of lines and others one text; joining the lists lets the table
// below treat them alike.
Text lines_of(const std::vector<Text>& lines) { return text::join(lines, "\n"); }

// The generation of 9 is deliberately different from the write's desired generation of 12, so the
// expected "generation 12" shows which of the two is printed.
api::HostingEnvironmentStatusData forged_status() {
    api::HostingEnvironmentStatusData status;
    status.status = kForged;
    status.generation = 9;
    return status;
}

// A listing, a detail and a write outcome of each kind the two groups print: the value holding
// a carriage return and a line feed shows them as escapes inside its row on a terminal, so no
// row starts with "FORGED", and a pipe gets it whole in the same place.
TEST(PlatformAccessTexts, AForgedRowStaysInItsRowOnATerminal) {
    // The forged value is the workload type, which sits between the identifier and "/platform" in
    // the middle of a row. Text on both sides would expose a break or a dropped remainder.
    api::HostingSeedDefinitionData seed;
    seed.uuid = "s-1";
    seed.workloadType = kForged;
    seed.scope = "platform";
    seed.preparationMode = "snapshot";
    seed.enabled = true;

    api::HostingAccessUserSummaryData login;
    // The remaining members decide what follows the name: enabled, a password set and 2 keys give
    // "enabled  password  2 key(s)".
    login.username = kForged;
    login.enabled = true;
    login.passwordSet = true;
    login.keyCount = 2;

    // No actor is set, so the second row ends in "by (system)". The forged description closes the
    // first row, and the row after it must still begin where it should.
    api::ActivityData entry;
    entry.createdAt = "2026-01-01T00:00:00Z";
    entry.description = kForged;
    entry.logName = "default";
    entry.uuid = "a-1";

    // The value stands in the company row, before the slug in brackets. claimActive is not set
    // because the expected text stops ahead of it.
    api::PlatformDomainClaimData claim;
    claim.hostname = "shop.acme.test";
    claim.companyName = kForged;
    claim.companySlug = "acme";
    claim.claimStatus = "verified";

    api::AccountClosureReviewData account;
    account.email = "ann@acme.test";
    account.digest = "sha256:a";
    account.generatedAt = "g";
    account.expiresAt = "e";
    // The forged string is the fourth member, printed after the company's name and slug and before
    // the outstanding items.
    account.blockingReasons.push_back({"Acme", "acme", {"invoice"}, kForged, "owner"});

    // Here a reason is a plain string with a row to itself, while the account review above builds
    // its row from several members.
    api::CompanyClosureReviewData company;
    company.companyName = "Acme";
    company.blockingReasons = {kForged};

    api::HostingAccessUserData user;
    user.username = "deploy";
    user.name = "Deploy";
    // The single entry must exist before its name is assigned. It also gives the "keys    1" count
    // that stands above the forged row.
    user.keys.resize(1);
    user.keys[0].name = kForged;

    api::HostingAccessMutationData settings;
    settings.desiredGeneration = 12;
    settings.revision = 3;
    // The forged text arrives inside the nested status, so the answer's status row has to escape
    // it even though the outer object is numbers only.
    settings.status = forged_status();

    api::HostingAccessGrantMutationData grant;
    grant.desiredGeneration = 4;
    grant.revision = 1;
    grant.status.status = "ready";
    // The optional grant has to be created before its members are written; going through an empty
    // optional is undefined behaviour.
    grant.grant.emplace();
    grant.grant->username = kForged;
    grant.grant->userEmail = "ann@acme.test";

    // Two parts are needed so that a row follows the forged one: "database: waiting" must still
    // start on its own line, with the closing sentence after it.
    api::HostingStorageMoveStepData files;
    files.part = "files";
    files.state = kForged;
    api::HostingStorageMoveStepData database;
    database.part = "database";
    database.state = "waiting";

    api::PlatformVolumeMigrationDecisionData decision;
    decision.migration.status = "completed";
    decision.migration.phase = "retained";
    decision.digest = "sha256:d";
    // The message is the forged value and is expected directly after the digest row.
    decision.message = kForged;

    // Each entry has a label, the rendered text, and what stands just before and after the value.
    // For the seed these are two spaces, s-1, two spaces, then the value, then "/platform
    // snapshot", so a terminal shows them all in one row with the escapes in the middle.
    testing::expect_forged_rows(
        {
            {"seed catalogue", lines_of(render_seed_definition_lines({seed})), "  s-1  ",
             "/platform  snapshot"},
            {"access users", access_user_line(login), "  ", "  enabled  password  2 key(s)"},
            {"activity", render_platform_activity(entry), "  2026-01-01T00:00:00Z  ",
             "\n  default  by (system)"},
            {"domain claim", render_platform_domain_claim(claim), "\n  company   ",
             " (acme)\n  claim     verified"},
            {"account closure", render_account_closure_review(account), "\n    Acme (acme)  ",
             "  outstanding: invoice"},
            {"company closure", render_company_closure_review(company), "\n    ", ""},
            {"access user", render_access_user_text(user), "\n  keys    1\n    ", ""},
            {"settings write",
             access_write_answer(std::nullopt, WriteOutcome<api::HostingAccessMutationData>::sent(
                                                   testing::laid_out_context(), "Do it.", settings))
                 .text,
             "Do it.\n  status ", "  generation 12  revision 3"},
            {"grant write",
             access_grant_write_answer(WriteOutcome<api::HostingAccessGrantMutationData>::sent(
                                           testing::laid_out_context(), "Grant.", grant))
                 .text,
             "  revision 1  granted ", " (ann@acme.test)"},
            {"storage move", lines_of(render_storage_move_steps(files, database, "Queued.")),
             "  files: ", "\n  database: waiting\nQueued."},
            {"volume decision", lines_of(render_volume_migration_decision_lines(decision)),
             "digest sha256:d\n", ""},
        },
        kForged, kEscaped);
}

}  // namespace
}  // namespace platform_access_text_test
}  // namespace harbrix
