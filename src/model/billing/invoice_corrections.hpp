#pragma once
// The one-member bodies of the operator's corrections to an issued document: each carries only
// the reason the platform records with the change (on the credit note, against the gap a void
// leaves, with a re-render or a write-off).

#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// Sent exactly as typed: the re-render verb leaves the reason untouched.
struct ReRenderBillingInvoiceRequest {
    std::string reason;
    friend bool operator==(const ReRenderBillingInvoiceRequest&, const ReRenderBillingInvoiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ReRenderBillingInvoiceRequest, (), (reason))

struct VoidBillingInvoiceRequest {
    std::string reason;
    friend bool operator==(const VoidBillingInvoiceRequest&, const VoidBillingInvoiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(VoidBillingInvoiceRequest, (), (reason))

// Printed on the credit note.
struct CreditBillingInvoiceRequest {
    std::string reason;
    friend bool operator==(const CreditBillingInvoiceRequest&, const CreditBillingInvoiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreditBillingInvoiceRequest, (), (reason))

// Recorded for ever: a write-off cannot be undone.
struct WriteOffBillingInvoiceRequest {
    std::string reason;
    friend bool operator==(const WriteOffBillingInvoiceRequest&, const WriteOffBillingInvoiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(WriteOffBillingInvoiceRequest, (), (reason))

}  // namespace harbrix::api
