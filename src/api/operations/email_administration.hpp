#pragma once
// The operations that administer a company's mail service piece by piece: one mailbox (its
// record, preferences, forwarding, credential and the bulk-import review), the names attached to
// the service, and the holds that stop its outbound mail.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/email/aliases_and_grants.hpp"
#include "model/email/domains.hpp"
#include "model/email/mailbox_requests.hpp"
#include "model/email/mailboxes.hpp"
#include "model/email/requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using EmailMailboxesShow =
    Operation<"email.mailboxes.show", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}",
              Ok<api::EmailMailboxDetailData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using EmailMailboxesStore =
    Operation<"email.mailboxes.store", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes",
              Ok<api::EmailMailboxData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailMailboxRequest>>;

using EmailMailboxesUpdate =
    Operation<"email.mailboxes.update", Method::Patch,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}",
              Ok<api::EmailMailboxData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateEmailMailboxRequest>>;

// The answer is the mailbox as the API recorded its removal.
using EmailMailboxesDestroy =
    Operation<"email.mailboxes.destroy", Method::Delete,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}",
              Ok<api::EmailMailboxData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailMailboxesPreferencesShow =
    Operation<"email.mailboxes.preferences.show", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/preferences",
              Ok<api::EmailMailboxPreferencesData, 200>, Errors<Message<401>, Message<403>>>;

// The whole set replaces the stored one; no generation guards it.
using EmailMailboxesPreferencesUpdate =
    Operation<"email.mailboxes.preferences.update", Method::Put,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/preferences",
              Ok<api::EmailMailboxPreferencesData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateEmailMailboxPreferencesRequest>>;

using EmailMailboxesForwarding =
    Operation<"email.mailboxes.forwarding", Method::Put,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/forwarding",
              Ok<api::EmailMailboxData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateEmailMailboxForwardingRequest>>;

// Both answers carry the mailbox's password, shown once by the command that asked.
using EmailMailboxesCredential =
    Operation<"email.mailboxes.credential", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/credential",
              Ok<api::EmailCredentialRevealData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailMailboxesCredentialReset =
    Operation<"email.mailboxes.credential.reset", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/credential/reset",
              Ok<api::EmailCredentialRevealData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

// Changes nothing: the API reviews the file and hands out the token a confirmation carries.
using EmailMailboxesImportPreview =
    Operation<"email.mailboxes.import.preview", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/import/preview",
              Ok<api::EmailMailboxImportPreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::PreviewEmailMailboxImportRequest>>;

using EmailDomainsStore =
    Operation<"email.domains.store", Method::Post, "/c/{company}/email/domains",
              Ok<api::EmailDomainData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailDomainRequest>>;

// Queued, not done: the API answers with a message.
using EmailDomainsRecheck =
    Operation<"email.domains.recheck", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/recheck", Ok<api::MessageData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailDomainsSuspend =
    Operation<"email.domains.suspend", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/suspend", Ok<api::EmailDomainData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailDomainsResume =
    Operation<"email.domains.resume", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/resume", Ok<api::EmailDomainData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailDomainsRemoval =
    Operation<"email.domains.removal", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/removal", Ok<api::EmailDomainData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailDomainsRelease =
    Operation<"email.domains.release", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/release", Ok<api::EmailDomainData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ReleaseEmailDomainRequest>>;

// The optional mailbox filter narrows the list to one mailbox's holds.
using EmailHoldsIndex =
    Operation<"email.holds.index", Method::Get, "/c/{company}/email/holds",
              Ok<api::EmailSendingHoldListData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"mailboxUuid">>;

using EmailHoldsStore =
    Operation<"email.holds.store", Method::Post, "/c/{company}/email/holds",
              Ok<api::EmailSendingHoldData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailSendingHoldRequest>>;

using EmailHoldsRelease =
    Operation<"email.holds.release", Method::Post, "/c/{company}/email/holds/{holdUuid}/release",
              Ok<api::EmailSendingHoldData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailAdministrationOperations = OperationList<
    EmailMailboxesShow, EmailMailboxesStore, EmailMailboxesUpdate, EmailMailboxesDestroy,
    EmailMailboxesPreferencesShow, EmailMailboxesPreferencesUpdate, EmailMailboxesForwarding,
    EmailMailboxesCredential, EmailMailboxesCredentialReset, EmailMailboxesImportPreview,
    EmailDomainsStore, EmailDomainsRecheck, EmailDomainsSuspend, EmailDomainsResume,
    EmailDomainsRemoval, EmailDomainsRelease, EmailHoldsIndex, EmailHoldsStore, EmailHoldsRelease>;

}  // namespace harbrix::operations
