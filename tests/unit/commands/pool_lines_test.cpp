// The texts of the capacity pool: its priced lines, the pool itself and its price.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clock/timestamp.hpp"
#include "commands/pool/pool_lines.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace pool_lines_test {
namespace {

TEST(PoolLines, BlockQuoteAndPoolLinePrices) {
    api::HostingNvmeBlockQuoteData quote;
    quote.blocks = 2;
    quote.currency = "ZAR";
    // Amounts are in cents, in the order including VAT, excluding VAT and the VAT itself: 11500 =
    // 10000 + 1500 prints as 115.00, 100.00 and 15.00.
    quote.monthly = {11500, 10000, 1500};
    quote.monthlyPeriod = "2027-01";
    EXPECT_EQ(render_nvme_block_quote_line(quote),
              "2 block(s) at ZAR 115.00 including VAT (ZAR 100.00 excluding, VAT ZAR 15.00) a month for 2027-01");

    api::HostingPoolLinePriceData line;
    line.quantity = 3;
    line.priceKey = "pool-unit";
    // These are totals for the whole line. With a quantity of 3, 345000 still prints as 3 450.00,
    // so nothing is multiplied here. Thousands are separated by a space.
    line.monthly = {345000, 300000, 45000};
    EXPECT_EQ(render_pool_line_price("units", line, "ZAR"),
              "  units: 3 \u00d7 pool-unit = ZAR 3 450.00 including VAT (ZAR 3 000.00 excluding, VAT ZAR 450.00)");
}

// Limits come before requests in this initialiser, the reverse of the printed order: at scale 1
// the text reads 1000m requested and 2000m limit, then 2048Mi and 4096Mi, then 10240Mi of storage.
// The last member is left without a value.
api::HostingBudgetData budget(std::int64_t scale) {
    return {2000 * scale, 1000 * scale, 4096 * scale, 2048 * scale, 10240 * scale, std::nullopt};
}

// Without monthly amounts the result still has a currency, a period and a unit count, which is the
// case of a quote with no stated price.
api::HostingPoolPriceData priced(std::optional<api::BillingAmountsData> monthly) {
    api::HostingPoolPriceData price;
    price.currency = "ZAR";
    price.monthly = monthly;
    price.period = "2027-01";
    price.units.quantity = 4;
    return price;
}

const std::string kNoPool =
    "No capacity pool is recorded for this company. Staff can use pool provision to assign unbilled capacity; "
    "clients use pool purchase for paid capacity. No pool does not establish whether billing is active.";
// Every text of an agreed pool in these tests starts with this sentence; the optional rows are
// appended to it.
const std::string kAgreed =
    "A pool of 4 unit(s) is recorded as an agreed capacity holding. An agreement alone does not activate billing.";

TEST(PoolText, NoPoolWhateverTheOtherMembersHold) {
    // Budgets and a price are filled in first, to show that they are not printed on their own: the
    // pool must be recorded and also have units. Each half of that condition is broken in turn and
    // gives the same text.
    api::HostingCompanyPoolData pool;
    pool.units = 4;
    pool.total = budget(1);
    pool.monthly = priced(api::BillingAmountsData{100, 87, 13});
    EXPECT_EQ(render_capacity_pool_text(pool), kNoPool);  // not recorded
    pool.recorded = true;
    pool.units.reset();
    EXPECT_EQ(render_capacity_pool_text(pool), kNoPool);  // recorded without units
}

TEST(PoolText, HoldingBudgetsPriceAndBoughtStorage) {
    // One pool is changed step by step, so each expectation depends on what the earlier steps left
    // set. Moving a block changes what it tests.
    api::HostingCompanyPoolData pool;
    pool.recorded = true;
    pool.units = 4;
    pool.agreed = true;
    EXPECT_EQ(render_capacity_pool_text(pool), kAgreed);
    pool.agreed = false;
    EXPECT_EQ(render_capacity_pool_text(pool),
              "A pool of 4 unit(s) is recorded, but not as an agreed holding: it records what the company already "
              "holds, so admission grants no slice from it.");

    pool.agreed = true;
    // The total is twice the remaining budget, so swapping the two rows would show: 2000m CPU
    // requested in one against 1000m in the other.
    pool.total = budget(2);
    pool.remaining = budget(1);
    pool.monthlyUnavailable = "no rate";
    // A purchase left at its defaults adds no row to the text.
    pool.purchasedStorage = api::HostingCompanyNvmeBlocksData{};
    EXPECT_EQ(render_capacity_pool_text(pool),
              kAgreed +
                  "\n  total: 2000m CPU requested, 4000m limit, 4096Mi memory requested, 8192Mi limit, 20480Mi storage"
                  "\n  remaining: 1000m CPU requested, 2000m limit, 2048Mi memory requested, 4096Mi limit, 10240Mi "
                  "storage"
                  "\n  monthly price unavailable: no rate");

    pool.total.reset();
    pool.remaining.reset();
    // monthlyUnavailable still holds "no rate" from the step before, yet its row disappears: once
    // a quote is present it takes precedence over the reason. Resetting the budgets removes their
    // rows too.
    pool.monthly = priced(std::nullopt);
    // The block count brings the storage row into the text. The size is a separate member that is
    // not set yet, so the row says 0Mi and nothing is worked out from the 3 blocks.
    pool.purchasedStorage->blocks = 3;
    EXPECT_EQ(render_capacity_pool_text(pool),
              kAgreed +
                  "\n  monthly price quote (not billing status): 4 unit(s) with no stated monthly price for 2027-01"
                  "\n  bought storage: 3 block(s), 0Mi added to the pool");
    pool.purchasedStorageMib = 30720;
    // Only the date part of the timestamp is shown, and without this value the "usable from"
    // phrase is left out.
    pool.purchasedStorage->usableFrom = "2025-03-01T09:30:00Z";
    pool.monthly = priced(api::BillingAmountsData{115000, 100000, 15000});
    EXPECT_EQ(render_capacity_pool_text(pool),
              kAgreed +
                  "\n  monthly price quote (not billing status): ZAR 1 150.00 including VAT (ZAR 1 000.00 excluding, "
                  "VAT ZAR 150.00) a month for 2027-01"
                  "\n  bought storage: 3 block(s), 30720Mi added to the pool, usable from 2025-03-01");
}

// A price key or reason from the API cannot start a row of its own on a terminal.
TEST(PoolText, AValuesLineBreakStaysInItsRowOnATerminal) {
    api::HostingCompanyPoolData pool;
    pool.recorded = true;
    pool.units = 4;
    pool.agreed = true;
    pool.monthlyUnavailable = "no rate\r\nFORGED row";
    // The terminal form shows the carriage return and line feed as visible escapes, so the reason
    // stays in one row.
    EXPECT_EQ(testing::on_terminal(render_capacity_pool_text(pool)),
              kAgreed + "\n  monthly price unavailable: no rate\\r\\nFORGED row");
    // The same text sent to a pipe keeps both characters unchanged, so a program reading it gets
    // the exact value.
    EXPECT_EQ(testing::piped(render_capacity_pool_text(pool)),
              kAgreed + "\n  monthly price unavailable: no rate\r\nFORGED row");
}

TEST(PoolText, DatePartCutsOnlyOnACharacterBoundary) {
    const struct {
        std::string text;
        std::string date;
    } cases[] = {
        {"2025-03-01T09:30:00Z", "2025-03-01"},
        {"2025-03-01", "2025-03-01"},
        {"soon", "soon"},
        {"2025-03-0élater", "2025-03-0élater"},  // the tenth byte starts a two-byte character
        {"2025-03-éXlater", "2025-03-é"},
    };
    // The date is the first ten bytes. In "2025-03-éXlater" the accented letter fills bytes nine
    // and ten, so the cut falls after it. Where it starts at byte ten the cut would split it, and
    // the whole text is returned. Text shorter than ten bytes also comes back whole.
    for (const auto& c : cases) EXPECT_EQ(date_part_of_timestamp(c.text), c.date) << c.text;
}

}  // namespace
}  // namespace pool_lines_test
}  // namespace harbrix
