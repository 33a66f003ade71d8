/*
 * Checks the JSON records for a company's capacity pool, its price and its extra NVMe storage
 * blocks. Full documents go through a round trip first, then small bodies show what a record holds
 * when optional members are absent, null or given in array form. The table at the end pairs bad
 * bodies with their exact error texts and includes one good array as a contrast. Amounts are whole
 * cents and sizes are integers, so fractional numbers are refused throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/hosting/pool.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_pool_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The sample figures agree with one another, which helps when editing them: allocated plus
// remaining gives total (6000 + 2000 = 8000 millicores), and the two price lines add up to the
// monthly net (10000 + 2000 = 12000 cents). Two blocks of 107374182400 bytes make 214748364800
// bytes, the same as 204800 MiB. The reader does not enforce such sums: amounts of [1,1,1] are
// accepted in the table below.
TEST(CapacityPoolRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingCompanyPoolData>(R"({
        "agreed": true,
        "allocated": {"cpuLimitMillicores": 6000, "cpuRequestMillicores": 3000, "memoryLimitMib": 12288,
                      "memoryRequestMib": 6144, "storageLimitMib": 61440, "toolsCpuLimitMillicores": 500},
        "monthly": {
            "currency": "EUR",
            "monthly": {"grossCents": 14520, "netCents": 12000, "vatCents": 2520},
            "nvmeBlocks": {"monthly": {"grossCents": 2420, "netCents": 2000, "vatCents": 420},
                           "priceKey": "nvme-block-100", "priceSource": "default_rate", "quantity": 2},
            "nvmeUnavailable": null,
            "period": "month",
            "units": {"monthly": {"grossCents": 12100, "netCents": 10000, "vatCents": 2100},
                      "priceKey": "pool-unit", "priceSource": "company_rate", "quantity": 4}
        },
        "monthlyUnavailable": null,
        "objectStorageAllocatedMib": 10240,
        "purchasedStorage": {"blocks": 2, "capacityBytes": 214748364800, "recorded": true,
                             "usableFrom": "2026-11-01T00:00:00Z"},
        "purchasedStorageMib": 204800,
        "recorded": true,
        "remaining": {"cpuLimitMillicores": 2000, "cpuRequestMillicores": 1000, "memoryLimitMib": 4096,
                      "memoryRequestMib": 2048, "storageLimitMib": 20480, "toolsCpuLimitMillicores": null},
        "total": {"cpuLimitMillicores": 8000, "cpuRequestMillicores": 4000, "memoryLimitMib": 16384,
                  "memoryRequestMib": 8192, "storageLimitMib": 81920, "toolsCpuLimitMillicores": null},
        "units": 4
    })");
    // Here the holding has a null usableFrom, the counterpart to the dated one above, and the
    // price source is another of the four variants.
    expect_reads_and_writes_back<HostingNvmeBlocksData>(R"({
        "current": {"blocks": 2, "capacityBytes": 214748364800, "currency": "EUR",
                    "monthly": {"grossCents": 2420, "netCents": 2000, "vatCents": 420},
                    "monthlyPeriod": "2026-12", "priceKey": "nvme-block-100",
                    "priceSource": "free_allowance"},
        "holding": {"blocks": 2, "capacityBytes": 214748364800, "recorded": true, "usableFrom": null},
        "unavailable": null
    })");

    // A company with no pool yet: everything but the two flags is empty.
    auto bare = json::parse_json_body<api::HostingCompanyPoolData>(R"({"agreed":false,"recorded":false})");
    ASSERT_TRUE(bare) << bare.failure().message;
    // The comparison is with a default-constructed record, so it also fixes the defaults: both
    // flags false and the rest empty. Giving any member another default would make this fail.
    EXPECT_EQ(*bare, HostingCompanyPoolData{});

    auto none = json::parse_json_body<api::HostingNvmeBlocksData>(R"({"current":null,"holding":{"recorded":false}})");
    ASSERT_TRUE(none) << none.failure().message;
    // The negation covers the whole group, so the check fails as soon as one of the four optionals
    // holds a value. Three of them are absent from the body and current is an explicit null; both
    // come out empty.
    EXPECT_FALSE(none->current || none->unavailable || none->holding.blocks || none->holding.capacityBytes);

    // A quote without an exact total still prices its units line; a negative amount is kept.
    auto quote = json::parse_json_body<api::HostingPoolPriceData>(
        R"({"currency":"EUR","period":"month","units":[[-100,-90,-10],"pool-unit",{"protected_rate":null},3]})");
    ASSERT_TRUE(quote) << quote.failure().message;
    // The quote's own monthly total is the optional one. The monthly amounts inside a line are
    // required, and a null there is refused in the table.
    EXPECT_FALSE(quote->monthly);
    // Array members are matched by position: gross, net, then VAT, so the first number, -100, is
    // the gross amount.
    EXPECT_EQ(quote->units.monthly.grossCents, -100);
    // The body gives this variant as a map with a null value, which reads the same as the plain
    // string.
    EXPECT_EQ(quote->units.priceSource, PriceSource::protected_rate);

    auto purchase = json::parse_json_body<api::HostingNvmeBlockQuoteData>(
        R"([1,107374182400,"EUR",{"grossCents":1210,"netCents":1000,"vatCents":210},"month","nvme-block-100","default_rate"])");
    ASSERT_TRUE(purchase) << purchase.failure().message;
    // The size of one block does not fit in 32 bits, so this would fail if the member were
    // narrowed.
    EXPECT_EQ(purchase->capacityBytes, 107374182400);

    // A null count leaves blocks empty instead of turning it into zero, which keeps "not known"
    // apart from "none".
    auto holding = json::parse_json_body<api::HostingCompanyNvmeBlocksData>(R"({"blocks":null,"recorded":false})");
    ASSERT_TRUE(holding) << holding.failure().message;
    EXPECT_FALSE(holding->blocks);
}

// Whether a number counts as an integer depends on how it is written, not on its value: 12.0 and
// 1e2 are whole but are refused as floating point, the latter shown as 100.0. Optional members
// accept null, so {"current":null} gets past current and fails on the missing holding, whereas
// {"holding":null} fails on the null itself.
const FailureCase failures[] = {
    {R"({"recorded":true})", read_outcome<HostingCompanyPoolData>, "missing field `agreed`"},
    {R"({"agreed":true,"recorded":true,"units":"4"})", read_outcome<HostingCompanyPoolData>, "invalid type: string \"4\", expected i64"},
    {R"({"agreed":true,"recorded":true,"total":[1,1,1,1,1]})", read_outcome<HostingCompanyPoolData>, "invalid length 5, expected struct HostingBudgetData with 6 elements"},
    {R"({"current":null})", read_outcome<HostingNvmeBlocksData>, "missing field `holding`"},
    {R"({"holding":null})", read_outcome<HostingNvmeBlocksData>, "invalid type: null, expected struct HostingCompanyNvmeBlocksData"},
    {R"({"currency":"EUR","period":"month","units":null})", read_outcome<HostingPoolPriceData>, "invalid type: null, expected struct HostingPoolLinePriceData"},
    {R"({"monthly":null,"priceKey":"k","priceSource":"default_rate","quantity":1})", read_outcome<HostingPoolLinePriceData>, "invalid type: null, expected struct BillingAmountsData"},
    {R"({"monthly":[1,1,1],"priceKey":"k","priceSource":"list_rate","quantity":1})", read_outcome<HostingPoolLinePriceData>, "unknown variant `list_rate`, expected one of `company_rate`, `default_rate`, `protected_rate`, `free_allowance`"},
    {R"({"monthly":[1,1,1],"priceKey":"k","priceSource":"default_rate","quantity":1.5})", read_outcome<HostingPoolLinePriceData>, "invalid type: floating point `1.5`, expected i64"},
    {R"({"monthly":[1,1,1],"priceKey":"k","priceSource":"default_rate","quantity":1e2})", read_outcome<HostingPoolLinePriceData>, "invalid type: floating point `100.0`, expected i64"},
    {R"([[1,1,1],"k","default_rate",2])", read_outcome<HostingPoolLinePriceData>, "ok"},
    {R"([[1,1,1],"k","default_rate"])", read_outcome<HostingPoolLinePriceData>, "invalid length 3, expected struct HostingPoolLinePriceData with 4 elements"},
    {R"({"grossCents":9223372036854775808,"netCents":0,"vatCents":0})", read_outcome<BillingAmountsData>, "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"grossCents":12.0,"netCents":0,"vatCents":0})", read_outcome<BillingAmountsData>, "invalid type: floating point `12.0`, expected i64"},
    {R"({"blocks":1.5,"recorded":true})", read_outcome<HostingCompanyNvmeBlocksData>, "invalid type: floating point `1.5`, expected i64"},
    {R"({"blocks":1,"capacityBytes":1,"currency":"EUR","monthly":[1,1,1],"monthlyPeriod":"m","priceKey":"k"})", read_outcome<HostingNvmeBlockQuoteData>, "missing field `priceSource`"},
    {R"({"blocks":1,"capacityBytes":1,"currency":"EUR","monthly":null,"monthlyPeriod":"m","priceKey":"k","priceSource":"default_rate"})", read_outcome<HostingNvmeBlockQuoteData>, "invalid type: null, expected struct BillingAmountsData"},
};

// Compares the complete message for each row, so a changed wording or variant order in the reader
// shows up here.
TEST(CapacityPoolRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace hosting_pool_test
}  // namespace
}  // namespace harbrix
