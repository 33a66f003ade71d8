/*
 * Hands out the lines of a runtime version list, and the names of secrets that match a condition,
 * one per call. No state is kept here: the caller owns the cursor or position, passes it back as
 * the last call left it, and stops at the first empty result. A cursor holds only indexes, so it
 * fits only the list it was started on.
 */
#include "commands/environment/answer_text.hpp"

namespace harbrix {
namespace environment_answer_text {
namespace {

Text version_line(const api::HostingRuntimeVersionOptionData& version) {
    const Text availability = version.offered
                                  ? Text("offered")
                                  : text::format("not offered: {}", version.unavailableReason.value_or("no image"));
    return text::format("    {}  {}  {}", version.value, version.label, availability);
}

template <typename Wanted>
std::optional<std::string_view> next_secret_name(
    std::span<const api::HostingConfigurationSecretStatusData> secrets, std::size_t& position,
    Wanted wanted) {
    while (position < secrets.size()) {
        // The position moves past a secret before the test, so a match is not returned twice. With
        // a set secret at 0 and a matching one at 1, a call from 0 returns the second and leaves
        // 2.
        const auto& secret = secrets[position++];
        // A view, not a copy: the list has to outlive the returned name.
        if (wanted(secret)) return std::string_view(secret.name);
    }
    return std::nullopt;
}

}  // namespace
}  // namespace environment_answer_text

std::optional<Text> next_runtime_version_choice_lines(
    std::span<const api::HostingRuntimeVersionsData> types, RuntimeVersionChoiceCursor& cursor) {
    using namespace environment_answer_text;
    while (cursor.type < types.size()) {
        const auto& type = types[cursor.type];
        if (!cursor.header_given) {
            cursor.header_given = true;
            cursor.version = 0;
            return text::format("  {}  default {}", type.type, type.default_);
        }
        // A type without versions falls through here, so the call after its header goes straight
        // on to the next type.
        if (cursor.version < type.versions.size()) return version_line(type.versions[cursor.version++]);
        ++cursor.type;
        cursor.header_given = false;
    }
    return std::nullopt;
}

std::optional<std::string_view> next_unset_secret_name(
    std::span<const api::HostingConfigurationSecretStatusData> secrets, std::size_t& position) {
    using namespace environment_answer_text;
    return next_secret_name(secrets, position, [](const auto& secret) {
        return !secret.isSet && !secret.willGenerateOnApply;
    });
}

std::optional<std::string_view> next_generated_secret_name(
    std::span<const api::HostingConfigurationSecretStatusData> secrets, std::size_t& position) {
    using namespace environment_answer_text;
    return next_secret_name(secrets, position, [](const auto& secret) {
        return !secret.isSet && secret.willGenerateOnApply;
    });
}

}  // namespace harbrix
