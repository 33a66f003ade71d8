// `harbrix pool` and `pool blocks` against the fake API: the reads that precede a write are made
// in every mode, and nothing is bought without --confirm.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace pool_test {
namespace {

using nlohmann::ordered_json;

// Runs the command line against a fake HTTP API and pins the exact text, JSON and exit status that
// come back. A test first registers the requests it expects with their canned answers, then starts
// the command, so the `times(n)` counts must match the number of runs that follow. The shared JSON
// strings build on one another, and the expected sentences are written for their amounts, so
// changing a figure means changing both. Exit status 1 goes with a refusal by the API; 2 goes with
// input, state or an answer that the command itself will not accept.
const std::string kPool = "/api/v1/c/acme/hosting/pool";
// Provisioning and agreeing use this platform path, while showing, quoting and purchasing use the
// company path above. Each path has its own `/quote`, so a test that mixes them up registers an
// answer nobody asks for.
const std::string kOperatorPool = "/api/v1/platform/companies/acme/hosting/pool";
const std::string kBlocks = "/api/v1/c/acme/hosting/nvme-blocks";
// Amounts are in cents and add up: 100000 net plus 15000 VAT is 115000 gross, which the text shows
// as ZAR 1 150.00.
const std::string kAmounts = R"({"grossCents":115000,"netCents":100000,"vatCents":15000})";
const std::string kVatText = "ZAR 1 150.00 including VAT (ZAR 1 000.00 excluding, VAT ZAR 150.00)";
// Built from `kAmounts`, so it must stay below it: namespace-scope strings in one source file are
// initialized in the order they are defined.
const std::string kUnitsLine = R"({"monthly":)" + kAmounts + R"(,"priceKey":"pool-unit","priceSource":"company_rate","quantity":4})";
const std::string kQuote = R"({"currency":"ZAR","monthly":)" + kAmounts + R"(,"period":"2027-01","units":)" + kUnitsLine + "}";
// Only the total at the top level is left out; the units line inside still has its own `monthly`.
// That separates a priced line from a stated total, which the quote text and the agreement treat
// differently.
const std::string kBareQuote = R"({"currency":"ZAR","period":"2027-01","units":)" + kUnitsLine + "}";
// Its 10 units are the starting quantity in the agreement test, which asks for 12.
const std::string kRecordedPool = R"({"agreed":true,"recorded":true,"units":10})";
// The `{}` is filled in by `agreed()`, which looks for exactly these two characters.
const std::string kAgreedText =
    "A pool of {} unit(s) is recorded as an agreed capacity holding. An agreement alone does not activate billing.";
// Names its month `monthlyPeriod`, where the pool quote says `period`. The capacity covers all
// blocks together: 3 blocks at 10000000000 bytes make 30000000000.
const std::string kBlockQuote = R"({"blocks":3,"capacityBytes":30000000000,"currency":"ZAR","monthly":)" + kAmounts +
                                R"(,"monthlyPeriod":"2027-01","priceKey":"nvme-block","priceSource":"default_rate"})";

// Works on a copy, so the shared template keeps its placeholder for the next call. Without a `{}`
// in the template, `find` would give `npos` and `replace` would throw `std::out_of_range`.
std::string agreed(int units) {
    std::string text = kAgreedText;
    return text.replace(text.find("{}"), 2, std::to_string(units));
}

TEST(Pool, ShowTextAndJsonWithEveryMember) {
    FakeApi api;
    // Two answers, because the text run and the JSON run each read the pool; `--dry-run` does not
    // hold back a plain read.
    api.expect("GET", kPool).times(2).respond_json(200, R"({"agreed":false,"recorded":false,"units":4})");
    auto text = run_harbrix(args(api, {"pool", "--dry-run"}));
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out.substr(0, 47), "No capacity pool is recorded for this company. ");
    auto json = ordered_json::parse(run_harbrix(args(api, {"pool", "--json"})).out);
    // The answer had three members, and the others come out as null instead of being dropped.
    // Comparing the dump of an `ordered_json` also pins the order of the members.
    EXPECT_EQ(json.dump(),
              R"({"kind":"pool","pool":{"agreed":false,"allocated":null,"monthly":null,"monthlyUnavailable":null,)"
              R"("objectStorageAllocatedMib":null,"purchasedStorage":null,"purchasedStorageMib":null,"recorded":false,)"
              R"("remaining":null,"total":null,"units":4}})");

    api.expect("GET", kPool).respond_json(403, R"({"message":"No."})", {{"X-Request-Id", "r-1"}});
    auto refused = run_harbrix(args(api, {"pool"}));
    EXPECT_EQ(refused.status, 1);
    // Only the first 55 characters, up to `with`, are compared, so the status and whatever follows
    // it are left open here.
    EXPECT_EQ(refused.err.substr(0, 55), "harbrix: the API refused the capacity pool of acme with");
}

TEST(Pool, QuoteLines) {
    FakeApi api;
    // With no top-level `monthly`, the text says that no total is stated; it does not take the
    // units line's own amount as the total.
    api.expect("GET", kPool + "/quote").query("unitQuantity=4").respond_json(200, kBareQuote);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "quote", "--units", "4"})).out,
              "4 unit(s) for a full billing month, 2027-01, ZAR\n"
              "  units: 4 \u00d7 pool-unit = " + kVatText + "\n"
              "  no monthly total is stated for this quantity\n"
              "Nothing was bought: a quote states a price and agrees to none.\n");

    // Reuses the units line as `nvmeBlocks`, which is why the bought storage below is also printed
    // as 4 × pool-unit. Having both `nvmeBlocks` and `nvmeUnavailable` shows that neither line
    // suppresses the other.
    const std::string full = R"({"currency":"ZAR","monthly":)" + kAmounts + R"(,"nvmeBlocks":)" + kUnitsLine +
                             R"(,"nvmeUnavailable":"later","period":"2027-01","units":)" + kUnitsLine + "}";
    api.expect("GET", kPool + "/quote").query("unitQuantity=4").respond_json(200, full);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "quote", "--units", "4"})).out,
              "4 unit(s) for a full billing month, 2027-01, ZAR\n"
              "  units: 4 \u00d7 pool-unit = " + kVatText + "\n"
              "  bought storage: 4 \u00d7 pool-unit = " + kVatText + "\n"
              "  bought storage is not priced: later\n"
              "  monthly " + kVatText + "\n"
              "Nothing was bought: a quote states a price and agrees to none.\n");

    // The field name is taken from the keys of `errors`; neither the `message` nor the text under
    // the key is printed.
    api.expect("GET", kPool + "/quote").respond_json(422, R"({"message":"No.","errors":{"unitQuantity":["x"]}})");
    EXPECT_EQ(run_harbrix(args(api, {"pool", "quote", "--units", "4"})).err,
              "harbrix: the API refused the price of 4 unit(s) of capacity with 422 in unitQuantity\n");
    // No answer is registered for this run. Zero units ends with status 2, not the 1 that an API
    // refusal gives.
    auto zero = run_harbrix(args(api, {"pool", "quote", "--units", "0"}));
    EXPECT_EQ(zero.status, 2);
}

TEST(PoolPurchase, TheQuoteIsReadInEveryModeAndOnly201IsTheAnswer) {
    const std::string description =
        "Buy 4 unit(s) of capacity for acme at " + kVatText +
        " a month for 2027-01. This records the company's first pool and starts resource billing; it buys no "
        "environment and agrees no other change.";
    FakeApi api;
    // One read for each of the next three runs: without a mode flag, with `--dry-run`, and with
    // `--dry-run` under `--json`.
    api.expect("GET", kPool + "/quote").query("unitQuantity=4").times(3).respond_json(200, kQuote);
    // Without `--confirm` or `--dry-run` the description goes to standard error, whereas the dry
    // run puts it on standard output after `Would: `.
    EXPECT_EQ(run_harbrix(args(api, {"pool", "purchase", "--units", "4"})).err, "harbrix: " + description + kNothingSent);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "purchase", "--units", "4", "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // `ordered_json(description).dump()` quotes and escapes the sentence so that it can be spliced
    // into the JSON. The final `dump(2)` makes the comparison cover the two-space indentation as
    // well.
    EXPECT_EQ(run_harbrix(args(api, {"--json", "pool", "purchase", "--units", "4", "--dry-run"})).out,
              ordered_json::parse(R"({"kind":"poolPurchase","outcome":{"sent":false,"description":)" +
                                  ordered_json(description).dump() + "}}")
                      .dump(2) + "\n");

    const std::string activation = R"({"entitlementKind":"paid","startedAt":"2027-01-01T00:00:00Z","units":4})";
    // Both confirmed runs below read the price again before they post.
    api.expect("GET", kPool + "/quote").times(2).respond_json(200, kQuote);
    api.expect("POST", kPool + "/purchase").body(R"({"unitQuantity":4})").header("content-type", "application/json")
        .respond_json(201, activation);
    // Has the same body as the 201 answer above, so the status is the only difference between the
    // two runs. The 201 must be used up first, so keep the order of registration.
    api.expect("POST", kPool + "/purchase").respond_json(200, activation);
    auto bought = run_harbrix(args(api, {"pool", "purchase", "--units", "4", "--confirm"}));
    EXPECT_EQ(bought.out, description +
                              "\nThe pool holds 4 unit(s), entitlement paid, and resource billing started "
                              "2027-01-01T00:00:00Z.\nThis bought the company's first units. Changing the quantity "
                              "afterwards is an agreement, not a second purchase; buying bought no environment and "
                              "granted no slice admission had not already allowed.\n");
    // A 200 is a success in HTTP, yet the command ends with status 2 because it accepts only 201
    // for a purchase.
    auto unreadable = run_harbrix(args(api, {"pool", "purchase", "--units", "4", "--confirm"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("the API answered the pool purchase with 200"), std::string::npos) << unreadable.err;
}

TEST(PoolProvision, ReadsNothingBeforeTheWrite) {
    FakeApi api;
    auto dry = run_harbrix(args(api, {"pool", "provision", "--units", "6", "--dry-run"}));
    EXPECT_EQ(dry.out,
              "Would: Assign 6 unbilled unit(s) to acme. This is the company's total holding, not an increment. It "
              "starts no billing, needs no invoice details, and cannot make a billed account free.\nNothing was sent "
              "(--dry-run).\n");
    // No expectation was registered before the dry run, and the empty request list confirms that
    // its description needs no pool or quote.
    EXPECT_TRUE(api.requests().empty());

    // The PUT is the only request registered for the confirmed run, so this write too goes out
    // without a read before it.
    api.expect("PUT", kOperatorPool + "/allowance").body(R"({"unitQuantity":6})")
        .respond_json(200, R"({"agreed":true,"recorded":true,"units":6})");
    auto sent = run_harbrix(args(api, {"--json", "pool", "provision", "--units", "6", "--confirm"}));
    auto outcome = ordered_json::parse(sent.out);
    EXPECT_EQ(outcome["kind"], "poolProvision");
    EXPECT_EQ(outcome["outcome"]["result"]["units"], 6);
    // `total` was not in the answer; the result of a write fills missing members with null just as
    // showing the pool does.
    EXPECT_TRUE(outcome["outcome"]["result"]["total"].is_null());
}

TEST(PoolAgree, ReadsThePoolAndTheQuoteThenChecksBoth) {
    const std::string quote_path = kOperatorPool + "/quote";
    // One row for each way the agreement stops before its PUT. A `quote_status` of 0 means that
    // the quote is not requested at all, as when the pool read itself is refused. The second row
    // is recorded but has no `units`, and gets the same error as an unrecorded pool.
    struct Case {
        std::string pool;
        int pool_status;
        std::string quote;
        int quote_status;
        std::string error;
    } cases[] = {
        {R"({"agreed":false,"recorded":false,"units":10})", 200, kQuote, 200,
         "harbrix: This company has no recorded pool quantity to change. Provision or purchase its first pool.\n"},
        {R"({"agreed":false,"recorded":true})", 200, kQuote, 200,
         "harbrix: This company has no recorded pool quantity to change. Provision or purchase its first pool.\n"},
        {kRecordedPool, 200, kBareQuote, 200,
         "harbrix: The quote states no exact monthly total. No quantity agreement was sent.\n"},
        // The quote's failure comes before the check of the pool.
        {R"({"agreed":false,"recorded":false})", 200, R"({"message":"No."})", 404,
         "harbrix: the API refused the pool quantity agreement quote with 404\n"},
        {R"({"message":"No."})", 403, "", 0, "harbrix: the API refused the current company pool with 403\n"},
    };
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        api.expect("GET", kOperatorPool).respond_json(c.pool_status, c.pool);
        if (c.quote_status) api.expect("GET", quote_path).query("unitQuantity=12").respond_json(c.quote_status, c.quote);
        auto run = run_harbrix(args(api, {"pool", "agree", "--units", "12", "--confirm"}));
        EXPECT_EQ(run.err, c.error);
        // The expected status follows from the wording: `the API refused ... with 404` gives 1,
        // while `The quote states no exact monthly total` gives 2. A new row whose text contains
        // `refused` for another reason would break this rule.
        EXPECT_EQ(run.status, c.error.find("refused") != std::string::npos ? 1 : 2);
    }

    // The 10 comes from `kRecordedPool` and the 12 from `--units`, which is why even a dry run has
    // to read the pool first.
    const std::string description = "Change acme's agreed capacity from 10 to 12 total unit(s). Quoted full-month "
                                    "price: " + kVatText + " a month for 2027-01. Existing billing entitlement and "
                                    "history are retained.";
    // Two of each read: one pair for the dry run, one for the confirmed run.
    api.expect("GET", kOperatorPool).times(2).respond_json(200, kRecordedPool);
    api.expect("GET", quote_path).query("unitQuantity=12").times(2).respond_json(200, kQuote);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "agree", "--units", "12", "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    api.expect("PUT", kOperatorPool + "/agreement").body(R"({"unitQuantity":12})")
        .respond_json(200, R"({"agreed":true,"recorded":true,"units":12})");
    EXPECT_EQ(run_harbrix(args(api, {"pool", "agree", "--units", "12", "--confirm"})).out,
              description + "\n" + agreed(12) + "\nExisting billing entitlement and history were retained.\n");
}

TEST(PoolBlocks, HoldingTextAndJson) {
    // In the first row both `current` and `unavailable` are present, and the price wins: the `x`
    // is not printed. Its `usableFrom` is cut to the date, 2025-03-01. The second row lacks the
    // date and the capacity, so those parts of the sentence disappear. In the third, `recorded` is
    // false and the count of 3 is ignored.
    struct Case {
        std::string held;
        std::string text;
    } cases[] = {
        {R"({"holding":{"blocks":3,"capacityBytes":30000000000,"recorded":true,"usableFrom":"2025-03-01T09:30:00Z"},)"
         R"("current":)" + kBlockQuote + R"(,"unavailable":"x"})",
         "The company holds 3 block(s), usable from 2025-03-01, 30000000000 bytes.\n"
         "  monthly: 3 block(s) at " + kVatText + " a month for 2027-01\n"},
        {R"({"holding":{"blocks":3,"recorded":true},"unavailable":"no rate"})",
         "The company holds 3 block(s).\n  monthly price unavailable: no rate\n"},
        {R"({"holding":{"blocks":3,"recorded":false}})",
         "No NVMe blocks are recorded for this company, so its environments draw only the storage its pool "
         "includes.\n"},
    };
    FakeApi api;
    for (const auto& c : cases) {
        api.expect("GET", kBlocks).respond_json(200, c.held);
        EXPECT_EQ(run_harbrix(args(api, {"pool", "blocks"})).out, c.text);
    }
    // A holding with nothing but `recorded` is still accepted, and its missing members become
    // null.
    api.expect("GET", kBlocks).respond_json(200, R"({"holding":{"recorded":true}})");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "pool", "blocks"})).out).dump(),
              R"({"kind":"poolBlocks","held":{"current":null,"holding":{"blocks":null,"capacityBytes":null,)"
              R"("recorded":true,"usableFrom":null},"unavailable":null}})");
    // `holding` itself is required: without it the answer is rejected with status 2.
    api.expect("GET", kBlocks).respond_json(200, R"({"current":null})");
    EXPECT_EQ(run_harbrix(args(api, {"pool", "blocks"})).status, 2);
}

TEST(PoolBlocks, QuoteAndPurchase) {
    FakeApi api;
    api.expect("GET", kBlocks + "/quote").query("blocks=3").respond_json(200, kBlockQuote);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "blocks", "quote", "--blocks", "3"})).out,
              "3 block(s) for a full billing month, 2027-01, ZAR\n"
              "  blocks: 3 \u00d7 nvme-block = " + kVatText + "\n"
              "  capacity: 30000000000 bytes\n"
              "Nothing was bought: a quote states a price and agrees to none.\n");

    // The first 3 is the total to be held and the second is the quantity priced; both come from
    // `--blocks`, which is not an increment.
    const std::string description =
        "Buy NVMe blocks until acme holds 3 at 3 block(s) at " + kVatText +
        " a month for 2027-01. This adds capacity the company's environments draw from and bills it monthly; it "
        "removes nothing, and a total below the current holding is refused because capacity is only ever added.";
    // Serves the dry run and the two confirmed runs, including the last one, whose POST is
    // answered with 200.
    api.expect("GET", kBlocks + "/quote").query("blocks=3").times(3).respond_json(200, kBlockQuote);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "blocks", "purchase", "--blocks", "3", "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // Blocks are bought by posting to the collection path itself, unlike the pool, which has a
    // `/purchase` path.
    api.expect("POST", kBlocks).body(R"({"blocks":3})").respond_json(201, kBlockQuote);
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "pool", "blocks", "purchase", "--blocks", "3", "--confirm"})).out);
    EXPECT_EQ(json["kind"], "poolBlocksPurchase");
    // Parsing and dumping the fixture removes differences in spacing, leaving members, values and
    // order to compare.
    EXPECT_EQ(json["outcome"]["result"].dump(), ordered_json::parse(kBlockQuote).dump());
    // As with the pool, a 200 with an otherwise good body is not accepted for a purchase.
    api.expect("POST", kBlocks).respond_json(200, kBlockQuote);
    EXPECT_EQ(run_harbrix(args(api, {"pool", "blocks", "purchase", "--blocks", "3", "--confirm"})).status, 2);
}

}  // namespace
}  // namespace pool_test
}  // namespace harbrix::testing
