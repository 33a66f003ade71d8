/*
 * Turns mailbox sync records into indented plain text. The overview and the attempt renderer both
 * collect finished lines in a vector and join them at the end, and both call the check renderer
 * once for the source and once for the destination, so the two views word a check the same way.
 * Absent optional members choose a fallback wording or drop their part of the text.
 */
#include "commands/email/sync_text.hpp"

#include <fmt/format.h>

#include <vector>

#include "json/record.hpp"

namespace harbrix::email {

Text render_mailbox_sync_check(std::string_view label,
                                      const std::optional<api::MailboxSyncRunStatus>& status,
                                      const std::optional<std::string>& error) {
    Text line = text::format("    {}: {}", label,
                                   status ? json::wire_word(*status) : std::string_view("not checked"));
    // The error does not depend on the status, so a check without a status can still read "not
    // checked" followed by an error.
    if (error) line += text::format("  {}", *error);
    return line;
}

Text render_mailbox_sync(const api::EmailMailboxSyncOverviewData& overview) {
    std::vector<Text> lines;
    lines.push_back(text::format("Name: {}", overview.emailDomainUuid));
    const auto& server = overview.server;
    // Without a server the whole host, port and encryption group gives way to one phrase, so none
    // of its members is read.
    lines.push_back(text::format("Server: {}", server ? text::format("{}:{} ({})", server->host,
                                                                   server->port, json::wire_word(server->encryption))
                                                     : Text("no collection server configured")));
    lines.push_back(text::format("Can manage: {}", overview.canManage));
    if (overview.accounts.empty()) {
        lines.push_back("No sync accounts.");
    } else {
        lines.push_back(text::format("Accounts ({}):", overview.accounts.size()));
        for (const auto& account : overview.accounts) {
            // Presence decides: a reported count of zero is shown as zero.
            const Text copied =
                account.copiedMessages ? text::format("{} message(s) copied", *account.copiedMessages)
                                       : Text("nothing copied yet");
            // The two leading spaces belong to this optional part, which keeps the line of an
            // account that was not stopped free of trailing blanks.
            const Text stopped =
                account.stoppedAt ? text::format("  stopped {}", *account.stoppedAt) : Text();
            lines.push_back(text::format("  {}  {}  {}{}", account.mailboxAddress,
                                        json::wire_word(account.recurrence), copied, stopped));
            // These two lines must directly follow the account's own line, because they carry only
            // "source" or "destination" and not the mailbox they belong to.
            lines.push_back(
                render_mailbox_sync_check("source", account.sourceStatus, account.sourceError));
            lines.push_back(render_mailbox_sync_check("destination", account.destinationStatus,
                                                      account.destinationError));
        }
    }
    return text::join(lines, "\n");
}

Text render_mailbox_sync_attempt(const api::EmailMailboxSyncAttemptData& attempt) {
    std::vector<Text> lines;
    lines.push_back(text::format("  {}  {}  queued {}", json::wire_word(attempt.kind), json::wire_word(attempt.status),
                                attempt.queuedAt));
    lines.push_back(render_mailbox_sync_check("source", attempt.sourceStatus, attempt.sourceError));
    lines.push_back(render_mailbox_sync_check("destination", attempt.destinationStatus,
                                              attempt.destinationError));
    // Both counts must be present, since both are dereferenced below; with only one of them the
    // line reads "nothing copied yet". Zero counts are still printed as zeros.
    if (attempt.copiedMessages && attempt.copiedBytes) {
        lines.push_back(text::format("  {} message(s) copied, {} byte(s)", *attempt.copiedMessages,
                                    *attempt.copiedBytes));
    } else {
        lines.push_back("  nothing copied yet");
    }
    // This is the error of the attempt as a whole. The errors of the two checks are already on
    // their own lines above.
    if (attempt.error) lines.push_back(text::format("  error: {}", *attempt.error));
    return text::join(lines, "\n");
}

}  // namespace harbrix::email
