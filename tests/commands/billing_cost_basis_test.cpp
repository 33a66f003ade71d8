// `billing cost-basis` against the fake API: the six subcommands' requests byte for byte (bodies,
// the assessment query, the ended window's path), their text and --json answers, the write gate
// (unconfirmed and dry runs send nothing) and the API's refusals.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_cost_basis_test {
namespace {

// Reading the list and recording a window share this path. Ending a window posts below it, to the
// escaped uuid followed by "/end".
const std::string kBases = "/api/v1/platform/billing/cost-bases";
const std::string kExceptions = "/api/v1/platform/billing/cost-floor-exceptions";

// The cost-basis commands are platform-wide: no --company.
std::vector<std::string> operator_args(const FakeApi& api, std::vector<std::string> tail) {
    // The global options come before the subcommand, so `tail` has to begin with the cost-basis
    // subcommand itself, such as "list" or "record", followed by its own options.
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "billing", "cost-basis"};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// `head` is taken by value, so one base command line can be reused: the tests add --dry-run to
// `rate` or `record` for one run and --confirm for the next, and neither set of flags leaks into
// the other.
std::vector<std::string> plus(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Each header is compared with a filled optional, so an empty one is simply unequal and the match
// fails without being dereferenced. The comparison is exact: "application/json; charset=utf-8"
// would not match.
bool json_body_with_json_accept(const RecordedRequest& request) {
    return request.header("content-type") == std::optional<std::string>("application/json") &&
           request.header("accept") == std::optional<std::string>("application/json");
}

// The API's answer for one window, with seventeen fixed members. `members` is pasted in just
// before the closing brace, so it must be empty or start with a comma, as in
// `,"supplierFxRate":"19.50"`. The values do not follow the request: the reply says trafficCents 0
// even when the command sent 150, which lets a test tell text built from the arguments apart from
// text built from the reply.
std::string window(const std::string& members) {
    return R"({"capacityUnits":10,"currency":"ZAR","effectiveFrom":"2025-03-01T00:00:00Z","fxCents":0,)"
           R"("observedOn":"2025-02-28T00:00:00Z","packageKey":"mhu-standard","payingUnits":8,"paymentFeeCents":0,)"
           R"("product":"MHU","reservedUnits":0,"setupAmountCents":0,"sourceReference":"List","supplierAmountCents":14550,)"
           R"("supplierCurrency":"EUR","supportCents":0,"trafficCents":0,"uuid":"cb-1")" +
           members + "}";
}

// The record's arguments, with `changed` options given other values (an empty value drops the
// option) and `added` appended.
std::vector<std::string> record_args(const std::vector<std::pair<std::string, std::string>>& changed = {},
                                     const std::vector<std::string>& added = {}) {
    // The defaults need normalising before they are sent: "zar" goes out as ZAR, 145.50 as 14550
    // cents, and 02:00 at +02:00 as midnight UTC. There is no --supplier-fx-rate here, and a EUR
    // supplier with a ZAR sale is refused without one, so a caller that expects success has to
    // supply it through `changed`.
    std::vector<std::pair<std::string, std::string>> options = {
        {"--product", "MHU"}, {"--package-key", "mhu-standard"}, {"--currency", "zar"},
        {"--supplier-amount", "145.50"}, {"--supplier-currency", "EUR"}, {"--capacity-units", "10"},
        {"--paying-units", "8"}, {"--source-reference", "List"}, {"--observed-on", "2025-02-28"},
        {"--from", "2025-03-01T02:00:00+02:00"}};
    // A known option keeps its position and only its value changes. A name that is not among the
    // defaults, such as --supplier-fx-rate, is added at the end.
    for (const auto& [name, value] : changed) {
        bool replaced = false;
        for (auto& option : options) {
            if (option.first == name) {
                option.second = value;
                replaced = true;
            }
        }
        if (!replaced) options.emplace_back(name, value);
    }
    std::vector<std::string> argv = {"record"};
    for (const auto& [name, value] : options) argv.insert(argv.end(), {name, value});
    argv.insert(argv.end(), added.begin(), added.end());
    return argv;
}

// The text expected for the defaults plus a rate of 19.50. The rate is shown as 19.5, while --from
// appears exactly as typed and not as the UTC instant in the body. There is no final newline
// because the refusal, the dry run and the confirmed write each continue it differently.
const std::string kRecordDescription =
    "Record a MHU cost basis for mhu-standard in ZAR, from 2025-03-01T02:00:00+02:00 with no end yet.\n"
    "  supplier: EUR 145.50 at 19.5 ZAR per EUR\n"
    "  recurring: ZAR 0.00 traffic, ZAR 0.00 support, ZAR 0.00 payment fee, ZAR 0.00 fx, no setup\n"
    "  lot: 10 unit(s), 0 reserved, 8 expected to be paid for\n"
    "  read from List on 2025-02-28";

// One command line is taken through the gate in order: unconfirmed, dry run, confirmed. After that
// come a run with every optional member given and a refusal by the API. No request is expected
// until the first two runs are over.
TEST(BillingCostBasisRecord, GateThenTheNineteenMembers) {
    FakeApi api;
    const auto rate = record_args({{"--supplier-fx-rate", "19.50"}});
    auto unconfirmed = run_harbrix(operator_args(api, rate));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kRecordDescription + kNothingSent);
    // Both flags are passed to show that --dry-run wins over --confirm. A dry run succeeds with
    // status 0 and writes to stdout, whereas the unconfirmed run exits with 2 and writes to
    // stderr.
    auto dry = run_harbrix(operator_args(api, plus(rate, {"--dry-run", "--confirm"})));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "Would: " + kRecordDescription + "\nNothing was sent (--dry-run).\n");

    // The members are in alphabetical order, and the two that were not given, effectiveUntil and
    // setupAmortisationMonths, are sent as null instead of being left out. The observed date stays
    // a plain date while effectiveFrom becomes a UTC instant. The rate is a JSON number in the
    // request but a string in the reply.
    api.expect("POST", kBases)
        .body(R"({"capacityUnits":10,"currency":"ZAR","effectiveFrom":"2025-03-01T00:00:00Z","effectiveUntil":null,)"
              R"("fxCents":0,"observedOn":"2025-02-28","packageKey":"mhu-standard","payingUnits":8,"paymentFeeCents":0,)"
              R"("product":"MHU","reservedUnits":0,"setupAmortisationMonths":null,"setupAmountCents":0,"sourceReference":"List",)"
              R"("supplierAmountCents":14550,"supplierCurrency":"EUR","supplierFxRate":19.5,"supportCents":0,"trafficCents":0})")
        .match(json_body_with_json_accept)
        .respond_json(201, window(R"(,"supplierFxRate":"19.50")"));
    auto sent = run_harbrix(operator_args(api, plus(rate, {"--confirm"})));
    EXPECT_EQ(sent.err, "");
    // The last line is built from the reply: its uuid, its start and, since it has no
    // effectiveUntil, the word "open".
    EXPECT_EQ(sent.out, kRecordDescription +
                            "\nCost basis cb-1 now covers 2025-03-01 0:00:00.0 +00:00:00 \u2192 open.\n");

    // Every optional member given, and a rate of twenty significant digits sent as typed.
    api.expect("POST", kBases)
        .body(R"({"capacityUnits":10,"currency":"ZAR","effectiveFrom":"2025-03-01T00:00:00Z",)"
              R"("effectiveUntil":"2025-06-01T00:00:00Z","fxCents":4,"observedOn":"2025-02-28","packageKey":"mhu-standard",)"
              R"("payingUnits":8,"paymentFeeCents":3,"product":"MHU","reservedUnits":2,"setupAmortisationMonths":12,)"
              R"("setupAmountCents":100000,"sourceReference":"List","supplierAmountCents":14550,"supplierCurrency":"EUR",)"
              R"("supplierFxRate":12345678901234.567891,"supportCents":200,"trafficCents":150})")
        .respond_json(201, window(R"(,"effectiveUntil":"2025-06-01T00:00:00Z","supplierFxRate":"12345678901234.567891")"));
    // Amounts are typed in major units and sent as cents: 1000 becomes 100000, 1.5 becomes 150 and
    // 0.03 becomes 3. The date-only --until becomes midnight UTC. The rate has fourteen digits
    // before the point and six after, more than a double can hold, so passing it through floating
    // point would change the body.
    auto full = run_harbrix(operator_args(
        api, record_args({{"--supplier-fx-rate", "12345678901234.567891"}, {"--until", "2025-06-01"},
                          {"--setup-amount", "1000"}, {"--setup-amortisation-months", "12"}, {"--reserved-units", "2"},
                          {"--traffic", "1.5"}, {"--support", "2"}, {"--payment-fee", "0.03"}, {"--fx-cost", "0.04"}},
                         {"--confirm", "--json"})));
    EXPECT_EQ(full.err, "");
    const auto printed = nlohmann::ordered_json::parse(full.out);
    EXPECT_EQ(printed["kind"], "costBasisWrite");
    EXPECT_EQ(printed["outcome"]["sent"], true);
    // The description is made from the arguments, so it shows traffic of 1.50 and two reserved
    // units although the reply says zero for both.
    EXPECT_EQ(printed["outcome"]["description"],
              "Record a MHU cost basis for mhu-standard in ZAR, from 2025-03-01T02:00:00+02:00 until 2025-06-01.\n"
              "  supplier: EUR 145.50 at 12345678901234.567891 ZAR per EUR\n"
              "  recurring: ZAR 1.50 traffic, ZAR 2.00 support, ZAR 0.03 payment fee, ZAR 0.04 fx, setup ZAR 1 000.00 "
              "over 12 month(s)\n"
              "  lot: 10 unit(s), 2 reserved, 8 expected to be paid for\n"
              "  read from List on 2025-02-28");
    EXPECT_EQ(printed["outcome"]["result"]["effectiveUntil"], "2025-06-01T00:00:00Z");
    EXPECT_EQ(printed["outcome"]["result"]["supplierFxRate"], "12345678901234.567891");
    // The reply holds nineteen members, the seventeen fixed ones and the two added above, so a
    // count of twenty means the output also lists a member that the reply left out.
    EXPECT_EQ(printed["outcome"]["result"].size(), 20U);

    // The API's refusal names the rejected members in sorted order.
    api.expect("POST", kBases)
        .respond_json(422, R"({"message":"Invalid.","errors":{"supplierFxRate":["x"],"currency":["y"]}})",
                      {{"X-Request-Id", "req-1"}});
    // A refusal by the API exits with 1, while a fault found locally exits with 2. The request id
    // from the reply's header gets a line of its own; refusals below that carry no such header
    // print no such line.
    auto refused = run_harbrix(operator_args(api, plus(rate, {"--confirm"})));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused the cost basis with 422 in currency, supplierFxRate\nRequest req-1\n");
    api.verify();
}

// Each run in the loop passes --confirm, so it is the fault and not the write gate that keeps the
// request from being sent.
TEST(BillingCostBasisRecord, LocalFaultsSendNothing) {
    FakeApi api;  // nothing is sent
    struct Case {
        std::vector<std::pair<std::string, std::string>> changed;
        std::string err;
    };
    // The cases also pin which fault is reported first. " zar" is trimmed and upper-cased, so it
    // equals the sale currency and a rate makes no sense. In the second case both dates are bad
    // but the missing rate is reported, so that check precedes the dates. In the third the rate is
    // present and --from is named before --observed-on. "4.0" is not accepted as a whole number,
    // and a blank amount counts as missing.
    const std::vector<Case> cases = {
        {{{"--supplier-currency", " zar"}, {"--supplier-fx-rate", "2"}},
         "harbrix: --supplier-fx-rate does not apply: the supplier figure and the sale are both in ZAR, so nothing "
         "converts.\n"},
        {{{"--from", "soon"}, {"--observed-on", "later"}},
         "harbrix: --supplier-fx-rate is required: the supplier bills in EUR and the basis is read in ZAR, so state "
         "the ZAR units one EUR unit buys.\n"},
        {{{"--supplier-fx-rate", "2"}, {"--from", "soon"}, {"--observed-on", "later"}},
         "harbrix: --from must be an ISO-8601 date, as YYYY-MM-DD (got soon).\n\nharbrix billing <subcommand> [flags]\n"},
        {{{"--supplier-fx-rate", "2"}, {"--capacity-units", "4.0"}},
         "harbrix: --capacity-units is a whole number (got \"4.0\").\n"},
        {{{"--supplier-fx-rate", "2"}, {"--supplier-amount", " "}}, "harbrix: --supplier-amount is required.\n"},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(operator_args(api, record_args(c.changed, {"--confirm"})));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // Unlike --currency, which accepts "zar", the product must match in case. Only part of the
    // message is compared.
    auto product = run_harbrix(operator_args(api, record_args({{"--product", "mhu"}, {"--supplier-fx-rate", "2"}})));
    EXPECT_EQ(product.status, 2);
    EXPECT_NE(product.err.find("invalid value 'mhu' for '--product <PRODUCT>'"), std::string::npos) << product.err;
    // Checked once at the end, this covers the five table runs and the product run together.
    EXPECT_TRUE(api.requests().empty());
}

// The id contains a space and a slash, and the date is padded with spaces, so the test covers both
// the escaping of the path and the trimming of the instant.
TEST(BillingCostBasisEnd, SendsTheInstantToTheWindowsOwnPath) {
    FakeApi api;
    const std::string description =
        "End cost basis cb 1/2 at 2025-06-01. A recorded window is never edited: a supplier change records the "
        "next window, so a month already priced keeps the measurement it was priced against.";
    // An unsent write has no "result" member in its JSON. The comparison is on the exact text, so
    // indentation and member order count too.
    auto dry = run_harbrix(operator_args(api, {"end", "cb 1/2", "--at", " 2025-06-01 ", "--dry-run", "--json"}));
    EXPECT_EQ(dry.out, "{\n  \"kind\": \"costBasisWrite\",\n  \"outcome\": {\n    \"sent\": false,\n"
                       "    \"description\": \"" + description + "\"\n  }\n}\n");

    // The space becomes %20 and the slash %2F, which keeps the id a single path segment; a bare
    // slash would address a different path. The date is sent as midnight UTC.
    api.expect("POST", kBases + "/cb%201%2F2/end")
        .body(R"({"effectiveUntil":"2025-06-01T00:00:00Z"})")
        .match(json_body_with_json_accept)
        .respond_json(200, window(R"(,"effectiveUntil":"2025-06-01T02:00:00+02:00")"));
    auto sent = run_harbrix(operator_args(api, {"end", "cb 1/2", "--at", " 2025-06-01 ", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The description repeats the id as typed, while the line after it uses the reply's uuid,
    // cb-1. The reply's end keeps its own +02:00 offset and is not converted to UTC; 02:00 at
    // +02:00 is the same instant that was sent.
    EXPECT_EQ(sent.out, description +
                            "\nCost basis cb-1 now covers 2025-03-01 0:00:00.0 +00:00:00 \u2192 2025-06-01 2:00:00.0 "
                            "+02:00:00.\n");

    // This reply has no "errors" member, so the message stops after the status, with no list of
    // members.
    api.expect("POST", kBases + "/cb-9/end").respond_json(404, R"({"message":"No such window."})");
    auto missing = run_harbrix(operator_args(api, {"end", "cb-9", "--at", "2025-06-01T00:00:00Z", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the cost basis with 404\n");

    auto bad = run_harbrix(operator_args(api, {"end", "cb-9", "--at", "June", "--confirm"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "harbrix: --at must be an ISO-8601 date, as YYYY-MM-DD (got June).\n\nharbrix billing <subcommand> [flags]\n");
    auto unconfirmed = run_harbrix(operator_args(api, {"end", "cb-9", "--at", "2025-06-01"}));
    EXPECT_EQ(unconfirmed.status, 2);
    // The first 26 characters end at "cb", enough to show that the unconfirmed run printed the
    // description and not some other error.
    EXPECT_EQ(unconfirmed.err.substr(0, 26), "harbrix: End cost basis cb");
    api.verify();
}

TEST(BillingCostBasisList, TextAndJson) {
    FakeApi api;
    // One expectation serves two runs, text and then JSON. An empty list is a full sentence in
    // text but an empty array in JSON.
    api.expect("GET", kBases).respond_json(200, R"({"items":[]})").times(2);
    EXPECT_EQ(run_harbrix(operator_args(api, {"list"})).out,
              "No cost basis is recorded. Nothing has a measured cost, so nothing can be priced against one.\n");
    EXPECT_EQ(run_harbrix(operator_args(api, {"list", "--json"})).out,
              "{\n  \"kind\": \"costBases\",\n  \"items\": []\n}\n");

    api.expect("GET", kBases).respond_json(200, "{\"items\":[" + window(R"(,"supplierFxRate":"19.50")") + "]}");
    auto listed = run_harbrix(operator_args(api, {"list"}));
    // "sellable" is not a member of the reply; here it is 10 for a lot of 10 with none reserved.
    // The rate is printed as the reply's string, 19.50, where the record description shows 19.5.
    // The observed timestamp is cut down to its date.
    EXPECT_EQ(listed.out,
              "  MHU  mhu-standard     ZAR  2025-03-01 0:00:00.0 +00:00:00 \u2192 open\n"
              "    supplier EUR 145.50 at 19.50 ZAR per EUR\n"
              "    no setup\n"
              "    lot 10 unit(s) \u00b7 reserved 0 \u00b7 paying 8 \u00b7 sellable 10\n"
              "    traffic ZAR 0.00 \u00b7 support ZAR 0.00 \u00b7 payment fee ZAR 0.00 \u00b7 fx ZAR 0.00\n"
              "    observed 2025-02-28 from List \u00b7 basis cb-1\n");

    api.expect("GET", kBases).respond_json(403, R"({"message":"Operators only."})");
    auto refused = run_harbrix(operator_args(api, {"list"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the recorded cost bases with 403\n");
    // A 200 whose item lacks nearly all its members is not a refusal: it exits with 2, where the
    // 403 above exits with 1.
    api.expect("GET", kBases).respond_json(200, R"({"items":[{"uuid":"cb-1"}]})");
    auto unread = run_harbrix(operator_args(api, {"list"}));
    EXPECT_EQ(unread.status, 2);
    // rfind with position 0 can only match at the start, so this is a prefix test. Whatever detail
    // follows the prefix is left unchecked.
    EXPECT_EQ(unread.err.rfind("harbrix: the API answered the recorded cost bases with 200 and a body this client "
                               "could not read",
                               0),
              0U)
        << unread.err;
    api.verify();
}

// An assessment is a read, so it needs no --confirm. The test covers the query, the optional
// amount, the amounts refused locally and the two ways a reply can fail.
TEST(BillingCostBasisAssessment, QueryInOrderAndTheAnswer) {
    FakeApi api;
    const std::string path = "/api/v1/platform/billing/cost-assessment";
    // A reply with six members only, and with no currency and no cost figures. It is returned for
    // every product asked about, so its MHU does not track the query.
    const std::string bare =
        R"({"assessedAt":"2026-03-01T09:05:00Z","packageKey":"mhu standard","problems":["missing"],"product":"MHU",)"
        R"("stale":false,"targetMarginPercent":35})";
    // The package key is trimmed, and its inner space is written as "+", where the path of `end`
    // uses %20. " 149.5 " is trimmed and sent as 14950 cents.
    api.expect("GET", path).query("product=MHU&packageKey=mhu+standard&amountCents=14950").respond_json(200, bare);
    // --dry-run does not hold back a read: the request is still made and the answer printed.
    auto text = run_harbrix(operator_args(
        api, {"assessment", "--product", "MHU", "--package-key", " mhu standard ", "--amount", " 149.5 ", "--dry-run"}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out,
              "  MHU mhu standard  assessed 2026-03-01 9:05:00.0 +00:00:00\n"
              "  no cost basis covers this instant, so nothing here has a measured cost.\n"
              "  PROBLEM missing: no cost basis covers this instant, so record one for this product and package key\n");

    // The empty string stands for leaving --amount out, and the two spaces for passing a blank
    // one. Both must give a query without amountCents.
    for (const std::string amount : {"", "  "}) {
        api.expect("GET", path).query("product=SUN&packageKey=k").respond_json(200, bare);
        std::vector<std::string> argv = {"assessment", "--product", "SUN", "--package-key", "k", "--json"};
        if (!amount.empty()) argv.insert(argv.end(), {"--amount", amount});
        auto json = run_harbrix(operator_args(api, argv));
        EXPECT_EQ(json.err, "");
        const auto printed = nlohmann::ordered_json::parse(json.out);
        EXPECT_EQ(printed.begin().key(), "kind");
        EXPECT_EQ(printed["kind"], "costAssessment");
        // The reply had six members but 29 are printed, so those the API left out still appear in
        // the output; currency, checked next, is null.
        EXPECT_EQ(printed["assessment"].size(), 29U);
        EXPECT_TRUE(printed["assessment"]["currency"].is_null());
        EXPECT_EQ(printed["assessment"]["assessedAt"], "2026-03-01T09:05:00Z");
    }
    // Zero is a real amount here and is sent as amountCents=0, unlike a blank one, which is
    // dropped. `exception-record` refuses zero.
    api.expect("GET", path).query("product=STO&packageKey=k&amountCents=0").respond_json(200, bare);
    EXPECT_EQ(run_harbrix(operator_args(api, {"assessment", "--product", "STO", "--package-key", "k", "--amount", "0"}))
                  .status,
              0);

    // In turn: three decimals, no digit before the point, none after it, a minus sign and a
    // thousands separator. All are refused before a request is made.
    for (const std::string amount : {"1.234", ".5", "12.", "-5", "1,000"}) {
        auto bad = run_harbrix(operator_args(api, {"assessment", "--product", "STO", "--package-key", "k", "--amount", amount}));
        EXPECT_EQ(bad.status, 2) << amount;
        EXPECT_EQ(bad.err, "harbrix: --amount is an amount with at most two decimal places, in its currency's major unit, "
                           "e.g. 145.50 (got " + amount + ").\n");
    }
    // "odd" takes the place of "missing" among the problems. An unfamiliar problem code makes the
    // whole body unreadable, with status 2, instead of being passed through to the output.
    api.expect("GET", path).respond_json(200, R"({"assessedAt":"2026-03-01T09:05:00Z","packageKey":"k","problems":["odd"],)"
                                              R"("product":"MHU","stale":false,"targetMarginPercent":35})");
    auto odd = run_harbrix(operator_args(api, {"assessment", "--product", "MHU", "--package-key", "k"}));
    EXPECT_EQ(odd.status, 2);
    EXPECT_EQ(odd.err.rfind("harbrix: the API answered the cost assessment with 200 and a body this client could not read", 0),
              0U)
        << odd.err;
    // The reply lists packageKey first, but the message names amountCents first, because the
    // members are sorted.
    api.expect("GET", path).respond_json(422, R"({"message":"Bad.","errors":{"packageKey":["x"],"amountCents":["y"]}})");
    auto refused = run_harbrix(operator_args(api, {"assessment", "--product", "MHU", "--package-key", "k"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the cost assessment with 422 in amountCents, packageKey\n");
    api.verify();
}

// One recorded decision, used both as an item of the list and as the reply to a write. Its 14900
// cents differ from the amount the write test sends, so the two cannot be confused in the output.
const std::string kException =
    R"({"amountCents":14900,"costBasisUuid":"cb-1","currency":"ZAR","packageKey":"mhu-standard","product":"MHU",)"
    R"("reason":"Launch partner","recordedAt":"2026-12-01T09:00:00+02:00","recordedByName":"Thandi M.","uuid":"x-1"})";

TEST(BillingCostBasisExceptions, ListTextAndJson) {
    FakeApi api;
    api.expect("GET", kExceptions).respond_json(200, R"({"items":[]})").times(2);
    EXPECT_EQ(run_harbrix(operator_args(api, {"exception-list"})).out, "No below-floor price has been approved.\n");
    EXPECT_EQ(run_harbrix(operator_args(api, {"exception-list", "--json"})).out,
              "{\n  \"kind\": \"costFloorExceptions\",\n  \"items\": []\n}\n");
    // The same record twice must print as two blocks back to back: nothing is merged and no
    // separator is added.
    api.expect("GET", kExceptions).respond_json(200, "{\"items\":[" + kException + "," + kException + "]}");
    // 14900 cents is shown as 149.00, and the recorded time is reduced to its date.
    const std::string block =
        "  MHU  mhu-standard         ZAR 149.00  2026-12-01 by Thandi M.\n"
        "    Launch partner\n"
        "    basis cb-1 \u00b7 exception x-1\n";
    EXPECT_EQ(run_harbrix(operator_args(api, {"exception-list"})).out, block + block);
    api.expect("GET", kExceptions).respond_json(401, R"({"message":"Sign in."})");
    EXPECT_EQ(run_harbrix(operator_args(api, {"exception-list"})).err,
              "harbrix: the API refused the recorded below-floor decisions with 401\n");
    api.verify();
}

// The amount, package key and reason are all padded with spaces, which must be gone from both the
// description and the body. The gate is tried first, then the write, its JSON form, a refusal and
// the bad amounts.
TEST(BillingCostBasisExceptions, RecordSendsTheTrimmedDecision) {
    FakeApi api;
    // The amount is filled out to two decimals without grouping, 1234567.80, unlike the setup
    // amount of a cost basis, which is printed as 1 000.00.
    const std::string description =
        "Record the decision to sell MHU mhu-standard at 1234567.80 rand, below its cost floor. The reason is the "
        "record: Launch partner";
    const std::vector<std::string> record = {"exception-record", " 1234567.8 ", "--product", "MHU", "--package-key",
                                             " mhu-standard ", "--reason", " Launch partner "};
    auto unconfirmed = run_harbrix(operator_args(api, record));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    auto dry = run_harbrix(operator_args(api, plus(record, {"--dry-run", "--confirm"})));
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");

    // 1234567.8 becomes 123456780 cents. The body has no currency member; the currency comes back
    // in the reply.
    api.expect("POST", kExceptions)
        .body(R"({"amountCents":123456780,"packageKey":"mhu-standard","product":"MHU","reason":"Launch partner"})")
        .match(json_body_with_json_accept)
        .respond_json(201, kException);
    auto sent = run_harbrix(operator_args(api, plus(record, {"--confirm"})));
    EXPECT_EQ(sent.err, "");
    // The closing line reports what the API says it recorded, ZAR 149.00, and not the amount that
    // was typed.
    EXPECT_EQ(sent.out, description + "\nRecorded the below-floor decision: ZAR 149.00 for MHU mhu-standard (x-1).\n");

    api.expect("POST", kExceptions).respond_json(201, kException);
    auto json = run_harbrix(operator_args(api, plus(record, {"--confirm", "--json"})));
    const auto printed = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ(printed["kind"], "costBasisWrite");
    // The result must repeat the reply member for member. ordered_json keeps the order of members,
    // so that order is compared as well.
    EXPECT_EQ(printed["outcome"]["result"], nlohmann::ordered_json::parse(kException));

    api.expect("POST", kExceptions)
        .respond_json(422, R"({"message":"Invalid.","errors":{"reason":["x"],"amountCents":["y"]}})");
    auto refused = run_harbrix(operator_args(api, plus(record, {"--confirm"})));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the below-floor decision with 422 in amountCents, reason\n");

    // Both spellings of zero are refused because the amount must be positive, 149.005 for its
    // third decimal, and "1 499,00" for its space and comma. --confirm is passed, so the gate is
    // not what stops them.
    for (const std::string amount : {"0", "0.00", "149.005", "1 499,00"}) {
        auto bad = run_harbrix(operator_args(
            api, {"exception-record", amount, "--product", "MHU", "--package-key", "k", "--reason", "r", "--confirm"}));
        EXPECT_EQ(bad.status, 2) << amount;
        EXPECT_EQ(bad.err,
                  "harbrix: The exception's amount is a positive amount in its currency's major unit, with at most "
                  "two decimal places, e.g. 149.00 (got " + amount + ").\n");
    }
    api.verify();
}

}  // namespace
}  // namespace billing_cost_basis_test
}  // namespace harbrix::testing
