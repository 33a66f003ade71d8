#pragma once
// The operations of an environment's mode, mail relay test, object cache read, outbound rules,
// reference directory, storage choice, storage usage and credential rotations.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/hosting/backups.hpp"
#include "model/hosting/budget_views.hpp"
#include "model/hosting/caches.hpp"
#include "model/hosting/credential_rotation.hpp"
#include "model/hosting/environment_standing.hpp"
#include "model/hosting/mail_relay.hpp"
#include "model/hosting/outbound_rules.hpp"
#include "model/hosting/packages.hpp"
#include "model/hosting/references.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/buckets.hpp"

namespace harbrix::operations {

using Read404 = Errors<Message<401>, Message<403>, On<404, api::MessageData>>;

using HostingEnvironmentsModeReview =
    Operation<"hosting.environments.mode.review", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/mode/review",
              Ok<api::HostingEnvironmentModeReviewData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Query<"mode">>;

using HostingEnvironmentsModeUpdate =
    Operation<"hosting.environments.mode.update", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/mode",
              Ok<api::HostingEnvironmentProtectionData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingEnvironmentModeRequest>>;

using HostingMailRelayDiagnosisStart =
    Operation<"hostingMailRelayDiagnosis.start", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/mail-relay/diagnoses",
              Ok<api::HostingMailRelayDiagnosisData, 202>,
              Errors<Message<401>, On<403, api::MessageData>, On<404, api::MessageData>,
                     On<409, api::MessageData>, Validation<422>>,
              Body<api::StoreHostingMailRelayDiagnosisRequest>>;

using HostingMailRelayDiagnosisShow =
    Operation<"hostingMailRelayDiagnosis.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/mail-relay/diagnoses/{diagnosisUuid}",
              Ok<api::HostingMailRelayDiagnosisData, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<404, api::MessageData>>>;

using HostingEnvironmentObjectCacheShow =
    Operation<"hosting.environment-object-cache.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/object-cache",
              Ok<api::HostingObjectCacheSettingsData, 200>, Read404>;

using HostingEnvironmentsOutboundRulesShow =
    Operation<"hosting.environments.outbound-rules.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/outbound-rules",
              Ok<api::HostingOutboundRulesData, 200>, Errors<Message<401>, Message<403>>>;

using HostingEnvironmentsOutboundRulesUpdate =
    Operation<"hosting.environments.outbound-rules.update", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/outbound-rules",
              Ok<api::HostingOutboundRulesData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingOutboundRulesRequest>>;

using HostingEnvironmentsReferences =
    Operation<"hosting.environments.references", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/references",
              Ok<api::HostingReferenceDirectoryData, 200>, Read404>;

using HostingEnvironmentStorageIndex =
    Operation<"hosting.environment.storage.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/storage",
              Ok<std::vector<api::HostingEnvironmentStorageChoiceData>, 200>, Read404>;

using HostingEnvironmentStorageUpdate =
    Operation<"hosting.environment.storage.update", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/storage",
              Ok<std::vector<api::HostingEnvironmentStorageChoiceData>, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingEnvironmentStorageRequest>>;

using HostingEnvironmentStorageDestroy =
    Operation<"hosting.environment.storage.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/storage/{volumeType}", Ok<NoContent, 204>,
              Errors<Message<401>, Message<403>>>;

using HostingEnvironmentsStorageUsage =
    Operation<"hosting.environments.storage-usage", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/storage-usage",
              Ok<api::HostingStorageUsageReportData, 200>, Read404>;

using RotationStartErrors = Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>;

using HostingEnvironmentsCachePurgeRotationShow =
    Operation<"hosting.environments.cache-purge-rotation.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/cache-purge-rotation",
              Ok<api::HostingCachePurgeRotationData, 200>, Read404>;
using HostingEnvironmentsCachePurgeRotationStart =
    Operation<"hosting.environments.cache-purge-rotation.start", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/cache-purge-rotation",
              Ok<api::HostingCachePurgeRotationData, 202>, RotationStartErrors>;

using HostingEnvironmentsFileBackupRotationShow =
    Operation<"hosting.environments.file-backup-rotation.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/file-backup-rotation",
              Ok<api::HostingFileBackupRotationData, 200>, Read404>;
using HostingEnvironmentsFileBackupRotationStart =
    Operation<"hosting.environments.file-backup-rotation.start", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-backup-rotation",
              Ok<api::HostingFileBackupRotationData, 202>, RotationStartErrors>;

using HostingEnvironmentsRedisRotationShow =
    Operation<"hosting.environments.redis-rotation.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{workloadUuid}/credential-rotation",
              Ok<api::HostingCredentialRotationData, 200>, Read404>;
using HostingEnvironmentsRedisRotationStart =
    Operation<"hosting.environments.redis-rotation.start", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{workloadUuid}/credential-rotation",
              Ok<api::HostingCredentialRotationData, 202>, RotationStartErrors>;

using HostingEnvironmentsToolCredentialRotationShow =
    Operation<"hosting.environments.tool-credential-rotation.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/tool-credential-rotation",
              Ok<api::HostingCredentialRotationData, 200>, Read404>;
using HostingEnvironmentsToolCredentialRotationStart =
    Operation<"hosting.environments.tool-credential-rotation.start", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/tool-credential-rotation",
              Ok<api::HostingCredentialRotationData, 202>, RotationStartErrors>;

using EnvironmentExtraOperations =
    OperationList<HostingEnvironmentsModeReview, HostingEnvironmentsModeUpdate, HostingMailRelayDiagnosisStart,
                  HostingMailRelayDiagnosisShow, HostingEnvironmentObjectCacheShow,
                  HostingEnvironmentsOutboundRulesShow, HostingEnvironmentsOutboundRulesUpdate,
                  HostingEnvironmentsReferences, HostingEnvironmentStorageIndex, HostingEnvironmentStorageUpdate,
                  HostingEnvironmentStorageDestroy, HostingEnvironmentsStorageUsage,
                  HostingEnvironmentsCachePurgeRotationShow, HostingEnvironmentsCachePurgeRotationStart,
                  HostingEnvironmentsFileBackupRotationShow, HostingEnvironmentsFileBackupRotationStart,
                  HostingEnvironmentsRedisRotationShow, HostingEnvironmentsRedisRotationStart,
                  HostingEnvironmentsToolCredentialRotationShow, HostingEnvironmentsToolCredentialRotationStart>;

}  // namespace harbrix::operations
