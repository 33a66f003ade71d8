// `harbrix access users`, `user-show`, `user-set`, `user add` and `user remove`, against the
// fake API.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/access_fixtures.hpp"

namespace harbrix::testing {
namespace access_users_test {
namespace {

using namespace access_fixtures;
using nlohmann::ordered_json;

const std::string kUsers = kAccess + "/users";

std::string summary(int n) {
    return R"({"enabled":)" + std::string(n % 2 == 0 ? "true" : "false") + R"(,"keyCount":)" + std::to_string(n % 3) +
           R"(,"name":"Login )" + std::to_string(n) + R"(","passwordSet":)" + (n % 2 == 0 ? "false" : "true") +
           R"(,"readOnly":)" + (n == 1 ? "true" : "false") + R"(,"username":"user)" + std::to_string(n) +
           R"(","uuid":"u-)" + std::to_string(n) + R"("})";
}

std::string page(int number, int last, int total, int from, int count, int per_page = 100) {
    std::string items;
    for (int n = from; n < from + count; ++n) items += (items.empty() ? "" : ",") + summary(n);
    return R"({"items":[)" + items + R"(],"meta":{"currentPage":)" + std::to_string(number) + R"(,"lastPage":)" +
           std::to_string(last) + R"(,"perPage":)" + std::to_string(per_page) + R"(,"total":)" + std::to_string(total) +
           "}}";
}

TEST(AccessUsers, EmptyAndThreePages) {
    FakeApi api;
    api.expect("GET", kUsers).query("page=1&perPage=100").times(2).respond_json(200, page(1, 1, 0, 0, 0));
    EXPECT_EQ(run_harbrix(args(api, {"access", "users", "env-1"})).out, "No access users.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "access", "users", "env-1"})).out,
              "{\n  \"items\": [],\n  \"meta\": {\n    \"currentPage\": 1,\n    \"lastPage\": 1,\n"
              "    \"perPage\": 100,\n    \"total\": 0\n  }\n}\n");

    for (int n = 1; n <= 3; ++n) {
        api.expect("GET", kUsers)
            .query("page=" + std::to_string(n) + "&perPage=100")
            .respond_json(200, page(n, 3, 250, (n - 1) * 100, n == 3 ? 50 : 100));
    }
    auto run = run_harbrix(args(api, {"access", "users", "env-1"}));
    EXPECT_EQ(run.out.rfind("Access users (250):\n"
                            "  user0  enabled  no password  0 key(s)\n"
                            "  user1  disabled  password read-only  1 key(s)\n",
                            0),
              0u);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 251);
    EXPECT_NE(run.out.find("\n  user249  disabled  password  0 key(s)\n"), std::string::npos);
}

TEST(AccessUsers, JsonWritesEveryRowAndTheLastMeta) {
    FakeApi api;
    api.expect("GET", kUsers).query("page=1&perPage=100").respond_json(200, page(1, 2, 101, 0, 100));
    api.expect("GET", kUsers).query("page=2&perPage=100").respond_json(200, page(2, 2, 101, 100, 1));
    auto document = ordered_json::parse(run_harbrix(args(api, {"--json", "access", "users", "env-1"})).out);
    EXPECT_EQ(document.size(), 2u);
    EXPECT_EQ(document["items"].size(), 101u);
    EXPECT_EQ(document["items"][100].dump(),
              R"({"createdAt":null,"enabled":true,"keyCount":1,"name":"Login 100","passwordSet":false,)"
              R"("readOnly":false,"username":"user100","uuid":"u-100"})");
    EXPECT_EQ(document["meta"]["currentPage"], 2);
}

TEST(AccessUsers, PagesThatCannotBeFollowed) {
    struct Case {
        std::string answer;
        std::string shown;
    };
    const Case cases[] = {
        {page(2, 2, 120, 0, 1), "page 2 of 2 (120 row(s), 100 per page)"},
        {page(1, 3, 120, 0, 1), "page 1 of 3 (120 row(s), 100 per page)"},
        {page(1, 1, 5, 0, 1, 0), "page 1 of 1 (5 row(s), 0 per page)"},
    };
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        api.expect("GET", kUsers).respond_json(200, c.answer);
        auto run = run_harbrix(args(api, {"access", "users", "env-1"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: the API answered page 1 of environment access users with " + c.shown +
                               ", which cannot be followed\n");
    }

    api.expect("GET", kUsers).respond_json(204, page(1, 1, 0, 0, 0));
    EXPECT_EQ(run_harbrix(args(api, {"access", "users", "env-1"})).err,
              "harbrix: the API answered the environment access users with 204 and a body this client could not "
              "read\n");
}

TEST(AccessUsers, StopsAfterOneHundredPages) {
    FakeApi api;
    for (int n = 1; n <= 100; ++n) {
        api.expect("GET", kUsers)
            .query("page=" + std::to_string(n) + "&perPage=100")
            .respond_json(200, page(n, 101, 10100, n, 1));
    }
    auto run = run_harbrix(args(api, {"access", "users", "env-1"}));
    EXPECT_EQ(run.err, "harbrix: the API reported more than 100 pages of environment access users\n");
    EXPECT_EQ(api.requests().size(), 100u);
}

TEST(AccessUserShow, TextJsonAndAMissingLogin) {
    FakeApi api;
    api.expect("GET", kUsers + "/u-1").times(2).respond_json(200, kUser);
    EXPECT_EQ(run_harbrix(args(api, {"access", "user-show", "env-1", "u-1"})).out,
              "deploy (Deploy)\n  enabled true  read-only false  password false\n  keys    1\n    laptop\n");
    auto document = ordered_json::parse(run_harbrix(args(api, {"--json", "access", "user-show", "env-1", "u-1"})).out);
    EXPECT_EQ(document, (ordered_json{{"kind", "user"}, {"user", ordered_json::parse(kUser)}}));

    api.expect("GET", kUsers + "/gone").respond_json(404, R"({"message":"Not found."})", {{"X-Request-Id", "req-9"}});
    auto missing = run_harbrix(args(api, {"access", "user-show", "env-1", "gone"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused access user gone with 404\nRequest req-9\n");
}

TEST(AccessUserSet, ComposesFromTheLoginAndReadsBeforeTheGate) {
    FakeApi api;
    auto nothing = run_harbrix(args(api, {"access", "user-set", "env-1", "u-1", "--confirm"}));
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err, "harbrix: user-set needs --name, --enabled, --read-only or a combination.\n");

    struct Case {
        std::vector<std::string> flags;
        std::string body;
        std::string description;
    };
    const Case cases[] = {
        {{"--name", "   "}, R"({"desiredGeneration":12,"enabled":true,"name":"Deploy","readOnly":false})",
         R"(Update login u-1: name "Deploy", enabled.)"},
        {{"--enabled", "off", "--read-only", "on"},
         R"({"desiredGeneration":12,"enabled":false,"name":"Deploy","readOnly":true})",
         R"(Update login u-1: name "Deploy", disabled, read-only.)"},
        {{"--name", " CI runner "}, R"({"desiredGeneration":12,"enabled":true,"name":"CI runner","readOnly":false})",
         R"(Update login u-1: name "CI runner", enabled.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        api.expect("GET", kUsers + "/u-1").respond_json(200, kUser);
        expect_environment_read(api);
        api.expect("PUT", kUsers + "/u-1").body(c.body).respond_json(200, kUserMutation);
        std::vector<std::string> line = args(api, {"access", "user-set", "env-1", "u-1", "--confirm"});
        line.insert(line.end(), c.flags.begin(), c.flags.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.out, c.description + "\n  status reconciling  user Deploy (deploy)\n");
    }

    api.expect("GET", kUsers + "/u-1").times(2).respond_json(200, kUser);
    expect_environment_read(api, 12, 2);
    auto unconfirmed = run_harbrix(args(api, {"access", "user-set", "env-1", "u-1", "--enabled", "off"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Update login u-1: name \"Deploy\", disabled." + kNothingSent);
    auto dry = ordered_json::parse(
        run_harbrix(args(api, {"--json", "access", "user-set", "env-1", "u-1", "--enabled", "off", "--dry-run"})).out);
    EXPECT_EQ(dry["kind"], "write");
    EXPECT_EQ(dry["outcome"]["sent"], false);
}

struct KeyFiles {
    TempDir dir;
    std::string write(const std::string& name, const std::string& text) const {
        std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST(AccessUserAdd, ReadsTheKeyAndTheGenerationThenSends) {
    FakeApi api;
    KeyFiles files;
    const std::string key = files.write("id.pub", "\n\n  ssh-ed25519 AAAA laptop key \n");
    expect_environment_read(api);
    api.expect("POST", kUsers)
        .header("content-type", "application/json")
        .body(R"({"desiredGeneration":12,"key":{"name":"Deploy","publicKey":"ssh-ed25519 AAAA laptop key"},)"
              R"("name":"Deploy","readOnly":false,"username":"deploy"})")
        .respond_json(201, kUserMutation);
    auto sent = run_harbrix(args(api, {"access", "user", "add", "env-1", "--username", "deploy", "--name", "Deploy",
                                       "--public-key-file", key, "--confirm"}));
    EXPECT_EQ(sent.out, "Add access user deploy to env-1 with key Deploy.\n  status reconciling  user Deploy (deploy)\n");

    expect_environment_read(api);
    auto dry = run_harbrix(args(api, {"--json", "access", "user", "add", "env-1", "--username", "deploy", "--name",
                                      "Deploy", "--key-name", "", "--public-key-file", key, "--dry-run"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"sent", false}, {"description", "Add access user deploy to env-1 with key ."}}));

    expect_environment_read(api);
    api.expect("POST", kUsers).respond_json(202, kUserMutation);
    auto accepted = run_harbrix(args(api, {"access", "user", "add", "env-1", "--username", "deploy", "--name", "Deploy",
                                           "--public-key-file", key, "--confirm"}));
    EXPECT_EQ(accepted.err,
              "harbrix: the API answered access user deploy with 202 and a body this client could not read\n");
}

TEST(AccessUserAdd, KeyFilesRefusedBeforeAnyRequest) {
    KeyFiles files;
    const std::string at_limit = files.write("limit.pub", "  " + std::string(16384, 'k') + "\n");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {files.write("pem", "-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----\n"),
         "The file [{}] is a private key; pass the public half instead."},
        {files.write("ppk", "PuTTY-User-Key-File-3: ssh-ed25519\nEncryption: none\n"),
         "The file [{}] is a private key; pass the public half instead."},
        {files.write("blank", " \n\t\n"), "The public key file [{}] is empty or larger than 16384 bytes."},
        {files.write("over", std::string(16385, 'k') + "\n"),
         "The public key file [{}] is empty or larger than 16384 bytes."},
        {(files.dir.path() / "missing").string(), "Could not read the public key file [{}]."},
        {files.dir.str(), "Could not read the public key file [{}]."},
    };
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto run = run_harbrix(args(api, {"access", "user", "add", "env-1", "--username", "u", "--name", "n",
                                          "--public-key-file", c.path, "--dry-run"}));
        std::string expected = c.message;
        expected.replace(expected.find("{}"), 2, c.path);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + expected + "\n");
    }
    EXPECT_TRUE(api.requests().empty());

    // Exactly 16384 bytes once trimmed is sent as it is.
    expect_environment_read(api);
    api.expect("POST", kUsers)
        .match([](const RecordedRequest& r) {
            return nlohmann::json::parse(r.body)["key"]["publicKey"] == std::string(16384, 'k');
        })
        .respond_json(200, kUserMutation);
    EXPECT_EQ(run_harbrix(args(api, {"access", "user", "add", "env-1", "--username", "u", "--name", "n",
                                     "--public-key-file", at_limit, "--confirm"}))
                  .status,
              0);
}

TEST(AccessUserRemove, SendsTheGenerationInTheQueryAndPrintsBare) {
    FakeApi api;
    expect_environment_read(api, 7, 2);
    auto unconfirmed = run_harbrix(args(api, {"access", "user", "remove", "env-1", "--access-user", "u-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Remove access user u-1 from env-1." + kNothingSent);

    api.expect("DELETE", kUsers + "/u-1").query("desiredGeneration=7").body("").respond_json(200, kMutation);
    auto sent = run_harbrix(args(api, {"--json", "access", "user", "remove", "env-1", "--access-user", "u-1", "--confirm"}));
    auto document = ordered_json::parse(sent.out);
    EXPECT_EQ(document.begin().key(), "sent");
    EXPECT_EQ(document["result"].dump(), kMutation);
}

}  // namespace
}  // namespace access_users_test
}  // namespace harbrix::testing
