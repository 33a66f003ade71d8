// `harbrix storage-class`, the operators' catalogue of storage classes, against the fake API.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_class_test {
namespace {

using nlohmann::ordered_json;

// Drives the `storage-class` subcommands through run_harbrix against a FakeApi and compares exit
// status, stdout and stderr with expected text or parsed JSON. The constants below describe one
// class and one cluster default; they serve both as the fake's answer and as the source of the
// expected output, so the JSON and its printed form must change together. Write tests run a line
// unsent first, check that the fake logged no request, and only then register the expectation that
// the confirmed runs meet. Status 2 stands for a command stopped locally or an answer that could
// not be read, status 1 for a refusal by the API.
const std::string kClasses = "/api/v1/platform/hosting/storage/classes";
const std::string kClass = "3f2c1b0a-9d8e-4f7a-8b6c-5d4e3f2a1b0c";
// The UUID of kClass in capitals. A typed UUID keeps its capitals in a request path but is lowered
// in a request body, and the tests need both spellings to tell the two apart.
const std::string kClassCapitals = "3F2C1B0A-9D8E-4F7A-8B6C-5D4E3F2A1B0C";
const std::string kClassCluster = "7a6b5c4d-3e2f-4a1b-9c8d-7e6f5a4b3c2d";
// Capital form of kClassCluster: `add` must send it in lower case in the body, while `default`
// keeps it as it is in the path.
const std::string kClusterCapitals = "7A6B5C4D-3E2F-4A1B-9C8D-7E6F5A4B3C2D";

// An operator command: no company.
std::vector<std::string> operator_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    // The shared args() helper adds a company, which these commands refuse, so the global options
    // are put together here. The address comes from the given fake, which ties each run to that
    // fake's expectations and request log.
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "storage-class"};
    // The tail may be empty: tests whose arguments sit in a vector pass {} and append their own,
    // because an initializer_list cannot be made from a vector.
    all.insert(all.end(), tail);
    return all;
}

// Concatenates the API's form of a class. `name` goes in unescaped, so it must hold no quote or
// backslash, and `volume_types` is raw JSON array text such as ["redis-data"]. The uuid is kClass
// whatever the name. Members stand in alphabetical order, and since ordered_json compares order as
// well as content, a test that parses this text also fixes the order of the command's JSON output.
std::string class_json(const std::string& name, bool enabled, bool restricted, const std::string& volume_types) {
    return R"({"backendName":"Ceph RBD","backendType":"ceph","clusterName":"jhb-1","clusterUuid":")" + kClassCluster +
           R"(","description":"For databases","enabled":)" + (enabled ? "true" : "false") +
           R"(,"kubernetesName":"ceph-rbd","name":")" + name + R"(","reportsUsedBytes":true,"restricted":)" +
           (restricted ? "true" : "false") + R"(,"uuid":")" + kClass + R"(","volumeTypes":)" + volume_types + "}";
}

// Enabled and unrestricted, so its line in the list carries neither the `disabled` nor the `trial`
// suffix.
const std::string kFast = class_json("Fast disks", true, false, R"(["database-data","redis-data"])");
// What a confirmed class write prints for kFast. It has no final newline, which the tests add. The
// description "For databases" is not part of the block, `restricted` is worded as trial, and the
// claim types gain a space after the comma that the JSON lacks.
const std::string kFastBlock = "Fast disks [ceph-rbd]\n  cluster: jhb-1 (" + kClassCluster +
                               ")\n  backend: Ceph RBD\n  claim types: [\"database-data\", \"redis-data\"]\n"
                               "  enabled: true\n  trial (offered only where an operator selects it): false\n  uuid: " +
                               kClass;

// The same cluster, class and name as kFast, so the list can show a class and a default that
// belong together.
const std::string kDefault = R"({"clusterUuid":")" + kClassCluster + R"(","storageClassName":"Fast disks","storageClassUuid":")" +
                             kClass + R"(","volumeType":"database-data"})";
// Holds no indentation, because `list` puts two spaces before it while `default` prints it at the
// margin.
const std::string kDefaultLine = "database-data -> Fast disks (" + kClass + ") on cluster " + kClassCluster;

// Works on its own copy, so a caller can run the same line for text and for JSON. The flag goes to
// the front, ahead of the other global options and the subcommand.
std::vector<std::string> as_json(std::vector<std::string> line) {
    line.insert(line.begin(), "--json");
    return line;
}

// Compares the whole of stdout, so headings, blank lines and suffixes are all fixed.
TEST(StorageClassList, CatalogueText) {
    struct Case {
        std::string classes;
        std::string defaults;
        // The expected stdout, which also labels the case when it fails.
        std::string text;
    };
    // The class heading stays with a count of 0, but the defaults heading disappears when there
    // are none. In the last case "Slow" is disabled and restricted, which gives "  disabled
    // trial" after its empty type list.
    const Case cases[] = {
        {"[]", "[]", "Registered classes (0):\n"},
        {"[]", "[" + kDefault + "]", "Registered classes (0):\n\nCluster defaults:\n  " + kDefaultLine + "\n"},
        {"[" + kFast + "," + class_json("Slow", false, true, "[]") + "]", "[" + kDefault + "]",
         "Registered classes (2):\n  Fast disks [ceph-rbd] on jhb-1, Ceph RBD, [\"database-data\", \"redis-data\"]\n"
         "  Slow [ceph-rbd] on jhb-1, Ceph RBD, []  disabled  trial\n\nCluster defaults:\n  " +
             kDefaultLine + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeApi api;
        // The extra `unknown` member must be ignored, so that a field added to the answer does not
        // break the command.
        api.expect("GET", kClasses)
            .header("accept", "application/json")
            .respond_json(200, R"({"backends":[],"classes":)" + c.classes + R"(,"defaults":)" + c.defaults +
                                   R"(,"volumeTypes":[],"unknown":1})");
        auto listed = run_harbrix(operator_args(api, {"list"}));
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out, c.text);
    }
}

// Unlike the text form, the JSON form also carries the backends and the claim types of the
// catalogue.
TEST(StorageClassList, CatalogueJsonCarriesEveryMember) {
    FakeApi api;
    const std::string backends = R"([{"enabled":true,"name":"Ceph RBD","reportsUsedBytes":false,"slug":"ceph"}])";
    const std::string types = R"([{"name":"Database data","slug":"database-data"}])";
    api.expect("GET", kClasses)
        .respond_json(200, R"({"backends":)" + backends + R"(,"classes":[)" + kFast + R"(],"defaults":[)" + kDefault +
                               R"(],"volumeTypes":)" + types + "}");
    auto listed = run_harbrix(as_json(operator_args(api, {"list"})));
    // Built by parsing the very strings the fake sent, so a member that is dropped, renamed or
    // moved makes the comparison fail.
    EXPECT_EQ(ordered_json::parse(listed.out),
              (ordered_json{{"kind", "catalogue"},
                            {"catalogue",
                             {{"backends", ordered_json::parse(backends)},
                              {"classes", ordered_json::array({ordered_json::parse(kFast)})},
                              {"defaults", ordered_json::array({ordered_json::parse(kDefault)})},
                              {"volumeTypes", ordered_json::parse(types)}}}}));

    // Empty lists must come out as [] and not as null or as absent members.
    api.expect("GET", kClasses).respond_json(200, R"({"backends":[],"classes":[],"defaults":[],"volumeTypes":[]})");
    EXPECT_EQ(ordered_json::parse(run_harbrix(as_json(operator_args(api, {"list"}))).out),
              (ordered_json{{"kind", "catalogue"},
                            {"catalogue",
                             {{"backends", ordered_json::array()},
                              {"classes", ordered_json::array()},
                              {"defaults", ordered_json::array()},
                              {"volumeTypes", ordered_json::array()}}}}));

    // Another success status is no empty catalogue.
    api.expect("GET", kClasses).respond_json(201, R"({"backends":[],"classes":[],"defaults":[],"volumeTypes":[]})");
    // The body holds all four lists and could be read, so the 201 alone leads to status 2.
    auto created = run_harbrix(operator_args(api, {"list"}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.out, "");
    EXPECT_EQ(created.err,
              "harbrix: the API answered reading the storage catalogue with 201 and a body this client could not read\n");
}

// Runs each line five times: unconfirmed, dry in text, dry in JSON, confirmed in text and
// confirmed in JSON. The same description must appear in all five, so what an operator is shown
// beforehand is what is reported afterwards.
TEST(StorageClassWrites, BodiesPathsAndDescriptions) {
    struct Case {
        std::vector<std::string> line;
        std::string method;
        std::string path;
        std::string body;
        // The status the fake answers with: 201 for `add` and 200 for the other writes, the codes
        // the client accepts for them.
        int status;
        // Quotes a class UUID as it was typed, spaces and capitals included, though the path is
        // trimmed.
        std::string description;
    };
    // The padding shows where trimming applies: the path loses both spaces, while the description
    // keeps them and so reads with two spaces before the UUID.
    const std::string typed_class = " " + kClassCapitals + " ";
    // Capitals stay in the path; only the surrounding spaces go.
    const std::string upper_path = kClasses + "/" + kClassCapitals;
    // Claim type lists are split at commas, trimmed and stripped of empty pieces, but not of
    // duplicates: "database-data, redis-data,database-data" sends three entries and ",redis-data,"
    // sends one. `add` without --description sends an empty string and without --restricted leaves
    // that member out. For `set`, an explicit empty --description is sent and so differs from one
    // not given.
    const Case cases[] = {
        {{"add", "--cluster", " " + kClusterCapitals + " ", "--backend", " ceph ", "--kubernetes-name", " ceph-rbd ",
          "--name", " Fast disks ", "--volume-types", "database-data, redis-data,database-data"},
         "POST", kClasses,
         R"({"backendType":"ceph","clusterUuid":")" + kClassCluster +
             R"(","description":"","enabled":true,"kubernetesName":"ceph-rbd","name":"Fast disks",)"
             R"("volumeTypes":["database-data","redis-data","database-data"]})",
         201,
         "Register storage class ceph-rbd on cluster " + kClassCluster + " for database-data, redis-data, database-data"},
        {{"add", "--cluster", kClassCluster, "--backend", "local-path", "--kubernetes-name", "lp", "--name", "Local",
          "--description", "  Trial only  ", "--volume-types", ",redis-data,", "--disabled", "--restricted", "on"},
         "POST", kClasses,
         R"({"backendType":"local-path","clusterUuid":")" + kClassCluster +
             R"(","description":"Trial only","enabled":false,"kubernetesName":"lp","name":"Local",)"
             R"("restricted":true,"volumeTypes":["redis-data"]})",
         201,
         "Register storage class lp on cluster " + kClassCluster +
             " for redis-data, as a trial offered only where an operator selects it"},
        // Without --description the recorded text stays: the member is left out.
        {{"set", typed_class, "--name", " Renamed "}, "PATCH", upper_path, R"({"name":"Renamed"})", 200,
         "Rename storage class " + typed_class + " to Renamed"},
        {{"set", kClass, "--name", "Renamed", "--description", " Quick ", "--restricted", "off"}, "PATCH",
         kClasses + "/" + kClass, R"({"description":"Quick","name":"Renamed","restricted":false})", 200,
         "Rename storage class " + kClass + " to Renamed, offered to every company"},
        {{"set", kClass, "--name", "Renamed", "--description", ""}, "PATCH", kClasses + "/" + kClass,
         R"({"description":"","name":"Renamed"})", 200, "Rename storage class " + kClass + " to Renamed"},
        {{"enabled", typed_class, "--off"}, "PATCH", upper_path + "/enabled", R"({"enabled":false})", 200,
         "Disable storage class " + typed_class + " for future allocation"},
        {{"enabled", kClass, "--on"}, "PATCH", kClasses + "/" + kClass + "/enabled", R"({"enabled":true})", 200,
         "Enable storage class " + kClass + " for future allocation"},
        {{"volume-types", typed_class, "--volume-types", "redis-data ,redis-data"}, "PUT", upper_path + "/volume-types",
         R"({"volumeTypes":["redis-data","redis-data"]})", 200,
         "Serve redis-data, redis-data from storage class " + typed_class},
    };
    // A new fake for each case keeps the request log empty until that case's confirmed runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        FakeApi api;
        std::vector<std::string> line{"--api-url", api.api_url(), "--token", "t", "storage-class"};
        line.insert(line.end(), c.line.begin(), c.line.end());

        // With neither --confirm nor --dry-run the write is described on stderr and ends with
        // status 2, so a script cannot take it for done.
        auto unconfirmed = run_harbrix(line);
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);
        // --dry-run wins over --confirm.
        auto dry = run_harbrix(with(line, {"--dry-run", "--confirm"}));
        EXPECT_EQ(dry.out, "Would: " + c.description + "\nNothing was sent (--dry-run).\n");
        EXPECT_EQ(ordered_json::parse(run_harbrix(as_json(with(line, {"--dry-run"}))).out),
                  (ordered_json{{"kind", "write"}, {"outcome", {{"sent", false}, {"description", c.description}}}}));
        // Covers the three runs above. It has to stay ahead of the confirmed runs, which do reach
        // the fake.
        EXPECT_TRUE(api.requests().empty());

        // Two answers, one for the text run and one for the JSON run. The answer is kFast for
        // every case, so the block printed later must come from the answer and not from the
        // arguments: a rename to "Renamed" still prints "Fast disks".
        api.expect(c.method, c.path)
            .header("content-type", "application/json")
            .header("accept", "application/json")
            .body(c.body)
            .respond_json(c.status, kFast)
            .times(2);
        auto sent = run_harbrix(with(line, {"--confirm"}));
        EXPECT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, c.description + "\n" + kFastBlock + "\n");
        // A sent write has a `result` member holding the parsed answer; the dry run's outcome
        // above has none.
        EXPECT_EQ(ordered_json::parse(run_harbrix(as_json(with(line, {"--confirm"}))).out),
                  (ordered_json{{"kind", "write"},
                                {"outcome",
                                 {{"sent", true}, {"description", c.description}, {"result", ordered_json::parse(kFast)}}}}));
    }
}

// `default` differs from the other writes: its path names the cluster, the class travels in the
// body, and the answer is a cluster default instead of a class.
TEST(StorageClassWrites, DefaultSendsTheClassLowerCaseAndPrintsTheDefault) {
    FakeApi api;
    // The class UUID in capitals without hyphens. It must be accepted and sent in the lower-case,
    // hyphenated form of kClass.
    const std::string bare_class = "3F2C1B0A9D8E4F7A8B6C5D4E3F2A1B0C";
    const auto line = operator_args(api, {"default", "--cluster", " " + kClusterCapitals + " ", "--volume-type",
                                          " database-data", "--class", bare_class});
    // Repeats the arguments as typed, hence the doubled spaces around the cluster and before the
    // claim type, while the body below carries the trimmed type.
    const std::string description = "Allocate  database-data claims on cluster  " + kClusterCapitals +
                                    "  from storage class " + bare_class;
    EXPECT_EQ(run_harbrix(with(line, {"--dry-run"})).out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    // The cluster is trimmed for the path but keeps its capitals, unlike the class in the body.
    api.expect("PUT", "/api/v1/platform/hosting/storage/clusters/" + kClusterCapitals + "/default")
        .header("content-type", "application/json")
        .body(R"({"storageClassUuid":")" + kClass + R"(","volumeType":"database-data"})")
        .respond_json(200, kDefault)
        .times(2);
    auto sent = run_harbrix(with(line, {"--confirm"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    // The result is printed as one unindented default line, with no class block.
    EXPECT_EQ(sent.out, description + "\n" + kDefaultLine + "\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(as_json(with(line, {"--confirm"}))).out),
              (ordered_json{{"kind", "write"},
                            {"outcome",
                             {{"sent", true}, {"description", description}, {"result", ordered_json::parse(kDefault)}}}}));
}

// Most of these lines have more than one fault, and the expected message tells which check comes
// first. For `add` the order is claim types, backend, cluster; for `default` it is claim type,
// class, cluster.
TEST(StorageClassWrites, LocalChecksInTheirOrder) {
    struct Case {
        std::vector<std::string> line;
        std::string err;
    };
    // Shared by `add` and `default`, where " data " is typed with spaces but quoted without them.
    const std::string not_a_type = "[data] is not a claim type; use application-files, database-data or redis-data.";
    const std::string no_types = "--volume-types names at least one claim type, separated by commas.";
    // Parameters follow the order of the checks. All three are strings, so swapped arguments would
    // still compile and test something else.
    const auto add = [](std::string types, std::string backend, std::string cluster) {
        return std::vector<std::string>{"add", "--cluster", cluster, "--backend", backend, "--kubernetes-name", "k",
                                        "--name", "n", "--volume-types", types};
    };
    // In "redis-data, data, Redis-Data" the first bad entry is the one reported. "Ceph" is refused
    // because backend names are case-sensitive. `enabled` looks for --on or --off before it looks
    // at the UUID. The quoting differs by argument: the cluster of `add` and the class of
    // `default` appear with their spaces, as in "[ nope ]", while the other UUIDs are trimmed
    // first.
    const Case cases[] = {
        {add(" , ,", "bad", "nope"), no_types},
        {add("redis-data, data, Redis-Data", "bad", "nope"), not_a_type},
        {add("redis-data", "Ceph", "nope"), "[Ceph] is not a storage backend; use ceph or local-path."},
        {add("redis-data", " cephfs ", "nope"), "[cephfs] is not a storage backend; use ceph or local-path."},
        {add("redis-data", "ceph", " nope "), "[ nope ] is not a UUID."},
        {{"set", " nope ", "--name", "n"}, "[nope] is not a UUID."},
        {{"enabled", "nope"}, "Name exactly one of --on or --off."},
        {{"enabled", " nope ", "--on"}, "[nope] is not a UUID."},
        {{"volume-types", "nope", "--volume-types", ","}, no_types},
        {{"volume-types", " nope ", "--volume-types", "redis-data"}, "[nope] is not a UUID."},
        {{"default", "--cluster", "x", "--volume-type", " data ", "--class", "y"}, not_a_type},
        {{"default", "--cluster", "x", "--volume-type", "redis-data", "--class", " y "}, "[ y ] is not a UUID."},
        {{"default", "--cluster", " x ", "--volume-type", "redis-data", "--class", kClass}, "[x] is not a UUID."},
        {{"observation", " nope "}, "[nope] is not a UUID."},
    };
    // One fake serves all cases, as none of them may send a request.
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        auto line = operator_args(api, {});
        line.insert(line.end(), c.line.begin(), c.line.end());
        // Shows that a dry run makes the same checks. For `observation`, a read that --dry-run
        // does not hold back, the UUID check alone stops the request.
        line.push_back("--dry-run");
        auto refused = run_harbrix(line);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + c.err + "\n");
        EXPECT_EQ(refused.out, "");
    }
    // Checked once after the loop, for all the cases together.
    EXPECT_TRUE(api.requests().empty());
}

// Covers two checks made before the subcommand's own work: an option it does not read is refused,
// and a missing token is reported ahead of bad arguments.
TEST(StorageClass, ReadsNoCompanyAndNeedsACredentialFirst) {
    FakeApi api;
    for (const auto& sub : {std::vector<std::string>{"list"}, std::vector<std::string>{"observation", kClass}}) {
        // args() is used here on purpose, because it supplies the company that operator_args
        // leaves out.
        auto line = args(api, {"storage-class"});
        line.insert(line.end(), sub.begin(), sub.end());
        auto refused = run_harbrix(line);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err,
                  "harbrix: --company only applies to company commands, and this command does not read it\n");
    }
    // Without a credential the bad backend is never looked at.
    auto unsigned_in = run_harbrix({"--api-url", api.api_url(), "storage-class", "add", "--cluster", "nope", "--backend",
                                    "bad", "--kubernetes-name", "k", "--name", "n", "--volume-types", "redis-data",
                                    "--dry-run"});
    EXPECT_EQ(unsigned_in.status, 2);
    // rfind with position 0 matches only at the start, so the test fixes the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(unsigned_in.err.rfind("harbrix: no token: ", 0), 0u) << unsigned_in.err;
    EXPECT_TRUE(api.requests().empty());
}

// Every line here is valid and confirmed, so the failure comes from the answer. Each message names
// the action in words of its own.
TEST(StorageClassWrites, AnswersThatCannotBeReadOrAreRefused) {
    struct Case {
        std::vector<std::string> line;
        std::string method;
        std::string path;
        int status;
        std::string body;
        // 2 when the answer cannot be used, 1 when the API refused the request.
        int exit;
        std::string err;
    };
    // `add` and `set` get a complete class with the wrong success status, so status and body must
    // both fit. The `volume-types` case has the right status but lacks `backendName`, and the
    // message names that field. The 422 message gives the field in error but not the API's own
    // texts, "No." and "wrong cluster".
    const Case cases[] = {
        {{"add", "--cluster", kClassCluster, "--backend", "ceph", "--kubernetes-name", "k", "--name", "n", "--volume-types",
          "redis-data"},
         "POST", kClasses, 200, kFast, 2,
         "the API answered registering a storage class with 200 and a body this client could not read"},
        {{"set", kClass, "--name", "n"}, "PATCH", kClasses + "/" + kClass, 201, kFast, 2,
         "the API answered updating a storage class with 201 and a body this client could not read"},
        {{"enabled", kClass, "--on"}, "PATCH", kClasses + "/" + kClass + "/enabled", 204, "", 2,
         "the API answered changing a storage class with 204 and a body this client could not read"},
        {{"volume-types", kClass, "--volume-types", "redis-data"}, "PUT", kClasses + "/" + kClass + "/volume-types", 200,
         R"({"name":"n"})", 2,
         "the API answered changing the claim types a class serves with 200 and a body this client could not read: "
         "the body carried no `backendName` field"},
        {{"default", "--cluster", kClassCluster, "--volume-type", "redis-data", "--class", kClass}, "PUT",
         "/api/v1/platform/hosting/storage/clusters/" + kClassCluster + "/default", 422,
         R"({"message":"No.","errors":{"storageClassUuid":["wrong cluster"]}})", 1,
         "the API refused choosing a cluster default with 422 in storageClassUuid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        FakeApi api;
        api.expect(c.method, c.path).respond_json(c.status, c.body);
        auto line = operator_args(api, {});
        line.insert(line.end(), c.line.begin(), c.line.end());
        // Without it the write would stop before sending and the scripted answer would never be
        // used.
        line.push_back("--confirm");
        auto failed = run_harbrix(line);
        EXPECT_EQ(failed.status, c.exit);
        EXPECT_EQ(failed.err, "harbrix: " + c.err + "\n");
        // The description is printed on stdout only for a write whose answer was accepted, so a
        // failed one leaves stdout empty.
        EXPECT_EQ(failed.out, "");
    }
}

// Text and JSON treat gaps differently: text says "unreported", JSON gives null.
TEST(StorageClassObservation, TextsAndJson) {
    struct Case {
        std::string body;
        std::string text;
    };
    // When `observed` is false only the reason is printed, or a fixed sentence without one, and a
    // provisioner in the answer is left out. When it is true a reason such as "stale" is left out
    // instead. A null member and an absent one both read as "unreported", and encryptedAtRest
    // never shows in these texts.
    const Case cases[] = {
        {R"({"backendMatches":false,"observed":false,"provisioner":"rbd.csi.ceph.com"})",
         "Not observed: the cluster did not answer.\n"},
        {R"({"backendMatches":false,"observed":false,"reason":"The cluster has no such class."})",
         "Not observed: The cluster has no such class.\n"},
        {R"({"allowVolumeExpansion":null,"backendMatches":true,"encryptedAtRest":true,"observed":true,"provisioner":null})",
         "Observed: yes\n  provisioner: unreported\n  matches the recorded backend: true\n  reclaim policy: unreported\n"
         "  allows expansion: unreported\n  binding mode: unreported\n"},
        {R"({"allowVolumeExpansion":false,"backendMatches":false,"observed":true,"provisioner":"rbd.csi.ceph.com",)"
         R"("reason":"stale","reclaimPolicy":"Retain","volumeBindingMode":"WaitForFirstConsumer"})",
         "Observed: yes\n  provisioner: rbd.csi.ceph.com\n  matches the recorded backend: false\n"
         "  reclaim policy: Retain\n  allows expansion: false\n  binding mode: WaitForFirstConsumer\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        // A read: --dry-run still sends it.
        api.expect("GET", kClasses + "/" + kClassCapitals + "/observation")
            .header("accept", "application/json")
            .respond_json(200, c.body);
        // The padded UUID must reach the path trimmed and still in capitals.
        auto observed = run_harbrix(operator_args(api, {"observation", " " + kClassCapitals + " ", "--dry-run"}));
        EXPECT_EQ(observed.status, 0) << observed.err;
        EXPECT_EQ(observed.out, c.text);
    }

    FakeApi api;
    api.expect("GET", kClasses + "/" + kClass + "/observation")
        .respond_json(200, R"({"backendMatches":false,"observed":false,"provisioner":"p","encryptedAtRest":false})");
    // The answer has four members and the output eight: those not sent are filled in as null, so a
    // reader of the JSON can count on every key. Here encryptedAtRest does appear.
    EXPECT_EQ(ordered_json::parse(run_harbrix(as_json(operator_args(api, {"observation", kClass}))).out),
              (ordered_json{{"kind", "observation"},
                            {"observation",
                             {{"allowVolumeExpansion", nullptr},
                              {"backendMatches", false},
                              {"encryptedAtRest", false},
                              {"observed", false},
                              {"provisioner", "p"},
                              {"reason", nullptr},
                              {"reclaimPolicy", nullptr},
                              {"volumeBindingMode", nullptr}}}}));
    // `backendMatches` is required, unlike the optional members that became null above. Its
    // absence makes the answer unreadable instead of counting as false.
    api.expect("GET", kClasses + "/" + kClass + "/observation").respond_json(200, R"({"observed":true})");
    auto unreadable = run_harbrix(operator_args(api, {"observation", kClass}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered observing a storage class with 200 and a body this client could not read: "
              "the body carried no `backendMatches` field\n");
}

}  // namespace
}  // namespace storage_class_test
}  // namespace harbrix::testing
