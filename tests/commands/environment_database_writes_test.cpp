// `harbrix environment database review|create|bind|retire`, against the fake API: which
// requests each run makes and in what order, the bodies, the answers, and the local refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "environment_write_rows.hpp"

namespace harbrix::testing {
namespace environment_database_writes_test {
namespace {

using nlohmann::ordered_json;

// These tests run the four database commands and check which requests go out, with what body, and
// how answers and refusals are worded. Create and bind read the environment first, because its
// name and generation go into the description and the body; retire takes its digest and generation
// from the arguments and reads nothing. Review only reads, and gives the pair that retire needs.
// Most cases are rows handed to expect_rows, with separate runs for JSON and unexpected statuses.
// This body is the answer to both create and bind, and its second grant is malformed on purpose.
const std::string kDatabase =
    R"({"application":null,"configurationKey":"orders","databaseName":"orders","engine":"postgres",)"
    R"("extensions":["postgis"],"grants":[{"application":"Shop","workloadUuid":"w-1"},{"application":5}],)"
    R"("retirement":null,"server":"pg-1","userName":"orders_user","uuid":"d-1","workloadUuid":null})";
// With application and workloadUuid both null the owner is worded as independent. The second
// grant, with a number for its application and no workloadUuid, is left out of the consumers line,
// and the extensions are not printed.
const std::string kDatabaseLines =
    "orders (d-1)\n  engine     postgres\n  server     pg-1\n  user       orders_user\n  config key orders\n"
    "  owner      independent (environment-owned)\n  consumers  Shop (w-1)\n  retirement none\n";

// The environment's display name, its short name and generation 42 come from the environment read,
// so this text cannot be built from the arguments alone.
std::string create_description(const std::string& engine, const std::string& granted, const std::string& extensions) {
    return "Create an independent " + engine + " database \"orders\" in Caf\u00e9 shop (cafe-shop), generation 42.\n" +
           granted + "\n" + extensions;
}

TEST(DatabaseCreate, ChecksReadsTheEnvironmentBeforeTheGateAndSendsOnlyWhatWasGiven) {
    // The repeated "a" is kept: the list of applications is trimmed but duplicates are not
    // removed, here or in the body.
    const std::string full = create_description(
        "postgres", "  Granted to: a, b, a", "  Extensions: postgis, pg_trgm (the platform preloads what each one needs).");
    const std::string bare =
        create_description("mysql", "  It is granted to no application yet.", "  No optional extensions selected.");
    // A row holds the flags, whether the environment is read, the body sent if there is one, the
    // exit status, and the two outputs. Lists are split at commas, trimmed, and emptied of blanks,
    // so "postgis, ,pg_trgm," gives two extensions. A list of " ," counts as none, which is why
    // mysql accepts it, and an empty list is left out of the body altogether. The dry run and the
    // unconfirmed run still read the environment, because they print its name.
    const std::vector<WriteRow> rows = {
        {{"--key", "  orders  ", "--engine", " postgres ", "--bind", "a, b,a", "--extensions", "postgis, ,pg_trgm,",
          "--confirm"},
         true,
         R"({"bindings":["a","b","a"],"desiredGeneration":42,"engine":"postgres","extensions":["postgis","pg_trgm"],)"
         R"("key":"orders"})",
         0, full + "\n" + kDatabaseLines, ""},
        {{"--key", "orders", "--engine", "mysql", "--extensions", " ,", "--confirm"}, true,
         R"({"desiredGeneration":42,"engine":"mysql","key":"orders"})", 0, bare + "\n" + kDatabaseLines, ""},
        {{"--key", "orders", "--engine", "mysql", "--dry-run"}, true, std::nullopt, 0,
         "Would: " + bare + "\nNothing was sent (--dry-run).\n", ""},
        {{"--key", "orders", "--engine", "mysql"}, true, std::nullopt, 2, "", "harbrix: " + bare + kNothingSent},
        // The checks, in their order, before anything is read.
        {{"--key", "   ", "--engine", "Postgres", "--dry-run"}, false, std::nullopt, 2, "",
         "harbrix: database create needs --key.\n"},
        {{"--key", "k", "--engine", "Postgres", "--extensions", "foo"}, false, std::nullopt, 2, "",
         "harbrix: --engine must be one of mariadb, postgres, mysql (got Postgres).\n"},
        {{"--key", "k", "--engine", "mysql", "--extensions", "foo"}, false, std::nullopt, 2, "",
         "harbrix: --extensions must be a PostgreSQL extension this platform preloads (got foo).\n"},
        {{"--key", "k", "--engine", "postgres", "--extensions", "postgis, PostGIS, nope"}, false, std::nullopt, 2, "",
         "harbrix: --extensions must be a PostgreSQL extension this platform preloads (got PostGIS).\n"},
        {{"--key", "k", "--engine", " mysql", "--extensions", "postgis", "--dry-run"}, false, std::nullopt, 2, "",
         "harbrix: --extensions applies only to a postgres database (got --engine  mysql).\n"},
    };
    // The refused rows fix the order of the checks: key, engine, known extensions, then whether
    // extensions suit the engine. So mysql with "foo" is told that foo is unknown, not that mysql
    // takes no extensions. Engine and extension names are case-sensitive, and the first bad
    // extension is the one named. The engine is trimmed for checking but quoted as typed, hence
    // the two spaces before mysql in the last row. A dry run skips none of this.
    expect_rows({"environment", "database", "create", "env-1"}, "POST", kEnvironment + "/databases", 201, kDatabase,
                rows);
}

TEST(DatabaseCreate, AnswersInThePlainEnvelopeAndReadsOnlyItsOwnStatus) {
    FakeApi api;
    // The three reads serve the dry run, the sent one and the one with the wrong status; the last
    // run asks for another environment.
    api.expect("GET", kEnvironment).times(3).respond_json(200, access_fixtures::environment_answer(42));
    auto dry = ordered_json::parse(
        run_harbrix(args(api, {"--json", "environment", "database", "create", "env-1", "--key", "orders", "--engine",
                               "mariadb", "--dry-run"}))
            .out);
    // A dry run prints just two members, with sent at the top level and not inside an outcome as
    // the import commands do.
    EXPECT_EQ(dry.size(), 2u);
    EXPECT_EQ(dry["sent"], false);

    api.expect("POST", kEnvironment + "/databases").respond_json(201, kDatabase);
    auto sent = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "database", "create", "env-1",
                                                           "--key", "orders", "--engine", "postgres", "--confirm"}))
                                        .out);
    EXPECT_EQ(sent["sent"], true);
    // The JSON result keeps the answer as it came, nulls, member order and malformed grant
    // included, although the text output drops that grant.
    EXPECT_EQ(sent["result"].dump(), ordered_json::parse(kDatabase).dump());

    // Create accepts only a 201. After a 200 the command says that it could not read the answer
    // and exits 2, although the body is the same valid database.
    api.expect("POST", kEnvironment + "/databases").respond_json(200, kDatabase);
    auto wrong = run_harbrix(
        args(api, {"environment", "database", "create", "env-1", "--key", "orders", "--engine", "postgres", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "harbrix: the API answered database orders in environment env-1 with 200 and a body this "
                         "client could not read\n");

    // The environment is read even for a dry run, so an unknown one fails here. A refusal by the
    // API exits 1, unlike the local refusals and the unreadable answer, which exit 2.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/gone").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(
        args(api, {"environment", "database", "create", "gone", "--key", "orders", "--engine", "postgres", "--dry-run"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused environment gone with 404\n");
}

// This is part of the description whether applications are named or all are detached, because
// either change can drop a current consumer.
const std::string kBindConsequences =
    "  Detaching stops future credential delivery to that application only; a password it already holds is not\n"
    "  revoked. The platform refuses to detach an application until it is stopped and the environment has\n"
    "  observed that stop. Nothing is deleted and the database itself is not destroyed.";

// The database is named just as it was typed, space included, while the request path has it
// encoded as d%201. The list passed in is the full set of consumers after the change, not the ones
// being added.
std::string bind_description(const std::string& after) {
    return "Replace which applications may consume database d 1 in Caf\u00e9 shop (cafe-shop), generation 42:\n"
           "  consumers after: " +
           after + "\n" + kBindConsequences;
}

TEST(DatabaseBind, ReplacesTheWholeListOrClearsIt) {
    const std::string named = bind_description("a, b");
    // Detaching everyone has its own wording, so that an empty list does not leave the line blank.
    const std::string cleared = bind_description("none \u2014 every application is detached from it");
    // Bind replaces the whole list, so an empty one has to be asked for. A --bind of " , " names
    // nobody and is refused alone, but is harmless beside --clear-bindings; a real name beside
    // that flag is a contradiction and is refused. Both refusals come before the environment is
    // read, even in a dry run. Clearing sends an explicit empty array, whereas create leaves out
    // an empty list.
    const std::vector<WriteRow> rows = {
        {{"--bind", "a,  b", "--confirm"}, true, R"({"bindings":["a","b"],"desiredGeneration":42})", 0,
         named + "\n" + kDatabaseLines, ""},
        {{"--clear-bindings", "--confirm"}, true, R"({"bindings":[],"desiredGeneration":42})", 0,
         cleared + "\n" + kDatabaseLines, ""},
        // A --bind that names nobody goes with --clear-bindings.
        {{"--clear-bindings", "--bind", " , ", "--dry-run"}, true, std::nullopt, 0,
         "Would: " + cleared + "\nNothing was sent (--dry-run).\n", ""},
        {{"--bind", "a"}, true, std::nullopt, 2, "", "harbrix: " + bind_description("a") + kNothingSent},
        {{"--bind", " , ", "--dry-run"}, false, std::nullopt, 2, "",
         "harbrix: bind needs --bind <uuid>[,<uuid>\u2026] to name the consumers, or --clear-bindings to detach every "
         "one.\n"},
        {{"--clear-bindings", "--bind", "a", "--dry-run"}, false, std::nullopt, 2, "",
         "harbrix: --clear-bindings and --bind cannot be given together.\n"},
    };
    // The success status for this PUT is 200, not the 201 that create expects.
    expect_rows({"environment", "database", "bind", "env-1", "d 1"}, "PUT", kEnvironment + "/databases/d%201/bindings",
                200, kDatabase, rows);

    FakeApi api;
    api.expect("GET", kEnvironment).respond_json(200, access_fixtures::environment_answer(42));
    // The statuses are not interchangeable: the 201 that suits create is unreadable here.
    api.expect("PUT", kEnvironment + "/databases/d-1/bindings").respond_json(201, kDatabase);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database", "bind", "env-1", "d-1", "--bind", "a", "--confirm"})).err,
              "harbrix: the API answered the consumers of database d-1 with 201 and a body this client could not "
              "read\n");
}

// The environment and the database appear as the arguments gave them, so the description needs no
// read. The text is the same in the dry run, the refusal and the sent run.
const std::string kRetireDescription =
    "Retire database identity d-1 in environment env-1: review it, then record the withdrawal.\n"
    "  New SQL logins for the identity stop working once the environment has applied it; anything already\n"
    "  connected keeps its session, so this is not an immediate cut-off, and it neither stops nor unbinds the\n"
    "  applications that consume the database.\n"
    "  The data, the backup track, the database name, the SQL user name and the credential version are retained.\n"
    "  This is not a delete.\n"
    "  Recording the request is accepted work, not a completed retirement: it becomes applied only once the SQL\n"
    "  server is observed refusing new logins.";

TEST(DatabaseRetire, SendsTheReviewsPairWithoutReadingTheEnvironment) {
    // One message covers a missing, blank or malformed digest or generation; only a number that is
    // too large gets another.
    const std::string needs = "harbrix: Retirement needs --digest and --generation from a prior database review.\n";
    const std::string recorded = kRetireDescription + "\n  state  requested\n  Recorded.\n";
    // The pair is checked only once --confirm is given: a dry run passes with neither flag, and
    // "12a" without --confirm gets the ordinary notice that nothing was sent. Both values are
    // trimmed, and "007" is sent as the number 7. A generation must consist of digits alone, so
    // "-1", "+5" and "12a" are refused. The twenty nines are all digits but exceed
    // 18446744073709551615, the largest unsigned 64-bit value, and so get the message about a
    // non-negative integer.
    const std::vector<WriteRow> rows = {
        {{"--dry-run"}, false, std::nullopt, 0, "Would: " + kRetireDescription + "\nNothing was sent (--dry-run).\n", ""},
        {{"--digest", "x", "--generation", "12a"}, false, std::nullopt, 2, "",
         "harbrix: " + kRetireDescription + kNothingSent},
        {{"--digest", " sha256:ab ", "--generation", " 42 ", "--confirm"}, false,
         R"({"confirmation":"sha256:ab","desiredGeneration":42})", 0, recorded, ""},
        {{"--digest", "d", "--generation", "007", "--confirm"}, false, R"({"confirmation":"d","desiredGeneration":7})", 0,
         recorded, ""},
        {{"--digest", "d", "--generation=-1", "--confirm"}, false, std::nullopt, 2, "", needs},
        {{"--digest", "d", "--generation", "-1", "--confirm"}, false, std::nullopt, 2, "", needs},
        {{"--digest", "d", "--generation", "+5", "--confirm"}, false, std::nullopt, 2, "", needs},
        {{"--digest", "d", "--generation", "12a", "--confirm"}, false, std::nullopt, 2, "", needs},
        {{"--digest", "d", "--confirm"}, false, std::nullopt, 2, "", needs},
        {{"--digest", "   ", "--generation", "42", "--confirm"}, false, std::nullopt, 2, "", needs},
        {{"--digest", "d", "--generation", "99999999999999999999", "--confirm"}, false, std::nullopt, 2, "",
         "harbrix: --generation must be a non-negative integer from the retirement review.\n"},
    };
    // No row reads the environment. The digest and generation must be the ones seen in an earlier
    // review, so fetching newer values here would defeat the confirmation.
    expect_rows({"environment", "database", "retire", "env-1", "d-1"}, "POST", kEnvironment + "/databases/d-1/retirement",
                201, R"({"notice":"Recorded.","status":"requested"})", rows);

    FakeApi api;
    const std::string path = kEnvironment + "/databases/d-1/retirement";
    // These words already include --confirm, so each run below sends its POST.
    const std::vector<std::string> retire = {"environment", "database", "retire", "env-1", "d-1",
                                             "--digest",    "d",        "--generation", "1", "--confirm"};
    // The times and the failure are optional and are added to the state line only when present. A
    // status of "failed" in a 201 answer is printed like any other state.
    api.expect("POST", path).respond_json(
        201, R"({"appliedAt":"t2","failure":"stuck","notice":"N.","requestedAt":"t1","status":"failed"})");
    EXPECT_EQ(run_harbrix(command_line(api, retire, {})).out,
              kRetireDescription + "\n  state  failed  requested t1  applied t2  failure: stuck\n  N.\n");
    // The global --json flag goes in front of the command words, which is why the two lists swap
    // places here.
    api.expect("POST", path).respond_json(201, R"({"notice":"N.","status":"requested"})");
    auto json = ordered_json::parse(run_harbrix(command_line(api, {"--json"}, retire)).out);
    // The answer carries only notice and status; the other four members are added as null, in
    // alphabetical order.
    EXPECT_EQ(json.dump(), ordered_json({{"sent", true},
                                         {"description", kRetireDescription},
                                         {"result", ordered_json::parse(R"({"appliedAt":null,"desiredGeneration":null,)"
                                                                        R"("failure":null,"notice":"N.",)"
                                                                        R"("requestedAt":null,"status":"requested"})")}})
                               .dump());
    // A retirement is read only with a 201, so a 200 counts as unreadable.
    api.expect("POST", path).respond_json(200, R"({"notice":"N.","status":"s"})");
    EXPECT_EQ(run_harbrix(command_line(api, retire, {})).err,
              "harbrix: the API answered the retirement of database d-1 in environment env-1 with 200 and a body this "
              "client could not read\n");
}

TEST(DatabaseReview, TextJsonAndAnUnreadableReview) {
    // Three optional members are missing here: blockedReason, configurationKey and retirement. The
    // environment is e-1 in the body but env-1 on the command line, which shows which of the two
    // gets printed.
    const std::string bare =
        R"({"consumers":[],"databaseName":"orders","databaseUuid":"d-1","desiredGeneration":41,"engine":"postgres",)"
        R"("environmentUuid":"e-1","interruption":"Logins stop.","inventoryDigest":"sha256:ab","limitation":"None.",)"
        R"("retained":[],"userName":"orders_user"})";
    const std::string path = kEnvironment + "/databases/d-1/retirement";
    const std::vector<std::string> review = {"environment", "database", "review", "env-1", "d-1"};
    FakeApi api;
    // One read is for the text run and one for the JSON run. The --dry-run flag does not stop the
    // first, since a review changes nothing.
    api.expect("GET", path).times(2).respond_json(200, bare);
    EXPECT_EQ(run_harbrix(command_line(api, review, {"--dry-run"})).out,
              "Retiring orders (postgres) in environment e-1 at generation 41:\n  user         orders_user\n"
              "  config key   none\n  consumers    no consumers\n  retained     nothing listed\n"
              "  interruption Logins stop.\n  limitation   None.\n  digest       sha256:ab\n  not blocked\n");
    // The review is printed without a wrapper or a kind, and the 11 members received become 14,
    // the absent ones as null.
    EXPECT_EQ(ordered_json::parse(run_harbrix(command_line(api, review, {"--json"})).out).dump(),
              R"({"blockedReason":null,"configurationKey":null,"consumers":[],"databaseName":"orders",)"
              R"("databaseUuid":"d-1","desiredGeneration":41,"engine":"postgres","environmentUuid":"e-1",)"
              R"("interruption":"Logins stop.","inventoryDigest":"sha256:ab","limitation":"None.","retained":[],)"
              R"("retirement":null,"userName":"orders_user"})");

    // Starting from the same body, this fills in the optional members and the empty lists, so the
    // two texts differ only in those places.
    ordered_json full = ordered_json::parse(bare);
    full["blockedReason"] = "Still bound.";
    full["configurationKey"] = "orders";
    full["consumers"] = ordered_json::parse(
        R"([{"application":"Shop","workloadUuid":"w-1"},{"application":"Blog","workloadUuid":"w-2"}])");
    full["retained"] = {"data", "backups"};
    // The retirement on record has generation 40 while the review has 41; each is kept as it
    // stands. The text output does not mention this record, so only the JSON check below covers
    // it.
    full["retirement"] = ordered_json::parse(R"({"notice":"N.","status":"requested","desiredGeneration":40})");
    api.expect("GET", path).times(2).respond_json(200, full.dump());
    EXPECT_EQ(run_harbrix(command_line(api, review, {})).out,
              "Retiring orders (postgres) in environment e-1 at generation 41:\n  user         orders_user\n"
              "  config key   orders\n  consumers    Shop (w-1), Blog (w-2)\n  retained     data, backups\n"
              "  interruption Logins stop.\n  limitation   None.\n  digest       sha256:ab\n  BLOCKED      Still bound.\n");
    // The nested record is completed in the same way as a retire answer, with null for its missing
    // times and failure.
    EXPECT_EQ(ordered_json::parse(run_harbrix(command_line(api, review, {"--json"})).out)["retirement"].dump(),
              R"({"appliedAt":null,"desiredGeneration":40,"failure":null,"notice":"N.","requestedAt":null,)"
              R"("status":"requested"})");

    // Unlike the optional members above, the digest is required, because retire needs it as its
    // confirmation. Without it the whole review is refused with exit status 2, and the error names
    // the missing field although the status was 200.
    ordered_json undigested = ordered_json::parse(bare);
    undigested.erase("inventoryDigest");
    api.expect("GET", path).respond_json(200, undigested.dump());
    auto unreadable = run_harbrix(command_line(api, review, {}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the retirement review for database d-1 with 200 and a body "
                              "this client could not read: the body carried no `inventoryDigest` field\n");
}

}  // namespace
}  // namespace environment_database_writes_test
}  // namespace harbrix::testing
