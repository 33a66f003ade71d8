/*
 * Carries one outcome from several sender threads to one waiting receiver through a shared state
 * whose fields are touched only under its mutex. Senders count themselves in and out, and both a
 * post and a sender's end wake the receiver. Once the receiver has taken the outcome or gone, its
 * flag turns later posts away.
 */
#include "oauth/channel.hpp"

namespace harbrix::oauth {

OutcomeSender::OutcomeSender(std::shared_ptr<detail::ChannelState> state) : state_(std::move(state)) {
    std::lock_guard lock(state_->mutex);
    ++state_->senders;
}

// Delegates so that a copy is counted too; a move hands over the pointer and leaves the count
// alone.
OutcomeSender::OutcomeSender(const OutcomeSender& other) : OutcomeSender(other.state_) {}

OutcomeSender::~OutcomeSender() {
    if (!state_) return;  // moved from
    std::lock_guard lock(state_->mutex);
    --state_->senders;
    state_->changed.notify_all();
}

void OutcomeSender::post(SignInOutcome outcome) const {
    std::lock_guard lock(state_->mutex);
    if (state_->receiver_gone || state_->outcome) return;
    state_->outcome.emplace(std::move(outcome));
    state_->changed.notify_all();
}

bool OutcomeSender::receiver_gone() const {
    std::lock_guard lock(state_->mutex);
    return state_->receiver_gone;
}

OutcomeReceiver::~OutcomeReceiver() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    state_->receiver_gone = true;
    state_->outcome.reset();
}

SignInOutcome OutcomeReceiver::wait_for(std::chrono::milliseconds limit) {
    std::unique_lock lock(state_->mutex);
    bool decided = state_->changed.wait_for(lock, limit, [&] {
        return state_->outcome.has_value() || state_->senders == 0;
    });
    // Looked at before the count, since a sender may post and end before the receiver wakes.
    if (state_->outcome) {
        SignInOutcome outcome = std::move(*state_->outcome);
        state_->outcome.reset();
        // The slot is empty again, so without this flag a later post would fill it.
        state_->receiver_gone = true;
        return outcome;
    }
    if (!decided) return make_unusable_failure("no callback arrived within five minutes");
    return make_unusable_failure("the callback listeners stopped before a code arrived");
}

std::pair<OutcomeSender, OutcomeReceiver> make_sign_in_channel() {
    auto state = std::make_shared<detail::ChannelState>();
    return {OutcomeSender(state), OutcomeReceiver(state)};
}

}  // namespace harbrix::oauth
