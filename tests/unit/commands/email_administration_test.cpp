// In process, against the fake API: the bulk-import review, which no command of its own prints
// yet, and the release of an email name, whose observation instant comes from the clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/tree/email.hpp"
#include "commands/email/domain.hpp"
#include "commands/email/mailbox_import.hpp"
#include "model/email/mailbox_requests.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace email_administration_test {
namespace {

using testing::FakeApi;
using testing::RecordedRequest;

// The domain is passed as "d 1" in the calls below and must arrive as "d%201" in the path.
const std::string kPreviewPath = "/api/v1/c/acme/email/domains/d%201/mailboxes/import/preview";

TEST(MailboxImportPreview, SendsTheFileUnchangedAndReturnsTheReview) {
    FakeApi api;
    // Inside the raw string, \n is a backslash and a letter, which is the JSON escape for a
    // newline. It therefore matches the real newlines in the contents handed to
    // preview_mailbox_import, and shows that the client leaves them as they are.
    api.expect("POST", kPreviewPath)
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(R"({"contents":"local,quota\ninfo,gb-5\n","format":"yaml"})")
        .respond_json(200,
                      R"({"additionalQuotaBytes":5,"canConfirm":true,"createCount":1,"matchingCount":0,)"
                      R"("refusedCount":0,"reviewToken":"rt-1","rows":[{"address":"info@x","error":"late",)"
                      R"("line":2,"localPart":"info","quota":"gb-5","status":"created"}]})");
    auto review = email::preview_mailbox_import(testing::client_for(api), "acme", "d 1",
                                                api::MailboxImportFormat::yaml,
                                                "local,quota\ninfo,gb-5\n");
    ASSERT_TRUE(review) << review.failure().message;
    EXPECT_EQ(review->reviewToken, "rt-1");
    ASSERT_EQ(review->rows.size(), 1u);
    // The row carries both the status "created" and an error text. Both must survive the reading;
    // neither replaces the other.
    EXPECT_EQ(review->rows[0].status, api::MailboxImportRowStatus::created);
    EXPECT_EQ(review->rows[0].error, "late");
}

TEST(MailboxImportPreview, FailuresNameTheEmailDomainAsGiven) {
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    // The 200 lacks only reviewToken, so the failure can name that field. The 201 is unreadable
    // whatever its body holds, and names none. The 422 adds the key from "errors" as "in
    // contents", but quotes neither "Bad file." nor "empty".
    const std::vector<Case> cases = {
        {200, R"({"additionalQuotaBytes":0,"canConfirm":false,"createCount":0,"matchingCount":0,"refusedCount":0,"rows":[]})",
         "the API answered the mailbox import preview for email domain d 1 with 200 and a body "
         "this client could not read: the body carried no `reviewToken` field"},
        {201, "{}",
         "the API answered the mailbox import preview for email domain d 1 with 201 and a body "
         "this client could not read"},
        {422, R"({"message":"Bad file.","errors":{"contents":["empty"]}})",
         "the API refused the mailbox import preview for email domain d 1 with 422 in contents"},
    };
    for (const auto& c : cases) {
        FakeApi api;
        // Empty contents are still sent, as an empty string and not left out. Each case gets its
        // own FakeApi, so no expectation carries over to the next one.
        api.expect("POST", kPreviewPath).body(R"({"contents":"","format":"csv"})").respond_json(c.status, c.body);
        auto review = email::preview_mailbox_import(testing::client_for(api), "acme", "d 1",
                                                    api::MailboxImportFormat::csv, "");
        ASSERT_FALSE(review);
        EXPECT_EQ(review.failure().message, c.message);
    }
}

TEST(EmailDomainRelease, TheObservationIsTheClocksNowInUtc) {
    FakeApi api;
    testing::TempDir dir;
    testing::TestContext test;
    // The config home lies inside the temporary directory, so the run does not depend on the
    // settings of whoever runs the test.
    test.env().set("HARBRIX_CONFIG_HOME", (dir.path() / "config").string());
    // The expected instant follows from this step: 30 hours and 5 seconds after the test clock's
    // start at 2026-01-01T00:00:00Z is one day, 6 hours and 5 seconds later, so
    // 2026-01-02T06:00:05Z. A reading of the real clock could not match it.
    test.clock().advance(std::chrono::hours(30) + std::chrono::seconds(5));
    GlobalOptions globals;
    globals.api_url = api.api_url();
    globals.token = "t";
    globals.company = "acme";
    globals.confirm = true;
    cli::email::DomainArgs args;
    args.args = {"release", "n-1"};
    // The arguments hold only the action and the name's id. With no provider reference given, the
    // body still carries that member, as null.
    api.expect("POST", "/api/v1/c/acme/email/domains/n-1/release")
        .body(R"({"observedAt":"2026-01-02T06:00:05Z","providerReference":null})")
        .respond_json(200, R"({"backend":"b","desiredGeneration":1,"hostname":"mail.example",)"
                           R"("status":"released","statusName":"Released","uuid":"n-1"})");
    Status status = run_email_domain(test.context(), globals, args);
    ASSERT_TRUE(status) << status.failure().message;
    // The last line is built from the answer: it shows the hostname and not the typed "n-1", and
    // "Released" from statusName and not the raw status word.
    EXPECT_EQ(test.out(),
              "Release this name after the provider cleanup was observed.\n"
              "  The observation is recorded as now, because that is what this command asserts.\n"
              "  mail.example  Released\n");
}

}  // namespace
}  // namespace email_administration_test
}  // namespace harbrix
