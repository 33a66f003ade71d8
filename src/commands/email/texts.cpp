#include "commands/email/texts.hpp"

#include <fmt/format.h>

#include "output/terminal_text.hpp"

namespace harbrix::email {

std::string_view yes_no_unknown(const std::optional<bool>& value) {
    if (!value) return "unknown";
    return *value ? "yes" : "no";
}

std::string render_email_service(const api::EmailServiceSummaryData& summary) {
    std::string service = "not provisioned";
    if (summary.service) {
        service = fmt::format("{} (generation {})", inline_value(summary.service->statusName),
                              summary.service->desiredGeneration);
    }
    return fmt::format("Email service: {}\nNames attached: {}\nThis account may: view={} manage={}",
                       service, summary.domains.size(), yes_no_unknown(summary.canViewEmail),
                       yes_no_unknown(summary.canManageEmail));
}

std::string render_email_sending_domain(const api::EmailSendingDomainData& domain) {
    std::string name = domain.fromAddress.value_or(domain.hostname);
    if (domain.stream == api::EmailSendingStream::bulk) name += " [bulk]";
    if (domain.removalRequestedAt) {
        return fmt::format("  {}  removal requested at {}", name, inline_value(*domain.removalRequestedAt));
    }
    if (domain.smtpGrantActivatedAt) {
        return fmt::format("  {}  exact sender grant active at {}", name, inline_value(*domain.smtpGrantActivatedAt));
    }
    if (domain.smtpIdentityProvisionedAt) {
        return fmt::format("  {}  awaiting relay grant activation", name);
    }
    if (domain.relayProvisionedAt) {
        return fmt::format("  {}  provisioned on the relay at {}", name, inline_value(*domain.relayProvisionedAt));
    }
    return fmt::format("  {}  awaiting relay provisioning", name);
}

std::string render_email_recipient_suppression(const api::EmailRecipientSuppressionData& suppression) {
    std::string state =
        suppression.releasedAt ? fmt::format("released {}", inline_value(*suppression.releasedAt)) : "active";
    return fmt::format("  {}  {}  {}  suppressed {}  {}", inline_value(suppression.uuid),
                       inline_value(suppression.address), inline_value(suppression.reason.name),
                       inline_value(suppression.suppressedAt), state);
}

std::string render_email_suppression_outcome(
    const WriteOutcome<api::EmailRecipientSuppressionData>& outcome) {
    return write_outcome_text(outcome, render_email_recipient_suppression);
}

std::string render_mailbox_preferences(const api::EmailMailboxPreferencesData& preferences) {
    std::string subject =
        preferences.vacationSubject ? fmt::format(" ({})", *preferences.vacationSubject) : "";
    std::string window = "any time";
    if (preferences.vacationStartDate || preferences.vacationEndDate) {
        window = fmt::format("{} to {}", preferences.vacationStartDate.value_or("now"),
                             preferences.vacationEndDate.value_or("until cleared"));
    }
    std::string applied = preferences.appliedGeneration
                              ? fmt::format("applied at generation {}", *preferences.appliedGeneration)
                              : "not applied yet";
    return fmt::format(
        "Preferences for mailbox:  configured {}  can manage {}\n"
        "  vacation        {}{}  {}\n"
        "  spam threshold  {}\n"
        "  spam as read    {}\n"
        "  {}  desired generation {}",
        preferences.configured, preferences.canManage, preferences.vacationEnabled ? "on" : "off",
        subject, window, preferences.spamThreshold, preferences.spamMarkAsRead ? "yes" : "no",
        applied, preferences.desiredGeneration);
}

std::string render_blocklist_subjects(const std::vector<api::BlocklistStatusData>& subjects) {
    if (subjects.empty()) return "No blocklist subjects.";
    std::string text = fmt::format("Blocklist subjects ({}):", subjects.size());
    for (const auto& subject : subjects) {
        std::string state = subject.status;
        if (subject.active) state += " active";
        if (subject.stale) state += " stale";
        if (subject.pending) state += " pending";
        std::string incident =
            subject.incidentUuid ? fmt::format("  incident {}", *subject.incidentUuid) : "";
        text += fmt::format("\n  {}  {}  {}{}", subject.subject, subject.category, state, incident);
    }
    return text;
}

}  // namespace harbrix::email
