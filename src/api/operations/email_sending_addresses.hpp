#pragma once
// Dedicated sending addresses: a company's claims on an address pair, the operators' pool the
// pairs come from, and the application credentials a sender's mail is sent with.

#include "api/client/operation_names.hpp"
#include "model/email/sending_domains.hpp"
#include "model/email/sending_ips.hpp"
#include "model/email/sending_requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using EmailSendingIpAssignmentsIndex =
    Operation<"email.sending-ip-assignments.index", Method::Get, "/c/{company}/email/sending-ip-assignments",
              Ok<api::HostingEmailSendingIpAssignmentListData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingIpAssignmentsShow =
    Operation<"email.sending-ip-assignments.show", Method::Get,
              "/c/{company}/email/sending-ip-assignments/{assignmentUuid}",
              Ok<api::HostingEmailSendingIpAssignmentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using EmailSendingIpAssignmentsStore =
    Operation<"email.sending-ip-assignments.store", Method::Post, "/c/{company}/email/sending-ip-assignments",
              Ok<api::HostingEmailSendingIpAssignmentData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreEmailSendingIpAssignmentRequest>>;

using EmailSendingIpAssignmentsSendingHostname =
    Operation<"email.sending-ip-assignments.sending-hostname", Method::Put,
              "/c/{company}/email/sending-ip-assignments/{assignmentUuid}/sending-hostname",
              Ok<api::HostingEmailSendingIpAssignmentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateEmailSendingIpHostnameRequest>>;

using EmailSendingIpAssignmentsRelease =
    Operation<"email.sending-ip-assignments.release", Method::Post,
              "/c/{company}/email/sending-ip-assignments/{assignmentUuid}/release",
              Ok<api::HostingEmailSendingIpAssignmentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ReleaseEmailSendingIpAssignmentRequest>>;

using EmailSendingIpPoolIndex =
    Operation<"emailSendingIpPool.index", Method::Get, "/platform/email-monitoring/sending-ip-pool",
              Ok<api::HostingEmailSendingIpPoolData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingIpPoolOwnership =
    Operation<"emailSendingIpPool.ownership", Method::Get, "/platform/email-monitoring/sending-ip-pool/ownership",
              Ok<api::HostingEmailSendingIpOwnershipData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Query<"address", "at">>;

using EmailSendingIpPoolStore =
    Operation<"emailSendingIpPool.store", Method::Post, "/platform/email-monitoring/sending-ip-pool",
              Ok<api::HostingEmailSendingIpPoolPairData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreEmailSendingIpPoolPairRequest>>;

using EmailSendingIpPoolRetire =
    Operation<"emailSendingIpPool.retire", Method::Post,
              "/platform/email-monitoring/sending-ip-pool/{pairUuid}/retire",
              Ok<api::HostingEmailSendingIpPoolPairData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using EmailSendingIpReleaseCompleteRelease =
    Operation<"emailSendingIpRelease.completeRelease", Method::Post,
              "/platform/email-monitoring/sending-ip-assignments/{assignmentUuid}/release-completion",
              Ok<api::HostingEmailSendingIpHoldingClaimData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::CompleteEmailSendingIpReleaseRequest>>;

using EmailSendingCredentialsIndex =
    Operation<"email.sending-credentials.index", Method::Get,
              "/c/{company}/email/sending-domains/{domainUuid}/credentials",
              Ok<api::EmailSendingCredentialListData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingCredentialsStore =
    Operation<"email.sending-credentials.store", Method::Post,
              "/c/{company}/email/sending-domains/{domainUuid}/credentials",
              Ok<api::EmailSendingCredentialSecretData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreEmailSendingCredentialRequest>>;

using EmailSendingCredentialsRotate =
    Operation<"email.sending-credentials.rotate", Method::Post,
              "/c/{company}/email/sending-domains/{domainUuid}/credentials/{credentialUuid}/rotate",
              Ok<api::EmailSendingCredentialSecretData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingCredentialsDestroy =
    Operation<"email.sending-credentials.destroy", Method::Delete,
              "/c/{company}/email/sending-domains/{domainUuid}/credentials/{credentialUuid}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>>>;

using EmailSendingAddressOperations =
    OperationList<EmailSendingIpAssignmentsIndex, EmailSendingIpAssignmentsShow, EmailSendingIpAssignmentsStore,
                  EmailSendingIpAssignmentsSendingHostname, EmailSendingIpAssignmentsRelease,
                  EmailSendingIpPoolIndex, EmailSendingIpPoolOwnership, EmailSendingIpPoolStore,
                  EmailSendingIpPoolRetire, EmailSendingIpReleaseCompleteRelease, EmailSendingCredentialsIndex,
                  EmailSendingCredentialsStore, EmailSendingCredentialsRotate, EmailSendingCredentialsDestroy>;

}  // namespace harbrix::operations
