// `harbrix access key add|remove` and `access password set|clear`, against the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/access_fixtures.hpp"
#include "commands/command_fixtures.hpp"

namespace harbrix::testing {
namespace access_keys_passwords_test {
namespace {

using namespace access_fixtures;
using nlohmann::ordered_json;

const std::string kLogin = kAccess + "/users/u-1";
const std::string kKeyMutation = R"({"key":)" + kKey + R"(,"status":)" + kStatus + "}";

TEST(AccessKeyAdd, ChecksTheFileBeforeTheGateAndReadsOnlyWhenSending) {
    TempDir dir;
    const std::string key = write_file(dir, "id.pub", "\nssh-ed25519 AAAA me\n\n");
    const std::string private_key = write_file(dir, "id", "-----BEGIN OPENSSH PRIVATE KEY-----\nb3Bl\n");
    FakeApi api;
    auto refused = run_harbrix(args(api, {"access", "key", "add", "env-1", "--access-user", "u-1", "--name", "laptop",
                                          "--public-key-file", private_key, "--dry-run"}));
    EXPECT_EQ(refused.err, "harbrix: The file [" + private_key + "] is a private key; pass the public half instead.\n");

    auto dry = run_harbrix(args(api, {"access", "key", "add", "env-1", "--access-user", "u-1", "--name", "laptop",
                                      "--public-key-file", key, "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: Add key \"laptop\" to login u-1.\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    for (int status : {200, 201}) {
        expect_environment_read(api);
        api.expect("POST", kLogin + "/keys")
            .body(R"({"desiredGeneration":12,"name":"laptop","publicKey":"ssh-ed25519 AAAA me"})")
            .respond_json(status, kKeyMutation);
        auto sent = run_harbrix(args(api, {"access", "key", "add", "env-1", "--access-user", "u-1", "--name", "laptop",
                                           "--public-key-file", key, "--confirm"}));
        EXPECT_EQ(sent.out, "Add key \"laptop\" to login u-1.\n  status reconciling  key laptop  SHA256:abc\n");
    }

    expect_environment_read(api);
    api.expect("POST", kLogin + "/keys").respond_json(200, kKeyMutation);
    auto document = ordered_json::parse(run_harbrix(args(api, {"--json", "access", "key", "add", "env-1",
                                                               "--access-user", "u-1", "--name", "laptop",
                                                               "--public-key-file", key, "--confirm"}))
                                            .out);
    EXPECT_EQ(document["kind"], "write");
    EXPECT_EQ(document["outcome"]["result"].dump(), kKeyMutation);
}

TEST(AccessKeyRemove, DeleteWithTheGenerationAndRefusalsNameTheKey) {
    FakeApi api;
    auto dry = run_harbrix(args(api, {"access", "key", "remove", "env-1", "--access-user", "u-1", "k-1", "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: Remove key k-1 from login u-1.\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    expect_environment_read(api, -3);
    api.expect("DELETE", kLogin + "/keys/k-1").query("desiredGeneration=-3").body("").respond_json(200, kMutation);
    EXPECT_EQ(run_harbrix(args(api, {"access", "key", "remove", "env-1", "--access-user", "u-1", "k-1", "--confirm"})).out,
              "Remove key k-1 from login u-1.\n  status reconciling  generation 12  revision 3\n");

    expect_environment_read(api);
    api.expect("DELETE", kLogin + "/keys/k-9").respond_json(404, R"({"message":"No such key."})");
    auto missing = run_harbrix(args(api, {"access", "key", "remove", "env-1", "--access-user", "u-1", "k-9", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused key k-9 on login u-1 with 404\n");
}

const std::string kSetDescription =
    "Set this login's password. The previous password stops working when the change is applied.";

TEST(AccessPasswordSet, ThePasswordIsReadOnlyWhenSending) {
    FakeApi api;
    auto unconfirmed = run_harbrix(args(api, {"access", "password", "set", "env-1", "--access-user", "u-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kSetDescription + kNothingSent);
    auto dry = run_harbrix(args(api, {"access", "password", "set", "env-1", "--access-user", "u-1", "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: " + kSetDescription + "\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    TempDir dir;
    struct Case {
        std::string content;
        std::string sent;  // empty: refused
        std::string refusal;
    };
    const std::string path = (dir.path() / "password").string();
    const Case cases[] = {
        {"s3cret\r\n", "s3cret", ""},
        {"s3cret\n\n", "s3cret\n", ""},
        {std::string(1024, 'p'), std::string(1024, 'p'), ""},
        {std::string(1024, 'p') + "\n", "", "The password file [" + path + "] must be a regular file of at most 1024 bytes."},
        {"\n", "", "The password read was empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.size());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        if (!c.sent.empty()) {
            expect_environment_read(api);
            ordered_json body{{"desiredGeneration", 12}, {"password", c.sent}, {"passwordConfirmation", c.sent}};
            api.expect("PUT", kLogin + "/password").body(body.dump()).respond_json(200, kUserMutation);
        }
        auto run = run_harbrix(
            args(api, {"access", "password", "set", "env-1", "--access-user", "u-1", "--password-file", path, "--confirm"}));
        if (c.sent.empty()) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "harbrix: " + c.refusal + "\n");
        } else {
            EXPECT_EQ(run.out, kSetDescription + "\n  status reconciling  user Deploy (deploy)\n");
        }
    }

    auto neither = run_harbrix(args(api, {"access", "password", "set", "env-1", "--access-user", "u-1", "--confirm"}));
    EXPECT_EQ(neither.err,
              "harbrix: The password must come from --password-file <path> or --password-stdin; it is never taken "
              "from an argument.\n");
}

TEST(AccessPasswordSet, FromStdinAndNeverInAFailure) {
    FakeApi api;
    expect_environment_read(api);
    api.expect("PUT", kLogin + "/password").respond_json(422, R"({"message":"Too weak.","errors":{"password":["weak"]}})");
    RunOptions options;
    options.input = "hunter2\n";
    auto run = run_harbrix(args(api, {"--json", "access", "password", "set", "env-1", "--access-user", "u-1",
                                      "--password-stdin", "--confirm"}),
                           options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("hunter2"), std::string::npos);
    EXPECT_EQ(run.err.find("hunter2"), std::string::npos);
    EXPECT_EQ(ordered_json::parse(run.out)["message"], "the API refused login u-1 with 422 in password");
}

TEST(AccessPasswordClear, DeleteWithTheGenerationAndTheKindWrite) {
    FakeApi api;
    expect_environment_read(api);
    api.expect("DELETE", kLogin + "/password").query("desiredGeneration=12").body("").respond_json(200, kUserMutation);
    auto document = ordered_json::parse(
        run_harbrix(args(api, {"--json", "access", "password", "clear", "env-1", "--access-user", "u-1", "--confirm"}))
            .out);
    EXPECT_EQ(document, (ordered_json{{"kind", "write"},
                                      {"outcome",
                                       {{"sent", true},
                                        {"description", "Clear this login's password. Its keys keep working."},
                                        {"result", ordered_json::parse(kUserMutation)}}}}));
}

}  // namespace
}  // namespace access_keys_passwords_test
}  // namespace harbrix::testing
