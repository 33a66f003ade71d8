#pragma once
// The error bodies of the company, invitation, member, activity, asset, price, notification,
// profile-picture, push-token, strong-authentication, account-closure and sign-in operations.
// They differ only in their names, which the reading failures quote, so each is a name for one
// of the two shared shapes: a message (401, 403, 404), or a message with its field map (422).

#include "model/shared/envelopes.hpp"

namespace harbrix::api {

// company.index: GET /me/companies
using CompanyIndexResponse401 = ErrorMessageResponse<"CompanyIndexResponse401">;

// company.store: POST /c
using CompanyStoreResponse401 = ErrorMessageResponse<"CompanyStoreResponse401">;

// company.show: GET /c/{company}
using CompanyShowResponse401 = ErrorMessageResponse<"CompanyShowResponse401">;
using CompanyShowResponse403 = ErrorMessageResponse<"CompanyShowResponse403">;

// company.update: PUT /c/{company}
using CompanyUpdateResponse401 = ErrorMessageResponse<"CompanyUpdateResponse401">;
using CompanyUpdateResponse403 = ErrorMessageResponse<"CompanyUpdateResponse403">;

// company.signup-status: GET /c/{company}/signup-status
using CompanySignupStatusResponse401 = ErrorMessageResponse<"CompanySignupStatusResponse401">;
using CompanySignupStatusResponse403 = ErrorMessageResponse<"CompanySignupStatusResponse403">;
using CompanySignupStatusResponse404 = ErrorMessageResponse<"CompanySignupStatusResponse404">;

// company.members: GET /c/{company}/members
using CompanyMembersResponse401 = ErrorMessageResponse<"CompanyMembersResponse401">;
using CompanyMembersResponse403 = ErrorMessageResponse<"CompanyMembersResponse403">;

// company.addMember: POST /c/{company}/members
using CompanyAddMemberResponse401 = ErrorMessageResponse<"CompanyAddMemberResponse401">;
using CompanyAddMemberResponse403 = ErrorMessageResponse<"CompanyAddMemberResponse403">;

// company.member: GET /c/{company}/members/{userUuid}
using CompanyMemberResponse401 = ErrorMessageResponse<"CompanyMemberResponse401">;
using CompanyMemberResponse403 = ErrorMessageResponse<"CompanyMemberResponse403">;

// company.changeMemberRole: PUT /c/{company}/members/{userUuid}
using CompanyChangeMemberRoleResponse401 =
    ErrorMessageResponse<"CompanyChangeMemberRoleResponse401">;
using CompanyChangeMemberRoleResponse403 =
    ErrorMessageResponse<"CompanyChangeMemberRoleResponse403">;

// company.removeMember: DELETE /c/{company}/members/{userUuid}
using CompanyRemoveMemberResponse401 = ErrorMessageResponse<"CompanyRemoveMemberResponse401">;
using CompanyRemoveMemberResponse403 = ErrorMessageResponse<"CompanyRemoveMemberResponse403">;

// companyActivity.index: GET /c/{company}/activity
using CompanyActivityIndexResponse401 = ErrorMessageResponse<"CompanyActivityIndexResponse401">;
using CompanyActivityIndexResponse403 = ErrorMessageResponse<"CompanyActivityIndexResponse403">;

// companyActivity.show: GET /c/{company}/activity/{activityUuid}
using CompanyActivityShowResponse401 = ErrorMessageResponse<"CompanyActivityShowResponse401">;
using CompanyActivityShowResponse403 = ErrorMessageResponse<"CompanyActivityShowResponse403">;

// companyAsset.storeLogo: POST /c/{company}/logo
using CompanyAssetStoreLogoResponse401 = ErrorMessageResponse<"CompanyAssetStoreLogoResponse401">;
using CompanyAssetStoreLogoResponse403 = ErrorMessageResponse<"CompanyAssetStoreLogoResponse403">;

// companyAsset.destroyLogo: DELETE /c/{company}/logo
using CompanyAssetDestroyLogoResponse401 =
    ErrorMessageResponse<"CompanyAssetDestroyLogoResponse401">;
using CompanyAssetDestroyLogoResponse403 =
    ErrorMessageResponse<"CompanyAssetDestroyLogoResponse403">;

// companyAsset.storeFavicon: POST /c/{company}/favicon
using CompanyAssetStoreFaviconResponse401 =
    ErrorMessageResponse<"CompanyAssetStoreFaviconResponse401">;
using CompanyAssetStoreFaviconResponse403 =
    ErrorMessageResponse<"CompanyAssetStoreFaviconResponse403">;

// companyAsset.destroyFavicon: DELETE /c/{company}/favicon
using CompanyAssetDestroyFaviconResponse401 =
    ErrorMessageResponse<"CompanyAssetDestroyFaviconResponse401">;
using CompanyAssetDestroyFaviconResponse403 =
    ErrorMessageResponse<"CompanyAssetDestroyFaviconResponse403">;

// companyBillingPrice.index: GET /c/{company}/billing/prices
using CompanyBillingPriceIndexResponse401 =
    ErrorMessageResponse<"CompanyBillingPriceIndexResponse401">;
using CompanyBillingPriceIndexResponse403 =
    ErrorMessageResponse<"CompanyBillingPriceIndexResponse403">;
using CompanyBillingPriceIndexResponse404 =
    ErrorMessageResponse<"CompanyBillingPriceIndexResponse404">;

// companyInvitation.index: GET /c/{company}/invitations
using CompanyInvitationIndexResponse401 = ErrorMessageResponse<"CompanyInvitationIndexResponse401">;
using CompanyInvitationIndexResponse403 = ErrorMessageResponse<"CompanyInvitationIndexResponse403">;

// companyInvitation.store: POST /c/{company}/invitations
using CompanyInvitationStoreResponse401 = ErrorMessageResponse<"CompanyInvitationStoreResponse401">;
using CompanyInvitationStoreResponse403 = ErrorMessageResponse<"CompanyInvitationStoreResponse403">;
using CompanyInvitationStoreResponse422 =
    ValidationErrorResponse<"CompanyInvitationStoreResponse422">;
using CompanyInvitationStoreResponse422Errors = decltype(CompanyInvitationStoreResponse422::errors);

// companyInvitation.destroy: DELETE /c/{company}/invitations/{invitationUuid}
using CompanyInvitationDestroyResponse401 =
    ErrorMessageResponse<"CompanyInvitationDestroyResponse401">;
using CompanyInvitationDestroyResponse403 =
    ErrorMessageResponse<"CompanyInvitationDestroyResponse403">;

// companyInvitation.preview: POST /invitations/{invitationUuid}/preview
using CompanyInvitationPreviewResponse422 =
    ValidationErrorResponse<"CompanyInvitationPreviewResponse422">;
using CompanyInvitationPreviewResponse422Errors =
    decltype(CompanyInvitationPreviewResponse422::errors);

// companyInvitation.accept: POST /invitations/{invitationUuid}/accept
using CompanyInvitationAcceptResponse401 =
    ErrorMessageResponse<"CompanyInvitationAcceptResponse401">;
using CompanyInvitationAcceptResponse422 =
    ValidationErrorResponse<"CompanyInvitationAcceptResponse422">;
using CompanyInvitationAcceptResponse422Errors =
    decltype(CompanyInvitationAcceptResponse422::errors);

// auth.updateProfile: PUT /me
using AuthUpdateProfileResponse401 = ErrorMessageResponse<"AuthUpdateProfileResponse401">;

// auth.changePassword: PUT /me/password
using AuthChangePasswordResponse401 = ErrorMessageResponse<"AuthChangePasswordResponse401">;

// auth.forgotPassword: POST /auth/forgot-password
using AuthForgotPasswordResponse422 = ValidationErrorResponse<"AuthForgotPasswordResponse422">;
using AuthForgotPasswordResponse422Errors = decltype(AuthForgotPasswordResponse422::errors);

// auth.sendVerificationNotification: POST /email/verification-notification
using AuthSendVerificationNotificationResponse401 =
    ErrorMessageResponse<"AuthSendVerificationNotificationResponse401">;

// accountClosure.show: GET /me/closure
using AccountClosureShowResponse401 = ErrorMessageResponse<"AccountClosureShowResponse401">;

// accountClosure.store: POST /me/closure
using AccountClosureStoreResponse401 = ErrorMessageResponse<"AccountClosureStoreResponse401">;

// expoToken.store: PUT /me/expo-tokens
using ExpoTokenStoreResponse401 = ErrorMessageResponse<"ExpoTokenStoreResponse401">;

// expoToken.destroy: DELETE /me/expo-tokens
using ExpoTokenDestroyResponse401 = ErrorMessageResponse<"ExpoTokenDestroyResponse401">;

// profilePicture.store: POST /me/profile-picture
using ProfilePictureStoreResponse401 = ErrorMessageResponse<"ProfilePictureStoreResponse401">;

// profilePicture.destroy: DELETE /me/profile-picture
using ProfilePictureDestroyResponse401 = ErrorMessageResponse<"ProfilePictureDestroyResponse401">;

// notification.index: GET /notifications
using NotificationIndexResponse401 = ErrorMessageResponse<"NotificationIndexResponse401">;

// notification.markRead: POST /notifications/{notification}/read
using NotificationMarkReadResponse401 = ErrorMessageResponse<"NotificationMarkReadResponse401">;

// notification.markAllRead: POST /notifications/read-all
using NotificationMarkAllReadResponse401 =
    ErrorMessageResponse<"NotificationMarkAllReadResponse401">;

// strongAuthFactor.show: GET /me/strong-auth
using StrongAuthFactorShowResponse401 = ErrorMessageResponse<"StrongAuthFactorShowResponse401">;

// strongAuthFactor.beginTotp: POST /me/strong-auth/totp
using StrongAuthFactorBeginTotpResponse401 =
    ErrorMessageResponse<"StrongAuthFactorBeginTotpResponse401">;

// strongAuthFactor.confirmTotp: POST /me/strong-auth/totp/confirm
using StrongAuthFactorConfirmTotpResponse401 =
    ErrorMessageResponse<"StrongAuthFactorConfirmTotpResponse401">;

// strongAuthFactor.destroyTotp: DELETE /me/strong-auth/totp
using StrongAuthFactorDestroyTotpResponse401 =
    ErrorMessageResponse<"StrongAuthFactorDestroyTotpResponse401">;

// strongAuthFactor.issueRecoveryCodes: POST /me/strong-auth/recovery-codes
using StrongAuthFactorIssueRecoveryCodesResponse401 =
    ErrorMessageResponse<"StrongAuthFactorIssueRecoveryCodesResponse401">;

// strongAuthPasskey.destroy: DELETE /me/strong-auth/passkeys/{passkeyUuid}
using StrongAuthPasskeyDestroyResponse401 =
    ErrorMessageResponse<"StrongAuthPasskeyDestroyResponse401">;

}  // namespace harbrix::api
