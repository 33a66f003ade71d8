// `harbrix environment service-add|service-runtime|service-protect|service-retire`, against the
// fake API: the checks and the gate come first, and only a write that is sent reads the
// environment for its generation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "environment_write_rows.hpp"

namespace harbrix::testing {
namespace environment_service_writes_test {
namespace {

using nlohmann::ordered_json;

// Checks four service write commands end to end: arguments go in, and the HTTP request, exit
// status, stdout and stderr are compared with literal text. Each test first runs a table of rows
// through expect_rows, which share one path, answer status and answer body. It then builds its own
// FakeApi for what the table leaves out, such as JSON output, a success status the command does
// not accept, or a refusal. The environment answer supplies the generation that reappears in the
// request body as desiredGeneration, so a GET expectation is paired with the writes that are sent.
const std::string kServices = kEnvironment + "/services";
// One answer serves both service-add and service-runtime. It leaves out members such as
// explanation, observedAt and workloadUuid, so that the JSON checks can show them coming back as
// null.
const std::string kInventory =
    R"({"desiredGeneration":43,"environmentUuid":"e-1","observed":{"appliedGeneration":42,"generation":43,)"
    R"("message":"Applying.","status":"reconciling"},"services":[{"addSurface":null,"consumers":["shop"],)"
    R"("dependencies":[],"description":"Cache","installed":true,"instances":1,"name":"cache","offered":true,)"
    R"("replicas":2,"role":"cache","running":true,"stoppable":true,"surface":"services","type":"redis"}]})";

// The description may span several lines; the prefix goes before the first one only, as the
// retirement row with its two-line head shows.
std::string dry(const std::string& description) { return "Would: " + description + "\nNothing was sent (--dry-run).\n"; }

TEST(ServiceAdd, NameBeforeTypeThenGateThenGeneration) {
    const std::string added = "Add the postgres service \"db\" with 1 replica(s).";
    // The first row shows trimming and the default: " postgres " and "  db  " are sent as postgres
    // and db, with replicas 1. The two "Redis" rows fix the order of the checks: with a blank name
    // the complaint is about --name, and only with a usable name does the wrongly cased type get
    // reported. Neither check waits for the gate, since both rows are dry runs and still exit with
    // 2.
    const std::vector<WriteRow> rows = {
        {{"env-1", " postgres ", "--name", "  db  ", "--confirm"}, true,
         R"({"desiredGeneration":42,"name":"db","replicas":1,"type":"postgres"})", 0, added + "\nDone.\n", ""},
        {{"env-1", "redis-durable", "--name", "c", "--replicas", "3", "--confirm"}, true,
         R"({"desiredGeneration":42,"name":"c","replicas":3,"type":"redis-durable"})", 0,
         "Add the redis-durable service \"c\" with 3 replica(s).\nDone.\n", ""},
        // A dry run reads nothing, so an environment that does not exist goes unnoticed.
        {{"gone", "postgres", "--name", "db", "--dry-run"}, false, std::nullopt, 0, dry(added), ""},
        {{"env-1", "postgres", "--name", "db"}, false, std::nullopt, 2, "", "harbrix: " + added + kNothingSent},
        {{"env-1", "Redis", "--name", "  ", "--dry-run"}, false, std::nullopt, 2, "",
         "harbrix: service-add needs --name.\n"},
        {{"env-1", "Redis", "--name", "c", "--dry-run"}, false, std::nullopt, 2, "",
         "harbrix: --type must be one of redis, redis-durable, mariadb, postgres, mysql (got \"Redis\").\n"},
    };
    expect_rows({"environment", "service-add"}, "POST", kServices, 201, kInventory, rows);

    FakeApi api;
    const std::vector<std::string> add = {"environment", "service-add", "env-1", "redis", "--name", "c"};
    // Comparing dumps makes member order part of the check, because ordered_json keeps members in
    // the order they were inserted. No GET is expected yet, as this run is a dry run.
    EXPECT_EQ(ordered_json::parse(run_harbrix(command_line(api, add, {"--json", "--dry-run"})).out).dump(),
              ordered_json({{"kind", "service-write"},
                            {"outcome", {{"sent", false}, {"description", "Add the redis service \"c\" with 1 replica(s)."}}}})
                  .dump());
    // Two reads cover the two confirmed runs below, the one answered with 201 and the one answered
    // with 200. Each run fetches the generation again.
    api.expect("GET", kEnvironment).times(2).respond_json(200, access_fixtures::environment_answer(42));
    api.expect("POST", kServices).respond_json(201, kInventory);
    auto sent = ordered_json::parse(run_harbrix(command_line(api, add, {"--json", "--confirm"})).out);
    // explanation and observedAt are missing from the answer and are printed as null, so a reader
    // of the JSON finds the same members each time.
    EXPECT_EQ(sent["outcome"]["result"]["observed"].dump(),
              R"({"appliedGeneration":42,"explanation":null,"generation":43,"message":"Applying.","observedAt":null,)"
              R"("status":"reconciling"})");
    EXPECT_EQ(sent["outcome"]["result"]["services"][0].dump(),
              R"({"addSurface":null,"allocation":null,"consumers":["shop"],"dependencies":[],"description":"Cache",)"
              R"("installed":true,"instances":1,"name":"cache","offered":true,"replicas":2,"role":"cache",)"
              R"("running":true,"stoppable":true,"surface":"services","type":"redis","unavailableReason":null,)"
              R"("workloadUuid":null})");
    // The body is the same inventory that was accepted with 201 above, so the status alone makes
    // this run fail. service-add takes 201 and does not treat 200 as equivalent.
    api.expect("POST", kServices).respond_json(200, kInventory);
    EXPECT_EQ(run_harbrix(command_line(api, add, {"--confirm"})).err,
              "harbrix: the API answered the service c in environment env-1 with 200 and a body this client could not "
              "read\n");
}

// The service type is passed through without the list check that service-add makes, which is why
// "my cache" is usable here and shows how the path is encoded.
TEST(ServiceRuntime, DirectionWordsAndTheUncheckedType) {
    // The rows hold options only, because the positional arguments are in the prefix given to
    // expect_rows. off and true show that both word pairs are understood and become JSON booleans.
    const std::vector<WriteRow> rows = {
        {{"--running", "off", "--confirm"}, true, R"({"desiredGeneration":42,"running":false})", 0,
         "Stop the my cache service. Its data is kept either way.\nDone.\n", ""},
        {{"--running", "true", "--confirm"}, true, R"({"desiredGeneration":42,"running":true})", 0,
         "Start the my cache service. Its data is kept either way.\nDone.\n", ""},
        {{"--running", "on", "--dry-run"}, false, std::nullopt, 0,
         dry("Start the my cache service. Its data is kept either way."), ""},
    };
    // The space becomes %20 in the path, while the description keeps the type as it was typed.
    expect_rows({"environment", "service-runtime", "env-1", "my cache"}, "POST", kServices + "/my%20cache/runtime", 200,
                kInventory, rows);

    FakeApi api;
    api.expect("GET", kEnvironment).respond_json(200, access_fixtures::environment_answer(42));
    // The accepted status is the reverse of service-add: here 200 succeeds and 201 is reported as
    // unreadable, even with a valid inventory.
    api.expect("POST", kServices + "/redis/runtime").respond_json(201, kInventory);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "service-runtime", "env-1", "redis", "--running", "on", "--confirm"})).err,
              "harbrix: the API answered the runtime of the redis service in env-1 with 201 and a body this client "
              "could not read\n");
}

TEST(ServiceProtect, LockOrUnlockAndTheNoticeAsSent) {
    // The empty notice is deliberate. It is printed as its own line after the description, so the
    // confirmed row below ends in two newlines instead of a substituted "Done.".
    const std::string lock = R"({"environmentUuid":"e-1","locked":true,"notice":"","type":"redis","workloadUuid":"w-9"})";
    const std::vector<WriteRow> rows = {
        {{"--locked", "on", "--confirm"}, true, R"({"desiredGeneration":42,"locked":true})", 0,
         "Lock the redis service, so no removal path may delete it.\n\n", ""},
        {{"--locked", "off", "--dry-run"}, false, std::nullopt, 0, dry("Unlock the redis service."), ""},
        {{"--locked", "off"}, false, std::nullopt, 2, "", "harbrix: Unlock the redis service." + kNothingSent},
    };
    expect_rows({"environment", "service-protect", "env-1", "redis"}, "POST", kServices + "/redis/deletion-protection",
                200, lock, rows);

    FakeApi api;
    // Generation 7 instead of 42 shows that the number in the request body comes from this answer
    // and is not fixed.
    api.expect("GET", kEnvironment).respond_json(200, access_fixtures::environment_answer(7));
    api.expect("POST", kServices + "/redis/deletion-protection")
        .body(R"({"desiredGeneration":7,"locked":false})")
        .respond_json(200, lock);
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "service-protect", "env-1", "redis",
                                                           "--locked", "false", "--confirm"}))
                                        .out);
    EXPECT_EQ(json["kind"], "service-write");
    // The request asked for locked false but the answer says true, and the output follows the
    // answer. lockedAt and lockedByName were not in it and appear as null.
    EXPECT_EQ(json["outcome"]["result"].dump(),
              R"({"environmentUuid":"e-1","locked":true,"lockedAt":null,"lockedByName":null,"notice":"",)"
              R"("type":"redis","workloadUuid":"w-9"})");
}

TEST(ServiceRetire, OptionalMembersAndDescriptionLines) {
    const std::string head =
        "Request the retirement of the redis service.\n  The digest binds this request to the review it was made "
        "against.";
    // The digest is trimmed, but the confirmation is sent exactly as typed: " cache " keeps its
    // spaces in the body and gives a double space in the description. The confirmation and
    // disposition each add a body member and a description line when given, and leave no trace
    // when omitted.
    const std::vector<WriteRow> rows = {
        {{"--digest", " sha256:ab ", "--confirm"}, true, R"({"desiredGeneration":42,"digest":"sha256:ab"})", 0,
         head + "\nRecorded.\n", ""},
        {{"--digest", "d", "--confirmation", " cache ", "--data-disposition", "accepted-loss", "--confirm"}, true,
         R"({"confirmation":" cache ","dataDisposition":"accepted-loss","desiredGeneration":42,"digest":"d"})", 0,
         head + "\n  Service confirmation:  cache .\n  Data disposition: accepted-loss.\nRecorded.\n", ""},
        {{"--digest", "d", "--data-disposition", "copy-taken", "--confirm"}, true,
         R"({"dataDisposition":"copy-taken","desiredGeneration":42,"digest":"d"})", 0,
         head + "\n  Data disposition: copy-taken.\nRecorded.\n", ""},
        {{"--digest", "d", "--confirmation", "cache", "--confirm"}, true,
         R"({"confirmation":"cache","desiredGeneration":42,"digest":"d"})", 0,
         head + "\n  Service confirmation: cache.\nRecorded.\n", ""},
        {{"--digest", "d", "--dry-run"}, false, std::nullopt, 0, dry(head), ""},
        {{"--digest", "  ", "--dry-run"}, false, std::nullopt, 2, "", "harbrix: service-retire needs --digest.\n"},
    };
    const std::string retirement = R"({"notice":"Recorded.","status":"requested"})";
    expect_rows({"environment", "service-retire", "env-1", "redis"}, "POST", kServices + "/redis/retirement", 201,
                retirement, rows);

    FakeApi api;
    const std::vector<std::string> retire = {"environment", "service-retire", "env-1", "redis", "--digest", "d",
                                             "--confirm"};
    // The two reads belong to the accepted run and the refused run; the refusal happens at the
    // POST, after the generation has been fetched.
    api.expect("GET", kEnvironment).times(2).respond_json(200, access_fixtures::environment_answer(42));
    api.expect("POST", kServices + "/redis/retirement").respond_json(201, retirement);
    // Here --json stands before the command words, while the service-add test puts it after them;
    // both positions work.
    auto json = ordered_json::parse(run_harbrix(command_line(api, {"--json"}, retire)).out);
    EXPECT_EQ(json["outcome"]["result"].dump(), R"({"appliedAt":null,"desiredGeneration":null,"failure":null,)"
                                                R"("notice":"Recorded.","requestedAt":null,"status":"requested"})");
    // A refusal exits with 1, unlike the 2 used for bad arguments and a missing --confirm. The
    // message in the answer, "Stale.", is not repeated in the error text.
    api.expect("POST", kServices + "/redis/retirement").respond_json(409, R"({"message":"Stale."})");
    auto refused = run_harbrix(command_line(api, retire, {}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the retirement of the redis service in env-1 with 409\n");
}

}  // namespace
}  // namespace environment_service_writes_test
}  // namespace harbrix::testing
