#pragma once
// The signed-in account's personal SSH keys, under /me: no company is involved.

#include "api/client/operation_names.hpp"
#include "model/hosting/personal_keys.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingPersonalKeyIndex =
    Operation<"hostingPersonalKey.index", Method::Get, "/me/ssh-keys", Ok<api::HostingPersonalKeyPageData, 200>,
              Errors<Message<401>>, Query<"page", "perPage", "sort">>;

using HostingPersonalKeyStore =
    Operation<"hostingPersonalKey.store", Method::Post, "/me/ssh-keys",
              Ok<api::HostingPersonalKeyMutationData, 200, 201>, Errors<Message<401>, Validation<422>>,
              Body<api::StoreHostingPersonalKeyRequest>, CarriesCredentials>;

using HostingPersonalKeyDestroy =
    Operation<"hostingPersonalKey.destroy", Method::Delete, "/me/ssh-keys/{keyUuid}",
              Ok<api::HostingPersonalKeyMutationData, 200>, Errors<Message<401>, On<404, api::MessageData>>>;

using PersonalKeyOperations =
    OperationList<HostingPersonalKeyIndex, HostingPersonalKeyStore, HostingPersonalKeyDestroy>;

}  // namespace harbrix::operations
