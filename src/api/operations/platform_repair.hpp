#pragma once
// The operator's repair of a cancelled environment's deletion: the inventory of what deleting
// it removes, and the three decisions taken against it. Each decision is one POST whose body
// carries the mode: "dry-run" asks the API for a review that records nothing, "confirm" records.

#include "api/client/operation_names.hpp"
#include "model/hosting/deletion_protection.hpp"
#include "model/operator/deletions.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using PlatformHostingDeletionInventory =
    Operation<"platform.hosting.deletion.inventory", Method::Get,
              "/platform/hosting/cancellations/{cancellation}/deletion/inventory",
              Ok<api::HostingDeletionInventoryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformHostingDeletionApprove =
    Operation<"platform.hosting.deletion.approve", Method::Post,
              "/platform/hosting/cancellations/{cancellation}/deletion/approval",
              Ok<api::PlatformDeletionApprovalData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::PlatformDeletionApprovalRequest>>;

// A queued teardown may answer 202; it carries the same record as 200.
using PlatformHostingDeletionTeardown =
    Operation<"platform.hosting.deletion.teardown", Method::Post,
              "/platform/hosting/cancellations/{cancellation}/deletion/teardown",
              Ok<api::PlatformDeletionTeardownData, 200, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::PlatformDeletionTeardownRequest>>;

using PlatformHostingDeletionAcceptUnverified =
    Operation<"platform.hosting.deletion.acceptUnverified", Method::Post,
              "/platform/hosting/cancellations/{cancellation}/deletion/unverified-storage-acceptance",
              Ok<api::PlatformDeletionAcceptanceData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::PlatformDeletionAcceptanceRequest>>;

using PlatformRepairOperations =
    OperationList<PlatformHostingDeletionInventory, PlatformHostingDeletionApprove, PlatformHostingDeletionTeardown,
                  PlatformHostingDeletionAcceptUnverified>;

}  // namespace harbrix::operations
