/*
 * Checks how hosting service records are read: the inventory, a single service, the previews and
 * reviews of adding or retiring one, and the conversion of a workload type. Helpers build JSON
 * bodies around one changed member, and tables pair a body with an outcome function and the string
 * it must give, "ok" or the error message. Where "ok" says too little, the test parses the body
 * again and looks at the values. The shared texts are constants, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/services.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace services_test {
namespace {

using namespace api;
using record_checks::FailureCase;

// The inventory as the API may send it: members in its own order, the observed status and one
// service in array form, enum words in their object form, an unknown member nested deeply.
TEST(HostingServiceRecords, ReadsAnInventoryAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::HostingServiceInventoryData>>(
        "service_inventory_answer.json", "service_inventory_pretty.json");
    // Stops the test before `*read` is used on a failed read.
    ASSERT_TRUE(read) << read.failure().message;
    const auto& inventory = *read;
    // Guards the indexes 0 and 1 below.
    ASSERT_EQ(inventory.services.size(), 2u);
    EXPECT_EQ(inventory.services[0].role, HostingServiceRole::cache);
    EXPECT_EQ(inventory.services[0].addSurface, HostingServiceSurface::applications);
    EXPECT_EQ(inventory.services[1].surface, HostingServiceSurface::databases);
    // The three members are optional, and the check fails if one of them is set on the second
    // service.
    EXPECT_FALSE(inventory.services[1].addSurface || inventory.services[1].allocation ||
                 inventory.services[1].workloadUuid);
    EXPECT_EQ(inventory.observed.appliedGeneration, 13);
}

// Holds all 17 members of a service but no braces around them; `minimal_service` adds those. The
// line breaks inside the literal fall between members, where JSON permits whitespace.
constexpr std::string_view a_service = R"("addSurface":null,"allocation":null,"consumers":[],
    "dependencies":[],"description":"d","installed":true,"instances":1,"name":"n","offered":true,
    "replicas":1,"role":"cache","running":true,"stoppable":true,"surface":"services",
    "type":"redis","unavailableReason":null,"workloadUuid":null)";

// An inventory holding the one service.
std::string inventory_with(std::string_view service) {
    // `service` must be a complete JSON object, braces included, because it is pasted in as the
    // sole element of the list.
    return std::string(R"({"desiredGeneration":1,"environmentUuid":"e","observed":)"
                       R"({"appliedGeneration":1,"generation":1,"message":"m","status":"ready"},)"
                       R"("services":[)") +
           std::string(service) + "]}";
}

// Takes a service and not an inventory. It has the same shape as `service_outcome`, so the same
// text can be tried alone and inside an inventory from one table.
std::string inventory_outcome(std::string_view body) {
    return record_checks::read_outcome<HostingServiceInventoryData>(inventory_with(body));
}

std::string service_outcome(std::string_view body) {
    return record_checks::read_outcome<HostingServiceData>(body);
}

// Built when the program starts, from a compile-time constant, and so ready before a test calls
// `service_with`.
const std::string minimal_service = "{" + std::string(a_service) + "}";

// Replaces or adds one member of the minimal service. `value` is JSON text, so a string needs its
// own quotes: `"storage"` with them is a word, without them it would not parse.
std::string service_with(std::string_view name, std::string_view value) {
    json::Json service = json::Json::parse(minimal_service);
    service[std::string(name)] = json::Json::parse(value);
    return service.dump();
}

// Changes one member at a time from a service known to read, so the message can only stem from
// that change.
TEST(HostingServiceRecords, ServiceMembersHoldTheirKinds) {
    const std::string surface_object = service_with("surface", R"({"services":null})");
    // Leaves out the four optional members entirely, where `minimal_service` sends them as null;
    // both must read. The negative count shows that the number is signed and has no lower bound at
    // zero.
    const std::string missing_optionals = R"({"consumers":[],"dependencies":[],"description":"d",
        "installed":true,"instances":-1,"name":"n","offered":true,"replicas":1,"role":"cache",
        "running":true,"stoppable":true,"surface":"services","type":"redis"})";
    // The missing 17th slot is that of `workloadUuid`. It may be left out of an object, yet an
    // array must still carry a null for it.
    const std::string sixteen =
        R"([null,null,[],[],"d",true,1,"n",true,1,"cache",true,true,"services","redis",null])";
    // The lambda is called on the spot, so the text can be const although making it takes several
    // steps.
    const std::string without_surface = [] {
        json::Json service = json::Json::parse(minimal_service);
        service.erase("surface");
        return service.dump();
    }();
    const std::string null_description = service_with("description", "null");
    const std::string surface_one = service_with("surface", R"({"services":1})");
    const std::string add_surface_unknown = service_with("addSurface", R"("storage")");
    const std::string role_capital = service_with("role", R"("Cache")");
    // Parsing and dumping keep 2.0 a floating point number, and an integer member refuses it
    // although its value is whole.
    const std::string instances_float = service_with("instances", "2.0");
    const std::string replicas_text = service_with("replicas", R"("2")");
    const FailureCase cases[] = {
        {minimal_service, service_outcome, "ok"},
        {surface_object, service_outcome, "ok"},
        {missing_optionals, service_outcome, "ok"},
        {sixteen, service_outcome, "invalid length 16, expected struct HostingServiceData with 17 elements"},
        {without_surface, service_outcome, "missing field `surface`"},
        {null_description, service_outcome, "invalid type: null, expected a string"},
        {surface_one, service_outcome, "invalid type: integer `1`, expected unit"},
        {add_surface_unknown, service_outcome, "unknown variant `storage`, expected one of `applications`, `databases`, `configuration`, `services`"},
        {role_capital, service_outcome, "unknown variant `Cache`, expected one of `application`, `database`, `cache`"},
        {instances_float, service_outcome, "invalid type: floating point `2.0`, expected i64"},
        {replicas_text, service_outcome, "invalid type: string \"2\", expected i64"},
        {minimal_service, inventory_outcome, "ok"},
    };
    record_checks::expect_outcomes(cases);
    // An outcome of "ok" does not show what was read, so these two bodies are parsed again: -1
    // must arrive unchanged, and the object form must give the same enumerator as the plain word.
    EXPECT_EQ(json::parse_json_body<HostingServiceData>(missing_optionals)->instances, -1);
    EXPECT_EQ(json::parse_json_body<HostingServiceData>(surface_object)->surface,
              HostingServiceSurface::services);
}

constexpr auto inventory = record_checks::read_outcome<api::HostingServiceInventoryData>;

// An empty service list is valid, a null one is not, and `observed` must be a record. The message
// for the missing `status` names the member without the path that leads to it.
const FailureCase inventory_failures[] = {
    {R"({"desiredGeneration":1,"environmentUuid":"e","observed":{"appliedGeneration":1,"generation":1,"message":"m","status":"ready"},"services":[]})", inventory, "ok"},
    {R"({"desiredGeneration":1,"environmentUuid":"e","observed":{"appliedGeneration":1,"generation":1,"message":"m","status":"ready"},"services":null})", inventory, "invalid type: null, expected a sequence"},
    {R"({"desiredGeneration":1,"environmentUuid":"e","observed":null,"services":[]})", inventory, "invalid type: null, expected struct HostingEnvironmentStatusData"},
    {R"({"desiredGeneration":1,"environmentUuid":"e","observed":{"appliedGeneration":1,"generation":1,"message":"m"},"services":[]})", inventory, "missing field `status`"},
};

TEST(HostingServiceRecords, AnInventoryFailsAsAWhole) {
    record_checks::expect_outcomes(inventory_failures);
}

// Four members and no storage figure. `after` and `purchase` in the addition body carry a fifth,
// named `storageMib` in one and `storageLimitMib` in the other.
constexpr std::string_view a_resource = R"({"cpuLimitMillicores":100,"cpuRequestMillicores":50,"memoryLimitMib":128,"memoryRequestMib":64})";

// The parameters come in the opposite order to the body: `shared_pod` is pasted near the end,
// `allocation` near the start. Both are raw JSON, so "null" is a real null.
std::string addition_with(std::string_view shared_pod, std::string_view allocation) {
    return std::string(R"({"after":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1,"storageMib":1},"allocation":)") +
           std::string(allocation) +
           R"(,"claimNames":["redis-data"],"desiredGeneration":3,"environmentUuid":"e","fits":false,"blockedReason":"over budget","name":"redis","purchase":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1,"storageLimitMib":1},"restart":"none","sharedPod":)" +
           std::string(shared_pod) + R"(,"type":"redis"})";
}

// Here too the first parameter lands later in the body than the second. Swapping the arguments
// would put a retirement where the deletion protection belongs.
std::string review_with(std::string_view retirement, std::string_view protection) {
    return std::string(R"({"allocation":)") + std::string(a_resource) +
           R"(,"consentRequired":true,"confirmationName":"redis","consumers":[],"deletionProtection":)" +
           std::string(protection) +
           R"(,"desiredGeneration":3,"environmentUuid":"e","inventoryDigest":"sha256:ab","name":"redis","retirement":)" +
           std::string(retirement) +
           R"(,"stays":["backups"],"stops":["redis"],"type":"redis","workloadUuid":"w"})";
}

constexpr std::string_view a_lock = R"({"environmentUuid":"e","locked":false,"notice":"n","type":"redis","workloadUuid":"w"})";
// Array form, with slots in alphabetical order of the member names: applied at, desired generation
// 15, no failure, notice, requested at, status.
constexpr std::string_view a_retirement = R"(["2026-03-02T10:00:00Z",15,null,"Retired","2026-03-01T10:00:00Z","applied"])";

constexpr auto addition = record_checks::read_outcome<api::HostingServiceAdditionPreviewData>;
constexpr auto review = record_checks::read_outcome<api::HostingServiceRetirementReviewData>;
constexpr auto lock = record_checks::read_outcome<api::HostingServiceDeletionProtectionData>;
constexpr auto retirement = record_checks::read_outcome<api::HostingServiceRetirementData>;

// Null is fine for `sharedPod` and `retirement` but not for `allocation` and `deletionProtection`.
// Passing null to either parameter of the two helpers brings out the difference.
TEST(HostingServiceRecords, ReviewsTellOptionalFromRequiredRecords) {
    const std::string addition_bare = addition_with("null", a_resource);
    const std::string addition_pod = addition_with(a_resource, a_resource);
    const std::string addition_null_allocation = addition_with("null", "null");
    const std::string review_bare = review_with("null", a_lock);
    const std::string review_retired = review_with(a_retirement, a_lock);
    const std::string review_null_lock = review_with("null", "null");
    // The five-element retirement lacks its last slot, `status`, hence length 5. The body with
    // just a `status` fails on `notice`, so the members before it in order may be missing.
    const FailureCase cases[] = {
        {addition_bare, addition, "ok"},
        {addition_pod, addition, "ok"},
        {addition_null_allocation, addition, "invalid type: null, expected struct HostingResourceData"},
        {review_bare, review, "ok"},
        {review_retired, review, "ok"},
        {review_null_lock, review, "invalid type: null, expected struct HostingServiceDeletionProtectionData"},
        {a_lock, lock, "ok"},
        {R"({"environmentUuid":"e","locked":true,"notice":"n","type":"redis"})", lock, "missing field `workloadUuid`"},
        {a_retirement, retirement, "ok"},
        {R"(["2026-03-02T10:00:00Z",15,null,"Retired","t"])", retirement, "invalid length 5, expected struct HostingServiceRetirementData with 6 elements"},
        {R"({"status":"applied"})", retirement, "missing field `notice`"},
    };
    record_checks::expect_outcomes(cases);

    // Parses the accepted review again to see that the nested array was spread over the right
    // members.
    auto retired = json::parse_json_body<api::HostingServiceRetirementReviewData>(review_retired);
    ASSERT_TRUE(retired) << retired.failure().message;
    // The optional record must be set before `->` is used on it.
    ASSERT_TRUE(retired->retirement);
    // The review itself has generation 3, so 15 can only come from the nested retirement.
    EXPECT_EQ(retired->retirement->desiredGeneration, 15);
    EXPECT_EQ(retired->retirement->status, "applied");
    EXPECT_FALSE(json::parse_json_body<api::HostingServiceAdditionPreviewData>(addition_bare)->sharedPod);
    // The reverse of `a_retirement`: object form, a failure reason set and no time of application.
    record_checks::expect_reads_and_writes_back<HostingServiceRetirementData>(
        R"({"appliedAt":null,"desiredGeneration":15,"failure":"quota","notice":"n","requestedAt":"t","status":"failed"})");
}

// Gives the wire word on success and the message on failure, so one string comparison covers both
// results.
std::string workload_type(const json::Json& value) {
    auto converted = convert_value_to_workload_type(value);
    return converted ? std::string(json::wire_word(*converted)) : converted.failure().message;
}

TEST(HostingServiceRecords, WorkloadTypeConvertsFromAValue) {
    // A wire word may contain a hyphen, which an enumerator name cannot, so the word has to be
    // mapped back and not derived from the name.
    EXPECT_EQ(workload_type("redis-durable"), "redis-durable");
    EXPECT_EQ(workload_type(json::Json::parse(R"({"static":null})")), "static");
    // The message lists all 21 words in order. Adding, renaming or moving a workload type
    // therefore means changing this text as well.
    EXPECT_EQ(workload_type("sqlite"),
              "unknown variant `sqlite`, expected one of `wordpress`, `moodle`, `redis`, "
              "`mariadb`, `node`, `postgres`, `mysql`, `laravel`, `redis-durable`, `ruby`, "
              "`infisical`, `supabase-auth`, `supabase-rest`, `supabase-realtime`, `go`, "
              "`rust`, `dotnet`, `python`, `client_image`, `static`, `php`");
    // Both keys are valid words with null values; the second key alone is the reason for the
    // refusal.
    EXPECT_EQ(workload_type(json::Json::parse(R"({"node":null,"go":null})")),
              "invalid value: map, expected map with a single key");
    // With a single known key, the value must still be null.
    EXPECT_EQ(workload_type(json::Json::parse(R"({"node":true})")),
              "invalid type: boolean `true`, expected unit");
    EXPECT_EQ(workload_type(7), "invalid type: integer `7`, expected string or map");
}

}  // namespace
}  // namespace services_test
}  // namespace harbrix
