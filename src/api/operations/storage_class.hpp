#pragma once
// The operator's catalogue of storage classes: registering, editing and switching classes, the
// claim types each serves, each cluster's default class per claim type, and what a cluster
// reports about one class. None is scoped to a company.

#include "api/client/operation_names.hpp"
#include "model/storage/catalogue.hpp"
#include "model/storage/storage_class.hpp"

namespace harbrix::operations {

using PlatformStorageClassIndex =
    Operation<"platformStorageClass.index", Method::Get, "/platform/hosting/storage/classes",
              Ok<api::HostingStorageCatalogueData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformStorageClassStore =
    Operation<"platformStorageClass.store", Method::Post, "/platform/hosting/storage/classes",
              Ok<api::HostingStorageClassData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StorePlatformStorageClassRequest>>;

using PlatformStorageClassUpdate =
    Operation<"platformStorageClass.update", Method::Patch, "/platform/hosting/storage/classes/{storageClassUuid}",
              Ok<api::HostingStorageClassData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdatePlatformStorageClassRequest>>;

using PlatformStorageClassSetEnabled =
    Operation<"platformStorageClass.setEnabled", Method::Patch,
              "/platform/hosting/storage/classes/{storageClassUuid}/enabled", Ok<api::HostingStorageClassData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::SetEnabledPlatformStorageClassRequest>>;

using PlatformStorageClassUpdateVolumeTypes =
    Operation<"platformStorageClass.updateVolumeTypes", Method::Put,
              "/platform/hosting/storage/classes/{storageClassUuid}/volume-types",
              Ok<api::HostingStorageClassData, 200>, Errors<Message<401>, Message<403>>,
              Body<api::UpdateVolumeTypesPlatformStorageClassRequest>>;

using PlatformStorageClassSetDefault =
    Operation<"platformStorageClass.setDefault", Method::Put, "/platform/hosting/storage/clusters/{clusterUuid}/default",
              Ok<api::HostingStorageDefaultData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::SetDefaultPlatformStorageClassRequest>>;

using PlatformStorageClassObservation =
    Operation<"platformStorageClass.observation", Method::Get,
              "/platform/hosting/storage/classes/{storageClassUuid}/observation",
              Ok<api::HostingStorageClassObservationData, 200>, Errors<Message<401>, Message<403>>>;

using StorageClassOperations =
    OperationList<PlatformStorageClassIndex, PlatformStorageClassStore, PlatformStorageClassUpdate,
                  PlatformStorageClassSetEnabled, PlatformStorageClassUpdateVolumeTypes, PlatformStorageClassSetDefault,
                  PlatformStorageClassObservation>;

}  // namespace harbrix::operations
