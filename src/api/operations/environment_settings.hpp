#pragma once
// The operations on an environment's tools, tuning preview, site access, site users and
// caches.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/hosting/caches.hpp"
#include "model/hosting/environment_requests.hpp"
#include "model/hosting/environment_tools.hpp"
#include "model/hosting/outbound_rules.hpp"
#include "model/hosting/site_access.hpp"
#include "model/hosting/site_users.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// A selection answers with the environment's tool list, which this client passes on untyped.
using HostingToolsUpdateSelection =
    Operation<"hosting.tools.updateSelection", Method::Put,
              "/c/{company}/hosting/environments/{environment}/tools/{tool}",
              Ok<std::vector<json::Json>, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingToolSelectionRequest>>;

using HostingToolsVerify =
    Operation<"hosting.tools.verify", Method::Get,
              "/c/{company}/hosting/environments/{environment}/tools/{tool}",
              Ok<api::HostingToolsVerifyResponse, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<404, api::MessageData>>>;

using HostingTuningPreview =
    Operation<"hostingTuning.preview", Method::Post,
              "/c/{company}/hosting/environments/{environment}/tuning/preview",
              Ok<api::HostingTuningPreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingEnvironmentRequest>>;

using HostingSiteAccessShow =
    Operation<"hosting.site-access.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access",
              Ok<api::HostingSiteAccessData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteAccessUpdate =
    Operation<"hosting.site-access.update", Method::Put,
              "/c/{company}/hosting/environments/{environment}/site-access",
              Ok<api::HostingSiteAccessData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingSiteAccessRequest>>;

using HostingSiteAccessUsersIndex =
    Operation<"hosting.site-access.users.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/users",
              Ok<api::HostingSiteIdentityAssignmentPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"page", "perPage">>;

using HostingSiteAccessUsersStore =
    Operation<"hosting.site-access.users.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/users",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::EmailRequest>>;

using HostingSiteAccessUsersResendInvitation =
    Operation<"hosting.site-access.users.resend-invitation", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/users/{assignmentUuid}/"
              "resend-invitation",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteAccessUsersRefresh =
    Operation<"hosting.site-access.users.refresh", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/users/{assignmentUuid}/refresh",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteAccessUsersDestroy =
    Operation<"hosting.site-access.users.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/users/{assignmentUuid}",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingEnvironmentCacheUpdate =
    Operation<"hosting.environment-cache.update", Method::Put,
              "/c/{company}/hosting/environments/{environment}/cache",
              Ok<api::HostingCacheEnablementData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingEnvironmentCacheRequest>>;

using HostingEnvironmentObjectCacheUpdate =
    Operation<"hosting.environment-object-cache.update", Method::Put,
              "/c/{company}/hosting/environments/{environment}/object-cache",
              Ok<api::HostingObjectCacheSettingsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>,
              Body<api::UpdateHostingEnvironmentObjectCacheRequest>>;

using EnvironmentSettingsOperations =
    OperationList<HostingToolsUpdateSelection, HostingToolsVerify, HostingTuningPreview,
                  HostingSiteAccessShow, HostingSiteAccessUpdate, HostingSiteAccessUsersIndex,
                  HostingSiteAccessUsersStore, HostingSiteAccessUsersResendInvitation,
                  HostingSiteAccessUsersRefresh, HostingSiteAccessUsersDestroy,
                  HostingEnvironmentCacheUpdate, HostingEnvironmentObjectCacheUpdate>;

}  // namespace harbrix::operations
