/*
 * Checks how an application record and a page of application summaries are read from JSON text,
 * and which message a wrong body gives. One complete application is kept as JSON; small helpers
 * lay changes over it, leave a member out or flatten it into an array, and hand back text. That
 * text goes through the record reader, which answers "ok" or the failure message, and tables of
 * cases compare the answer. Two further checks print what was read: an application has to survive
 * a second reading, and a page prints just the members its summaries declare.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "json/write_record.hpp"
#include "model/applications/application_record.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_records_test {
namespace {

using namespace api;
using json::Json;

// Every member of an application in declared order, the optional ones null.
const Json& full_application() {
    // Holds 25 members, as many as the record declares. The array form takes its positions from
    // the order here, so a member added to the record has to be added in the same place, and the
    // counts of 24 and 25 below change with it.
    static const Json value = Json::parse(R"({
        "administrator": null,
        "bounds": {"maximumCpuLimitMillicores": 2000, "maximumReplicas": 1, "minimumCpuLimitMillicores": 250,
                   "minimumMemoryLimitMib": 256, "minimumReplicas": 3, "recommendedCpuLimitMillicores": 500,
                   "recommendedMemoryLimitMib": 512},
        "canManage": true,
        "capabilities": {"auth": null, "backups": true, "outputs": [], "pause": false, "schemas": [],
                         "unsupported": [], "upgradableVersions": ["6.6"], "version": null},
        "database": null,
        "domains": [],
        "environmentName": "production",
        "environmentUuid": "e",
        "generatedHostnames": ["shop.harbrix.app"],
        "hostname": null,
        "label": "Shop",
        "name": "shop",
        "objectName": "app-shop",
        "replicas": 0,
        "resources": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 100, "memoryLimitMib": 512,
                      "memoryRequestMib": 256},
        "runtimeRevision": null,
        "runtimeVersion": null,
        "runtimeVersionEffective": null,
        "stoppedAt": null,
        "tuning": {"effective": {}, "latestRevision": 2, "mariadbConfig": null, "mode": "balanced",
                   "modeLabel": "Balanced", "overrides": {}, "revision": 2},
        "type": "wordpress",
        "typeName": "WordPress",
        "uuid": "a",
        "webServer": null,
        "webServerEffective": null
    })");
    return value;
}

// A null in `over` is written as a null and does not remove the member. So `domains` set to null
// gives "invalid type: null", while `domains` left out gives "missing field".
std::string application(const Json& over) { return record_checks::laid_over(full_application(), over).dump(); }

std::string without(std::string_view member) {
    return record_checks::left_out(full_application(), member).dump();
}

// The array form: the members' values in declared order, the last `drop` left off.
std::string array_form(std::size_t drop = 0) {
    Json values = Json::array();
    // Only the values are kept, so the position alone tells the reader which member each one is.
    for (const auto& [name, value] : full_application().items()) values.push_back(value);
    // Takes one value off the end per turn, so a `drop` of 1 leaves 24. The value lost is
    // `webServerEffective`, which is null, and the reader still refuses the array: a null may fill
    // a position, but the position has to be there.
    for (std::size_t i = 0; i < drop; ++i) values.erase(values.size() - 1);
    return values.dump();
}

TEST(ApplicationRecord, ReadsWhatTheApplicationMayHoldAndRefusesTheRest) {
    constexpr auto read = record_checks::read_outcome<api::HostingApplicationData>;
    // Lacks `signupEnabled`, so the failure has to come from two levels down, through the
    // capabilities into their auth. The message names the member alone and not the path to it.
    const Json auth = {{"mailerAutoconfirm", true}, {"mailerOtpExpirySeconds", 3600}, {"mailerOtpLength", 6}};
    // A copy, because the shared document is const and serves the other cases too.
    Json capabilities = full_application()["capabilities"];
    capabilities["auth"] = auth;
    struct Case {
        std::string body;
        // A view is enough since the expected messages are literals; the bodies are built on the
        // fly and have to be owned.
        std::string_view expected;
    };
    // `stoppedAt` and `type` are read as plain text, so words that are no date and an unknown type
    // pass. A count written as 2.0 is refused even though it is whole. The administrator case that
    // passes carries a `password` the record does not declare, and the reader skips it.
    const std::vector<Case> cases = {
        {application(Json::object()), "ok"},
        {array_form(), "ok"},
        {array_form(1), "invalid length 24, expected struct HostingApplicationData with 25 elements"},
        {without("administrator"), "ok"},
        {application({{"stoppedAt", "not a date"}, {"type", "a-type-never-seen"}}), "ok"},
        {application({{"domains", nullptr}}), "invalid type: null, expected a sequence"},
        {application({{"generatedHostnames", nullptr}}), "invalid type: null, expected a sequence"},
        {without("domains"), "missing field `domains`"},
        {without("runtimeVersion"), "ok"},
        {application({{"replicas", 2.0}}), "invalid type: floating point `2.0`, expected i64"},
        {application({{"tuning", nullptr}}), "invalid type: null, expected struct HostingWorkloadTuningData"},
        {application({{"bounds", nullptr}}), "invalid type: null, expected struct HostingWorkloadBoundsData"},
        {application({{"resources", nullptr}}), "invalid type: null, expected struct HostingResourceData"},
        {application({{"capabilities", capabilities}}), "missing field `signupEnabled`"},
        {application({{"administrator", {{"canManage", false}, {"email", "e"}, {"loginUrl", "u"}, {"name", "n"},
                                         {"password", "hunter2"}, {"passwordVersion", 3}, {"type", "t"},
                                         {"username", "u"}, {"workloadUuid", "w"}}}}),
         "ok"},
        {application({{"administrator", {{"email", "e"}}}}), "missing field `canManage`"},
        {application({{"database", {{"uuid", "d"}}}}), "missing field `databaseName`"},
        {application({{"domains", Json::array({{{"hostname", "shop.example.com"}}})}}), "missing field `isIntended`"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;

    // Required members are named in declared order when several are missing.
    EXPECT_EQ(read(R"({"canManage":true})"), "missing field `bounds`");
}

TEST(ApplicationRecord, AnAnswerReadsBackFromItsPrintIncludingTheAdministratorAnswer) {
    auto read = json::parse_json_body<api::HostingApplicationData>(application({{"runtimeRevision", 4}, {"runtimeVersion", "8.3"}}));
    ASSERT_TRUE(read) << read.failure().message;
    const Json printed = json::to_json_value(*read);
    EXPECT_EQ(printed["runtimeRevision"], 4);
    EXPECT_TRUE(printed["runtimeVersionEffective"].is_null());
    // Absent optional members are printed as null, so the count is the full 25 whatever the body
    // held.
    EXPECT_EQ(printed.size(), 25U);
    auto again = json::parse_json_body<api::HostingApplicationData>(printed.dump());
    ASSERT_TRUE(again) << again.failure().message;
    EXPECT_TRUE(*again == *read);
    // Eight bare values fill the members in declared order. The print puts the names back, so two
    // text positions that changed places, such as the email and the login address, would show up
    // here.
    auto administrator = json::parse_json_body<api::HostingAdministratorData>(
        R"([true,"ops@example.com","https://shop.example.com/wp-admin","Ops",1,"wordpress","ops","a"])");
    ASSERT_TRUE(administrator) << administrator.failure().message;
    EXPECT_EQ(json::to_json_value(*administrator).dump(),
              R"({"canManage":true,"email":"ops@example.com","loginUrl":"https://shop.example.com/wp-admin",)"
              R"("name":"Ops","passwordVersion":1,"type":"wordpress","username":"ops","workloadUuid":"a"})");
}

TEST(ApplicationPage, ReadsSummariesAndRefusesANullList) {
    constexpr auto read = record_checks::read_outcome<api::HostingApplicationPageData>;
    // A summary declares neither `tuning` nor `bounds`. Their values here would not do in a full
    // application, where null bounds are refused, but a summary skips them and the print below
    // lacks both.
    const std::string summary = R"({"label":"Shop","name":"shop","replicas":1,"type":"wordpress",
        "typeName":"WordPress","uuid":"a","tuning":{"mode":5},"bounds":null})";
    // In array form the page has three positions and each summary inside it twelve. The last case
    // gives a summary 11 values, and the message names the summary and not the page.
    const record_checks::FailureCase cases[] = {
        {R"({"applications":[],"canManage":false,"environmentUuid":"e"})", read, "ok"},
        {R"({"applications":null,"canManage":false,"environmentUuid":"e"})", read,
         "invalid type: null, expected a sequence"},
        {R"({"applications":[{"label":"Shop","name":"shop","type":"t","typeName":"T","uuid":"a"}],
            "canManage":false,"environmentUuid":"e"})",
         read, "missing field `replicas`"},
        {R"([[[null,null,"Shop","shop",1,null,null,"wordpress","WordPress","a",null,null]],true,"e"])", read, "ok"},
        {R"([[[null,null,"Shop","shop",1,null,null,"wordpress","WordPress","a",null]],true,"e"])", read,
         "invalid length 11, expected struct HostingApplicationSummaryData with 12 elements"},
    };
    record_checks::expect_outcomes(cases);

    auto page = json::parse_json_body<api::HostingApplicationPageData>(
        R"({"environmentUuid":"e","canManage":true,"applications":[)" + summary + "]}");
    ASSERT_TRUE(page) << page.failure().message;
    EXPECT_EQ(json::to_json_value(*page).dump(),
              R"({"applications":[{"database":null,"hostname":null,"label":"Shop","name":"shop","replicas":1,)"
              R"("runtimeVersion":null,"runtimeVersionEffective":null,"type":"wordpress","typeName":"WordPress",)"
              R"("uuid":"a","webServer":null,"webServerEffective":null}],"canManage":true,"environmentUuid":"e"})");
}

}  // namespace
}  // namespace application_records_test
}  // namespace harbrix
