#pragma once
// The platform's published list prices, readable by any account. Amounts are whole cents in the
// list's one currency; products and bases are the API's own words, kept as text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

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

}  // namespace harbrix::api
