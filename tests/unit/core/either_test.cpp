/*
 * Checks a two-sided holder against the behaviour of std::variant, partly at compile time and
 * partly by running it. The static assertions compare which copies and moves exist, and which are
 * noexcept, for element types that each lack or weaken one operation. The tests then take real
 * values through construction, assignment across and within sides, and throwing moves that leave
 * the holder with no value. A shared count of live instances shows whether a value was leaked or
 * destroyed twice, so holders live in inner blocks that close before the final count is read.
 */
#include "core/either.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace harbrix {
namespace either_test {

// Counts the live instances, so that a test sees every value destroyed exactly once.
struct Counted {
    // Shared by the tests here, which expect it to start at zero; each test that reads it must
    // therefore bring it back to zero before it ends.
    static inline int live = 0;
    std::string text;
    explicit Counted(std::string t) : text(std::move(t)) { ++live; }
    Counted(const Counted& other) : text(other.text) { ++live; }
    // A moved-from instance still counts as live until its destructor runs, so moving out of a
    // holder does not lower the count.
    Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++live; }
    // Assignment neither creates nor destroys an instance, so both operators leave the count
    // alone.
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --live; }
};

// Throws from its copy, as a value whose construction fails half-way through an assignment.
struct ThrowsOnCopy {
    ThrowsOnCopy() = default;
    ThrowsOnCopy(const ThrowsOnCopy&) { throw std::runtime_error("copy"); }
    // Not noexcept, so assigning from an rvalue holder can fail after the old value has been
    // destroyed.
    ThrowsOnCopy(ThrowsOnCopy&&) { throw std::runtime_error("move"); }
    ThrowsOnCopy& operator=(const ThrowsOnCopy&) = default;
};

using Pair = Either<Counted, std::string>;

static_assert(std::is_copy_constructible_v<Pair> && std::is_copy_assignable_v<Pair>);
// std::vector moves elements on reallocation only if that cannot throw or they cannot be copied.
// This holds for Pair because the move operations of Counted are noexcept; dropping that there
// breaks this line.
static_assert(std::is_nothrow_move_constructible_v<Pair> && std::is_nothrow_move_assignable_v<Pair>,
              "a vector of results moves its elements instead of copying them");
static_assert(!std::is_copy_constructible_v<Either<std::unique_ptr<int>, std::string>> &&
              !std::is_copy_assignable_v<Either<std::unique_ptr<int>, std::string>>);
static_assert(std::is_move_constructible_v<Either<std::unique_ptr<int>, std::string>>);

// Types that are constructible and assignable in every combination a variant tells apart.
struct CopyConstructsOnly {
    CopyConstructsOnly() = default;
    CopyConstructsOnly(const CopyConstructsOnly&) = default;
    // With no move declared, an rvalue is copied on construction, while assignment of either kind
    // is refused.
    CopyConstructsOnly& operator=(const CopyConstructsOnly&) = delete;
};
// Declaring the move constructor deletes the implicit copy operations, so construction from an
// rvalue is the one transfer left.
struct MoveConstructsOnly {
    MoveConstructsOnly() = default;
    MoveConstructsOnly(MoveConstructsOnly&&) = default;
    MoveConstructsOnly& operator=(MoveConstructsOnly&&) = delete;
};
// Deleting the copies also keeps the implicit moves from being declared, so a value can only be
// built in place.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};
// A variant's move assignment may have to move-construct when the sides differ. The throwing
// constructor thus costs it noexcept on both operations, although the move assignment here is
// noexcept.
struct ThrowingMove {
    ThrowingMove() = default;
    ThrowingMove(const ThrowingMove&) = default;
    ThrowingMove(ThrowingMove&&) noexcept(false) {}
    ThrowingMove& operator=(const ThrowingMove&) = default;
    ThrowingMove& operator=(ThrowingMove&&) noexcept = default;
};
// The mirror case: move construction stays noexcept and only move assignment loses it.
struct ThrowingMoveAssignment {
    ThrowingMoveAssignment() = default;
    ThrowingMoveAssignment(ThrowingMoveAssignment&&) noexcept = default;
    ThrowingMoveAssignment& operator=(ThrowingMoveAssignment&&) noexcept(false) { return *this; }
};
// Copies, but has its move deleted: what moves it copies it instead.
struct CopiesButCannotMove {
    std::string text;
    explicit CopiesButCannotMove(std::string t) : text(std::move(t)) {}
    CopiesButCannotMove(const CopiesButCannotMove& other) : text(other.text) {}
    // An explicitly deleted move is still chosen for an rvalue, so the type itself does not fall
    // back to copying. A variant of it does, because its own move constructor drops out of
    // overload resolution.
    CopiesButCannotMove(CopiesButCannotMove&&) = delete;
    CopiesButCannotMove& operator=(const CopiesButCannotMove&) = default;
    CopiesButCannotMove& operator=(CopiesButCannotMove&&) = delete;
};
// Whose address only std::addressof takes.
struct NoAddress {
    std::string text;
    explicit NoAddress(std::string t) : text(std::move(t)) {}
    void operator&() const = delete;
};

// Each line compares a trait for equality, so agreeing that an operation is absent passes as well
// as agreeing that it exists. For ThrowingMove both sides must say movable, but not noexcept.
template <class A, class B>
constexpr bool copies_and_moves_as_a_variant() {
    using E = Either<A, B>;
    using V = std::variant<A, B>;
    return std::is_copy_constructible_v<E> == std::is_copy_constructible_v<V> &&
           std::is_move_constructible_v<E> == std::is_move_constructible_v<V> &&
           std::is_copy_assignable_v<E> == std::is_copy_assignable_v<V> &&
           std::is_move_assignable_v<E> == std::is_move_assignable_v<V> &&
           std::is_nothrow_move_constructible_v<E> == std::is_nothrow_move_constructible_v<V> &&
           std::is_nothrow_move_assignable_v<E> == std::is_nothrow_move_assignable_v<V>;
}

static_assert(copies_and_moves_as_a_variant<std::string, int>());
static_assert(copies_and_moves_as_a_variant<std::unique_ptr<int>, std::string>());
static_assert(copies_and_moves_as_a_variant<CopyConstructsOnly, std::string>());
static_assert(copies_and_moves_as_a_variant<std::string, MoveConstructsOnly>());
static_assert(copies_and_moves_as_a_variant<Pinned, int>());
static_assert(copies_and_moves_as_a_variant<ThrowingMove, std::string>());
static_assert(copies_and_moves_as_a_variant<std::string, ThrowingMoveAssignment>());
static_assert(copies_and_moves_as_a_variant<CopiesButCannotMove, std::string>());
// The comparison above passes when both types are equally permissive, so these three state
// outright that the operation is missing.
static_assert(!std::is_copy_assignable_v<Either<CopyConstructsOnly, std::string>>);
static_assert(!std::is_move_assignable_v<Either<std::string, MoveConstructsOnly>>);
static_assert(!std::is_move_constructible_v<Either<Pinned, int>>);

// Follows the live count through each kind of transfer. Crossing sides must destroy the old value
// and construct the new one, while staying on one side must assign to the existing value.
TEST(Either, CopiesMovesAndAssignsAcrossBothSidesDestroyingEachValueOnce) {
    {
        Pair first(std::in_place_index<0>, "first");
        Pair second(std::in_place_index<1>, "second");
        EXPECT_EQ(first.index(), 0U);
        EXPECT_EQ(second.index(), 1U);

        Pair copy = first;
        EXPECT_EQ(copy.first().text, "first");
        EXPECT_EQ(first.first().text, "first");
        EXPECT_EQ(Counted::live, 2);

        copy = second;  // first side to second: the counted value goes
        EXPECT_EQ(copy.index(), 1U);
        EXPECT_EQ(copy.second(), "second");
        EXPECT_EQ(Counted::live, 1);

        // The count rises from 1 to 2, not back to 1 alone, because first still holds its
        // moved-from Counted.
        copy = std::move(first);  // and back, by move
        EXPECT_EQ(copy.first().text, "first");
        EXPECT_EQ(Counted::live, 2);

        Pair same_side(std::in_place_index<0>, "other");
        same_side = copy;  // same side: assigned in place
        EXPECT_EQ(same_side.first().text, "first");
        EXPECT_EQ(Counted::live, 3);

        Pair moved = std::move(same_side);
        EXPECT_EQ(moved.first().text, "first");
        // Both references name moved itself, so these are self-assignments. The standard does not
        // promise that a std::string keeps its text when moved onto itself, so the holder has to
        // leave the value alone.
        const Pair& self = moved;
        moved = self;
        Pair& alias = moved;
        moved = std::move(alias);
        EXPECT_EQ(moved.first().text, "first");
        EXPECT_EQ(std::move(moved).first().text, "first");
    }
    EXPECT_EQ(Counted::live, 0);
}

// Reading checks the side on const and non-const holders alike, and a refused read leaves the
// value in place.
TEST(Either, ReadingTheSideItDoesNotHoldThrows) {
    Pair text(std::in_place_index<1>, "text");
    EXPECT_THROW((void)text.first(), std::bad_variant_access);
    EXPECT_EQ(text.second(), "text");
    const Pair counted(std::in_place_index<0>, "counted");
    EXPECT_THROW((void)counted.second(), std::bad_variant_access);
}

// The same failing value gives two outcomes: assignment by copy keeps the old value, assignment by
// move loses it. Code that catches such an exception must check valueless() before reading.
TEST(Either, AnAssignmentWhoseNewValueThrowsLeavesItHoldingNeither) {
    {
        Either<Counted, ThrowsOnCopy> held(std::in_place_index<0>, "old");
        const Either<Counted, ThrowsOnCopy> thrower(std::in_place_index<1>);
        // Copying into a temporary throws before anything changes.
        EXPECT_THROW(held = thrower, std::runtime_error);
        EXPECT_EQ(held.first().text, "old");
        Either<Counted, ThrowsOnCopy> source(std::in_place_index<1>);
        // Moving constructs in place after the old value is gone.
        EXPECT_THROW(held = std::move(source), std::runtime_error);
        EXPECT_TRUE(held.valueless());
        EXPECT_THROW((void)held.first(), std::bad_variant_access);
        // Neither thrower nor source holds a Counted, so zero means that the old value was
        // destroyed once.
        EXPECT_EQ(Counted::live, 0);
        // Having no value is not final: assigning a holder that has one constructs it without
        // destroying anything first.
        held = Either<Counted, ThrowsOnCopy>(std::in_place_index<0>, "again");
        EXPECT_EQ(held.first().text, "again");
    }
    EXPECT_EQ(Counted::live, 0);
}

// A holder with no value can be made only through a failed move, so the test provokes one first.
// It then checks that the empty state travels through every kind of transfer and that no step
// destroys a value that is not there.
TEST(Either, OneHoldingNeitherIsCopiedMovedAndAssignedAsHoldingNeither) {
    using Held = Either<Counted, ThrowsOnCopy>;
    {
        Held neither(std::in_place_index<0>, "old");
        Held thrower(std::in_place_index<1>);
        EXPECT_THROW(neither = std::move(thrower), std::runtime_error);
        ASSERT_TRUE(neither.valueless());

        const Held copied = neither;
        EXPECT_TRUE(copied.valueless());
        Held moved = std::move(neither);
        EXPECT_TRUE(moved.valueless());

        Held copy_assigned(std::in_place_index<0>, "copy assigned");
        Held move_assigned(std::in_place_index<0>, "move assigned");
        // The two new holders account for both; the value "old" went when the move threw.
        EXPECT_EQ(Counted::live, 2);
        copy_assigned = copied;  // the value held goes
        EXPECT_TRUE(copy_assigned.valueless());
        move_assigned = std::move(moved);
        EXPECT_TRUE(move_assigned.valueless());
        EXPECT_EQ(Counted::live, 0);
        copy_assigned = move_assigned;  // neither to neither
        EXPECT_TRUE(copy_assigned.valueless());
        EXPECT_THROW((void)copy_assigned.second(), std::bad_variant_access);

        copy_assigned = Held(std::in_place_index<0>, "again");
        EXPECT_EQ(copy_assigned.first().text, "again");
    }
    EXPECT_EQ(Counted::live, 0);
}

// The bodies of the holder's operations are compiled for these types here, which the trait checks
// do not guarantee. A plain & on a NoAddress, or a move of a CopiesButCannotMove, would fail to
// build.
TEST(Either, ATypeThatOnlyCopiesOrHidesItsAddressIsHeldAsAnyOther) {
    Either<CopiesButCannotMove, NoAddress> copies(std::in_place_index<0>, "copies");
    Either<CopiesButCannotMove, NoAddress> hidden(std::in_place_index<1>, "hidden");
    Either<CopiesButCannotMove, NoAddress> moved = std::move(hidden);
    EXPECT_EQ(moved.second().text, "hidden");
    moved = copies;  // across the sides, by copy
    EXPECT_EQ(moved.first().text, "copies");
    moved = Either<CopiesButCannotMove, NoAddress>(std::in_place_index<1>, "back");
    EXPECT_EQ(moved.second().text, "back");
    Either<CopiesButCannotMove, NoAddress> copy = moved;
    EXPECT_EQ(copy.second().text, "back");
    // Puts copy on side 0 while moved is still on side 1, so the next assignment also crosses the
    // sides.
    copy = copies;
    moved = std::move(copy);  // a move of one that cannot move copies it
    EXPECT_EQ(moved.first().text, "copies");
    EXPECT_EQ(copies.first().text, "copies");
}

}  // namespace either_test
}  // namespace harbrix
