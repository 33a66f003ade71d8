#pragma once
// The small request bodies the billing commands build from their flags (the request files have
// records of their own beside their answers). Absent members are left out of a body.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/billing/customer_profile.hpp"
#include "model/billing/documents.hpp"

namespace harbrix::api {

// The month issuance starts, as typed once trimmed; the API judges its form.
struct ActivateBillingIssuerRequest {
    std::string firstIssuedMonth;
    friend bool operator==(const ActivateBillingIssuerRequest&, const ActivateBillingIssuerRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ActivateBillingIssuerRequest, (), (firstIssuedMonth))

// A partial update: a particular left absent stays as it is on the platform. The command fills
// only the six particulars it has flags for, and never clears one.
struct UpdateBillingProfileRequest {
    std::optional<std::string> addressLine1;
    std::optional<std::string> addressLine2;
    std::optional<std::string> addressLine3;
    std::optional<std::string> billingEmail;
    std::optional<std::string> city;
    std::optional<std::string> countryCode;
    std::optional<std::int64_t> dueDays;
    std::optional<std::string> legalName;
    std::optional<BillingPaymentTiming> paymentTiming;
    std::optional<std::string> postalCode;
    std::optional<std::string> region;
    std::optional<std::string> tradingName;
    std::optional<std::string> vatNumber;
    std::optional<BillingVendorStatus> vendorStatus;
    friend bool operator==(const UpdateBillingProfileRequest&, const UpdateBillingProfileRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateBillingProfileRequest, (),
                      (addressLine1, addressLine2, addressLine3, billingEmail, city, countryCode,
                       dueDays, legalName, paymentTiming, postalCode, region, tradingName,
                       vatNumber, vendorStatus))

// A VAT window: hundredths of a percent from an instant at offset zero.
struct StoreBillingTaxRateRequest {
    std::int64_t basisPoints = 0;
    json::DateTime effectiveFrom;
    std::string label;
    friend bool operator==(const StoreBillingTaxRateRequest&, const StoreBillingTaxRateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingTaxRateRequest, (), (basisPoints, effectiveFrom, label))

struct RedeemBillingDiscountCodeRequest {
    std::string code;
    friend bool operator==(const RedeemBillingDiscountCodeRequest&,
                           const RedeemBillingDiscountCodeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RedeemBillingDiscountCodeRequest, (), (code))

// The setup charge's approval is always sent, false included.
struct StoreBillingPaidActivationRequest {
    bool approveSetupCharge = false;
    std::string packageKey;
    friend bool operator==(const StoreBillingPaidActivationRequest&,
                           const StoreBillingPaidActivationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingPaidActivationRequest, (), (approveSetupCharge, packageKey))

// `correctionOf` names the run a correction replaces; a plain build leaves it out.
struct BuildBillingRunRequest {
    std::optional<json::Uuid> correctionOf;
    std::string localPeriod;
    friend bool operator==(const BuildBillingRunRequest&, const BuildBillingRunRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(BuildBillingRunRequest, (), (correctionOf, localPeriod))

// The recorded payment state of one invoice or of a whole company.
struct InvoicePaymentStateRequest {
    std::optional<std::string> note;
    BillingPaymentState state{};
    friend bool operator==(const InvoicePaymentStateRequest&, const InvoicePaymentStateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(InvoicePaymentStateRequest, (), (note, state))

// Without `amountCents` the whole available balance is applied.
struct ApplyBillingCreditRequest {
    std::optional<std::int64_t> amountCents;
    json::DateTime appliedAt;
    json::Uuid creditUuid;
    std::string reason;
    friend bool operator==(const ApplyBillingCreditRequest&, const ApplyBillingCreditRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ApplyBillingCreditRequest, (), (amountCents, appliedAt, creditUuid, reason))

struct ReverseBillingCreditRequest {
    std::string reason;
    json::DateTime reversedAt;
    friend bool operator==(const ReverseBillingCreditRequest&, const ReverseBillingCreditRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ReverseBillingCreditRequest, (), (reason, reversedAt))

}  // namespace harbrix::api
