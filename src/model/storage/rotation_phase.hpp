#pragma once
// Where the rotation of an encryption key stands: a bucket's key rotation and the file backup
// password rotation report the same phases.

#include <cstdint>

#include "json/record.hpp"

namespace harbrix::api {

enum class StorageRotationPhase : std::uint8_t {
    preparing,
    waiting_for_uploads,
    rewriting,
    verifying,
    retaining,
    completed,
    failed,
};
constexpr auto wire_words(StorageRotationPhase) {
    return json::words("preparing", "waiting_for_uploads", "rewriting", "verifying", "retaining",
                       "completed", "failed");
}

}  // namespace harbrix::api
