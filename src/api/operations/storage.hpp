#pragma once
// The operations of a company's object storage.

#include "api/client/operation_names.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/adoption.hpp"
#include "model/storage/bucket_writes.hpp"
#include "model/storage/buckets.hpp"
#include "model/storage/downloads.hpp"
#include "model/storage/purchases.hpp"
#include "model/storage/quotes.hpp"

namespace harbrix::operations {

using HostingStorageShow =
    Operation<"hosting.storage.show", Method::Get, "/c/{company}/hosting/storage/{bucketUuid}",
              Ok<api::HostingStorageBucketData, 200>, Errors<Message<401>, Message<403>>>;

// `conversion` true prices switching the bucket to a reserved allocation; `contentFormat` is a
// wire word of api::StorageContentFormat.
using HostingStorageQuoteShow =
    Operation<"hosting.storage-quote.show", Method::Get, "/c/{company}/hosting/storage-quote",
              Ok<api::HostingStorageQuoteData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     On<422, api::ValidationErrorData>>,
              Query<"capacityGb", "bucket", "conversion", "contentFormat">>;

// Every bucket at once: the list carries no paging.
using HostingStorageIndex =
    Operation<"hosting.storage.index", Method::Get, "/c/{company}/hosting/storage",
              Ok<api::HostingStorageBucketsData, 200>, Errors<Message<401>, Message<403>>>;

using HostingStorageStorePackage =
    Operation<"hosting.storage.store-package", Method::Post, "/c/{company}/hosting/storage/package",
              Ok<api::HostingStorageBucketData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingStoragePackageRequest>>;

using HostingStorageStoreNative =
    Operation<"hosting.storage.store-native", Method::Post, "/c/{company}/hosting/storage/native",
              Ok<api::HostingStorageBucketData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingStorageNativeRequest>>;

// An allocation bought at the price of the quote the body carries back.
using HostingStorageStore =
    Operation<"hosting.storage.store", Method::Post, "/c/{company}/hosting/storage",
              Ok<api::HostingStorageBucketData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingStorageBucketRequest>>;

// Enlarges the allocation at the price of the quote the body carries back.
using HostingStorageUpdate =
    Operation<"hosting.storage.update", Method::Patch, "/c/{company}/hosting/storage/{bucketUuid}",
              Ok<api::HostingStorageBucketData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingStorageCapacityRequest>>;

// Bills the bucket for what it stores; every managed mount has to be detached first.
using HostingStorageBillingModeNative =
    Operation<"hosting.storage.billing-mode.native", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/billing-mode/native",
              Ok<api::HostingStorageBucketData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

// Bills the bucket for a reserved allocation at the price of the conversion quote carried back.
using HostingStorageBillingModeAllocated =
    Operation<"hosting.storage.billing-mode.allocated", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/billing-mode/allocated",
              Ok<api::HostingStorageBucketData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingStorageCapacityRequest>>;

using HostingStorageAllocationReduce =
    Operation<"hosting.storage.allocation.reduce", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/allocation/reduce",
              Ok<api::HostingStorageBucketData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ReduceHostingStorageAllocationRequest>>;

using HostingStorageSubscriptionUpdate =
    Operation<"hosting.storage.subscription.update", Method::Put,
              "/c/{company}/hosting/storage/{bucketUuid}/subscription",
              Ok<api::HostingStorageBucketData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingStorageSubscriptionRequest>>;

using HostingStorageNativeMaximumUpdate =
    Operation<"hosting.storage.native-maximum.update", Method::Put,
              "/c/{company}/hosting/storage/{bucketUuid}/native-maximum",
              Ok<api::HostingStorageBucketData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingStorageNativeMaximumRequest>>;

// Retires the bucket's access at the gateway; the objects stay.
using HostingStorageDestroy =
    Operation<"hosting.storage.destroy", Method::Delete, "/c/{company}/hosting/storage/{bucketUuid}",
              Ok<api::HostingStorageBucketData, 200>, Errors<Message<401>, Message<403>>>;

// Removes a retired, empty, unbound bucket for good.
using HostingStorageDelete =
    Operation<"hosting.storage.delete", Method::Delete,
              "/c/{company}/hosting/storage/{bucketUuid}/permanent", Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using HostingStorageCredentialsIndex =
    Operation<"hosting.storage.credentials.index", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/credentials",
              Ok<api::HostingStorageCredentialsData, 200>, Errors<Message<401>, Message<403>>>;

// The answer carries the new key's secret, the only time it is ever handed out.
using HostingStorageCredentialsStore =
    Operation<"hosting.storage.credentials.store", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/credentials",
              Ok<api::HostingStorageIssuedCredentialData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using HostingStorageCredentialsDestroy =
    Operation<"hosting.storage.credentials.destroy", Method::Delete,
              "/c/{company}/hosting/storage/{bucketUuid}/credentials/{credentialUuid}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>>>;

using HostingStorageEncryptionRotationShow =
    Operation<"hosting.storage.encryption-rotation.show", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/encryption-rotation",
              Ok<api::HostingStorageRotationStatusData, 200>, Errors<Message<401>, Message<403>>>;

// Accepted: the objects are re-encrypted in the background.
using HostingStorageEncryptionRotationStart =
    Operation<"hosting.storage.encryption-rotation.start", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/encryption-rotation",
              Ok<api::HostingStorageRotationData, 202>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using HostingStorageBindingsStore =
    Operation<"hosting.storage.bindings.store", Method::Put,
              "/c/{company}/hosting/storage/{bucketUuid}/bindings/{environmentUuid}",
              Ok<api::HostingStorageBindingData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreHostingStorageBindingRequest>>;

using HostingStorageBindingsDestroy =
    Operation<"hosting.storage.bindings.destroy", Method::Delete,
              "/c/{company}/hosting/storage/{bucketUuid}/bindings/{environmentUuid}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>>>;

// One page of keys; `continuationToken` is the `nextToken` of the page before.
using HostingStorageObjectsIndex =
    Operation<"hosting.storage.objects.index", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/objects",
              Ok<api::HostingStorageObjectPageData, 200>, Errors<Message<401>, Message<403>>,
              Query<"prefix", "continuationToken", "limit">>;

using HostingStorageObjectsDestroy =
    Operation<"hosting.storage.objects.destroy", Method::Delete,
              "/c/{company}/hosting/storage/{bucketUuid}/objects", Ok<NoContent, 204>,
              Errors<Message<401>, Message<403>, Message<422>>, Query<"key">>;

// A signed URL for one request on one object. Asking records nothing, so it is no write.
using HostingStorageObjectsGrant =
    Operation<"hosting.storage.objects.grant", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/objects/grants",
              Ok<api::HostingStorageObjectGrantData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::GrantHostingStorageObjectRequest>>;

// `period` is a local month, YYYY-MM; the current month without it.
using HostingStorageDownloadsShow =
    Operation<"hosting.storage-downloads.show", Method::Get, "/c/{company}/hosting/storage-downloads",
              Ok<api::HostingStorageDownloadsData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>, Query<"period">>;

using HostingStorageDownloadCeilingShow =
    Operation<"hosting.storage-download-ceiling.show", Method::Get,
              "/c/{company}/hosting/storage-download-ceiling", Ok<api::HostingStorageCeilingData, 200>,
              Errors<Message<401>, Message<403>>>;

using HostingStorageDownloadCeilingUpdate =
    Operation<"hosting.storage-download-ceiling.update", Method::Put,
              "/c/{company}/hosting/storage-download-ceiling", Ok<api::HostingStorageCeilingData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingStorageDownloadCeilingRequest>>;

// A bucket's adoption into a new physical namespace. The reads succeed on 200 alone, the
// writes on 200 and 201; cancel and resume carry no body.
using HostingStorageAdoptionShow =
    Operation<"hosting.storage.adoption.show", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption",
              Ok<api::HostingStorageAdoptionData, 200>, Errors<Message<401>, Message<403>>>;

// One page of the frozen capture; `marker` is the `nextMarker` of the page before.
using HostingStorageAdoptionCaptured =
    Operation<"hosting.storage.adoption.captured", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/captured",
              Ok<api::HostingStorageAdoptionPageData, 200>, Errors<Message<401>, Message<403>>,
              Query<"marker", "limit">>;

using HostingStorageAdoptionRetained =
    Operation<"hosting.storage.adoption.retained", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/retained",
              Ok<api::HostingStorageAdoptionRetainedData, 200>, Errors<Message<401>, Message<403>>>;

// One page of the namespace that the operation and generation name.
using HostingStorageAdoptionRetainedObjects =
    Operation<"hosting.storage.adoption.retained.objects", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/retained/objects",
              Ok<api::HostingStorageAdoptionPageData, 200>, Errors<Message<401>, Message<403>>,
              Query<"marker", "limit", "retainedOperationId", "retainedGeneration">>;

using HostingStorageAdoptionRecovery =
    Operation<"hosting.storage.adoption.recovery", Method::Get,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/recovery",
              Ok<api::HostingStorageAdoptionRecoveryData, 200>, Errors<Message<401>, Message<403>>>;

using HostingStorageAdoptionStart =
    Operation<"hosting.storage.adoption.start", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption",
              Ok<api::HostingStorageAdoptionData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StartHostingStorageAdoptionRequest>>;

using HostingStorageAdoptionConfirm =
    Operation<"hosting.storage.adoption.confirm", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/confirm",
              Ok<api::HostingStorageAdoptionData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ConfirmHostingStorageAdoptionRequest>>;

using HostingStorageAdoptionCancel =
    Operation<"hosting.storage.adoption.cancel", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/cancel",
              Ok<api::HostingStorageAdoptionData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using HostingStorageAdoptionResume =
    Operation<"hosting.storage.adoption.resume", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/resume",
              Ok<api::HostingStorageAdoptionData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

// The answer's `restore` describes the copy that was made.
using HostingStorageAdoptionRestore =
    Operation<"hosting.storage.adoption.restore", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/restore",
              Ok<api::HostingStorageAdoptionData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RestoreHostingStorageAdoptionRequest>>;

// Deletes a retained namespace and every object in it, for good.
using HostingStorageAdoptionRetainedDispose =
    Operation<"hosting.storage.adoption.retained.dispose", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/retained/dispose",
              Ok<api::HostingStorageAdoptionDisposalData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::DisposeHostingStorageAdoptionRetainedRequest>>;

using HostingStorageAdoptionRepair =
    Operation<"hosting.storage.adoption.repair", Method::Post,
              "/c/{company}/hosting/storage/{bucketUuid}/adoption/repair",
              Ok<api::HostingStorageAdoptionData, 200, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RepairHostingStorageAdoptionRequest>>;

using StorageOperations =
    OperationList<HostingStorageShow, HostingStorageQuoteShow, HostingStorageIndex,
                  HostingStorageStorePackage, HostingStorageStoreNative, HostingStorageStore,
                  HostingStorageUpdate, HostingStorageBillingModeNative,
                  HostingStorageBillingModeAllocated, HostingStorageAllocationReduce,
                  HostingStorageSubscriptionUpdate, HostingStorageNativeMaximumUpdate,
                  HostingStorageDestroy, HostingStorageDelete, HostingStorageCredentialsIndex,
                  HostingStorageCredentialsStore, HostingStorageCredentialsDestroy,
                  HostingStorageEncryptionRotationShow, HostingStorageEncryptionRotationStart,
                  HostingStorageBindingsStore, HostingStorageBindingsDestroy,
                  HostingStorageObjectsIndex, HostingStorageObjectsDestroy,
                  HostingStorageObjectsGrant, HostingStorageDownloadsShow,
                  HostingStorageDownloadCeilingShow, HostingStorageDownloadCeilingUpdate,
                  HostingStorageAdoptionShow, HostingStorageAdoptionCaptured,
                  HostingStorageAdoptionRetained, HostingStorageAdoptionRetainedObjects,
                  HostingStorageAdoptionRecovery, HostingStorageAdoptionStart,
                  HostingStorageAdoptionConfirm, HostingStorageAdoptionCancel,
                  HostingStorageAdoptionResume, HostingStorageAdoptionRestore,
                  HostingStorageAdoptionRetainedDispose, HostingStorageAdoptionRepair>;

}  // namespace harbrix::operations
