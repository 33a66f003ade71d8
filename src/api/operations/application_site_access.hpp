#pragma once
// The sign-in protection in front of one application's site, and the people assigned to it.

#include "api/client/operation_names.hpp"
#include "model/hosting/site_access.hpp"
#include "model/hosting/site_users.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingApplicationSiteAccessShow =
    Operation<"hosting.application-site-access.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access",
              Ok<api::HostingSiteAccessData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationSiteAccessUpdate =
    Operation<"hosting.application-site-access.update", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access",
              Ok<api::HostingSiteAccessData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingSiteAccessRequest>>;

using HostingApplicationSiteAccessRotate =
    Operation<"hosting.application-site-access.rotate", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access/rotate",
              Ok<api::HostingSiteAccessData, 200, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingApplicationSiteAccessUsersIndex =
    Operation<"hosting.application-site-access.users.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access/users",
              Ok<api::HostingSiteIdentityAssignmentPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"page", "perPage">>;

using HostingApplicationSiteAccessUsersStore =
    Operation<"hosting.application-site-access.users.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access/users",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::EmailRequest>>;

using HostingApplicationSiteAccessUsersDestroy =
    Operation<"hosting.application-site-access.users.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access/users/"
              "{assignmentUuid}",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationSiteAccessUsersResendInvitation =
    Operation<"hosting.application-site-access.users.resend-invitation", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access/users/"
              "{assignmentUuid}/resend-invitation",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationSiteAccessUsersRefresh =
    Operation<"hosting.application-site-access.users.refresh", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access/users/"
              "{assignmentUuid}/refresh",
              Ok<api::HostingSiteIdentityAssignmentData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationSiteAccessOperations =
    OperationList<HostingApplicationSiteAccessShow, HostingApplicationSiteAccessUpdate,
                  HostingApplicationSiteAccessRotate, HostingApplicationSiteAccessUsersIndex,
                  HostingApplicationSiteAccessUsersStore, HostingApplicationSiteAccessUsersDestroy,
                  HostingApplicationSiteAccessUsersResendInvitation, HostingApplicationSiteAccessUsersRefresh>;

}  // namespace harbrix::operations
