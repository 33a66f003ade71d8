// `harbrix email mailboxes`, `aliases`, and the `alias`, `catch-all`, `send-as` and `app-token`
// verbs, against the fake API.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace email_routing_test {
namespace {

using nlohmann::ordered_json;

// Ends in a slash so each test can append the domain segment directly. That segment has to be
// written percent-encoded, as it travels in the request, while the command line carries the raw
// form.
const std::string kRoutingDomains = "/api/v1/c/acme/email/domains/";

// Doubled braces are fmt's escape for literal ones. The text stays compact and in this key order
// because one test compares it byte for byte with a dumped `meta`. The page size is fixed at 100,
// the size the client asks for in its queries.
std::string routing_meta(int current, int last, int total) {
    return fmt::format(R"({{"currentPage":{},"lastPage":{},"perPage":100,"total":{}}})", current,
                       last, total);
}

std::string alias_json(int n, const std::string& destinations) {
    return fmt::format(
        R"({{"address":"a{0}@x.example","destinations":[{1}],"emailDomainUuid":"d-1",)"
        R"("localPart":"a{0}","status":"active","statusName":"Active","uuid":"al-{0}"}})",
        n, destinations);
}

// `count` aliases numbered from `first`, on page `current` of `last`.
std::string alias_page(int first, int count, int current, int last, int total, bool can_manage) {
    std::string rows;
    for (int n = first; n < first + count; ++n) {
        // A comma goes before each row but the first, so the array stays valid JSON and a count of
        // zero gives an empty list.
        if (!rows.empty())
            rows += ',';
        rows += alias_json(n, R"({"address":"to@y.example","mailboxUuid":null})");
    }
    // D-PAGE differs from any name typed on a command line here, so a test can tell whether the
    // client printed the page's value or its own argument.
    return fmt::format(R"({{"aliases":[{}],"canManage":{},"emailDomainUuid":"D-PAGE","meta":{}}})",
                       rows, can_manage, routing_meta(current, last, total));
}

// Runs the command twice, once as text and once as JSON, and each run fetches all three pages,
// hence `times(2)` on each expectation. The 250 rows split as 100, 100 and 50.
TEST(EmailAliases, WalksEveryPageAndShowsTheLastPagesMetaAndRights) {
    FakeApi api;
    // The name is sent as typed, a slash encoded, and echoed back as typed.
    const std::string path = kRoutingDomains + "Dom%2FX/aliases";
    // Requests arrive as pages 1, 2, 3, 1, 2, 3, which is not the order of registration, so the
    // query string is what ties a request to its answer.
    api.expect("GET", path)
        .query("page=1&perPage=100")
        .times(2)
        .respond_json(200, alias_page(1, 100, 1, 3, 250, true));
    api.expect("GET", path)
        .query("page=2&perPage=100")
        .times(2)
        .respond_json(200, alias_page(101, 100, 2, 3, 250, true));
    // Only this last page says `canManage` is false. A client that kept the rights of the first
    // page would print true and fail the header check below.
    api.expect("GET", path)
        .query("page=3&perPage=100")
        .times(2)
        .respond_json(200, alias_page(201, 50, 3, 3, 250, false));
    auto text = run_harbrix(args(api, {"email", "aliases", "Dom/X"}));
    ASSERT_EQ(text.status, 0) << text.err;
    // Header and rows are joined by leading newlines, so the single closing newline is added only
    // in the comparison. Rows must appear in page order, a1 to a250, with none lost or repeated at
    // the page borders.
    std::string expected = "Aliases (250):  can manage: false";
    for (int n = 1; n <= 250; ++n)
        expected += fmt::format("\n  a{} -> to@y.example", n);
    EXPECT_EQ(text.out, expected + "\n");

    auto json =
        ordered_json::parse(run_harbrix(args(api, {"email", "aliases", "Dom/X", "--json"})).out);
    // The pages said D-PAGE, so this value can only come from the command line, with its slash
    // decoded and its capitals kept.
    EXPECT_EQ(json["emailDomainUuid"], "Dom/X");
    EXPECT_EQ(json["canManage"], false);
    // The last page's `meta` is passed on whole, so `currentPage` is 3 and not 1, although the
    // list holds the rows of all three pages.
    EXPECT_EQ(json["meta"].dump(), routing_meta(3, 3, 250));
    // An assertion that ends the test, because element 249 is read next and a non-const index past
    // the end would pad the array with nulls instead of failing.
    ASSERT_EQ(json["aliases"].size(), 250u);
    // The dump is compared as a string, so member order counts, which is why the output is parsed
    // as `ordered_json`. A null `mailboxUuid` has to survive as an explicit null.
    EXPECT_EQ(
        json["aliases"][249].dump(),
        R"({"address":"a250@x.example","destinations":[{"address":"to@y.example","mailboxUuid":null}],)"
        R"("emailDomainUuid":"d-1","localPart":"a250","status":"active","statusName":"Active","uuid":"al-250"})");
}

// Covers rows whose destination list is empty or holds several entries, then a name without
// aliases in both output forms.
TEST(EmailAliases, RowsWithoutDestinationsAndEmptyNames) {
    FakeApi api;
    // The answer holds two rows but its `meta` says 7, so the header count is shown to come from
    // `total` and not from counting rows. The destinations of the second row leave out
    // `mailboxUuid`, which the client must accept.
    api.expect("GET", kRoutingDomains + "d-1/aliases")
        .respond_json(200, R"({"aliases":[)" + alias_json(1, "") + "," +
                               alias_json(2, R"({"address":"p@q"},{"address":"r@s"})") +
                               R"(],"canManage":true,"emailDomainUuid":"d-1","meta":)" +
                               routing_meta(1, 1, 7) + "}");
    // An empty destination list still prints the arrow and the space after it, so the a1 line ends
    // in a blank that the expected text has to keep.
    EXPECT_EQ(run_harbrix(args(api, {"email", "aliases", "d-1"})).out,
              "Aliases (7):  can manage: true\n  a1 -> \n  a2 -> p@q, r@s\n");

    const std::string empty =
        R"({"aliases":[],"canManage":true,"emailDomainUuid":"d-1","meta":)" + routing_meta(1, 1, 0) + "}";
    api.expect("GET", kRoutingDomains + "d-1/aliases").times(2).respond_json(200, empty);
    // With no rows, one sentence replaces the whole text, the header and the rights included.
    EXPECT_EQ(run_harbrix(args(api, {"email", "aliases", "d-1"})).out,
              "No aliases on this name.\n");
    // JSON output keeps its full shape when empty. Its member order is the client's own: `meta`
    // stands before `aliases`, while the answer had `aliases` first.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"email", "aliases", "d-1", "--json"})).out)
                  .dump(),
              R"({"emailDomainUuid":"d-1","canManage":true,"meta":)" + routing_meta(1, 1, 0) +
                  R"(,"aliases":[]})");
}

// Checks one printed row and the empty text, then three answers that must end the walk with an
// error instead of a partial list.
TEST(EmailMailboxes, TheRowLineAndWhatStopsTheWalk) {
    FakeApi api;
    const std::string path = kRoutingDomains + "d-1/mailboxes";
    // The capacity is 5 × 1024³ = 5368709120, which is above the 32-bit limit of 4294967296, so
    // the row line also shows that the client keeps it in a wider type.
    const std::string mailbox =
        R"({"address":"info@x.example","capacityBytes":5368709120,"credentialVersion":1,"emailDomainUuid":"d-1",)"
        R"("forwardingAddresses":[],"localPart":"info","quota":"gb-5","status":"active","statusName":"Active","uuid":"m-1"})";
    api.expect("GET", path)
        .respond_json(200, R"({"canManage":false,"emailDomainUuid":"d-1","mailboxes":[)" + mailbox +
                               R"(],"meta":)" + routing_meta(1, 1, 1) + "}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "mailboxes", "d-1"})).out,
              "Mailboxes (1):  can manage: false\n  info@x.example  Active  5368709120 byte(s)\n");

    api.expect("GET", path)
        .respond_json(200, R"({"canManage":false,"emailDomainUuid":"d-1","mailboxes":[],"meta":)" +
                               routing_meta(1, 1, 0) + "}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "mailboxes", "d-1"})).out,
              "No mailboxes on this name.\n");

    // `message` leaves out the program prefix and the closing newline, which the loop adds around
    // it.
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    // The first body lacks `meta`. The second claims 250 rows at 100 per page, which takes 3
    // pages, yet gives 2 as the last page, so the numbers contradict each other. The third has a
    // well-formed body and fails on its status alone, since a list needs 200.
    const std::vector<Case> cases = {
        {200, R"({"canManage":true,"emailDomainUuid":"d-1","mailboxes":[]})",
         "the API answered the mailboxes with 200 and a body this client could not read: the body "
         "carried no `meta` field"},
        // Three pages cannot hold 250 rows at 100 a page.
        {200,
         R"({"canManage":true,"emailDomainUuid":"d-1","mailboxes":[],"meta":)" + routing_meta(1, 2, 250) +
             "}",
         "the API answered page 1 of mailboxes with page 1 of 2 (250 row(s), 100 per page), which "
         "cannot be followed"},
        {201,
         R"({"canManage":true,"emailDomainUuid":"d-1","mailboxes":[],"meta":)" + routing_meta(1, 1, 0) +
             "}",
         "the API answered the mailboxes with 201 and a body this client could not read"},
    };
    // One answer is registered per case and is enough: the client stops at the first page it
    // cannot use and asks for no second one.
    for (const auto& c : cases) {
        api.expect("GET", path).respond_json(c.status, c.body);
        auto failed = run_harbrix(args(api, {"email", "mailboxes", "d-1"}));
        // Status 2 marks an answer the client cannot use, as it does a command line it refuses. A
        // refusal by the API itself exits with 1, as the 422 case of the alias test shows.
        EXPECT_EQ(failed.status, 2);
        // Nothing may reach standard output before the walk has succeeded, so a script never takes
        // part of a list for the whole.
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err, "harbrix: " + c.message + "\n");
    }
}

// Follows one command line through the gate (no flag, dry run, confirmed) and then through the
// answers the API may give to the POST.
TEST(EmailAliasAdd, ShapesTheValuesAndNeeds201) {
    FakeApi api;
    const std::string path = kRoutingDomains + "d-1/aliases";
    // Shows the values after shaping, and the same text must appear in the refusal, the dry run,
    // the confirmed output and the JSON `description`.
    const std::string description =
        "Create sales@\u2026 forwarding to:\n  a@x.example\n  b@y.example";
    // Holds neither `--confirm` nor `--dry-run`, so each run below adds its own. The local part is
    // trimmed and lower-cased to "sales". The destinations split at commas into three pieces, of
    // which the blank middle one is dropped and the other two are trimmed and lower-cased.
    const auto line = args(api, {"email", "alias", "add", "d-1", "--local", " Sales ",
                                 "--destinations", "A@X.example, ,B@Y.EXAMPLE"});
    // No request is expected yet, so this run and the dry run must both finish without calling the
    // API.
    auto refused = run_harbrix(line);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + description + kNothingSent);
    // With both flags given, `--dry-run` wins over `--confirm`.
    EXPECT_EQ(run_harbrix(with(line, {"--dry-run", "--confirm"})).out,
              "Would: " + description + kDryRunEnd);

    // The answer names a1 and not sales, so the printed result line can only come from the answer.
    // Its second destination leaves out `mailboxUuid`, which the JSON output below has to write as
    // null.
    const std::string created =
        alias_json(1, R"({"address":"a@x.example","mailboxUuid":"m-1"},{"address":"b@y.example"})");
    api.expect("POST", path)
        .body(R"({"destinationAddresses":["a@x.example","b@y.example"],"localPart":"sales"})")
        .header("content-type", "application/json")
        .respond_json(201, created);
    EXPECT_EQ(run_harbrix(with(line, {"--confirm"})).out,
              description + "\n  a1@x.example  Active  \u2192 a@x.example, b@y.example\n");

    api.expect("POST", path).respond_json(201, created);
    auto json = ordered_json::parse(run_harbrix(with(line, {"--confirm", "--json"})).out);
    EXPECT_EQ(json["sent"], true);
    EXPECT_EQ(json["description"], description);
    EXPECT_EQ(json["result"]["destinations"][1].dump(),
              R"({"address":"b@y.example","mailboxUuid":null})");

    // Same readable body, but status 200: a create counts as done only with 201, and the message
    // then says the body could not be read.
    api.expect("POST", path).respond_json(200, created);
    auto wrong = run_harbrix(with(line, {"--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(
        wrong.err,
        "harbrix: the API answered the alias with 200 and a body this client could not read\n");

    // The errors arrive with `localPart` first and are printed as "destinations, localPart", so
    // field names are sorted. The API's own words, "taken" and "bad", are not repeated, and the
    // request id from the header gets a line of its own.
    api.expect("POST", path)
        .respond_json(
            422,
            R"({"message":"Invalid.","errors":{"localPart":["taken"],"destinations":["bad"]}})",
            {{"X-Request-Id", "req-9"}});
    auto invalid = run_harbrix(with(line, {"--confirm"}));
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(
        invalid.err,
        "harbrix: the API refused the alias with 422 in destinations, localPart\nRequest req-9\n");
}

// Covers the writes on an existing alias. `set` and `unroute` answer with the alias, which is
// printed as a row, while `remove` answers with a message that is printed as it came.
TEST(EmailAliasWrites, SetRemoveAndUnroute) {
    FakeApi api;
    // One comma is an empty list, which the API judges.
    api.expect("PATCH", kRoutingDomains + "d-1/aliases/al-1")
        .body(R"({"destinationAddresses":[]})")
        .respond_json(200, alias_json(1, ""));
    // The list is empty, so the description ends right after "with:" and the result row ends in
    // the arrow and a space.
    EXPECT_EQ(run_harbrix(args(api, {"email", "alias", "set", "d-1", "al-1", "--destinations", ",",
                                     "--confirm"}))
                  .out,
              "Replace al-1's destinations with:\n  a1@x.example  Active  \u2192 \n");

    api.expect("DELETE", kRoutingDomains + "d-1/aliases/al-1")
        .respond_json(200, R"({"message":"Alias removed."})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "alias", "remove", "d-1", "al-1", "--confirm"})).out,
              "Remove alias al-1.\nAlias removed.\n");
    api.expect("DELETE", kRoutingDomains + "d-1/aliases/al-1")
        .respond_json(200, R"({"message":"Alias removed."})");
    // In JSON the API's answer sits under `result`, beside `sent` and the same description the
    // text form prints first.
    EXPECT_EQ(
        ordered_json::parse(run_harbrix(args(api, {"email", "alias", "remove", "d-1", "al-1",
                                                   "--confirm", "--json"}))
                                .out)
            .dump(),
        R"({"sent":true,"description":"Remove alias al-1.","result":{"message":"Alias removed."}})");
    // The description shows the id as typed, slash included. Encoding applies only to the request
    // path, and a dry run builds no request the fake would have to answer.
    EXPECT_EQ(run_harbrix(args(api, {"email", "alias", "remove", "d-1", "al/1", "--dry-run"})).out,
              "Would: Remove alias al/1." + kDryRunEnd);

    // Both ids are encoded as path segments: the slash becomes %2F and the space %20. Left raw,
    // the slash would split the alias id into two segments. The matcher also demands a DELETE
    // without a body.
    api.expect("DELETE", kRoutingDomains + "d-1/aliases/al%2F1/destinations/m%201")
        .match([](const RecordedRequest& r) { return r.body.empty(); })
        .respond_json(200, alias_json(1, ""));
    auto unrouted =
        run_harbrix(args(api, {"email", "alias", "unroute", "d-1", "al/1", "m 1", "--confirm"}));
    EXPECT_EQ(unrouted.out,
              "Stop forwarding al/1 to mailbox m 1.\n  a1@x.example  Active  \u2192 \n");
}

// Walks the catch-all through show, set and clear on one path, where GET, PUT and DELETE tell the
// three actions apart.
TEST(EmailCatchAll, ShowSetAndClear) {
    FakeApi api;
    const std::string path = kRoutingDomains + "d-1/catch-all";
    // Leaves out `appliedAt` and `appliedGeneration`, so the JSON check below can require both to
    // be written as null.
    const std::string off =
        R"({"canManage":true,"desiredGeneration":2,"destinations":[],"emailDomainUuid":"d-1","enabled":false})";
    api.expect("GET", path).times(2).respond_json(200, off);
    EXPECT_EQ(run_harbrix(args(api, {"email", "catch-all", "show", "d-1"})).out,
              "Catch-all: false\nCan manage: true\n");
    EXPECT_EQ(
        ordered_json::parse(
            run_harbrix(args(api, {"email", "catch-all", "show", "d-1", "--json"})).out)
            .dump(),
        R"({"kind":"catch-all","catchAll":{"appliedAt":null,"appliedGeneration":null,"canManage":true,)"
        R"("desiredGeneration":2,"destinations":[],"emailDomainUuid":"d-1","enabled":false}})");

    // An empty list is refused before the gate, whatever the flags.
    for (auto flags : {std::vector<std::string>{}, {"--confirm"}, {"--dry-run"}}) {
        // " , " splits into two blank pieces and so into no destination at all. Unlike `alias
        // set`, which sends an empty list, this command refuses it, and the message is the same
        // with no flag, with `--confirm` and with `--dry-run`.
        auto line = args(api, {"email", "catch-all", "set", "d-1", "--destinations", " , "});
        line.insert(line.end(), flags.begin(), flags.end());
        auto refused = run_harbrix(line);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: catch-all set needs --destinations a@x,b@y.\n");
    }
    const std::string description =
        "Enable the catch-all for this name, forwarding to:\n  a@x\n  b@y";
    EXPECT_EQ(run_harbrix(args(api, {"email", "catch-all", "set", "d-1", "--destinations",
                                     "A@X,B@Y", "--dry-run"}))
                  .out,
              "Would: " + description + kDryRunEnd);
    // The request enables the catch-all but the answer says it is off. The printed line must
    // follow the answer, so the user sees the state the API reports and not the one asked for.
    api.expect("PUT", path)
        .body(R"({"destinationAddresses":["a@x","b@y"],"enabled":true})")
        .respond_json(200, off);
    EXPECT_EQ(run_harbrix(args(api, {"email", "catch-all", "set", "d-1", "--destinations",
                                     "A@X,B@Y", "--confirm"}))
                  .out,
              description + "\n  the catch-all is off\n");
    api.expect("PUT", path)
        .respond_json(
            200,
            R"({"canManage":true,"desiredGeneration":3,"destinations":["a@x","b@y"],"emailDomainUuid":"d-1","enabled":true})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "catch-all", "set", "d-1", "--destinations",
                                     "a@x,b@y", "--confirm"}))
                  .out,
              description + "\n  the catch-all forwards to a@x, b@y\n");

    const std::string clear =
        "Disable the catch-all: mail to an unknown address at this name is refused rather than "
        "forwarded.";
    api.expect("DELETE", path).respond_json(200, R"({"message":"Catch-all off."})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "catch-all", "clear", "d-1", "--confirm"})).out,
              clear + "\nCatch-all off.\n");
    // Clearing needs a 200 with a message to print, so an empty 204 is an error here, although 204
    // is what revoking a send-as grant requires.
    api.expect("DELETE", path).respond(204);
    auto wrong = run_harbrix(args(api, {"email", "catch-all", "clear", "d-1", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the catch-all for d-1 with 204 and a body this client "
              "could not read\n");
}

// Members are in the order the client writes them, so the list test can compare a dumped grant
// with this very string. The grant test uses it as the answer to its POST.
const std::string kGrant =
    R"({"grantedAddress":"sales@x.example","grantedAddressUuid":"0a1b2c3d-0000-4000-8000-00000000000a",)"
    R"("grantedAt":"2026-05-01T10:00:00Z","login":"info@x.example","mailboxUuid":"m-1","uuid":"g-1"})";

// The domain argument is accepted but never sent: "d-1" and "other" lead to the same query, so one
// expectation serves both text runs and the JSON run.
TEST(EmailSendAs, ListFiltersByTheMailboxAlone) {
    FakeApi api;
    // Carries the same grant twice, and both lines must be printed, as rows are not merged. The
    // page's own `mailboxUuid` may be null here and absent in the later answers.
    const std::string page = R"({"canManage":true,"grants":[)" + kGrant + "," + kGrant +
                             R"(],"mailboxUuid":null,"meta":)" + routing_meta(1, 1, 2) +
                             R"(,"serviceUuid":"s-1"})";
    // Two names, the same request: only the mailbox reaches the API.
    api.expect("GET", "/api/v1/c/acme/email/send-as-grants")
        .query("mailboxUuid=m-1&page=1&perPage=100")
        .times(3)
        .respond_json(200, page);
    const std::string text =
        "Send-as grants (2):\n  sales@x.example  since 2026-05-01T10:00:00Z\n"
        "  sales@x.example  since 2026-05-01T10:00:00Z\n";
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "list", "d-1", "m-1"})).out, text);
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "list", "other", "m-1"})).out, text);
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"email", "send-as", "list", "d-1", "m-1", "--json"})).out);
    EXPECT_EQ(json["kind"], "send-as");
    EXPECT_EQ(json["grants"][0].dump(), kGrant);

    api.expect("GET", "/api/v1/c/acme/email/send-as-grants")
        .respond_json(200, R"({"canManage":true,"grants":[],"meta":)" + routing_meta(1, 1, 0) +
                               R"(,"serviceUuid":"s-1"})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "list", "d-1", "m-1"})).out,
              "No send-as grants.\n");
    // `meta` is valid and the list is empty, yet the absent `serviceUuid` alone makes the answer
    // unreadable, and the message names that field.
    api.expect("GET", "/api/v1/c/acme/email/send-as-grants")
        .respond_json(200, R"({"canManage":true,"grants":[],"meta":)" + routing_meta(1, 1, 0) + "}");
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "send-as", "list", "d-1", "m-1"})).err,
        "harbrix: the API answered the send-as grants with 200 and a body this client could not "
        "read: the body carried no `serviceUuid` field\n");
}

// The address passes two checks at different times: a blank one is refused at once, while its uuid
// form is checked only on a confirmed run.
TEST(EmailSendAs, GrantJudgesTheAddressOnlyWhenItWouldBeSent) {
    FakeApi api;
    const std::string path = kRoutingDomains + "d-1/mailboxes/m-1/send-as-grants";
    auto blank = run_harbrix(
        args(api, {"email", "send-as", "grant", "d-1", "m-1", "--address", "  ", "--confirm"}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: send-as grant needs --address.\n");

    // "nope" is no uuid, yet the dry run accepts it and shows it as typed, because nothing would
    // be sent.
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "grant", "d-1", "m-1", "--address", "nope",
                                     "--dry-run"}))
                  .out,
              "Would: Allow this mailbox to send as address nope." + kDryRunEnd);
    auto not_uuid = run_harbrix(
        args(api, {"email", "send-as", "grant", "d-1", "m-1", "--address", "nope", "--confirm"}));
    EXPECT_EQ(not_uuid.status, 2);
    // Only the start is compared, since the rest of the line is the uuid parser's own wording.
    EXPECT_TRUE(not_uuid.err.starts_with(
        "harbrix: --address must be an address uuid: UUID parsing failed: "))
        << not_uuid.err;

    // A uuid in capitals without hyphens, typed with blanks around it. The request must carry the
    // lower-case hyphenated form, while the description keeps the trimmed digits as typed.
    const std::string digits = "0A1B2C3D00004000800000000000000A";
    api.expect("POST", path)
        .body(R"({"grantedAddressUuid":"0a1b2c3d-0000-4000-8000-00000000000a"})")
        .respond_json(201, kGrant);
    auto granted = run_harbrix(args(api, {"email", "send-as", "grant", "d-1", "m-1", "--address",
                                          " " + digits + " ", "--confirm"}));
    EXPECT_EQ(granted.out,
              "Allow this mailbox to send as address " + digits +
                  ".\n  grant g-1  may send as 0a1b2c3d-0000-4000-8000-00000000000a\n");
}

// A 204 has no body to print, so the text is the command's own sentence and the JSON has no
// `result` member. Of the runs here only the two confirmed ones reach the API before the last
// case, hence `times(2)`.
TEST(EmailSendAs, RevokePrintsItsOwnAnswer) {
    FakeApi api;
    const std::string path = "/api/v1/c/acme/email/send-as-grants/g%2F1";
    api.expect("DELETE", path).times(2).respond(204);
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "revoke", "g/1", "--confirm"})).out,
              "The mailbox can no longer send as that address.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"email", "send-as", "revoke", "g/1",
                                                         "--confirm", "--json"}))
                                      .out)
                  .dump(),
              R"({"sent":true,"description":"Revoke send-as grant g/1."})");
    // In text form this command prints just the closing sentence, without the "Would:" line other
    // commands show. The description still appears in the JSON form.
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "revoke", "g/1", "--dry-run"})).out,
              "Nothing was sent (--dry-run).\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"email", "send-as", "revoke", "g/1",
                                                         "--dry-run", "--json"}))
                                      .out)
                  .dump(),
              R"({"sent":false,"description":"Revoke send-as grant g/1."})");
    auto refused = run_harbrix(args(api, {"email", "send-as", "revoke", "g/1"}));
    EXPECT_EQ(refused.err, "harbrix: Revoke send-as grant g/1." + kNothingSent);

    api.expect("DELETE", path).respond_json(200, "{}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "send-as", "revoke", "g/1", "--confirm"})).err,
              "harbrix: the API answered the send-as grant with 200 and a body this client could "
              "not read\n");
}

// `observed` is spliced in raw, so it must be empty or a complete member with its trailing comma,
// or the object would not parse.
std::string token_json(const std::string& uuid, const std::string& observed) {
    return R"({"backendTokenId":null,"createdAt":"2026-05-01T10:00:00Z","label":"phone","mailboxUuid":"m-1",)" +
           observed + R"("revokedAt":null,"status":"pending","uuid":")" + uuid + R"("})";
}

TEST(EmailAppToken, ListAndIssue) {
    FakeApi api;
    const std::string path = kRoutingDomains + "d-1/mailboxes/m-1/app-tokens";
    // Two rows are sent with a total of 5, and the header prints 5. Both tokens are pending with a
    // null `revokedAt`, so the "revoked observed" part depends on `revocationObservedAt` alone.
    api.expect("GET", path)
        .query("page=1&perPage=100")
        .respond_json(
            200, R"({"appTokens":[)" +
                     token_json("t-1", R"("revocationObservedAt":"2026-05-02T00:00:00Z",)") + "," +
                     token_json("t-2", "") + R"(],"canManage":true,"mailboxUuid":"m-1","meta":)" +
                     routing_meta(1, 1, 5) + "}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "app-token", "list", "d-1", "m-1"})).out,
              "Application passwords (5):\n  phone  issued 2026-05-01T10:00:00Z  revoked observed "
              "2026-05-02T00:00:00Z\n  phone  issued 2026-05-01T10:00:00Z\n");
    // The mailbox is written back as typed, whatever the page says.
    api.expect("GET", kRoutingDomains + "d-1/mailboxes/M-1/app-tokens")
        .respond_json(200, R"({"appTokens":[],"canManage":true,"mailboxUuid":"m-1","meta":)" +
                               routing_meta(1, 1, 0) + "}");
    // The answer says m-1 and the output must say M-1. `meta` and `canManage` are dropped from
    // this JSON.
    EXPECT_EQ(
        ordered_json::parse(
            run_harbrix(args(api, {"email", "app-token", "list", "d-1", "M-1", "--json"})).out)
            .dump(),
        R"({"kind":"app-tokens","mailboxUuid":"M-1","appTokens":[]})");

    api.expect("POST", path)
        .body(R"({"label":"my phone"})")
        .respond_json(201, token_json("t-3", ""));
    EXPECT_EQ(run_harbrix(args(api, {"email", "app-token", "issue", "d-1", "m-1", "--label",
                                     " my phone ", "--confirm"}))
                  .out,
              "Create an application password labelled \"my phone\".\n  t-3  phone  pending\n");
    // A POST without a body must still state a length of zero. The same holds for `deliver` below.
    api.expect("POST", path + "/t-3/revoke")
        .header("content-length", "0")
        .respond_json(200, token_json("t-3", ""));
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "app-token", "revoke", "d-1", "m-1", "t-3", "--confirm"}))
            .out,
        "Revoke application password t-3.\n  t-3  phone  pending\n");
}

// The secret may appear only in a successful confirmed run and only on standard output. The cases
// after it cover answers without a secret and answers that carry one but fail.
TEST(EmailAppToken, DeliverShowsTheSecretOnceOnStandardOutputOnly) {
    FakeApi api;
    const std::string path = kRoutingDomains + "d-1/mailboxes/m-1/app-tokens/t-1/deliver";
    const std::string description =
        "Return application password t-1 once.\n  The value is printed here and not stored: it "
        "cannot be read again after this.";
    const auto line = args(api, {"email", "app-token", "deliver", "d-1", "m-1", "t-1"});
    EXPECT_EQ(run_harbrix(line).err, "harbrix: " + description + kNothingSent);
    EXPECT_EQ(run_harbrix(with(line, {"--dry-run"})).out, "Would: " + description + kDryRunEnd);

    api.expect("POST", path)
        .header("content-length", "0")
        .respond_json(
            200,
            R"({"appTokenUuid":"t-1","label":"phone","revealed":true,"secret":"s3cr3t-value"})");
    auto delivered = run_harbrix(with(line, {"--confirm"}));
    // An empty error stream shows that no copy of the secret goes there, where logs may pick it
    // up.
    EXPECT_EQ(delivered.err, "");
    EXPECT_EQ(delivered.out,
              description + "\n  phone: s3cr3t-value\n  This is the only time it is shown.\n");

    // With nothing revealed the text ends in "Done." and must not claim that a value was shown.
    api.expect("POST", path)
        .respond_json(200,
                      R"({"appTokenUuid":"t-1","label":"phone","revealed":false,"secret":null})");
    EXPECT_EQ(run_harbrix(with(line, {"--confirm"})).out, description + "\nDone.\n");
    // Here `secret` is absent instead of null, and the JSON output must come out the same, with an
    // explicit null.
    api.expect("POST", path)
        .respond_json(200, R"({"appTokenUuid":"t-1","label":"phone","revealed":false})");
    EXPECT_EQ(
        ordered_json::parse(run_harbrix(with(line, {"--confirm", "--json"})).out)["result"].dump(),
        R"({"appTokenUuid":"t-1","label":"phone","revealed":false,"secret":null})");

    // A failed delivery prints no part of the secret, anywhere.
    for (int status : {201, 200}) {
        // The 201 answer is complete but has the wrong status. The 200 answer has the right status
        // but no `label`. Both hold the secret, so both could leak it through an error message
        // that quotes the body.
        api.expect("POST", path)
            .respond_json(
                status,
                status == 201
                    ? R"({"appTokenUuid":"t-1","label":"phone","revealed":true,"secret":"s3cr3t-value"})"
                    : R"({"appTokenUuid":"t-1","revealed":true,"secret":"s3cr3t-value"})");
        auto failed = run_harbrix(with(line, {"--confirm"}));
        EXPECT_EQ(failed.status, 2);
        EXPECT_EQ(failed.out, "");
        // Searches for the first six characters only, so that a shortened quote of the secret
        // would be caught as well.
        EXPECT_EQ(failed.err.find("s3cr3t"), std::string::npos) << failed.err;
    }
}

}  // namespace
}  // namespace email_routing_test
}  // namespace harbrix::testing
