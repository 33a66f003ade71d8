/*
 * Checks the requests that are put together as JSON values before they are sent: starting a build,
 * binding a source, and the intake of a recovery confirmation. Each converter is wrapped in a
 * function that takes text and answers "ok" with the body to be sent, or the failure message.
 * Tables pair such texts with the expected answer, so they fix both what is accepted and how it is
 * normalised. For the confirmation, the cases vary a complete reviewed intake that carries many
 * more members than the confirmation sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/applications/builds.hpp"
#include "model/applications/deployment.hpp"
#include "model/applications/recovery_confirmation.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_requests_test {
namespace {

using namespace api;
using json::Json;

// A build request has five optional positions. A null counts as not given and is left out of the
// body, so [null,"k-1"] sends the key alone. Its array may stop early at any point, down to the
// empty array, but a sixth value is refused even when it is null.
constexpr auto build = &record_checks::converted_body<convert_value_to_request_hosting_build_request>;
// A binding keeps the difference between null and absent: a `branch` given as null is sent as
// null, and one left out is not sent. The array of seven positions therefore sends its nulls as
// well.
constexpr auto bind = &record_checks::converted_body<convert_value_to_bind_hosting_application_source_request>;
// Unlike the two above, an intake has required members, so the failures here include missing
// fields and arrays that are too short.
constexpr auto intake =
    &record_checks::converted_body<convert_value_to_confirm_hosting_application_recovery_request_intake>;

// What commands assemble as JSON values: "ok" and the body that would be sent, or the failure.
TEST(ApplicationRequests, BuildAndBindingRequestsReadFromValues) {
    // A UUID is accepted in upper case, without hyphens, in braces or with the `urn:uuid:` prefix,
    // and is sent in lower case with hyphens. In the failure about group 4 the groups count from
    // zero, so it means the fifth, which has 11 digits where 12 are needed. An enumeration may be
    // a word or a map with that word as its one key; a map with no key or with two is refused.
    // Members the request does not declare, such as `surplus`, are skipped whatever they hold.
    const record_checks::FailureCase cases[] = {
        {"{}", build, "ok {}"},
        {R"({"sshSourceUuid":null,"deployMode":null,"idempotencyKey":"k-1","surplus":[1,{"a":null}]})", build,
         R"(ok {"idempotencyKey":"k-1"})"},
        {R"([null,"k-1"])", build, R"(ok {"idempotencyKey":"k-1"})"},
        {"[]", build, "ok {}"},
        {R"(["candidate","k",null,null,null])", build, R"(ok {"deployMode":"candidate","idempotencyKey":"k"})"},
        {R"(["candidate","k",null,null,null,null])", build, "invalid length 6, expected fewer elements in array"},
        {R"({"deployMode":"deploy-when-built"})", build, R"(ok {"deployMode":"deploy-when-built"})"},
        {R"({"deployMode":{"candidate":null}})", build, R"(ok {"deployMode":"candidate"})"},
        {R"({"deployMode":{"candidate":null,"deploy-when-built":null}})", build,
         "invalid value: map, expected map with a single key"},
        {R"({"deployMode":{}})", build, "invalid value: map, expected map with a single key"},
        {R"({"deployMode":5})", build, "invalid type: integer `5`, expected string or map"},
        {R"({"deployMode":"deploy_when_built"})", build,
         "unknown variant `deploy_when_built`, expected `candidate` or `deploy-when-built`"},
        {R"({"sourceUploadUuid":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})", build,
         R"(ok {"sourceUploadUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})"},
        {R"({"sourceUploadUuid":"6F9619FF8B86D011B42D00C04FC964FF"})", build,
         R"(ok {"sourceUploadUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})"},
        {R"({"repositorySelectionUuid":"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"})", build,
         R"(ok {"repositorySelectionUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})"},
        {R"({"sshSourceUuid":"urn:uuid:6f9619ff-8b86-d011-b42d-00c04fc964ff"})", build,
         R"(ok {"sshSourceUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})"},
        {R"({"sourceUploadUuid":"6f9619ff-8b86-d011-b42d-00c04fc964f"})", build,
         "UUID parsing failed: invalid group length in group 4: expected 12, found 11"},
        {R"({"sourceUploadUuid":5})", build, "invalid type: integer `5`, expected a formatted UUID string"},
        {R"("upload")", build, "invalid type: string \"upload\", expected struct RequestHostingBuildRequest"},

        {"{}", bind, "ok {}"},
        {R"({"sourceKind":"github","repositorySelectionUuid":"9f1c2b4e-8f3a-4c1d-a7b2-52e1d0c9e4aa",
            "sshSourceUuid":null,"branch":null,"tag":"v1","tagRule":{"line":null},"autoDeploy":true})",
         bind,
         R"(ok {"autoDeploy":true,"branch":null,"repositorySelectionUuid":"9f1c2b4e-8f3a-4c1d-a7b2-52e1d0c9e4aa",)"
         R"("sourceKind":"github","sshSourceUuid":null,"tag":"v1","tagRule":"line"})"},
        {R"({"sourceKind":"upload"})", bind, R"(ok {"sourceKind":"upload"})"},
        {R"({"sourceKind":"gitlab"})", bind, "unknown variant `gitlab`, expected one of `github`, `upload`, `ssh`"},
        {R"({"tagRule":"newest"})", bind, "unknown variant `newest`, expected `exact` or `line`"},
        {R"({"autoDeploy":"true"})", bind, "invalid type: string \"true\", expected a boolean"},
        {R"({"branch":7})", bind, "invalid type: integer `7`, expected a string"},
        {R"([false,"main",null,"github",null,null,"exact"])", bind,
         R"(ok {"autoDeploy":false,"branch":"main","repositorySelectionUuid":null,"sourceKind":"github",)"
         R"("sshSourceUuid":null,"tag":null,"tagRule":"exact"})"},
        {R"([false,"main",null,"github",null,null,"exact",null])", bind,
         "invalid length 8, expected fewer elements in array"},
        {"null", bind, "invalid type: null, expected struct BindHostingApplicationSourceRequest"},
    };
    record_checks::expect_outcomes(cases);
}

// A reviewed intake as the review writes it: all of its members, an empty optional as null.
const Json& reviewed_intake() {
    // Carries the 47 members of a review's intake request. The application's identifier is
    // deliberately no UUID, which shows that the confirmation passes it on as text, while
    // `importUuid` is parsed.
    static const Json value = Json::parse(R"({"action":"restore","activeRestores":0,"applicationName":"shop",
        "applicationUuid":"not-checked-as-a-uuid","archiveBytes":1024,"archiveSha256":"ab12",
        "claimApplicationBytes":1,"claimCapacityBytes":null,"claimFreeBytes":null,"claimFreeInodes":null,
        "companyName":"Acme","currentDataInnoDb":{"excludedUploads":["2024/01"],
        "preserveFiles":[".well-known","hosting-stats.php"],"removePlugins":[],"replacedUploads":null},
        "databaseCapacityBytes":null,"databaseDataBytes":null,"databaseDumpBytes":10,
        "databaseDumpOnSharedClaim":false,"databaseExportUuid":null,"databaseFreeBytes":null,
        "databaseIndexBytes":null,"databaseRecoveryBytes":20,"destinationBytes":null,"environmentUuid":"e",
        "expandedBytes":null,"expandedInodes":null,"expectedTables":null,"format":"wpress","importUuid":null,
        "inputLocation":"s3://restores/shop.wpress","inputObjectKey":null,"inputOnSharedClaim":false,
        "inputTreeSha256":null,"phpVersion":"8.2","recordedSha256":null,"recoveryBytes":30,"recoveryInodes":3,
        "recoveryOnSharedClaim":false,"retentionExpiresAt":"in a week","retentionOwner":"platform",
        "sourceVersion":"6.4","stagingEphemeralLimitBytes":null,"stagingFreeBytes":null,
        "stagingNodePressure":false,"stagingOnSharedClaim":false,"tablePrefix":null,"toolsLimitMib":512,
        "toolsPeakMib":null,"toolsUsedMib":null})");
    return value;
}

// Changes replace members of the reviewed intake, and a null stays a null. For most optional
// members that means they drop out of the body sent, but a null import is sent as null.
std::string reviewed(const Json& over) { return record_checks::laid_over(reviewed_intake(), over).dump(); }

// Needed next to reviewed() because a null and an absent member can end differently, as they do
// for the import.
std::string reviewed_without(std::string_view member) {
    return record_checks::left_out(reviewed_intake(), member).dump();
}

// The intake's array form, its first `positions` positions given (of 18).
std::string intake_array(std::size_t positions) {
    // Holds 19 values, one more than the record has positions, so that the case of 19 can show a
    // surplus being refused. The import is the ninth, the retention owner the sixteenth, and the
    // source version and table prefix follow it.
    const Json all = Json::parse(R"(["reset","shop","a",null,"Acme",null,"e","wpress",
        "6f9619ff-8b86-d011-b42d-00c04fc964ff",null,null,null,null,null,null,"platform","6.4","wp_",null])");
    Json values = Json::array();
    // `positions` may not go above 19, the number of values in the list.
    for (std::size_t i = 0; i < positions; ++i) values.push_back(all[i]);
    return values.dump();
}

TEST(ApplicationRequests, TheConfirmationTakesOnlyAnIntakeItCanSend) {
    // The four files that may be preserved, in the order the failure message lists them.
    const std::string preserve_words =
        "`.hosting-admin-password-version`, `.hosting-db-password-version`, `hosting-stats.php`, `.well-known`";
    // What is left of the 47 members once the undeclared ones are skipped and the nulls dropped.
    // The nulls gone include `tablePrefix` and, inside `currentDataInnoDb`, `replacedUploads`,
    // while the null import remains. An empty `removePlugins` is kept, since an empty list is a
    // value.
    const std::string from_review =
        R"({"action":"restore","applicationName":"shop","applicationUuid":"not-checked-as-a-uuid",)"
        R"("archiveSha256":"ab12","companyName":"Acme","currentDataInnoDb":{"excludedUploads":["2024/01"],)"
        R"("preserveFiles":[".well-known","hosting-stats.php"],"removePlugins":[]},"environmentUuid":"e",)"
        R"("format":"wpress","importUuid":null,"inputLocation":"s3://restores/shop.wpress","phpVersion":"8.2",)"
        R"("retentionExpiresAt":"in a week","retentionOwner":"platform","sourceVersion":"6.4"})";
    struct Case {
        std::string value;
        // Owned text, as several expected answers are joined from pieces at run time.
        std::string expected;
    };
    // In the second case the expected body is a copy with the 7 letters of `restore`, which start
    // at index 11 after {"action":", swapped for `reset`. The failure about the import's first
    // letter counts characters from 1. `sourceVersion` may be null and is then dropped, but a null
    // `retentionOwner` is refused. `currentDataInnoDb` as an array needs all four positions: three
    // are too few, even though the missing one could be null, and five are too many. For the
    // intake itself 16 values are enough. With 8, the absent ninth is the import and is passed
    // over, so the failure reports 9.
    const std::vector<Case> cases = {
        // The whole reviewed intake: undeclared members ignored, the null import sent back as null.
        {reviewed_intake().dump(), "ok " + from_review},
        {reviewed({{"action", "reset"}}), "ok " + std::string(from_review).replace(11, 7, "reset")},
        {reviewed({{"action", "url-repair"}}), "unknown variant `url-repair`, expected `restore` or `reset`"},
        {reviewed({{"importUuid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}, {"currentDataInnoDb", nullptr},
                   {"sourceVersion", nullptr}, {"tablePrefix", "wp_"}}),
         R"(ok {"action":"restore","applicationName":"shop","applicationUuid":"not-checked-as-a-uuid",)"
         R"("archiveSha256":"ab12","companyName":"Acme","environmentUuid":"e","format":"wpress",)"
         R"("importUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff","inputLocation":"s3://restores/shop.wpress",)"
         R"("phpVersion":"8.2","retentionExpiresAt":"in a week","retentionOwner":"platform","tablePrefix":"wp_"})"},
        {reviewed({{"importUuid", "the last import"}}), 
         "UUID parsing failed: invalid character: found `t` at 1"},
        {reviewed({{"importUuid", 7}}), "invalid type: integer `7`, expected a formatted UUID string"},
        {reviewed({{"retentionOwner", nullptr}}), "invalid type: null, expected a string"},
        {reviewed_without("format"), "missing field `format`"},
        {reviewed({{"currentDataInnoDb", {{"preserveFiles", {".well-known", "wp-config.php"}}}}}),
         "unknown variant `wp-config.php`, expected one of " + preserve_words},
        {reviewed({{"currentDataInnoDb", {{"preserveFiles", Json::array({nullptr})}}}}),
         "invalid type: null, expected string or map"},
        {reviewed({{"currentDataInnoDb", {{"preserveFiles", "hosting-stats.php"}}}}),
         "invalid type: string \"hosting-stats.php\", expected a sequence"},
        {reviewed({{"currentDataInnoDb", {{"removePlugins", {"akismet", 3}}}}}),
         "invalid type: integer `3`, expected a string"},
        {reviewed({{"currentDataInnoDb", "all"}}),
         "invalid type: string \"all\", expected struct ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb"},
        {reviewed({{"currentDataInnoDb", Json::parse(R"([null,[{".hosting-db-password-version":null}],null])")}}),
         "invalid length 3, expected struct ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb with 4 elements"},
        {reviewed({{"currentDataInnoDb", Json::parse(R"([null,[{".hosting-db-password-version":null}],null,null,null])")}}),
         "invalid length 5, expected fewer elements in array"},

        // The array form: the last two positions may be left off, no other.
        {intake_array(18),
         R"(ok {"action":"reset","applicationName":"shop","applicationUuid":"a","companyName":"Acme",)"
         R"("environmentUuid":"e","format":"wpress","importUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff",)"
         R"("retentionOwner":"platform","sourceVersion":"6.4","tablePrefix":"wp_"})"},
        {intake_array(16),
         R"(ok {"action":"reset","applicationName":"shop","applicationUuid":"a","companyName":"Acme",)"
         R"("environmentUuid":"e","format":"wpress","importUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff",)"
         R"("retentionOwner":"platform"})"},
        {intake_array(15),
         "invalid length 15, expected struct ConfirmHostingApplicationRecoveryRequestIntake with 18 elements"},
        // Past an absent import, the failure counts to the first position that may not be left off.
        {intake_array(8),
         "invalid length 9, expected struct ConfirmHostingApplicationRecoveryRequestIntake with 18 elements"},
        {intake_array(19), "invalid length 19, expected fewer elements in array"},
        {"5", "invalid type: integer `5`, expected struct ConfirmHostingApplicationRecoveryRequestIntake"},
    };
    // The value is printed with a mismatch, since the cases have this line in common.
    for (const Case& c : cases) EXPECT_EQ(intake(c.value), c.expected) << c.value;

    // Left out, the import stays left out.
    EXPECT_EQ(intake(reviewed_without("importUuid")).find("importUuid"), std::string::npos);
}

}  // namespace
}  // namespace application_requests_test
}  // namespace harbrix
