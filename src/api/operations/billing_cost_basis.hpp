#pragma once
// The operator's cost records of the billing area: cost windows, their assessment, the decisions
// to sell below the floor, and the read of one export pack. All are platform-wide: none names a
// company.

#include "api/client/operation_names.hpp"
#include "model/billing/cost_basis.hpp"
#include "model/billing/cost_basis_requests.hpp"
#include "model/billing/exports.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// Every window at once, newest first: the list carries no paging.
using PlatformBillingCostBasisIndex =
    Operation<"platformBillingCostBasis.index", Method::Get, "/platform/billing/cost-bases",
              Ok<api::BillingProductCostBasisCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingCostBasisStore =
    Operation<"platformBillingCostBasis.store", Method::Post, "/platform/billing/cost-bases",
              Ok<api::BillingProductCostBasisData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::RecordBillingCostBasisRequest>>;

using PlatformBillingCostBasisEnd =
    Operation<"platformBillingCostBasis.end", Method::Post, "/platform/billing/cost-bases/{costBasisUuid}/end",
              Ok<api::BillingProductCostBasisData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::EndBillingCostBasisRequest>>;

using PlatformBillingCostBasisAssessment =
    Operation<"platformBillingCostBasis.assessment", Method::Get, "/platform/billing/cost-assessment",
              Ok<api::BillingProductCostAssessmentData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Query<"product", "packageKey", "amountCents">>;

using PlatformBillingCostFloorExceptionIndex =
    Operation<"platformBillingCostFloorException.index", Method::Get, "/platform/billing/cost-floor-exceptions",
              Ok<api::BillingCostFloorExceptionCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingCostFloorExceptionStore =
    Operation<"platformBillingCostFloorException.store", Method::Post, "/platform/billing/cost-floor-exceptions",
              Ok<api::BillingCostFloorExceptionData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::RecordBillingCostFloorExceptionRequest>>;

using PlatformBillingExportShow =
    Operation<"platformBillingExport.show", Method::Get, "/platform/billing/exports/{exportUuid}",
              Ok<api::BillingExportData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using BillingCostBasisOperations =
    OperationList<PlatformBillingCostBasisIndex, PlatformBillingCostBasisStore, PlatformBillingCostBasisEnd,
                  PlatformBillingCostBasisAssessment, PlatformBillingCostFloorExceptionIndex,
                  PlatformBillingCostFloorExceptionStore, PlatformBillingExportShow>;

}  // namespace harbrix::operations
