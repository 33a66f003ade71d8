/*
 * Summarizes the JSON answer of an email write in a short text. The small lookup helpers return
 * null, nothing, zero or an empty string when a member is missing or has another type, so the
 * renderer can probe for any member without checking the answer's shape first. The renderer is an
 * ordered chain of rules: the first whose members are present returns, and later ones see only
 * what earlier ones let through. Moving a rule can therefore change the summary of answers that
 * fit several. The helpers hand out pointers into the answer, which must outlive them.
 */
#include "commands/email/write_answer.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <string_view>


namespace harbrix::email {
namespace email_write_answer {
namespace {

// The object test comes first so that an answer or list element of another kind, such as a number
// or an array, counts as having no members.
const Json* member(const Json& answer, std::string_view name) {
    if (!answer.is_object()) return nullptr;
    auto found = answer.find(name);
    return found == answer.end() ? nullptr : &*found;
}

const std::string* text(const Json& answer, std::string_view name) {
    const Json* value = member(answer, name);
    // Points at the string stored inside the JSON value instead of copying it. A member that
    // exists but is not a string gives null, the same as a missing one.
    return value != nullptr && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}

std::string text_or_empty(const Json& answer, std::string_view name) {
    const std::string* value = text(answer, name);
    return value != nullptr ? *value : std::string();
}

bool present(const Json& answer, std::string_view name) { return member(answer, name) != nullptr; }

std::optional<bool> boolean(const Json& answer, std::string_view name) {
    const Json* value = member(answer, name);
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

// A JSON integer that fits a signed 64-bit value; never a number with a fraction.
std::optional<std::int64_t> integer(const Json& answer, std::string_view name) {
    const Json* value = member(answer, name);
    if (value == nullptr) return std::nullopt;
    // The JSON library reports unsigned numbers as integers too, so they are excluded here and go
    // through the range check below. Negative numbers take this branch.
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
    if (value->is_number_unsigned()) {
        auto number = value->get<std::uint64_t>();
        // Compared as unsigned before the cast: 9223372036854775807 still fits, while
        // 9223372036854775808 gives nothing instead of wrapping to a negative number.
        if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

std::size_t list_size(const Json& answer, std::string_view name) {
    const Json* value = member(answer, name);
    return value != nullptr && value->is_array() ? value->size() : 0;
}

bool is_list(const Json& answer, std::string_view name) {
    const Json* value = member(answer, name);
    return value != nullptr && value->is_array();
}

std::string joined_destinations(const std::optional<std::vector<std::string>>& destinations) {
    return destinations ? fmt::format("{}", fmt::join(*destinations, ", ")) : std::string();
}

std::string_view on_off(bool value) { return value ? "on" : "off"; }

}  // namespace
}  // namespace email_write_answer

std::optional<std::vector<std::string>> read_answer_destinations(const Json& answer) {
    using namespace email_write_answer;
    const Json* value = member(answer, "destinations");
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> destinations;
    for (const Json& element : *value) {
        // Elements that are neither a string nor an object with a string `address` are skipped, so
        // the result can be shorter than the array, and empty for an array with no usable element.
        if (element.is_string()) {
            destinations.push_back(element.get<std::string>());
        } else if (const std::string* address = text(element, "address")) {
            destinations.push_back(*address);
        }
    }
    return destinations;
}

bool answer_holds_secret(const Json& answer) {
    using namespace email_write_answer;
    // Tests the same two members, by the same string rule, as the first two branches of
    // render_email_write_answer. The two must change together, or a secret could be printed
    // without being reported here.
    return text(answer, "password") != nullptr || text(answer, "secret") != nullptr;
}

Text render_email_write_answer(const Json& answer, MonitoringSwitch changed) {
    using namespace email_write_answer;
    // The secret rules come before all others. An answer with `password` and `address` also fits
    // the address rule further down, which would print the mailbox and drop the password.
    if (const std::string* password = text(answer, "password")) {
        return text::format("  {}: {}\n  This is the only time it is shown.",
                           text_or_empty(answer, "address"), *password);
    }
    // For the same reason this stands before the rule for `label` and `status`, which would print
    // the label without the secret.
    if (const std::string* secret = text(answer, "secret")) {
        const std::string* label = text(answer, "label");
        return text::format("  {}: {}\n  This is the only time it is shown.",
                           label != nullptr ? std::string_view(*label) : std::string_view("application password"), *secret);
    }
    if (const std::string* message = text(answer, "message")) return Text::value(*message);
    if (const std::string* hostname = text(answer, "hostname")) {
        // A monitoring answer carries both switches; say the one the command changed.
        if (auto dmarc = boolean(answer, "dmarcEnabled"); dmarc && changed == MonitoringSwitch::Dmarc) {
            return text::format("  {}  DMARC reporting {}", *hostname, on_off(*dmarc));
        }
        // Each switch needs both its boolean in the answer and the matching `changed` value. With
        // MonitoringSwitch::None, or when the boolean is missing, the hostname is shown with its
        // status instead.
        if (auto watched = boolean(answer, "blocklistEnabled");
            watched && changed == MonitoringSwitch::Blocklist) {
            return text::format("  {}  blocklist monitoring {}", *hostname, on_off(*watched));
        }
        // `statusName` is preferred and `status` is the fallback.
        const std::string* status = text(answer, "statusName");
        if (status == nullptr) status = text(answer, "status");
        return text::format("  {}  {}", *hostname, status != nullptr ? std::string_view(*status) : std::string_view());
    }
    // Only a real boolean selects this rule; a false value returns before the destinations are
    // read.
    if (auto enabled = boolean(answer, "enabled")) {
        if (!*enabled) return "  the catch-all is off";
        return text::format("  the catch-all forwards to {}",
                           joined_destinations(read_answer_destinations(answer)));
    }
    if (const std::string* address = text(answer, "address")) {
        auto destinations = read_answer_destinations(answer);
        // "nobody" stands for an answer whose `destinations` is missing or not an array.
        return text::format("  {}  {}  \u2192 {}", *address, text_or_empty(answer, "statusName"),
                           destinations ? joined_destinations(destinations) : "nobody");
    }
    // Answers with a `statusName` end here, so the rules below, which test `status`, see only
    // answers without that text.
    if (const std::string* status_name = text(answer, "statusName")) {
        return text::format("  {}  {}", text_or_empty(answer, "uuid"), *status_name);
    }
    const std::string* status = text(answer, "status");
    // `status` is looked up once above and shared by the later rules that require it. Here both
    // texts must exist, because a plain `status` alone does not tell which kind of answer this is.
    if (const std::string* ends_at = text(answer, "endsAt"); ends_at != nullptr && status != nullptr) {
        return text::format("  {}  ends {}  requested {}", *status, *ends_at,
                           text_or_empty(answer, "requestedAt"));
    }
    const std::string* reason = text(answer, "reason");
    if (const std::string* held_at = text(answer, "heldAt"); held_at != nullptr && reason != nullptr) {
        const std::string* scope = text(answer, "scope");
        // The scope falls back to the mailbox's uuid and then to the word "service", so the held
        // line always names something.
        if (scope == nullptr) scope = text(answer, "mailboxUuid");
        return text::format("  {}  {}  {}  {}  held {}", text_or_empty(answer, "uuid"),
                           scope != nullptr ? std::string_view(*scope) : std::string_view("service"), *reason,
                           text_or_empty(answer, "status"), *held_at);
    }
    // A limit that is no integer, or too large for 64 signed bits, does not select this rule, and
    // the answer goes on to the next ones.
    if (auto limit = integer(answer, "mailboxLimit")) {
        return text::format("  agreement {}  {} mailboxes  effective {}", text_or_empty(answer, "uuid"),
                           *limit, text_or_empty(answer, "effectiveAt"));
    }
    if (const std::string* label = text(answer, "label"); label != nullptr && status != nullptr) {
        return text::format("  {}  {}  {}", text_or_empty(answer, "uuid"), *label, *status);
    }
    if (const std::string* started = text(answer, "startedAt"); started != nullptr && status != nullptr) {
        const std::string* detail = text(answer, "detail");
        return text::format("  {}  started {}  {}", *status, *started,
                           detail != nullptr ? std::string_view(*detail) : std::string_view("no detail"));
    }
    // The type of `created` decides, not its length: an empty list still reports 0 new mailboxes.
    // A missing `matching` also counts as 0.
    if (is_list(answer, "created")) {
        return text::format("  accepted {} new mailbox(es); kept {} matching",
                           list_size(answer, "created"), list_size(answer, "matching"));
    }
    if (is_list(answer, "rows")) {
        return text::format("  {} declaration row(s) reviewed", list_size(answer, "rows"));
    }
    // Mere presence selects this rule, so the values may be of any type: a `port` that is not an
    // integer is printed as 0, and a `host` that is not text as nothing.
    if (present(answer, "host") && present(answer, "port")) {
        return text::format("  {}:{}  {}", text_or_empty(answer, "host"),
                           integer(answer, "port").value_or(0), text_or_empty(answer, "encryption"));
    }
    if (const std::string* granted = text(answer, "grantedAddressUuid")) {
        return text::format("  grant {}  may send as {}", text_or_empty(answer, "uuid"), *granted);
    }
    if (const std::string* sent_to = text(answer, "sentTo")) {
        return text::format("  the reset link was sent to {}", *sent_to);
    }
    // The token is printed by this rule, but answer_holds_secret does not look at `token`. A write
    // with such an answer has to supply its own test or use the overload of run_email_secret_write
    // that takes none.
    if (present(answer, "expiresAt") && present(answer, "token")) {
        return text::format("  {}\n  expires {}", text_or_empty(answer, "token"),
                           text_or_empty(answer, "expiresAt"));
    }
    // Reached by every answer no rule fits, including one that is not an object, since all lookups
    // on it come back empty.
    return "Done.";
}

}  // namespace harbrix::email
