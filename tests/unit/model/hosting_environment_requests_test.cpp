/*
 * Checks how JSON values become typed requests to create or update a hosting environment, and how
 * those requests are written back as JSON text. Most checks are rows in two tables: a source text
 * goes through the converter, and the outcome is one string, either "ok " and the written body or
 * the failure message alone. Creation has two converters, one for each route, which take the same
 * values and differ in the record names inside their messages, so one table serves both. Update
 * has its own table, whose workload rows are put together from shared text pieces. A few tests
 * call the converters directly to look at typed members that the string outcome cannot show.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/write_record.hpp"
#include "model/hosting/environment_requests.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_environment_requests_test {

using namespace api;
using json::Json;

// Each of these three names is a pointer to one instance of the same helper, with the converter
// fixed as its template argument. Calling one takes JSON source text and gives back the single
// outcome string that the tables compare.
constexpr auto create = &record_checks::converted_body<convert_value_to_create_hosting_environment_request>;
constexpr auto store = &record_checks::converted_body<convert_value_to_store_platform_hosting_environment_request>;
constexpr auto update = &record_checks::converted_body<convert_value_to_update_hosting_environment_request>;

// One table row. Both members own their text because many update rows are built from strings
// returned by helper functions; a view onto such a temporary would dangle once the table had been
// initialised.
struct ConversionCase {
    std::string source;
    // Holds "ok " followed by the exact body, or the bare failure message. The comparison is on
    // text, so the order of members and the spacing in the body count too.
    std::string expected;
};

// Builds the value in code instead of parsing text, so it covers the path from an assembled Json
// object to a typed request, and then checks that the platform route's converter leads to the same
// body.
TEST(EnvironmentCreationRequest, ConvertsTheCreationCommandsValueAndWritesItsBody) {
    // The value the creation command assembles: name, slug, profile and mode, then the budget.
    Json value = Json::object();
    value["name"] = "Shop";
    value["slug"] = "shop";
    value["resourceProfile"] = "small_sites_2x";
    value["mode"] = "test";
    // A braced list of name and value pairs becomes a JSON object, so the order here is free. The
    // request figures come before the limits in this list, yet the body below has
    // cpuLimitMillicores 2000 ahead of cpuRequestMillicores 1000, because members are written in
    // name order.
    value["budget"] = {{"cpuRequestMillicores", 1000}, {"cpuLimitMillicores", 2000},
                       {"memoryRequestMib", 1024},     {"memoryLimitMib", 2048},
                       {"storageLimitMib", 20480}};
    auto request = convert_value_to_create_hosting_environment_request(value);
    // Must be an ASSERT: the lines below reach through the result with ->, which is valid only
    // when the conversion succeeded. The streamed message is evaluated only when the assertion
    // fails, so failure() is not called on a success.
    ASSERT_TRUE(request) << request.failure().message;
    EXPECT_EQ(request->resourceProfile, ResourceProfile::small_sites_2x);
    EXPECT_EQ(request->mode, EnvironmentMode::test);
    // This member has three states: absent, null or a value. The source did not name it, so it has
    // to be absent and must not show up in the body; a null given in the source would be written
    // as null.
    EXPECT_TRUE(request->postgresRestoreSource.absent());
    EXPECT_EQ(json::write_request_json(*request),
              R"({"budget":{"cpuLimitMillicores":2000,"cpuRequestMillicores":1000,"memoryLimitMib":2048,)"
              R"("memoryRequestMib":1024,"storageLimitMib":20480},"mode":"test","name":"Shop",)"
              R"("resourceProfile":"small_sites_2x","slug":"shop"})");

    // Converts the same value a second time, so this check also depends on the first conversion
    // having left the value intact.
    auto store_request = convert_value_to_store_platform_hosting_environment_request(value);
    ASSERT_TRUE(store_request) << store_request.failure().message;
    // Compares the two written bodies with each other, as the two request types are distinct. The
    // exact text was already pinned by the previous check, so equality here pins this one as well.
    EXPECT_EQ(json::write_request_json(*store_request),
              json::write_request_json(*request));
}

// Mixes the accepted input shapes in one document: records as objects or as arrays, a word given
// as a string or as a map with one key, and UUIDs in braces or without hyphens. The expected body
// shows each of them in its one written form.
TEST(EnvironmentCreationRequest, CarriesEveryMemberADocumentMayHold) {
    // Array elements are matched to members in name order, not by meaning: budget 1000, 2000
    // becomes cpuLimitMillicores 1000 and cpuRequestMillicores 2000. The sixth element, null, is
    // kept as toolsCpuLimitMillicores null because that member has three states. The nulls for
    // mode, storageClass and reset vanish from the body, since those members are plain optionals.
    // Both UUIDs come out in lower case with hyphens.
    EXPECT_EQ(create(R"({
        "budget": [1000, 2000, 1024, 2048, 20480, null],
        "certificateIssuer": {"letsencrypt-staging": null},
        "configuration": "applications: []",
        "databases": [{"application": "shop", "server": "mariadb"}],
        "mode": null,
        "name": "Shop",
        "postgresRestoreSource": {"sourceEnvironmentUuid": "{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}"},
        "resourceProfile": "database_pool",
        "slug": "shop",
        "storageSelections": [{"storageClass": null, "storageClassUuid": "6ba7b8119dad11d180b400c04fd430c8",
                               "volumeType": "database-data"}],
        "volumes": [["files", 10240, "application-files"]],
        "workloads": [{"name": "web", "replicas": 2, "resources": [500, 250, 512, 256],
                       "runtimeVersion": null, "serverMode": "dedicated",
                       "tuning": {"phpMemoryLimitMib": null, "phpMaxChildren": 8, "reset": null,
                                  "redisMaxmemoryPolicy": "allkeys-lru"},
                       "type": "php", "webServer": "nginx"}]
    })"),
              "ok "
              R"({"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":2000,"memoryLimitMib":1024,)"
              R"("memoryRequestMib":2048,"storageLimitMib":20480,"toolsCpuLimitMillicores":null},)"
              R"("certificateIssuer":"letsencrypt-staging","configuration":"applications: []",)"
              R"("databases":[{"application":"shop","server":"mariadb"}],"name":"Shop",)"
              R"("postgresRestoreSource":{"sourceEnvironmentUuid":"6ba7b810-9dad-11d1-80b4-00c04fd430c8"},)"
              R"("resourceProfile":"database_pool","slug":"shop",)"
              R"("storageSelections":[{"storageClassUuid":"6ba7b811-9dad-11d1-80b4-00c04fd430c8","volumeType":"database-data"}],)"
              R"("volumes":[{"name":"files","sizeMib":10240,"type":"application-files"}],)"
              R"("workloads":[{"name":"web","replicas":2,"resources":{"cpuLimitMillicores":500,)"
              R"("cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256},)"
              R"("runtimeVersion":null,"serverMode":"dedicated","tuning":{"phpMaxChildren":8,)"
              R"("phpMemoryLimitMib":null,"redisMaxmemoryPolicy":"allkeys-lru"},"type":"php","webServer":"nginx"}]})");
}

// Each source is converted as a creation request; the platform route's twin must give the same
// outcome with its own record names.
const ConversionCase creation_cases[] = {
    {R"({"name":"n","slug":"s"})", R"(ok {"name":"n","slug":"s"})"},
    {R"({"name":"n","slug":"s","cluster":"fra-1"})", R"(ok {"name":"n","slug":"s"})"},
    {R"({"cluster":"fra-1"})", "missing field `name`"},
    {R"({"name":"n"})", "missing field `slug`"},
    {R"("shop")", "invalid type: string \"shop\", expected struct CreateHostingEnvironmentRequest"},
    {R"({"name":"n","slug":"s","resourceProfile":"small_sites_4x"})", "unknown variant `small_sites_4x`, expected one of `small_sites`, `small_sites_2x`, `small_sites_3x`, `empty_environment`, `low_end`, `database_pool`"},
    {R"({"name":"n","slug":"s","resourceProfile":null})", R"(ok {"name":"n","slug":"s"})"},
    {R"({"name":"n","slug":"s","mode":"Test"})", "unknown variant `Test`, expected `live` or `test`"},
    {R"({"name":"n","slug":"s","mode":{"test":null}})", R"(ok {"mode":"test","name":"n","slug":"s"})"},
    {R"({"name":"n","slug":"s","mode":{"test":true}})", "invalid type: boolean `true`, expected unit"},
    {R"({"name":"n","slug":"s","mode":{}})", "invalid value: map, expected map with a single key"},
    {R"({"name":"n","slug":"s","mode":{"live":null,"test":null}})", "invalid value: map, expected map with a single key"},
    {R"({"name":"n","slug":"s","mode":1})", "invalid type: integer `1`, expected string or map"},
    {R"({"name":"n","slug":"s","certificateIssuer":"ZeroSSL"})", "unknown variant `ZeroSSL`, expected one of `letsencrypt`, `letsencrypt-staging`, `zerossl`"},
    // An optional word given as null is none and stays out of the body.
    {R"({"name":"n","slug":"s","certificateIssuer":null,"workloads":[{"name":"w","replicas":1,"resources":[1,1,1,1],"serverMode":null,"type":"php"}]})", R"(ok {"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1},"type":"php"}]})"},
    {R"({"name":"n","slug":"s","postgresRestoreSource":null})", R"(ok {"name":"n","postgresRestoreSource":null,"slug":"s"})"},
    {R"({"name":"n","slug":"s","postgresRestoreSource":{}})", R"(ok {"name":"n","postgresRestoreSource":{},"slug":"s"})"},
    {R"({"name":"n","slug":"s","postgresRestoreSource":[]})", "invalid length 0, expected struct CreateHostingEnvironmentRequestPostgresRestoreSource with 1 element"},
    {R"({"name":"n","slug":"s","postgresRestoreSource":{"sourceEnvironmentUuid":"6ba7b810-9dad-11d1-80b4-00c04fd430cg"}})", "UUID parsing failed: invalid character: found `g` at 36"},
    {R"({"name":"n","slug":"s","postgresRestoreSource":{"sourceEnvironmentUuid":7}})", "invalid type: integer `7`, expected a formatted UUID string"},
    {R"({"name":"n","slug":"s","postgresRestoreSource":{"sourceEnvironmentUuid":"urn:uuid:6ba7b810-9dad-11d1-80b4-00c04fd430c8"}})", R"(ok {"name":"n","postgresRestoreSource":{"sourceEnvironmentUuid":"6ba7b810-9dad-11d1-80b4-00c04fd430c8"},"slug":"s"})"},
    {R"({"name":"n","slug":"s","workloads":[]})", R"(ok {"name":"n","slug":"s","workloads":[]})"},
    {R"({"name":"n","slug":"s","workloads":null})", R"(ok {"name":"n","slug":"s"})"},
    {R"({"name":"n","slug":"s","workloads":"web"})", "invalid type: string \"web\", expected a sequence"},
    {R"({"name":"n","slug":"s","workloads":[null]})", "invalid type: null, expected struct CreateHostingEnvironmentRequestWorkloadsItem"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"type":"php"}]})", "missing field `resources`"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":null,"type":"php"}]})", "invalid type: null, expected struct CreateHostingEnvironmentRequestWorkloadsItemResources"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":1.5,"resources":[1,1,1,1],"type":"php"}]})", "invalid type: floating point `1.5`, expected i64"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":9223372036854775808,"resources":[1,1,1,1],"type":"php"}]})", "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":"2","resources":[1,1,1,1],"type":"php"}]})", "invalid type: string \"2\", expected i64"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":-1,"resources":[0,0,0,0],"type":"php"}]})", R"(ok {"name":"n","slug":"s","workloads":[{"name":"w","replicas":-1,"resources":{"cpuLimitMillicores":0,"cpuRequestMillicores":0,"memoryLimitMib":0,"memoryRequestMib":0},"type":"php"}]})"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":[1,1,1,1],"serverMode":"Shared","type":"php"}]})", "unknown variant `Shared`, expected `shared` or `dedicated`"},
    // Array form: three-state members may be missing at the end, others may not.
    {R"({"name":"n","slug":"s","workloads":[["w",1,[1,1,1,1]]]})", "invalid length 4, expected struct CreateHostingEnvironmentRequestWorkloadsItem with 8 elements"},
    {R"({"name":"n","slug":"s","workloads":[["w",1,[1,1,1,1],"8.3",null,null,"php"]]})", R"(ok {"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1},"runtimeVersion":"8.3","type":"php"}]})"},
    {R"({"name":"n","slug":"s","budget":[1,2,3,4,5]})", R"(ok {"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":2,"memoryLimitMib":3,"memoryRequestMib":4,"storageLimitMib":5},"name":"n","slug":"s"})"},
    {R"({"name":"n","slug":"s","budget":[1,2,3,4]})", "invalid length 4, expected struct CreateHostingEnvironmentRequestBudget with 6 elements"},
    {R"({"name":"n","slug":"s","budget":[1,2,3,4,5,6,7]})", "invalid length 7, expected fewer elements in array"},
    {R"({"name":"n","slug":"s","budget":{}})", R"(ok {"budget":{},"name":"n","slug":"s"})"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":[1,1,1,1],"type":"php","tuning":[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]}]})", "invalid length 18, expected struct CreateHostingEnvironmentRequestWorkloadsItemTuning with 20 elements"},
    {R"({"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":[1,1,1,1],"type":"php","tuning":[5,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,true]}]})", R"(ok {"name":"n","slug":"s","workloads":[{"name":"w","replicas":1,"resources":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1},"tuning":{"apacheKeepAliveTimeoutSeconds":5,"apacheMaxRequestWorkers":null,"mariadbBufferPoolMib":null,"mariadbConfigCustom":null,"mariadbMaxConnections":null,"mariadbTmpTableMib":null,"phpMaxChildren":null,"phpMaxExecutionSeconds":null,"phpMemoryLimitMib":null,"phpOpcacheMaxAcceleratedFiles":null,"phpOpcacheMemoryMib":null,"phpOpcacheRevalidateSeconds":null,"phpPostMaxMib":null,"phpRealpathCacheKib":null,"phpRealpathCacheTtlSeconds":null,"phpUploadMaxMib":null,"redisMaxmemoryMib":null,"redisMaxmemoryPolicy":null,"reset":true},"type":"php"}]})"},
    {R"({"name":"n","slug":"s","databases":[{"application":"shop"}]})", "missing field `server`"},
    {R"({"name":"n","slug":"s","storageSelections":[{"storageClass":null,"volumeType":null}]})", "invalid type: null, expected string or map"},
    {R"({"name":"n","slug":"s","storageSelections":[{"storageClass":null}]})", "missing field `volumeType`"},
    {R"({"name":"n","slug":"s","storageSelections":[{"storageClass":null,"volumeType":"redis-data"}]})", R"(ok {"name":"n","slug":"s","storageSelections":[{"volumeType":"redis-data"}]})"},
    {R"({"name":"n","slug":"s","volumes":[{"name":"files","sizeMib":1,"type":"scratch"}]})", R"(ok {"name":"n","slug":"s","volumes":[{"name":"files","sizeMib":1,"type":"scratch"}]})"},
    {R"({"name":"n","slug":"s","volumes":[["files",1]]})", "invalid length 2, expected struct CreateHostingEnvironmentRequestVolumesItem with 3 elements"},
};

// Turns an expected creation outcome into the one for the platform route. Nested record names
// start with the same prefix, so replacing the prefix is enough: "struct
// CreateHostingEnvironmentRequestBudget" becomes "struct
// StorePlatformHostingEnvironmentRequestBudget". The text is taken by value, so the table row
// stays unchanged.
std::string on_platform_route(std::string text) {
    constexpr std::string_view from = "struct CreateHostingEnvironmentRequest";
    constexpr std::string_view to = "struct StorePlatformHostingEnvironmentRequest";
    // Outcomes that name no record, such as "missing field `name`" or an "ok" body, pass through
    // untouched; replace() would throw if it were given npos as the position. Only the first match
    // is rewritten, which suffices while a message names at most one record. A new row that names
    // two would need a loop here.
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Rows with several faults show the order of checking: {"cluster":"fra-1"} lacks both name and
// slug, and the message names the first; the unknown member is ignored. Integers are held to the
// i64 type and range, not to sensible amounts: 9223372036854775808 is one past the maximum and is
// refused, while -1 replicas is accepted. The UUID message counts characters from one, so a bad
// last character of 36 is reported "at 36".
TEST(EnvironmentCreationRequest, ConvertsAndRefusesByTheRecordRules) {
    for (const ConversionCase& c : creation_cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports each row that differs.
        // The streamed source is what identifies the row, as rows have no names.
        EXPECT_EQ(create(c.source), c.expected) << "value: " << c.source;
        EXPECT_EQ(store(c.source), on_platform_route(c.expected)) << "value: " << c.source;
    }
    // The number in the message is the position at which conversion gave up, not the length of the
    // array. This workload has three elements; the missing fourth, runtimeVersion, has three
    // states and is tolerated, then serverMode at index 4 is not, which gives "invalid length 4".
    // The platform name is spelled out here without the rewriting helper, so a mistake in that
    // helper cannot hide a wrong name.
    EXPECT_EQ(store(R"({"name":"n","slug":"s","workloads":[["w",1,[1,1,1,1]]]})"),
              "invalid length 4, expected struct StorePlatformHostingEnvironmentRequestWorkloadsItem with 8 elements");
    // An empty array is refused while an empty object is accepted for the same record:
    // sourceEnvironmentUuid may be left out by name, but the array form needs its element.
    EXPECT_EQ(store(R"({"name":"n","slug":"s","postgresRestoreSource":[]})"),
              "invalid length 0, expected struct StorePlatformHostingEnvironmentRequestPostgresRestoreSource with 1 element");
}

// Calls the profile converter on its own. The result has two layers, the outcome of the conversion
// and inside it an optional profile, and each layer is checked separately.
TEST(EnvironmentCreationRequest, ConvertsTheProfileAlone) {
    // nullptr becomes a JSON null here. Null is a successful conversion that holds no profile, so
    // the result itself is true and the optional inside it is false.
    auto none = convert_value_to_optional_resource_profile(nullptr);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    auto low_end = convert_value_to_optional_resource_profile("low_end");
    ASSERT_TRUE(low_end);
    EXPECT_EQ(*low_end, ResourceProfile::low_end);
    // Words are matched with regard to case, so "Low_End" is refused although "low_end" was
    // accepted just above. The failure lists the accepted words in a fixed order, which the exact
    // comparison below depends on.
    auto unknown = convert_value_to_optional_resource_profile("Low_End");
    // Has to stop the test if the conversion succeeds, because failure() is read next and there
    // would be none to read.
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.failure().message,
              "unknown variant `Low_End`, expected one of `small_sites`, `small_sites_2x`, "
              "`small_sites_3x`, `empty_environment`, `low_end`, `database_pool`");
}

// An update with one workload; `workload` is its source and `written` the body it gives.
std::string update_value(std::string_view workload) {
    // The workload text is spliced in as it is, so it must be one complete JSON value with its own
    // closing brace or bracket; the tail closes just the workloads array and the request. The
    // budget is given in array form to keep the rows short.
    return std::string(R"({"budget":[1,2,3,4,5],"desiredGeneration":7,"volumes":[],"workloads":[)") +
           std::string(workload) + "]}";
}
// The counterpart of update_value: the fixed members must stay in step between the two. Budget
// [1,2,3,4,5] there is written out by name here, from cpuLimitMillicores 1 to storageLimitMib 5,
// and desiredGeneration is 7 in both. The "ok " prefix is included, so this fits rows that
// succeed; a refused row gives its bare message instead.
std::string update_body(std::string_view workload) {
    return std::string(R"(ok {"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":2,"memoryLimitMib":3,)"
                       R"("memoryRequestMib":4,"storageLimitMib":5},"desiredGeneration":7,"volumes":[],"workloads":[)") +
           std::string(workload) + "]}";
}
// Deliberately left open, with no closing brace, so that a row can append further members before
// closing the object. A tail therefore starts with a comma or is just "}".
constexpr std::string_view web = R"({"name":"web","replicas":2,"resources":[500,250,512,256],"type":"php")";
// Also left open, but it stops before "type", unlike the source piece. The body is in name order,
// and runtimeVersion and tuning sort before type, so each tail has to supply those members first
// and then type. For example, a source tail of ,"runtimeVersion":null} pairs with a body tail of
// ,"runtimeVersion":null,"type":"php"}.
constexpr std::string_view web_out = R"({"name":"web","replicas":2,"resources":{"cpuLimitMillicores":500,"cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256})";

// Joins two views into an owned string, since std::string_view has no + operator that would do so
// directly.
std::string with(std::string_view head, std::string_view tail) { return std::string(head) + std::string(tail); }

// Some rows call the helpers above, so the table is filled at program start-up; the pieces they
// use are constexpr and thus ready by then. Unlike in creation, budget, desiredGeneration, volumes
// and workloads must be present, and null is refused for budget and volumes. The array form of the
// whole request runs budget, certificateIssuer, desiredGeneration, volumes, workloads. A workload
// here has no serverMode, so that member is ignored like an unknown one. An empty tuning array
// fails at 18: the first 18 elements may be missing, but reset at index 18 may not.
const ConversionCase update_cases[] = {
    // The value the update builder composes from the environment's current record.
    {R"({"desiredGeneration":12,"budget":{"cpuRequestMillicores":1000,"cpuLimitMillicores":2000,"memoryRequestMib":1024,"memoryLimitMib":2048,"storageLimitMib":20480},)"
     R"("volumes":[{"type":"application-files","name":"files","sizeMib":10240}],)"
     R"("workloads":[{"type":"php","name":"web","replicas":3,"webServer":null,"resources":{"cpuRequestMillicores":250,"cpuLimitMillicores":500,"memoryRequestMib":256,"memoryLimitMib":512},)"
     R"("tuning":{"phpMemoryLimitMib":256,"phpMaxChildren":null},"runtimeVersion":"8.3"}]})",
     R"(ok {"budget":{"cpuLimitMillicores":2000,"cpuRequestMillicores":1000,"memoryLimitMib":2048,"memoryRequestMib":1024,"storageLimitMib":20480},)"
     R"("desiredGeneration":12,"volumes":[{"name":"files","sizeMib":10240,"type":"application-files"}],)"
     R"("workloads":[{"name":"web","replicas":3,"resources":{"cpuLimitMillicores":500,"cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256},)"
     R"("runtimeVersion":"8.3","tuning":{"phpMaxChildren":null,"phpMemoryLimitMib":256},"type":"php","webServer":null}]})"},
    {R"({"desiredGeneration":1,"volumes":[],"workloads":[]})", "missing field `budget`"},
    {R"({"budget":null,"desiredGeneration":1,"volumes":[],"workloads":[]})", "invalid type: null, expected struct UpdateHostingEnvironmentRequestBudget"},
    {R"({"budget":[1,2,3,4,5],"volumes":[]})", "missing field `desiredGeneration`"},
    {R"({"budget":[1,2,3,4,5],"desiredGeneration":1,"volumes":null,"workloads":[]})", "invalid type: null, expected a sequence"},
    {R"({"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1},"desiredGeneration":1,"volumes":[],"workloads":[]})", "missing field `storageLimitMib`"},
    {R"({"budget":{"cpuLimitMillicores":1,"memoryRequestMib":1,"storageLimitMib":1},"desiredGeneration":1,"volumes":[],"workloads":[]})", "missing field `cpuRequestMillicores`"},
    {R"({"budget":[1,2,3,4,5,null],"desiredGeneration":7,"volumes":[],"workloads":[]})", R"(ok {"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":2,"memoryLimitMib":3,"memoryRequestMib":4,"storageLimitMib":5,"toolsCpuLimitMillicores":null},"desiredGeneration":7,"volumes":[],"workloads":[]})"},
    {R"({"budget":[1,2,3,4],"desiredGeneration":7,"volumes":[],"workloads":[]})", "invalid length 4, expected struct UpdateHostingEnvironmentRequestBudget with 6 elements"},
    {R"({"budget":[1,2,3,4,5],"desiredGeneration":"7","volumes":[],"workloads":[]})", "invalid type: string \"7\", expected i64"},
    {R"({"budget":[1,2,3,4,5],"desiredGeneration":12.5,"volumes":[],"workloads":[]})", "invalid type: floating point `12.5`, expected i64"},
    {R"({"budget":[1,2,3,4,5],"desiredGeneration":-1,"volumes":[],"workloads":[]})", R"(ok {"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":2,"memoryLimitMib":3,"memoryRequestMib":4,"storageLimitMib":5},"desiredGeneration":-1,"volumes":[],"workloads":[]})"},
    {R"({"budget":[1,2,3,4,5],"certificateIssuer":"zerossl","desiredGeneration":7,"volumes":[],"workloads":[]})", R"(ok {"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":2,"memoryLimitMib":3,"memoryRequestMib":4,"storageLimitMib":5},"certificateIssuer":"zerossl","desiredGeneration":7,"volumes":[],"workloads":[]})"},
    {R"({"budget":[1,2,3,4,5],"certificateIssuer":"ZeroSSL","desiredGeneration":7,"volumes":[],"workloads":[]})", "unknown variant `ZeroSSL`, expected one of `letsencrypt`, `letsencrypt-staging`, `zerossl`"},
    {R"([[1,2,3,4,5],null,7,[],[]])", R"(ok {"budget":{"cpuLimitMillicores":1,"cpuRequestMillicores":2,"memoryLimitMib":3,"memoryRequestMib":4,"storageLimitMib":5},"desiredGeneration":7,"volumes":[],"workloads":[]})"},
    {R"([[1,2,3,4,5],null,7,[]])", "invalid length 4, expected struct UpdateHostingEnvironmentRequest with 5 elements"},
    {update_value(with(web, "}")), update_body(with(web_out, R"(,"type":"php"})"))},
    {update_value(with(web, R"(,"runtimeVersion":null})")), update_body(with(web_out, R"(,"runtimeVersion":null,"type":"php"})"))},
    {update_value(with(web, R"(,"serverMode":"dedicated","tuning":null})")), update_body(with(web_out, R"(,"type":"php"})"))},
    {update_value(with(web, R"(,"tuning":{"reset":null,"redisMaxmemoryMib":null}})")), update_body(with(web_out, R"(,"tuning":{"redisMaxmemoryMib":null},"type":"php"})"))},
    {update_value(R"(["web",2,[500,250,512,256],null,null,"php"])"), update_body(with(web_out, R"(,"runtimeVersion":null,"type":"php"})"))},
    {update_value(R"(["web",2,[500,250,512,256]])"), "invalid length 4, expected struct UpdateHostingEnvironmentRequestWorkloadsItem with 7 elements"},
    {update_value(R"({"name":"web","replicas":2,"type":"php"})"), "missing field `resources`"},
    {update_value(R"({"replicas":2,"type":"php"})"), "missing field `name`"},
    {update_value(with(web, R"(,"tuning":[]})")), "invalid length 18, expected struct UpdateHostingEnvironmentRequestWorkloadsItemTuning with 20 elements"},
    {R"({"budget":[1,2,3,4,5],"desiredGeneration":7,"volumes":[["files",1]],"workloads":[]})", "invalid length 2, expected struct UpdateHostingEnvironmentRequestVolumesItem with 3 elements"},
};

// Runs the update table through a single converter, so the record names in the messages are
// compared as written, with no rewriting step. A new rule for updates can be covered by adding a
// row; this loop needs no change.
TEST(EnvironmentUpdateRequest, ConvertsAndRefusesByTheRecordRules) {
    for (const ConversionCase& c : update_cases) {
        EXPECT_EQ(update(c.source), c.expected) << "value: " << c.source;
    }
}

}  // namespace hosting_environment_requests_test
}  // namespace
}  // namespace harbrix
