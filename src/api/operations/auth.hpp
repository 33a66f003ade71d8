#pragma once
// The signed-in account's own operations (and the three that need no session): sign-up and the
// password-reset journey, sign-out, password, profile and picture, push tokens, notifications,
// closure, impersonation sessions and second factors.

#include "api/client/form_option.hpp"
#include "api/client/operation_names.hpp"
#include "model/operator/impersonation.hpp"
#include "model/operator/requests.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/account_closure.hpp"
#include "model/tenant/account_requests.hpp"
#include "model/tenant/account_security.hpp"
#include "model/tenant/notifications.hpp"
#include "model/tenant/users.hpp"

namespace harbrix::operations {

using AuthRegister = Operation<"auth.register", Method::Post, "/auth/register", Ok<api::RegistrationData, 201>,
                               Errors<On<422, api::ValidationErrorData>>, Body<api::RegisterAccountRequest>,
                               CarriesCredentials>;

using AuthForgotPassword =
    Operation<"auth.forgotPassword", Method::Post, "/auth/forgot-password", Ok<api::MessageData, 202>,
              Errors<Validation<422>>, Body<api::ForgotPasswordRequest>>;

using AuthResetPassword =
    Operation<"auth.resetPassword", Method::Post, "/auth/reset-password", Ok<api::MessageData, 200>,
              Errors<On<422, api::ValidationErrorData>>, Body<api::ResetPasswordRequest>, CarriesCredentials>;

using AuthLogout = Operation<"auth.logout", Method::Post, "/auth/logout", Ok<api::MessageData, 200>,
                             Errors<On<401, api::MessageData>>>;

using AuthMe = Operation<"auth.me", Method::Get, "/me", Ok<api::UserData, 200>, Errors<Message<401>>>;

using AuthChangePassword =
    Operation<"auth.changePassword", Method::Put, "/me/password", Ok<api::MessageData, 200>,
              Errors<Message<401>, On<422, api::ValidationErrorData>>, Body<api::ChangePasswordRequest>,
              CarriesCredentials>;

using AuthUpdateProfile =
    Operation<"auth.updateProfile", Method::Put, "/me", Ok<api::ProfileUpdatedData, 200>,
              Errors<Message<401>, On<422, api::ValidationErrorData>>, Body<api::UpdateProfileRequest>,
              CarriesCredentials>;

using AuthSendVerificationNotification =
    Operation<"auth.sendVerificationNotification", Method::Post, "/email/verification-notification",
              Ok<api::MessageData, 200, 202>, Errors<Message<401>>>;

using ProfilePictureStore =
    Operation<"profilePicture.store", Method::Post, "/me/profile-picture", Ok<api::UserData, 200>,
              Errors<Message<401>, On<422, api::ValidationErrorData>>, MultipartForm>;

using ProfilePictureDestroy = Operation<"profilePicture.destroy", Method::Delete, "/me/profile-picture",
                                        Ok<api::UserData, 200>, Errors<Message<401>>>;

using ExpoTokenStore =
    Operation<"expoToken.store", Method::Put, "/me/expo-tokens", Ok<NoContent, 204>,
              Errors<Message<401>, On<422, api::ValidationErrorData>>, Body<api::StoreExpoTokenRequest>,
              CarriesCredentials>;

// The token travels in the query, so no failure text may quote the request's address.
using ExpoTokenDestroy = Operation<"expoToken.destroy", Method::Delete, "/me/expo-tokens", Ok<NoContent, 204>,
                                   Errors<Message<401>, On<422, api::ValidationErrorData>>, Query<"token">>;

using NotificationIndex = Operation<"notification.index", Method::Get, "/notifications",
                                    Ok<api::NotificationPageData, 200>, Errors<Message<401>>, Query<"page", "perPage">>;

using NotificationMarkRead =
    Operation<"notification.markRead", Method::Post, "/notifications/{notification}/read", Ok<NoContent, 204>,
              Errors<Message<401>, On<404, api::MessageData>>>;

using NotificationMarkAllRead = Operation<"notification.markAllRead", Method::Post, "/notifications/read-all",
                                          Ok<NoContent, 204>, Errors<Message<401>>>;

using AccountClosureShow = Operation<"accountClosure.show", Method::Get, "/me/closure",
                                     Ok<api::AccountClosureReviewData, 200>, Errors<Message<401>>>;

using AccountClosureStore =
    Operation<"accountClosure.store", Method::Post, "/me/closure", Ok<api::AccountClosureResultData, 200>,
              Errors<Message<401>, On<409, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::CloseOwnAccountRequest>, CarriesCredentials>;

using ImpersonationStore =
    Operation<"impersonation.store", Method::Post, "/impersonation/sessions", Ok<api::ImpersonationTokenData, 201>,
              Errors<Message<401>, On<403, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::StartImpersonationRequest>>;

using ImpersonationCurrent = Operation<"impersonation.current", Method::Get, "/impersonation/current",
                                       Ok<api::ImpersonationSessionData, 200>, Errors<Message<401>>>;

// A stop may also be answered 204 without a session; the handler takes that status itself.
using ImpersonationStop = Operation<"impersonation.stop", Method::Delete, "/impersonation/current",
                                    Ok<api::ImpersonationSessionData, 200>, Errors<Message<401>>>;

using ImpersonationIndex =
    Operation<"impersonation.index", Method::Get, "/impersonation/sessions", Ok<api::ImpersonationPageData, 200>,
              Errors<Message<401>, Message<403>>, Query<"page", "perPage">>;

using ImpersonationDestroy =
    Operation<"impersonation.destroy", Method::Delete, "/impersonation/sessions/{sessionUuid}",
              Ok<api::ImpersonationSessionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using StrongAuthFactorShow = Operation<"strongAuthFactor.show", Method::Get, "/me/strong-auth",
                                       Ok<api::StrongAuthFactorInventoryData, 200>, Errors<Message<401>>>;

using StrongAuthFactorBeginTotp =
    Operation<"strongAuthFactor.beginTotp", Method::Post, "/me/strong-auth/totp",
              Ok<api::TotpEnrolmentData, 200, 201>, Errors<Message<401>, On<403, api::MessageData>>>;

using StrongAuthFactorConfirmTotp =
    Operation<"strongAuthFactor.confirmTotp", Method::Post, "/me/strong-auth/totp/confirm",
              Ok<api::StrongAuthFactorInventoryData, 200, 201>,
              Errors<Message<401>, On<403, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::ConfirmTotpRequest>, CarriesCredentials>;

using StrongAuthFactorIssueRecoveryCodes =
    Operation<"strongAuthFactor.issueRecoveryCodes", Method::Post, "/me/strong-auth/recovery-codes",
              Ok<api::RecoveryCodeSetData, 200, 201>, Errors<Message<401>, On<403, api::MessageData>>>;

using StrongAuthFactorDestroyTotp =
    Operation<"strongAuthFactor.destroyTotp", Method::Delete, "/me/strong-auth/totp", Ok<api::MessageData, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<422, api::ValidationErrorData>>>;

using StrongAuthPasskeyDestroy =
    Operation<"strongAuthPasskey.destroy", Method::Delete, "/me/strong-auth/passkeys/{passkeyUuid}",
              Ok<api::MessageData, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<422, api::ValidationErrorData>>>;

using AuthOperations =
    OperationList<AuthRegister, AuthForgotPassword, AuthResetPassword, AuthLogout, AuthMe, AuthChangePassword,
                  AuthUpdateProfile, AuthSendVerificationNotification, ProfilePictureStore, ProfilePictureDestroy,
                  ExpoTokenStore, ExpoTokenDestroy, NotificationIndex, NotificationMarkRead, NotificationMarkAllRead,
                  AccountClosureShow, AccountClosureStore, ImpersonationStore, ImpersonationCurrent, ImpersonationStop,
                  ImpersonationIndex, ImpersonationDestroy, StrongAuthFactorShow, StrongAuthFactorBeginTotp,
                  StrongAuthFactorConfirmTotp, StrongAuthFactorIssueRecoveryCodes, StrongAuthFactorDestroyTotp,
                  StrongAuthPasskeyDestroy>;

}  // namespace harbrix::operations
