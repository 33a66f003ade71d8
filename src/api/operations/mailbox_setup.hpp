#pragma once
// What a mailbox needs beyond its creation: its fallback address, reset links, its mail-client
// settings and their emailed instructions, the confirmation of a bulk import, and the owner's
// own recovery, which is public and sent without a bearer token.

#include "api/client/operation_names.hpp"
#include "model/email/mailbox_setup_requests.hpp"
#include "model/email/mailboxes.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using EmailMailboxesFallback =
    Operation<"email.mailboxes.fallback", Method::Put,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/fallback",
              Ok<api::EmailMailboxData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateEmailMailboxFallbackRequest>>;

using EmailMailboxesFallbackDestroy =
    Operation<"email.mailboxes.fallback.destroy", Method::Delete,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/fallback",
              Ok<api::EmailMailboxData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using EmailMailboxesRecoveryLink =
    Operation<"email.mailboxes.recovery-link", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/recovery-link",
              Ok<api::MailboxRecoveryGrantData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailMailboxRecoveryLinkRequest>>;

using EmailMailboxesSetup =
    Operation<"email.mailboxes.setup", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/setup",
              Ok<api::EmailMailboxSetupSettingsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// Without a body the instructions go to the mailbox's stored fallback address.
using EmailMailboxesSetupInstructions =
    Operation<"email.mailboxes.setup-instructions", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/setup-instructions",
              Ok<api::MessageData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              OptionalBody<api::SendEmailMailboxSetupInstructionsRequest>>;

using EmailMailboxesImportConfirm =
    Operation<"email.mailboxes.import.confirm", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/import/confirm",
              Ok<api::EmailMailboxImportResultData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ConfirmEmailMailboxImportRequest>>;

using EmailMailboxRecoveryRequest =
    Operation<"email.mailbox-recovery.request", Method::Post, "/email/mailbox-recovery/request",
              Ok<api::MessageData, 202>, Errors<Validation<422>>, Body<api::RequestMailboxRecoveryRequest>>;

using EmailMailboxRecoveryVerify =
    Operation<"email.mailbox-recovery.verify", Method::Post, "/email/mailbox-recovery/verify",
              Ok<api::MessageData, 200>, Errors<Validation<422>>, Body<api::VerifyMailboxRecoveryRequest>,
              CarriesCredentials>;

using EmailMailboxRecoveryReset =
    Operation<"email.mailbox-recovery.reset", Method::Post, "/email/mailbox-recovery/reset",
              Ok<api::MessageData, 200>, Errors<Validation<422>>, Body<api::ResetMailboxRecoveryRequest>,
              CarriesCredentials>;

using MailboxSetupOperations =
    OperationList<EmailMailboxesFallback, EmailMailboxesFallbackDestroy, EmailMailboxesRecoveryLink,
                  EmailMailboxesSetup, EmailMailboxesSetupInstructions, EmailMailboxesImportConfirm,
                  EmailMailboxRecoveryRequest, EmailMailboxRecoveryVerify, EmailMailboxRecoveryReset>;

}  // namespace harbrix::operations
