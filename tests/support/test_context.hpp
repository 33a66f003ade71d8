#pragma once
// A Context whose streams are strings, whose environment is a map and whose clock is moved by
// hand, for in-process tests.

#include <string>

#include "platform/io.hpp"
#include "support/manual_clock.hpp"

namespace harbrix::testing {

class TestContext {
public:
    explicit TestContext(std::string input = {}, bool terminal = false)
        : out_(terminal), err_(terminal), in_(std::move(input), terminal) {}

    platform::Context& context() { return context_; }
    platform::MapEnvironment& env() { return env_; }
    ManualClock& clock() { return clock_; }
    [[nodiscard]] const std::string& out() const { return out_.data(); }
    [[nodiscard]] const std::string& err() const { return err_.data(); }

private:
    platform::StringOutputStream out_;
    platform::StringOutputStream err_;
    platform::StringInputStream in_;
    platform::MapEnvironment env_;
    ManualClock clock_;
    platform::Context context_{out_, err_, in_, env_, clock_};
};

// The Context a test gives a sent write's outcome that it makes only to lay out its answer (a
// sent outcome keeps in its Context what the write carried out): no run reads what it keeps.
inline platform::Context& laid_out_context() {
    static TestContext held;
    return held.context();
}

}  // namespace harbrix::testing
