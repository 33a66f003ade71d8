#pragma once
// The program's one error value. Every operation that can fail hands back a CommandFailure;
// only the process entry prints it and turns it into the exit status.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix {

// The class of a failure; the value is the process exit status. Success (0) is not a kind.
enum class ExitKind : std::uint8_t {
    Refused = 1,   // the API answered outside 2xx, or a check of the program said no
    Unusable = 2,  // bad usage, no credential, unreachable API, unreadable answer, local failure
};

struct CommandFailure {
    std::string message;
    std::optional<std::string> request_id;
    // Ordered by byte order of the field names, which is std::string's order.
    std::map<std::string, std::vector<std::string>> field_errors;
    std::uint16_t status = 0;
    bool reported = false;
    ExitKind exit_kind = ExitKind::Unusable;

    // The message, then "\nRequest {id}" when the failure carries a request id.
    [[nodiscard]] std::string display() const;
};

[[nodiscard]] CommandFailure make_unusable_failure(std::string_view message);
[[nodiscard]] CommandFailure make_refused_failure(std::string_view message);
// For a handler that has already shown the outcome: the process only sets the exit status.
[[nodiscard]] CommandFailure make_reported_failure(ExitKind kind, std::string_view message);

[[nodiscard]] constexpr int exit_status(ExitKind kind) { return static_cast<int>(kind); }

}  // namespace harbrix
