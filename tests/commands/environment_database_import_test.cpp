// `harbrix environment database-import` and `database-import-confirm`, against the fake API: the
// review is read first by both, a blocked import is refused before anything else, and the
// confirmation carries the review's recovery generation.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "environment_write_rows.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_database_import_test {
namespace {

using nlohmann::ordered_json;

// Both commands start by reading the same review with a GET on this path, and
// database-import-confirm may then POST to it. The review supplies the words of the description,
// the reason for a block and the generation that the POST must carry, so the read has to come
// first even for a dry run. The tests build one review body, vary its blocked reason and the
// flags, and compare the output and the order of requests. The %20 is the space in the backup
// argument "x 1", which the command must encode.
const std::string kImport = kEnvironment + "/database-exports/x%201/import/w-1";

// The recovery review it carries confirms with "sha256:4f1c" at generation -1.
std::string import_review(const std::optional<std::string>& blocked = std::nullopt) {
    // databaseName and quotaBytes are left out so that the tests can see how missing values are
    // shown. The inner list for tables becomes a JSON array, because its elements are plain
    // strings and not key and value pairs.
    ordered_json review = {
        {"applicationName", "Shop"},
        {"applicationUuid", "w-1"},
        {"backupBytes", 2048},
        {"destinationEngine", "mariadb"},
        {"destinationVersion", "11.4"},
        {"engineMatches", false},
        {"exportUuid", "e-9"},
        {"fitsQuota", true},
        {"recovery", ordered_json::parse(golden("application_recovery_review_answer.json"))},
        {"replaces", "every table of shop_wp"},
        {"sourceBytes", 1000},
        {"sourceEngine", "mysql"},
        {"sourceVersion", "8.0"},
        {"tableCount", 40},
        {"tables", {"a", "b"}},
        {"tablesTruncated", true}};
    // The member exists only when a reason is given; its absence is what makes an import
    // unblocked.
    if (blocked) review["blockedReason"] = *blocked;
    return review.dump();
}

// The size line uses sourceBytes (1000), not backupBytes (2048). The quota is absent and reads
// "unknown", while "fits" comes from fitsQuota and not from a comparison of the two. Differing
// engines are reported as not compatible but do not block the import.
const std::string kReviewHead =
    "  import into Shop\n  mysql 8.0 \u2192 mariadb 11.4: not compatible\n"
    "  1000 bytes against unknown of database storage: fits\n  40 table(s) (list truncated): a, b\n"
    "  every table of shop_wp\n";

// The backup is passed with its raw space, as a user would type it, so each run also checks the
// encoding in kImport.
std::vector<std::string> import_args(const FakeApi& api, const std::string& command,
                                     std::vector<std::string> tail) {
    return command_line(api, {"environment", command, "env-1", "x 1", "w-1"}, tail);
}

TEST(DatabaseImport, TheReviewIsAReadWhateverTheGateFlags) {
    FakeApi api;
    // One GET is queued for each flag and no POST at all: --confirm must not turn the review into
    // a write, and --dry-run must not suppress the read.
    api.expect("GET", kImport).times(3).respond_json(200, import_review());
    for (const char* flag : {"--dry-run", "--confirm", "--json"}) {
        auto run = run_harbrix(import_args(api, "database-import", {flag}));
        EXPECT_EQ(run.status, 0) << flag;
        if (std::string(flag) != "--json") {
            EXPECT_EQ(run.out, kReviewHead + "  confirm with --confirmation sha256:4f1c\n");
            continue;
        }
        auto json = ordered_json::parse(run.out);
        EXPECT_EQ(json["kind"], "database-import-review");
        std::vector<std::string> members;
        for (const auto& member : json["review"].items())
            members.push_back(member.key());
        // Comparing a list of keys fixes their order as well as their presence. The review sends
        // 16 members and 19 are printed; the three added ones are blockedReason, databaseName and
        // quotaBytes, each checked for null below.
        EXPECT_EQ(members, (std::vector<std::string>{
                               "applicationName", "applicationUuid", "backupBytes", "blockedReason",
                               "databaseName", "destinationEngine", "destinationVersion",
                               "engineMatches", "exportUuid", "fitsQuota", "quotaBytes", "recovery",
                               "replaces", "sourceBytes", "sourceEngine", "sourceVersion",
                               "tableCount", "tables", "tablesTruncated"}));
        EXPECT_TRUE(json["review"]["blockedReason"].is_null());
        EXPECT_TRUE(json["review"]["databaseName"].is_null());
        EXPECT_TRUE(json["review"]["quotaBytes"].is_null());
        EXPECT_EQ(json["review"]["recovery"]["inventoryDigest"], "sha256:4f1c");
    }

    // A block replaces the line that says how to confirm, so no digest is offered. The exit status
    // stays 0, because reading a blocked review is not a failure.
    api.expect("GET", kImport).respond_json(200, import_review("Too large."));
    auto blocked = run_harbrix(import_args(api, "database-import", {}));
    EXPECT_EQ(blocked.status, 0);
    EXPECT_EQ(blocked.out, kReviewHead + "  BLOCKED: Too large.\n");

    // The body is the same valid review, so only the status differs. A 201 is not accepted for
    // this read and the command exits 2.
    api.expect("GET", kImport).respond_json(201, import_review());
    auto unreadable = run_harbrix(import_args(api, "database-import", {}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the import of backup x 1 with 201 and a body this client "
              "could not read\n");
}

TEST(DatabaseImportConfirm, BlockedBlankDryRunAndSent) {
    // The application name and the closing words come from the review, not from the arguments,
    // which is why even a dry run needs the GET.
    const std::string description = "Import backup x 1 into Shop: every table of shop_wp";
    const std::string recovery = golden("application_url_repair_recovery_answer.json");
    // The posts flag says whether a POST is queued and expected. The trace label below reads
    // tail[1], so a row must start with --confirmation and its value.
    struct Case {
        std::vector<std::string> tail;
        std::optional<std::string> blocked;
        bool posts;
        int status;
        std::string out;
        std::string err;
    };
    // The rows follow the order of the checks. The first two share the same arguments, a blank
    // confirmation, yet a block is reported before the missing confirmation. The value "d" is not
    // the review's digest and still passes the dry run, so the command does not compare the two
    // itself. Without --confirm or --dry-run the command exits 2 and sends nothing. The last row
    // shows that the confirmation is trimmed before it is sent.
    const Case cases[] = {
        {{"--confirmation", "  ", "--dry-run"},
         "Too large.",
         false,
         2,
         "",
         "harbrix: This import is blocked: Too large.\n"},
        {{"--confirmation", "  ", "--dry-run"},
         std::nullopt,
         false,
         2,
         "",
         "harbrix: database-import-confirm needs --confirmation.\n"},
        {{"--confirmation", "d", "--dry-run"},
         std::nullopt,
         false,
         0,
         "Would: " + description + "\nNothing was sent (--dry-run).\n",
         ""},
        {{"--confirmation", "d"},
         std::nullopt,
         false,
         2,
         "",
         "harbrix: " + description + kNothingSent},
        {{"--confirmation", " sha256:4f1c ", "--confirm"},
         std::nullopt,
         true,
         0,
         description + "\n  recovery 4a5b6c7d-0000-4000-8000-00000000abcd  Pending\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail[1] + (c.blocked ? " blocked" : ""));
        // A new fake for each row keeps the request log to that row's run, which the comparison of
        // methods below depends on.
        FakeApi api;
        api.expect("GET", kImport).respond_json(200, import_review(c.blocked));
        if (c.posts) {
            // The generation is taken from the recovery part of the review, and -1 must be passed
            // on unchanged rather than treated as missing or invalid.
            api.expect("POST", kImport)
                .body(R"({"confirmation":"sha256:4f1c","desiredGeneration":-1})")
                .respond_json(201, recovery);
        }
        auto run = run_harbrix(import_args(api, "database-import-confirm", c.tail));
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
        std::vector<std::string> methods;
        for (const RecordedRequest& request : api.requests())
            methods.push_back(request.method);
        // Rows refused locally have still read the review once. For the sent row the order
        // matters: the GET has to come before the POST whose body it fills.
        const std::vector<std::string> expected =
            c.posts ? std::vector<std::string>{"GET", "POST"} : std::vector<std::string>{"GET"};
        EXPECT_EQ(methods, expected);
    }

    FakeApi api;
    // Three reviews are queued for the three runs below: the dry run, the sent one and the one
    // with the wrong status.
    api.expect("GET", kImport).times(3).respond_json(200, import_review());
    auto dry =
        ordered_json::parse(run_harbrix(import_args(api, "database-import-confirm",
                                                    {"--json", "--confirmation", "d", "--dry-run"}))
                                .out);
    // Comparing the dumped text fixes the order of the members too. A dry outcome has no result
    // member, since no answer was received.
    EXPECT_EQ(dry.dump(),
              ordered_json({{"kind", "database-import-write"},
                            {"outcome", {{"sent", false}, {"description", description}}}})
                  .dump());
    // The confirmation "d" is sent although the review's digest is different; accepting or
    // refusing it is left to the API.
    api.expect("POST", kImport).respond_json(201, recovery);
    auto sent =
        ordered_json::parse(run_harbrix(import_args(api, "database-import-confirm",
                                                    {"--json", "--confirmation", "d", "--confirm"}))
                                .out);
    EXPECT_EQ(sent["outcome"]["sent"], true);
    EXPECT_EQ(sent["outcome"]["result"]["uuid"], "4a5b6c7d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(sent["outcome"]["result"].size(), 45u);
    // The POST is read only with a 201, while the review before it needs a 200. The same recovery
    // body under the other status is reported as unreadable.
    api.expect("POST", kImport).respond_json(200, recovery);
    EXPECT_EQ(run_harbrix(
                  import_args(api, "database-import-confirm", {"--confirmation", "d", "--confirm"}))
                  .err,
              "harbrix: the API answered the import of backup x 1 with 200 and a body this client "
              "could not read\n");
}

}  // namespace
}  // namespace environment_database_import_test
}  // namespace harbrix::testing
