// Must not compile: a sent write's outcome made without the run's Context, whose answer a printer
// could then lay out with a form that keeps nothing, the run never knowing that the write was
// carried out. The test tree compiles this file alone and expects the refusal.

#include "write/outcome.hpp"

namespace harbrix {

WriteOutcome<int> sent_unkept(Text description) {
    return WriteOutcome<int>::sent(std::move(description), 1);
}

}  // namespace harbrix
