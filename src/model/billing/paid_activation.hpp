#pragma once
// The answer of a paid activation: the environment's free period is closed and billing starts at
// the recorded price, with the once-only setup charge approved with it, if one was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/hosting/purchase_period.hpp"

namespace harbrix::api {

// `productCode` is the charge's product code as the API wrote it; the instants and the supply
// day are shown as sent.
struct BillingPaidActivationSetupChargeData {
    std::string approvedAt;
    std::int64_t netCents = 0;
    std::string productCode;
    std::optional<std::string> rateUuid;
    std::string suppliedOn;
    std::string uuid;
    friend bool operator==(const BillingPaidActivationSetupChargeData&,
                           const BillingPaidActivationSetupChargeData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaidActivationSetupChargeData, (),
                      (approvedAt, netCents, productCode, rateUuid, suppliedOn, uuid))

// `period` is the environment's purchase period after the activation.
struct BillingPaidActivationResultData {
    HostingPurchasePeriodData period;
    std::optional<BillingPaidActivationSetupChargeData> setupCharge;
    friend bool operator==(const BillingPaidActivationResultData&,
                           const BillingPaidActivationResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaidActivationResultData, (), (period, setupCharge))

}  // namespace harbrix::api
