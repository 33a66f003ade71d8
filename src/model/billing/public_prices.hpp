#pragma once
// The platform's published list prices, readable by any account, and the prices one company
// pays beside them. Amounts are whole cents in the list's one currency. In the published list,
// products and bases are the API's own words, kept as text; the company list names its
// products by their codes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/words.hpp"
#include "model/shared/prices.hpp"

namespace harbrix::api {

// A change already scheduled for one price.
struct PublicPriceChangeData {
    std::string effectiveFrom;
    std::string effectiveOn;
    std::int64_t grossCents = 0;
    std::int64_t netCents = 0;
    std::int64_t vatCents = 0;
    friend bool operator==(const PublicPriceChangeData&, const PublicPriceChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(PublicPriceChangeData, (), (effectiveFrom, effectiveOn, grossCents, netCents, vatCents))

struct PublicPriceData {
    std::string amountBasis;
    std::string effectiveFrom;
    std::int64_t grossCents = 0;
    std::int64_t netCents = 0;
    std::optional<PublicPriceChangeData> next;
    std::string priceKey;
    std::string product;
    std::int64_t vatCents = 0;
    friend bool operator==(const PublicPriceData&, const PublicPriceData&) = default;
};
BOOST_DESCRIBE_STRUCT(PublicPriceData, (),
                      (amountBasis, effectiveFrom, grossCents, netCents, next, priceKey, product, vatCents))

struct PublicPriceListData {
    std::string currency;
    std::vector<PublicPriceData> items;
    std::string quotedAt;
    std::optional<std::int64_t> vatBasisPoints;
    friend bool operator==(const PublicPriceListData&, const PublicPriceListData&) = default;
};
BOOST_DESCRIBE_STRUCT(PublicPriceListData, (), (currency, items, quotedAt, vatBasisPoints))

// One product and package: the list price, the company's own and where its own comes from.
struct BillingCompanyPriceData {
    BillingAmountsData listPrice;
    std::string name;
    std::string packageKey;
    PriceSource priceSource{};
    BillingProductCode product{};
    BillingAmountsData yourPrice;
    friend bool operator==(const BillingCompanyPriceData&, const BillingCompanyPriceData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCompanyPriceData, (),
                      (listPrice, name, packageKey, priceSource, product, yourPrice))

struct BillingCompanyPriceListData {
    std::string currency;
    std::vector<BillingCompanyPriceData> items;
    std::string quotedAt;
    friend bool operator==(const BillingCompanyPriceListData&,
                           const BillingCompanyPriceListData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCompanyPriceListData, (), (currency, items, quotedAt))

}  // namespace harbrix::api
