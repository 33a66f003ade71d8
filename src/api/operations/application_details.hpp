#pragma once
// The reads and small writes of one application: a curated component's settings, administrator
// and anonymous key, where the application sits against its limits, its speed check, its process
// runs, staged WordPress imports and the URL repair review.

#include "api/client/form_option.hpp"
#include "api/client/operation_names.hpp"
#include "model/applications/application_record.hpp"
#include "model/applications/capacity.hpp"
#include "model/applications/components.hpp"
#include "model/applications/process_runs.hpp"
#include "model/applications/recovery.hpp"
#include "model/applications/wordpress_requests.hpp"
#include "model/hosting/speed_check.hpp"
#include "model/shared/application_import.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingApplicationsComponentSettings =
    Operation<"hosting.applications.component-settings", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/component-settings",
              Ok<api::HostingComponentSettingsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingComponentSettingsRequest>>;

using HostingAdministratorShow =
    Operation<"hostingAdministrator.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/administrator",
              Ok<api::HostingAdministratorData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingAdministratorReset =
    Operation<"hostingAdministrator.reset", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/administrator/reset",
              Ok<api::HostingAdministratorCredentialData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ResetHostingAdministratorRequest>>;

using HostingAdministratorReveal =
    Operation<"hostingAdministrator.reveal", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/administrator/reveal",
              Ok<api::HostingAdministratorCredentialData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// A component without an anonymous key answers 409.
using HostingApplicationsPublicKey =
    Operation<"hosting.applications.public-key", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/public-key",
              Ok<api::HostingComponentPublicKeyData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Message<409>>>;

using HostingApplicationCapacityShow =
    Operation<"hosting.application-capacity.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/capacity",
              Ok<api::HostingApplicationRedLineFindingData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationSpeedShow =
    Operation<"hostingApplicationSpeed.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/speed-check",
              Ok<api::HostingSpeedCheckData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

// One page holds every run the platform lists.
using HostingProcessRunIndex =
    Operation<"hostingProcessRun.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/runs",
              Ok<api::HostingProcessRunsData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingProcessRunLog =
    Operation<"hostingProcessRun.log", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/runs/{runName}/log",
              Ok<api::HostingProcessRunLogData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingWordpressImportFetch =
    Operation<"hostingWordpressImport.fetch", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/import/fetch",
              Ok<api::HostingApplicationImportData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::FetchHostingWordpressImportRequest>>;

using HostingWordpressImportRefresh =
    Operation<"hostingWordpressImport.refresh", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/import/refresh",
              Ok<api::HostingApplicationImportData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingWordpressImportShowImport =
    Operation<"hostingWordpressImport.showImport", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/import/{importUuid}",
              Ok<api::HostingApplicationImportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// Sent as a raw upload, whose failures name its URL; any 2xx answer is the staged import.
using HostingWordpressImportStore =
    Operation<"hostingWordpressImport.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/import",
              Ok<api::HostingApplicationImportData, 200, 201, 202>, Errors<>, MultipartForm>;

using HostingWordpressUrlRepairPreview =
    Operation<"hostingWordpressUrlRepair.preview", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/url-repair/preview",
              Ok<api::HostingApplicationRecoveryData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::PreviewHostingWordpressUrlRepairRequest>>;

using ApplicationDetailOperations =
    OperationList<HostingApplicationsComponentSettings, HostingAdministratorShow, HostingAdministratorReset,
                  HostingAdministratorReveal, HostingApplicationsPublicKey, HostingApplicationCapacityShow,
                  HostingApplicationSpeedShow, HostingProcessRunIndex, HostingProcessRunLog,
                  HostingWordpressImportFetch, HostingWordpressImportRefresh, HostingWordpressImportShowImport,
                  HostingWordpressImportStore, HostingWordpressUrlRepairPreview>;

}  // namespace harbrix::operations
