#pragma once
// The operations of a company's object storage.

#include "api/client/operation_names.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/buckets.hpp"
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

using StorageOperations =
    OperationList<HostingStorageShow, HostingStorageQuoteShow, HostingStorageIndex,
                  HostingStorageStorePackage, HostingStorageStoreNative, HostingStorageStore,
                  HostingStorageUpdate>;

}  // namespace harbrix::operations
