#pragma once
// The writes on one application: its creation, label, runtime and removal, its schedules, the
// environment's path routes, restores and URL repairs, staged imports and the HTTP cache.

#include "api/client/operation_names.hpp"
#include "model/applications/application_record.hpp"
#include "model/applications/application_writes.hpp"
#include "model/applications/process_runs.hpp"
#include "model/applications/recovery.hpp"
#include "model/applications/removal.hpp"
#include "model/applications/routes.hpp"
#include "model/hosting/caches.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingApplicationStore =
    Operation<"hostingApplication.store", Method::Post, "/c/{company}/hosting/environments/{environmentUuid}/applications",
              Ok<api::HostingApplicationData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::CreateHostingApplicationRequest>>;

using HostingApplicationUpdate =
    Operation<"hostingApplication.update", Method::Patch,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}",
              Ok<api::HostingApplicationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingApplicationRequest>>;

using HostingApplicationSetRuntime =
    Operation<"hostingApplication.setRuntime", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/runtime",
              Ok<api::HostingApplicationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::SetHostingApplicationRuntimeRequest>>;

using HostingApplicationStoreRemoval =
    Operation<"hostingApplication.storeRemoval", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/removal",
              Ok<api::HostingApplicationRemovalData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::RequestHostingApplicationRemovalRequest>>;

using HostingProcessScheduleRun =
    Operation<"hostingProcessSchedule.run", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/schedules/"
              "{scheduleKey}/run",
              Ok<api::HostingProcessScheduleRunData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>>;

using HostingProcessScheduleSuspend =
    Operation<"hostingProcessSchedule.suspend", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/schedules/"
              "{scheduleKey}/suspend",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingProcessScheduleResume =
    Operation<"hostingProcessSchedule.resume", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/schedules/"
              "{scheduleKey}/resume",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationRouteStore =
    Operation<"hostingApplicationRoute.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/application-routes",
              Ok<api::HostingApplicationRoutePageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CreateHostingApplicationRouteRequest>>;

using HostingApplicationRouteRemove =
    Operation<"hostingApplicationRoute.remove", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/application-routes/{routeUuid}/remove",
              Ok<api::HostingApplicationRoutePageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RemoveHostingApplicationRouteRequest>>;

using HostingApplicationRouteSelectCanonical =
    Operation<"hostingApplicationRoute.selectCanonical", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/canonical-route",
              Ok<api::HostingApplicationRoutePageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ChangeHostingApplicationRouteRequest>>;

using HostingApplicationRecoveryConfirm =
    Operation<"hostingApplicationRecovery.confirm", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/recovery",
              Ok<api::HostingApplicationRecoveryData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::ConfirmHostingApplicationRecoveryRequest>>;

using HostingApplicationRecoveryRetry =
    Operation<"hostingApplicationRecovery.retry", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/recovery/"
              "{recoveryUuid}/retry",
              Ok<api::HostingApplicationRecoveryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingApplicationRecoveryCancel =
    Operation<"hostingApplicationRecovery.cancel", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/recovery/"
              "{recoveryUuid}/cancel",
              Ok<api::HostingApplicationRecoveryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingWordpressUrlRepairConfirmRepair =
    Operation<"hostingWordpressUrlRepair.confirmRepair", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/url-repair/"
              "{recoveryUuid}/confirm",
              Ok<api::HostingApplicationRecoveryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ConfirmHostingWordpressUrlRepairRequest>>;

using HostingWordpressImportDiscard =
    Operation<"hostingWordpressImport.discard", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/import/{importUuid}",
              Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingApplicationCacheShow =
    Operation<"hostingApplicationCache.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/cache",
              Ok<api::HostingHttpCacheData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationCacheUpdate =
    Operation<"hosting.application-cache.update", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/cache",
              Ok<api::HostingHttpCacheData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingApplicationCacheRequest>>;

using HostingApplicationCachePurge =
    Operation<"hosting.application-cache.purge", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/cache/purge",
              Ok<api::HostingCachePurgeData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using ApplicationWriteOperations =
    OperationList<HostingApplicationStore, HostingApplicationUpdate, HostingApplicationSetRuntime,
                  HostingApplicationStoreRemoval, HostingProcessScheduleRun, HostingProcessScheduleSuspend,
                  HostingProcessScheduleResume, HostingApplicationRouteStore, HostingApplicationRouteRemove,
                  HostingApplicationRouteSelectCanonical, HostingApplicationRecoveryConfirm,
                  HostingApplicationRecoveryRetry, HostingApplicationRecoveryCancel,
                  HostingWordpressUrlRepairConfirmRepair, HostingWordpressImportDiscard, HostingApplicationCacheShow,
                  HostingApplicationCacheUpdate, HostingApplicationCachePurge>;

}  // namespace harbrix::operations
