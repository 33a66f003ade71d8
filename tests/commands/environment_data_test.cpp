// `harbrix environment databases`, `database-show`, `database-reveal`, the service reviews and
// `retention`, against the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_data_test {
namespace {

using nlohmann::ordered_json;

// Each test starts a FakeApi, queues the answers it should give, runs the real command line
// through run_harbrix and compares the printed text, error text, exit status or JSON. An answer
// has to be queued before the run that needs it, and one path is often queued again later with a
// different body. The bodies often leave out optional members, because the commands must print a
// fixed word in text and null in JSON for what is absent. Most of these commands only read; the
// password reveal is the one that posts, so its test also checks that nothing is sent without
// confirmation.
TEST(EnvironmentDatabases, ListShowsEachDatabaseAndItsApplication) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/databases").respond_json(200, golden("database_page_answer.json"));
    auto run = run_harbrix(args(api, {"environment", "databases", "env-1"}));
    // The inner find ends the header line and the outer one ends the first row, so exactly two
    // lines are compared. The expected count is the number of newlines less one for the header: a
    // header and three rows hold four newlines and must read "Databases (3)". This also proves one
    // line per database without fixing the size of the golden page.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
              "Databases (" + std::to_string(std::count(run.out.begin(), run.out.end(), '\n') - 1) +
                  "):  can manage: true\n  shop_wp  Shop\n");
    EXPECT_NE(run.out.find("  no application"), std::string::npos) << run.out;

    // An empty list replaces the header as well, so the canManage value is not printed at all.
    api.expect("GET", kEnvironment + "/databases")
        .respond_json(200, R"({"canManage":false,"databases":[],"environmentUuid":"env-1"})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "databases", "env-1"})).out, "No databases attached.\n");
}

TEST(EnvironmentDatabases, ShowWordsTheApplicationAndTheTool) {
    FakeApi api;
    // The object is left open here and closed after extra, so extra must be empty or begin with a
    // comma. toolPermitted stays false in each answer built this way.
    auto access = [](const std::string& extra) {
        return R"({"canReveal":false,"databaseName":"shop","databaseUuid":"db-1","host":"db.internal","port":3306,)"
               R"("server":"mariadb-1","toolPermitted":false,"userName":"shop_user")" +
               extra + "}";
    };
    // A tool address is recorded but not permitted, so the text says so and does not print the
    // address.
    api.expect("GET", kEnvironment + "/databases/db-1").respond_json(200, access(R"(,"application":"Shop","toolUrl":"https://t")"));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database-show", "env-1", "db-1"})).out,
              "shop (Shop)\n  connect  db.internal:3306  user shop_user  on mariadb-1\n"
              "  tool     recorded, but this account may not open it\n  can reveal the password: false\n");
    api.expect("GET", kEnvironment + "/databases/db-1")
        .respond_json(200, access(R"(,"application":"Shop","workloadUuid":"w-1")"));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "database-show", "env-1", "db-1"})).out);
    EXPECT_EQ(json["kind"], "database");
    // The body has ten members: eight from the helper plus application and workloadUuid. The
    // eleventh is toolUrl, which the JSON adds as null so that its shape does not depend on what
    // the API left out.
    EXPECT_EQ(json["database"].size(), 11u);
    EXPECT_TRUE(json["database"]["toolUrl"].is_null());

    // The error names both the database and the environment with the status. The message in the
    // API's own body is not repeated.
    api.expect("GET", kEnvironment + "/databases/db-2").respond_json(404, R"({"message":"Missing."})");
    auto missing = run_harbrix(args(api, {"environment", "database-show", "env-1", "db-2"}));
    EXPECT_EQ(missing.err, "harbrix: the API refused database db-2 in environment env-1 with 404\n");
}

TEST(EnvironmentDatabaseReveal, PrintsThePasswordOnceAndOnlyWhenConfirmed) {
    FakeApi api;
    const std::string description =
        "Return this database's password once.\n  The API records the reveal as its own audited action; the value "
        "is printed here and not stored.";
    // Without --confirm the command exits 2. With both flags, in the next run, --dry-run wins over
    // --confirm and only the description is printed.
    auto unconfirmed = run_harbrix(args(api, {"environment", "database-reveal", "env-1", "db-1"}));
    EXPECT_EQ(unconfirmed.status, 2);
    auto dry = run_harbrix(args(api, {"environment", "database-reveal", "env-1", "db-1", "--dry-run", "--confirm"}));
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // This must come before the confirmed runs, since it relies on the request log still being
    // empty after the two runs above.
    EXPECT_TRUE(api.requests().empty());

    // The reveal is a POST without a body, hence the zero content length. It is answered twice,
    // once for the text run and once for the JSON run.
    api.expect("POST", kEnvironment + "/databases/db-1/reveal")
        .header("content-length", "0")
        .times(2)
        .respond_json(200, R"({"databaseName":"shop","databaseUuid":"db-1","notice":"Recorded.","password":"s3cret",)"
                           R"("userName":"shop_user"})");
    auto text = run_harbrix(args(api, {"environment", "database-reveal", "env-1", "db-1", "--confirm"}));
    EXPECT_EQ(text.out, description + "\n  shop_user: s3cret\n  Recorded.\n  This is the only time it is shown.\n");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "environment", "database-reveal", "env-1", "db-1", "--confirm"})).out);
    EXPECT_EQ(json["kind"], "write");
    EXPECT_EQ(json["outcome"]["result"]["password"], "s3cret");
    // The answer has no tls member, and the JSON result still carries it as null.
    EXPECT_TRUE(json["outcome"]["result"]["tls"].is_null());

    api.expect("POST", kEnvironment + "/databases/db-1/reveal").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"environment", "database-reveal", "env-1", "db-1", "--confirm"}));
    EXPECT_EQ(refused.err, "harbrix: the API refused the password of database db-1 with 403\n");
}

// The closing brace is missing on purpose: the bodies that embed this supply it themselves. Using
// it alone gives invalid JSON.
const std::string kResources =
    R"({"cpuLimitMillicores":500,"cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256)";

// The after figures are the purchase plus this allocation, which is why fits is false: CPU
// requests are 1000 + 250 = 1250 against 1000 bought, and memory limits 2048 + 512 = 2560 against
// 2048. As with the other builders, extra must begin with a comma when it isn't empty.
std::string addition(const std::string& extra) {
    return R"({"after":{"cpuLimitMillicores":2500,"cpuRequestMillicores":1250,"memoryLimitMib":2560,)"
           R"("memoryRequestMib":1280,"storageMib":100},"allocation":)" +
           kResources +
           R"(},"claimNames":[],"desiredGeneration":4,"environmentUuid":"env-1","fits":false,"name":"cache",)"
           R"("purchase":{"cpuLimitMillicores":2000,"cpuRequestMillicores":1000,"memoryLimitMib":2048,)"
           R"("memoryRequestMib":1024,"storageLimitMib":10240},"restart":"nothing restarts","type":"redis")" +
           extra + "}";
}

TEST(EnvironmentServiceReviews, AdditionQueryFormsAndText) {
    FakeApi api;
    // A name of only spaces counts as not given, so the query must be empty rather than carry a
    // blank name. Each pair in the text is request then limit. The last line follows blockedReason
    // and not fits, so a service that does not fit can still read "not refused".
    api.expect("GET", kEnvironment + "/services/redis/addition").query("").respond_json(200, addition(""));
    auto bare = run_harbrix(args(api, {"environment", "service-add-review", "env-1", "redis", "--name", "   "}));
    EXPECT_EQ(bare.out,
              "  cache (redis)  does NOT fit the purchase\n"
              "  reserves cpu 250m/500m  mem 256MiB/512MiB\n"
              "  after    cpu 1250m/2500m  mem 1280MiB/2560MiB\n"
              "  purchase cpu 1000m/2000m  mem 1024MiB/2048MiB\n"
              "  restart  nothing restarts\n"
              "  not refused\n");
    api.expect("GET", kEnvironment + "/services/redis/addition").query("replicas=2").respond_json(200, addition(""));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "service-add-review", "env-1", "redis", "--replicas", "2"})).status, 0);
    // The name is trimmed before it is encoded, its inner space becomes a plus sign, and name
    // comes before replicas.
    api.expect("GET", kEnvironment + "/services/redis/addition")
        .query("name=my+cache&replicas=3")
        .respond_json(200, addition(R"(,"blockedReason":"over budget")"));
    auto blocked = run_harbrix(args(api, {"environment", "service-add-review", "env-1", "redis", "--name", " my cache ",
                                          "--replicas", "3"}));
    // A blocked review is still a successful read, so the exit status stays 0 and the refusal
    // shows only in the text.
    EXPECT_EQ(blocked.status, 0);
    EXPECT_NE(blocked.out.find("\n  refused  over budget\n"), std::string::npos) << blocked.out;
}

TEST(EnvironmentServiceReviews, RetirementTextAndConsentLine) {
    FakeApi api;
    // This closes the brace that kResources leaves open, then adds extra before the final one. The
    // consumers list is empty so that the text has to word it as "nothing listed".
    auto review = [&](const std::string& extra) {
        return R"({"allocation":)" + kResources +
               R"(},"consentRequired":true,"consumers":[],"deletionProtection":{"environmentUuid":"env-1",)"
               R"("locked":true,"notice":"n","type":"redis","workloadUuid":"w-1"},"desiredGeneration":9,)"
               R"("environmentUuid":"env-1","inventoryDigest":"sha256:ab","name":"cache","stays":["backups"],)"
               R"("stops":["cache","sessions"],"type":"redis","workloadUuid":"w-1")" +
               extra + "}";
    };
    api.expect("GET", kEnvironment + "/services/redis/retirement").respond_json(200, review(""));
    // The locked line comes from the nested deletionProtection object. The closing line appears
    // because consentRequired is true, and it quotes the service name that has to be typed back.
    EXPECT_EQ(run_harbrix(args(api, {"environment", "service-retirement", "env-1", "redis"})).out,
              "  retiring cache (redis) in environment env-1 at generation 9\n"
              "  stops    cache, sessions\n"
              "  keeps    backups\n"
              "  consumers nothing listed\n"
              "  locked   true\n"
              "  digest   sha256:ab\n"
              "  not blocked\n"
              "  this retirement needs the name \"cache\" typed back\n");
    api.expect("GET", kEnvironment + "/services/redis/retirement").respond_json(200, review(""));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "service-retirement", "env-1", "redis"})).out);
    EXPECT_EQ(json["kind"], "service-retirement");
    EXPECT_TRUE(json["review"]["retirement"].is_null());
    // The body carries 12 members, so a count of 15 shows that absent ones, retirement among them,
    // are added as null.
    EXPECT_EQ(json["review"].size(), 15u);
}

TEST(EnvironmentRetention, ReportsDaysPackagesAndThePendingChange) {
    FakeApi api;
    // The days in force are the included and the extra days together: 14 + 16 = 30. The pending
    // change is worded separately and does not alter that total.
    api.expect("GET", kEnvironment + "/retention").respond_json(200, golden("retention_answer.json"));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "retention", "env-1"})).out,
              "Retention of 3f0c9a52-7d41-4e8b-9c2a-5b6d7e8f9a01: 30 days in force\n"
              "  included 14  extra 16  maximum 365\n"
              "  agreement 6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e from 2025-11-01\n"
              "  packages 2\n"
              "  this account may: view=true request=true\n"
              "  pending      awaiting-approval from 2026-04-01T00:00:00+02:00: 30 extra day(s)\n");
    auto value = ordered_json::parse(golden("retention_answer.json"));
    // Removing the member, rather than setting it to null, checks that a missing change is read as
    // no change. Both the text and the JSON run use this body.
    value.erase("pendingChange");
    api.expect("GET", kEnvironment + "/retention").times(2).respond_json(200, value.dump());
    auto text = run_harbrix(args(api, {"environment", "retention", "env-1"})).out;
    // Cutting from the last "  pending" to the end of the output also proves that this line comes
    // last.
    EXPECT_EQ(text.substr(text.rfind("  pending")), "  pending      none\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "retention", "env-1"})).out);
    EXPECT_EQ(json["kind"], "retention");
    EXPECT_TRUE(json["retention"]["pendingChange"].is_null());
}

}  // namespace
}  // namespace environment_data_test
}  // namespace harbrix::testing
