// The guided setup's rules between attempts: usable kinds, the wizard field a refused member
// points to, recovery appended to failures, the retained draft's update, and failed checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/provider_connections/setup_attempts.hpp"
#include "json/write_record.hpp"
#include "tui/wizard/connection.hpp"

namespace harbrix {
namespace provider_setup_attempts_test {
namespace {

using tui::CredentialKind;

TEST(ProviderSetupAttempts, UsableCandidateKinds) {
    struct Case {
        std::vector<std::uint8_t> candidates;
        CredentialKind credential;
        std::uint8_t allow_ftp;
        std::vector<std::uint8_t> usable;
        std::string refusal;
    } cases[] = {
        {{0, 1, 2}, CredentialKind::Password, 1, {0, 1, 2}, ""},
        {{0, 1, 2}, CredentialKind::Password, 0, {0, 1}, ""},
        {{3}, CredentialKind::Password, 0, {3}, ""},
        {{2}, CredentialKind::Password, 0, {},
         "FTP was not attempted: it sends your password and files without encryption. Explicitly allow unencrypted "
         "FTP in setup, or choose SFTP/FTPS."},
        {{1, 2}, CredentialKind::PrivateKey, 1, {},
         "SSH keys require SFTP / SSH. Choose that type and use the server address and SSH port from your old "
         "host's SSH Access settings."},
        {{0}, CredentialKind::GeneratedKey, 0, {0}, ""},
    };
    for (const Case& c : cases) {
        tui::AddressLoginAnswers answers;
        answers.candidate_kinds = c.candidates;
        answers.credential_kind = c.credential;
        answers.allow_ftp = c.allow_ftp;
        auto usable = usable_candidate_kinds(answers);
        if (c.refusal.empty()) {
            ASSERT_TRUE(usable) << usable.failure().message;
            EXPECT_EQ(*usable, c.usable);
        } else {
            ASSERT_FALSE(usable);
            EXPECT_EQ(usable.failure().message, c.refusal);
            EXPECT_EQ(usable.failure().exit_kind, ExitKind::Refused);
        }
    }
}

TEST(ProviderSetupAttempts, RefusedMembersPointToFields) {
    EXPECT_EQ(repair_field_for_rejected_member("credential", CredentialKind::Password), tui::kPasswordField);
    EXPECT_EQ(repair_field_for_rejected_member("credential", CredentialKind::PrivateKey), tui::kKeyPathField);
    EXPECT_EQ(repair_field_for_rejected_member("credential", CredentialKind::GeneratedKey), tui::kSignInMethodField);
    EXPECT_EQ(repair_field_for_rejected_member("startPath", CredentialKind::Password), tui::kAddressField);
    EXPECT_EQ(repair_field_for_rejected_member("kind", CredentialKind::Password), tui::kConnectionTypeField);
    EXPECT_EQ(repair_field_for_rejected_member("certificateHost", CredentialKind::Password), std::nullopt);
    // Sorted order: "host" comes before "username".
    std::map<std::string, std::vector<std::string>> errors{{"username", {"x"}}, {"host", {"y"}}};
    EXPECT_EQ(first_repair_field(errors, CredentialKind::Password), tui::kAddressField);
    EXPECT_EQ(first_repair_field({{"certificateHost", {"x"}}}, CredentialKind::Password), std::nullopt);
    EXPECT_EQ(repair_hint_for_field(tui::kSignInMethodField, CredentialKind::GeneratedKey),
              "SSH keys require SFTP. Choose SFTP or a different sign-in method, then try again.");
    EXPECT_EQ(repair_hint_for_field(tui::kSignInMethodField, CredentialKind::Password),
              "Choose the sign-in method offered by your old host, then try again.");

    CommandFailure refused = make_refused_failure("the API refused it");
    refused.request_id = "req-1";
    CommandFailure appended = append_connection_recovery(refused, "Connection c-1.");
    EXPECT_EQ(appended.message, "the API refused it\nRequest req-1 Connection c-1.");
    EXPECT_EQ(appended.exit_kind, ExitKind::Refused);
    EXPECT_FALSE(appended.request_id.has_value());
    EXPECT_EQ(append_connection_recovery(make_unusable_failure("x"), std::nullopt).exit_kind, ExitKind::Unusable);
}

api::HostingProviderConnectionData draft(std::int64_t connections, std::optional<std::int64_t> requests) {
    api::HostingProviderConnectionData connection;
    connection.uuid = "c-1";
    connection.connections = connections;
    connection.hostImports = 2;
    connection.requestsPerSecond = requests;
    connection.name = "Shop";
    connection.retention = api::CredentialMode::saved;
    return connection;
}

TEST(ProviderSetupAttempts, RetainedDraftUpdateKeepsItsOwnSettings) {
    api::StoreHostingProviderConnectionRequest kind_request;
    kind_request.kind = api::ProviderConnectionKind::ftps;
    kind_request.host = "old.example";
    kind_request.name = std::string("old.example");
    kind_request.port = 21;
    kind_request.username = "shop";
    kind_request.credential = std::string("pw");
    kind_request.retention = api::CredentialMode::saved;
    kind_request.connections = 1;
    kind_request.speedLimit = json::Tristate<std::string>::null();
    EXPECT_EQ(json::write_request_json(update_retained_draft_request(kind_request, draft(2, 5))),
              R"({"connections":1,"credential":"pw","credentialType":"password",)"
              R"("host":"old.example","hostImports":2,"kind":"ftps","name":"Shop","port":21,"requestsPerSecond":5,)"
              R"("retention":"saved","retryWaitSeconds":null,"speedLimit":null,"username":"shop"})");
}

TEST(ProviderSetupAttempts, FailedChecks) {
    using Kind = FailedCheckOutcome::Kind;
    using Reason = api::ProviderFailureReason;
    struct Case {
        Reason reason;
        std::int64_t connections;
        std::optional<std::int64_t> requests;
        CredentialKind credential;
        Kind kind;
        std::optional<std::uint8_t> field;
    } cases[] = {
        {Reason::connection_limited, 2, std::nullopt, CredentialKind::Password, Kind::ConnectionLimited, {}},
        {Reason::connection_limited, 1, std::nullopt, CredentialKind::Password, Kind::ConnectionLimited, {}},
        {Reason::connection_limited, 1, 2, CredentialKind::Password, Kind::Refused, {}},
        {Reason::host_unreachable, 2, {}, CredentialKind::Password, Kind::NeedsRepair, tui::kAddressField},
        {Reason::path_not_found, 2, {}, CredentialKind::Password, Kind::NeedsRepair, tui::kAddressField},
        {Reason::wrong_credentials, 2, {}, CredentialKind::Password, Kind::NeedsRepair, tui::kPasswordField},
        {Reason::wrong_credentials, 2, {}, CredentialKind::PrivateKey, Kind::NeedsRepair, tui::kKeyPathField},
        {Reason::wrong_credentials, 2, {}, CredentialKind::GeneratedKey, Kind::NeedsRepair, tui::kUsernameField},
        {Reason::host_key_changed, 2, {}, CredentialKind::Password, Kind::Refused, {}},
        {Reason::not_enough_privileges, 2, {}, CredentialKind::Password, Kind::Refused, {}},
    };
    for (const Case& c : cases) {
        api::HostingProviderCheckData check;
        check.finished = true;
        check.failureReason = c.reason;
        FailedCheckOutcome outcome = classify_failed_check(check, draft(c.connections, c.requests), c.credential);
        EXPECT_EQ(outcome.kind, c.kind) << static_cast<int>(c.reason);
        EXPECT_EQ(outcome.field, c.field) << static_cast<int>(c.reason);
        EXPECT_FALSE(outcome.hint.empty());
    }
}

}  // namespace
}  // namespace provider_setup_attempts_test
}  // namespace harbrix
