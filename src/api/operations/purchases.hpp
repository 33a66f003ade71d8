#pragma once
// The purchase periods of a company's hosting within a time window, paged by cursor.

#include "api/client/operation_names.hpp"
#include "model/hosting/purchase_period.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The window is the API's to judge: `from` and `to` pass through unchanged. The operation also
// takes a `company` query member, which the company path already says.
using HostingPurchasesIndex =
    Operation<"hosting.purchases.index", Method::Get, "/c/{company}/hosting/purchases",
              Ok<api::HostingPurchasePeriodPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"from", "to", "limit", "cursor">>;

using PurchaseOperations = OperationList<HostingPurchasesIndex>;

}  // namespace harbrix::operations
