#pragma once
// The operations on an environment's SFTP access (its settings, logins, keys, passwords, grants
// and login attempts), the logins granted to the signed-in account, and the deployment realm
// with the Kestrin authority behind it.

#include "api/client/operation_names.hpp"
#include "model/hosting/access.hpp"
#include "model/hosting/access_grants.hpp"
#include "model/hosting/access_requests.hpp"
#include "model/hosting/deployment_identity.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingAccessShow =
    Operation<"hostingAccess.show", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/access",
              Ok<api::HostingAccessData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingAccessUpdate =
    Operation<"hostingAccess.update", Method::Put, "/c/{company}/hosting/environments/{environmentUuid}/access",
              Ok<api::HostingAccessMutationData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingAccessRequest>>;

using HostingAccessReconcile =
    Operation<"hostingAccess.reconcile", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/access/reconcile",
              Ok<api::HostingAccessMutationData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>>, Query<"desiredGeneration">>;

using HostingAccessIndex =
    Operation<"hostingAccess.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users",
              Ok<api::HostingAccessUserPageData, 200>, Errors<Message<401>, Message<403>>,
              Query<"page", "perPage", "filter[username]", "filter[name]", "sort">>;

using HostingAccessStore =
    Operation<"hostingAccess.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users",
              Ok<api::HostingAccessUserMutationData, 200, 201>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::CreateHostingAccessUserRequest>, CarriesCredentials>;

using HostingAccessShowUser =
    Operation<"hostingAccess.showUser", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}",
              Ok<api::HostingAccessUserData, 200>, Errors<Message<401>, Message<403>>>;

using HostingAccessUpdateUser =
    Operation<"hostingAccess.updateUser", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}",
              Ok<api::HostingAccessUserMutationData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingAccessUserRequest>>;

using HostingAccessDestroyUser =
    Operation<"hostingAccess.destroyUser", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}",
              Ok<api::HostingAccessMutationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>,
              Query<"desiredGeneration">>;

using HostingAccessStoreKey =
    Operation<"hostingAccess.storeKey", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}/keys",
              Ok<api::HostingAccessKeyMutationData, 200, 201>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::StoreHostingAccessKeyRequest>>;

using HostingAccessDestroyKey =
    Operation<"hostingAccess.destroyKey", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}/keys/{keyUuid}",
              Ok<api::HostingAccessMutationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>,
              Query<"desiredGeneration">>;

using HostingAccessSetPassword =
    Operation<"hostingAccess.setPassword", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}/password",
              Ok<api::HostingAccessUserMutationData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>,
                     On<429, api::MessageData>>,
              Body<api::SetHostingAccessPasswordRequest>, CarriesCredentials>;

using HostingAccessClearPassword =
    Operation<"hostingAccess.clearPassword", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/access/users/{accessUserUuid}/password",
              Ok<api::HostingAccessUserMutationData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>>, Query<"desiredGeneration">>;

using HostingAccessLogins =
    Operation<"hostingAccess.logins", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/access/logins",
              Ok<api::HostingAccessLoginAttemptsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingAccessGrantIndex =
    Operation<"hostingAccessGrant.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/access/grants",
              Ok<api::HostingAccessGrantPageData, 200>, Errors<Message<401>, Message<403>>>;

using HostingAccessGrantStore =
    Operation<"hostingAccessGrant.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/access/grants",
              Ok<api::HostingAccessGrantMutationData, 200, 201>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::CreateHostingAccessGrantRequest>>;

using HostingAccessGrantDestroy =
    Operation<"hostingAccessGrant.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/access/grants/{grantUuid}",
              Ok<api::HostingAccessGrantMutationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>,
              Query<"desiredGeneration">>;

// Not about any one company: the logins other companies granted to the signed-in account.
using HostingAccessReceivedIndex =
    Operation<"hostingAccessReceived.index", Method::Get, "/me/hosting-access",
              Ok<api::HostingAccessReceivedPageData, 200>, Errors<Message<401>>>;

// The deployment realm: each step is one accepted write answered with a message.

using HostingSiteAccessRealmPrepare =
    Operation<"hosting.site-access.realm.prepare", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/realm/prepare/{workloadUuid}",
              Ok<api::MessageData, 202>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteAccessRealmRetry =
    Operation<"hosting.site-access.realm.retry", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-access/realm/retry",
              Ok<api::MessageData, 202>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDeploymentDeployWithKestrin =
    Operation<"hostingDeployment.deployWithKestrin", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/releases/"
              "{releaseUuid}/deploy-with-kestrin",
              Ok<api::MessageData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingDeploymentRetireLegacyIdentity =
    Operation<"hostingDeployment.retireLegacyIdentity", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/releases/"
              "{releaseUuid}/retire-legacy-identity",
              Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

// Addressed to the platform: the company is the one being attested, not a scope.
using PlatformHostingKestrinAuthorityStore =
    Operation<"platform.hosting.kestrin-authority.store", Method::Post,
              "/platform/hosting/companies/{company}/kestrin-authority", Ok<api::MessageData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::AttestHostingKestrinAuthorityRequest>>;

using AccessOperations =
    OperationList<HostingAccessShow, HostingAccessUpdate, HostingAccessReconcile, HostingAccessIndex,
                  HostingAccessStore, HostingAccessShowUser, HostingAccessUpdateUser, HostingAccessDestroyUser,
                  HostingAccessStoreKey, HostingAccessDestroyKey, HostingAccessSetPassword,
                  HostingAccessClearPassword, HostingAccessLogins, HostingAccessGrantIndex, HostingAccessGrantStore,
                  HostingAccessGrantDestroy, HostingAccessReceivedIndex, HostingSiteAccessRealmPrepare,
                  HostingSiteAccessRealmRetry, HostingDeploymentDeployWithKestrin,
                  HostingDeploymentRetireLegacyIdentity, PlatformHostingKestrinAuthorityStore>;

}  // namespace harbrix::operations
