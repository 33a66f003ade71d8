#pragma once
// Invoices as the lists give them, page by page: identity, dates, totals and states, without
// the printed parts of the document (parties, lines, bank details), which a listed invoice
// skips whatever it carries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/documents.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

struct BillingInvoiceSummaryData {
    std::optional<std::string> companySlug;
    std::string currency;
    BillingDeliveryState deliveryState{};
    std::string dueDate;
    std::int64_t grossCents = 0;
    std::string invoiceDate;
    bool isFullTaxInvoice = false;
    std::optional<std::string> issuedAt;
    std::int64_t netCents = 0;
    std::string number;
    BillingPaymentState paymentState{};
    BillingPaymentStateSource paymentStateSource{};
    BillingDocumentState state{};
    std::string uuid;
    std::int64_t vatCents = 0;
    std::optional<std::string> voidReason;
    std::optional<std::string> voidedAt;
    friend bool operator==(const BillingInvoiceSummaryData&, const BillingInvoiceSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingInvoiceSummaryData, (),
                      (companySlug, currency, deliveryState, dueDate, grossCents, invoiceDate,
                       isFullTaxInvoice, issuedAt, netCents, number, paymentState,
                       paymentStateSource, state, uuid, vatCents, voidReason, voidedAt))

struct BillingInvoicePageData {
    std::vector<BillingInvoiceSummaryData> items;
    PageMetaData meta;
    friend bool operator==(const BillingInvoicePageData&, const BillingInvoicePageData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingInvoicePageData, (), (items, meta))

}  // namespace harbrix::api
