#pragma once
// The review of a bulk mailbox import: the API reads the file and says, row by row, what it would
// create, keep or refuse, and hands out the token a confirmation carries back. The review
// changes nothing, so it is sent whatever --confirm or --dry-run say, and it prints nothing: the
// commands that ask for it render the answer themselves.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "commands/email/email_inputs.hpp"
#include "core/result.hpp"
#include "model/email/mailboxes.hpp"

namespace harbrix::email {

// `contents` is sent unchanged; failures name "the mailbox import preview for email domain {}".
Result<api::EmailMailboxImportPreviewData> preview_mailbox_import(const ApiClient& client,
                                                                  std::string_view company,
                                                                  std::string_view email_domain,
                                                                  api::MailboxImportFormat format,
                                                                  std::string contents);

}  // namespace harbrix::email
