// Every multipart upload, watched from outside: each goes through the one upload sender, so
// each carries the bearer header exactly once, refuses an identifier that is empty or a dot
// segment before anything is sent, and words its failures as its command does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace uploads_test {
namespace {

class Uploads : public ::testing::Test {
protected:
    TempDir dir;
    FakeApi api;

    std::string file(const std::string& name, const std::string& bytes) {
        auto path = dir.path() / name;
        write_file(path, bytes);
        return path.string();
    }
};

TEST_F(Uploads, AnIdentifierThatIsEmptyOrADotSegmentIsRefusedBeforeAnythingIsSent) {
    const std::string zip = file("site.zip", "PK zip");
    const std::string png = file("me.png", "\x89PNG");
    const std::string sql = file("dump.sql", "SELECT 1;");
    const std::string csv = file("accounts.csv", "email\na@example.test\n");
    const std::string base = api.api_url();
    struct Case {
        std::vector<std::string> argv;
        std::string err;
    };
    const std::string app = "POST " + base + "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}";
    const std::string dot = "\".\" cannot name an API object; nothing was sent\n";
    const std::string dot_dot = "\"..\" cannot name an API object; nothing was sent\n";
    const std::string empty = "an empty identifier cannot name an API object; nothing was sent\n";
    const Case cases[] = {
        {args(api, {"--confirm", "application", "source-upload", "..", "app-1", "--file", zip}),
         "harbrix: refusing to request " + app + "/source/uploads: " + dot_dot},
        {args(api, {"--confirm", "application", "source-upload", "env-1", ".", "--file", zip}),
         "harbrix: refusing to request " + app + "/source/uploads: " + dot},
        {args(api, {"--confirm", "application", "import-upload", "env-1", "..", "--database", sql}),
         "harbrix: refusing to request " + app + "/import: " + dot_dot},
        {args(api, {"--confirm", "application", "import-upload", "", "app-1", "--database", sql}),
         "harbrix: refusing to request " + app + "/import: " + empty},
        {{"--api-url", base, "--token", "t", "--company", "..", "repository", "detect-archive", "--file", zip},
         "harbrix: refusing to request POST " + base + "/c/{company}/hosting/source/detection: " + dot_dot},
        {{"--api-url", base, "--token", "t", "--company", ".", "--confirm", "company", "logo", "set", "--image-file", png},
         "harbrix: refusing to request the logo of company .: " + dot},
        {args(api, {"--confirm", "email", "sync", "csv", "preview", "..", "--file", csv}),
         "harbrix: refusing to request the sync csv preview: " + dot_dot},
        {args(api, {"--confirm", "email", "sync", "csv", "commit", ".", "--file", csv}),
         "harbrix: refusing to request the sync csv preview: " + dot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        auto run = run_harbrix(c.argv);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(api.requests().empty());
}

// A declared upload fails as its command's other operations do, request id included; a raw one
// names its URL and carries none. Either way the bearer goes out once.
TEST_F(Uploads, EachCarriesTheBearerOnceAndWordsARefusalAsItsCommandDoes) {
    const std::string zip = file("site.zip", "PK zip");
    const std::string png = file("me.png", "\x89PNG");
    const std::string base = api.api_url();
    const std::string body = R"({"message":"Too large.","errors":{"image":["Too large."]}})";
    struct Case {
        std::vector<std::string> argv;
        std::string path;
        std::string err;
    };
    const Case cases[] = {
        {{"--api-url", base, "--token", "t", "--confirm", "auth", "picture", "set", "--image-file", png},
         "/api/v1/me/profile-picture",
         "harbrix: the API refused the profile picture with 422 in image\nRequest req-7\n"},
        {args(api, {"--confirm", "company", "logo", "set", "--image-file", png}), "/api/v1/c/acme/logo",
         "harbrix: the API refused the logo of company acme with 422 in image\nRequest req-7\n"},
        {args(api, {"--confirm", "application", "source-upload", "env-1", "app-1", "--file", zip}),
         "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/source/uploads",
         "harbrix: the API refused POST " + base +
             "/c/acme/hosting/environments/env-1/applications/app-1/source/uploads with 422: Too large.\n"},
        {args(api, {"repository", "detect-archive", "--file", zip}), "/api/v1/c/acme/hosting/source/detection",
         "harbrix: the API refused POST " + base + "/c/acme/hosting/source/detection with 422: Too large.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        api.expect("POST", c.path).respond_json(422, body, {{"X-Request-Id", "req-7"}});
        auto run = run_harbrix(c.argv);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, 1);
        auto sent = api.requests();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().header_count("authorization"), 1u);
        EXPECT_EQ(sent.back().header("authorization"), "Bearer t");
        EXPECT_EQ(sent.back().header_count("accept"), 1u);
    }
    api.verify();
}

}  // namespace
}  // namespace uploads_test
}  // namespace harbrix::testing
