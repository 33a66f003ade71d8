#include "commands/registrar/registrar_text.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

#include <fmt/format.h>

#include <optional>
#include <string_view>

namespace harbrix {
namespace registrar_text {
namespace {

constexpr std::string_view kDash = "\u2014";

std::string_view or_dash(const std::optional<std::string>& value) {
    return value ? std::string_view(*value) : kDash;
}

std::string_view yes_no_or_dash(const std::optional<bool>& value) {
    if (!value) return kDash;
    return *value ? "yes" : "no";
}

std::string_view true_false(bool value) { return value ? "true" : "false"; }

}  // namespace
}  // namespace registrar_text

std::string render_registrar_status_text(const api::RegistrarStatusData& status) {
    using namespace registrar_text;
    std::string text = status.hostname;
    text += fmt::format("\n  registered      {}", true_false(status.hasRegistration));
    text += fmt::format("\n  expires         {}", or_dash(status.expiresAt));
    text += fmt::format("\n  auto-renew      requested {}  observed {}", yes_no_or_dash(status.autoRenewRequested),
                        yes_no_or_dash(status.autoRenewObserved));
    text += fmt::format("\n  dns provisioned {}  serving ready {}", true_false(status.dnsProvisioned),
                        true_false(status.dnsServingReady));
    text += fmt::format("\n  dns zone        {}", or_dash(status.dnsZoneStatus));
    text += fmt::format("\n  last check      {}  next {}", or_dash(status.observedAt), or_dash(status.nextCheckAt));
    text += fmt::format("\n  outcome         {}", or_dash(status.observedOutcome));
    if (status.checkStale) text += "\n  the last check is stale";
    if (const auto& latest = status.latestOperation) {
        text += fmt::format("\n  latest          {}  {}  {}{}", inline_value(latest->action),
                            inline_value(latest->statusName), inline_value(latest->createdAt),
                            latest->isUnresolved ? "  unresolved" : "");
        if (latest->outcomeDetail) text += fmt::format("\n  outcome         {}", inline_value(*latest->outcomeDetail));
        if (latest->setupState) {
            text += fmt::format(
                "\n  setup           {}  {}", inline_value(*latest->setupState),
                latest->setupDetail ? std::string_view(*latest->setupDetail) : std::string_view("no detail recorded"));
        }
    }
    return text;
}

std::string render_registrar_contact_text(const api::RegistrarContactData& contact) {
    std::string text = fmt::format("{} ({})", inline_value(contact.contactPerson), inline_value(contact.uuid));
    text += fmt::format("\n  email    {}", inline_value(contact.email));
    text += fmt::format("\n  phone    {}", inline_value(contact.contactNumber));
    text += fmt::format("\n  address  {}", inline_value(contact.address1));
    if (contact.address2) text += fmt::format("\n           {}", inline_value(*contact.address2));
    if (contact.address3) text += fmt::format("\n           {}", inline_value(*contact.address3));
    text += fmt::format("\n  city     {}", inline_value(contact.city));
    text += fmt::format("\n  country  {}", inline_value(contact.country));
    return text;
}

Status print_registrar_status_answer(platform::Context& context, OutputMode mode,
                                     const api::RegistrarStatusData& status) {
    return print_record_answer(context, mode, status, json::to_json_value<api::RegistrarStatusData>,
                               render_registrar_status_text(status));
}

}  // namespace harbrix
