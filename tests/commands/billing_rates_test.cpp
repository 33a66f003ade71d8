// `billing rate`: price windows (start, end) and list-price changes (preview, change, cancel)
// against the fake API. Bodies byte for byte, the description and the gate, the preview that
// `change` always sends first, the DELETE of a cancellation, and the checks that refuse before
// anything is sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_rates_test {
namespace {

using nlohmann::ordered_json;

// A POST to this path starts a price window, and a POST to its `/<id>/end` closes one.
const std::string kRates = "/api/v1/platform/billing/rates";
// A POST here schedules a change, a POST to its `/preview` only previews it, and a DELETE of its
// `/<id>` cancels it.
const std::string kChanges = "/api/v1/platform/billing/price-changes";

// `extra` is pasted right before the closing brace, so it has to bring its own leading comma, as
// in `,"packageKey":"starter"`. With the default the answer has no end date, package or company,
// and the fallback checks below depend on that gap.
std::string rate_json(const std::string& extra = "") {
    return R"({"amountBasis":"per_month","amountCents":9900,"currency":"ZAR","effectiveFrom":"2026-03-01T00:00:00Z",)"
           R"("product":"MHS","uuid":"r1")" +
           extra + "}";
}

// Answers both the preview and the scheduling POST. The two counts of 40 are what the `change`
// description repeats, so changing them here changes the expected sentences too.
const std::string kPriceChange =
    R"({"amountBasis":"per_month","currentAmountCents":9900,"effectiveFrom":"2026-03-01","effectiveOn":"2026-07-01",)"
    R"("existingCustomerCount":40,"existingCustomers":"grandfathered","isIncrease":true,"keepingPriceCount":40,)"
    R"("newAmountCents":12900,"packageKey":"starter","product":"MHS"})";

// The body the client has to write, compact and with its members in alphabetical order whatever
// the order in the file. One test also uses it as the file itself.
const std::string kChangeRequest =
    R"({"amountCents":12900,"effectiveOn":"2026-07-01","existingCustomers":"grandfathered","packageKey":"starter",)"
    R"("product":"MHS"})";

// Looks for the headers as well as the body: an empty body announced with `Content-Length: 0` does
// not pass.
bool bodiless(const RecordedRequest& request) {
    return request.body.empty() && !request.header("content-type") && !request.header("content-length");
}

// Each case runs the same command line twice, first without `--confirm` and then with it, so the
// sentence of the refusal and the sentence of the real send are held to the same text.
TEST(BillingRateStart, BodyMembersInOrderWithAndWithoutTheOptionalOnes) {
    struct Case {
        std::vector<std::string> flags;
        std::string description;
        std::string body;
    };
    // The first case turns 99 into 9900 cents and a plain date into midnight UTC, and trims the
    // package key, while the sentence keeps the date as typed. The second turns 12.5 into 1250
    // cents, prints it as 12.50, and passes a timestamp with an offset through unchanged.
    // `amountBasis` is in the body only when `--basis` was given.
    const std::vector<Case> table = {
        {{"--company", "acme", "billing", "rate", "start", "--product", "MHS", "--amount", "99", "--from",
          "2026-03-01", "--package", " starter "},
         "Start a MHS rate for starter of 99.00 rand for acme from 2026-03-01.",
         R"({"amountCents":9900,"company":"acme","effectiveFrom":"2026-03-01T00:00:00Z","packageKey":"starter",)"
         R"("product":"MHS"})"},
        // A blank --company is no company; the body then prices every company.
        {{"--company", "  ", "billing", "rate", "start", "--product", "SUN", "--amount", "12.5", "--from",
          "2026-03-01T08:30:00+02:00", "--basis", "once_off"},
         "Start a SUN rate of 12.50 rand for every company from 2026-03-01T08:30:00+02:00.",
         R"({"amountBasis":"once_off","amountCents":1250,"effectiveFrom":"2026-03-01T08:30:00+02:00",)"
         R"("product":"SUN"})"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.description);
        FakeApi api;
        std::vector<std::string> argv = platform_args(api, {});
        // The case's own words go last because they start with `--company`, which stands ahead of
        // the `billing` command.
        argv.insert(argv.end(), c.flags.begin(), c.flags.end());

        // The POST is not expected until after this run, which has to stop at the gate with status
        // 2 and the description on stderr.
        auto unconfirmed = run_harbrix(argv);
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);

        // The same fixed answer serves both cases.
        api.expect("POST", kRates).body(c.body).header("content-type", "application/json").respond_json(201, rate_json());
        argv.push_back("--confirm");
        auto sent = run_harbrix(argv);
        EXPECT_EQ(sent.err, "");
        // The second line is built from the answer, not from the flags: the SUN case, sent at
        // 12.50, also ends with MHS 99.00.
        EXPECT_EQ(sent.out, c.description + "\nRate r1 is MHS 99.00.\n");
    }
}

// Only --company names the window's company: the environment's company is not consulted.
TEST(BillingRateStart, CompanyFromTheEnvironmentIsNotConsultedAndPackageIsShown) {
    FakeApi api;
    // The expected body has no `company` member although the environment below names one. An
    // amount of 1 is one rand, so 100 cents.
    api.expect("POST", kRates)
        .body(R"({"amountCents":100,"effectiveFrom":"2026-03-01T00:00:00Z","product":"MHU"})")
        .respond_json(201, rate_json(R"(,"packageKey":"starter")"));
    RunOptions options;
    // If the command fell back to this variable, the body would gain a company and the sentence
    // would no longer say "every company".
    options.env.emplace_back("HARBRIX_COMPANY", "acme");
    auto sent = run_harbrix(platform_args(api, {"billing", "rate", "start", "--product", "MHU", "--amount", "1",
                                                "--from", "2026-03-01", "--confirm", "--json"}),
                            options);
    EXPECT_EQ(sent.err, "");
    auto document = ordered_json::parse(sent.out);
    EXPECT_EQ(document["outcome"]["description"],
              "Start a MHU rate of 1.00 rand for every company from 2026-03-01.");
    EXPECT_EQ(document["outcome"]["result"]["packageKey"], "starter");
    EXPECT_TRUE(document["outcome"]["result"]["companySlug"].is_null());
    // The answer carried seven members, so a count of 11 means the result also prints members that
    // the API left out.
    EXPECT_EQ(document["outcome"]["result"].size(), 11u);

    // `--dry-run` wins over `--confirm` when both are given; no second POST is expected here.
    auto dry = run_harbrix(platform_args(api, {"billing", "rate", "start", "--product", "MHU", "--amount", "1",
                                               "--from", "2026-03-01", "--dry-run", "--confirm", "--json"}));
    // The whole document is compared, so a `result` member next to `sent` and `description` would
    // fail the test.
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "write"},
                            {"outcome",
                             {{"sent", false},
                              {"description", "Start a MHU rate of 1.00 rand for every company from 2026-03-01."}}}}));
}

// The runs with `--dry-run` show that the checks come before the dry-run report: a bad value is an
// error there too, not a "Would:" line.
TEST(BillingRateStart, RefusesAmountsAndDatesBeforeAnythingIsSent) {
    FakeApi api;
    // Zero in two spellings, a missing digit on either side of the point, a third decimal,
    // explicit signs, a thousands separator and a leading space. Unlike the package key, the
    // amount is not trimmed.
    for (const std::string amount : {"0", "0.00", ".5", "12.", "12.505", "-3", "+3", "1,000", " 1"}) {
        auto run = run_harbrix(platform_args(api, {"billing", "rate", "start", "--product", "MHU", "--amount", amount,
                                                   "--from", "2026-03-01", "--dry-run"}));
        EXPECT_EQ(run.status, 2) << amount;
        // The value is quoted exactly as typed, and no usage text follows, unlike the date refusal
        // below.
        EXPECT_EQ(run.err, "harbrix: --amount must be a positive amount of rand with at most two decimal places, "
                           "e.g. 12.50 (got " + amount + ").\n");
    }
    // The shape is right but February has no 30th, so the check has to know the calendar and not
    // just the pattern.
    auto date = run_harbrix(platform_args(api, {"billing", "rate", "start", "--product", "MHU", "--amount", "1",
                                                "--from", "2026-02-30", "--dry-run"}));
    EXPECT_EQ(date.status, 2);
    EXPECT_EQ(date.err, "harbrix: --from must be an ISO-8601 date, as YYYY-MM-DD (got 2026-02-30)." + kBillingUsage);
    // Product names are case-sensitive. This refusal comes from the argument parser, hence the
    // `error:` prefix instead of `harbrix:`, and only its opening words are compared.
    auto lower = run_harbrix(platform_args(api, {"billing", "rate", "start", "--product", "mhu", "--amount", "1",
                                                 "--from", "2026-03-01"}));
    EXPECT_EQ(lower.status, 2);
    EXPECT_TRUE(lower.err.starts_with("error: invalid value 'mhu' for '--product <PRODUCT>'")) << lower.err;
}

TEST(BillingRateEnd, OneSegmentAndTheUntilTextWhenTheAnswerHasNone) {
    FakeApi api;
    // The sentence shows the id as typed, with its slash; only the request path is encoded.
    const std::string description =
        "End rate a/b on 2026-05-31. A rate that priced an issued document is never edited, so this closes the "
        "window and a new one starts after it.";
    // The slash in the id becomes `%2F`. Left as it is, it would split the id into two path
    // segments and address another resource.
    api.expect("POST", kRates + "/a%2Fb/end")
        .body(R"({"effectiveUntil":"2026-05-31T00:00:00Z"})")
        .respond_json(200, rate_json());
    auto sent = run_harbrix(platform_args(api, {"billing", "rate", "end", "a/b", "--until", "2026-05-31", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The answer has no `effectiveUntil`, so the text falls back to the typed `--until`. The id
    // shown is the answer's r1, not a/b.
    EXPECT_EQ(sent.out, description + "\nRate r1 now ends 2026-05-31.\n");

    // When the answer does name an end, that value is printed as it stands, even though it differs
    // from the 2026-05-31 that was asked for.
    api.expect("POST", kRates + "/r1/end").respond_json(200, rate_json(R"(,"effectiveUntil":"2026-06-01T00:00:00Z")"));
    auto answered = run_harbrix(platform_args(api, {"billing", "rate", "end", "r1", "--until", "2026-05-31", "--confirm"}));
    EXPECT_TRUE(answered.out.ends_with("\nRate r1 now ends 2026-06-01T00:00:00Z.\n")) << answered.out;

    // Ending a window must be answered with 200. A 201 is reported as unreadable although the body
    // is the same one accepted above; starting a window is the command that takes 201.
    api.expect("POST", kRates + "/r1/end").respond_json(201, rate_json());
    auto created = run_harbrix(platform_args(api, {"billing", "rate", "end", "r1", "--until", "2026-05-31", "--confirm"}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.err, "harbrix: the API answered the billing rate with 201 and a body this client could not read\n");

    auto bad = run_harbrix(platform_args(api, {"billing", "rate", "end", "r1", "--until", "soon", "--dry-run"}));
    EXPECT_EQ(bad.err, "harbrix: --until must be an ISO-8601 date, as YYYY-MM-DD (got soon)." + kBillingUsage);
}

TEST(BillingRatePreview, ReadsTheFileAndAlwaysSends) {
    FakeApi api;
    TempDir dir;
    // An extra member is accepted and not sent on.
    const std::string file = write_request_file(dir, "change.json",
                                        R"({"product":"MHS","packageKey":"starter","amountCents":12900,)"
                                        R"("effectiveOn":"2026-07-01","existingCustomers":"grandfathered","note":"x"})");
    // The file lists its members in another order and has a `note`; the body still has to equal
    // the sorted request without it.
    api.expect("POST", kChanges + "/preview").body(kChangeRequest).respond_json(200, kPriceChange);
    // A preview changes nothing, so `--dry-run` does not hold it back and the POST is still made.
    auto text = run_harbrix(platform_args(api, {"billing", "rate", "preview", "--file", file, "--dry-run"}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, "starter: 12900 minor units from 2026-07-01\n");

    api.expect("POST", kChanges + "/preview").body(kChangeRequest).respond_json(200, kPriceChange);
    auto json = run_harbrix(platform_args(api, {"billing", "rate", "preview", "--file", file, "--json"}));
    auto document = ordered_json::parse(json.out);
    // The parser keeps the printed order, so this checks that `kind` comes first in the text.
    EXPECT_EQ(document.begin().key(), "kind");
    EXPECT_EQ(document["kind"], "priceChangePreview");
    EXPECT_EQ(document["preview"]["keepingPriceCount"], 40);
    EXPECT_TRUE(document["preview"]["rateUuid"].is_null());

    // Only the names of the refused fields reach the user, not the API's messages. A refusal by
    // the API exits with 1, a local one with 2.
    api.expect("POST", kChanges + "/preview").respond_json(422, R"({"message":"no","errors":{"packageKey":["x"]}})");
    auto refused = run_harbrix(platform_args(api, {"billing", "rate", "preview", "--file", file}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the price change preview with 422 in packageKey\n");
}

TEST(BillingRatePreview, RequestFileRefusals) {
    FakeApi api;
    TempDir dir;
    // One byte over the limit of 262144. The content is not JSON either, so the expected message
    // shows that the size is checked first.
    const std::string big = write_request_file(dir, "big.json", std::string(262145, ' '));
    // Has every required member except `packageKey`.
    const std::string missing = write_request_file(dir, "missing.json",
                                           R"({"product":"MHS","amountCents":1,"effectiveOn":"2026-07-01",)"
                                           R"("existingCustomers":"grandfathered"})");
    // The array form takes its values in the alphabetical order of the member names: amount, date,
    // existing customers, package, product. Here only the third is wrong, since "everyone" is not
    // an accepted word.
    const std::string words = write_request_file(dir, "words.json", R"([1,"2026-07-01","everyone","starter","MHS"])");
    struct Case {
        std::string path;
        std::string err;
    };
    // A directory gets the same message as an oversized file, while a path that does not exist
    // gets its own.
    const std::vector<Case> table = {
        {big, "the price change file [" + big + "] is not a regular file of at most 262144 bytes"},
        {dir.str(), "the price change file [" + dir.str() + "] is not a regular file of at most 262144 bytes"},
        {missing, "the price change file [" + missing + "] is not valid JSON for this request"},
        {words, "the price change file [" + words + "] is not valid JSON for this request"},
        {dir.str() + "/none.json", "the price change file [" + dir.str() + "/none.json] could not be read"},
    };
    for (const auto& c : table) {
        // Both verbs read the file in the same way, and `change` has to refuse it before its
        // preview goes out; no request is expected in this test.
        for (const char* verb : {"preview", "change"}) {
            auto run = run_harbrix(platform_args(api, {"billing", "rate", verb, "--file", c.path, "--dry-run"}));
            EXPECT_EQ(run.status, 2) << c.path;
            EXPECT_EQ(run.err, "harbrix: " + c.err + "\n");
        }
    }
}

TEST(BillingRateChange, PreviewsOnEveryRunThenSchedulesTheFileRequest) {
    FakeApi api;
    TempDir dir;
    // The array form of the request, with the other customers' word.
    const std::string file = write_request_file(dir, "change.json", R"([12900,"2026-07-01","applies_to_all","starter","MHS"])");
    // The five array values written out as the object the API takes. The preview and the
    // scheduling POST must both carry exactly this.
    const std::string body =
        R"({"amountCents":12900,"effectiveOn":"2026-07-01","existingCustomers":"applies_to_all",)"
        R"("packageKey":"starter","product":"MHS"})";
    // Both counts come from the preview's answer, which is why the command cannot describe the
    // change without asking first.
    const std::string description =
        "Schedule starter at 12900 minor units from 2026-07-01. 40 existing customers; 40 keep their price.";

    // One preview for each of the three runs below: dry, unconfirmed and confirmed.
    api.expect("POST", kChanges + "/preview").body(body).times(3).respond_json(200, kPriceChange);
    auto dry = run_harbrix(platform_args(api, {"billing", "rate", "change", "--file", file, "--dry-run"}));
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");

    // The gate comes after the preview, so its refusal can already state how many customers are
    // affected.
    auto unconfirmed = run_harbrix(platform_args(api, {"billing", "rate", "change", "--file", file}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    api.expect("POST", kChanges).body(body).header("content-type", "application/json").respond_json(201, kPriceChange);
    auto sent = run_harbrix(platform_args(api, {"billing", "rate", "change", "--file", file, "--confirm", "--json"}));
    EXPECT_EQ(sent.err, "");
    auto document = ordered_json::parse(sent.out);
    EXPECT_EQ(document["kind"], "write");
    EXPECT_EQ(document["outcome"]["description"], description);
    EXPECT_EQ(document["outcome"]["result"]["newAmountCents"], 12900);
    // Three previews and one schedule make four requests. The size is asserted, not just expected,
    // because the next lines index into the list; the last two entries are the confirmed run,
    // preview first.
    const auto requests = api.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].path, kChanges + "/preview");
    EXPECT_EQ(requests[3].path, kChanges);

    // A failed preview leaves nothing scheduled.
    api.expect("POST", kChanges + "/preview").respond_json(403, R"({"message":"no"})", {{"X-Request-Id", "rq-1"}});
    // No scheduling POST is expected after the refused preview, despite `--confirm`. The request
    // id from the response header is printed on a line of its own.
    auto refused = run_harbrix(platform_args(api, {"billing", "rate", "change", "--file", file, "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the price change preview with 403\nRequest rq-1\n");
}

TEST(BillingRateChange, SentTextAndTheScheduleFailurePhrase) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_request_file(dir, "change.json", kChangeRequest);
    // Two confirmed runs follow, and each one previews again before it schedules.
    api.expect("POST", kChanges + "/preview").times(2).respond_json(200, kPriceChange);
    api.expect("POST", kChanges).respond_json(201, kPriceChange);
    auto sent = run_harbrix(platform_args(api, {"billing", "rate", "change", "--file", file, "--confirm"}));
    EXPECT_TRUE(sent.out.ends_with(" keep their price.\nScheduled starter from 2026-07-01\n")) << sent.out;

    // Scheduling must be answered with 201, so a 200 is unreadable even with a good body. The
    // message names the scheduling step, which tells this failure apart from one in the preview.
    api.expect("POST", kChanges).respond_json(200, kPriceChange);
    auto ok200 = run_harbrix(platform_args(api, {"billing", "rate", "change", "--file", file, "--confirm"}));
    EXPECT_EQ(ok200.err,
              "harbrix: the API answered scheduling the price change with 200 and a body this client could not read\n");
}

TEST(BillingRateCancel, DeleteWithoutBodyOrLength) {
    FakeApi api;
    // The id keeps its space in the sentence and becomes `%20` in the path.
    const std::string description = "Cancel scheduled price a b and reopen its preceding price.";
    auto unconfirmed = run_harbrix(platform_args(api, {"billing", "rate", "cancel", "a b"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // The matcher rejects a DELETE that carries a body, a content type or a length.
    api.expect("DELETE", kChanges + "/a%20b").match(bodiless).header("accept", "application/json").respond_json(
        200, rate_json());
    auto sent = run_harbrix(platform_args(api, {"billing", "rate", "cancel", "a b", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The id printed here is the one in the answer.
    EXPECT_EQ(sent.out, description + "\nCancelled r1\n");

    // A 404 counts as a refusal by the API: status 1, with the step named in the message.
    api.expect("DELETE", kChanges + "/r0").respond_json(404, R"({"message":"gone"})");
    auto missing = run_harbrix(platform_args(api, {"billing", "rate", "cancel", "r0", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused cancelling the price change with 404\n");
}

}  // namespace
}  // namespace billing_rates_test
}  // namespace harbrix::testing
