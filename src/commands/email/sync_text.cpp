#include "commands/email/sync_text.hpp"

#include <fmt/format.h>

#include <vector>

#include "json/record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix::email {

std::string render_mailbox_sync_check(std::string_view label,
                                      const std::optional<api::MailboxSyncRunStatus>& status,
                                      const std::optional<std::string>& error) {
    std::string line = fmt::format("    {}: {}", label,
                                   status ? json::wire_word(*status) : std::string_view("not checked"));
    if (error) line += fmt::format("  {}", *error);
    return line;
}

std::string render_mailbox_sync(const api::EmailMailboxSyncOverviewData& overview) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Name: {}", inline_value(overview.emailDomainUuid)));
    const auto& server = overview.server;
    lines.push_back(fmt::format("Server: {}", server ? fmt::format("{}:{} ({})", inline_value(server->host),
                                                                   server->port, json::wire_word(server->encryption))
                                                     : std::string("no collection server configured")));
    lines.push_back(fmt::format("Can manage: {}", overview.canManage));
    if (overview.accounts.empty()) {
        lines.emplace_back("No sync accounts.");
    } else {
        lines.push_back(fmt::format("Accounts ({}):", overview.accounts.size()));
        for (const auto& account : overview.accounts) {
            // Presence decides: a reported count of zero is shown as zero.
            const std::string copied =
                account.copiedMessages ? fmt::format("{} message(s) copied", *account.copiedMessages)
                                       : std::string("nothing copied yet");
            const std::string stopped =
                account.stoppedAt ? fmt::format("  stopped {}", inline_value(*account.stoppedAt)) : std::string();
            lines.push_back(fmt::format("  {}  {}  {}{}", inline_value(account.mailboxAddress),
                                        json::wire_word(account.recurrence), copied, stopped));
            lines.push_back(
                render_mailbox_sync_check("source", account.sourceStatus, account.sourceError));
            lines.push_back(render_mailbox_sync_check("destination", account.destinationStatus,
                                                      account.destinationError));
        }
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_mailbox_sync_attempt(const api::EmailMailboxSyncAttemptData& attempt) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("  {}  {}  queued {}", json::wire_word(attempt.kind), json::wire_word(attempt.status),
                                inline_value(attempt.queuedAt)));
    lines.push_back(render_mailbox_sync_check("source", attempt.sourceStatus, attempt.sourceError));
    lines.push_back(render_mailbox_sync_check("destination", attempt.destinationStatus,
                                              attempt.destinationError));
    if (attempt.copiedMessages && attempt.copiedBytes) {
        lines.push_back(fmt::format("  {} message(s) copied, {} byte(s)", *attempt.copiedMessages,
                                    *attempt.copiedBytes));
    } else {
        lines.emplace_back("  nothing copied yet");
    }
    if (attempt.error) lines.push_back(fmt::format("  error: {}", *attempt.error));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace harbrix::email
