/*
 * Builds the plain text for a registrar status and for a contact by appending labelled lines to a
 * Text. Each added line starts with its own line break, so optional lines can be left out without
 * a gap or a trailing break. The small helpers at the top keep an absent value apart from a false
 * or empty one, and print_registrar_status_answer pairs the finished text with the JSON converter.
 */
#include "commands/registrar/registrar_text.hpp"
#include "json/write_record.hpp"

#include <fmt/format.h>

#include <optional>
#include <string_view>

namespace harbrix {
namespace registrar_text {
namespace {

constexpr std::string_view kDash = "\u2014";

// The view borrows from the optional, which must outlive its use. A present but empty string is
// shown as empty, not as a dash.
std::string_view or_dash(const std::optional<std::string>& value) {
    return value ? std::string_view(*value) : kDash;
}

// Three states: unknown is a dash, so it can't be mistaken for a known "no".
std::string_view yes_no_or_dash(const std::optional<bool>& value) {
    if (!value) return kDash;
    return *value ? "yes" : "no";
}

std::string_view true_false(bool value) { return value ? "true" : "false"; }

}  // namespace
}  // namespace registrar_text

Text render_registrar_status_text(const api::RegistrarStatusData& status) {
    using namespace registrar_text;
    Text text = Text::value(status.hostname);
    // Labels are padded to 16 characters so the values line up: "registered" takes six spaces,
    // "dns provisioned" one.
    text += text::format("\n  registered      {}", true_false(status.hasRegistration));
    text += text::format("\n  expires         {}", or_dash(status.expiresAt));
    text += text::format("\n  auto-renew      requested {}  observed {}", yes_no_or_dash(status.autoRenewRequested),
                        yes_no_or_dash(status.autoRenewObserved));
    text += text::format("\n  dns provisioned {}  serving ready {}", true_false(status.dnsProvisioned),
                        true_false(status.dnsServingReady));
    text += text::format("\n  dns zone        {}", or_dash(status.dnsZoneStatus));
    text += text::format("\n  last check      {}  next {}", or_dash(status.observedAt), or_dash(status.nextCheckAt));
    text += text::format("\n  outcome         {}", or_dash(status.observedOutcome));
    if (status.checkStale) text += "\n  the last check is stale";
    if (const auto& latest = status.latestOperation) {
        text += text::format("\n  latest          {}  {}  {}{}", latest->action,
                            latest->statusName, latest->createdAt,
                            latest->isUnresolved ? "  unresolved" : "");
        if (latest->outcomeDetail) text += text::format("\n  outcome         {}", *latest->outcomeDetail);
        // The detail is shown beside a state, so setupDetail without setupState prints nothing.
        if (latest->setupState) {
            text += text::format(
                "\n  setup           {}  {}", *latest->setupState,
                latest->setupDetail ? std::string_view(*latest->setupDetail) : std::string_view("no detail recorded"));
        }
    }
    return text;
}

Text render_registrar_contact_text(const api::RegistrarContactData& contact) {
    Text text = text::format("{} ({})", contact.contactPerson, contact.uuid);
    text += text::format("\n  email    {}", contact.email);
    text += text::format("\n  phone    {}", contact.contactNumber);
    text += text::format("\n  address  {}", contact.address1);
    // Each further address line is tested alone, so address3 shows even when address2 is absent.
    if (contact.address2) text += text::format("\n           {}", *contact.address2);
    if (contact.address3) text += text::format("\n           {}", *contact.address3);
    text += text::format("\n  city     {}", contact.city);
    text += text::format("\n  country  {}", contact.country);
    return text;
}

Status print_registrar_status_answer(platform::Context& context, OutputMode mode,
                                     const api::RegistrarStatusData& status) {
    // The text is built in either mode; the JSON converter is passed as a function and not called
    // here.
    return print_read_record_answer(context, mode, status, json::to_json_value<api::RegistrarStatusData>,
                                    render_registrar_status_text(status));
}

}  // namespace harbrix
