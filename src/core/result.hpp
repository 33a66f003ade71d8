#pragma once
// Result<T>: a value or a CommandFailure. Failures travel upward unchanged as values; no
// exception crosses a module boundary.
//
//   Result<Thing> read_thing();
//   auto thing = read_thing();
//   if (!thing) return thing.failure();      // pass the failure up unchanged
//   use(*thing);
//
// HARBRIX_TRY(var, expr) does the same in one line.

#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/either.hpp"
#include "core/failure.hpp"

namespace harbrix {

// Wraps a failure so that it converts into any Result<T>.
struct Failed {
    CommandFailure failure;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
    Result(CommandFailure failure)                                         // NOLINT: implicit
        : state_(std::in_place_index<1>, std::move(failure)) {}
    Result(Failed failed) : state_(std::in_place_index<1>, std::move(failed.failure)) {}  // NOLINT

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return state_.first();
    }
    const T& value() const& {
        assert(ok());
        return state_.first();
    }
    T&& value() && {
        assert(ok());
        return std::move(state_).first();
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    CommandFailure& failure() & {
        assert(!ok());
        return state_.second();
    }
    const CommandFailure& failure() const& {
        assert(!ok());
        return state_.second();
    }
    CommandFailure&& failure() && {
        assert(!ok());
        return std::move(state_).second();
    }

private:
    Either<T, CommandFailure> state_;
};

// Result<void>: success carries nothing.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(CommandFailure failure) : failure_(std::move(failure)) {}           // NOLINT: implicit
    Result(Failed failed) : failure_(std::move(failed.failure)) {}              // NOLINT: implicit

    [[nodiscard]] bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }

    CommandFailure& failure() & {
        assert(!ok());
        return *failure_;
    }
    const CommandFailure& failure() const& {
        assert(!ok());
        return *failure_;
    }
    CommandFailure&& failure() && {
        assert(!ok());
        return std::move(*failure_);
    }

private:
    std::optional<CommandFailure> failure_;
};

using Status = Result<void>;

inline Status ok_status() { return {}; }

}  // namespace harbrix

#define HARBRIX_CONCAT_INNER(a, b) a##b
#define HARBRIX_CONCAT(a, b) HARBRIX_CONCAT_INNER(a, b)

// HARBRIX_TRY(auto x, expr): evaluates expr (a Result<T>); on failure returns the failure from
// the enclosing function, otherwise declares x from the value.
#define HARBRIX_TRY(decl, expr) HARBRIX_TRY_IMPL(HARBRIX_CONCAT(harbrix_try_, __LINE__), decl, expr)
#define HARBRIX_TRY_IMPL(tmp, decl, expr)          \
    auto tmp = (expr);                             \
    if (!tmp) return std::move(tmp).failure();     \
    decl = std::move(tmp).value()

// HARBRIX_CHECK(expr): evaluates expr (a Status or any Result); on failure returns the failure.
#define HARBRIX_CHECK(expr)                                                      \
    do {                                                                         \
        auto harbrix_check_result = (expr);                                      \
        if (!harbrix_check_result) return std::move(harbrix_check_result).failure(); \
    } while (false)
