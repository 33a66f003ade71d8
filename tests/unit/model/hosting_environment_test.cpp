/*
 * Checks how JSON bodies become the hosting environment records and how those records are written
 * back as JSON. One valid minimal document is the base for most of the work: small patches add,
 * replace or remove a member, the patched text is read, and the result is either "ok" or an exact
 * failure message. Further tests compare a full answer with golden files, feed records in their
 * array form, and run the log, page and purchase period answers through tables and round trips. No
 * state passes between tests, since each parses its own copy of the document. The failure texts
 * are compared word for word, so a changed message, member order or enum word breaks the tables
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/environment_list.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_environment_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The answer holds what the API may send: members in its own order, a member the client does
// not know, left-out optionals, the array form of a record, enum words in their object form, a
// whole-number ratio and grant numbers written with a trailing zero and an exponent.
TEST(HostingEnvironmentRecord, ReadsAFullAnswerAndPrintsTheGoldenDocument) {
    // The template argument selects how the answer text is read, and the two file names are the
    // input and the expected print. The parsed record comes back, so the checks below can look at
    // members directly and not only at printed text.
    auto environment = golden::expect_golden<record_checks::read_body<api::HostingEnvironmentData>>(
        "hosting_environment_answer.json", "hosting_environment_pretty.json");
    // This has to be an ASSERT: the lines below dereference the result, which is valid only when a
    // record was read.
    ASSERT_TRUE(environment);

    // The enumerator uses an underscore where the word on the wire has a hyphen,
    // `letsencrypt-staging`, so this also checks the mapping between the two.
    EXPECT_EQ(environment->certificateIssuer, CertificateIssuer::letsencrypt_staging);
    EXPECT_EQ(environment->databases[0].engine, WorkloadType::mariadb);
    // Absent and empty are different states for `extensions`: the first database has no list at
    // all, while the second has a list with nothing in it. Code that treats both alike would lose
    // that difference when the record is written again.
    EXPECT_FALSE(environment->databases[0].extensions);
    ASSERT_TRUE(environment->databases[1].extensions);
    EXPECT_TRUE(environment->databases[1].extensions->empty());
    EXPECT_EQ(environment->serviceIncidents[0].reason, ServiceIncidentReason::probe_failed);
    // `explanation` is dereferenced with no check before it, so the golden answer has to keep an
    // explanation in its status.
    EXPECT_EQ(environment->status.explanation->owner, HostingFailureExplanationOwner::client);
    ASSERT_TRUE(environment->workloads[1].valkey);
    EXPECT_EQ(environment->workloads[1].valkey->persistence, ValkeyPersistence::aof);
    // The member is `default` in JSON. The field carries a trailing underscore because `default`
    // is a C++ keyword.
    EXPECT_EQ(environment->workloads[0].webServerCapabilities->default_, "apache");
}

// What a handler's own answer document holds when it carries records of an environment: the
// same value the whole record prints, null for an empty optional, the word of an enum.
TEST(HostingEnvironmentRecord, NestedRecordsPrintAsInsideTheWholeRecord) {
    auto environment = json::parse_json_body<api::HostingEnvironmentData>(golden::text("hosting_environment_answer.json"));
    ASSERT_TRUE(environment) << environment.failure().message;
    // The whole record is written once and serves as the reference, so the pieces below are
    // compared with the writer's own output and not with a second copy of expected text.
    const json::Json whole = json::to_json_value(*environment);

    json::Json answer = json::Json::object();
    answer["existingAllocation"] = json::to_json_value(environment->namespaceAllocation);
    // The optional needs its type spelled out, because an empty one gives the compiler no value to
    // deduce from. It has to print as null and not vanish from the answer.
    answer["allocationSummary"] = json::to_json_value(std::optional<HostingAllocationSummaryData>{});
    // `std::optional(...)` deduces its type from the database and holds a copy of it. A filled
    // optional has to print exactly like the bare record, with no wrapper around it.
    answer["database"] = json::to_json_value(std::optional(environment->databases[0]));
    answer["owner"] = json::to_json_value(HostingFailureExplanationOwner::platform);
    answer["missing"] = json::to_json_value(environment->profileCoverage.missing);
    EXPECT_EQ(answer["existingAllocation"], whole["namespaceAllocation"]);
    EXPECT_TRUE(answer["allocationSummary"].is_null());
    EXPECT_EQ(answer["database"], whole["databases"][0]);
    EXPECT_EQ(answer["owner"], "platform");
    // The literal pins the object form of the output. The reader also takes `[["mail-relay"]]` for
    // the same list, but the writer must answer with named members.
    EXPECT_EQ(answer["missing"].dump(), R"([{"key":"mail-relay"}])");
    // Printed text is compared here because nlohmann's value comparison treats 1 and 1.0 as equal,
    // so a number written in another form could pass a plain `==`.
    EXPECT_EQ(golden::pretty(json::to_json_value(environment->allocationSummary)),
              golden::pretty(whole["allocationSummary"]));
}

// Every member the record requires, and nothing more, at every level.
constexpr std::string_view minimal_environment = R"({
    "allocation": {"cpuLimitMillicores": 1000, "cpuRequestMillicores": 500, "memoryLimitMib": 2048,
                   "memoryRequestMib": 1024, "storageMib": 10240},
    "budget": {"cpuLimitMillicores": 1000, "cpuRequestMillicores": 500, "memoryLimitMib": 2048,
               "memoryRequestMib": 1024, "storageLimitMib": 10240},
    "canRestoreTuning": false,
    "certificateIssuer": "letsencrypt",
    "cluster": {"baseDomain": "apps.example.net", "name": "fra-1", "uuid": "c-1"},
    "cpuStepMillicores": 250,
    "databases": [{"databaseName": "shop", "engine": "mariadb", "grants": [], "server": "mariadb-1",
                   "userName": "shop", "uuid": "d-1"}],
    "desiredGeneration": 7,
    "memoryStepMib": 256,
    "name": "Shop",
    "namespace": "env-shop",
    "namespaceAllocation": {"cpuLimitMillicores": 1000, "cpuRequestMillicores": 500,
                            "memoryLimitMib": 2048, "memoryRequestMib": 1024, "storageMib": 10240},
    "profileCoverage": {"expected": 1, "missing": [], "mode": "complete", "present": 1},
    "protection": {"limitations": [], "mode": "live", "modeGeneration": 1,
                   "previewSignInRequired": false, "state": "live"},
    "requiredComponents": [{"count": 1, "key": "valkey", "label": "Valkey", "ownership": "platform",
                            "resources": {"cpuLimitMillicores": 100, "cpuRequestMillicores": 50,
                                          "memoryLimitMib": 128, "memoryRequestMib": 64}}],
    "serviceIncidents": [{"kind": "application_database_connection", "lastObservedAt": "t2",
                          "openedAt": "t1", "summary": "shop cannot reach its database"}],
    "slug": "shop",
    "status": {"appliedGeneration": 7, "generation": 7, "message": "Ready", "status": "ready"},
    "toolSelection": [{"available": true, "description": "d", "enabled": false, "name": "Adminer",
                       "tool": "adminer"}],
    "tools": [{"description": "d", "name": "Adminer", "permitted": true, "tool": "adminer",
               "url": "https://adminer.example.net"}],
    "uuid": "e-1",
    "volumes": [{"accessMode": "ReadWriteOnce", "chargedSizeMib": 1024, "claimName": "files",
                 "minimumAllowedSizeMib": 512, "minimumSizeMib": 512, "name": "files",
                 "sizeMib": 1024, "storageMultiplier": 1, "type": "application-files",
                 "typeName": "Application files", "uuid": "v-1"}],
    "workloads": [{
        "bounds": {"maximumCpuLimitMillicores": 2000, "maximumReplicas": 3,
                   "minimumCpuLimitMillicores": 100, "minimumMemoryLimitMib": 128,
                   "minimumReplicas": 1, "recommendedCpuLimitMillicores": 500,
                   "recommendedMemoryLimitMib": 512},
        "capabilities": {"backups": true, "outputs": [], "pause": true, "schemas": [],
                         "unsupported": [], "upgradableVersions": []},
        "generatedHostnames": ["shop-1.apps.example.net"],
        "label": "Shop", "name": "shop", "objectName": "wp-shop", "replicas": 1,
        "requiresBuild": false,
        "resources": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 250,
                      "memoryLimitMib": 512, "memoryRequestMib": 256},
        "tuning": {"effective": {}, "latestRevision": 1, "mode": "balanced", "modeLabel": "Balanced",
                   "overrides": {}, "revision": 1},
        "type": "wordpress", "typeName": "WordPress", "uuid": "w-1", "valkeyEndpoints": []
    }]
})";

// A valid address that leaves out `pendingReason` and `publishedUrl`, which the nested forms test
// then expects to be empty. Its `additionalAddresses` is an empty list, so a case can set this
// address first and then replace or remove just that member with a second patch.
constexpr std::string_view an_address = R"({"active": true, "additionalAddresses": [],
    "configuredUrl": "https://shop.example", "dnsReady": true, "hasCanonicalRoute": false,
    "publicUrl": "https://shop.example", "resolves": true, "routePending": false,
    "sessionUrl": "https://shop.example/session", "temporaryLoginSupported": false,
    "temporaryUrl": "https://shop-1.apps.example.net"})";

// A valid runtime on its own. The cases that follow it with a second patch remove `secrets`, give
// it a bad entry or turn `port` into a string, so the failure they see comes from that one change.
constexpr std::string_view a_runtime = R"({"appliedAt": "t", "command": [], "image": "i",
    "port": 8080, "revisionUuid": "r-1", "secrets": []})";

// A valid purchase period without its optional members: `endReason`, `endedAt`, `environmentSlug`,
// `heldTo` and `packageKey` are all left out, and the read still has to answer "ok".
constexpr std::string_view a_period = R"({"companySlug": "acme", "cpuLimitMillicores": 1000,
    "cpuRequestMillicores": 500, "entitlementKind": "subscription", "environmentUuid": "e-1",
    "heldFrom": "t0", "memoryLimitMib": 2048, "memoryRequestMib": 1024, "startedAt": "t0",
    "storageLimitMib": 10240, "updatedAt": "t1", "uuid": "p-1"})";

// One change to the minimal environment: the member at `pointer` set to the JSON `value`, or
// removed when `value` is empty.
struct Patch {
    // A JSON pointer, with array elements addressed by index: `/workloads/0/valkey` is the
    // `valkey` member of the first workload. As a view it owns nothing, so the text must outlive
    // the patch, which string literals do.
    std::string_view pointer;
    // JSON text, so a string needs its own quotes inside the literal: `R"("6379")"` sets a string,
    // while `2` sets a number. The text `null` sets a null and is not the same as the empty value,
    // which removes the member.
    std::string_view value;
};

// Patches run in the order given, so a later one may reach into a value set by an earlier one:
// first `/workloads/0/runtime`, then `/workloads/0/runtime/port`. Swapping such a pair would let
// the whole value overwrite the detail. The minimal text is parsed anew on each call, so changes
// made for one case never reach the next.
json::Json patched_environment(const std::vector<Patch>& patches) {
    json::Json document = json::Json::parse(minimal_environment);
    for (const Patch& patch : patches) {
        // nlohmann builds a pointer from a `std::string`, hence the copy out of the view. A
        // malformed pointer throws here, which marks a mistake in the test table and not a refused
        // body.
        const json::Json::json_pointer at{std::string(patch.pointer)};
        if (patch.value.empty()) {
            // The last step of the pointer is erased from its parent by key. This works for
            // members of objects only; on an array, erasing by key throws, so a patch cannot drop
            // an element such as `/databases/0`.
            document[at.parent_pointer()].erase(at.back());
        } else {
            // On a document that is not const, indexing by pointer creates a missing member. That
            // is how a patch can add optionals such as `/redisPort` or
            // `/workloads/0/capabilities/auth`, which the minimal document does not have.
            document[at] = json::Json::parse(patch.value);
        }
    }
    return document;
}

// The document goes back to text because the reader under test takes a body and not a parsed
// value. The number forms that matter to the cases survive this: `2.0` is dumped as `2.0`, and
// `9223372036854775808` keeps its digits because it fits an unsigned 64-bit integer.
std::string environment_outcome(const json::Json& document) {
    return read_outcome<HostingEnvironmentData>(document.dump());
}

// The members of a record's JSON value, in declared order, as the record's array form.
json::Json array_form(const json::Json& record) {
    // Starting from an explicit array matters for a record with no members: the result is then
    // `[]` and not null.
    json::Json elements = json::Json::array();
    // Only the values are kept, so position alone now says which member is meant. Members written
    // as null must stay in as elements, since skipping one would shift those after it.
    for (const auto& member : record.items()) elements.push_back(member.value());
    return elements;
}

// Leaving a member out, setting it to null and giving null at its place in the array form must all
// lead to equal records. The test reads the same environment in these three ways and compares the
// results.
TEST(HostingEnvironmentRecord, OptionalMembersMayBeLeftOutOrNull) {
    auto bare = json::parse_json_body<api::HostingEnvironmentData>(minimal_environment);
    ASSERT_TRUE(bare) << bare.failure().message;
    // This refers to the record inside `bare`, which lives to the end of the test, so the later
    // comparisons can use it as the reference.
    const HostingEnvironmentData& environment = *bare;
    // These eight optionals are the environment's top-level members missing from the minimal
    // document. One filled member is enough to fail the whole expression.
    EXPECT_FALSE(environment.allocationSummary || environment.createdAt ||
                 environment.knownGoodTuningGeneration || environment.lastReconcile ||
                 environment.purchasePeriod || environment.redisHost || environment.redisPort ||
                 environment.updatedAt);
    const HostingWorkloadData& workload = environment.workloads[0];
    // The same for the nine optional members of a workload. With the fourteen that the minimal
    // document spells out they make the 23 elements that the array form of a workload needs.
    EXPECT_FALSE(workload.address || workload.hostname || workload.runtime ||
                 workload.runtimeVersion || workload.runtimeVersionEffective || workload.valkey ||
                 workload.webServer || workload.webServerCapabilities || workload.webServerEffective);
    EXPECT_FALSE(environment.status.explanation || environment.status.observedAt);
    EXPECT_FALSE(environment.serviceIncidents[0].reason);
    EXPECT_FALSE(environment.toolSelection[0].unavailableReason);
    EXPECT_FALSE(environment.databases[0].extensions || environment.databases[0].retirement);

    // Nulls are set at several depths, from the top level down to a member of a workload's
    // capabilities, because each nested record applies the rule for its own optionals.
    auto nulls = json::parse_json_body<api::HostingEnvironmentData>(
        patched_environment({{"/allocationSummary", "null"},
                             {"/redisPort", "null"},
                             {"/lastReconcile", "null"},
                             {"/purchasePeriod", "null"},
                             {"/workloads/0/valkey", "null"},
                             {"/workloads/0/address", "null"},
                             {"/workloads/0/capabilities/auth", "null"},
                             {"/status/explanation", "null"},
                             {"/serviceIncidents/0/reason", "null"},
                             {"/toolSelection/0/unavailableReason", "null"},
                             {"/databases/0/extensions", "null"},
                             {"/databases/0/retirement", "null"},
                             {"/databases/0/application", "null"}})
            .dump());
    ASSERT_TRUE(nulls) << nulls.failure().message;
    // Comparing whole records also shows that the patches changed nothing else: an explicit null
    // leaves no trace once it has been read.
    EXPECT_TRUE(*nulls == environment);

    // The array form takes the members in declared order; the written value gives that order.
    json::Json elements = array_form(json::to_json_value(environment));
    // The minimal document spells out 23 members and leaves out 8 optionals, and 23 + 8 = 31. The
    // count is reached only if the writer prints a null for each empty optional. Adding a member
    // to the record changes this number and the lengths in the refusal test.
    ASSERT_EQ(elements.size(), 31U);
    auto from_array = json::parse_json_body<api::HostingEnvironmentData>(elements.dump());
    ASSERT_TRUE(from_array) << from_array.failure().message;
    EXPECT_TRUE(*from_array == environment);
}

// Several alternative forms are placed in one document: records as arrays, and enum words as an
// object with a null value, such as `{"postgres":null}`. The patch for `additionalAddresses` must
// come after the one for `address`, because it replaces a list inside that value.
TEST(HostingEnvironmentRecord, NestedRecordsReadTheirOtherForms) {
    auto environment = json::parse_json_body<api::HostingEnvironmentData>(
        patched_environment(
            {{"/workloads/0/webServerCapabilities", R"({"default":"d","options":[["a","b","c"]]})"},
             {"/workloads/0/valkey", R"(["required","none","required"])"},
             {"/workloads/0/address", an_address},
             {"/workloads/0/address/additionalAddresses",
              R"([{"state":{"pending":null},"stateName":"Pending","url":"https://b.example"}])"},
             {"/profileCoverage/missing", R"([["mail-relay"]])"},
             {"/databases/0/engine", R"({"postgres":null})"},
             {"/uuid", R"("abc")"},
             {"/createdAt", R"("yesterday")"}})
            .dump());
    ASSERT_TRUE(environment) << environment.failure().message;
    // The reference points into `environment`, and the optionals of this workload are dereferenced
    // without a check because the patches above have just set them.
    const HostingWorkloadData& workload = environment->workloads[0];
    // `at(0)` throws when the list is empty, so a reader that dropped the option would fail the
    // test instead of reading past the end.
    const HostingWebServerOptionData& option = workload.webServerCapabilities->options.at(0);
    // The option was given as `["a","b","c"]`. Three different letters show that the elements land
    // in the order detail, label, value; equal ones would hide a swap.
    EXPECT_EQ(option.detail, "a");
    EXPECT_EQ(option.label, "b");
    EXPECT_EQ(option.value, "c");
    // The three words `["required","none","required"]` stand for auth, persistence and tls, in
    // that order. The word `none` is known to persistence but not to tls, so a reader that took
    // those two in the wrong order would refuse the body.
    EXPECT_EQ(workload.valkey->auth, ValkeyAuth::required);
    EXPECT_EQ(workload.valkey->persistence, ValkeyPersistence::none);
    EXPECT_EQ(workload.valkey->tls, ValkeyTls::required);
    EXPECT_FALSE(workload.address->pendingReason || workload.address->publishedUrl);
    EXPECT_EQ(workload.address->additionalAddresses.at(0).state, AdditionalAddressState::pending);
    // A record with one member still needs its own brackets in array form: in `[["mail-relay"]]`
    // the outer pair is the list and the inner pair is the record.
    EXPECT_EQ(environment->profileCoverage.missing.at(0).key, "mail-relay");
    EXPECT_EQ(environment->databases[0].engine, WorkloadType::postgres);
    // Identifiers and times are read as plain text. Neither `abc` nor `yesterday` is checked for a
    // format, so code that uses these fields cannot rely on one.
    EXPECT_EQ(environment->uuid, "abc");
    EXPECT_EQ(environment->createdAt, "yesterday");
}

// One row of the table below: start from the minimal environment, apply the patches, read,
// compare. A row that is to fail should hold one fault, or several only to show which of them is
// reported.
struct PatchCase {
    // Order matters when a row has more than one patch: `/purchasePeriod` has to be set before
    // `/purchasePeriod/uuid` can be removed from it.
    std::vector<Patch> patches;
    // Either "ok" or the full failure text. When several members are missing, a single one is
    // named: without `budget` and `workloads` the text names `budget`, and without `uuid` and
    // `companySlug` of a period it names `companySlug`.
    std::string_view expected;
};

// The failures of the environment and of every record nested in it: each fails the whole read.
const PatchCase environment_cases[] = {
    // The environment itself.
    {{{"/budget", ""}, {"/workloads", ""}}, "missing field `budget`"},
    {{{"/allocation", "null"}}, "invalid type: null, expected struct HostingAllocationData"},
    {{{"/namespaceAllocation", "[1,2,3,4]"}}, "invalid length 4, expected struct HostingAllocationData with 5 elements"},
    {{{"/profileCoverage", "null"}}, "invalid type: null, expected struct HostingProfileCoverageData"},
    {{{"/status", "null"}}, "invalid type: null, expected struct HostingEnvironmentStatusData"},
    {{{"/databases", "null"}}, "invalid type: null, expected a sequence"},
    {{{"/toolSelection", "{}"}}, "invalid type: map, expected a sequence"},
    {{{"/redisPort", R"("6379")"}}, "invalid type: string \"6379\", expected i64"},
    {{{"/desiredGeneration", "9223372036854775808"}}, "invalid value: integer `9223372036854775808`, expected i64"},
    {{{"/certificateIssuer", "null"}}, "expected value"},
    {{{"/certificateIssuer", R"("LetsEncrypt")"}}, "unknown variant `LetsEncrypt`, expected one of `letsencrypt`, `letsencrypt-staging`, `zerossl`"},
    {{{"/lastReconcile", R"({"generation":1,"status":"applied"})"}}, "missing field `observedAt`"},
    {{{"/purchasePeriod", a_period}}, "ok"},
    {{{"/purchasePeriod", a_period}, {"/purchasePeriod/uuid", ""}}, "missing field `uuid`"},
    {{{"/purchasePeriod", a_period}, {"/purchasePeriod/uuid", ""}, {"/purchasePeriod/companySlug", ""}}, "missing field `companySlug`"},
    {{{"/purchasePeriod", a_period}, {"/purchasePeriod/cpuLimitMillicores", R"("1000")"}}, "invalid type: string \"1000\", expected i64"},
    // Workloads.
    {{{"/workloads/0/valkey", R"({"auth":"None","persistence":"aof","tls":"optional"})"}}, "unknown variant `None`, expected `required` or `none`"},
    {{{"/workloads/0/valkey", R"({"auth":"none","persistence":"rdb","tls":"optional"})"}}, "unknown variant `rdb`, expected `none` or `aof`"},
    {{{"/workloads/0/valkey", R"({"auth":"none","persistence":"aof","tls":"off"})"}}, "unknown variant `off`, expected `required` or `optional`"},
    {{{"/workloads/0/valkey", R"({"auth":"required","persistence":"none"})"}}, "missing field `tls`"},
    {{{"/workloads/0/valkey", R"({"auth":true,"persistence":"none","tls":"required"})"}}, "expected value"},
    {{{"/workloads/0/valkeyEndpoints", R"([{"host":"h","kind":"internal","port":6379}])"}}, "ok"},
    {{{"/workloads/0/valkeyEndpoints", R"([{"host":"h","kind":"internal"}])"}}, "missing field `port`"},
    {{{"/workloads/0/generatedHostnames", "null"}}, "invalid type: null, expected a sequence"},
    {{{"/workloads/0/generatedHostnames", "[]"}}, "ok"},
    {{{"/workloads/0/bounds", "null"}}, "invalid type: null, expected struct HostingWorkloadBoundsData"},
    {{{"/workloads/0/tuning", "null"}}, "invalid type: null, expected struct HostingWorkloadTuningData"},
    {{{"/workloads/0/capabilities/auth", R"({"mailerAutoconfirm":true,"mailerOtpExpirySeconds":60,"mailerOtpLength":6})"}}, "missing field `signupEnabled`"},
    {{{"/workloads/0/capabilities/outputs", R"([{"description":"d","name":"KEY"}])"}}, "missing field `secret`"},
    {{{"/workloads/0/runtime", a_runtime}}, "ok"},
    {{{"/workloads/0/runtime", a_runtime}, {"/workloads/0/runtime/secrets", ""}}, "missing field `secrets`"},
    {{{"/workloads/0/runtime", a_runtime}, {"/workloads/0/runtime/secrets", R"([{"key":"K","recorded":true}])"}}, "missing field `required`"},
    {{{"/workloads/0/runtime", a_runtime}, {"/workloads/0/runtime/port", R"("8080")"}}, "invalid type: string \"8080\", expected i64"},
    {{{"/workloads/0/replicas", "2.0"}}, "invalid type: floating point `2.0`, expected i64"},
    {{{"/workloads/0/webServerCapabilities", R"({"default":"d","options":[["a","b"]]})"}}, "invalid length 2, expected struct HostingWebServerOptionData with 3 elements"},
    // Addresses and volumes.
    {{{"/workloads/0/address", an_address}, {"/workloads/0/address/additionalAddresses", ""}}, "missing field `additionalAddresses`"},
    {{{"/workloads/0/address", an_address}, {"/workloads/0/address/additionalAddresses", "null"}}, "invalid type: null, expected a sequence"},
    {{{"/workloads/0/address", an_address}, {"/workloads/0/address/additionalAddresses", R"([{"state":"redirecting","stateName":"s","url":"u"}])"}}, "ok"},
    {{{"/workloads/0/address", an_address}, {"/workloads/0/address/additionalAddresses", R"([{"state":"gone","stateName":"s","url":"u"}])"}}, "unknown variant `gone`, expected one of `served`, `redirecting`, `pending`"},
    {{{"/volumes/0/storageMultiplier", "2"}, {"/volumes/0/type", R"("scratch-space")"}}, "ok"},
    {{{"/volumes/0/storageMultiplier", "1.5"}}, "invalid type: floating point `1.5`, expected i64"},
    {{{"/volumes/0/claimName", ""}}, "missing field `claimName`"},
    // Tools, incidents and components.
    {{{"/tools/0/permitted", ""}}, "missing field `permitted`"},
    {{{"/serviceIncidents/0/reason", R"("unanswered")"}, {"/serviceIncidents/0/kind", R"("security_compromise")"}}, "ok"},
    {{{"/serviceIncidents/0/kind", R"("outage")"}}, "unknown variant `outage`, expected `application_database_connection` or `security_compromise`"},
    {{{"/serviceIncidents/0/reason", R"("timeout")"}}, "unknown variant `timeout`, expected one of `credential_refused`, `server_unreachable`, `query_failed`, `server_error`, `probe_failed`, `no_database_declared`, `extension_missing`, `unanswered`"},
    {{{"/requiredComponents/0/ownership", R"("company")"}}, "unknown variant `company`, expected `pool` or `platform`"},
    {{{"/requiredComponents/0/resources", ""}}, "missing field `resources`"},
    {{{"/profileCoverage/mode", R"("partial")"}}, "unknown variant `partial`, expected one of `complete`, `short_of_catalog`, `not_participating`"},
    // The reconcile status and its explanation.
    {{{"/status/appliedGeneration", ""}}, "missing field `appliedGeneration`"},
    {{{"/status", R"([3,null,4,"m",null,"s"])"}}, "ok"},
    {{{"/status", R"([3,null,4,"m",null])"}}, "invalid length 5, expected struct HostingEnvironmentStatusData with 6 elements"},
    {{{"/status/explanation", R"({"cause":"rebuild-required","message":"m","owner":"platform","retryable":true})"}}, "ok"},
    {{{"/status/explanation", R"({"cause":"rebuild-required","message":"m","owner":"user","retryable":true})"}}, "unknown variant `user`, expected `client` or `platform`"},
    {{{"/status/explanation", R"({"cause":"gremlins","message":"m","owner":"client","retryable":true})"}}, "unknown variant `gremlins`, expected one of `source-not-reachable`, `commit-not-found`, `recipe-refusal`, `build-timeout`, `build-command-failed`, `worker-never-reported`, `image-unavailable`, `dependency-unsatisfied`, `release-task-failed`, `validation-refusal`, `bundle-refused`, `source-refused`, `rebuild-required`, `kubernetes-refusal`, `resource-conflict`, `transient-transport`, `unclassified`"},
    {{{"/status/explanation", R"(["unclassified","m",null,"client"])"}}, "invalid length 4, expected struct HostingFailureExplanationData with 5 elements"},
    // Databases.
    {{{"/databases/0/grants", ""}}, "missing field `grants`"},
    {{{"/databases/0/grants", "null"}}, "invalid type: null, expected a sequence"},
    {{{"/databases/0/grants", R"(["reader",3,{"application":"blog"},null])"}}, "ok"},
    {{{"/databases/0/engine", R"("MariaDB")"}}, "unknown variant `MariaDB`, expected one of `wordpress`, `moodle`, `redis`, `mariadb`, `node`, `postgres`, `mysql`, `laravel`, `redis-durable`, `ruby`, `infisical`, `supabase-auth`, `supabase-rest`, `supabase-realtime`, `go`, `rust`, `dotnet`, `python`, `client_image`, `static`, `php`"},
    {{{"/databases/0", R"([null,null,"shop","mariadb",null,[],null,"mariadb-1","shop","d-1"])"}}, "invalid length 10, expected struct HostingDatabaseData with 11 elements"},
    {{{"/databases/0/retirement", R"({"status":"pending"})"}}, "missing field `notice`"},
};

// Numbers show how strict the rules are: `2.0` replicas are refused although the value is whole,
// and `9223372036854775808` is one more than the largest i64. Not all words are closed lists,
// though: an unknown volume type such as `scratch-space` reads as "ok", while an unknown
// certificate issuer fails. The entries of `grants` may be a string, a number, an object or null.
TEST(HostingEnvironmentRecord, RefusesWhatTheRulesRefuse) {
    for (const PatchCase& c : environment_cases) {
        const json::Json document = patched_environment(c.patches);
        // EXPECT lets the loop go on after a mismatch, so one run shows all rows that differ. The
        // rows have no names, so the body is printed to tell which one it was.
        EXPECT_EQ(environment_outcome(document), c.expected) << "body: " << document.dump();
    }

    // The array forms count their elements.
    const json::Json whole = json::to_json_value(*json::parse_json_body<api::HostingEnvironmentData>(minimal_environment));
    json::Json thirty = array_form(whole);
    // Dropping the last of the 31 elements leaves 30, and the message must give both the length
    // found and the length wanted.
    thirty.erase(thirty.size() - 1);
    EXPECT_EQ(environment_outcome(thirty),
              "invalid length 30, expected struct HostingEnvironmentData with 31 elements");
    // An empty patch list returns the minimal environment as it is, in a fresh copy that can be
    // changed here.
    json::Json short_workload = patched_environment({});
    // Only the workload is turned into an array while the environment around it stays an object.
    // The "ok" that follows shows that each record chooses its form by itself.
    short_workload["workloads"][0] = array_form(whole["workloads"][0]);
    EXPECT_EQ(environment_outcome(short_workload), "ok");
    // Index 22 is the last of the 23 elements, so 22 remain. `std::size_t` is the type that
    // `erase` takes for an index, as opposed to a key.
    short_workload["workloads"][0].erase(std::size_t{22});
    EXPECT_EQ(environment_outcome(short_workload),
              "invalid length 22, expected struct HostingWorkloadData with 23 elements");
}


// These four constants are function pointers, one for each record type, so a table row can name
// the reader for its body. The coverage rows show that length errors differ: `[[]]` is too short
// and reports "invalid length 0", while `[["a","b"]]` has one element too many and reports
// "trailing characters", the same text as for an `x` after the document.
constexpr auto coverage = record_checks::read_outcome<api::HostingProfileCoverageData>;
// An entry may leave out `applicationUuid` in object form and still be read, but the array form
// needs a place for it: four elements are refused where five are expected.
constexpr auto logs = record_checks::read_outcome<api::HostingEnvironmentLogsData>;
// In these rows a budget array has six elements, the last of them null, although the minimal
// environment gives its budget only five members. The sixth is optional, yet its place in the
// array must still be filled.
constexpr auto page = record_checks::read_outcome<api::HostingEnvironmentPageData>;
// A page may leave out `nextCursor`, but `schemaVersion` is required even when there are no
// periods. A period that holds only `cpuLimitMillicores` lacks many members, and the failure names
// `companySlug`.
constexpr auto periods = record_checks::read_outcome<api::HostingPurchasePeriodPageData>;

// The answers that other operations give with records of the environment.
const FailureCase answer_cases[] = {
    {R"({"expected":2,"missing":[],"mode":"complete","present":2})", coverage, "ok"},
    {R"({"expected":2,"missing":[["mail-relay"]],"mode":"short_of_catalog","present":1})", coverage, "ok"},
    {R"({"expected":2,"missing":[[]],"mode":"short_of_catalog","present":1})", coverage, "invalid length 0, expected struct HostingMissingComponentData with 1 element"},
    {R"({"expected":2,"missing":[["a","b"]],"mode":"short_of_catalog","present":1})", coverage, "trailing characters"},
    {R"({"expected":2,"missing":[],"mode":"complete","present":2} x)", coverage, "trailing characters"},
    {R"({"expected":2,"missing":null,"mode":"complete","present":2})", coverage, "invalid type: null, expected a sequence"},
    {R"({"detail":"d","entries":[],"environmentUuid":"e-1","source":"pods"})", logs, "ok"},
    {R"({"detail":"d","entries":[{"container":"php","lines":["a","b"],"name":"shop","pod":"shop-0"}],"environmentUuid":"e-1","source":"pods"})", logs, "ok"},
    {R"({"detail":"d","entries":[{"container":"php","lines":null,"name":"shop","pod":"shop-0"}],"environmentUuid":"e-1","source":"pods"})", logs, "invalid type: null, expected a sequence"},
    {R"({"detail":"d","entries":[],"environmentUuid":"e-1"})", logs, "missing field `source`"},
    {R"({"detail":"d","entries":[["a","php",[],"shop"]],"environmentUuid":"e-1","source":"pods"})", logs, "invalid length 4, expected struct HostingEnvironmentLogEntryData with 5 elements"},
    {R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})", page, "ok"},
    {R"({"items":[]})", page, "missing field `meta`"},
    {R"({"items":[{"budget":[1,1,1,1,1,null],"cluster":["b","n","u"],"desiredGeneration":1,"mode":"test","name":"n","slug":"s","uuid":"u"}],"meta":[1,1,100,1]})", page, "ok"},
    {R"({"items":[{"budget":[1,1,1,1,1,null],"cluster":["b","n","u"],"desiredGeneration":1,"mode":"production","name":"n","slug":"s","uuid":"u"}],"meta":[1,1,100,1]})", page, "unknown variant `production`, expected `live` or `test`"},
    {R"({"items":[{"budget":[1,1,1,1,1,null],"cluster":null,"desiredGeneration":1,"mode":"live","name":"n","slug":"s","uuid":"u"}],"meta":[1,1,100,1]})", page, "invalid type: null, expected struct HostingClusterData"},
    {R"({"items":[[[1,1,1,1,1,null],["b","n","u"],null,1,"live","n","s"]],"meta":[1,1,100,1]})", page, "invalid length 7, expected struct HostingEnvironmentSummaryData with 8 elements"},
    {R"({"periods":[],"schemaVersion":"2026-01"})", periods, "ok"},
    {R"({"nextCursor":null,"periods":[{"companySlug":"acme","cpuLimitMillicores":1,"cpuRequestMillicores":1,"endReason":null,"endedAt":null,"entitlementKind":"trial","environmentSlug":null,"environmentUuid":"e","heldFrom":"t","heldTo":null,"memoryLimitMib":1,"memoryRequestMib":1,"packageKey":null,"startedAt":"t","storageLimitMib":1,"updatedAt":"t","uuid":"p"}],"schemaVersion":"2026-01"})", periods, "ok"},
    {R"({"periods":[]})", periods, "missing field `schemaVersion`"},
    {R"({"nextCursor":"c2","periods":[{"cpuLimitMillicores":1}],"schemaVersion":"2026-01"})", periods, "missing field `companySlug`"},
    {R"({"periods":null,"schemaVersion":"2026-01"})", periods, "invalid type: null, expected a sequence"},
    {R"({"periods":{},"schemaVersion":"2026-01"})", periods, "invalid type: map, expected a sequence"},
};

TEST(HostingEnvironmentAnswers, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(answer_cases);
}

// The bodies spell out empty optionals as null, such as the `applicationUuid` of the second log
// entry, because that is how the writer prints them. A body for this test should do the same and
// use the object form throughout.
TEST(HostingEnvironmentAnswers, ReadAndWriteBack) {
    // One entry names an application and the other has null. An empty string among the lines and
    // an empty list of lines are both content that has to survive the round trip.
    record_checks::expect_reads_and_writes_back<HostingEnvironmentLogsData>(R"({
        "detail": "The last 200 lines of each container",
        "entries": [{"applicationUuid": "w-1", "container": "php", "lines": ["GET / 200", ""],
                     "name": "shop", "pod": "shop-5c9f-0"},
                    {"applicationUuid": null, "container": "valkey", "lines": [], "name": "cache",
                     "pod": "cache-0"}],
        "environmentUuid": "e-1",
        "source": "kubernetes"
    })");
    // The budget is in object form here, with `toolsCpuLimitMillicores` filled in, where the table
    // rows have null in that place. The page numbers agree with each other: two items in total at
    // one per page make page 2 the last.
    record_checks::expect_reads_and_writes_back<HostingEnvironmentPageData>(R"({
        "items": [{"budget": {"cpuLimitMillicores": 1000, "cpuRequestMillicores": 500,
                              "memoryLimitMib": 2048, "memoryRequestMib": 1024,
                              "storageLimitMib": 10240, "toolsCpuLimitMillicores": 250},
                   "cluster": {"baseDomain": "apps.example.net", "name": "fra-1", "uuid": "c-1"},
                   "createdAt": null, "desiredGeneration": 3, "mode": "test", "name": "Shop test",
                   "slug": "shop-test", "uuid": "e-2"}],
        "meta": {"currentPage": 2, "lastPage": 2, "perPage": 1, "total": 2}
    })");
    // All optionals of the page and its period are filled here, from `nextCursor` to `packageKey`,
    // whereas the table has a row with all of them null. Together the two cover both states of
    // each optional.
    record_checks::expect_reads_and_writes_back<HostingPurchasePeriodPageData>(R"({
        "nextCursor": "eyJpZCI6NDJ9",
        "periods": [{"companySlug": "acme", "cpuLimitMillicores": 2000, "cpuRequestMillicores": 1000,
                     "endReason": "downgraded", "endedAt": "2026-02-01T00:00:00Z",
                     "entitlementKind": "subscription", "environmentSlug": "shop",
                     "environmentUuid": "e-1", "heldFrom": "2026-01-01T00:00:00Z",
                     "heldTo": "2026-02-01T00:00:00Z", "memoryLimitMib": 4096,
                     "memoryRequestMib": 2048, "packageKey": "starter",
                     "startedAt": "2026-01-01T00:00:00Z", "storageLimitMib": 20480,
                     "updatedAt": "2026-02-01T00:00:03Z", "uuid": "p-1"}],
        "schemaVersion": "2026-01"
    })");
}

}  // namespace hosting_environment_test
}  // namespace
}  // namespace harbrix
