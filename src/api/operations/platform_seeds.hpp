#pragma once
// The seed catalogue an operator keeps: definitions, their recorded versions and selected
// version, placements of a version on a cluster with their builds, retirements and
// diagnostics, and the vocabulary generated host names are drawn from.

#include "api/client/operation_names.hpp"
#include "model/hosting/hostname_vocabulary.hpp"
#include "model/hosting/seed_placements.hpp"
#include "model/hosting/seed_requests.hpp"
#include "model/hosting/seeds.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingSeedIndex = Operation<"hostingSeed.index", Method::Get, "/platform/hosting/seeds",
                                   Ok<api::HostingSeedCatalogueData, 200>, Errors<Message<401>, Message<403>>>;

using HostingGeneratedHostnameVocabularyIndex =
    Operation<"hostingGeneratedHostnameVocabulary.index", Method::Get, "/platform/hosting/generated-hostname-words",
              Ok<api::HostingGeneratedHostnameVocabularyData, 200>, Errors<Message<401>, Message<403>>>;

using HostingGeneratedHostnameVocabularyStore =
    Operation<"hostingGeneratedHostnameVocabulary.store", Method::Post, "/platform/hosting/generated-hostname-words",
              Ok<api::HostingGeneratedHostnameWordData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingGeneratedHostnameWordRequest>>;

using HostingGeneratedHostnameVocabularyUpdate =
    Operation<"hostingGeneratedHostnameVocabulary.update", Method::Patch,
              "/platform/hosting/generated-hostname-words/{word}", Ok<api::HostingGeneratedHostnameWordData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingGeneratedHostnameWordRequest>>;

using HostingSeedStore =
    Operation<"hostingSeed.store", Method::Post, "/platform/hosting/seeds", Ok<api::HostingSeedDefinitionData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::StoreHostingSeedRequest>>;

using HostingSeedUpdate =
    Operation<"hostingSeed.update", Method::Patch, "/platform/hosting/seeds/{seedUuid}",
              Ok<api::HostingSeedDefinitionData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingSeedRequest>>;

using HostingSeedUpdateConsumption =
    Operation<"hostingSeed.updateConsumption", Method::Patch, "/platform/hosting/seeds/{seedUuid}/consumption",
              Ok<api::HostingSeedDefinitionData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingSeedConsumptionRequest>>;

using HostingSeedStoreVersion =
    Operation<"hostingSeed.storeVersion", Method::Post, "/platform/hosting/seeds/{seedUuid}/versions",
              Ok<api::HostingSeedVersionData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingSeedVersionRequest>>;

using HostingSeedPromote =
    Operation<"hostingSeed.promote", Method::Post, "/platform/hosting/seeds/{seedUuid}/promotion",
              Ok<api::HostingSeedDefinitionData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::PromoteHostingSeedVersionRequest>>;

using HostingSeedStorePlacement =
    Operation<"hostingSeed.storePlacement", Method::Post,
              "/platform/hosting/seeds/{seedUuid}/versions/{versionUuid}/placements",
              Ok<api::HostingSeedPlacementData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingSeedPlacementRequest>>;

using HostingSeedPlacementStoreBuild =
    Operation<"hostingSeedPlacement.storeBuild", Method::Post,
              "/platform/hosting/seeds/{seedUuid}/versions/{versionUuid}/placements/{placementUuid}/builds",
              Ok<api::HostingSeedPlacementData, 202>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::BuildHostingSeedPlacementRequest>>;

using HostingSeedPlacementStoreRetirement =
    Operation<"hostingSeedPlacement.storeRetirement", Method::Post,
              "/platform/hosting/seeds/{seedUuid}/versions/{versionUuid}/placements/{placementUuid}/retirement",
              Ok<api::HostingSeedPlacementData, 202>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>>;

using HostingSeedPlacementDiagnostics =
    Operation<"hostingSeedPlacement.diagnostics", Method::Get,
              "/platform/hosting/seeds/{seedUuid}/versions/{versionUuid}/placements/{placementUuid}/diagnostics",
              Ok<api::HostingSeedPlacementDiagnosticsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformSeedOperations =
    OperationList<HostingSeedIndex, HostingGeneratedHostnameVocabularyIndex, HostingGeneratedHostnameVocabularyStore,
                  HostingGeneratedHostnameVocabularyUpdate, HostingSeedStore, HostingSeedUpdate,
                  HostingSeedUpdateConsumption, HostingSeedStoreVersion, HostingSeedPromote,
                  HostingSeedStorePlacement, HostingSeedPlacementStoreBuild, HostingSeedPlacementStoreRetirement,
                  HostingSeedPlacementDiagnostics>;

}  // namespace harbrix::operations
