/*
 * Renders email service, sender, suppression, mailbox preference and blocklist records as text.
 * Each renderer works only from the record it is given and returns the text without a final line
 * break. Optional members steer the wording: an absent one becomes a fallback phrase, an empty
 * piece, or a step down to the next state.
 */
#include "commands/email/texts.hpp"

#include <fmt/format.h>


namespace harbrix::email {

std::string_view yes_no_unknown(const std::optional<bool>& value) {
    // The optional has to be tested before its value: an absent answer and a false one are
    // different words here, "unknown" and "no".
    if (!value) return "unknown";
    return *value ? "yes" : "no";
}

Text render_email_service(const api::EmailServiceSummaryData& summary) {
    // This text stays when there is no service record. The name count and the permissions are
    // printed in either case.
    Text service = "not provisioned";
    if (summary.service) {
        service = text::format("{} (generation {})", summary.service->statusName,
                              summary.service->desiredGeneration);
    }
    return text::format("Email service: {}\nNames attached: {}\nThis account may: view={} manage={}",
                       service, summary.domains.size(), yes_no_unknown(summary.canViewEmail),
                       yes_no_unknown(summary.canManageEmail));
}

// The tests run from the latest state back to the earliest, and the first timestamp found wins. A
// domain with both `relayProvisionedAt` and `smtpIdentityProvisionedAt` therefore reads "awaiting
// relay grant activation", not "provisioned on the relay". Testing the relay first would hide the
// later progress.
Text render_email_sending_domain(const api::EmailSendingDomainData& domain) {
    Text name = Text::value(domain.fromAddress.value_or(domain.hostname));
    if (domain.stream == api::EmailSendingStream::bulk) name += " [bulk]";
    // A removal request outranks the provisioning states, so a sender whose grant is active is
    // still shown as being removed.
    if (domain.removalRequestedAt) {
        return text::format("  {}  removal requested at {}", name, *domain.removalRequestedAt);
    }
    if (domain.smtpGrantActivatedAt) {
        return text::format("  {}  exact sender grant active at {}", name, *domain.smtpGrantActivatedAt);
    }
    if (domain.smtpIdentityProvisionedAt) {
        return text::format("  {}  awaiting relay grant activation", name);
    }
    if (domain.relayProvisionedAt) {
        return text::format("  {}  provisioned on the relay at {}", name, *domain.relayProvisionedAt);
    }
    return text::format("  {}  awaiting relay provisioning", name);
}

Text render_email_recipient_suppression(const api::EmailRecipientSuppressionData& suppression) {
    // A release time is the only thing that ends the "active" wording; the suppression time is
    // printed either way.
    const Text state = suppression.releasedAt ? text::format("released {}", *suppression.releasedAt) : Text("active");
    return text::format("  {}  {}  {}  suppressed {}  {}", suppression.uuid,
                       suppression.address, suppression.reason.name,
                       suppression.suppressedAt, state);
}

Text render_email_suppression_outcome(
    const WriteOutcome<api::EmailRecipientSuppressionData>& outcome) {
    // Passes the single-record renderer on, so a suppression inside a write outcome is worded as
    // it is elsewhere.
    return write_outcome_text(outcome, render_email_recipient_suppression);
}

Text render_mailbox_preferences(const api::EmailMailboxPreferencesData& preferences) {
    const Text subject = preferences.vacationSubject ? text::format(" ({})", *preferences.vacationSubject) : Text();
    Text window = "any time";
    // One date is enough to print a window, and the missing side gets its own words: with only an
    // end date the text is "now to {end}". With neither date it stays "any time".
    if (preferences.vacationStartDate || preferences.vacationEndDate) {
        window = text::format("{} to {}", preferences.vacationStartDate.value_or("now"),
                             preferences.vacationEndDate.value_or("until cleared"));
    }
    // The applied generation is printed beside the desired one, so a reader can compare them:
    // "applied at generation 3" with "desired generation 4" shows two different numbers.
    Text applied = preferences.appliedGeneration
                              ? text::format("applied at generation {}", *preferences.appliedGeneration)
                              : Text("not applied yet");
    return text::format(
        "Preferences for mailbox:  configured {}  can manage {}\n"
        "  vacation        {}{}  {}\n"
        "  spam threshold  {}\n"
        "  spam as read    {}\n"
        "  {}  desired generation {}",
        preferences.configured, preferences.canManage, preferences.vacationEnabled ? "on" : "off",
        subject, window, preferences.spamThreshold, preferences.spamMarkAsRead ? "yes" : "no",
        applied, preferences.desiredGeneration);
}

Text render_blocklist_subjects(const std::vector<api::BlocklistStatusData>& subjects) {
    if (subjects.empty()) return "No blocklist subjects.";
    Text text = text::format("Blocklist subjects ({}):", subjects.size());
    for (const auto& subject : subjects) {
        Text state = Text::value(subject.status);
        // The flags are independent and add up in this fixed order, so a subject that is active
        // and pending reads as its status followed by " active pending".
        if (subject.active) state += " active";
        if (subject.stale) state += " stale";
        if (subject.pending) state += " pending";
        const Text incident = subject.incidentUuid ? text::format("  incident {}", *subject.incidentUuid) : Text();
        // The line break comes before each entry, after the heading, which leaves none at the end
        // of the text.
        text += text::format("\n  {}  {}  {}{}", subject.subject, subject.category, state, incident);
    }
    return text;
}

}  // namespace harbrix::email
