// The multipart uploads: the form as it leaves (parts, file names, length), and the ways an
// upload fails without hanging or sending what it must not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "api/client/form_option.hpp"
#include "api/multipart_post.hpp"
#include "model/shared/envelopes.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/fake_api_client.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix {
namespace multipart_post_test {
namespace {

using namespace std::chrono_literals;

// An upload declared for these tests alone; any 2xx answer reads as its record.
using Upload = client::Operation<"test.upload", client::Method::Post, "/c/acme/uploads", client::Ok<api::MessageData, 201>,
                                 client::Errors<>, client::MultipartForm>;

// Sends multipart uploads through client::call_with_form to a scripted FakeApi and checks what
// went out and which failure text comes back. A test builds its parts, wraps them in an
// http::MultipartBody, scripts the answer with fake.expect where one is wanted, and only then
// posts, because the exchange runs inside the call. Each test gets its own temporary folder and
// fake, so no file or expectation carries over to another. Most go through post(); the stall test
// calls the client itself because it needs other limits.
class MultipartPost : public ::testing::Test {
protected:
    testing::TempDir dir;
    testing::FakeApi fake;

    // The stream is a temporary, so the bytes are flushed and the file closed before the path is
    // returned. Binary mode keeps "\r\n" as written on every platform.
    std::filesystem::path file(const std::string& name, const std::string& bytes) {
        auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The form is taken by reference so that a test can still read it after the exchange, as the
    // boundary check does. The client is taken by value so that a test can hand over one it has
    // altered.
    Result<api::MessageData> post(http::MultipartBody& form, ApiClient client) {
        return client::call_with_form<Upload, RawUploadReading>(client, {}, form, client::whole_exchange_limit(30s));
    }
};

TEST_F(MultipartPost, SendsEachPartInOrderWithItsLengthAndEscapedFileName) {
    // The quotes would end the quoted file name early in the part's header, so each must leave as
    // %22. The line break and the dashes in the contents resemble multipart framing and must
    // arrive unchanged.
    auto dump = file("say \"hi\".sql", "SELECT 1;\r\n--x");
    std::vector<http::FormPart> parts;
    parts.push_back(std::move(*http::file_part("database", dump, "application/octet-stream")));
    parts.push_back(http::text_part("manifest", "{}", "application/json"));
    http::MultipartBody form(std::move(parts));
    // The operation declares /c/acme/uploads; the /api/v1 in front comes from the client's base
    // URL. The manifest is a text part, so it must carry no file name at all.
    fake.expect("POST", "/api/v1/c/acme/uploads")
        .header("authorization", "Bearer tok")
        .header("accept", "application/json")
        .match(testing::multipart_form_is({{"database", "say %22hi%22.sql", "application/octet-stream", "SELECT 1;\r\n--x"},
                    {"manifest", std::nullopt, "application/json", "{}"}}))
        .respond_json(201, R"({"message":"Staged."})");
    auto answer = post(form, testing::client_for(fake));
    ASSERT_TRUE(answer) << answer.failure().message;
    EXPECT_EQ(answer->message, "Staged.");

    // Even a form without parts has a boundary, and two forms must not share one.
    http::MultipartBody second(std::vector<http::FormPart>{});
    EXPECT_NE(form.boundary(), second.boundary());
}

TEST_F(MultipartPost, AFileThatShrinksFailsTheUploadInsteadOfHangingIt) {
    auto archive = file("site.zip", std::string(200000, 'z'));
    std::vector<http::FormPart> parts;
    parts.push_back(std::move(*http::file_part("archive", archive, "application/zip")));
    http::MultipartBody form(std::move(parts));
    // The cut has to come after the form is built: the part then stands for 200000 bytes while the
    // file can give only 10. Were the missing 199990 not reported as a failure, the receiver would
    // go on waiting for them.
    std::filesystem::resize_file(archive, 10);
    auto answer = post(form, testing::client_for(fake));
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.failure().message.find("could not be reached"), std::string::npos) << answer.failure().message;
    EXPECT_NE(answer.failure().message.find("became shorter than its 200000 bytes"), std::string::npos);
}

TEST_F(MultipartPost, FailuresNameThePostAndItsUrl) {
    const std::string url = fake.api_url() + "/c/acme/uploads";
    // The status and body are what the fake answers; the message is compared whole, so any change
    // of wording shows.
    struct Case {
        int status;
        std::string body;
        std::string message;
        ExitKind kind;
    };
    // A 413 with a readable message has it added after the status, a 302 with an empty body ends
    // at the status, and a 200 without `message` is Unusable rather than Refused, since the API
    // did accept the request.
    const Case cases[] = {
        {413, R"({"message":"Too large."})", "the API refused POST " + url + " with 413: Too large.", ExitKind::Refused},
        {302, "", "the API refused POST " + url + " with 302", ExitKind::Refused},
        {200, R"({"note":"x"})",
         "the API answered " + url + " with 200 and a body this client could not read: the body carried no "
         "`message` field",
         ExitKind::Unusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        fake.expect("POST", "/api/v1/c/acme/uploads").respond(c.status, c.body, {{"Content-Type", "application/json"}});
        http::MultipartBody form(std::vector<http::FormPart>{});
        auto answer = post(form, testing::client_for(fake));
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.failure().message, c.message);
        EXPECT_EQ(answer.failure().exit_kind, c.kind);
        // The scripted answer sets no header but the content type, so there is no request id to
        // report.
        EXPECT_FALSE(answer.failure().request_id);
    }
}

TEST_F(MultipartPost, ASuccessBodyIsBoundedAndATokenNeverGoesOutInTheClear) {
    // The body is 12 + 64 + 2 = 78 bytes, well over the limit of 32 set below, so a 200 still ends
    // as a failure.
    fake.expect("POST", "/api/v1/c/acme/uploads").respond_json(200, R"({"message":")" + std::string(64, 'm') + "\"}");
    ApiClient small = testing::client_for(fake);
    small.body_limit = 32;
    http::MultipartBody form(std::vector<http::FormPart>{});
    auto large = post(form, std::move(small));
    ASSERT_FALSE(large);
    EXPECT_TRUE(large.failure().message.starts_with("the API answered " + fake.api_url() +
                                                    "/c/acme/uploads but its body could not be read: "))
        << large.failure().message;

    ApiClient remote = testing::client_for(fake);
    // Plain http to a remote host would show the bearer token to anyone on the way, so the failure
    // must point to https.
    remote.base_url = "http://example.com/api/v1";
    http::MultipartBody again(std::vector<http::FormPart>{});
    auto refused = post(again, std::move(remote));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.failure().message.find("https"), std::string::npos) << refused.failure().message;
}

// A long upload may take minutes, but an answer that does not come ends it once the transfer has
// stood still for the stall limit (its speed is measured over a few seconds), long before the
// whole limit.
TEST_F(MultipartPost, AStalledExchangeEndsAtTheStallLimit) {
    // The answer would come after a minute, well inside the whole limit: only the stall limit
    // can end the exchange without it.
    fake.expect("POST", "/api/v1/c/acme/uploads").delay(60s).respond_json(200, R"({"message":"late"})");
    http::MultipartBody form(std::vector<http::FormPart>{});
    // The 30 second whole limit in post() would also end the exchange before the answer at 60
    // seconds, and so prove nothing about stalling. Here the total is 900 seconds, which leaves
    // the 1 second stall limit to act.
    auto answer = client::call_with_form<Upload, RawUploadReading>(
        testing::client_for(fake), {}, form,
        http::StreamLimits{.connect = 1s, .stall_time = 1s, .stall_bytes = 1, .total = 900s});
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.failure().message.starts_with("the API at " + fake.api_url() + "/c/acme/uploads could not be "
                                                     "reached: "))
        << answer.failure().message;
}

}  // namespace
}  // namespace multipart_post_test
}  // namespace harbrix
