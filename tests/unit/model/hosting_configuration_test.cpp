/*
 * Checks the records of a hosting environment's configuration: the page and preview answers, a
 * single application, the save and preview requests, the refusal bodies and a revealed secret
 * value. The two answers are read from golden files, printed and read again, and then single
 * members are patched to see which changes the reader refuses. Requests start from an assembled
 * JSON value that is converted and written as the body to send. The tables compare whole outcome
 * strings, so a new wording of a failure shows up here, and several checks depend on the golden
 * files keeping the order of their entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "golden.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/hosting/configuration.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace hosting_configuration_test {
namespace {

using namespace api;
using json::Json;
using record_checks::outcome_text;

// Gives the names in the order in which the object iterates. Comparing the whole list finds an
// extra name as well as a missing one, which single `contains` checks would not.
std::vector<std::string> member_names(const Json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

// The answer holds what the API may send: members in its own order, members the client does
// not know, left-out and null optionals, records and words in their array and object forms.
// The golden document is what `--json` prints.
TEST(HostingConfigurationPage, ReadsARevisionAndItsDocumentAndPrintsTheGoldenDocument) {
    // The helper compares the printed record with the golden text, reads that text back, and
    // returns the record read from the answer for the checks below. The writer is passed
    // explicitly here in place of the helper's default.
    auto page = golden::expect_golden<record_checks::read_body<api::HostingConfigurationPageData>,
                                             json::to_json_value<api::HostingConfigurationPageData>>(
        "hosting_configuration_page_answer.json", "hosting_configuration_page_pretty.json");
    // The helper records its failures without ending the test and returns even a failed read, so
    // the test has to stop here before it dereferences the page.
    ASSERT_TRUE(page);

    // `revision` is optional, and the next line looks inside it.
    ASSERT_TRUE(page->revision);
    const HostingConfigurationData& document = page->revision->configuration;
    // Both applications are indexed below without a bounds check, so the count is asserted.
    ASSERT_EQ(document.applications.size(), 2U);
    // `webServer` has three states. The first application holds an explicit null and the second
    // has no such member, and the record keeps the two apart so that each is printed as it came.
    EXPECT_TRUE(document.applications[0].webServer.is_null());
    EXPECT_TRUE(document.applications[1].webServer.absent());
    EXPECT_EQ(document.applications[0].run->protocol, ServiceProtocol::http);
    EXPECT_EQ(document.routes[1].rewrite, RouteRewrite::strip);
    EXPECT_EQ(document.secrets[1].generate->format, SecretGenerationFormat::hex);
    EXPECT_EQ(page->mailRelay.state, MailRelayState::partial);
    EXPECT_EQ(page->activeRevision->origin, ConfigurationOrigin::repository);
    EXPECT_EQ(page->revision->members[1].key, "realtime");

    // The application without the resource flags prints 19 members with `webServer` null, the
    // one without `webServer` either 18; a run without a protocol and an environment value
    // without an application leave those members out.
    const Json value = Json::parse(golden::text("hosting_configuration_page_pretty.json"));
    // Comparing the print with the golden text only shows that the printer and the file agree.
    // Looking at the members of the parsed file also fixes what has to be in it.
    const Json& applications = value["revision"]["configuration"]["applications"];
    const std::vector<std::string> eighteen = {
        "build",    "cache",   "cron",    "documentRoot", "env",     "filesGib",
        "image",    "key",     "release", "resources",    "reverb",  "routing",
        "run",      "runtime", "runtimeVersion", "source", "storage", "workers"};
    std::vector<std::string> nineteen = eighteen;
    // `end() - 1` points at `workers`, so `webServer` goes in between `storage` and `workers`,
    // which makes 19 names in the expected order.
    nineteen.insert(nineteen.end() - 1, "webServer");
    EXPECT_EQ(member_names(applications[0]), nineteen);
    EXPECT_TRUE(applications[0]["webServer"].is_null());
    EXPECT_EQ(member_names(applications[1]), eighteen);
    EXPECT_FALSE(applications[1]["run"].contains("protocol"));
    EXPECT_EQ(applications[0]["run"]["protocol"], "http");
    EXPECT_FALSE(applications[0]["env"][0].contains("application"));
    EXPECT_EQ(applications[0]["env"][1]["application"], "shop");
    // Eight members are left when `application` is not there: database, field, name, redis,
    // secret, service, storage and value.
    EXPECT_EQ(applications[0]["env"][0].size(), 8U);
}

TEST(HostingConfigurationPreview, ReadsAReviewAndPrintsTheGoldenDocument) {
    auto preview = golden::expect_golden<record_checks::read_body<api::HostingConfigurationPreviewData>,
                                                json::to_json_value<api::HostingConfigurationPreviewData>>(
        "hosting_configuration_preview_answer.json", "hosting_configuration_preview_pretty.json");
    ASSERT_TRUE(preview);

    EXPECT_EQ(preview->scope, ConfigurationScope::application);
    EXPECT_EQ(preview->expiresAt, 1772445600);
    // 1.0 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(preview->allocationSummary->memoryCommittedRatio, 1.0);
    // Empty, while `allocationSummary` just above is filled, so this answer has an optional of
    // either kind.
    EXPECT_FALSE(preview->resultingAllocation);
    // `public` is a C++ keyword and cannot name a field, hence the underscore.
    EXPECT_TRUE(preview->inferred->ports[0].public_);

    // With both resource flags and a web server, an application prints all 21 members.
    const Json application =
        Json::parse(golden::text("hosting_configuration_preview_pretty.json"))["configuration"]["applications"][0];
    // These are the 18 members from the page test plus `webServer`, `resourcesCapped` and
    // `resourcesSharePool`.
    EXPECT_EQ(application.size(), 21U);
    EXPECT_EQ(application["resourcesSharePool"], false);
    EXPECT_EQ(application["webServer"], "apache");
}

// What an application reads and prints that the reader's general rules do not already say:
// the member named, as the answer prints it ("left out" when it is not there), or the failure.
TEST(HostingConfigurationApplication, ReadsAndPrintsItsParticularMembers) {
    // One application to read and the one member to look at afterwards. When the read fails,
    // `name` plays no part and the failure text is compared.
    struct Case {
        std::string_view members;  // laid over an application that has only its required lists
        std::string_view name;
        // A printed member is compact JSON, so a text keeps its quotes. That keeps the unquoted
        // `left out` apart from any text value.
        std::string_view expected;
    };
    // Null depends on the member: `webServer` and `filesGib` print it, `resourcesCapped` drops it,
    // and the lists `env` and `cron` refuse it. A run in array form holds command, healthPath,
    // httpProbeContractRecorded, port and protocol, so `{"grpc":null}` in fifth place becomes the
    // protocol `grpc`. Inside an environment value a null `application` is dropped, while the
    // other empty members print as null. The unknown `extra` is skipped together with all that is
    // nested in it.
    const Case cases[] = {
        {"{}", "webServer", "left out"},
        {R"({"webServer":null})", "webServer", "null"},
        {R"({"webServer":"nginx"})", "webServer", R"("nginx")"},
        {R"({"webServer":5})", "webServer", "invalid type: integer `5`, expected a string"},
        {R"({"resourcesCapped":null,"resourcesSharePool":true})", "resourcesCapped", "left out"},
        {R"({"resourcesCapped":null,"resourcesSharePool":true})", "resourcesSharePool", "true"},
        {R"({"documentRoot":null,"filesGib":null})", "filesGib", "null"},
        {R"({"build":{"command":null,"install":["npm","ci"],"publicEnv":[]}})", "build",
         R"({"command":null,"install":["npm","ci"],"lane":null,"publicEnv":[]})"},
        {R"({"build":null})", "build", "null"},
        {R"({"build":{}})", "build", "missing field `install`"},
        {R"({"build":{"install":"npm ci","publicEnv":[]}})", "build",
         "invalid type: string \"npm ci\", expected a sequence"},
        {R"({"run":{"command":null,"healthPath":"/","httpProbeContractRecorded":false,"port":80}})", "run",
         "invalid type: null, expected a sequence"},
        {R"({"run":{"command":["srv"],"healthPath":"/","httpProbeContractRecorded":false,"port":80}})", "run",
         R"({"command":["srv"],"healthPath":"/","httpProbeContractRecorded":false,"port":80})"},
        {R"({"run":[["srv"],"/",true,80,{"grpc":null}]})", "run",
         R"({"command":["srv"],"healthPath":"/","httpProbeContractRecorded":true,"port":80,"protocol":"grpc"})"},
        {R"({"run":[["srv"],"/",true,80,"quic"]})", "run",
         "unknown variant `quic`, expected one of `http`, `tcp`, `postgres`, `mysql`, `redis`, `amqp`, `grpc`"},
        {R"({"run":[["srv"],"/",true,80.5,null]})", "run", "invalid type: floating point `80.5`, expected i64"},
        {R"({"env":[{"name":"A","application":null,"value":"1","secret":"s"}]})", "env",
         R"([{"database":null,"field":null,"name":"A","redis":null,"secret":"s","service":null,"storage":null,"value":"1"}])"},
        {R"({"env":[{"value":"1"}]})", "env", "missing field `name`"},
        {R"({"env":null})", "env", "invalid type: null, expected a sequence"},
        {R"({"workers":[{"command":"run","env":[],"key":"w"}]})", "workers",
         "invalid type: string \"run\", expected a sequence"},
        {R"({"release":{"command":[],"env":[]}})", "release", "missing field `timeoutSeconds`"},
        {R"({"cron":[{"command":[],"env":[],"key":"k","mode":"m"}]})", "cron",
         R"([{"command":[],"env":[],"intervalSeconds":null,"key":"k","mode":"m","schedule":null,"timeoutSeconds":null,"timezone":null}])"},
        {R"({"source":["apps/web"]})", "source", R"({"root":"apps/web"})"},
        {R"({"source":[]})", "source",
         "invalid length 0, expected struct HostingConfigurationSourceData with 1 element"},
        {R"({"cron":null})", "cron", "invalid type: null, expected a sequence"},
        {R"({"extra":{"deep":[[{}]]},"key":"b"})", "key", R"("b")"},
    };
    for (const Case& c : cases) {
        // These six members are enough for an application to read, as the first row with its empty
        // `{}` shows.
        Json body = Json::parse(R"({"cron":[],"env":[],"key":"a","runtime":"php","storage":[],"workers":[]})");
        // A member in the row replaces the whole member of the base; nothing is merged inside it.
        body.update(Json::parse(c.members));
        auto read = json::parse_json_body<HostingConfigurationApplicationData>(body.dump());
        std::string outcome;
        if (!read) {
            outcome = outcome_text(read);
        } else {
            Json printed = json::to_json_value(*read);
            // `contains` is asked first because indexing a changeable object with an unknown name
            // adds that name with null, and a member left out would then look like a printed null.
            outcome = printed.contains(c.name) ? printed[std::string(c.name)].dump() : "left out";
        }
        EXPECT_EQ(outcome, c.expected) << c.members;
    }

    // In declared order the elements 3, 5, 8, 16 and 19 are `cron`, `env`, `key`, `runtime` and
    // `storage`. The text ends with the null for `webServer`, so the 21st member, the required
    // list `workers`, is missing.
    const std::string twenty = "[null,null,[],null,[],null,null,\"a\",null,null,null,null,null,null,null,"
                               "\"php\",null,null,[],null]";
    EXPECT_EQ(record_checks::read_outcome<HostingConfigurationApplicationData>(twenty),
              "invalid length 20, expected struct HostingConfigurationApplicationData with 21 elements");
    // The same elements with a list for `workers` at the end are complete.
    EXPECT_EQ(record_checks::read_outcome<HostingConfigurationApplicationData>(
                  "[null,null,[],null,[],null,null,\"a\",null,null,null,null,null,null,null,"
                  "\"php\",null,null,[],null,[]]"),
              "ok");
    // `build` and `cache` are declared before `cron` but are optional, so `cron` is the first
    // member missed.
    EXPECT_EQ(record_checks::read_outcome<HostingConfigurationApplicationData>(R"({"key":"a"})"),
              "missing field `cron`");
}

// A golden answer with one member replaced (or removed, when `value` is empty).
std::string patched(std::string_view golden_name, std::string_view pointer, std::string_view value) {
    // The file is parsed again on every call, so patches do not add up from one case to the next.
    Json body = Json::parse(golden::text(golden_name));
    Json::json_pointer at{std::string(pointer)};
    if (value.empty()) {
        // The parent is looked up first and the last part of the pointer is erased by name. That
        // part therefore has to be an object member, such as `willGenerateOnApply` in the first
        // secret, and not an array position.
        body[at.parent_pointer()].erase(at.back());
    } else {
        // A number in the pointer is an array position when it meets an array, so
        // `/listenerPortsInUse/0` replaces the first entry and leaves the others.
        body[at] = Json::parse(value);
    }
    return body.dump();
}

TEST(HostingConfigurationAnswers, RefuseWhatTheirRecordsDoNotHold) {
    // The file name also serves as a key: the loop below chooses the record to read by comparing
    // with `page`.
    constexpr std::string_view page = "hosting_configuration_page_answer.json";
    constexpr std::string_view preview = "hosting_configuration_preview_answer.json";
    // One patch to a golden answer and the outcome of reading the result.
    struct Case {
        std::string_view golden;
        std::string_view pointer;
        std::string_view value;
        std::string_view expected;
    };
    // Optional members take null and required ones refuse it: `/revision` and `/scope` still read,
    // `/capabilities` and `/existingAllocation` do not. A failure in a nested record, such as a
    // route's `rewrite`, fails the whole answer. The numbers are checked for type and not for
    // sense, so 1000 for `bytes` and -1 for `expiresAt` both read, while 8080.5 as a port is
    // refused.
    const Case cases[] = {
        {page, "/revision/origin", R"("git")", "unknown variant `git`, expected one of `form`, `yaml`, `repository`"},
        {page, "/activeRevision/origin", R"({"yaml":null})", "ok"},
        {page, "/activeRevision/secrets", "", "missing field `secrets`"},
        {page, "/revision/configuration/routes/0/rewrite", R"("prefix")",
         "unknown variant `prefix`, expected `none` or `strip`"},
        {page, "/revision/configuration/routes/0/rewrite", "null", "expected value"},
        {page, "/revision/configuration/secrets/1/generate/format", R"("base64")",
         "unknown variant `base64`, expected one of `base64url`, `hex`, `alphanumeric`, `laravel-app-key`"},
        {page, "/revision/configuration/secrets/1/generate/bytes", "1000", "ok"},
        {page, "/revision/configuration/storage", "null", "invalid type: null, expected a sequence"},
        {page, "/revision/configuration/version", "2", "invalid type: integer `2`, expected a string"},
        {page, "/revision/source/repositoryId", "42", "invalid type: integer `42`, expected a string"},
        {page, "/revision/applicationUuid", "null", "invalid type: null, expected a string"},
        {page, "/revision/secrets", "null", "invalid type: null, expected a sequence"},
        {page, "/revision/secrets/0/willGenerateOnApply", "", "missing field `willGenerateOnApply`"},
        {page, "/revision", "null", "ok"},
        {page, "/mailRelay/state", R"("missing")",
         "unknown variant `missing`, expected one of `configured`, `partial`, `absent`"},
        {page, "/capabilities", "null", "invalid type: null, expected struct HostingConfigurationCapabilitiesData"},
        {page, "/listenerPortsInUse/0", "8080.5", "invalid type: floating point `8080.5`, expected i64"},
        {preview, "/purchase", "", "missing field `purchase`"},
        {preview, "/storageClasses/0/existingBindings", "", "missing field `existingBindings`"},
        {preview, "/scope", R"("Application")", "unknown variant `Application`, expected `environment` or `application`"},
        {preview, "/scope", "null", "ok"},
        {preview, "/existingAllocation", "null", "invalid type: null, expected struct HostingAllocationData"},
        {preview, "/expiresAt", R"("2026-03-02T10:00:00Z")",
         "invalid type: string \"2026-03-02T10:00:00Z\", expected i64"},
        {preview, "/expiresAt", "-1", "ok"},
        {preview, "/inferred/ports/0/port", R"("80")", "invalid type: string \"80\", expected i64"},
        {preview, "/inferred/reaches", "[]", "ok"},
    };
    for (const Case& c : cases) {
        std::string body = patched(c.golden, c.pointer, c.value);
        // Any name other than the page's is read as a preview, so a row with a third file would
        // need a branch of its own here.
        std::string outcome = c.golden == page ? outcome_text(json::parse_json_body<api::HostingConfigurationPageData>(body))
                                               : outcome_text(json::parse_json_body<api::HostingConfigurationPreviewData>(body));
        EXPECT_EQ(outcome, c.expected) << c.golden << " " << c.pointer << " = " << c.value;
    }
    // These members are taken out one at a time, so a failure names the one concerned. The preview
    // has to stay readable without each of them.
    for (std::string_view optional : {"/target", "/bucket", "/inferred", "/scope", "/allocationSummary",
                                      "/resultingAllocation", "/applicationKey"}) {
        EXPECT_EQ(outcome_text(json::parse_json_body<api::HostingConfigurationPreviewData>(patched(preview, optional, ""))), "ok")
            << optional;
    }
    // Two complete objects stand one after the other. The first would read by itself, but a body
    // holds one document and nothing may follow it.
    EXPECT_EQ(outcome_text(json::parse_json_body<api::HostingConfigurationPageData>(
                  golden::text(page) + R"({"canManage":true})")),
              "trailing characters");
}

// The value a flow assembles, converted and written as the body that would be sent.
template <auto Convert>
std::string sent_body(const Json& value) {
    // `Convert` is a template argument, so every request type gets its own function with one
    // common signature. That lets the tables below hold them as plain function pointers.
    auto request = Convert(value);
    if (!request) return request.failure().message;
    // The prefix `ok ` marks a body that was written, so it cannot be taken for a failure text.
    return "ok " + json::write_request_json(*request);
}

constexpr auto save = &sent_body<convert_value_to_save_hosting_configuration_request>;
// The preview request has neither `expiresAt` nor `previewHash`. A value assembled for a save can
// still be passed to it, and the `expiresAt` in that value does not reach the body.
constexpr auto preview_request = &sent_body<convert_value_to_preview_hosting_configuration_request>;

TEST(HostingConfigurationRequests, ConvertTheAssembledValueAndWriteTheCompactBody) {
    // This value converts as it stands, which the first row checks, so a different outcome in
    // another row comes from that row's change.
    const Json saved = Json::parse(R"({"apply":false,"desiredGeneration":7,"document":"version: \"1\"\n",
        "expiresAt":1772445600,"origin":"yaml","previewHash":"ph-2b1f9c","scope":"environment"})");
    struct Case {
        std::string_view change;  // laid over the value a save flow assembles; "-name" removes
        // Chooses the request to convert to, `save` or `preview_request`.
        std::string (*convert)(const Json&);
        std::string_view expected;
    };
    // Null depends on the member: `applicationKey` and `applicationUuid` send it, `scope` and
    // `apply` leave it out, and `origin` refuses it. A UUID may come in braces and capitals and is
    // sent in lower case without the braces. In `blog` the `b` is a hex digit and the `l` is not,
    // hence position 2, counted from one. The `source` array has nine elements, and its last, a
    // null, is left out of the body.
    const Case cases[] = {
        {"{}", save,
         R"(ok {"apply":false,"desiredGeneration":7,"document":"version: \"1\"\n","expiresAt":1772445600,)"
         R"("origin":"yaml","previewHash":"ph-2b1f9c","scope":"environment"})"},
        {"-origin", save, "missing field `origin`"},
        {R"({"origin":null})", save, "invalid type: null, expected string or map"},
        {R"({"origin":{"repository":null}})", save,
         R"(ok {"apply":false,"desiredGeneration":7,"document":"version: \"1\"\n","expiresAt":1772445600,)"
         R"("origin":"repository","previewHash":"ph-2b1f9c","scope":"environment"})"},
        {"-previewHash", save, "missing field `previewHash`"},
        {"-expiresAt", save, "missing field `expiresAt`"},
        {R"({"scope":{"application":null},"applicationKey":"blog","applicationUuid":"{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}"})",
         save,
         R"(ok {"applicationKey":"blog","applicationUuid":"6ba7b810-9dad-11d1-80b4-00c04fd430c8","apply":false,)"
         R"("desiredGeneration":7,"document":"version: \"1\"\n","expiresAt":1772445600,"origin":"yaml",)"
         R"("previewHash":"ph-2b1f9c","scope":"application"})"},
        {R"({"applicationKey":null,"applicationUuid":null,"scope":null,"apply":null})", save,
         R"(ok {"applicationKey":null,"applicationUuid":null,"desiredGeneration":7,"document":"version: \"1\"\n",)"
         R"("expiresAt":1772445600,"origin":"yaml","previewHash":"ph-2b1f9c"})"},
        {R"({"scope":{"application":1}})", save, "invalid type: integer `1`, expected unit"},
        {R"({"scope":{}})", save, "invalid value: map, expected map with a single key"},
        {R"({"scope":"Environment"})", save, "unknown variant `Environment`, expected `environment` or `application`"},
        {R"({"scope":3})", save, "invalid type: integer `3`, expected string or map"},
        {R"({"applicationUuid":7})", save, "invalid type: integer `7`, expected a formatted UUID string"},
        {R"({"applicationUuid":"blog"})", save, "UUID parsing failed: invalid character: found `l` at 2"},
        {R"({"desiredGeneration":2.5})", save, "invalid type: floating point `2.5`, expected i64"},
        {R"({"desiredGeneration":-1})", save,
         R"(ok {"apply":false,"desiredGeneration":-1,"document":"version: \"1\"\n","expiresAt":1772445600,)"
         R"("origin":"yaml","previewHash":"ph-2b1f9c","scope":"environment"})"},
        {R"({"document":{"version":"1"}})", save, "invalid type: map, expected a string"},
        {R"({"switchMode":true,"sourceProof":"p","source":["main","4b82","h.yaml","e3b0","shop","acme","8","77d5",null]})",
         save,
         R"(ok {"apply":false,"desiredGeneration":7,"document":"version: \"1\"\n","expiresAt":1772445600,)"
         R"("origin":"yaml","previewHash":"ph-2b1f9c","scope":"environment","source":{"branch":"main",)"
         R"("commitSha":"4b82","configPath":"h.yaml","documentSha256":"e3b0","name":"shop","owner":"acme",)"
         R"("repositoryId":"8","selectionUuid":"77d5"},"sourceProof":"p","switchMode":true})"},
        {R"({"source":{"commitSha":"4b82"}})", save, "missing field `configPath`"},
        {"-previewHash", preview_request,
         R"(ok {"apply":false,"desiredGeneration":7,"document":"version: \"1\"\n","origin":"yaml","scope":"environment"})"},
        {"-desiredGeneration", preview_request, "missing field `desiredGeneration`"},
    };
    for (const Case& c : cases) {
        // Each row changes its own copy, so the base stays the same for the next.
        Json value = saved;
        // A JSON object cannot start with `-`, so the mark is not mistaken for a patch. `front`
        // needs a text that is not empty, so a row without a change has to be written as `{}`.
        if (c.change.front() == '-') {
            // Drops the mark before erasing: `-previewHash` takes out `previewHash`.
            value.erase(std::string(c.change.substr(1)));
        } else {
            value.update(Json::parse(c.change));
        }
        EXPECT_EQ(c.convert(value), c.expected) << c.change;
    }

    // The array form: the two three-state members may be missing only at its end.
    struct ArrayCase {
        // Converted as it is; the saved value above plays no part in these rows.
        std::string_view value;
        std::string (*convert)(const Json&);
        std::string_view expected;
    };
    // The first two elements, `applicationKey` and `applicationUuid`, may be missing, so `[]` and
    // `["blog"]` both get as far as the third, `apply`, and report length 2. The preview array
    // with 10 elements is complete. The save array has 13 elements for 12 members, so the surplus
    // null is refused.
    const ArrayCase arrays[] = {
        {"[]", save, "invalid length 2, expected struct SaveHostingConfigurationRequest with 12 elements"},
        {R"(["blog"])", preview_request,
         "invalid length 2, expected struct PreviewHostingConfigurationRequest with 10 elements"},
        {R"([null,null,true,3,"d","yaml",null,null,null,null])", preview_request,
         R"(ok {"applicationKey":null,"applicationUuid":null,"apply":true,"desiredGeneration":3,"document":"d","origin":"yaml"})"},
        {R"([null,null,true,3,"d",9,"yaml","h",null,null,null,null,null])", save,
         "invalid length 13, expected fewer elements in array"},
        {R"("document")", save, "invalid type: string \"document\", expected struct SaveHostingConfigurationRequest"},
    };
    for (const ArrayCase& c : arrays) EXPECT_EQ(c.convert(Json::parse(c.value)), c.expected) << c.value;
}

// The refusal bodies of these operations are the generic shapes under the operation's names.
TEST(HostingConfigurationErrorBodies, ReadUnderTheirOwnNames) {
    using SaveResponse401 = record_checks::ReadUnder<json::MessageBody, client::error_record_name<"hostingConfiguration.save", 401>()>;
    using SaveResponse422 = record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hostingConfiguration.save", 422>()>;
    using LinkResponse422 =
        record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hostingExternalSecret.link", 422>()>;
    using record_checks::read_outcome;
    // The record name in a failure is made from the operation and the status:
    // `hostingConfiguration.save` with 401 gives `HostingConfigurationSaveResponse401`, and the
    // map inside the 422 body adds `Errors` to its name. An unknown member such as `hint` is
    // ignored. `errors` may be an empty object, but it may not be null or missing.
    const record_checks::FailureCase cases[] = {
        {R"({"message":"Unauthenticated.","hint":{"login":true}})", read_outcome<SaveResponse401>, "ok"},
        {R"(["Unauthenticated."])", read_outcome<SaveResponse401>, "ok"},
        {"[]", read_outcome<SaveResponse401>,
         "invalid length 0, expected struct HostingConfigurationSaveResponse401 with 1 element"},
        {"{}", read_outcome<SaveResponse401>, "missing field `message`"},
        {R"({"message":"The given data was invalid."})", read_outcome<SaveResponse422>, "missing field `errors`"},
        {R"({"errors":null,"message":"m"})", read_outcome<SaveResponse422>,
         "invalid type: null, expected struct HostingConfigurationSaveResponse422Errors"},
        {R"({"errors":{"document":"bad"},"message":"m"})", read_outcome<SaveResponse422>,
         "invalid type: string \"bad\", expected a sequence"},
        {R"({"errors":{"document":[1]},"message":"m"})", read_outcome<SaveResponse422>,
         "invalid type: integer `1`, expected a string"},
        {R"({"errors":{},"message":"m"})", read_outcome<SaveResponse422>, "ok"},
    };
    record_checks::expect_outcomes(cases);

    // In the array form `errors` comes first and `message` second. Inside `errors` the key
    // `message` is sent twice and the later list replaces the earlier one; these keys are data and
    // not declared members, so the repeat is no failure.
    auto link = record_checks::read_body<LinkResponse422>(
        R"([{"remotePath":["Folder not found."],"message":["a"],"message":["b"]},"The given data was invalid."])");
    ASSERT_TRUE(link) << link.failure().message;
    EXPECT_EQ(link->message, "The given data was invalid.");
    // Three entries were sent and two remain. The assertion also makes sure that `begin()` below
    // has an entry to point at.
    ASSERT_EQ(link->errors.size(), 2U);
    // `remotePath` was sent first, yet `message` leads here, so the map goes by key and not by
    // order of arrival.
    EXPECT_EQ(link->errors.begin()->first, "message");
    EXPECT_EQ(link->errors.at("message"), std::vector<std::string>{"b"});
}

// A revealed value reaches the caller exactly as sent; a body that does not read never puts it
// into the failure.
TEST(HostingConfigurationSecretValue, ReadsTheValueAndNeverQuotesIt) {
    auto revealed = json::parse_json_body<api::HostingConfigurationSecretValueData>(R"({"name":"app-key","value":"base64:c2VjcmV0"})");
    ASSERT_TRUE(revealed) << revealed.failure().message;
    // The prefix belongs to the value: the text must come through as sent, not decoded or
    // shortened.
    EXPECT_EQ(revealed->value, "base64:c2VjcmV0");

    // Failures of other records quote what they found, such as the integer itself. Here the text
    // stops at the kind, so neither 8675309 nor the sent string appears in it. The length failure
    // keeps its usual form, because a count of elements shows nothing of the value.
    const std::pair<std::string_view, std::string_view> failures[] = {
        {R"({"name":"app-key"})", "missing field `value`"},
        {R"({"name":"app-key","value":8675309})", "invalid type: integer, expected a string"},
        {R"("base64:c2VjcmV0")", "invalid type: string, expected struct HostingConfigurationSecretValueData"},
        {R"(["app-key"])", "invalid length 1, expected struct HostingConfigurationSecretValueData with 2 elements"},
    };
    for (const auto& [body, expected] : failures) {
        EXPECT_EQ(outcome_text(json::parse_json_body<api::HostingConfigurationSecretValueData>(body)), expected) << body;
    }
}

}  // namespace
}  // namespace hosting_configuration_test
}  // namespace harbrix
