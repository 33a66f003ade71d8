#pragma once
// The operations of mailbox collection from an old IMAP host: the overview of one email name,
// its source server, the accounts copied from it, and the review of an accounts CSV. The CSV
// review's body is a multipart form, which its caller sends itself; the commit of a reviewed
// CSV is a hand-written multipart POST with no declaration here.

#include "api/client/form_option.hpp"
#include "api/client/operation_names.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/mailbox_sync.hpp"

namespace harbrix::operations {

using EmailMailboxSyncIndex =
    Operation<"email.mailbox-sync.index", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync",
              Ok<api::EmailMailboxSyncOverviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// The body has the server answer's own shape: encryption, host, port.
using EmailMailboxSyncServerUpdate =
    Operation<"email.mailbox-sync.server.update", Method::Put,
              "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/server",
              Ok<api::EmailMailboxSyncServerData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::EmailMailboxSyncServerData>>;

using EmailMailboxSyncCsvPreview =
    Operation<"email.mailbox-sync.csv.preview", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/csv/preview",
              Ok<api::EmailMailboxSyncCsvPreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>, MultipartForm>;

// Sent as a raw upload, whose failures name its URL; the declaration holds its row.
using EmailMailboxSyncCsvCommit =
    Operation<"email.mailbox-sync.csv.commit", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/csv/commit",
              Ok<api::EmailMailboxSyncOverviewData, 200, 201>, Errors<>, MultipartForm>;

using EmailMailboxSyncAccountsStore =
    Operation<"email.mailbox-sync.accounts.store", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts",
              Ok<api::EmailMailboxSyncAccountData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailMailboxSyncAccountRequest>, CarriesCredentials>;

using EmailMailboxSyncAccountsUpdate =
    Operation<"email.mailbox-sync.accounts.update", Method::Patch,
              "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts/{accountUuid}",
              Ok<api::EmailMailboxSyncAccountData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateEmailMailboxSyncAccountRequest>, CarriesCredentials>;

using EmailMailboxSyncAccountsStart = Operation<
    "email.mailbox-sync.accounts.start", Method::Post,
    "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts/{accountUuid}/start",
    Ok<api::EmailMailboxSyncAttemptData, 202>,
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
    Body<api::StartEmailMailboxSyncActionRequest>>;

using EmailMailboxSyncAccountsStop = Operation<
    "email.mailbox-sync.accounts.stop", Method::Post,
    "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts/{accountUuid}/stop",
    Ok<api::MessageData, 200>,
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailMailboxSyncAccountsForget = Operation<
    "email.mailbox-sync.accounts.forget", Method::Post,
    "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts/{accountUuid}/forget",
    Ok<api::MessageData, 200>,
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailMailboxSyncAccountsSync = Operation<
    "email.mailbox-sync.accounts.sync", Method::Post,
    "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts/{accountUuid}/sync",
    Ok<api::EmailMailboxSyncAttemptData, 202>,
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailMailboxSyncAccountsTest = Operation<
    "email.mailbox-sync.accounts.test", Method::Post,
    "/c/{company}/email/domains/{emailDomainUuid}/mailbox-sync/accounts/{accountUuid}/test",
    Ok<api::EmailMailboxSyncAttemptData, 202>,
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailSyncOperations =
    OperationList<EmailMailboxSyncIndex, EmailMailboxSyncServerUpdate, EmailMailboxSyncCsvPreview, EmailMailboxSyncCsvCommit,
                  EmailMailboxSyncAccountsStore, EmailMailboxSyncAccountsUpdate,
                  EmailMailboxSyncAccountsStart, EmailMailboxSyncAccountsStop,
                  EmailMailboxSyncAccountsForget, EmailMailboxSyncAccountsSync,
                  EmailMailboxSyncAccountsTest>;

}  // namespace harbrix::operations
