// The environment's answers: the update request an environment write sends, the status block
// and its allocation lines, the runtime line, failure explanations, the small text helpers, the
// envelopes of environment writes, and a value with controls kept in its row on a terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "commands/common/failure_explanation.hpp"
#include "commands/environment/answer_text.hpp"
#include "commands/environment/database_text.hpp"
#include "commands/environment/domain_text.hpp"
#include "commands/environment/export_text.hpp"
#include "commands/environment/site_users_shared.hpp"
#include "commands/environment/status_text.hpp"
#include "commands/environment/update_request.hpp"
#include "commands/environment/write_outcomes.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"
#include "output/deletion_lock_text.hpp"
#include "output/resource_limits_text.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace environment_answers_test {
namespace {

// What a pipe gets of each line.
std::vector<std::string> piped_lines(const std::vector<Text>& lines) {
    // The order is kept and an empty list gives an empty vector, which is how a test can state
    // that nothing at all is rendered.
    std::vector<std::string> piped;
    for (const Text& line : lines) piped.push_back(testing::piped(line));
    return piped;
}

// Builds one workload whose uuid is derived from its name, so "web" becomes "uuid-web"; the
// runtime override test depends on that spelling. The parameters run request before limit, for CPU
// and then for memory.
api::HostingWorkloadData workload(std::string name, std::int64_t cpu_request, std::int64_t cpu_limit,
                                  std::int64_t memory_request = 512, std::int64_t memory_limit = 1024) {
    api::HostingWorkloadData item;
    item.name = std::move(name);
    // Reads item.name because the parameter has already been moved from on the line above.
    item.uuid = "uuid-" + item.name;
    item.type = "wordpress";
    item.replicas = 1;
    // The aggregate takes each limit before its request, the reverse of this function's
    // parameters. All four are 64-bit integers, so a swapped pair would still compile and would
    // only show up as wrong numbers in the tests.
    item.resources = {cpu_limit, cpu_request, memory_limit, memory_request};
    return item;
}

// The baseline that the tests alter: a ready environment whose applied generation equals its
// current one, 7. Tests change single members afterwards, so a new value here reaches the expected
// status blocks and requests below.
api::HostingEnvironmentData environment_with(std::vector<api::HostingWorkloadData> workloads) {
    api::HostingEnvironmentData environment;
    environment.uuid = "env-uuid";
    environment.name = "Shop";
    environment.slug = "shop";
    environment.namespace_ = "env-shop";
    environment.cluster.name = "fra-1";
    environment.desiredGeneration = 7;
    // Filled by position. The first value is the CPU limit and the fifth the storage limit, which
    // the restating test reads back as 3000 and 20480.
    environment.budget = {3000, 1500, 4096, 2048, 20480, 100};
    environment.workloads = std::move(workloads);
    environment.status = {.appliedGeneration = 7, .explanation = std::nullopt, .generation = 7,
                          .message = "", .observedAt = "2026-05-01T10:00:00Z", .status = "ready"};
    return environment;
}

// For inputs that must succeed. A failure is recorded with its message and a default request is
// returned, so a failed result is not dereferenced. Tests that expect a refusal call
// build_environment_update_request directly.
api::UpdateHostingEnvironmentRequest build(const api::HostingEnvironmentData& environment,
                                           std::optional<std::int64_t> cpu,
                                           std::optional<std::int64_t> memory,
                                           std::optional<RuntimeOverride> runtime = std::nullopt) {
    auto request = build_environment_update_request(environment, cpu, memory, runtime);
    EXPECT_TRUE(request) << request.failure().message;
    return request ? *request : api::UpdateHostingEnvironmentRequest{};
}

// The given number replaces the request, and the limit shifts by the same distance. From 250/1000,
// a given 500 is +250 and makes the limit 1250; a given 100 is -150 and makes it 850.
TEST(EnvironmentUpdateRequest, EachLimitMovesByAsMuchAsItsRequest) {
    struct Case {
        std::int64_t request, limit, given, want_request, want_limit;
    };
    // The last case starts with a limit below its request, 300/200. The distance of +100 still
    // applies as it is and gives 400/300; the limit is not raised to meet the request.
    for (const Case& c : {Case{250, 1000, 500, 500, 1250}, Case{250, 1000, 100, 100, 850},
                          Case{300, 300, 400, 400, 400}, Case{300, 200, 400, 400, 300}}) {
        auto request = build(environment_with({workload("web", c.request, c.limit)}), c.given, std::nullopt);
        // An assertion rather than an expectation, because the next line indexes the list.
        ASSERT_EQ(request.workloads.size(), 1u);
        const auto& resources = request.workloads[0].resources;
        EXPECT_EQ(resources.cpuRequestMillicores, c.want_request) << c.request << "/" << c.limit;
        EXPECT_EQ(resources.cpuLimitMillicores, c.want_limit) << c.request << "/" << c.limit;
        // No memory was given, so both memory numbers must keep the helper's defaults whatever
        // happens to the CPU.
        EXPECT_EQ(resources.memoryRequestMib, 512);
        EXPECT_EQ(resources.memoryLimitMib, 1024);
    }
    // The other way round: memory alone moves. The new request of 1024 is above the old limit of
    // 768, but the limit travels the same 512 and ends at 1280, while the CPU pair stays as it
    // was.
    auto memory_only = build(environment_with({workload("web", 250, 1000, 512, 768)}), std::nullopt, 1024);
    EXPECT_EQ(memory_only.workloads[0].resources.cpuRequestMillicores, 250);
    EXPECT_EQ(memory_only.workloads[0].resources.cpuLimitMillicores, 1000);
    EXPECT_EQ(memory_only.workloads[0].resources.memoryRequestMib, 1024);
    EXPECT_EQ(memory_only.workloads[0].resources.memoryLimitMib, 1280);
}

// With neither CPU nor memory given, the request must still carry the generation, budget, volumes
// and workloads. The test also separates three states of a member: a value, an explicit null, and
// absent.
TEST(EnvironmentUpdateRequest, WithoutAChangeTheRequestRestatesTheEnvironment) {
    auto environment = environment_with({workload("web", 250, 1000), workload("cache", 100, 100)});
    // Set on the first workload only, so that the second one shows what an unset web server turns
    // into.
    environment.workloads[0].webServer = "nginx";
    environment.workloads[0].tuning.overrides.phpMemoryLimitMib = 256;
    environment.workloads[0].tuning.overrides.reset = true;
    environment.volumes.push_back({});
    environment.volumes[0].name = "files";
    environment.volumes[0].type = "application-files";
    environment.volumes[0].sizeMib = 10240;

    auto request = build(environment, std::nullopt, std::nullopt);
    // The generation comes from the environment's desiredGeneration.
    EXPECT_EQ(request.desiredGeneration, 7);
    EXPECT_EQ(request.budget.cpuLimitMillicores, 3000);
    EXPECT_EQ(request.budget.storageLimitMib, 20480);
    // Absent is different from null here: the member is left out of the request instead of being
    // sent with an empty value.
    EXPECT_TRUE(request.budget.toolsCpuLimitMillicores.absent());
    EXPECT_FALSE(request.certificateIssuer.has_value());
    ASSERT_EQ(request.volumes.size(), 1u);
    EXPECT_EQ(request.volumes[0].name, "files");
    EXPECT_EQ(request.volumes[0].sizeMib, 10240);
    ASSERT_EQ(request.workloads.size(), 2u);
    const auto& web = request.workloads[0];
    EXPECT_EQ(web.webServer, json::Tristate<std::string>("nginx"));
    // The cache workload has no web server, and that is restated as an explicit null, unlike the
    // runtime version below, which is left out.
    EXPECT_TRUE(request.workloads[1].webServer.is_null());
    EXPECT_TRUE(web.runtimeVersion.absent());
    ASSERT_TRUE(web.tuning.has_value());
    EXPECT_EQ(web.tuning->phpMemoryLimitMib, json::Tristate<std::int64_t>(256));
    // An override that was not set is sent as null beside the one that was, 256 for the memory
    // limit.
    EXPECT_TRUE(web.tuning->phpMaxChildren.is_null());
    EXPECT_EQ(web.tuning->reset, std::optional<bool>(true));
    // An unset reset is left out rather than sent as null.
    EXPECT_FALSE(request.workloads[1].tuning->reset.has_value());

    // Numbers given to an environment without workloads have nothing to move. That is not a
    // failure: the request is built with empty lists and the same generation.
    auto empty = build(environment_with({}), 100, 100);
    EXPECT_TRUE(empty.workloads.empty());
    EXPECT_TRUE(empty.volumes.empty());
    EXPECT_EQ(empty.desiredGeneration, 7);
}

// The override is matched by workload uuid. Other workloads keep the version absent, so the
// request says nothing about their runtime.
TEST(EnvironmentUpdateRequest, ARuntimeOverrideReachesOnlyItsWorkload) {
    auto environment = environment_with({workload("web", 250, 1000), workload("cache", 100, 100)});
    auto moved = build(environment, std::nullopt, std::nullopt, RuntimeOverride{"uuid-web", "8.3"});
    EXPECT_EQ(moved.workloads[0].runtimeVersion, json::Tristate<std::string>("8.3"));
    EXPECT_TRUE(moved.workloads[1].runtimeVersion.absent());
    // The comparison is case-sensitive. An override that matches no workload is no failure either;
    // build() would report one, and the request simply carries no version.
    auto unmatched = build(environment, std::nullopt, std::nullopt, RuntimeOverride{"UUID-WEB", "8.3"});
    EXPECT_TRUE(unmatched.workloads[0].runtimeVersion.absent());
}

// Both steps of the sum are checked: the distance from old to new request, and the limit plus that
// distance. In the last case the distance is 5 minus the smallest 64-bit number, which is already
// too large before any limit is touched.
TEST(EnvironmentUpdateRequest, ASumBeyond64BitsIsRefusedNamingTheMember) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    // The distance is 20 - (-10) = 30, which fits, but max - 20 + 30 lies 10 past the largest
    // value. So it is the addition to the limit that gets refused, and the message names
    // memoryLimitMib.
    auto too_far = build_environment_update_request(
        environment_with({workload("web", 0, 0, -10, max - 20)}), std::nullopt, 20);
    ASSERT_FALSE(too_far);
    EXPECT_EQ(too_far.failure().message,
              "Environment env-uuid could not be described as an update: the memoryLimitMib of workload "
              "web would leave the range of a 64-bit number");
    EXPECT_EQ(too_far.failure().exit_kind, ExitKind::Unusable);
    // The distance itself may not fit either.
    EXPECT_FALSE(build_environment_update_request(
        environment_with({workload("web", std::numeric_limits<std::int64_t>::min(), 1)}), 5, std::nullopt));
}

// One environment is changed step by step, so each part inherits what the earlier parts set; the
// missing observedAt, for example, stays missing to the end.
TEST(EnvironmentStatus, BlockLinesFollowTheStatusWord) {
    auto environment = environment_with({});
    const std::string head =
        "Shop (shop)\n  uuid       env-uuid\n  namespace  env-shop\n  cluster    fra-1\n";
    environment.status.status = "failed";
    // The spaces around the message must be gone from the rendered line, which expects the text
    // trimmed.
    environment.status.message = "  image pull failed ";
    environment.status.observedAt.reset();
    EXPECT_EQ(render_environment_status(environment),
              head +
                  "  status     failed  generation 7 applied 7\n"
                  "  Recorded reason (the platform's record): image pull failed\n"
                  "  observed   never\n"
                  "  reconciled none retained");

    // The status word is compared exactly. "Failed" is printed as given but does not count as
    // "failed", so the reason line disappears although the message is still set.
    environment.status.status = "Failed";
    // The members are generation, time and status in that order, while the line prints the status
    // first.
    environment.lastReconcile = api::HostingLastReconcileData{6, "2026-04-30T09:00:00Z", "succeeded"};
    EXPECT_EQ(render_environment_status(environment),
              head +
                  "  status     Failed  generation 7 applied 7\n"
                  "  observed   never\n"
                  "  reconciled succeeded generation 6 at 2026-04-30T09:00:00Z");

    // While applying, a message that begins with "Retrying after:" brings two additional lines,
    // placed between the status and the observed line. The searched text spans its neighbours to
    // pin that place.
    environment.status.status = "applying";
    environment.status.message = "Retrying after: quota";
    EXPECT_NE(testing::piped(render_environment_status(environment))
                  .find("generation 7 applied 7\n  Still applying; the platform is retrying.\n"
                        "  Platform's record: Retrying after: quota\n  observed"),
              std::string::npos);
    // Another message during applying adds no line at all, so the observed line follows the status
    // line directly.
    environment.status.message = "Rolling out";
    EXPECT_NE(testing::piped(render_environment_status(environment)).find("applied 7\n  observed   never"),
              std::string::npos);
}

TEST(EnvironmentStatus, AllocationLinesEndTheBlockWithRoundedPercentages) {
    auto environment = environment_with({});
    // Filled by position: the application count, then for CPU the committed ratio, ceiling, limits
    // and requests, then the same four for memory. The rendered line puts requests before limits.
    environment.allocationSummary =
        api::HostingAllocationSummaryData{2, 0.125, 4000, 2000, 1000, 0.375, 8192, 4096, 2048};
    const std::string block = testing::piped(render_environment_status(environment));
    // Taking everything from "  commits" to the end proves that these two lines close the block.
    // If the text were missing, substr would throw and the test would fail.
    EXPECT_EQ(block.substr(block.find("  commits")),
              "  commits            2 application(s), requests 1000m / 2048Mi, limits 2000m / 4096Mi\n"
              "  sharing ceiling    CPU 4000m at 13% \u00b7 memory 8192Mi at 38%");

    struct Case {
        double ratio;
        std::int64_t percent;
    };
    // An object of the limits type, used just to shorten the calls to max() and min() below.
    const auto limits = std::numeric_limits<std::int64_t>();
    // Halves round away from zero: 0.125 is exactly 12.5 percent and gives 13, and its negative
    // gives -13. Not-a-number becomes 0, and results beyond 64 bits, infinity included, stop at
    // the nearest end of the range instead of overflowing in the conversion.
    for (const Case& c : {Case{0.125, 13}, Case{0.375, 38}, Case{-0.125, -13}, Case{1.0, 100},
                          Case{std::nan(""), 0}, Case{1e300, limits.max()}, Case{-1e300, limits.min()},
                          Case{std::numeric_limits<double>::infinity(), limits.max()}}) {
        EXPECT_EQ(committed_percentage(c.ratio), c.percent) << c.ratio;
    }
}

// Two versions are named only when both are known and differ. Equal versions, or one alone, give
// the short form. The suffix is appended to any line that exists, but with no version there is no
// line and the suffix is dropped too.
TEST(EnvironmentStatus, RuntimeLineFormsAndTheWriteOutcomeText) {
    using V = std::optional<std::string>;
    EXPECT_EQ(render_runtime_line(V("8.2"), V("8.3"), " (unchanged)"), "  runtime 8.2 requested, 8.3 serving (unchanged)");
    EXPECT_EQ(render_runtime_line(V("8.3"), V("8.3"), ""), "  runtime 8.3");
    EXPECT_EQ(render_runtime_line(V("8.3"), std::nullopt, "!"), "  runtime 8.3!");
    EXPECT_EQ(render_runtime_line(std::nullopt, V("8.1"), "!"), "  runtime 8.1!");
    EXPECT_EQ(render_runtime_line(std::nullopt, std::nullopt, "!"), "");

    // A dry run holds just a description, which may span lines; the prefix goes before its first
    // line and the closing note after its last.
    EXPECT_EQ(render_environment_write_outcome(
                  WriteOutcome<api::HostingEnvironmentData>::dry_run("Create Shop:\n  web 250m")),
              "Would: Create Shop:\n  web 250m\nNothing was sent (--dry-run).");
    // A sent write shows its description and then the same block the status renderer gives, so the
    // expectation is built from that renderer and not from a second copy of the text.
    EXPECT_EQ(render_environment_write_outcome(WriteOutcome<api::HostingEnvironmentData>::sent(
                  testing::laid_out_context(), "Scale Shop.", environment_with({}))),
              "Scale Shop.\n" + testing::piped(render_environment_status(environment_with({}))));
}

// A value the API gave that holds a carriage return and a line feed stays in its row on a
// terminal, its controls shown as escapes, in a listing, a detail and a write outcome alike; a
// pipe gets it byte for byte. Each renderer is shown once with a plain "x" where the value goes,
// so the forged text must take as many rows as the plain one.
TEST(EnvironmentAnswerText, AValueWithControlsStaysInItsRowOnATerminal) {
    // Holds a real carriage return and line feed; kEscaped below holds the same text with each
    // control written as a backslash and a letter.
    constexpr std::string_view kForged = "x\r\nFORGED row";
    constexpr std::string_view kEscaped = "x\\r\\nFORGED row";
    struct Case {
        const char* renderer;
        std::function<Text(const std::string&)> render;
    };
    // Each case puts the value into one member that its renderer prints and fills just enough of
    // the rest. A new renderer of API text can be covered by adding a case here.
    const std::vector<Case> cases{
        {"redirect listing",
         [](const std::string& value) {
             api::HostingDomainRedirectPageData page;
             page.redirects.emplace_back();
             page.redirects[0].sourceHostname = "old.example";
             page.redirects[0].target = value;
             return render_redirect_lines(page);
         }},
        {"site-user listing",
         [](const std::string& value) {
             api::HostingSiteIdentityAssignmentPageData list;
             list.items.emplace_back();
             list.items[0].email = "ana@example.com";
             list.items[0].providerSyncMessage = value;
             // The total is set to agree with the single item in the list.
             list.meta.total = 1;
             return render_site_users(list);
         }},
        {"export listing",
         [](const std::string& value) {
             api::HostingDatabaseExportPageData page;
             page.exports.emplace_back();
             page.exports[0].scopeLabel = value;
             return render_database_exports(page);
         }},
        {"environment detail",
         [](const std::string& value) {
             auto environment = environment_with({});
             environment.status.status = "applying";
             // The prefix is needed for the value to appear: as the block test shows, an applying
             // environment does not print every message.
             environment.status.message = "Retrying after: " + value;
             return render_environment_status(environment);
         }},
        {"database detail",
         [](const std::string& value) {
             api::HostingDatabaseData database;
             database.databaseName = "orders";
             database.server = value;
             return render_database_lines(database);
         }},
        {"domain row, padded",
         [](const std::string& value) {
             api::HostingDomainData domain;
             domain.hostname = value;
             domain.statusName = "Ready";
             return render_domain_status(domain);
         }},
        {"environment write outcome",
         [](const std::string& value) {
             auto environment = environment_with({});
             // The cluster name has a line of its own in the status block, which a sent outcome
             // includes.
             environment.cluster.name = value;
             return render_environment_write_outcome(
                 WriteOutcome<api::HostingEnvironmentData>::sent(testing::laid_out_context(),
                                                                 "Scale Shop.", environment));
         }},
        {"database write outcome",
         [](const std::string& value) {
             api::HostingDatabaseData database;
             database.databaseName = "orders";
             database.userName = value;
             return render_database_record(WriteOutcome<api::HostingDatabaseData>::sent(
                 testing::laid_out_context(), "Create it.", database));
         }},
    };
    // Counts line feeds plus one, so text without a final line feed still counts its last row.
    const auto rows = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        const Text plain = c.render("x");
        const Text forged = c.render(std::string(kForged));
        const std::string terminal = testing::on_terminal(forged);
        // Compared with the plain rendering rather than a fixed number, because the renderers
        // differ in how many rows they produce.
        EXPECT_EQ(rows(terminal), rows(testing::on_terminal(plain)));
        // Equal row counts alone would also hold if the controls were simply dropped; this
        // requires the escapes to be visible.
        EXPECT_NE(terminal.find(kEscaped), std::string::npos) << terminal;
        EXPECT_EQ(terminal.find("\nFORGED"), std::string::npos) << terminal;
        EXPECT_EQ(terminal.find('\r'), std::string::npos) << terminal;
        EXPECT_NE(testing::piped(forged).find(kForged), std::string::npos);
        // In a pipe the line feed is kept, so the forged value takes exactly one more row than
        // "x". The carriage return adds none to this count.
        EXPECT_EQ(rows(testing::piped(forged)), rows(testing::piped(plain)) + 1);
    }
}

// A not-a-number ratio has no JSON form and must come out as null, while the finite ratio beside
// it is kept.
TEST(EnvironmentJson, AbsentMembersAreNullEmptyListsStayAndNonFiniteRatiosAreNull) {
    auto environment = environment_with({});
    environment.allocationSummary =
        api::HostingAllocationSummaryData{1, std::nan(""), 1, 1, 1, 2.0, 1, 1, 1};
    const Json value = json::to_json_value(environment);
    // Counts the top-level members, unset ones included. Adding a member to the environment's
    // JSON, or leaving out an unset one, changes this number.
    EXPECT_EQ(value.size(), 31u);
    EXPECT_TRUE(value["allocationSummary"]["cpuCommittedRatio"].is_null());
    // Checked as text because a whole ratio must keep its decimal point; a numeric comparison
    // could not tell 2.0 from 2.
    EXPECT_EQ(value["allocationSummary"]["memoryCommittedRatio"].dump(), "2.0");
    for (const char* member : {"lastReconcile", "purchasePeriod", "createdAt", "redisPort"}) {
        EXPECT_TRUE(value[member].is_null()) << member;
    }
    for (const char* member : {"workloads", "volumes", "databases", "tools", "toolSelection",
                               "requiredComponents", "serviceIncidents"}) {
        // A list without entries is an empty array and not null, so a reader can loop over it
        // without a check.
        EXPECT_EQ(value[member], Json::array()) << member;
    }
    // Comparing the dumped text fixes the order of the members as well as their values, with the
    // unset explanation as null.
    EXPECT_EQ(value["status"].dump(),
              R"({"appliedGeneration":7,"explanation":null,"generation":7,"message":"",)"
              R"("observedAt":"2026-05-01T10:00:00Z","status":"ready"})");
}

TEST(FailureExplanation, ExplanationReasonStageAndReference) {
    api::HostingFailureExplanationData explanation;
    // The enumerator's underscore appears as a hyphen in the rendered line, "build-timeout".
    explanation.cause = api::HostingFailureExplanationCause::build_timeout;
    // An empty message still gives its "Why:" line with nothing after it, whereas the blank next
    // action below gives no line.
    explanation.message = "";
    explanation.nextAction = "   ";
    explanation.owner = api::HostingFailureExplanationOwner::platform;
    explanation.retryable = true;
    // The view refers to the explanation by pointer, so the explanation has to outlive the
    // rendering. With one present, the trimmed reason moves near the end under "Platform's
    // record".
    FailureExplanationView view{.reason = " disk full ", .failed_at = "build", .reference = "ref-9",
                                .explanation = &explanation};
    EXPECT_EQ(piped_lines(render_failure_explanation(view)),
              (std::vector<std::string>{"  Why: ", "  Cause: build-timeout",
                                        "  Who acts next: the platform \u2014 this is ours to fix",
                                        "  Retry: a retry can succeed", "  Failed at: build",
                                        "  Platform's record: disk full", "  Reference to quote to support: ref-9"}));

    // Members that are blank after trimming count as missing, so nothing is rendered.
    EXPECT_EQ(piped_lines(render_failure_explanation({.reason = "  ", .failed_at = " ", .reference = std::nullopt})),
              std::vector<std::string>{});
    // Without an explanation the same reason gets the other label, "Recorded reason".
    EXPECT_EQ(piped_lines(render_failure_explanation({.reason = "oops"})),
              std::vector<std::string>{"  Recorded reason (the platform's record): oops"});
}

// When the lock is on, its line adds the date and the name as far as they are known. When it is
// off, both are left out even though they are passed in.
TEST(EnvironmentAnswerText, DeletionLockResourcesAndSizes) {
    using T = std::optional<std::string>;
    EXPECT_EQ(render_deletion_lock_line(true, "environment e1", T("2026-05-01"), T("ana"), "Held."),
              "  deletion lock ON for environment e1 \u2014 armed 2026-05-01 by ana\n  Held.");
    EXPECT_EQ(render_deletion_lock_line(true, "environment e1", T("2026-05-01"), std::nullopt, "Held."),
              "  deletion lock ON for environment e1 \u2014 armed 2026-05-01\n  Held.");
    EXPECT_EQ(render_deletion_lock_line(false, "environment e1", T("2026-05-01"), T("ana"), "Free."),
              "  deletion lock OFF for environment e1\n  Free.");
    EXPECT_EQ(render_resource_requests_and_limits(250, 1000, 512, 1024),
              "cpu 250m request / 1000m limit  mem 512MiB request / 1024MiB limit");

    struct Case {
        std::optional<std::int64_t> bytes;
        const char* text;
    };
    // An unknown size is worded differently from a size of 0. The unit follows the byte count
    // before rounding: one byte under a GiB stays in MiB and rounds up to 1024. The last case is
    // 2.5 MiB and prints as 2.
    for (const Case& c : {Case{std::nullopt, "not measured"}, Case{0, "0 MiB"},
                          Case{(1LL << 30) - 1, "1024 MiB"}, Case{1LL << 30, "1.0 GiB"},
                          Case{3LL << 29, "1.5 GiB"}, Case{5LL << 19, "2 MiB"}}) {
        EXPECT_EQ(format_measured_size(c.bytes), c.text);
    }
}

TEST(EnvironmentAnswerText, RuntimeVersionLinesAndSecretSelections) {
    // The first type has an offered version whose note is not shown, and a withdrawn one without a
    // note, which gets "no image". The second has no versions and gives just its heading; the
    // third shows its own reason.
    std::vector<api::HostingRuntimeVersionsData> types{
        {"8.3", "wordpress", {{"PHP 8.3", true, "still rolling out", "8.3"}, {"PHP 7.4", false, std::nullopt, "7.4"}}},
        {"20", "node", {}},
        {"3.3", "ruby", {{"Ruby 3.1", false, "retired", "3.1"}}}};
    // The cursor carries the position from call to call. Each call gives one heading or one
    // version line, and nothing once the list is used up.
    RuntimeVersionChoiceCursor cursor;
    std::vector<std::string> lines;
    while (auto line = next_runtime_version_choice_lines(types, cursor)) lines.push_back(testing::piped(*line));
    EXPECT_EQ(lines, (std::vector<std::string>{"  wordpress  default 8.3", "    8.3  PHP 8.3  offered",
                                               "    7.4  PHP 7.4  not offered: no image", "  node  default 20",
                                               "  ruby  default 3.3", "    3.1  Ruby 3.1  not offered: retired"}));
    // Asking again after the end must keep giving nothing instead of starting over.
    EXPECT_FALSE(next_runtime_version_choice_lines(types, cursor));

    auto secret = [](std::string name, bool is_set, bool generated, bool required) {
        api::HostingConfigurationSecretStatusData status;
        status.name = std::move(name);
        status.isSet = is_set;
        status.willGenerateOnApply = generated;
        status.required = required;
        return status;
    };
    // The five cover the combinations that matter: A and D are unset and not generated, C is unset
    // but will be generated, B is set, and E is both set and marked for generation.
    std::vector<api::HostingConfigurationSecretStatusData> secrets{
        secret("A", false, false, true), secret("B", true, false, true), secret("C", false, true, false),
        secret("D", false, false, false), secret("E", true, true, false)};
    // Takes either of the two functions and calls it until it gives nothing. They share a shape:
    // the list and a position that the call moves forward.
    auto collect = [&](auto next) {
        std::vector<std::string> names;
        std::size_t position = 0;
        while (auto name = next(secrets, position)) names.emplace_back(*name);
        return names;
    };
    // A is required and D is not, yet both are listed, so the required flag plays no part here. C
    // is left out because it will be generated.
    EXPECT_EQ(collect(next_unset_secret_name), (std::vector<std::string>{"A", "D"}));
    // E is missing because a secret that is already set is not reported as one to be generated.
    EXPECT_EQ(collect(next_generated_secret_name), (std::vector<std::string>{"C"}));
}

// In JSON an outcome is wrapped with a kind naming the write; in text the kind is not printed.
TEST(EnvironmentWriteOutcomes, RedirectAndRotationEnvelopesCarryTheirKind) {
    api::HostingDomainRedirectPageData page;
    page.environmentUuid = "env-uuid";
    testing::TestContext json_run;
    ASSERT_TRUE(
        print_redirect_write_outcome(json_run.context(), OutputMode::Json,
                                     WriteOutcome<api::HostingDomainRedirectPageData>::sent(
                                         testing::laid_out_context(), "Redirect a.", page)));
    // The exact text pins the member order, the two-space indentation and the final line feed.
    EXPECT_EQ(json_run.out(),
              "{\n  \"kind\": \"domain-write\",\n  \"outcome\": {\n    \"sent\": true,\n    \"description\": "
              "\"Redirect a.\",\n    \"result\": {\n      \"canManage\": false,\n      \"environmentUuid\": "
              "\"env-uuid\",\n      \"redirects\": []\n    }\n  }\n}\n");
    testing::TestContext text_run;
    ASSERT_TRUE(
        print_redirect_write_outcome(text_run.context(), OutputMode::Text,
                                     WriteOutcome<api::HostingDomainRedirectPageData>::sent(
                                         testing::laid_out_context(), "Redirect a.", page)));
    // The redirect outcome in text ends with "Done." and does not list the page it received.
    EXPECT_EQ(text_run.out(), "Redirect a.\nDone.\n");

    api::HostingCredentialRotationData rotation;
    rotation.message = "Rotation queued.";
    testing::TestContext rotation_run;
    // The kind is chosen by the caller here, since several rotations share this function.
    ASSERT_TRUE(print_credential_rotation_write_outcome(
        rotation_run.context(), OutputMode::Text, "redis-password-write",
        WriteOutcome<api::HostingCredentialRotationData>::sent(
            testing::laid_out_context(), "Rotate the Redis password.", rotation)));
    // The message from the API's answer takes the place that "Done." has for redirects.
    EXPECT_EQ(rotation_run.out(), "Rotate the Redis password.\nRotation queued.\n");
    testing::TestContext rotation_json;
    ASSERT_TRUE(print_credential_rotation_write_outcome(
        rotation_json.context(), OutputMode::Json, "tool-credentials-write",
        WriteOutcome<api::HostingCredentialRotationData>::dry_run("Rotate.")));
    // A dry run has no result member at all, rather than a null one, and reports sent as false.
    EXPECT_EQ(rotation_json.out(),
              "{\n  \"kind\": \"tool-credentials-write\",\n  \"outcome\": {\n    \"sent\": false,\n"
              "    \"description\": \"Rotate.\"\n  }\n}\n");

    // The readiness is added after the existing members, which keep their order and values.
    Json with_readiness = add_readiness_json(Json{{"sent", true}, {"description", "d"}, {"result", 1}}, Json{{"x", 2}});
    EXPECT_EQ(with_readiness.dump(), R"({"sent":true,"description":"d","result":1,"readiness":{"x":2}})");
}

}  // namespace
}  // namespace environment_answers_test
}  // namespace harbrix
