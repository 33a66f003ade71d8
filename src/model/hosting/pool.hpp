#pragma once
// A company's capacity pool, the NVMe blocks it holds, and the platform's price quotes for
// both. Money is in whole cents of the currency the quote names; periods and times are the
// API's text, not parsed as dates.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/hosting/resources.hpp"
#include "json/record.hpp"
#include "model/shared/prices.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// One priced line of a pool quote: the pool units, or the NVMe blocks.
struct HostingPoolLinePriceData {
    BillingAmountsData monthly;  // for a full billing month
    std::string priceKey;
    PriceSource priceSource = PriceSource::default_rate;
    std::int64_t quantity = 0;
    friend bool operator==(const HostingPoolLinePriceData&, const HostingPoolLinePriceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPoolLinePriceData, (), (monthly, priceKey, priceSource, quantity))

struct HostingPoolPriceData {
    std::string currency;
    std::optional<BillingAmountsData> monthly;  // empty when the quote states no exact total
    std::optional<HostingPoolLinePriceData> nvmeBlocks;
    std::optional<std::string> nvmeUnavailable;  // why the blocks are not priced
    std::string period;
    HostingPoolLinePriceData units;
    friend bool operator==(const HostingPoolPriceData&, const HostingPoolPriceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPoolPriceData, (),
                      (currency, monthly, nvmeBlocks, nvmeUnavailable, period, units))

// The blocks recorded for a company; `recorded` false means it holds none.
struct HostingCompanyNvmeBlocksData {
    std::optional<std::int64_t> blocks;
    std::optional<std::int64_t> capacityBytes;
    bool recorded = false;
    std::optional<std::string> usableFrom;
    friend bool operator==(const HostingCompanyNvmeBlocksData&,
                           const HostingCompanyNvmeBlocksData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCompanyNvmeBlocksData, (), (blocks, capacityBytes, recorded, usableFrom))

// The price of a number of blocks for a full billing month; also the answer of a purchase.
struct HostingNvmeBlockQuoteData {
    std::int64_t blocks = 0;
    std::int64_t capacityBytes = 0;
    std::string currency;
    BillingAmountsData monthly;
    std::string monthlyPeriod;
    std::string priceKey;
    PriceSource priceSource = PriceSource::default_rate;
    friend bool operator==(const HostingNvmeBlockQuoteData&, const HostingNvmeBlockQuoteData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingNvmeBlockQuoteData, (),
                      (blocks, capacityBytes, currency, monthly, monthlyPeriod, priceKey, priceSource))

struct HostingNvmeBlocksData {
    std::optional<HostingNvmeBlockQuoteData> current;  // the holding's monthly price
    HostingCompanyNvmeBlocksData holding;
    std::optional<std::string> unavailable;  // why the holding's price cannot be stated
    friend bool operator==(const HostingNvmeBlocksData&, const HostingNvmeBlocksData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingNvmeBlocksData, (), (current, holding, unavailable))

// `agreed` false: the record only states what the company already holds, no agreed holding.
// `monthly` is a quote, not a billing status.
struct HostingCompanyPoolData {
    bool agreed = false;
    std::optional<HostingBudgetData> allocated;
    std::optional<HostingPoolPriceData> monthly;
    std::optional<std::string> monthlyUnavailable;
    std::optional<std::int64_t> objectStorageAllocatedMib;
    std::optional<HostingCompanyNvmeBlocksData> purchasedStorage;
    std::optional<std::int64_t> purchasedStorageMib;
    bool recorded = false;
    std::optional<HostingBudgetData> remaining;
    std::optional<HostingBudgetData> total;
    std::optional<std::int64_t> units;
    friend bool operator==(const HostingCompanyPoolData&, const HostingCompanyPoolData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCompanyPoolData, (),
                      (agreed, allocated, monthly, monthlyUnavailable, objectStorageAllocatedMib,
                       purchasedStorage, purchasedStorageMib, recorded, remaining, total, units))

// The body of the pool writes: the units to buy, or the company's total after the change.
struct PoolUnitQuantityRequest {
    std::int64_t unitQuantity = 0;
    friend bool operator==(const PoolUnitQuantityRequest&, const PoolUnitQuantityRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PoolUnitQuantityRequest, (), (unitQuantity))

// The body of a block purchase: the total to hold afterwards.
struct NvmeBlocksPurchaseRequest {
    std::int64_t blocks = 0;
    friend bool operator==(const NvmeBlocksPurchaseRequest&, const NvmeBlocksPurchaseRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(NvmeBlocksPurchaseRequest, (), (blocks))

}  // namespace harbrix::api
