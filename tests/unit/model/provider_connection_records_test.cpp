#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/connections/provider_check.hpp"
#include "model/connections/provider_connection.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace provider_connection_records_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::laid_over_text;
using record_checks::parsed_body;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// A single-use connection (its name null) with a generated key, its credential type as a
// one-member object and a member it does not know.
TEST(ProviderConnection, ReadsASingleUseConnectionAndPrintsTheGoldenDocument) {
    auto connection = golden::expect_golden<record_checks::read_body<api::HostingProviderConnectionData>>("provider_connection");
    ASSERT_TRUE(connection);
    EXPECT_FALSE(connection->name);
    EXPECT_EQ(connection->credentialType, ProviderCredentialType::generated_key);
    EXPECT_EQ(connection->lastFailureReason, ProviderFailureReason::host_key_changed);
}

// A finished check with a failed stage, a listing and the site's database, password included:
// the JSON answer hands the password on as it came.
TEST(ProviderCheck, ReadsAFailedCheckAndPrintsTheGoldenDocument) {
    auto check = golden::expect_golden<record_checks::read_body<api::HostingProviderCheckData>>("provider_check");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->finished);
    EXPECT_FALSE(check->failureReason);
    EXPECT_FALSE(check->stages.back().passed);
    EXPECT_EQ(check->siteDatabase->password, "pa\"ss word");
    EXPECT_EQ(check->listing->database->tables, 12);
}

#define CONNECTION                                                                                            \
    R"({"connections":1,"createdAt":"t","credentialType":"password","credentialVersion":0,"encrypted":false,)" \
    R"("hasCredential":false,"host":"h","hostImports":1,"kind":"sftp","port":22,"retention":"saved",)"         \
    R"("startPath":"/","status":"draft","updatedAt":"t","username":"u","uuid":"c"})"
#define CHECK(members)                                                                                 \
    R"({"connectionUuid":"c","createdAt":"t","environmentUuid":"e","finished":false,"uuid":"k",)" members \
    "}"
#define SITE_DATABASE(members)                                                                         \
    R"("siteDatabase":{"application":"wp","configFile":"wp-config.php","host":"localhost","name":"n",)" \
    R"("sshNeeded":false,"username":"u",)" members "}"

std::string connection_with(std::string_view over) { return laid_over_text(CONNECTION, over); }

constexpr auto connection_read = &read_outcome<api::HostingProviderConnectionData>;
constexpr auto list_read = &read_outcome<std::vector<api::HostingProviderConnectionData>>;
constexpr auto check_read = &read_outcome<api::HostingProviderCheckData>;

TEST(ProviderConnectionRecords, ReadingRules) {
    const std::string rows[][2] = {
        {connection_read(CONNECTION), "ok"},
        {connection_read(connection_with(R"({"name":null,"lastFailureReason":null})")), "ok"},
        {connection_read(connection_with(R"({"retention":null})")), "expected value"},
        {connection_read(connection_with(R"({"status":"archived"})")),
         "unknown variant `archived`, expected one of `draft`, `checking`, `verified`, `failed`, `revoked`"},
        {connection_read(connection_with(R"({"retention":"kept"})")),
         "unknown variant `kept`, expected `saved` or `single-use`"},
        {connection_read(connection_with(R"({"kind":"SFTP"})")),
         "unknown variant `SFTP`, expected one of `sftp`, `ftps`, `ftp`, `webdav`, `s3`, `mysql`, `postgresql`"},
        {connection_read(connection_with(R"({"connections":2.5})")), "invalid type: floating point `2.5`, expected i64"},
        {connection_read(R"([null,1,"t","password",0,null,false,false,"h",1,"sftp",null,null,null,null,null,22,)"
                         R"(null,null,"saved",null,null,null,null,"/","draft","t","u"])"),
         "invalid length 28, expected struct HostingProviderConnectionData with 29 elements"},
        {list_read("[]"), "ok"},
        {list_read(R"({"data":[],"meta":{}})"), "invalid type: map, expected a sequence"},
        {check_read(CHECK(R"("failureReason":null,"siteDatabase":null,"stages":[])")), "ok"},
        {check_read(CHECK(R"("stages":[[true]])")),
         "invalid length 1, expected struct HostingProviderCheckStageData with 2 elements"},
        {check_read(CHECK(R"("stages":[{"passed":true,"stage":"connected"}])")),
         "unknown variant `connected`, expected one of `address-found`, `reachable`, `secure-connection`, "
         "`signed-in`, `start-folder-readable`, `site-detected`"},
        {check_read(CHECK(R"("stages":[{"passed":true,"stage":null}])")), "expected value"},
        {check_read(CHECK(R"("stages":[{"stage":"reachable"}])")), "missing field `passed`"},
        {check_read(CHECK(R"("stages":[],)" SITE_DATABASE(R"("kind":"mysql","password":null,"port":3306)"))), "ok"},
        {check_read(CHECK(R"("stages":[],)" SITE_DATABASE(R"("kind":"mysql")"))), "missing field `port`"},
        // The site's database holds its password, so what stands in its members is never quoted.
        {check_read(CHECK(R"("stages":[],)" SITE_DATABASE(R"("kind":"mysql","port":3306.5)"))),
         "invalid type: floating point, expected i64"},
        {check_read(CHECK(R"("stages":[],)" SITE_DATABASE(R"("kind":"MYSQL","port":3306)"))),
         "unknown variant, expected one of `sftp`, `ftps`, `ftp`, `webdav`, `s3`, `mysql`, `postgresql`"},
        {check_read(CHECK(R"("stages":[],)" SITE_DATABASE(R"("kind":"mysql","password":4242,"port":3306)"))),
         "invalid type: integer, expected a string"},
        {check_read(CHECK(R"("stages":[],"listing":{"database":null,"entries":[],"siteRoots":[],"truncated":false})")),
         "ok"},
        {check_read(CHECK(R"("stages":[],"uuid":"again")")), "duplicate field `uuid`"},
        {check_read(CHECK(R"("stages":[])") "\n!"), "trailing characters"},
    };
    for (const auto& [outcome, expected] : rows) EXPECT_EQ(outcome, expected);
}

#undef CHECK
#undef SITE_DATABASE
#undef CONNECTION

constexpr auto store_body = &parsed_body<parse_store_hosting_provider_connection_request>;
constexpr auto update_body = &parsed_body<parse_update_hosting_provider_connection_request>;
constexpr auto rotate_body = &parsed_body<parse_rotate_hosting_provider_connection_request>;

#define REQUIRED R"("credentialType":"password","host":"old","kind":"sftp","port":22,"username":"shop")"

// The five members always; the others when given; null sent on for every one of them but
// `connections`, `hostImports` and `retention`, where null counts as left out.
TEST(ProviderConnectionRequests, BodiesFromTheRequestDocument) {
    const FailureCase cases[] = {
        {R"({"username":"shop","port":22,"kind":"sftp","host":"old","credentialType":"password"})", store_body,
         "ok {" REQUIRED "}"},
        {"{" REQUIRED R"(,"certificateHost":null,"retention":null,"name":null,"credential":null,"startPath":null})",
         store_body,
         R"(ok {"certificateHost":null,"credential":null,"credentialType":"password","host":"old","kind":"sftp",)"
         R"("name":null,"port":22,"startPath":null,"username":"shop"})"},
        {"{" REQUIRED R"(,"certificateHost":"old.example.test","unknown":{"a":[1]}})", store_body,
         R"(ok {"certificateHost":"old.example.test",)" REQUIRED "}"},
        {"{" REQUIRED R"(,"requestsPerSecond":null,"retryWaitSeconds":null,"sshConnectionUuid":null})", store_body,
         R"(ok {"credentialType":"password","host":"old","kind":"sftp","port":22,"requestsPerSecond":null,)"
         R"("retryWaitSeconds":null,"sshConnectionUuid":null,"username":"shop"})"},
        {"{" REQUIRED R"(,"connections":2,"credential":"s3cret","hostImports":1,"name":"Old host",)"
                      R"("requestsPerSecond":5,"retention":{"saved":null},"retryWaitSeconds":30,"speedLimit":"1M",)"
                      R"("sshConnectionUuid":"{7D1E3F5A-9B2C-4D6E-8F0A-1B3C5D7E9F20}","startPath":"/home"})",
         update_body,
         R"(ok {"connections":2,"credential":"s3cret","credentialType":"password","host":"old","hostImports":1,)"
         R"("kind":"sftp","name":"Old host","port":22,"requestsPerSecond":5,"retention":"saved",)"
         R"("retryWaitSeconds":30,"speedLimit":"1M","sshConnectionUuid":"7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20",)"
         R"("startPath":"/home","username":"shop"})"},
        {R"({"credentialType":"password","host":"old","kind":"sftp","username":"shop"})", store_body,
         "missing field `port`"},
        {"{" REQUIRED R"(,"sshConnectionUuid":"not-a-uuid"})", store_body, "UUID parsing failed: invalid character at 1"},
        // The document carries a secret: a failure names what it found by its kind alone.
        {"{" REQUIRED R"(,"credential":12345})", store_body, "invalid type: integer, expected a string"},
        {R"({"credentialType":"password","host":"old","kind":"s3cret-kind","port":22,"username":"shop"})", store_body,
         "unknown variant, expected one of `sftp`, `ftps`, `ftp`, `webdav`, `s3`, `mysql`, `postgresql`"},
        {"{}", rotate_body, "ok {}"},
        {"[]", rotate_body, "ok {}"},
        {R"(["n3w"])", rotate_body, R"(ok {"credential":"n3w"})"},
        {R"({"credential":null})", rotate_body, "ok {}"},
    };
    record_checks::expect_outcomes(cases);
}

#undef REQUIRED

}  // namespace
}  // namespace provider_connection_records_test
}  // namespace harbrix
