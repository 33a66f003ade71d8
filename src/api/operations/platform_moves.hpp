#pragma once
// The operators' repair moves: a stopped Node instance, an environment's storage, its
// application-files volume or one storage binding, a stopped tenant's database, and the
// retirement or return of what a finished migration kept. Each is one POST whose body carries
// the mode: "dry-run" asks the API for a review that changes nothing, "confirm" acts.

#include "api/client/operation_names.hpp"
#include "model/operator/move_requests.hpp"
#include "model/operator/moves.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/storage_move.hpp"
#include "model/storage/volume_migration_review.hpp"

namespace harbrix::operations {

using PlatformMoveErrors =
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>;

using PlatformHostingMoveNode =
    Operation<"platform.hosting.move.node", Method::Post,
              "/platform/hosting/environments/{environment}/workloads/{workload}/move",
              Ok<api::PlatformNodeMoveData, 200>, PlatformMoveErrors, Body<api::PlatformNodeMoveRequest>>;

using PlatformHostingMoveVolume =
    Operation<"platform.hosting.move.volume", Method::Post,
              "/platform/hosting/environments/{environment}/volume-migration",
              Ok<api::PlatformVolumeMigrationData, 200>, PlatformMoveErrors,
              Body<api::PlatformVolumeMigrationRequest>>;

using PlatformHostingMoveVolumeRetire =
    Operation<"platform.hosting.move.volumeRetire", Method::Post,
              "/platform/hosting/environments/{environment}/volume-migrations/{migration}/retirement",
              Ok<api::PlatformVolumeMigrationDecisionData, 200>, PlatformMoveErrors,
              Body<api::PlatformVolumeMigrationRetirementRequest>>;

using PlatformHostingMoveVolumeRollback =
    Operation<"platform.hosting.move.volumeRollback", Method::Post,
              "/platform/hosting/environments/{environment}/volume-migrations/{migration}/rollback",
              Ok<api::PlatformVolumeMigrationDecisionData, 200>, PlatformMoveErrors,
              Body<api::PlatformVolumeMigrationRollbackRequest>>;

using PlatformHostingMoveStorage =
    Operation<"platform.hosting.move.storage", Method::Post,
              "/platform/hosting/environments/{environment}/storage-move", Ok<api::PlatformStorageMoveData, 200>,
              PlatformMoveErrors, Body<api::PlatformStorageMoveRequest>>;

using PlatformHostingMoveStorageRetire =
    Operation<"platform.hosting.move.storageRetire", Method::Post,
              "/platform/hosting/environments/{environment}/storage-move/retirement",
              Ok<api::PlatformStorageMoveRetirementData, 200>, PlatformMoveErrors,
              Body<api::PlatformStorageMoveRetirementRequest>>;

// A queued pool move may answer 202; it carries the same record as 200.
using PlatformHostingMovePoolTenant =
    Operation<"platform.hosting.move.poolTenant", Method::Post,
              "/platform/hosting/environments/{environment}/database-pool-move",
              Ok<api::PlatformPoolTenantMoveData, 200, 202>, PlatformMoveErrors,
              Body<api::PlatformPoolTenantMoveRequest>>;

using PlatformMoveOperations =
    OperationList<PlatformHostingMoveNode, PlatformHostingMoveVolume, PlatformHostingMoveVolumeRetire,
                  PlatformHostingMoveVolumeRollback, PlatformHostingMoveStorage, PlatformHostingMoveStorageRetire,
                  PlatformHostingMovePoolTenant>;

}  // namespace harbrix::operations
