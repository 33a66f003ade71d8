#pragma once
// A billed company's profile: the particulars its invoices print, its payment terms, its vendor
// status and what still stops a full tax invoice; and the amount an operator abandoned on one
// invoice, with the reason kept for good.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class BillingVendorStatus : std::uint8_t { unknown, not_registered, registered };
constexpr auto wire_words(BillingVendorStatus) {
    return json::words("unknown", "not_registered", "registered");
}

enum class BillingPaymentTiming : std::uint8_t { pre_pay, post_pay };
constexpr auto wire_words(BillingPaymentTiming) { return json::words("pre_pay", "post_pay"); }

// One particular that still stops a full tax invoice, with the sentence that explains it.
struct BillingIssueEligibilityGapData {
    std::string message;
    std::string particular;
    friend bool operator==(const BillingIssueEligibilityGapData&,
                           const BillingIssueEligibilityGapData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingIssueEligibilityGapData, (), (message, particular))

// `exists` is false while no profile is recorded; `fullInvoiceGaps` is empty once a full tax
// invoice can be issued. `dueDays` counts days after issue.
struct BillingCustomerProfileData {
    std::optional<std::string> addressLine1;
    std::optional<std::string> addressLine2;
    std::optional<std::string> addressLine3;
    std::optional<std::string> billingEmail;
    std::optional<std::string> city;
    std::optional<std::string> countryCode;
    std::optional<std::int64_t> dueDays;
    bool exists = false;
    std::vector<BillingIssueEligibilityGapData> fullInvoiceGaps;
    std::optional<std::string> legalName;
    BillingPaymentTiming paymentTiming{};
    std::optional<std::string> postalCode;
    std::optional<std::string> region;
    std::optional<std::string> tradingName;
    std::optional<std::string> vatNumber;
    BillingVendorStatus vendorStatus{};
    friend bool operator==(const BillingCustomerProfileData&, const BillingCustomerProfileData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCustomerProfileData, (),
                      (addressLine1, addressLine2, addressLine3, billingEmail, city, countryCode,
                       dueDays, exists, fullInvoiceGaps, legalName, paymentTiming, postalCode,
                       region, tradingName, vatNumber, vendorStatus))

// `occurredAt` is shown as the API sent it.
struct BillingInvoiceWriteOffData {
    std::string actorName;
    std::int64_t amountCents = 0;
    std::string currency;
    std::string invoiceNumber;
    std::string invoiceUuid;
    std::string occurredAt;
    std::string reason;
    friend bool operator==(const BillingInvoiceWriteOffData&, const BillingInvoiceWriteOffData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingInvoiceWriteOffData, (),
                      (actorName, amountCents, currency, invoiceNumber, invoiceUuid, occurredAt,
                       reason))

}  // namespace harbrix::api
