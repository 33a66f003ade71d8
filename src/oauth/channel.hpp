#pragma once
// The one channel of a sign-in: the callback listener and the paste reader each hold a
// sender, the waiting command holds the receiver. The first outcome posted decides; later
// ones, and posts after the receiver has gone, are dropped.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/result.hpp"

namespace harbrix::oauth {

// The authorization code, or why the callback was refused.
using SignInOutcome = Result<std::string>;

namespace detail {
struct ChannelState {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<SignInOutcome> outcome;
    int senders = 0;
    bool receiver_gone = false;
};
}  // namespace detail

class OutcomeSender {
public:
    explicit OutcomeSender(std::shared_ptr<detail::ChannelState> state);
    OutcomeSender(const OutcomeSender& other);
    OutcomeSender(OutcomeSender&& other) noexcept = default;
    OutcomeSender& operator=(const OutcomeSender&) = delete;
    OutcomeSender& operator=(OutcomeSender&&) = delete;
    // The last sender to go closes the channel.
    ~OutcomeSender();

    void post(SignInOutcome outcome) const;
    // Whether the sign-in has stopped listening: nothing more is wanted.
    [[nodiscard]] bool receiver_gone() const;

private:
    std::shared_ptr<detail::ChannelState> state_;
};

class OutcomeReceiver {
public:
    explicit OutcomeReceiver(std::shared_ptr<detail::ChannelState> state) : state_(std::move(state)) {}
    OutcomeReceiver(OutcomeReceiver&&) noexcept = default;
    OutcomeReceiver& operator=(OutcomeReceiver&&) = delete;
    ~OutcomeReceiver();

    // The first outcome, or the failure of a wait that ran out or whose senders all ended.
    SignInOutcome wait_for(std::chrono::milliseconds limit);

private:
    std::shared_ptr<detail::ChannelState> state_;
};

std::pair<OutcomeSender, OutcomeReceiver> make_sign_in_channel();

}  // namespace harbrix::oauth
