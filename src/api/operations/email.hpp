#pragma once
// The operations on a company's mail service: the summary, the package offers and the agreement,
// enrolment and provisioning, suspension and cancellation, and the published mailbox-import
// schema, which belongs to no company.

#include <string>
#include <vector>

#include "api/client/operation_names.hpp"
#include "model/email/aliases_and_grants.hpp"
#include "model/email/domains.hpp"
#include "model/email/mailboxes.hpp"
#include "model/email/monitoring.hpp"
#include "model/email/requests.hpp"
#include "model/email/sending_activity.hpp"
#include "model/email/sending_domains.hpp"
#include "model/email/service.hpp"
#include "model/email/suppressions.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using EmailShow = Operation<"email.show", Method::Get, "/c/{company}/email",
                            Ok<api::EmailServiceSummaryData, 200>, Errors<Message<401>, Message<403>>>;

using EmailOffers = Operation<"email.offers", Method::Get, "/c/{company}/email/offers",
                              Ok<std::vector<api::EmailPackageOfferData>, 200>,
                              Errors<Message<401>, Message<403>>>;

using EmailAgreement =
    Operation<"email.agreement", Method::Post, "/c/{company}/email/agreement",
              Ok<api::EmailServiceAgreementData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::EmailAgreementRequest>>;

// Only a 201 creates the service; any other success is an answer this client cannot read.
using EmailStore = Operation<"email.store", Method::Post, "/c/{company}/email",
                             Ok<api::EmailServiceSummaryData, 201>,
                             Errors<Message<401>, Message<403>, Validation<422>>>;

using EmailProvision = Operation<"email.provision", Method::Post, "/c/{company}/email/provision",
                                 Ok<api::EmailServiceSummaryData, 200>,
                                 Errors<Message<401>, Message<403>, Validation<422>>>;

using EmailCancellationShow =
    Operation<"email.cancellation.show", Method::Get, "/c/{company}/email/cancellation",
              Ok<api::EmailServiceCancellationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using EmailCancellationStore =
    Operation<"email.cancellation.store", Method::Post, "/c/{company}/email/cancellation",
              Ok<api::EmailServiceCancellationData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::EmailCancellationRequest>>;

using EmailCancellationWithdraw =
    Operation<"email.cancellation.withdraw", Method::Post, "/c/{company}/email/cancellation/withdraw",
              Ok<api::EmailServiceCancellationData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using EmailSuspend = Operation<"email.suspend", Method::Post, "/c/{company}/email/suspend",
                               Ok<api::EmailServiceData, 200>,
                               Errors<Message<401>, Message<403>, Validation<422>>>;

using EmailResume = Operation<"email.resume", Method::Post, "/c/{company}/email/resume",
                              Ok<api::EmailServiceData, 200>,
                              Errors<Message<401>, Message<403>, Validation<422>>>;

// The schema comes as one JSON string whose content is the schema document.
using EmailMailboxImportSchema =
    Operation<"email.mailbox-import.schema", Method::Get, "/email/mailbox-import/schemas/{version}",
              Ok<std::string, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Accept<"application/schema+json">>;

// The mailboxes and aliases of one name, read a page at a time.
using EmailMailboxesIndex =
    Operation<"email.mailboxes.index", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes",
              Ok<api::EmailMailboxPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"page", "perPage">>;

using EmailAliasesIndex =
    Operation<"email.aliases.index", Method::Get, "/c/{company}/email/domains/{emailDomainUuid}/aliases",
              Ok<api::EmailAliasPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"page", "perPage">>;

using EmailAliasesStore =
    Operation<"email.aliases.store", Method::Post, "/c/{company}/email/domains/{emailDomainUuid}/aliases",
              Ok<api::EmailAliasData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailAliasRequest>>;

using EmailAliasesUpdate =
    Operation<"email.aliases.update", Method::Patch,
              "/c/{company}/email/domains/{emailDomainUuid}/aliases/{aliasUuid}",
              Ok<api::EmailAliasData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateEmailAliasRequest>>;

using EmailAliasesDestroy =
    Operation<"email.aliases.destroy", Method::Delete,
              "/c/{company}/email/domains/{emailDomainUuid}/aliases/{aliasUuid}",
              Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailAliasesDestinationsDestroy =
    Operation<"email.aliases.destinations.destroy", Method::Delete,
              "/c/{company}/email/domains/{emailDomainUuid}/aliases/{aliasUuid}/destinations/{mailboxUuid}",
              Ok<api::EmailAliasData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailCatchAllShow =
    Operation<"email.catch-all.show", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/catch-all",
              Ok<api::EmailDomainCatchAllData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using EmailCatchAllUpdate =
    Operation<"email.catch-all.update", Method::Put,
              "/c/{company}/email/domains/{emailDomainUuid}/catch-all",
              Ok<api::EmailDomainCatchAllData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateEmailCatchAllRequest>>;

using EmailCatchAllDestroy =
    Operation<"email.catch-all.destroy", Method::Delete,
              "/c/{company}/email/domains/{emailDomainUuid}/catch-all", Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

// Company-wide on the API's side, narrowed by the mailbox alone.
using EmailSendAsGrantsIndex =
    Operation<"email.send-as-grants.index", Method::Get, "/c/{company}/email/send-as-grants",
              Ok<api::EmailSendAsGrantPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"mailboxUuid", "page", "perPage">>;

using EmailSendAsGrantsStore =
    Operation<"email.send-as-grants.store", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/send-as-grants",
              Ok<api::EmailSendAsGrantData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailSendAsGrantRequest>>;

using EmailSendAsGrantsDestroy =
    Operation<"email.send-as-grants.destroy", Method::Delete,
              "/c/{company}/email/send-as-grants/{grantUuid}", Ok<NoContent, 204>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailAppTokensIndex =
    Operation<"email.app-tokens.index", Method::Get,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/app-tokens",
              Ok<api::EmailAppTokenPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"page", "perPage">>;

using EmailAppTokensStore =
    Operation<"email.app-tokens.store", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/app-tokens",
              Ok<api::EmailAppTokenData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreEmailAppTokenRequest>>;

using EmailAppTokensRevoke =
    Operation<"email.app-tokens.revoke", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/app-tokens/{tokenUuid}/revoke",
              Ok<api::EmailAppTokenData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

// The one answer that carries an application password's secret.
using EmailAppTokensDeliver =
    Operation<"email.app-tokens.deliver", Method::Post,
              "/c/{company}/email/domains/{emailDomainUuid}/mailboxes/{mailboxUuid}/app-tokens/{tokenUuid}/deliver",
              Ok<api::EmailAppTokenRevealData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using EmailSendingSuppressionsIndex =
    Operation<"email.sending-suppressions.index", Method::Get, "/c/{company}/email/sending-suppressions",
              Ok<api::EmailRecipientSuppressionListData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingSuppressionsStore =
    Operation<"email.sending-suppressions.store", Method::Post, "/c/{company}/email/sending-suppressions",
              Ok<api::EmailRecipientSuppressionData, 201>, Errors<Message<401>, Message<403>>,
              Body<api::StoreEmailRecipientSuppressionRequest>>;

using EmailSendingSuppressionsRelease =
    Operation<"email.sending-suppressions.release", Method::Delete,
              "/c/{company}/email/sending-suppressions/{suppressionUuid}",
              Ok<api::EmailRecipientSuppressionData, 200>, Errors<Message<401>, Message<403>>>;

using EmailDmarcShow =
    Operation<"email.dmarc.show", Method::Get, "/c/{company}/email/dmarc",
              Ok<api::EmailDomainDmarcSummaryListData, 200>, Errors<Message<401>, Message<403>>>;

using EmailDmarcUpdate =
    Operation<"email.dmarc.update", Method::Put, "/c/{company}/email/domains/{emailDomainUuid}/dmarc",
              Ok<api::EmailDomainMonitoringSettingsData, 200>, Errors<Message<401>, Message<403>>,
              Body<api::UpdateEmailDmarcRequest>>;

using EmailBlocklistMonitoringShow =
    Operation<"emailBlocklistMonitoring.show", Method::Get, "/c/{company}/email/blocklists",
              Ok<api::EmailBlocklistStatusListData, 200>, Errors<Message<401>, Message<403>>>;

using EmailBlocklistMonitoringUpdate =
    Operation<"emailBlocklistMonitoring.update", Method::Put,
              "/c/{company}/email/domains/{emailDomainUuid}/blocklists",
              Ok<api::EmailDomainMonitoringSettingsData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateEmailBlocklistMonitoringRequest>>;

// Sent with the send-only token, outside any company; the receipt is judged by the command.
using EmailSubmissionsStore =
    Operation<"email.submissions.store", Method::Post, "/email/submissions",
              Ok<api::EmailSendingMessageReceiptData, 202>,
              Errors<Message<401>, On<409, api::MessageData>, On<413, api::MessageData>,
                     Validation<422>, On<503, api::MessageData>>,
              Body<api::SubmitManagedEmailRequest>, Headers<"Idempotency-Key">>;

using EmailSendingDomainsShow =
    Operation<"email.sending-domains.show", Method::Get, "/c/{company}/email/sending-domains/{domainUuid}",
              Ok<api::EmailSendingDomainData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingDomainsStore =
    Operation<"email.sending-domains.store", Method::Post,
              "/c/{company}/email/sending-domains/{domainUuid}", Ok<api::EmailSendingDomainData, 202>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreEmailSendingDomainRequest>>;

// A 204 means no sender was registered, which the command takes as done.
using EmailSendingDomainsDestroy =
    Operation<"email.sending-domains.destroy", Method::Delete,
              "/c/{company}/email/sending-domains/{domainUuid}", Ok<api::EmailSendingDomainData, 202>,
              Errors<Message<401>, Message<403>>>;

// Both checks change nothing, although they are POSTs.
using EmailSendingDnsManagedCheck =
    Operation<"email.sending-dns.managed-check", Method::Post,
              "/c/{company}/email/sending-dns/managed-check",
              Ok<api::EmailSendingDnsVerificationData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ManagedCheckEmailSenderDnsRequest>>;

using EmailSendingDnsCheck =
    Operation<"email.sending-dns.check", Method::Post, "/c/{company}/email/sending-dns/check",
              Ok<api::EmailSendingDnsVerificationData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CheckEmailSenderDnsRequest>>;

using EmailSendingActivityShow =
    Operation<"email.sending-activity.show", Method::Get,
              "/c/{company}/email/sending-activity/{messageUuid}",
              Ok<api::EmailSendingMessageActivityData, 200>, Errors<Message<401>, Message<403>>>;

using EmailSendingActivityIndex =
    Operation<"email.sending-activity.index", Method::Get, "/c/{company}/email/sending-activity",
              Ok<api::EmailSendingActivityPageData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Query<"date", "cursor">>;

using EmailSendingPackagesIndex =
    Operation<"email.sending-packages.index", Method::Get, "/c/{company}/email/sending-packages",
              Ok<std::vector<api::EmailSendingPackageOfferData>, 200>,
              Errors<Message<401>, Message<403>>>;

using EmailOperations = OperationList<
    EmailShow, EmailOffers, EmailAgreement, EmailStore, EmailProvision, EmailCancellationShow,
    EmailCancellationStore, EmailCancellationWithdraw, EmailSuspend, EmailResume,
    EmailMailboxImportSchema, EmailMailboxesIndex, EmailAliasesIndex, EmailAliasesStore,
    EmailAliasesUpdate, EmailAliasesDestroy, EmailAliasesDestinationsDestroy, EmailCatchAllShow,
    EmailCatchAllUpdate, EmailCatchAllDestroy, EmailSendAsGrantsIndex, EmailSendAsGrantsStore,
    EmailSendAsGrantsDestroy, EmailAppTokensIndex, EmailAppTokensStore, EmailAppTokensRevoke,
    EmailAppTokensDeliver, EmailSendingSuppressionsIndex, EmailSendingSuppressionsStore,
    EmailSendingSuppressionsRelease, EmailDmarcShow, EmailDmarcUpdate, EmailBlocklistMonitoringShow,
    EmailBlocklistMonitoringUpdate, EmailSubmissionsStore, EmailSendingDomainsShow,
    EmailSendingDomainsStore, EmailSendingDomainsDestroy, EmailSendingDnsManagedCheck,
    EmailSendingDnsCheck, EmailSendingActivityShow, EmailSendingActivityIndex,
    EmailSendingPackagesIndex>;

}  // namespace harbrix::operations
