// The guided setup's store request made from the wizard's answers: default ports, the host as
// shown, credential types per kind, limits left out or null, and the key file found through
// "~/" and read as a private file.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "commands/provider_connections/setup_request.hpp"
#include "json/write_record.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace provider_setup_request_test {
namespace {

using testing::TempDir;
using testing::TestContext;

tui::AddressLoginAnswers password_answers(tui::OldHostName host, std::optional<std::uint16_t> port) {
    tui::AddressLoginAnswers answers;
    answers.host = std::move(host);
    answers.port = port;
    answers.username = "shop";
    answers.password.append("pw 1");
    return answers;
}

std::string body_of(const ConnectionRequest& built) {
    const auto* request = std::get_if<api::StoreHostingProviderConnectionRequest>(&built);
    if (request == nullptr) return "refused: " + std::get<ConnectionRequestError>(built).failure.message;
    return json::write_request_json(*request);
}

TEST(ProviderSetupRequest, MembersForEachKindAndLimit) {
    const tui::OldHostName domain{tui::OldHostName::Kind::Domain, "old.example"};
    const tui::OldHostName ipv6{tui::OldHostName::Kind::Ipv6, "2001:db8::1"};
    struct Case {
        const char* name;
        tui::OldHostName host;
        std::optional<std::uint16_t> port;
        std::uint8_t kind;
        std::string body;
    } cases[] = {
        {"ipv6 as ftps", ipv6, std::nullopt, tui::kOldHostKindFtps,
         R"({"credential":"pw 1","credentialType":"password","host":"[2001:db8::1]","kind":"ftps",)"
         R"("name":"[2001:db8::1]","port":21,"retention":"saved","username":"shop"})"},
        {"sftp default port", domain, std::nullopt, tui::kOldHostKindSftp,
         R"({"credential":"pw 1","credentialType":"password","host":"old.example","kind":"sftp",)"
         R"("name":"old.example","port":22,"retention":"saved","username":"shop"})"},
        {"webdav keeps its port", domain, 2222, tui::kOldHostKindWebdav,
         R"({"credential":"pw 1","credentialType":"password","host":"old.example","kind":"webdav",)"
         R"("name":"old.example","port":2222,"retention":"saved","username":"shop"})"},
        {"s3 default port", domain, std::nullopt, tui::kOldHostKindS3,
         R"({"credential":"pw 1","credentialType":"password","host":"old.example","kind":"s3",)"
         R"("name":"old.example","port":443,"retention":"saved","username":"shop"})"},
    };
    TestContext test;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(body_of(build_connection_request(test.context(), password_answers(c.host, c.port), c.kind,
                                                   std::nullopt)),
                  c.body);
    }

    // Limits: a member never set stays out, one set to none is null; a start folder is sent.
    auto answers = password_answers(domain, std::nullopt);
    answers.start_path = "/www";
    answers.limits.connections = 2;
    answers.limits.requestsPerSecond = tui::LimitSetting<std::uint32_t>::none();
    answers.limits.speedLimit = tui::LimitSetting<std::string>::of("1M");
    EXPECT_EQ(body_of(build_connection_request(test.context(), answers, tui::kOldHostKindFtp, std::nullopt)),
              R"({"connections":2,"credential":"pw 1","credentialType":"password","host":"old.example","kind":"ftp",)"
              R"("name":"old.example","port":21,"requestsPerSecond":null,"retention":"saved","speedLimit":"1M",)"
              R"("startPath":"/www","username":"shop"})");
    // The answers keep their password for the next kind.
    EXPECT_EQ(answers.password.view(), "pw 1");
}

TEST(ProviderSetupRequest, KeyLoginsAndTheKeyFile) {
    TempDir home;
    std::filesystem::create_directories(home.path() / ".ssh");
    std::ofstream(home.path() / ".ssh" / "id_ed25519") << "-----BEGIN OPENSSH PRIVATE KEY-----\nk\n";
    const tui::OldHostName domain{tui::OldHostName::Kind::Domain, "old.example"};

    tui::AddressLoginAnswers generated;
    generated.host = domain;
    generated.username = "shop";
    generated.credential_kind = tui::CredentialKind::GeneratedKey;
    TestContext test;
    EXPECT_EQ(body_of(build_connection_request(test.context(), generated, tui::kOldHostKindSftp, std::nullopt)),
              R"({"credentialType":"generated-key","host":"old.example","kind":"sftp","name":"old.example",)"
              R"("port":22,"retention":"saved","username":"shop"})");

    tui::AddressLoginAnswers keyed;
    keyed.host = domain;
    keyed.username = "shop";
    keyed.credential_kind = tui::CredentialKind::PrivateKey;
    keyed.key_path = "/nonexistent/never-read";
    // Refused as ftp before the (missing) file is looked at.
    auto as_ftp = build_connection_request(test.context(), keyed, tui::kOldHostKindFtp, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<ConnectionRequestError>(as_ftp));
    EXPECT_EQ(std::get<ConnectionRequestError>(as_ftp).kind, ConnectionRequestError::Kind::NeedsSftp);
    EXPECT_EQ(std::get<ConnectionRequestError>(as_ftp).failure.message,
              "SSH keys require SFTP / SSH. Choose that connection type and use the SSH server address and port from "
              "your old host's SSH Access settings.");
    auto passed_on = make_key_file_repair(std::get<ConnectionRequestError>(as_ftp));
    ASSERT_TRUE(std::holds_alternative<CommandFailure>(passed_on));

    // "~/" inside HOME, else inside the account's home folder; neither known is a key file refusal.
    keyed.key_path = "~/.ssh/id_ed25519";
    const std::string key_body =
        R"({"credential":"-----BEGIN OPENSSH PRIVATE KEY-----\nk","credentialType":"private-key",)"
        R"("host":"old.example","kind":"sftp","name":"old.example","port":22,"retention":"saved","username":"shop"})";
    test.env().set("HOME", home.str());
    EXPECT_EQ(body_of(build_connection_request(test.context(), keyed, tui::kOldHostKindSftp, "/nonexistent")), key_body);
    TestContext no_home;
    EXPECT_EQ(body_of(build_connection_request(no_home.context(), keyed, tui::kOldHostKindSftp, home.str())), key_body);
    auto lost = build_connection_request(no_home.context(), keyed, tui::kOldHostKindSftp, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<ConnectionRequestError>(lost));
    EXPECT_EQ(std::get<ConnectionRequestError>(lost).failure.message,
              "The home folder could not be found. Paste the full private-key file path from your file manager "
              "instead of using ~/ .");

    struct Refusal {
        std::optional<std::string> path;
        std::string starts;
    } refusals[] = {
        {std::nullopt, "Choose the private key file saved when your SSH key was created"},
        {home.str() + "/.ssh", "The private-key file ["},
        {home.str() + "/missing", "Could not read the private-key file ["},
    };
    for (const Refusal& r : refusals) {
        keyed.key_path = r.path;
        auto refused = build_connection_request(test.context(), keyed, tui::kOldHostKindSftp, std::nullopt);
        ASSERT_TRUE(std::holds_alternative<ConnectionRequestError>(refused)) << r.starts;
        const auto& error = std::get<ConnectionRequestError>(refused);
        EXPECT_EQ(error.kind, ConnectionRequestError::Kind::KeyFile);
        EXPECT_TRUE(error.failure.message.starts_with(r.starts)) << error.failure.message;
        auto repair = make_key_file_repair(error);
        ASSERT_TRUE(std::holds_alternative<KeyFileRepair>(repair));
        EXPECT_EQ(std::get<KeyFileRepair>(repair).field, tui::kKeyPathField);
        EXPECT_EQ(std::get<KeyFileRepair>(repair).message,
                  error.failure.message +
                      " Choose the private key file, without .pub, or choose Generate a key. Check its file "
                      "permissions and try again.");
        // Stopping at the repair ends with the failure carrying the same hint.
        EXPECT_EQ(std::get<KeyFileRepair>(repair).failure.message, std::get<KeyFileRepair>(repair).message);
    }
}

TEST(ProviderSetupRequest, KeyPathResolution) {
    platform::MapEnvironment env;
    EXPECT_EQ(resolve_key_file_path("/abs/key", env, std::nullopt), "/abs/key");
    EXPECT_EQ(resolve_key_file_path("~user/key", env, std::nullopt), "~user/key");
    EXPECT_EQ(resolve_key_file_path("~/k", env, "/home/acct"), "/home/acct/k");
    EXPECT_EQ(resolve_key_file_path("~/k", env, std::nullopt), std::nullopt);
    env.set("HOME", "");
    EXPECT_EQ(resolve_key_file_path("~/k", env, "/home/acct"), "/home/acct/k");
    env.set("HOME", "/h");
    EXPECT_EQ(resolve_key_file_path("~/.ssh/k", env, "/home/acct"), "/h/.ssh/k");
}

TEST(SecretBuffer, MovesAndEditsWithoutCopies) {
    SecretBuffer password;
    password.append("pä");
    password.append("ss");
    password.pop_back();
    password.pop_back();
    EXPECT_EQ(password.view(), "pä");
    password.pop_back();
    EXPECT_EQ(password.view(), "p");
    SecretBuffer moved(std::move(password));
    EXPECT_EQ(moved.view(), "p");
    EXPECT_TRUE(password.empty());  // NOLINT: the moved-from buffer is defined to be empty
    std::string longer(300, 'x');
    moved.append(longer);
    EXPECT_EQ(moved.view().size(), 301u);
    // Released, the text leaves in the storage it was typed into, and the buffer starts afresh.
    const char* storage = moved.view().data();
    std::string released = moved.release();
    EXPECT_EQ(released.data(), storage);
    EXPECT_EQ(released, "p" + longer);
    EXPECT_TRUE(moved.empty());
    moved.append("q");
    EXPECT_EQ(moved.view(), "q");
    moved.clear();
    EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace provider_setup_request_test
}  // namespace harbrix
