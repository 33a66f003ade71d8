// The seed catalogue against the fake API: the catalogue and vocabulary texts, the writes on
// words, definitions and placements (refused with neither flag, words checked before the gate
// even under --dry-run), and one placement's diagnostics.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace platform_seeds_test {
namespace {

using nlohmann::ordered_json;

const std::string kSeeds = "/api/v1/platform/hosting/seeds";
const std::string kWords = "/api/v1/platform/hosting/generated-hostname-words";
// Starts with a blank line because the tests append it straight to the description of the refused
// change.
const std::string kUnconfirmed =
    "\n\nNothing was sent. Pass --confirm to make this change, or --dry-run to see it without making it.\n";

// Returns the full command line as a vector, so a test can still append options to it. The
// arguments in `tail` follow the group name, which is why `--json`, `--confirm` and `--dry-run`
// come after `seed` in these tests.
std::vector<std::string> seed(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "platform", "seed"};
    all.insert(all.end(), tail);
    return all;
}

// Builds a definition as the API would answer it. Its mode is `pending` and its type `wordpress`
// whatever a test requests, so lines printed from it show the answer and not the request. With
// `enabled` false the text gains `not offered`.
ordered_json definition(bool enabled) {
    // nlohmann turns a brace list into an object when each element is a pair that starts with a
    // string, as here. `versions` calls `ordered_json::array()` to state plainly that it is an
    // empty array.
    return {{"companySlug", nullptr}, {"createdAt", "2026-02-01T00:00:00Z"}, {"enabled", enabled},
            {"preparationMode", "pending"}, {"scope", "platform"}, {"selectedVersionUuid", nullptr},
            {"uuid", "8e3f0a6b-4c5d-4e6f-9a0b-1c2d3e4f5a6b"}, {"versions", ordered_json::array()},
            {"workloadType", "wordpress"}};
}

// Takes the first placement out of the golden catalogue, so the write tests and the list test
// share one record. `one` is a copy, and it is returned without `buildLog`, so the placement
// writes must accept an answer that lacks it.
ordered_json placement() {
    auto catalogue = ordered_json::parse(golden("seed_catalogue_answer.json"));
    auto one = catalogue["definitions"][0]["versions"][0]["placements"][0];
    one.erase("buildLog");
    return one;
}

// Covers a full catalogue, one without choices or definitions, and an answer without a body.
TEST(PlatformSeedList, PrintsDefinitionsVersionsAndChoices) {
    FakeApi api;
    api.expect("GET", kSeeds).header("accept", "application/json").respond_json(200, golden("seed_catalogue_answer.json"));
    auto run = run_harbrix(seed(api, {"list"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // Definitions come first, each followed by its versions, and the choices close the text. The
    // modes include `snapshot`, which `add` refuses further down: this list repeats the API's
    // answer, while `add` checks against its own set.
    EXPECT_EQ(run.out,
              "  5b0c7d3e-1f2a-4b3c-8d4e-5f6a7b8c9d0e  wordpress/company (acme)  useful-seed\n"
              "  * version 6c1d8e4f-2a3b-4c5d-9e6f-7a8b9c0d1e2f  6.7.2  fra-2:ready\n"
              "  8e3f0a6b-4c5d-4e6f-9a0b-1c2d3e4f5a6b  moodle/platform  pending  not offered\n"
              "  workload types  wordpress, moodle\n"
              "  scopes          platform, company\n"
              "  modes           pending, reuse-existing, useful-seed, no-seed, snapshot\n"
              "  clusters        fra-2, jnb-1\n"
              "  images          1 prepared image(s)\n");

    // `choices` may be null. That yields one line in place of the whole block of choices, and an
    // empty definition list prints nothing.
    api.expect("GET", kSeeds).respond_json(200, R"({"choices":null,"definitions":[]})");
    auto empty = run_harbrix(seed(api, {"list"}));
    EXPECT_EQ(empty.out, "  choices unavailable\n");
    api.expect("GET", kSeeds).respond_json(200, R"({"choices":null,"definitions":[]})");
    // Position 4 is where the first member starts in indented output: an opening brace, a newline
    // and two spaces. The check therefore requires `kind` to come first.
    EXPECT_EQ(run_harbrix(seed(api, {"--json", "list"})).out.find(R"("kind": "seed-catalogue")"), 4u);

    // 204 is a success status, but it carries no catalogue to print, so the client treats it as an
    // unreadable answer and exits with 2.
    api.expect("GET", kSeeds).respond(204);
    auto no_content = run_harbrix(seed(api, {"list"}));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err,
              "harbrix: the API answered the seed catalogue with 204 and a body this client could not read\n");
    api.verify();
}

TEST(PlatformSeedWords, PadsEachWordAndCountsTheNames) {
    FakeApi api;
    // Two words could not make seven names, so the 7 in the output has to come from `combinations`
    // and not from a count made by the client.
    api.expect("GET", kWords)
        .respond_json(200, R"({"combinations":7,"words":[)"
                           R"({"description":"d","enabled":true,"name":"Brave","position":"adjective","slug":"brave"},)"
                           R"({"description":"","enabled":false,"name":"Otter","position":"noun","slug":"an-unusually-long-slug-word"}]})");
    auto run = run_harbrix(seed(api, {"words"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // Columns are padded but never cut. The 27-character slug overruns its column and still keeps
    // one space before the position, while `noun` is padded to the width of `adjective` so that
    // the last column lines up.
    EXPECT_EQ(run.out,
              "  2 word(s), 7 possible name(s)\n"
              "  brave                    adjective  enabled\n"
              "  an-unusually-long-slug-word noun       disabled\n");
    api.expect("GET", kWords).respond_json(200, R"({"combinations":0,"words":[]})");
    auto json = ordered_json::parse(run_harbrix(seed(api, {"--json", "words"})).out);
    EXPECT_EQ(json.dump(), R"({"kind":"seed-words","vocabulary":{"combinations":0,"words":[]}})");
    api.verify();
}

// Goes through the gate in order: refused with neither flag, described by a dry run, then sent. No
// expectation is set until the first two runs are over.
TEST(PlatformSeedWordWrites, GateThenSendWithTheWordEncoded) {
    FakeApi api;
    const std::string word =
        R"({"description":"brave","enabled":true,"name":"Brave","position":"adjective","slug":"brave"})";
    auto refused = run_harbrix(seed(api, {"word-add", "--position", "noun", "--word", "otter"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: Add \"otter\" as a generated-hostname noun." + kUnconfirmed);

    // In JSON mode a dry run reports the same sentence with `sent` false, so a script can tell
    // that nothing was changed without reading the text.
    auto dry = run_harbrix(seed(api, {"--json", "--dry-run", "word-add", "--position", "noun", "--word", "otter"}));
    EXPECT_EQ(ordered_json::parse(dry.out).dump(),
              R"({"kind":"seed-write","outcome":{"sent":false,"description":"Add \"otter\" as a generated-hostname noun."}})");

    api.expect("POST", kWords).body(R"({"position":"adjective","word":"brave"})").respond_json(201, word);
    auto added = run_harbrix(seed(api, {"--confirm", "word-add", "--position", "adjective", "--word", "brave"}));
    EXPECT_EQ(added.status, 0) << added.err;
    // The first line repeats the request, and the second is built from the returned record,
    // including the display name `Brave`.
    EXPECT_EQ(added.out, "Add \"brave\" as a generated-hostname adjective.\n  brave  adjective  Brave\n");

    // The word is a path segment, so `a/b c` becomes `a%2Fb%20c`, and `off` becomes the boolean
    // false in the body. Messages keep the word as typed.
    api.expect("PATCH", kWords + "/a%2Fb%20c").body(R"({"enabled":false})").respond_json(200, word);
    auto off = run_harbrix(seed(api, {"--confirm", "word", "a/b c", "--enabled", "off"}));
    EXPECT_EQ(off.status, 0) << off.err;
    // The second line reads `brave` although `a/b c` was addressed, because it prints the record
    // the API sent back.
    EXPECT_EQ(off.out, "Turn generated-hostname word \"a/b c\" off.\n  brave  adjective  Brave\n");
    api.expect("PATCH", kWords + "/a%2Fb%20c").respond_json(422, R"({"message":"No.","errors":{"enabled":["x"]}})");
    EXPECT_EQ(run_harbrix(seed(api, {"--confirm", "word", "a/b c", "--enabled", "on"})).err,
              "harbrix: the API refused the generated-hostname word a/b c with 422 in enabled\n");
    api.verify();
}

// The cases combine several wrong words with different flags. The one error reported shows which
// check runs first, and that neither flag skips the checks.
TEST(PlatformSeedAdd, ChecksTheWordsInOrderBeforeTheGate) {
    FakeApi api;
    struct Case {
        std::vector<std::string> options;
        std::string err;
    };
    const std::string company =
        "harbrix: A company-scoped seed needs --company, which this platform group does not accept; create it "
        "from the panel, or as a platform-scoped seed here.\n";
    // A company scope is refused first, even with a bad type and a bad mode. The mode comes next:
    // with type `x` and mode `Pending`, the mode is what gets reported. The type is last, and its
    // spelling is exact: `client_image` takes an underscore, `redis-durable` a hyphen. In the
    // final case the words are valid, so the run gets as far as the gate.
    const std::vector<Case> cases{
        {{"--confirm", "--scope", "company", "--workload-type", "nope", "--preparation-mode", "Nope"}, company},
        {{"--dry-run", "--scope", "company", "--workload-type", "wordpress", "--preparation-mode", "pending"}, company},
        {{"--scope", "Platform", "--workload-type", "x", "--preparation-mode", "x"},
         "harbrix: --scope: unknown variant `Platform`, expected `platform` or `company`\n"},
        {{"--dry-run", "--scope", "platform", "--workload-type", "x", "--preparation-mode", "Pending"},
         "harbrix: --preparation-mode: unknown variant `Pending`, expected one of `pending`, `reuse-existing`, "
         "`useful-seed`, `no-seed`\n"},
        {{"--dry-run", "--scope", "platform", "--workload-type", "client-image", "--preparation-mode", "pending"},
         "harbrix: --workload-type: unknown variant `client-image`, expected one of `wordpress`, `moodle`, `redis`, "
         "`mariadb`, `node`, `postgres`, `mysql`, `laravel`, `redis-durable`, `ruby`, `infisical`, `supabase-auth`, "
         "`supabase-rest`, `supabase-realtime`, `go`, `rust`, `dotnet`, `python`, `client_image`, `static`, `php`\n"},
        {{"--scope", "platform", "--workload-type", "client_image", "--preparation-mode", "no-seed"},
         "harbrix: Create a platform seed for client_image in no-seed mode." + kUnconfirmed},
    };
    for (const Case& c : cases) {
        // Here the flags follow the verb, while other tests put them before it, so the command has
        // to accept both positions.
        std::vector<std::string> line = seed(api, {"add"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }

    // A platform seed still sends `companySlug`, as an explicit null.
    api.expect("POST", kSeeds)
        .body(R"({"companySlug":null,"preparationMode":"pending","scope":"platform","workloadType":"wordpress"})")
        .respond_json(201, definition(true).dump());
    auto created = run_harbrix(seed(api, {"--confirm", "add", "--scope", "platform", "--workload-type", "wordpress",
                                          "--preparation-mode", "pending"}));
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.out, "Create a platform seed for wordpress in pending mode.\n"
                           "  seed 8e3f0a6b-4c5d-4e6f-9a0b-1c2d3e4f5a6b  wordpress/platform  pending\n");
    // The body is the same valid definition, but creation has to answer 201. A 200 is treated as
    // unreadable, so the user is not told that the seed was created.
    api.expect("POST", kSeeds).respond_json(200, definition(true).dump());
    EXPECT_EQ(run_harbrix(seed(api, {"--confirm", "add", "--scope", "platform", "--workload-type", "redis-durable",
                                     "--preparation-mode", "pending"}))
                  .err,
              "harbrix: the API answered creating the seed definition with 200 and a body this client could not read\n");
    api.verify();
}

// Three writes on an existing definition. Each one has its own path below the seed, and each
// prints the definition it gets back.
TEST(PlatformSeedDefinitionWrites, SetConsumptionAndPromote) {
    FakeApi api;
    // The dry run fails because the mode is in capitals. No expectation is set at this point, so
    // the refusal comes from the client itself.
    EXPECT_EQ(run_harbrix(seed(api, {"--dry-run", "set", "s/1", "--preparation-mode", "PENDING"})).status, 2);
    api.expect("PATCH", kSeeds + "/s%2F1").body(R"({"preparationMode":"useful-seed"})")
        .respond_json(200, definition(true).dump());
    auto set = run_harbrix(seed(api, {"--confirm", "set", "s/1", "--preparation-mode", "useful-seed"}));
    EXPECT_EQ(set.status, 0) << set.err;
    // The request asked for `useful-seed`, yet the second line ends in `pending`, the mode in the
    // answer from `definition`.
    EXPECT_EQ(set.out, "Set seed s/1 to useful-seed mode.\n"
                       "  seed 8e3f0a6b-4c5d-4e6f-9a0b-1c2d3e4f5a6b  wordpress/platform  pending\n");

    // `consumption` sends just the `enabled` flag to its own subpath. The answer has `enabled`
    // false, which adds `not offered` to the line.
    api.expect("PATCH", kSeeds + "/s-1/consumption").body(R"({"enabled":false})").respond_json(200, definition(false).dump());
    auto off = run_harbrix(seed(api, {"--confirm", "consumption", "s-1", "--enabled", "off"}));
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, "Turn seed s-1 off for new environments.\n"
                       "  seed 8e3f0a6b-4c5d-4e6f-9a0b-1c2d3e4f5a6b  wordpress/platform  pending  not offered\n");
    // This PATCH has to be answered with 200, so a 201 with a valid definition still exits with 2.
    api.expect("PATCH", kSeeds + "/s-1/consumption").respond_json(201, definition(false).dump());
    EXPECT_EQ(run_harbrix(seed(api, {"--confirm", "consumption", "s-1", "--enabled", "on"})).status, 2);

    auto bad = run_harbrix(seed(api, {"--dry-run", "promote", "s-1", "--version", "v-1"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    // `rfind(text, 0)` finds a match at position 0 or nowhere, which makes it a prefix test. What
    // follows the colon is left open here.
    EXPECT_EQ(bad.err.rfind("harbrix: --version must be a value the API accepts: ", 0), 0u) << bad.err;
    // The version is typed in capitals and sent in lower case, since the client parses it as a
    // UUID first. The printed sentence keeps the typed form.
    api.expect("POST", kSeeds + "/s-1/promotion")
        .body(R"({"versionUuid":"6c1d8e4f-2a3b-4c5d-9e6f-7a8b9c0d1e2f"})")
        .respond_json(200, definition(true).dump());
    auto promoted = run_harbrix(
        seed(api, {"--confirm", "promote", "s-1", "--version", "6C1D8E4F-2A3B-4C5D-9E6F-7A8B9C0D1E2F"}));
    EXPECT_EQ(promoted.status, 0) << promoted.err;
    EXPECT_EQ(promoted.out.rfind(
                  "Promote version 6C1D8E4F-2A3B-4C5D-9E6F-7A8B9C0D1E2F as seed s-1's selected version.\n", 0),
              0u);
    api.verify();
}

// Adding, building and retiring a placement check their options at different points.
// `placement-add` does so even in a dry run, while `placement-build` waits until it is about to
// send.
TEST(PlatformSeedPlacements, ConvertBeforeSendingAndSendUuidsLowerCase) {
    FakeApi api;
    // The version `v 1` is one segment of the path, so its space is written as `%20`.
    const std::string placements = kSeeds + "/s-1/versions/v%201/placements";
    // An empty cluster is refused just like a malformed one. The message names the three converted
    // options together, so it does not tell which of them was wrong.
    for (const std::string cluster : {"not-a-uuid", ""}) {
        auto bad = run_harbrix(seed(api, {"--dry-run", "placement-add", "s-1", "v 1", "--cluster", cluster,
                                          "--preparation-mode", "pending", "--minimum-size", "1"}));
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind("harbrix: --cluster, --minimum-size and --preparation-mode must be a value the API "
                                "accepts: ", 0),
                  0u)
            << bad.err;
    }
    // The cluster is valid this time, leaving the capital in `Pending` as the reason for the
    // refusal.
    EXPECT_EQ(run_harbrix(seed(api, {"--dry-run", "placement-add", "s-1", "v 1", "--cluster",
                                     "0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10", "--preparation-mode", "Pending",
                                     "--minimum-size", "1"}))
                  .status,
              2);

    // The body carries the cluster in lower case and the size as a number, though both arrive as
    // text on the command line. The description below still shows the cluster as it was typed.
    api.expect("POST", placements)
        .body(R"({"clusterUuid":"0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10","minimumSizeMib":1024,"preparationMode":"useful-seed"})")
        .respond_json(201, placement().dump());
    auto added = run_harbrix(seed(api, {"--confirm", "placement-add", "s-1", "v 1", "--cluster",
                                        "0B6F2D0E-5C1A-4A86-9F4E-3F1C2A7D9B10", "--preparation-mode", "useful-seed",
                                        "--minimum-size", "1024"}));
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out,
              "Prepare version v 1 on cluster 0B6F2D0E-5C1A-4A86-9F4E-3F1C2A7D9B10 at 1024 MiB minimum, in "
              "useful-seed mode.\n"
              "  placement 7d2e9f5a-3b4c-4d5e-8f7a-9b0c1d2e3f4a  ready  cluster fra-2  useful-seed  1024 MiB minimum\n");

    const std::string one = placements + "/p-1";
    // The storage class is not looked at in a dry run, so `bad` passes here with status 0. The
    // next run has the same value with `--confirm` and is refused, before any expectation for a
    // build has been set.
    auto dry = run_harbrix(seed(api, {"--dry-run", "placement-build", "s-1", "v 1", "p-1", "--source-storage-class",
                                      "bad"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: Build placement p-1 on its cluster.\nNothing was sent (--dry-run).\n");
    auto bad_class = run_harbrix(seed(api, {"--confirm", "placement-build", "s-1", "v 1", "p-1",
                                            "--source-storage-class", "bad"}));
    EXPECT_EQ(bad_class.status, 2);
    EXPECT_EQ(bad_class.err.rfind("harbrix: --source-storage-class must be a value the API accepts: ", 0), 0u);

    // Without a storage class the build still sends an empty JSON object, not an empty body. The
    // expected status is 202.
    api.expect("POST", one + "/builds").body("{}").respond_json(202, placement().dump());
    EXPECT_EQ(run_harbrix(seed(api, {"--confirm", "placement-build", "s-1", "v 1", "p-1"})).status, 0);
    // Retirement has no body at all, and the request must still state a content length of 0.
    api.expect("POST", one + "/retirement").body("").header("content-length", "0").respond_json(202, placement().dump());
    auto retired = run_harbrix(seed(api, {"--confirm", "placement-retire", "s-1", "v 1", "p-1"}));
    EXPECT_EQ(retired.status, 0) << retired.err;
    EXPECT_EQ(retired.out.rfind("Retire placement p-1: its prepared image is withdrawn from the cluster.\n", 0), 0u);
    // Retirement, like a build, is answered with 202, so a 201 is reported as unreadable even with
    // a valid placement.
    api.expect("POST", one + "/retirement").respond_json(201, placement().dump());
    EXPECT_EQ(run_harbrix(seed(api, {"--confirm", "placement-retire", "s-1", "v 1", "p-1"})).err,
              "harbrix: the API answered retiring placement p-1 with 201 and a body this client could not read\n");
    api.verify();
}

// One record is changed step by step between the runs: first bare, then with the optional values
// filled in, and at last without a required member. The order of these steps matters.
TEST(PlatformSeedPlacementDiagnostics, PrintsTheFixedLinesThenTheOptionalOnes) {
    FakeApi api;
    // Carries the members the client needs, none of the optional ones used below, and an `extra`
    // that must be ignored. The empty refusal lists are present because the text for them depends
    // on their entries.
    ordered_json seen = {{"activeClaims", 2}, {"appliedGeneration", 3}, {"buildRefusals", ordered_json::array()},
                         {"cluster", "fra-2"}, {"clusterUuid", "c"}, {"definitionUuid", "d"},
                         {"deliveryLockHeld", false}, {"desiredGeneration", 4}, {"holdsBuildSlot", false},
                         {"minimumSizeMib", 1024}, {"placementUuid", "p-1"}, {"retainedClaims", 0},
                         {"retirementRefusals", ordered_json::array()}, {"status", "building"},
                         {"versionUuid", "v"}, {"extra", 1}};
    const std::string path = kSeeds + "/s-1/versions/v-1/placements/p%201/diagnostics";
    api.expect("GET", path).respond_json(200, seen.dump());
    auto plain = run_harbrix(seed(api, {"placement-diagnostics", "s-1", "v-1", "p 1"}));
    EXPECT_EQ(plain.status, 0) << plain.err;
    // These five lines are printed whatever the state. Missing values get wording of their own:
    // `image none (no class)` and `not observed ready`. `failed` is left out until there is a
    // failed generation.
    EXPECT_EQ(plain.out,
              "  placement p-1  building  cluster fra-2\n  generations desired 4 applied 3\n"
              "  image none (no class)  1024 MiB minimum\n  not observed ready\n  claims 2 active, 0 retained\n");

    seen["failedGeneration"] = 4;
    seen["backingImageName"] = "img";
    seen["storageClassName"] = "nvme";
    seen["observedReadyAt"] = "2026-01-11T09:20:00Z";
    seen["failureSummary"] = "disk full";
    seen["deliveryLockHeld"] = true;
    seen["holdsBuildSlot"] = true;
    // A brace list of plain strings becomes a JSON array. It would become an object if its
    // elements were pairs that start with a string.
    seen["buildRefusals"] = {"slot busy", "lock held"};
    seen["retirementRefusals"] = {"claims remain"};
    api.expect("GET", path).respond_json(200, seen.dump());
    auto full = run_harbrix(seed(api, {"placement-diagnostics", "s-1", "v-1", "p 1"}));
    // The optional lines follow the fixed five in a set order: failure, lock, build slot, build
    // refusals, retirement refusals. Each refusal gets a line of its own. The slot is held but the
    // record has no end time for it, hence `until unknown`.
    EXPECT_EQ(full.out,
              "  placement p-1  building  cluster fra-2\n  generations desired 4 applied 3 failed 4\n"
              "  image img (nvme)  1024 MiB minimum\n  ready 2026-01-11T09:20:00Z\n  claims 2 active, 0 retained\n"
              "  FAILURE disk full\n  the delivery lock is held\n  holds a build slot until unknown\n"
              "  build refused: slot busy\n  build refused: lock held\n  retirement refused: claims remain\n");

    // `cluster` is required, so a record without it is rejected, although the other members still
    // describe the placement in full.
    seen.erase("cluster");
    api.expect("GET", path).respond_json(200, seen.dump());
    EXPECT_EQ(run_harbrix(seed(api, {"placement-diagnostics", "s-1", "v-1", "p 1"})).err,
              "harbrix: the API answered placement p 1 diagnostics with 200 and a body this client could not read: "
              "the body carried no `cluster` field\n");
    api.expect("GET", path).respond_json(404, R"({"message":"No."})");
    // `--json` does not alter the exit code: a refusal by the API still gives 1.
    EXPECT_EQ(run_harbrix(seed(api, {"--json", "placement-diagnostics", "s-1", "v-1", "p 1"})).status, 1);
    api.verify();
}

// Binary mode keeps the bytes as given, which the tests on encoding and exact size rely on. An
// existing file is replaced, so one path can be reused, and the stream is closed on return, before
// a command reads the file.
std::string write_seed_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return path.string();
}

// Unlike the runtime writes, which leave the request file unopened in a dry run, `version-add`
// reads its contract first. The contract errors here therefore appear under `--dry-run` too.
TEST(PlatformSeedVersionAdd, ReadsTheContractFileBeforeAnythingElse) {
    FakeApi api;
    TempDir temp;
    // A reference into `temp`, so `temp` has to stay alive for as long as the files are used.
    const auto& folder = temp.path();
    const std::string shape = R"({"forbiddenPaths":[],"presenceFile":"p","treeSource":"t"})";
    std::string padded = shape;
    // Puts spaces after the opening brace until the text is exactly 65536 bytes long. Whitespace
    // there leaves the JSON valid, so size is the one thing being tested: this file is accepted,
    // and one more space takes `over.json` to 65537 bytes and a refusal.
    padded.insert(1, std::string(65536 - shape.size(), ' '));
    const std::string fifo = (folder / "fifo").string();
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. The client must notice the file type without waiting, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string path;
        std::string err;  // "" when the contract is read and the version is described
    };
    // The three helpers stand for three kinds of failure: wrong type or size, unreadable content,
    // and content that is not the expected JSON. The last one ends in a colon because more detail
    // follows, which is why the loop compares prefixes.
    auto not_regular = [](const std::string& path) {
        return "harbrix: the content contract [" + path + "] is not a regular file of at most 65536 bytes\n";
    };
    auto unreadable = [](const std::string& path) {
        return "harbrix: the content contract [" + path + "] could not be read\n";
    };
    auto shape_of = [](const std::string& path) {
        return "harbrix: the content contract [" + path + "] is not the API's JSON shape: ";
    };
    const std::string exact = write_seed_file(folder / "exact.json", padded);
    const std::string over = write_seed_file(folder / "over.json", padded + " ");
    // The byte E9 followed by a quote is not valid UTF-8. Such a file counts as one that could not
    // be read, not as JSON of the wrong shape.
    const std::string latin1 = write_seed_file(folder / "latin1.json", "{\"treeSource\":\"caf\xE9\"}");
    // A byte order mark is valid UTF-8, so this file passes the text check and fails as JSON. So
    // do two documents in a row and an empty file, while `loose.json` fails because
    // `forbiddenPaths` is a string where a list is needed.
    const std::string bom = write_seed_file(folder / "bom.json", "\xEF\xBB\xBF" + shape);
    const std::string two = write_seed_file(folder / "two.json", shape + shape);
    const std::string empty = write_seed_file(folder / "empty.json", "");
    const std::string loose = write_seed_file(folder / "loose.json", R"({"forbiddenPaths":"x","presenceFile":"p","treeSource":"t"})");
    const std::vector<Case> cases{
        {exact, ""},
        {over, not_regular(over)},
        {folder.string(), not_regular(folder.string())},
        {fifo, not_regular(fifo)},
        {(folder / "missing.json").string(), unreadable((folder / "missing.json").string())},
        {latin1, unreadable(latin1)},
        {bom, shape_of(bom)},
        {two, shape_of(two)},
        {empty, shape_of(empty)},
        {loose, shape_of(loose)},
    };
    for (const Case& c : cases) {
        // A bad --release never hides a bad contract; --dry-run changes nothing about the checks.
        auto run = run_harbrix(seed(api, {"--dry-run", "version-add", "s-1", "--source-release", "6.7.2",
                                          "--source-commit", "abc", "--source-checksum", "c", "--recipe-revision",
                                          "r", "--runtime-image-digest", "i", "--content-contract", c.path,
                                          "--release", c.err.empty() ? "6C1D8E4F-2A3B-4C5D-9E6F-7A8B9C0D1E2F" : "x"}));
        if (c.err.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            // The commit `abc` is shorter than the twelve characters the sentence has room for, so
            // it appears whole.
            EXPECT_EQ(run.out, "Would: Record version 6.7.2 (abc) on seed s-1.\nNothing was sent (--dry-run).\n");
        } else {
            EXPECT_EQ(run.status, 2) << c.path;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        }
    }

    // With a readable contract the bad release finally shows. The message names the six converted
    // options as a group, and the contract is not among them.
    auto bad_release = run_harbrix(seed(api, {"--dry-run", "version-add", "s-1", "--source-release", "6.7.2",
                                              "--source-commit", "abc", "--source-checksum", "c", "--recipe-revision",
                                              "r", "--runtime-image-digest", "i", "--content-contract", exact,
                                              "--release", "x"}));
    EXPECT_EQ(bad_release.status, 2);
    EXPECT_EQ(bad_release.err.rfind("harbrix: --source-release, --source-commit, --source-checksum, --recipe-revision, "
                                    "--runtime-image-digest and --release must be a value the API accepts: ", 0),
              0u)
        << bad_release.err;

    // The marker keeps its three states from file to body; members the contract does not know stay behind.
    const std::string version = R"({"contentContract":{"forbiddenPaths":[],"markerFile":null,"presenceFile":"p",)"
                                R"("treeSource":"t"},"createdAt":"c","placements":[],"recipeRevision":"r",)"
                                R"("releaseUuid":null,"runtimeImageDigest":"i","sourceChecksum":"c",)"
                                R"("sourceCommit":"4f3c2b1a0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b","sourceRelease":"6.7.2",)"
                                R"("uuid":"v-9"})";
    // Pairs of file text and the contract that must be sent: `markerFile` absent, null, and set to
    // a name. The first file also has `owner`, which must not reach the API.
    const std::vector<std::pair<std::string, std::string>> markers{
        {R"({"forbiddenPaths":[".env"],"presenceFile":"p","treeSource":"t","owner":"ops"})",
         R"({"forbiddenPaths":[".env"],"presenceFile":"p","treeSource":"t"})"},
        {R"({"forbiddenPaths":[],"markerFile":null,"presenceFile":"p","treeSource":"t"})",
         R"({"forbiddenPaths":[],"markerFile":null,"presenceFile":"p","treeSource":"t"})"},
        {R"({"forbiddenPaths":[],"markerFile":"wp-load.php","presenceFile":"p","treeSource":"t"})",
         R"({"forbiddenPaths":[],"markerFile":"wp-load.php","presenceFile":"p","treeSource":"t"})"},
    };
    for (const auto& [file, sent] : markers) {
        const std::string path = write_seed_file(folder / "contract.json", file);
        // The expected body has no `releaseUuid`, because `--release` is not given in these runs.
        // An omitted option is left out, not sent as null.
        api.expect("POST", kSeeds + "/s%201/versions")
            .body(R"({"contentContract":)" + sent +
                  R"(,"recipeRevision":"r","runtimeImageDigest":"i","sourceChecksum":"c",)"
                  R"("sourceCommit":"4f3c2b1a0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b","sourceRelease":"6.7.2"})")
            .respond_json(201, version);
        auto run = run_harbrix(seed(api, {"--confirm", "version-add", "s 1", "--source-release", "6.7.2",
                                          "--source-commit", "4f3c2b1a0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b",
                                          "--source-checksum", "c", "--recipe-revision", "r", "--runtime-image-digest",
                                          "i", "--content-contract", path}));
        EXPECT_EQ(run.status, 0) << run.err;
        // The sentence shortens the commit to its first twelve characters, `4f3c2b1a0e9d`, while
        // the line for the returned version prints it in full.
        EXPECT_EQ(run.out, "Record version 6.7.2 (4f3c2b1a0e9d) on seed s 1.\n"
                           "  version v-9  6.7.2  4f3c2b1a0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b  0 placement(s)\n");
    }

    // Characters, not bytes: a commit text of multi-byte characters keeps twelve whole ones.
    const std::string accented = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    auto dry = run_harbrix(seed(api, {"--dry-run", "version-add", "s-1", "--source-release", "6.7.2", "--source-commit",
                                      accented, "--source-checksum", "c", "--recipe-revision", "r",
                                      "--runtime-image-digest", "i", "--content-contract", exact}));
    // `substr` counts bytes. Each character here takes two, so 24 bytes are twelve characters.
    // Cutting at twelve bytes would keep six, and an odd byte count would split a character.
    EXPECT_EQ(dry.out, "Would: Record version 6.7.2 (" + accented.substr(0, 24) +
                           ") on seed s-1.\nNothing was sent (--dry-run).\n");
    api.verify();
}

}  // namespace
}  // namespace platform_seeds_test
}  // namespace harbrix::testing
