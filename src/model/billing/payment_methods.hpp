#pragma once
// Collecting a company's money through the payment provider: its collection method, the
// platform's readiness to collect, the answer of a method setup, a hosted checkout for one
// invoice, and the invoices that marking a company unpaid would touch. The instants of a method
// are shown as the API sent them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/ledger.hpp"

namespace harbrix::api {

enum class BillingPaymentMethodState : std::uint8_t { pending, active, revoked, failed };
constexpr auto wire_words(BillingPaymentMethodState) {
    return json::words("pending", "active", "revoked", "failed");
}

// A method stays pending until the provider confirms it; a revoked one takes no further charge.
struct BillingPaymentMethodData {
    std::optional<std::string> activatedAt;
    std::optional<std::string> consentAt;
    std::optional<std::string> consentEffectiveFrom;
    std::optional<std::string> consentTermsVersion;
    std::string environment;
    std::optional<std::string> failureReason;
    bool isChargeable = false;
    std::string provider;
    std::optional<std::string> replacedByUuid;
    std::optional<std::string> revokeReason;
    std::optional<std::string> revokedAt;
    BillingPaymentMethodState state{};
    std::string uuid;
    friend bool operator==(const BillingPaymentMethodData&, const BillingPaymentMethodData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaymentMethodData, (),
                      (activatedAt, consentAt, consentEffectiveFrom, consentTermsVersion,
                       environment, failureReason, isChargeable, provider, replacedByUuid,
                       revokeReason, revokedAt, state, uuid))

// `missing` names what still stands between the platform and collecting.
struct BillingCollectionStatusData {
    bool enabled = false;
    std::string environment;
    std::vector<std::string> missing;
    std::string provider;
    bool ready = false;
    std::string termsVersion;
    friend bool operator==(const BillingCollectionStatusData&, const BillingCollectionStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCollectionStatusData, (),
                      (enabled, environment, missing, provider, ready, termsVersion))

// `action` is the provider's signed form that completes the setup in the browser, kept whole as
// the API sent it (null included).
struct BillingPaymentMethodSetupData {
    json::Json action;
    BillingPaymentMethodData method;
    friend bool operator==(const BillingPaymentMethodSetupData&, const BillingPaymentMethodSetupData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaymentMethodSetupData, (), (action, method))

// `action` is what the browser opens to pay, kept whole as the API sent it.
struct BillingManualCheckoutData {
    json::Json action;
    std::int64_t amountCents = 0;
    std::string attemptUuid;
    std::string currency;
    friend bool operator==(const BillingManualCheckoutData&, const BillingManualCheckoutData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingManualCheckoutData, (), (action, amountCents, attemptUuid, currency))

// The count and total come from the API; nothing checks them against the list.
struct BillingPaymentSelectionData {
    std::string companySlug;
    std::string currency;
    std::int64_t grossCents = 0;
    std::int64_t invoiceCount = 0;
    std::vector<BillingPaymentStateData> invoices;
    friend bool operator==(const BillingPaymentSelectionData&, const BillingPaymentSelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPaymentSelectionData, (),
                      (companySlug, currency, grossCents, invoiceCount, invoices))

}  // namespace harbrix::api
