#pragma once
// The mailbox verbs that live beside the command's own file: what each receives once the words
// have named the email name and the mailbox.

#include <string>

#include "commands/common/company_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct MailboxAdminFlags;
}  // namespace harbrix::cli::email

namespace harbrix::email {

// The two words as typed: they reach the path percent-encoded and the failure texts unchanged.
struct MailboxWords {
    const std::string& domain;
    const std::string& mailbox;
};

// The preferences as stored; failures name "the preferences for mailbox {}".
Status show_mailbox_preferences(platform::Context& context, const GlobalOptions& globals,
                                const CompanyClient& open, MailboxWords words);
// Reads the stored set (also for a dry run or an unconfirmed call), lays the given options over
// it and writes the whole set back.
Status set_mailbox_preferences(platform::Context& context, const GlobalOptions& globals,
                               const CompanyClient& open, MailboxWords words,
                               const cli::email::MailboxAdminFlags& flags);

}  // namespace harbrix::email
