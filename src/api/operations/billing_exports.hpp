#pragma once
// The operator's accountant exports: what a window would produce, queueing a pack, and the saved
// export profiles that lay packs out. The read of one pack sits with the cost records; its
// archive is fetched from the link the pack's record offers, not through a declared operation.

#include "api/client/operation_names.hpp"
#include "model/billing/export_profiles.hpp"
#include "model/billing/export_requests.hpp"
#include "model/billing/exports.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The profile, then the window's first and last day, as the query's order.
using PlatformBillingExportPreview =
    Operation<"platformBillingExport.preview", Method::Get, "/platform/billing/exports/preview",
              Ok<api::BillingExportPreviewData, 200>, Errors<Message<401>, Message<403>>,
              Query<"profile", "from", "to">>;

// Queued, not built: the answer is the pack as it waits.
using PlatformBillingExportStore =
    Operation<"platformBillingExport.store", Method::Post, "/platform/billing/exports",
              Ok<api::BillingExportData, 202>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::StoreBillingExportRequest>>;

// Every profile at once: the list carries no paging.
using PlatformBillingExportProfiles =
    Operation<"platformBillingExport.profiles", Method::Get, "/platform/billing/export-profiles",
              Ok<api::BillingExportProfileCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingExportStoreProfile =
    Operation<"platformBillingExport.storeProfile", Method::Post, "/platform/billing/export-profiles",
              Ok<api::BillingExportProfileData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::StoreBillingExportProfileRequest>>;

using PlatformBillingExportUpdateProfile =
    Operation<"platformBillingExport.updateProfile", Method::Put, "/platform/billing/export-profiles/{profileUuid}",
              Ok<api::BillingExportProfileData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::UpdateBillingExportProfileRequest>>;

using BillingExportOperations =
    OperationList<PlatformBillingExportPreview, PlatformBillingExportStore, PlatformBillingExportProfiles,
                  PlatformBillingExportStoreProfile, PlatformBillingExportUpdateProfile>;

}  // namespace harbrix::operations
