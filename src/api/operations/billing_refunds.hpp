#pragma once
// The return operations beside the company's list of returns: the client's request, the
// provider's view of the original payment, and the operator's four recorded outcomes.

#include "api/client/operation_names.hpp"
#include "model/billing/collection_requests.hpp"
#include "model/billing/refunds.hpp"

namespace harbrix::operations {

// One request may record several returns, one per receipt it draws on; a retry under the same
// request key answers 200 with the returns already recorded.
using CompanyBillingRefundStore =
    Operation<"companyBillingRefund.store", Method::Post, "/c/{company}/billing/refunds",
              Ok<api::BillingRefundListData, 200, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreBillingRefundRequest>>;

using PlatformBillingRefundProviderStatus =
    Operation<"platformBillingRefund.providerStatus", Method::Get,
              "/platform/companies/{company}/billing/refunds/{refundUuid}/provider-status",
              Ok<api::BillingRefundProviderStatusData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using PlatformBillingRefundSubmit =
    Operation<"platformBillingRefund.submit", Method::Post,
              "/platform/companies/{company}/billing/refunds/{refundUuid}/submit", Ok<api::BillingRefundData, 200>,
              Errors<Message<401>, Message<403>, Message<404>>>;

using PlatformBillingRefundSettle =
    Operation<"platformBillingRefund.settle", Method::Post,
              "/platform/companies/{company}/billing/refunds/{refundUuid}/settle", Ok<api::BillingRefundData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::SettleBillingRefundRequest>>;

using PlatformBillingRefundFail =
    Operation<"platformBillingRefund.fail", Method::Post,
              "/platform/companies/{company}/billing/refunds/{refundUuid}/fail", Ok<api::BillingRefundData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::BillingRefundNoteRequest>>;

using PlatformBillingRefundMarkUnknown =
    Operation<"platformBillingRefund.markUnknown", Method::Post,
              "/platform/companies/{company}/billing/refunds/{refundUuid}/unknown", Ok<api::BillingRefundData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::BillingRefundNoteRequest>>;

using BillingRefundOperations =
    OperationList<CompanyBillingRefundStore, PlatformBillingRefundProviderStatus, PlatformBillingRefundSubmit,
                  PlatformBillingRefundSettle, PlatformBillingRefundFail, PlatformBillingRefundMarkUnknown>;

}  // namespace harbrix::operations
