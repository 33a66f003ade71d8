#pragma once
// The two invoice bodies the program reads back before sending: a one-off invoice of described
// sundries, from the operator's file, and the request that issues an invoice from a run's
// revision, which the invoice commands assemble as a JSON value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class BillingOneOffUnitLabel : std::uint8_t { hours, items };
constexpr auto wire_words(BillingOneOffUnitLabel) { return json::words("hours", "items"); }

// Prices include VAT. The line comes to `quantity` times `unitGrossCents` less the once-only
// `discountCents`.
struct StoreBillingOneOffInvoiceRequestLinesItem {
    std::string description;
    std::optional<std::int64_t> discountCents;
    std::int64_t quantity = 0;
    std::int64_t unitGrossCents = 0;
    std::optional<BillingOneOffUnitLabel> unitLabel;
    friend bool operator==(const StoreBillingOneOffInvoiceRequestLinesItem&,
                           const StoreBillingOneOffInvoiceRequestLinesItem&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingOneOffInvoiceRequestLinesItem, (),
                      (description, discountCents, quantity, unitGrossCents, unitLabel))

// The issuing key makes a repeated request answer the same invoice; it must be a UUID and is
// sent in its lower-case hyphenated form, whatever form the file wrote.
struct StoreBillingOneOffInvoiceRequest {
    json::Uuid issuingRequestKey;
    std::vector<StoreBillingOneOffInvoiceRequestLinesItem> lines;
    friend bool operator==(const StoreBillingOneOffInvoiceRequest&,
                           const StoreBillingOneOffInvoiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingOneOffInvoiceRequest, (), (issuingRequestKey, lines))

// `run` is the run the invoice is issued from; for a replacement, the correction run.
struct IssueBillingInvoiceRequest {
    std::optional<std::string> issuingRequestKey;
    std::int64_t revision = 0;
    std::optional<json::Uuid> run;
    friend bool operator==(const IssueBillingInvoiceRequest&, const IssueBillingInvoiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(IssueBillingInvoiceRequest, (), (issuingRequestKey, revision, run))

// The request file's bytes.
Result<StoreBillingOneOffInvoiceRequest> parse_store_billing_one_off_invoice_request(std::string_view text);

Result<IssueBillingInvoiceRequest> read_issue_billing_invoice_request_from_value(const json::Json& value);

}  // namespace harbrix::api
