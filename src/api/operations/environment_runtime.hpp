#pragma once
// The operations of the company's runtime version lines and grants, an environment's paid
// activation, budget and storage journal, a cluster's storage offers, the disks no container
// image mounts any more, and the move of a curated component to another version.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/applications/components.hpp"
#include "model/applications/runtime_versions.hpp"
#include "model/billing/paid_activation.hpp"
#include "model/hosting/budget_views.hpp"
#include "model/operator/orphans.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/catalogue.hpp"
#include "model/storage/storage_class.hpp"

namespace harbrix::operations {

using HostingRuntimeVersionsIndex =
    Operation<"hosting.runtime-versions.index", Method::Get, "/c/{company}/hosting/runtime-versions",
              Ok<std::vector<api::HostingRuntimeVersionsData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingRuntimeVersionGrantsIndex =
    Operation<"hosting.runtime-version-grants.index", Method::Get, "/c/{company}/hosting/runtime-version-grants",
              Ok<std::vector<api::HostingRuntimeVersionGrantData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingRuntimeVersionGrantsStore =
    Operation<"hosting.runtime-version-grants.store", Method::Post,
              "/c/{company}/hosting/runtime-versions/{type}/{line}/grants",
              Ok<api::HostingRuntimeVersionGrantData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::GrantHostingRuntimeVersionAccessRequest>>;

using HostingRuntimeVersionGrantsRevoke =
    Operation<"hosting.runtime-version-grants.revoke", Method::Put,
              "/c/{company}/hosting/runtime-version-grants/{grantUuid}/revoke",
              Ok<api::HostingRuntimeVersionGrantData, 200>, Errors<Message<401>, Message<403>>>;

using HostingEnvironmentsActivation =
    Operation<"hosting.environments.activation", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/activation",
              Ok<api::BillingPaidActivationResultData, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<404, api::MessageData>, Validation<422>>>;

using HostingEnvironmentsBudget =
    Operation<"hosting.environments.budget", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/budget",
              Ok<api::HostingEnvironmentBudgetViewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingEnvironmentsStorageJournal =
    Operation<"hosting.environments.storage-journal", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/storage/journal",
              Ok<api::DiagnosticsClaimDisposalsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingClusterStorageClassesIndex =
    Operation<"hosting.cluster.storage-classes.index", Method::Get,
              "/c/{company}/hosting/clusters/{cluster}/storage-classes",
              Ok<api::HostingClusterStorageOfferData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingClientImageDiskIndex =
    Operation<"hostingClientImageDisk.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/client-image-disks",
              Ok<std::vector<api::HostingClientImageDiskReleaseData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingClientImageDiskDestroy =
    Operation<"hostingClientImageDisk.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/client-image-disks/{diskUuid}",
              Ok<api::HostingClientImageDiskReleaseData, 200>, Errors<Message<401>, Message<403>>>;

using HostingApplicationsVersion =
    Operation<"hosting.applications.version", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/version",
              Ok<api::HostingComponentVersionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingApplicationVersionRequest>>;

using EnvironmentRuntimeOperations =
    OperationList<HostingRuntimeVersionsIndex, HostingRuntimeVersionGrantsIndex, HostingRuntimeVersionGrantsStore,
                  HostingRuntimeVersionGrantsRevoke, HostingEnvironmentsActivation, HostingEnvironmentsBudget,
                  HostingEnvironmentsStorageJournal, HostingClusterStorageClassesIndex, HostingClientImageDiskIndex,
                  HostingClientImageDiskDestroy, HostingApplicationsVersion>;

}  // namespace harbrix::operations
