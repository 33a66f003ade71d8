// `harbrix cancellation` against the fake API: show, request and the four acts on a recorded
// cancellation, each under its gate.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace cancellation_test {
namespace {

using nlohmann::ordered_json;

// Used both as the whole path, for show (GET) and request (POST), and as the prefix to which the
// acts append /can-1/ and their own name. The env-1 in it has to agree with the environment passed
// on the command lines.
const std::string kCancellation = "/api/v1/c/acme/hosting/environments/env-1/cancellation";

// Ends the refusal of a run that has neither --confirm nor --dry-run. It goes to stderr after the
// act's description and a blank line, with exit status 2.
const std::string kCancellationNothingSent =
    "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without making it.";

// One recorded answer serves every successful response here, whichever act was sent. Changing that
// golden file therefore means changing kAnswerText and hosting_cancellation_pretty.json with it.
std::string answer() { return golden("hosting_cancellation_answer.json"); }

// render_cancellation of the answer above.
const std::string kAnswerText =
    "Cancellation of Shop (shop) \u2014 Deletion approved\n"
    "  requested  moving to another host  by Anna\n"
    "  agreed for 2026-01-31T23:59:59Z\n"
    "  service ended: true  withdrawable: false  irreversible: true\n"
    "  data recoverable until 2026-03-02\n"
    "  step Request recorded  done\n"
    "  step Stop service  outstanding  after the agreed date\n"
    "  review:\n"
    "    1 application(s), 1 database(s), 1 volume(s), 3 access user(s)\n"
    "    domains shop.example, www.shop.example\n"
    "    retention 30 day(s)  restore point none_found\n"
    "    digest sha256:91fe\n"
    "    blocker: deletion-protection Shop database \u2014 unlock with environment\n"
    "  this account may: view=true request=false withdraw=false delete-now=true reconfirm=true\n";

// Has no final newline because the callers continue it differently: one newline before the answer,
// a blank line before the gate's refusal. The date stands here without the blanks that
// request_later puts around it, so a match also proves the trimming.
const std::string kRequestLater =
    "Request cancellation of env-1 at generation 12, reason: moving \u2014 service ends 2026-06-30T08:15:00+02:00.\n"
    "  The environment keeps serving until that date. When deletion runs, its live persistent storage is\n"
    "  irreversibly removed rather than retained; the retained restore points are the only way back, and they are\n"
    "  gone after the review's recoverable-until date. The request can still be withdrawn until deletion starts.";

// Unlike kRequestLater this text quotes no date, although the request body does carry the current
// time as effectiveAt.
const std::string kRequestNow =
    "Request cancellation of env-1 at generation 12, reason: moving \u2014 deleting NOW.\n"
    "  Service ends at this confirmation, not at the date the review showed, and the environment, its\n"
    "  applications, its databases, its volumes and the addresses they answer on are destroyed with it.\n"
    "  The retained restore points are the only way back, and they are gone after the review's\n"
    "  recoverable-until date. This cannot be withdrawn once deletion starts.";

// Mentions no generation, since withdraw is run with only the environment and the cancellation,
// without --generation.
const std::string kWithdraw =
    "Withdraw cancellation can-1 of environment env-1.\n"
    "  The episode is closed and kept as history; the environment keeps serving, and another cancellation can be\n"
    "  asked for later. If service had already ended, withdrawing asks the platform to start it again. Nothing\n"
    "  is deleted and no data is removed.";

// The generation 7 and both identifiers repeat the arguments in the delete-now entry of acts, so
// the two have to change together.
const std::string kDeleteNow =
    "DELETE environment env-1 now, escalating cancellation can-1 at generation 7.\n"
    "  Service ends immediately and the environment, its applications, its databases, its volumes and the\n"
    "  addresses they answer on are destroyed. The retained restore points are the only way back, and they are\n"
    "  gone after the review's recoverable-until date. This cannot be withdrawn, and it is not the\n"
    "  cancellation's own confirmation, which keeps the data recoverable until its date.";

const std::string kPurge =
    "DELETE environment env-1 AND its retained backups now, escalating cancellation can-1 at generation 7.\n"
    "  Service ends immediately and the environment, its applications, its databases, its volumes and its\n"
    "  retained backups are destroyed. This is erasure rather than the ordinary deletion: the restore points\n"
    "  are removed too, so there is no export, no restore and no undo. It cannot be withdrawn, and no date\n"
    "  agreed earlier applies.";

// The odd spacing around the digest is intended: the argument is " sha256:91fe " and is shown as
// given, which leaves two spaces before it and one before the full stop. Trimming it, as is done
// for the date of a request, would fail this text.
const std::string kReconfirm =
    "Re-confirm the approved deletion scope of environment env-1 (cancellation can-1) at generation 7, digest "
    " sha256:91fe .\n"
    "  Deletion was approved against a scope that no longer describes this environment, so this states that the\n"
    "  scope as it now stands is the scope to delete; the ordinary deletion then continues against it.\n"
    "  The environment, its applications, its databases and its volumes are destroyed, so its live persistent "
    "storage is irreversibly removed rather than retained;\n"
    "  the retained restore points are the only way back, and they are gone after the review's recoverable-until "
    "date. This cannot be withdrawn.";

// Puts the connection options ahead of the subcommand and the tail behind it. A --json in the tail
// thus comes after "cancellation", either before the act's name or after its arguments, and the
// tests use both positions.
std::vector<std::string> cancellation_args(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme", "cancellation"};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// A complete, valid request apart from the gate, so the flags passed in alone decide whether it is
// refused, described or sent. The blanks around the date are deliberate: the expected body and
// description both hold it without them.
std::vector<std::string> request_later(std::initializer_list<std::string> flags) {
    std::vector<std::string> tail{"request",  "env-1",        "--reason", "moving", "--timing",
                                  "at-service-end", "--effective-at", " 2026-06-30T08:15:00+02:00 ",
                                  "--generation", "12"};
    tail.insert(tail.end(), flags);
    return tail;
}

TEST(CancellationShow, PrintsTheTextOrTheWholeRecord) {
    FakeApi api;
    // Expected twice because the text run and the --json run below each fetch the record once.
    api.expect("GET", kCancellation).query("").header("accept", "application/json").times(2).respond_json(200, answer());
    auto text = run_harbrix(cancellation_args(api, {"show", "env-1"}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, kAnswerText);
    EXPECT_EQ(text.status, 0);

    auto json = run_harbrix(cancellation_args(api, {"--json", "show", "env-1"}));
    std::string pretty = golden("hosting_cancellation_pretty.json");
    // Makes the comparison independent of whether the golden file ends in a newline; the output
    // must. Calling back() relies on the file not being empty.
    if (pretty.back() != '\n') pretty += '\n';
    EXPECT_EQ(json.out, pretty);

    api.expect("GET", "/api/v1/c/acme/hosting/environments/env-2/cancellation")
        .respond_json(404, R"({"message":"No such environment."})", {{"X-Request-Id", "r-9"}});
    auto missing = run_harbrix(cancellation_args(api, {"show", "env-2"}));
    // The message in the response body is not repeated to the user. Only the status and, from the
    // X-Request-Id header, the request id are printed, and an API refusal exits with 1 rather than
    // the 2 of a local one.
    EXPECT_EQ(missing.err, "harbrix: the API refused the cancellation of environment env-2 with 404\nRequest r-9\n");
    EXPECT_EQ(missing.status, 1);
}

TEST(CancellationRequest, AtServiceEndSendsSixMembersWithTheOffsetKept) {
    FakeApi api;
    // The date is sent with its +02:00 offset and not converted to UTC, which would give
    // 06:15:00Z. There is no deletionAcknowledged member here; that is the seventh one, sent when
    // the timing is now.
    api.expect("POST", kCancellation)
        .header("content-type", "application/json")
        .body(R"({"accepted":true,"deletionTiming":"at-service-end","effectiveAt":"2026-06-30T08:15:00+02:00",)"
              R"("liveStorageDisposalAcknowledged":true,"reason":"moving","reviewGeneration":12})")
        .respond_json(201, answer());
    auto run = run_harbrix(cancellation_args(api, request_later({"--confirm"})));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kRequestLater + "\n" + kAnswerText);
    EXPECT_EQ(run.status, 0);
}

TEST(CancellationRequest, NowSendsSevenMembersWithTheCurrentTime) {
    FakeApi api;
    // Taken before the program starts, as the lower bound for the time it will send.
    const auto before = std::chrono::system_clock::now();
    api.expect("POST", kCancellation)
        .match([&](const RecordedRequest& request) {
            // The time can't be known beforehand, so a pattern captures it while fixing all the
            // other members and their order. The raw strings need the re delimiter because the
            // pattern itself contains a parenthesis followed by a quote, which would end a plain
            // one.
            const std::regex shape(
                R"re(\{"accepted":true,"deletionAcknowledged":true,"deletionTiming":"now",)re"
                R"re("effectiveAt":"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)","liveStorageDisposalAcknowledged":true,)re"
                R"re("reason":"moving","reviewGeneration":12\})re");
            std::smatch found;
            if (!std::regex_match(request.body, found, shape)) return false;
            // Zeroed first, because get_time fills in only the fields its format names.
            std::tm parts{};
            std::istringstream(found[1].str()) >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%SZ");
            // timegm reads the fields as UTC, matching the Z in the text. mktime would apply the
            // local time zone and shift the result on machines not running in UTC.
            const auto sent = std::chrono::system_clock::from_time_t(timegm(&parts));
            // The sent time has whole seconds, so the lower bound is rounded down too. With a
            // start at 10:00:00.7 and a sent time of 10:00:00, comparing against the unrounded
            // start would reject a correct request.
            return sent >= std::chrono::floor<std::chrono::seconds>(before) &&
                   sent <= std::chrono::system_clock::now();
        })
        .respond_json(201, answer());
    // A blank date counts as none.
    auto run = run_harbrix(cancellation_args(api, {"--json", "request", "env-1", "--reason", "moving", "--timing", "now",
                                      "--effective-at", "   ", "--generation", "12", "--confirm"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // Comparing parsed values keeps the layout of the output out of the test. With --json the
    // description moves into the printed object beside the result, instead of preceding the answer
    // as plain text.
    const ordered_json printed = ordered_json::parse(run.out);
    EXPECT_EQ(printed["sent"], true);
    EXPECT_EQ(printed["description"], kRequestNow);
    EXPECT_EQ(printed["result"], ordered_json::parse(golden("hosting_cancellation_pretty.json")));
}

TEST(CancellationRequest, GateAndLocalRefusalsSendNothing) {
    // No expectation is set on this instance, and all the runs of the test share it, so the single
    // check at the end covers each of them.
    FakeApi api;
    auto unconfirmed = run_harbrix(cancellation_args(api, request_later({})));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kRequestLater + "\n\n" + kCancellationNothingSent + "\n");
    EXPECT_EQ(unconfirmed.status, 2);

    // Both flags are given to show that --dry-run wins over --confirm. The description then goes
    // to stdout with status 0, not to stderr with 2 as in the unconfirmed run.
    auto dry = run_harbrix(cancellation_args(api, request_later({"--dry-run", "--confirm"})));
    EXPECT_EQ(dry.out, "Would: " + kRequestLater + "\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(dry.status, 0);

    struct Case {
        std::vector<std::string> tail;
        std::string err;
    };
    // Each tail holds just the timing and date options that vary. The second case shows that a
    // blank date is treated like the absent one in the third, and the fourth that a date without a
    // time is not completed by the client.
    const Case cases[] = {
        {{"--timing", "now", "--effective-at", "2026-06-30T00:00:00Z"},
         "harbrix: --timing now ends service at the confirmation, so it takes no --effective-at.\n"},
        {{"--timing", "at-service-end", "--effective-at", " "},
         "harbrix: --timing at-service-end needs --effective-at, the date service should end.\n"},
        {{"--timing", "at-service-end"},
         "harbrix: --timing at-service-end needs --effective-at, the date service should end.\n"},
        // A date alone is refused under --dry-run too.
        {{"--timing", "at-service-end", "--effective-at", "2026-06-30", "--dry-run"},
         "harbrix: the cancellation request could not be composed: invalid RFC 3339 date-time: the time of day "
         "and the offset are missing (as in 2025-06-30T00:00:00Z)\n"},
    };
    for (const Case& c : cases) {
        // Built by hand instead of with request_later, which already fixes a timing and a date.
        std::vector<std::string> tail{"request", "env-1", "--reason", "moving", "--generation", "12"};
        tail.insert(tail.end(), c.tail.begin(), c.tail.end());
        // With --confirm present the gate cannot be what stops the run, so the refusal must come
        // from the options themselves.
        tail.emplace_back("--confirm");
        auto run = run_harbrix(cancellation_args(api, tail));
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 2);
    }
    EXPECT_TRUE(api.requests().empty());
}

TEST(CancellationRequest, ASuccessOtherThanCreatedIsUnreadable) {
    FakeApi api;
    // The body is the same one that succeeds with 201 elsewhere, so the status alone causes the
    // failure. It exits with 2, unlike the 1 used when the API refuses.
    api.expect("POST", kCancellation).respond_json(200, answer());
    auto run = run_harbrix(cancellation_args(api, request_later({"--confirm"})));
    EXPECT_EQ(run.err, "harbrix: the API answered the cancellation of environment env-1 with 200 and a body this "
                       "client could not read\n");
    EXPECT_EQ(run.status, 2);
}

TEST(CancellationWithdraw, SendsNoBodyAndPrintsTheCancellation) {
    FakeApi api;
    // An empty POST must still state a length of 0, and must not claim a content type for a body
    // it does not have.
    api.expect("POST", kCancellation + "/can-1/withdraw")
        .header("content-length", "0")
        .match([](const RecordedRequest& request) {
            return request.body.empty() && !request.header("content-type");
        })
        .respond_json(200, answer());
    auto run = run_harbrix(cancellation_args(api, {"withdraw", "env-1", "can-1", "--confirm"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kWithdraw + "\n" + kAnswerText);
    EXPECT_EQ(run.status, 0);

    // Whose cancellation it is, the platform decides.
    api.expect("POST", kCancellation + "/can-2/withdraw")
        .respond_json(404, R"({"message":"Not found."})", {{"X-Request-Id", "r-3"}});
    auto foreign = run_harbrix(cancellation_args(api, {"withdraw", "env-1", "can-2", "--confirm"}));
    EXPECT_EQ(foreign.err, "harbrix: the API refused cancellation can-2 of env-1 with 404\nRequest r-3\n");
    EXPECT_EQ(foreign.status, 1);
}

// One row of the table that drives the shared test for the acts that send a generation. Withdraw
// has its own test because it sends no body.
struct Act {
    std::vector<std::string> tail;
    // Appended to kCancellation to form the URL, and also used as the trace label that tells which
    // row failed.
    std::string path;
    std::string body;
    std::string description;
    // The words between "the API refused" and "with 409" in the error line.
    std::string subject;
};

// Has to stay below kDeleteNow, kPurge and kReconfirm: these are objects built at start-up in
// order of definition, and the rows copy them. The reconfirm row keeps the blanks of its digest in
// the body as well as in the description.
const Act acts[] = {
    {{"delete-now", "env-1", "can-1", "--generation", "7"}, "/can-1/delete-now",
     R"({"deletionAcknowledged":true,"reviewGeneration":7})", kDeleteNow, "deleting environment env-1 now"},
    {{"purge", "env-1", "can-1", "--generation", "7"}, "/can-1/purge",
     R"({"deletionAcknowledged":true,"reviewGeneration":7})", kPurge,
     "destroying environment env-1 and its backups"},
    {{"reconfirm", "env-1", "can-1", "--generation", "7", "--digest", " sha256:91fe "}, "/can-1/reconfirm",
     R"({"deletionAcknowledged":true,"inventoryDigest":" sha256:91fe ","reviewGeneration":7})", kReconfirm,
     "the approved scope of env-1"},
};

// Takes the tail by value, so the rows of acts stay unchanged and every run starts from the same
// arguments.
std::vector<std::string> plus_more(std::vector<std::string> tail, std::initializer_list<std::string> more) {
    tail.insert(tail.end(), more);
    return tail;
}

TEST(CancellationActs, EachIsDescribedUnderItsGateAndSendsItsBody) {
    for (const Act& act : acts) {
        SCOPED_TRACE(act.path);
        // A new instance for each row, so that the check for no requests below doesn't see those
        // sent for the previous row.
        FakeApi api;
        auto unconfirmed = run_harbrix(cancellation_args(api, act.tail));
        EXPECT_EQ(unconfirmed.err, "harbrix: " + act.description + "\n\n" + kCancellationNothingSent + "\n");
        EXPECT_EQ(unconfirmed.status, 2);

        auto dry = run_harbrix(cancellation_args(api, plus_more(act.tail, {"--dry-run"})));
        EXPECT_EQ(dry.out, "Would: " + act.description + "\nNothing was sent (--dry-run).\n");
        EXPECT_EQ(dry.status, 0);
        // Must come before the confirmed run, which does send a request. It covers the unconfirmed
        // and the dry run together.
        EXPECT_TRUE(api.requests().empty());

        api.expect("POST", kCancellation + act.path)
            .header("content-type", "application/json")
            .body(act.body)
            .respond_json(200, answer());
        auto sent = run_harbrix(cancellation_args(api, plus_more(act.tail, {"--json", "--confirm"})));
        EXPECT_EQ(sent.err, "");
        EXPECT_EQ(sent.status, 0);
        const ordered_json printed = ordered_json::parse(sent.out);
        EXPECT_EQ(printed["description"], act.description);
        EXPECT_EQ(printed["result"]["cancellationUuid"], "can-1");
        // Guards against extra members in the printed object: besides description and result there
        // is room for one more, such as the sent flag read in the test of an immediate request.
        EXPECT_EQ(printed.size(), 3U);

        // Set up only after the confirmed run, so that the 409 answers the second POST to the same
        // path. It has no X-Request-Id header, and the error accordingly ends without a request
        // line.
        api.expect("POST", kCancellation + act.path).respond_json(409, R"({"message":"Stale generation."})");
        auto stale = run_harbrix(cancellation_args(api, plus_more(act.tail, {"--confirm"})));
        EXPECT_EQ(stale.err, "harbrix: the API refused " + act.subject + " with 409\n");
        EXPECT_EQ(stale.status, 1);
    }
}

}  // namespace
}  // namespace cancellation_test
}  // namespace harbrix::testing
