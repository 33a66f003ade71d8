#pragma once
// Why something failed, told for the user: the cause, who acts next, what to do and whether a
// retry can help. Builds, releases and an environment's reconcile status carry it.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// The causes are the build failure reasons, word for word and in the same order; "unclassified"
// is an ordinary cause, and an unlisted word is refused rather than mapped to it.
using HostingFailureExplanationCause = BuildFailureReason;

enum class HostingFailureExplanationOwner : std::uint8_t { client, platform };
constexpr auto wire_words(HostingFailureExplanationOwner) {
    return json::words("client", "platform");
}

struct HostingFailureExplanationData {
    HostingFailureExplanationCause cause = HostingFailureExplanationCause::unclassified;
    std::string message;
    std::optional<std::string> nextAction;
    HostingFailureExplanationOwner owner = HostingFailureExplanationOwner::platform;
    bool retryable = false;
    friend bool operator==(const HostingFailureExplanationData&,
                           const HostingFailureExplanationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFailureExplanationData, (),
                      (cause, message, nextAction, owner, retryable))

}  // namespace harbrix::api
