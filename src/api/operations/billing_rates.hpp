#pragma once
// The operator's writes on the list prices: opening and ending a price window, and scheduling or
// cancelling a list-price change (its preview sits with the other billing reads). All are
// platform-wide: a company, when one is named, travels in the body.

#include "api/client/operation_names.hpp"
#include "model/billing/rate_requests.hpp"
#include "model/billing/rates.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using PlatformBillingRateStore =
    Operation<"platformBillingRate.store", Method::Post, "/platform/billing/rates", Ok<api::BillingRateData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::StoreBillingRateRequest>>;

using PlatformBillingRateEnd =
    Operation<"platformBillingRate.end", Method::Post, "/platform/billing/rates/{rateUuid}/end",
              Ok<api::BillingRateData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::EndBillingRateRequest>>;

using PlatformBillingPriceChangeStore =
    Operation<"platformBillingPriceChange.store", Method::Post, "/platform/billing/price-changes",
              Ok<api::BillingPriceChangeData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::ScheduleBillingPriceChangeRequest>>;

// The answer is the price window that is in force again.
using PlatformBillingPriceChangeDestroy =
    Operation<"platformBillingPriceChange.destroy", Method::Delete, "/platform/billing/price-changes/{rateUuid}",
              Ok<api::BillingRateData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>>;

using BillingRateOperations = OperationList<PlatformBillingRateStore, PlatformBillingRateEnd,
                                            PlatformBillingPriceChangeStore, PlatformBillingPriceChangeDestroy>;

}  // namespace harbrix::operations
