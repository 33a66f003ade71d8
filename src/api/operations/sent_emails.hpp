#pragma once
// The archive of sent emails in its three scopes: the signed-in account's, a company's and the
// whole platform's.

#include "api/client/operation_names.hpp"
#include "model/email/sent_emails.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using MeSentEmailIndex =
    Operation<"meSentEmail.index", Method::Get, "/me/sent-emails", Ok<api::SentEmailPageData, 200>,
              Errors<Message<401>, Validation<422>>,
              Query<"kind", "tag", "context", "recipient", "since", "until", "page", "perPage">>;

using CompanySentEmailIndex =
    Operation<"companySentEmail.index", Method::Get, "/c/{company}/sent-emails",
              Ok<api::SentEmailPageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"kind", "tag", "context", "recipient", "since", "until", "page", "perPage">>;

// `company` narrows the platform's listing to one company; it is a filter, not a scope.
using PlatformSentEmailIndex =
    Operation<"platformSentEmail.index", Method::Get, "/platform/sent-emails",
              Ok<api::SentEmailPageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"company", "kind", "tag", "context", "recipient", "since", "until", "page",
                    "perPage">>;

using SentEmailShow =
    Operation<"sentEmail.show", Method::Get, "/me/sent-emails/{uuid}", Ok<api::SentEmailData, 200>,
              Errors<Message<401>, On<404, api::MessageData>>>;

using CompanySentEmailShow =
    Operation<"companySentEmail.show", Method::Get, "/c/{company}/sent-emails/{uuid}",
              Ok<api::SentEmailData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformSentEmailShow =
    Operation<"platformSentEmail.show", Method::Get, "/platform/sent-emails/{uuid}",
              Ok<api::SentEmailData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using SentEmailOperations =
    OperationList<MeSentEmailIndex, CompanySentEmailIndex, PlatformSentEmailIndex, SentEmailShow,
                  CompanySentEmailShow, PlatformSentEmailShow>;

}  // namespace harbrix::operations
