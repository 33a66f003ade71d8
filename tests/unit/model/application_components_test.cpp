/*
 * Feeds literal JSON bodies to the readers of the component records and compares the result with
 * an expected text. Bodies that should pass are read and written again, while refused ones are
 * listed in tables that pair a body with a reader and the message it must give. The settings
 * request goes through its own parser and then the request writer, so one string shows both that
 * it was read and what would be sent. The tests share nothing but constant text and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "json/write_record.hpp"
#include "model/applications/components.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_components_test {
namespace {

using namespace api;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// The adjacent raw literals join into one body with no break between them, so the comma that ends
// the first piece is needed.
constexpr const char* credential =
    R"({"loginUrl":"https://shop.example.com/wp-admin","notice":"Store it now.","password":"s3cr3t-Pa55",)"
    R"("passwordVersion":4,"username":"admin","workloadUuid":"w"})";

TEST(ApplicationComponents, AnswersReadAndWriteBackInDeclaredOrder) {
    record_checks::expect_reads_and_writes_back<HostingAdministratorCredentialData>(credential);
    // The expiry of -1 is part of a body that must be accepted: reading checks the type of the
    // number and sets no lower bound of zero.
    record_checks::expect_reads_and_writes_back<HostingComponentSettingsData>(
        R"({"auth":{"mailerAutoconfirm":true,"mailerOtpExpirySeconds":-1,"mailerOtpLength":6,"signupEnabled":false},)"
        R"("schemas":["public","storage"]})");
    // `auth` may be null, whereas `schemas` is given as an empty list because it is required.
    record_checks::expect_reads_and_writes_back<HostingComponentSettingsData>(R"({"auth":null,"schemas":[]})");
    record_checks::expect_reads_and_writes_back<HostingComponentVersionData>(
        R"({"image":"registry/supabase:15.6","previous":"15.1","version":"15.6"})");
    // A record may also arrive as an array, its elements taken in member order, so the single
    // element here lands in `anonymousKey`.
    auto key = json::parse_json_body<api::HostingComponentPublicKeyData>(R"(["anon-key"])");
    // This has to stop the test on failure, because the next line reaches into the parsed value.
    ASSERT_TRUE(key) << key.failure().message;
    EXPECT_EQ(key->anonymousKey, "anon-key");
}

// The credential is shown once by design; a body that fails to read never quotes what it held.
TEST(ApplicationComponents, AnswersRefuseWhatTheRecordsDoNotAllow) {
    // The password text sits where a number belongs, which would put it in the message if the
    // reader quoted the value it refused. The expected text therefore ends at the bare type,
    // unlike the settings request below, where `"on"` is quoted back.
    const std::string wrong_password =
        R"({"loginUrl":"u","notice":"n","password":"p","passwordVersion":"s3cr3t-Pa55","username":"a","workloadUuid":"w"})";
    // The same silence covers numbers: 2.0 is reported as a floating point without its value.
    // `{"auth":null}` gets past `auth` and fails on `schemas`, which shows which of the two is
    // required.
    const record_checks::FailureCase cases[] = {
        {R"({"loginUrl":"u","password":"s3cr3t-Pa55","passwordVersion":1,"username":"a","workloadUuid":"w"})",
         read_outcome<api::HostingAdministratorCredentialData>, "missing field `notice`"},
        {R"({"loginUrl":"u","notice":"n","password":"p","passwordVersion":2.0,"username":"a","workloadUuid":"w"})",
         read_outcome<api::HostingAdministratorCredentialData>, "invalid type: floating point, expected i64"},
        {wrong_password, read_outcome<api::HostingAdministratorCredentialData>,
         "invalid type: string, expected i64"},
        {R"(["u","n","s3cr3t-Pa55",1,"a"])", read_outcome<api::HostingAdministratorCredentialData>,
         "invalid length 5, expected struct HostingAdministratorCredentialData with 6 elements"},
        {"null", read_outcome<api::HostingAdministratorCredentialData>,
         "invalid type: null, expected struct HostingAdministratorCredentialData"},
        {"{}", read_outcome<api::HostingComponentPublicKeyData>, "missing field `anonymousKey`"},
        {R"({"auth":{"mailerAutoconfirm":true}})", read_outcome<api::HostingComponentSettingsData>,
         "missing field `mailerOtpExpirySeconds`"},
        {R"({"auth":null})", read_outcome<api::HostingComponentSettingsData>, "missing field `schemas`"},
        {R"({"image":"i","version":"2"})", read_outcome<api::HostingComponentVersionData>,
         "missing field `previous`"},
    };
    record_checks::expect_outcomes(cases);
}

// Has the same shape as the other readers, so it can stand in the reader column of a case. The "ok
// " prefix keeps a written request from being mistaken for an error message.
std::string settings_request(std::string_view body) {
    auto request = parse_update_hosting_component_settings_request(body);
    if (!request) return record_checks::outcome_text(request);
    return "ok " + json::write_request_json(*request);
}

// Read from the user's request file; only what it names is sent, inside `auth` too.
TEST(ApplicationComponents, TheSettingsRequestSendsOnlyWhatItNames) {
    // Null counts as not named, while an empty list is named and is sent. In
    // `[[false,300,null,null],[]]` the inner array fills the `auth` members in order, so false and
    // 300 are written, the two nulls vanish, and `schemas` goes out as `[]`. The unknown member
    // `other` is dropped without an error.
    const record_checks::FailureCase cases[] = {
        {"{}", settings_request, "ok {}"},
        {R"({"auth":{},"schemas":null})", settings_request, R"(ok {"auth":{}})"},
        {R"({"auth":{"signupEnabled":true,"mailerOtpLength":null},"other":1})", settings_request,
         R"(ok {"auth":{"signupEnabled":true}})"},
        {R"({"schemas":["public"],"auth":null})", settings_request, R"(ok {"schemas":["public"]})"},
        {R"([[false,300,null,null],[]])", settings_request,
         R"(ok {"auth":{"mailerAutoconfirm":false,"mailerOtpExpirySeconds":300},"schemas":[]})"},
        {R"([null])", settings_request,
         "invalid length 1, expected struct UpdateHostingComponentSettingsRequest with 2 elements"},
        {R"({"auth":{"mailerOtpLength":6.5}})", settings_request,
         "invalid type: floating point `6.5`, expected i64"},
        {R"({"auth":"on"})", settings_request,
         "invalid type: string \"on\", expected struct UpdateHostingComponentSettingsRequestAuth"},
        {R"({"schemas":[]} {"schemas":[]})", settings_request, "trailing characters"},
        {"", settings_request, "EOF while parsing a value"},
    };
    record_checks::expect_outcomes(cases);
}

TEST(ApplicationComponents, ErrorBodiesReadThroughTheGenericShapes) {
    using PublicKey409 =
        record_checks::ReadUnder<json::MessageBody, client::error_record_name<"hosting.applications.public-key", 409>()>;
    // The record name appears only in the refusal, so the empty array is the case that checks it:
    // `hosting.applications.public-key` with 409 must come out as
    // `HostingApplicationsPublicKeyResponse409`.
    const record_checks::FailureCase cases[] = {
        {R"({"message":"Not ready."})", record_checks::read_outcome<PublicKey409>, "ok"},
        {"[]", record_checks::read_outcome<PublicKey409>,
         "invalid length 0, expected struct HostingApplicationsPublicKeyResponse409 with 1 element"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace application_components_test
}  // namespace harbrix
