/*
 * Sends the contents of an import file to the API for a preview and returns the answer as data. It
 * prints nothing and asks for no confirmation, which leaves both to the caller.
 */
#include "commands/email/mailbox_import.hpp"

#include <fmt/format.h>

#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_administration.hpp"
#include "commands/email/answers.hpp"

namespace harbrix::email {

Result<api::EmailMailboxImportPreviewData> preview_mailbox_import(const ApiClient& client,
                                                                  std::string_view company,
                                                                  std::string_view email_domain,
                                                                  api::MailboxImportFormat format,
                                                                  std::string contents) {
    // The contents are taken by value and moved in, so a caller that needs the text again must
    // pass a copy.
    const api::PreviewEmailMailboxImportRequest body{std::move(contents), format};
    // The body is passed by address and only has to last for this call.
    return answer_or_failure(client::call<operations::EmailMailboxesImportPreview>(
                                 client, {company, email_domain}, {}, &body),
                             failure_format("the mailbox import preview for email domain {}",
                                         email_domain));
}

}  // namespace harbrix::email
