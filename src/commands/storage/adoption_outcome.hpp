#pragma once
// The outcome the storage adoption writes answer with.

#include "core/result.hpp"
#include "model/storage/adoption.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// The outcome of a write answered with the adoption: `result` is {"kind": "adoption",
// "adoption": ...} once sent.
Status print_storage_adoption_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::HostingStorageAdoptionData>& outcome);

}  // namespace harbrix
