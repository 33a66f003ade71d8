#pragma once
// The operations of a company's object storage.

#include "api/client/operation_names.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/buckets.hpp"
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

using StorageOperations = OperationList<HostingStorageShow, HostingStorageQuoteShow>;

}  // namespace harbrix::operations
