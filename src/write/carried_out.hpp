#pragma once
// What this run's confirmed writes did, kept for the one line that says their answer was lost.
// Such a run ends with status 2, which a script reads as "not carried out", so the line says
// what was carried out all the same: a change made, or a secret issued that no later request
// shows again.
//
// The gate opens a write (--confirm); a sent outcome or a secret shown from its answer then
// marks what it did. An outcome without a confirmed gate (a review sent in the API's dry-run
// mode) marks nothing. The entry forgets all of it at the start of each run.

#include <cstdint>

namespace harbrix {

enum class CarriedOut : std::uint8_t {
    Nothing,
    Change,
    // The answer holds a secret that is shown once, in this answer alone.
    SecretIssued,
};

// The gate let a write through: what follows may mark what it did.
void note_write_confirmed();
// A confirmed write's outcome came back: the change was made.
void note_write_carried_out();
// A confirmed write's answer holds a secret shown once.
void note_secret_issued();

// What was carried out since the last forget, the most of it: a secret over a change.
[[nodiscard]] CarriedOut carried_out();
void forget_carried_out();

}  // namespace harbrix
