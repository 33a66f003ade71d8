// The sent-email archive in its three scopes, read in process against the fake API: the query
// each page carries, the page walk's assembly and refusals, and the two answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "commands/email/sent_emails.hpp"
#include "support/shown_text.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"
#include "support/test_context.hpp"

namespace harbrix::email {
namespace sent_emails_test {
namespace {

using testing::FakeApi;
using testing::TestContext;
using testing::client_for;

// Runs the sent-email list and show calls against a fake API that expects given paths and queries
// and replies with canned JSON. Small builders make numbered rows and whole pages, so a test can
// tell from the uuids which rows came through and in what order. The list walks pages until the
// last and yields either one joined page or a failure; the show call fetches a single email. Both
// results go into the same answer type, which is rendered as text and printed either as that text
// or as a JSON document.
std::string row_json(int n) {
    return fmt::format(R"({{"contentRedacted":false,"kind":"client-alert","recipientAddress":"a{}@x.test",)"
                       R"("sentAt":"2026-12-0{}T10:00:00Z","subject":"Alert {}","tags":[],"uuid":"u-{}"}})",
                       n, 1 + n % 9, n, n);
}

// Rows run from first_row up to, but not including, first_row + rows, so zero rows give an empty
// array. The caller sets the meta values freely, which lets a test build pages whose numbers
// contradict each other.
std::string page_json(int page, int last, int total, int first_row, int rows, int retention = 30) {
    std::string items;
    for (int n = first_row; n < first_row + rows; ++n) items += (items.empty() ? "" : ",") + row_json(n);
    return fmt::format(R"({{"items":[{}],"meta":{{"currentPage":{},"lastPage":{},"perPage":100,"total":{}}},)"
                       R"("retentionDays":{}}})",
                       items, page, last, total, retention);
}

// The slash in the uuid is deliberate test data: it must be encoded in a request path but come
// back unchanged in the record.
constexpr const char* kEmail =
    R"({"bodyHtml":"<p>Hi</p>","bodyText":"Hi\nthere","contentRedacted":false,"contextType":"alert-message",)"
    R"("contextUuid":"c-1","kind":"platform-alert","recipientAddress":"ops@x.test","sentAt":"2026-12-01T10:00:00Z",)"
    R"("subject":"Disk full","tags":["alert"],"uuid":"e/1"})";

TEST(SentEmails, ThreePagesMakeOneListWithTheLastPagesMetaAndRetention) {
    FakeApi api;
    const std::string path = "/api/v1/platform/sent-emails";
    // Pages start at rows 0, 100 and 200, and the last holds 50, which makes 250. Retention is 28,
    // 29 and 30 in turn, so the value in the joined list shows which page it was taken from.
    for (int page = 1; page <= 3; ++page) {
        api.expect("GET", path)
            .query(fmt::format("company=shop-one&kind=client-alert&page={}&perPage=100", page))
            .respond_json(200, page_json(page, 3, 250, (page - 1) * 100, page == 3 ? 50 : 100, 27 + page));
    }
    cli::SentEmailFilters filters;
    filters.kind = "client-alert";
    auto list = list_sent_emails(client_for(api), PlatformArchive{"shop-one"}, filters);
    ASSERT_TRUE(list) << list.failure().message;
    ASSERT_EQ(list->items.size(), 250U);
    EXPECT_EQ(list->items.front().uuid, "u-0");
    EXPECT_EQ(list->items.back().uuid, "u-249");
    // Although the items come from three pages, the meta and the retention are those of page 3.
    EXPECT_EQ(list->meta.currentPage, 3);
    EXPECT_EQ(list->retentionDays, 30);

    // The answer type takes a whole page here and a single email in later tests; rendering and
    // printing work from whichever it holds.
    SentEmailAnswer answer = *list;
    const Text shown = render_sent_email_answer(answer);
    const std::string text = testing::piped(shown);
    EXPECT_EQ(text.substr(0, text.find('\n')), "250 of 250 email(s)  kept 30 day(s)");
    // One heading and 250 rows are 251 lines, and with no line feed at the end that leaves 250 of
    // them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 250);

    TestContext test;
    // Passing true selects the JSON document, so the rendered text handed in beside it does not
    // reach the output.
    ASSERT_TRUE(print_sent_email_answer(test.context(), true, answer, shown));
    const auto document = nlohmann::json::parse(test.out());
    EXPECT_EQ(document["kind"], "sent-emails");
    EXPECT_EQ(document["items"].size(), 250U);
    EXPECT_EQ(document["meta"], nlohmann::json::parse(R"({"currentPage":3,"lastPage":3,"perPage":100,"total":250})"));
    EXPECT_EQ(document["retentionDays"], 30);
    // Member order is the record's.
    EXPECT_EQ(document["items"][0].dump(), nlohmann::json::parse(row_json(0)).dump());
    // The raw output is searched because nlohmann::json sorts object keys when parsing, so the
    // parsed document cannot show the order in which members were written.
    EXPECT_LT(test.out().find("\"contentRedacted\""), test.out().find("\"uuid\""));
}

TEST(SentEmails, FiltersGoAsWrittenAndOnlyThePlatformSendsItsCompany) {
    cli::SentEmailFilters filters;
    // An empty filter is still a given filter: it goes out as "kind=", whereas a filter left unset
    // is missing from the query.
    filters.kind = "";
    filters.tag = "sensitive";
    filters.context = "c-1";
    filters.recipient = "Jo Smith@x.test";
    filters.since = "2026-12-01T00:00:00+02:00";
    filters.until = "2026-12-31T00:00:00Z";
    // The filters come in a fixed order and before the paging values. The plus of the +02:00
    // offset has to become %2B, since a bare plus stands for a space in this encoding, as in
    // "Jo+Smith".
    const std::string tail =
        "kind=&tag=sensitive&context=c-1&recipient=Jo+Smith%40x.test&since=2026-12-01T00%3A00%3A00%2B02%3A00"
        "&until=2026-12-31T00%3A00%3A00Z&page=1&perPage=100";
    FakeApi api;
    api.expect("GET", "/api/v1/me/sent-emails").query(tail).respond_json(200, page_json(1, 1, 0, 0, 0));
    // The slash in the company name is encoded, so the name stays a single path segment and cannot
    // change the route.
    api.expect("GET", "/api/v1/c/acme%2Feast/sent-emails").query(tail).respond_json(200, page_json(1, 1, 0, 0, 0));
    api.expect("GET", "/api/v1/platform/sent-emails").query(tail).respond_json(200, page_json(1, 1, 0, 0, 0));
    // A company that is set but empty is still sent as "company=", while the platform scope
    // without a company sends no such member. The two calls below cover both cases.
    api.expect("GET", "/api/v1/platform/sent-emails")
        .query("company=&page=1&perPage=100")
        .respond_json(200, page_json(1, 1, 0, 0, 0));
    const ApiClient client = client_for(api);
    for (const SentEmailScope& scope :
         {SentEmailScope{AccountArchive{}}, SentEmailScope{CompanyArchive{"acme/east"}}, SentEmailScope{PlatformArchive{}}}) {
        auto list = list_sent_emails(client, scope, filters);
        ASSERT_TRUE(list) << list.failure().message;
        EXPECT_TRUE(list->items.empty());
    }
    ASSERT_TRUE(list_sent_emails(client, PlatformArchive{""}, {}));
    // The token has to be on every request in each scope, not just on the first one the client
    // makes.
    for (const auto& request : api.requests()) EXPECT_EQ(request.header("authorization"), "Bearer tok");
}

TEST(SentEmails, AnUnfollowablePageOrAFailedOneEndsTheListWithoutRows) {
    struct Case {
        std::string second_page;
        int status;
        std::string failure;
        ExitKind kind;
    };
    // The first row answers with page 3 when page 2 was asked for. The second claims to be the
    // last page, although page 1 announced three and 250 rows at 100 per page need three. The 422
    // row expects the name of the refused field, and the empty object is valid JSON that lacks the
    // needed members.
    const Case cases[] = {
        {page_json(3, 3, 250, 100, 100), 200,
         "the API answered page 2 of sent emails with page 3 of 3 (250 row(s), 100 per page), which cannot be followed",
         ExitKind::Unusable},
        {page_json(2, 2, 250, 100, 100), 200,
         "the API answered page 2 of sent emails with page 2 of 2 (250 row(s), 100 per page), which cannot be followed",
         ExitKind::Unusable},
        {R"({"message":"Bad.","errors":{"since":["not an instant"]}})", 422,
         "the API refused the company sent emails with 422 in since", ExitKind::Refused},
        {"{}", 200, "the API answered the company sent emails with 200 and a body this client could not read",
         ExitKind::Unusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        FakeApi api;
        // Page 1 is good in every row, so the walk already holds 100 rows when page 2 fails. They
        // must not be returned as if they were a complete list.
        api.expect("GET", "/api/v1/c/acme/sent-emails").query("page=1&perPage=100")
            .respond_json(200, page_json(1, 3, 250, 0, 100));
        api.expect("GET", "/api/v1/c/acme/sent-emails").query("page=2&perPage=100").respond_json(c.status, c.second_page);
        auto list = list_sent_emails(client_for(api), CompanyArchive{"acme"}, {});
        ASSERT_FALSE(list);
        // Just the start of the message is compared, so a row may leave out whatever detail
        // follows.
        EXPECT_EQ(list.failure().message.substr(0, c.failure.size()), c.failure);
        // A refusal by the API is Refused, while an answer that the client cannot use is Unusable,
        // even though it came with status 200.
        EXPECT_EQ(list.failure().exit_kind, c.kind);
    }
}

TEST(SentEmails, AShowAsksForOneSegmentWithoutQueryInEveryScope) {
    FakeApi api;
    // The uuid "e/1" must travel as e%2F1, or it would be read as two path segments. The empty
    // query also holds for the platform scope, whose company is used for lists but not here.
    api.expect("GET", "/api/v1/me/sent-emails/e%2F1").query("").respond_json(200, kEmail);
    api.expect("GET", "/api/v1/c/acme/sent-emails/e%2F1").query("").respond_json(200, kEmail);
    api.expect("GET", "/api/v1/platform/sent-emails/e%2F1").query("").respond_json(200, kEmail);
    api.expect("GET", "/api/v1/me/sent-emails/gone").respond_json(404, R"({"message":"No such email."})");
    const ApiClient client = client_for(api);
    for (const SentEmailScope& scope : {SentEmailScope{AccountArchive{}}, SentEmailScope{CompanyArchive{"acme"}},
                                        SentEmailScope{PlatformArchive{"shop-one"}}}) {
        auto email = show_sent_email(client, scope, "e/1");
        ASSERT_TRUE(email) << email.failure().message;
        EXPECT_EQ(email->uuid, "e/1");
    }
    auto gone = show_sent_email(client, AccountArchive{}, "gone");
    ASSERT_FALSE(gone);
    // The message is built from the status; the API's own "No such email." is not repeated in it.
    EXPECT_EQ(gone.failure().message, "the API refused the sent email with 404");
    EXPECT_EQ(gone.failure().exit_kind, ExitKind::Refused);
}

TEST(SentEmails, PageTexts) {
    api::SentEmailPageData page;
    // In order these are the current page, the last page, the page size and the total.
    page.meta = {1, 1, 100, 7};
    page.retentionDays = 90;
    // The first number counts the rows held and the second is the total from the meta, so the two
    // can differ. "None match." depends on there being no rows, even with a total of 7.
    EXPECT_EQ(render_sent_email_answer(page), "0 of 7 email(s)  kept 90 day(s)\n  None match.");

    api::SentEmailSummaryData plain{false, api::SentEmailKind::verify_email, "jo@x.test", "2026-12-01", "Verify", {}, "u"};
    api::SentEmailSummaryData tagged{true, api::SentEmailKind::client_alert, "ops@x.test", "2026-12-02", "Down",
                                     {api::SentEmailTag::alert, api::SentEmailTag::sensitive}, "v"};
    page.items = {plain, tagged};
    // The bracket with tags appears just for a row that has some. Neither the uuid nor the
    // redacted flag of the second row shows in the list.
    EXPECT_EQ(render_sent_email_answer(page),
              "2 of 7 email(s)  kept 90 day(s)\n"
              "  2026-12-01  verify-email  jo@x.test  Verify\n"
              "  2026-12-02  client-alert  ops@x.test  Down  [alert, sensitive]");
}

TEST(SentEmails, EmptyPageWritesAnEmptyItemsArray) {
    api::SentEmailPageData page;
    page.meta = {1, 1, 100, 0};
    TestContext test;
    // The text argument is a marker that must not appear, as the output has to parse as one JSON
    // document. The retention was never set and is written as 0.
    ASSERT_TRUE(print_sent_email_answer(test.context(), true, page, "unused"));
    EXPECT_EQ(nlohmann::json::parse(test.out()),
              nlohmann::json::parse(R"({"kind":"sent-emails","items":[],"meta":{"currentPage":1,"lastPage":1,
                  "perPage":100,"total":0},"retentionDays":0})"));
}

TEST(SentEmails, EmailTexts) {
    api::SentEmailData email;
    email.kind = api::SentEmailKind::password_recovery;
    email.recipientAddress = "jo@x.test";
    email.sentAt = "2026-12-01T10:00:00Z";
    email.subject = "Reset";
    email.bodyText = "Line one\nLine two";
    // Without tags the row reads "(none)", and without a context there is no "about" row. A blank
    // line separates the heading rows from the body, whose own line feeds are kept.
    EXPECT_EQ(render_sent_email_answer(email),
              "  2026-12-01T10:00:00Z  password-recovery  jo@x.test\n  Reset\n  tags (none)\n\nLine one\nLine two");

    email.tags = {api::SentEmailTag::sensitive};
    email.contentRedacted = true;
    email.contextType = api::SentEmailContextType::billing_document;
    email.bodyText = "";
    // With an empty body the separating blank line remains, so the text ends in two line feeds.
    // The redaction note shares the row with the tags.
    EXPECT_EQ(render_sent_email_answer(email),
              "  2026-12-01T10:00:00Z  password-recovery  jo@x.test\n  Reset\n"
              "  tags sensitive  capability removed, stored body reads [removed]\n  about billing-document\n\n");
    // A context type may come without a uuid, and then the row names the type alone; once set, the
    // uuid follows it.
    email.contextUuid = "d-1";
    EXPECT_NE(testing::piped(render_sent_email_answer(email)).find("\n  about billing-document d-1\n"), std::string::npos);
}

TEST(SentEmails, EmailDocumentKeepsAbsentContextAsNullAndTheBodyAsStored) {
    api::SentEmailData email;
    email.bodyHtml = "<b>x</b>";
    // This is a terminal colour sequence, used to compare how the document and the terminal text
    // treat the same body.
    email.bodyText = "x\x1b[31m";
    email.uuid = "e-1";
    TestContext test;
    ASSERT_TRUE(print_sent_email_answer(test.context(), true, email, "unused"));
    const auto document = nlohmann::json::parse(test.out());
    EXPECT_EQ(document["kind"], "sent-email");
    // The members must be present with a null value; the document is const, so indexing it does
    // not add a missing key.
    EXPECT_TRUE(document["email"]["contextType"].is_null());
    EXPECT_TRUE(document["email"]["contextUuid"].is_null());
    // The JSON form gives the stored body back whole, with the escape character still in it after
    // parsing.
    EXPECT_EQ(document["email"]["bodyText"], "x\x1b[31m");
    EXPECT_EQ(document["email"]["tags"], nlohmann::json::array());

    // Outside text loses its control characters on a terminal, line feeds kept.
    TestContext terminal({}, true);
    ASSERT_TRUE(print_sent_email_answer(terminal.context(), false, email, render_sent_email_answer(email)));
    EXPECT_EQ(terminal.out().find('\x1b'), std::string::npos);
    // Just the escape byte is dropped, so the rest of the sequence stays as the plain characters
    // "[31m". The two line feeds before it are the blank line ahead of the body.
    EXPECT_NE(terminal.out().find("\n\nx[31m\n"), std::string::npos);
}

}  // namespace
}  // namespace sent_emails_test
}  // namespace harbrix::email
