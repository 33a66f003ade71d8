// One series of guided setup attempts in process against the fake API: a retained draft updated
// kind after kind without being removed, the last kind unreachable turned into a repair of the
// address, a refused member the wizard cannot fix, and a connection that changed while checked.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <variant>

#include "commands/provider_connections/setup_run.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"
#include "support/test_context.hpp"
#include "tui/wizard/connection.hpp"

namespace harbrix {
namespace {
namespace provider_setup_run_test {

using testing::FakeApi;
using testing::TestContext;

const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";
const std::string kEnvironment = "5b0e5a55-8f6b-4a57-9d0e-2b1f3c4d5e6f";

std::string connection(const std::string& kind, const std::string& status) {
    return fmt::format(
        R"({{"connections":2,"createdAt":"t0","credentialType":"password","credentialVersion":1,"encrypted":true,)"
        R"("hasCredential":true,"host":"old.example","hostImports":1,"kind":"{}","name":"Old shop","port":22,)"
        R"("retention":"saved","startPath":"/","status":"{}","updatedAt":"t1","username":"shop","uuid":"c-1"}})",
        kind, status);
}

std::string check(const std::string& uuid, const std::string& members) {
    return fmt::format(R"({{"connectionUuid":"c-1","createdAt":"t0","environmentUuid":"{}","finished":true,)"
                       R"("stages":[],{}"uuid":"{}"}})",
                       kEnvironment, members, uuid);
}

tui::AddressLoginAnswers answers(std::vector<std::uint8_t> kinds) {
    tui::AddressLoginAnswers answers;
    answers.host = {tui::OldHostName::Kind::Domain, "old.example"};
    answers.username = "shop";
    answers.password.append("pw");
    answers.candidate_kinds = std::move(kinds);
    return answers;
}

api::HostingProviderConnectionData draft() {
    api::HostingProviderConnectionData draft;
    draft.uuid = "c-1";
    draft.name = "Old shop";
    draft.connections = 2;
    return draft;
}

struct Series {
    explicit Series(bool terminal = false) : test({}, terminal) {}

    FakeApi api;
    TestContext test;
    ApiClient client = testing::client_for(api);

    Result<SetupAttemptOutcome> run(std::vector<std::uint8_t> kinds,
                                    std::optional<api::HostingProviderConnectionData> retained) {
        ProviderSetupTarget target{client, "acme", *json::Uuid::parse(kEnvironment)};
        return run_setup_attempts(test.context(), target, answers(std::move(kinds)), std::move(retained));
    }
};

TEST(ProviderSetupRun, RetainedDraftIsUpdatedForTheNextKindAndNeverRemoved) {
    Series series;
    series.api.expect("PUT", kConnections + "/c-1")
        .match([](const auto& request) { return request.body.find(R"("kind":"sftp")") != std::string::npos; })
        .respond_json(200, connection("sftp", "draft"));
    series.api.expect("POST", kConnections + "/c-1/check")
        .respond_json(201, check("k-1", R"("failureReason":"host-unreachable",)"));
    series.api.expect("PUT", kConnections + "/c-1")
        .match([](const auto& request) {
            // The retained draft's name stays; its stored credential is replaced by the typed one.
            return request.body.find(R"("kind":"ftps")") != std::string::npos &&
                   request.body.find(R"("name":"Old shop")") != std::string::npos &&
                   request.body.find(R"("credential":"pw")") != std::string::npos;
        })
        .respond_json(200, connection("ftps", "draft"));
    series.api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-2", ""));
    series.api.expect("GET", kConnections + "/c-1").respond_json(200, connection("ftps", "verified"));

    auto outcome = series.run({tui::kOldHostKindSftp, tui::kOldHostKindFtps}, draft());
    ASSERT_TRUE(outcome) << outcome.failure().message;
    const auto* verified = std::get_if<SetupVerified>(&*outcome);
    ASSERT_NE(verified, nullptr);
    EXPECT_EQ(verified->check.uuid, "k-2");
    const std::string err = series.test.err();
    EXPECT_NE(err.find("Updated draft c-1 for Sftp; checks will run from environment " + kEnvironment), std::string::npos)
        << err;
    EXPECT_NE(err.find("Updated draft c-1 for Ftps;"), std::string::npos) << err;
    EXPECT_EQ(err.find("Removed"), std::string::npos) << err;
    series.api.verify();
}

TEST(ProviderSetupRun, ProgressLinesShowTheApisControlCharactersAsEscapesOnATerminalOnly) {
    for (const bool terminal : {true, false}) {
        Series series(terminal);
        series.api.expect("POST", kConnections).respond_json(201, connection("sftp", "draft"));
        series.api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-\\u001b[2J\\u009b1", ""));
        series.api.expect("GET", kConnections + "/c-1").respond_json(200, connection("sftp", "verified"));
        auto outcome = series.run({tui::kOldHostKindSftp}, std::nullopt);
        ASSERT_TRUE(outcome) << outcome.failure().message;
        const std::string shown = terminal ? "k-\\x1b[2J\\u009b1" : "k-\x1b[2J\xc2\x9b" "1";
        EXPECT_EQ(series.test.err(),
                  "Checking the connection: saving it as a draft first.\n"
                  "Created draft c-1 for Sftp; checks will run from environment " + kEnvironment + ".\n" +
                      fmt::format("Check {0} may take up to 240 seconds. If interrupted, read progress with `harbrix "
                                  "provider-connections check-show {0}` using the same --company and API settings.\n",
                                  shown) +
                      "Connection verified and saved. No copy has started; the check includes the readable "
                      "folders.\n");
        series.api.verify();
    }
}

TEST(ProviderSetupRun, LastKindUnreachableAsksToRepairTheAddress) {
    Series series;
    series.api.expect("POST", kConnections).respond_json(201, connection("sftp", "draft"));
    series.api.expect("POST", kConnections + "/c-1/check")
        .respond_json(201, check("k-1", R"("failureReason":"host-unreachable",)"));
    auto outcome = series.run({tui::kOldHostKindSftp}, std::nullopt);
    ASSERT_TRUE(outcome) << outcome.failure().message;
    const auto* repair = std::get_if<SetupNeedsRepair>(&*outcome);
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->field, tui::kAddressField);
    ASSERT_TRUE(repair->draft);
    EXPECT_EQ(repair->draft->uuid, "c-1");
    EXPECT_EQ(repair->check, "k-1");
    EXPECT_EQ(repair->failure.exit_kind, ExitKind::Refused);
    series.api.verify();
}

TEST(ProviderSetupRun, FailuresTheWizardCannotRepair) {
    {
        Series series;
        series.api.expect("POST", kConnections)
            .respond_json(422, R"({"message":"Invalid.","errors":{"certificateHost":["bad"]}})");
        auto outcome = series.run({tui::kOldHostKindSftp}, std::nullopt);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.failure().message,
                  "the API refused creating the provider connection with 422 in certificateHost");
        series.api.verify();
    }
    {
        Series series;
        series.api.expect("POST", kConnections).respond_json(201, connection("sftp", "draft"));
        series.api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-1", ""));
        series.api.expect("GET", kConnections + "/c-1").respond_json(200, connection("sftp", "checking"));
        auto outcome = series.run({tui::kOldHostKindSftp}, std::nullopt);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.failure().exit_kind, ExitKind::Refused);
        EXPECT_TRUE(outcome.failure().message.starts_with(
            "The connection changed while it was checked; it is not verified. Connection c-1. Read progress with "
            "`harbrix provider-connections check-show k-1`."))
            << outcome.failure().message;
        series.api.verify();
    }
}

}  // namespace provider_setup_run_test
}  // namespace
}  // namespace harbrix
