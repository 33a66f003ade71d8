#pragma once
// The operations on a company's mail service: the summary, the package offers and the agreement,
// enrolment and provisioning, suspension and cancellation, and the published mailbox-import
// schema, which belongs to no company.

#include <string>
#include <vector>

#include "api/client/operation_names.hpp"
#include "model/email/domains.hpp"
#include "model/email/service.hpp"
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

using EmailOperations =
    OperationList<EmailShow, EmailOffers, EmailAgreement, EmailStore, EmailProvision,
                  EmailCancellationShow, EmailCancellationStore, EmailCancellationWithdraw,
                  EmailSuspend, EmailResume, EmailMailboxImportSchema>;

}  // namespace harbrix::operations
