/*
 * Pins down how the hosting access, domain, redirect and site-user records are read from JSON,
 * written back and refused, down to the exact failure text. The larger tests are tables: a row
 * holds a JSON body, a function that turns that body into one line of text, and the line expected,
 * and expect_outcomes receives the whole table. Small local functions supply that line where a row
 * should show one member of the record it read. Other tests walk default-built records to check
 * member order and read error bodies under names derived from an operation and a status. The tests
 * share constants and functions but no changing state.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "api/client/frame_operation.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/hosting/access.hpp"
#include "model/hosting/access_grants.hpp"
#include "model/hosting/deployment_identity.hpp"
#include "model/hosting/domains.hpp"
#include "model/hosting/personal_keys.hpp"
#include "model/hosting/redirects.hpp"
#include "model/hosting/site_access.hpp"
#include "model/hosting/site_users.hpp"
#include "model/shared/web_delivery.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace access_requests_test {
namespace {

using namespace api;
using json::Json;
using record_checks::FailureCase;

// Each of these four is a pointer to one instantiation of the same template, with the convert
// function fixed as a template argument. That lets rows for different requests sit in one table
// and call their converter through a plain function pointer, with nothing to capture.
constexpr auto grant = &record_checks::converted_body<convert_value_to_create_hosting_access_grant_request>;
constexpr auto domain = &record_checks::converted_body<convert_value_to_create_hosting_domain_request>;
constexpr auto redirect = &record_checks::converted_body<convert_value_to_save_hosting_domain_redirect_request>;
constexpr auto attest = &record_checks::converted_body<convert_value_to_attest_hosting_kestrin_authority_request>;

// The requests commands assemble from their arguments: identifiers are checked as UUIDs and sent
// in one form, members go out in declared order whatever order the value had, and the optional
// members of the domain and redirect requests go out as null rather than being left out.
TEST(AccessRequests, ConvertTheCommandsValuesAndWriteTheirBodies) {
    // A success is expected as "ok " followed by the written body, a failure as its bare message.
    // Braces, a urn:uuid: prefix, capitals and missing hyphens are accepted in a UUID, and all of
    // them go out lower case with hyphens. A position in a UUID message counts from 1 and points
    // at the first character that is not a hex digit: in "ana" the a passes and n is at 2, in
    // "acme" a and c pass and m is at 3. A member the request does not declare, such as note, is
    // dropped without an error.
    const FailureCase cases[] = {
        {R"({"desiredGeneration":7,"userUuid":"{1B2C3D4E-5F6A-4B7C-9D8E-0F1A2B3C4D5E}",)"
         R"("accessUserUuid":"D4E5F6A7B8C94D0E9F1A2B3C4D5E6F70","note":{"any":[1]}})",
         grant,
         R"(ok {"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","desiredGeneration":7,)"
         R"("userUuid":"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e"})"},
        {R"(["urn:uuid:d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70",-1,"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e"])",
         grant,
         R"(ok {"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","desiredGeneration":-1,)"
         R"("userUuid":"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e"})"},
        {R"({"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","desiredGeneration":7,"userUuid":"ana"})",
         grant, "UUID parsing failed: invalid character: found `n` at 2"},
        {R"({"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","desiredGeneration":7,"userUuid":7})",
         grant, "invalid type: integer `7`, expected a formatted UUID string"},
        {R"({"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","userUuid":"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e"})",
         grant, "missing field `desiredGeneration`"},
        {R"({"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","desiredGeneration":7.5,)"
         R"("userUuid":"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e"})",
         grant, "invalid type: floating point `7.5`, expected i64"},
        {R"(["d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70",7])", grant,
         "invalid length 2, expected struct CreateHostingAccessGrantRequest with 3 elements"},
        {R"(["d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70",7,"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e",null])", grant,
         "invalid length 4, expected fewer elements in array"},
        {R"("d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70")", grant,
         R"(invalid type: string "d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70", expected struct CreateHostingAccessGrantRequest)"},

        {R"({"workloadUuid":"3E4F5A6B-7C8D-4E9F-A0B1-C2D3E4F5A6B7","hostname":"shop.example.com"})",
         domain,
         R"(ok {"hostname":"shop.example.com","intended":null,)"
         R"("workloadUuid":"3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7"})"},
        {R"({"intended":true,"workloadUuid":"3e4f5a6b7c8d4e9fa0b1c2d3e4f5a6b7","hostname":"www.shop.example.com"})",
         domain,
         R"(ok {"hostname":"www.shop.example.com","intended":true,)"
         R"("workloadUuid":"3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7"})"},
        {R"({"hostname":"shop.example.com","intended":null,"workloadUuid":"shop-web"})", domain,
         "UUID parsing failed: invalid character: found `s` at 1"},
        {R"({"hostname":"shop.example.com","workloadUuid":12})", domain,
         "invalid type: integer `12`, expected a formatted UUID string"},
        {R"({"hostname":"shop.example.com","intended":"yes","workloadUuid":"3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7"})",
         domain, R"(invalid type: string "yes", expected a boolean)"},
        {R"({"intended":false,"workloadUuid":"3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7"})", domain,
         "missing field `hostname`"},

        {R"({"target":"fixed","mode":"temporary","destinationUrl":"https://shop.example.com/"})",
         redirect,
         R"(ok {"destinationUrl":"https://shop.example.com/","hostingDomainUuid":null,)"
         R"("mode":"temporary","target":"fixed"})"},
        {R"({"target":{"application":null},"mode":{"permanent":null},)"
         R"("hostingDomainUuid":"{7B8C9D0E-1F2A-4B3C-8D4E-5F6A7B8C9D0E}"})",
         redirect,
         R"(ok {"destinationUrl":null,"hostingDomainUuid":"7b8c9d0e-1f2a-4b3c-8d4e-5f6a7b8c9d0e",)"
         R"("mode":"permanent","target":"application"})"},
        {R"([null,null,"temporary","application"])", redirect,
         R"(ok {"destinationUrl":null,"hostingDomainUuid":null,"mode":"temporary","target":"application"})"},
        {R"({"target":{"fixed":null,"application":null},"mode":"temporary"})", redirect,
         "invalid value: map, expected map with a single key"},
        {R"({"target":{"fixed":true},"mode":"temporary"})", redirect,
         "invalid type: boolean `true`, expected unit"},
        {R"({"target":3,"mode":"temporary"})", redirect, "invalid type: integer `3`, expected string or map"},
        {R"({"target":"fixed","mode":"temporary","hostingDomainUuid":7})", redirect,
         "invalid type: integer `7`, expected a formatted UUID string"},
        {R"({"target":"fixed","mode":"temporary","hostingDomainUuid":"old-shop.example.com"})", redirect,
         "UUID parsing failed: invalid character: found `o` at 1"},
        {R"({"target":"fixed","destinationUrl":"https://shop.example.com/"})", redirect,
         "missing field `mode`"},
        {R"([null,null,"temporary"])", redirect,
         "invalid length 3, expected struct SaveHostingDomainRedirectRequest with 4 elements"},

        {R"({"owningUserUuid":"A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D",)"
         R"("kestrinCompanyUuid":"urn:uuid:b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e","reason":"audit"})",
         attest,
         R"(ok {"kestrinCompanyUuid":"b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e",)"
         R"("owningUserUuid":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"})"},
        {R"({"kestrinCompanyUuid":"acme","owningUserUuid":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"})", attest,
         "UUID parsing failed: invalid character: found `m` at 3"},
        {R"({"kestrinCompanyUuid":42,"owningUserUuid":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"})", attest,
         "invalid type: integer `42`, expected a formatted UUID string"},
        {R"({"kestrinCompanyUuid":"b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e"})", attest,
         "missing field `owningUserUuid`"},
    };
    // Array bodies in the table match members by position in declared order, so a redirect reads
    // as destinationUrl, hostingDomainUuid, mode, target. Too few elements and too many give
    // different messages: two for a grant names the struct and its 3 elements, four asks for
    // fewer. A choice such as target may be a bare word or a map with that word as its single key
    // and null as its value; both are written back as the bare word. A second key, or a value
    // other than null, is refused.
    record_checks::expect_outcomes(cases);
}

// Summaries of one member, so that a row shows what was read and not only that it read.
std::string redirect_answer_mode(std::string_view body) {
    // The mode of an answer is shown as the text that arrived, so a row can prove that a spelling
    // the request would refuse is kept unchanged here. A failed read falls through to the failure
    // text, which lets one function serve rows of both kinds.
    auto read = json::parse_json_body<HostingDomainRedirectData>(body);
    return read ? "mode " + read->mode : record_checks::outcome_text(read);
}

// Printing the number, not just the fact of a read, shows that a value at the edge of the range
// arrives whole and is neither clipped nor wrapped.
std::string site_user_revision(std::string_view body) {
    auto read = json::parse_json_body<api::HostingSiteUserData>(body);
    return read ? "desiredRevision " + std::to_string(read->desiredRevision) : record_checks::outcome_text(read);
}

// The status is read into its typed form and then turned back into its JSON word, so a row passes
// only if both directions agree on the spelling.
std::string instance_status(std::string_view body) {
    auto read = json::parse_json_body<HostingSiteUserInstanceData>(body);
    return read ? std::string("status ") + std::string(json::wire_word(read->status))
                : record_checks::outcome_text(read);
}

// The flag has three states. The outer condition asks whether a value is present and the inner one
// dereferences it, so a present false gives "granted no" and is not mistaken for an absent flag.
// Dropping the dereference would report each present value as yes.
std::string access_entry_granted(std::string_view body) {
    auto read = json::parse_json_body<HostingDeploymentIdentityAccessData>(body);
    if (!read) return record_checks::outcome_text(read);
    return read->granted ? (*read->granted ? "granted yes" : "granted no") : "granted none";
}

// The capital P in mode is the point of this body. The other members are there so that the read
// gets as far as a complete record and does not stop at a missing field.
constexpr std::string_view redirect_answer_with_mode_permanent =
    R"({"active":false,"dnsReady":false,"mode":"Permanent","modeName":"Permanent","records":[],)"
    R"("removalPending":false,"sourceHostname":"a.example.com","sourceUuid":"s","target":"fixed","uuid":"r"})";

// The revision is spliced in without quotes, so it becomes a JSON number. Taking it as text lets a
// caller pass 9223372036854775808, which a signed 64-bit parameter could not carry.
std::string site_user_with_revision(std::string_view revision) {
    return R"({"capabilities":[true,true],"desiredRevision":)" + std::string(revision) +
           R"(,"disabled":false,"email":"e","instances":[],"providerConflict":false,"uuid":"u"})";
}

// Here the status lands between quotes and is not escaped, so callers must pass words without
// quotes or backslashes.
std::string instance_with_status(std::string_view status) {
    return R"({"applicationName":"a","assignmentUuid":"s","environmentSuspended":false,)"
           R"("environmentUuid":"e","providerSyncStatus":"synced","status":")" +
           std::string(status) + R"("})";
}

// What is particular to these records: answer texts that a request holds to its words, a record
// that may not be null, the edges of a revision, the spelling of a status word, an optional flag.
TEST(AccessFamilyReading, TheParticularRulesOfTheseRecords) {
    // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit value, and the next body is one
    // past it. The bodies are named locals declared before the table, so they outlive it and the
    // call that reads it, whether a row copies the text or only refers to it.
    const std::string largest = site_user_with_revision("9223372036854775807");
    const std::string beyond = site_user_with_revision("9223372036854775808");
    const std::string hyphen = instance_with_status("removal-pending");
    const std::string underscore = instance_with_status("removal_pending");
    const std::string negative = site_user_with_revision("-3");
    // The first two rows belong together: "Permanent" is kept as it came in an answer, while the
    // request accepts only the lower-case words. The out-of-range revision is refused with the
    // full number in the message. In the array row for an access entry, false is granted and the
    // null after it fills an optional member that the object rows leave out; its place falls
    // between granted and siteUserUuid. Moving that null would shift each later value onto the
    // wrong member.
    const FailureCase cases[] = {
        {redirect_answer_with_mode_permanent, redirect_answer_mode, "mode Permanent"},
        {R"({"mode":"Permanent","target":"fixed"})", redirect,
         "unknown variant `Permanent`, expected `temporary` or `permanent`"},
        {R"({"deploymentIdentity":null})", record_checks::read_outcome<api::HostingAccessData>,
         "invalid type: null, expected struct HostingDeploymentIdentityData"},
        {largest, site_user_revision, "desiredRevision 9223372036854775807"},
        {beyond, site_user_revision, "invalid value: integer `9223372036854775808`, expected i64"},
        {negative, site_user_revision, "desiredRevision -3"},
        {hyphen, instance_status, "status removal-pending"},
        {underscore, instance_status,
         "unknown variant `removal_pending`, expected one of `pending`, `active`, `removal-pending`, "
         "`suspended`"},
        {R"({"assignmentUuid":"a","granted":null,"siteUserUuid":"u","status":"s","syncStatus":"y"})",
         access_entry_granted, "granted none"},
        {R"(["a",false,null,"u","s","y"])", access_entry_granted, "granted no"},
        {R"({"assignmentUuid":"a","granted":"yes","siteUserUuid":"u","status":"s","syncStatus":"y"})",
         access_entry_granted, R"(invalid type: string "yes", expected a boolean)"},
    };
    record_checks::expect_outcomes(cases);
}

TEST(AccessFamilyReading, RedirectModeWordsAsCommandsUseThem) {
    auto permanent = parse_redirect_mode_name("permanent");
    // ASSERT ends the test on failure, so the next line never dereferences a result that holds no
    // value. The failure's message is printed to show why the word was refused.
    ASSERT_TRUE(permanent) << permanent.failure().message;
    EXPECT_EQ(*permanent, WebDeliveryRedirectMode::permanent);
    // Matching is case-sensitive, and the message is worded like the one a request body gives for
    // an unknown mode.
    auto capital = parse_redirect_mode_name("Temporary");
    ASSERT_FALSE(capital);
    EXPECT_EQ(capital.failure().message, "unknown variant `Temporary`, expected `temporary` or `permanent`");
    // dump gives JSON text, so the expected string includes the quotes around the word.
    EXPECT_EQ(json::to_json_value(WebDeliveryRedirectMode::temporary).dump(), R"("temporary")");
}

// Members are declared in the byte order of their JSON names, which is also the order of the
// array form and of the printed JSON. Gives the first name out of order, or "ok".
std::string out_of_order(const Json& value) {
    // An array has no names of its own, so only its elements are searched; if they pass, control
    // reaches the test below and returns "ok", as it does for plain values.
    if (value.is_array()) {
        for (const Json& element : value) {
            std::string found = out_of_order(element);
            if (found != "ok") return found;
        }
    }
    if (!value.is_object()) return "ok";
    // Empty means that no member has been seen yet, so the first name is not compared with
    // anything.
    std::string previous;
    // The check has meaning only while Json yields members in the order they were inserted. A Json
    // type that sorted its keys would make each record pass.
    for (const auto& [name, member] : value.items()) {
        // The comparison is strict and bytewise, so capitals sort before lower-case letters. With
        // email followed by disabled, "email" < "disabled" is false and disabled is returned: the
        // name reported is the later one of the pair.
        if (!previous.empty() && !(previous < name)) return name;
        previous = name;
        // The search goes into each member before moving to the next, and the first name found is
        // handed up unchanged through the callers, so a fault inside a nested record is reported
        // by the nested name alone.
        std::string found = out_of_order(member);
        if (found != "ok") return found;
    }
    return "ok";
}

// A default-built record is enough because only names and their order matter. Its lists are empty
// and its optionals unset, however, so records held that way are not reached through their holder
// and need a row of their own in the table below.
template <class T>
std::string member_order() {
    Json value = json::to_json_value(T{});
    return out_of_order(value);
}

TEST(AccessFamilyRecords, DeclareTheirMembersInTheOrderOfTheirNames) {
    // Each instantiation of member_order has the same signature, so records of different types fit
    // in one array of function pointers. A record missing from this list is not checked unless
    // another one holds it directly.
    struct Case {
        std::string_view record;
        std::string (*order)();
    } cases[] = {
        {"HostingAccessData", member_order<HostingAccessData>},
        {"HostingAccessConnectionData", member_order<HostingAccessConnectionData>},
        {"HostingAccessUserData", member_order<HostingAccessUserData>},
        {"HostingAccessKeyData", member_order<HostingAccessKeyData>},
        {"HostingAccessUserSummaryData", member_order<HostingAccessUserSummaryData>},
        {"HostingAccessUserPageData", member_order<HostingAccessUserPageData>},
        {"HostingAccessMutationData", member_order<HostingAccessMutationData>},
        {"HostingAccessUserMutationData", member_order<HostingAccessUserMutationData>},
        {"HostingAccessKeyMutationData", member_order<HostingAccessKeyMutationData>},
        {"HostingAccessLoginAttemptsData", member_order<HostingAccessLoginAttemptsData>},
        {"HostingDeploymentIdentityData", member_order<HostingDeploymentIdentityData>},
        {"HostingDeploymentIdentityPersonData", member_order<HostingDeploymentIdentityPersonData>},
        {"HostingDeploymentIdentityAudienceData", member_order<HostingDeploymentIdentityAudienceData>},
        {"HostingDeploymentIdentityAccessData", member_order<HostingDeploymentIdentityAccessData>},
        {"AttestHostingKestrinAuthorityRequest", member_order<AttestHostingKestrinAuthorityRequest>},
        {"HostingAccessGrantData", member_order<HostingAccessGrantData>},
        {"HostingAccessGrantMutationData", member_order<HostingAccessGrantMutationData>},
        {"HostingAccessReceivedData", member_order<HostingAccessReceivedData>},
        {"CreateHostingAccessGrantRequest", member_order<CreateHostingAccessGrantRequest>},
        {"HostingPersonalKeyData", member_order<HostingPersonalKeyData>},
        {"HostingPersonalKeyUsageData", member_order<HostingPersonalKeyUsageData>},
        {"HostingPersonalKeyMutationData", member_order<HostingPersonalKeyMutationData>},
        {"HostingDomainData", member_order<HostingDomainData>},
        {"HostingHostPublicationData", member_order<HostingHostPublicationData>},
        {"HostingDomainPageData", member_order<HostingDomainPageData>},
        {"HostingDomainRoutingCheckData", member_order<HostingDomainRoutingCheckData>},
        {"CreateHostingDomainRequest", member_order<CreateHostingDomainRequest>},
        {"HostingDomainRedirectData", member_order<HostingDomainRedirectData>},
        {"HostingDomainRedirectPageData", member_order<HostingDomainRedirectPageData>},
        {"SaveHostingDomainRedirectRequest", member_order<SaveHostingDomainRedirectRequest>},
        {"HostingWebDeliveryRulesPageData", member_order<HostingWebDeliveryRulesPageData>},
        {"HostingWebDeliveryRuleDraftData", member_order<HostingWebDeliveryRuleDraftData>},
        {"HostingWebDeliveryApplyStatusData", member_order<HostingWebDeliveryApplyStatusData>},
        {"HostingWebDeliveryApplicationChoiceData", member_order<HostingWebDeliveryApplicationChoiceData>},
        {"HostingWebDeliveryDomainChoiceData", member_order<HostingWebDeliveryDomainChoiceData>},
        {"HostingWebDeliveryRedirectPreviewData", member_order<HostingWebDeliveryRedirectPreviewData>},
        {"HostingSiteAccessData", member_order<HostingSiteAccessData>},
        {"HostingSiteIdentityAssignmentData", member_order<HostingSiteIdentityAssignmentData>},
        {"HostingSiteIdentityAssignmentPageData", member_order<HostingSiteIdentityAssignmentPageData>},
        {"HostingSiteUserData", member_order<HostingSiteUserData>},
        {"HostingSiteUserInstanceData", member_order<HostingSiteUserInstanceData>},
        {"HostingSiteUserSummaryData", member_order<HostingSiteUserSummaryData>},
        {"HostingSiteUserPageData", member_order<HostingSiteUserPageData>},
    };
    // EXPECT lets the loop carry on after a mismatch, so one run reports all records that are out
    // of order, each with its name beside the offending member.
    for (const Case& c : cases) EXPECT_EQ(c.order(), "ok") << c.record;
}

// The error bodies of these operations are the shared shapes, under the names the operation
// frame gives them, so a failure to read one names the operation's own record.
TEST(AccessFamilyErrorBodies, ReadThroughTheSharedShapesUnderTheOperationsNames) {
    using Show401 = record_checks::ReadUnder<json::MessageBody, client::error_record_name<"hostingAccess.show", 401>()>;
    using Update422 = record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hostingAccess.update", 422>()>;
    using RulesPreview422 = record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hosting.web-delivery-rules.preview", 422>()>;

    // The extra hint member is ignored, as in the request bodies. The aliases above pair a shared
    // shape with a name computed at compile time from an operation and a status.
    auto refusal = record_checks::read_body<Show401>(R"({"message":"Unauthenticated.","hint":"sign in"})");
    ASSERT_TRUE(refusal) << refusal.failure().message;
    EXPECT_EQ(refusal->message, "Unauthenticated.");

    // The body names sftpOnly twice within errors. The later list replaces the earlier one and is
    // not appended to it, which is why two entries are expected below and not three.
    auto invalid = record_checks::read_body<Update422>(
        R"({"message":"The given data was invalid.","errors":{"sftpOnly":["must be a boolean"],)"
        R"("passwordAuthEnabled":["is required"],"sftpOnly":["must be true or false"]}})");
    ASSERT_TRUE(invalid) << invalid.failure().message;
    ASSERT_EQ(invalid->errors.size(), 2U);
    // passwordAuthEnabled arrived after the first sftpOnly yet comes first here, because the
    // errors are kept in name order and not in order of arrival.
    EXPECT_EQ(invalid->errors.begin()->first, "passwordAuthEnabled");
    EXPECT_EQ(invalid->errors.at("sftpOnly"), std::vector<std::string>{"must be true or false"});

    // The record names in these messages come from the operation:
    // hosting.web-delivery-rules.preview with 422 becomes
    // HostingWebDeliveryRulesPreviewResponse422, and its errors member adds the suffix Errors. The
    // last two rows show that the array form takes errors before message: in ["m"] the string is
    // tried as errors and has the wrong type, while in [{}] the errors are read and the length of
    // 1 is what fails. An empty list is not accepted in place of an errors map, and text after a
    // complete body is refused.
    const FailureCase cases[] = {
        {"[]", record_checks::read_outcome<Show401>,
         "invalid length 0, expected struct HostingAccessShowResponse401 with 1 element"},
        {"{}", record_checks::read_outcome<Show401>, "missing field `message`"},
        {R"({"message":"m"} x)", record_checks::read_outcome<Show401>, "trailing characters"},
        {R"({"errors":[],"message":"m"})", record_checks::read_outcome<Update422>,
         "invalid type: sequence, expected struct HostingAccessUpdateResponse422Errors"},
        {R"({"errors":{"audienceName":"required"},"message":"m"})", record_checks::read_outcome<Update422>,
         R"(invalid type: string "required", expected a sequence)"},
        {R"(["m"])", record_checks::read_outcome<RulesPreview422>,
         "invalid type: string \"m\", expected struct HostingWebDeliveryRulesPreviewResponse422Errors"},
        {R"([{}])", record_checks::read_outcome<RulesPreview422>,
         "invalid length 1, expected struct HostingWebDeliveryRulesPreviewResponse422 with 2 elements"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace access_requests_test
}  // namespace harbrix
