#pragma once
// The operator's billing operations that several billing commands share: a company's priced
// month, its recorded refunds, and the preview of a list-price change.

#include "api/client/operation_names.hpp"
#include "model/billing/rates.hpp"
#include "model/billing/refunds.hpp"
#include "model/billing/runs.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The local period (such as "2026-11") is passed on as given. A month without a run answers
// 404, which this operation lists no body for.
using PlatformBillingRunShow =
    Operation<"platformBillingRun.show", Method::Get, "/platform/companies/{company}/billing/runs/{localPeriod}",
              Ok<api::BillingRunData, 200>, Errors<Message<401>, Message<403>>>;

// Every refund at once: the list carries no paging.
using PlatformBillingRefundIndex =
    Operation<"platformBillingRefund.index", Method::Get, "/platform/companies/{company}/billing/refunds",
              Ok<api::BillingRefundListData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using PlatformBillingPriceChangePreview =
    Operation<"platformBillingPriceChange.preview", Method::Post, "/platform/billing/price-changes/preview",
              Ok<api::BillingPriceChangeData, 200>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::ScheduleBillingPriceChangeRequest>>;

using BillingOperations =
    OperationList<PlatformBillingRunShow, PlatformBillingRefundIndex, PlatformBillingPriceChangePreview>;

}  // namespace harbrix::operations
