#include "write/carried_out.hpp"

#include <algorithm>

namespace harbrix {
namespace write_carried_out {
namespace {

// Kept for the process, not in the Context: the gate and a write's outcome are values that
// never see it. A process runs one command, and the entry forgets at the start of each run
// (the in-process test runs make several).
struct Marks {
    bool confirmed = false;
    CarriedOut done = CarriedOut::Nothing;
};

Marks& marks() {
    static Marks kept;
    return kept;
}

void mark(CarriedOut what) {
    Marks& kept = marks();
    if (kept.confirmed)
        kept.done = std::max(kept.done, what);
}

}  // namespace
}  // namespace write_carried_out

void note_write_confirmed() {
    write_carried_out::marks().confirmed = true;
}

void note_write_carried_out() {
    write_carried_out::mark(CarriedOut::Change);
}

void note_secret_issued() {
    write_carried_out::mark(CarriedOut::SecretIssued);
}

CarriedOut carried_out() {
    return write_carried_out::marks().done;
}

void forget_carried_out() {
    write_carried_out::marks() = {};
}

}  // namespace harbrix
