#pragma once
// The company itself and the people in it: the company record, its members, activity, prices,
// signup stage, invitations and brand assets; and the company's site users.

#include <vector>

#include "api/client/form_option.hpp"
#include "api/client/operation_names.hpp"
#include "model/billing/public_prices.hpp"
#include "model/hosting/site_users.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/account_security.hpp"
#include "model/tenant/activity.hpp"
#include "model/tenant/company.hpp"
#include "model/tenant/company_requests.hpp"
#include "model/tenant/invitations.hpp"
#include "model/tenant/users.hpp"

namespace harbrix::operations {

using CompanyShow = Operation<"company.show", Method::Get, "/c/{company}", Ok<api::CompanyData, 200>,
                              Errors<Message<401>, Message<403>>>;

using CompanyStore = Operation<"company.store", Method::Post, "/c", Ok<api::CompanyCreatedData, 201>,
                               Errors<Message<401>, Validation<422>>, Body<api::StoreCompanyRequest>>;

using CompanyUpdate =
    Operation<"company.update", Method::Put, "/c/{company}", Ok<api::CompanyData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::UpdateCompanyRequest>>;

// The filters and the sort the API also takes are never sent.
using CompanyMembers = Operation<"company.members", Method::Get, "/c/{company}/members",
                                 Ok<api::MemberPageData, 200>, Errors<Message<401>, Message<403>>,
                                 Query<"page", "perPage">>;

using CompanyMember =
    Operation<"company.member", Method::Get, "/c/{company}/members/{userUuid}", Ok<api::CompanyMemberData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// The platform answers with an invitation: the person joins once they accept it.
using CompanyAddMember =
    Operation<"company.addMember", Method::Post, "/c/{company}/members", Ok<api::CompanyInvitationData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::CompanyMemberRequest>>;

using CompanyChangeMemberRole =
    Operation<"company.changeMemberRole", Method::Put, "/c/{company}/members/{userUuid}",
              Ok<api::CompanySummaryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CompanyMemberRoleRequest>>;

using CompanyRemoveMember =
    Operation<"company.removeMember", Method::Delete, "/c/{company}/members/{userUuid}", Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using CompanyActivityIndex = Operation<"companyActivity.index", Method::Get, "/c/{company}/activity",
                                       Ok<api::ActivityPageData, 200>, Errors<Message<401>, Message<403>>,
                                       Query<"page", "perPage">>;

using CompanyActivityShow =
    Operation<"companyActivity.show", Method::Get, "/c/{company}/activity/{activityUuid}",
              Ok<api::ActivityData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using CompanyBillingPriceIndex =
    Operation<"companyBillingPrice.index", Method::Get, "/c/{company}/billing/prices",
              Ok<api::BillingCompanyPriceListData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using CompanySignupStatus =
    Operation<"company.signup-status", Method::Get, "/c/{company}/signup-status",
              Ok<api::HostingSelfServiceSignupStatusData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using CompanyInvitationIndex =
    Operation<"companyInvitation.index", Method::Get, "/c/{company}/invitations",
              Ok<api::CompanyInvitationListData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyInvitationStore =
    Operation<"companyInvitation.store", Method::Post, "/c/{company}/invitations",
              Ok<api::CompanyInvitationData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CompanyMemberRequest>>;

using CompanyInvitationDestroy =
    Operation<"companyInvitation.destroy", Method::Delete, "/c/{company}/invitations/{invitationUuid}",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>>>;

// Addressed to the invitation, not to a company: its token is the proof of it.
using CompanyInvitationPreview =
    Operation<"companyInvitation.preview", Method::Post, "/invitations/{invitationUuid}/preview",
              Ok<api::CompanyInvitationData, 200>, Errors<Validation<422>>, Body<api::InvitationTokenRequest>,
              CarriesCredentials>;

using CompanyInvitationAccept =
    Operation<"companyInvitation.accept", Method::Post, "/invitations/{invitationUuid}/accept",
              Ok<api::MessageData, 200>, Errors<Message<401>, Validation<422>>, Body<api::InvitationTokenRequest>,
              CarriesCredentials>;

using CompanyAssetStoreLogo =
    Operation<"companyAsset.storeLogo", Method::Post, "/c/{company}/logo", Ok<api::CompanyData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, MultipartForm>;

using CompanyAssetStoreFavicon =
    Operation<"companyAsset.storeFavicon", Method::Post, "/c/{company}/favicon", Ok<api::CompanyData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, MultipartForm>;

using CompanyAssetDestroyLogo = Operation<"companyAsset.destroyLogo", Method::Delete, "/c/{company}/logo",
                                          Ok<api::CompanyData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyAssetDestroyFavicon = Operation<"companyAsset.destroyFavicon", Method::Delete, "/c/{company}/favicon",
                                             Ok<api::CompanyData, 200>, Errors<Message<401>, Message<403>>>;

// `search` is never sent.
using HostingSiteUsersIndex =
    Operation<"hosting.site-users.index", Method::Get, "/c/{company}/hosting/site-users",
              Ok<api::HostingSiteUserPageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"page", "perPage">>;

using HostingSiteUsersShow =
    Operation<"hosting.site-users.show", Method::Get, "/c/{company}/hosting/site-users/{siteUserUuid}",
              Ok<api::HostingSiteUserData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteUsersDisable =
    Operation<"hosting.site-users.disable", Method::Post, "/c/{company}/hosting/site-users/{siteUserUuid}/disable",
              Ok<api::HostingSiteUserData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteUsersEnable =
    Operation<"hosting.site-users.enable", Method::Post, "/c/{company}/hosting/site-users/{siteUserUuid}/enable",
              Ok<api::HostingSiteUserData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using CompanyOperations =
    OperationList<CompanyShow, CompanyStore, CompanyUpdate, CompanyMembers, CompanyMember, CompanyAddMember,
                  CompanyChangeMemberRole, CompanyRemoveMember, CompanyActivityIndex, CompanyActivityShow,
                  CompanyBillingPriceIndex, CompanySignupStatus, CompanyInvitationIndex, CompanyInvitationStore,
                  CompanyInvitationDestroy, CompanyInvitationPreview, CompanyInvitationAccept, CompanyAssetStoreLogo,
                  CompanyAssetStoreFavicon, CompanyAssetDestroyLogo, CompanyAssetDestroyFavicon,
                  HostingSiteUsersIndex, HostingSiteUsersShow, HostingSiteUsersDisable, HostingSiteUsersEnable>;

}  // namespace harbrix::operations
