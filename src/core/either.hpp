#pragma once
// One value of two types, the storage of Result and ApiResult. It does what std::variant<A, B>
// did for them, with the same guarantees, at a fraction of the code: a variant instantiates
// dozens of functions per pair of types (its storage layers and visitation tables), and every
// unit that holds a result of a record compiled them again.
//
// Like the variant, it is copy- or move-constructible when both types are, copy- or
// move-assignable when both types are constructible and assignable that way, moves as cheaply
// (and as surely without throwing) as they do, and is left holding neither (`valueless()`) only
// when constructing the new value threw during an assignment that changed the type; a copy of
// one holding neither, or one assigned from it, holds neither too. Reading a value it does not
// hold throws std::bad_variant_access.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace harbrix {

template <class A, class B>
class Either {
public:
    template <class... Args>
    explicit Either(std::in_place_index_t<0>, Args&&... args) : index_(0) {
        std::construct_at(std::addressof(a_), std::forward<Args>(args)...);
    }
    template <class... Args>
    explicit Either(std::in_place_index_t<1>, Args&&... args) : index_(1) {
        std::construct_at(std::addressof(b_), std::forward<Args>(args)...);
    }

    Either(const Either& other)
        requires(std::is_copy_constructible_v<A> && std::is_copy_constructible_v<B>)
        : index_(other.index_) {
        if (index_ == 0) std::construct_at(std::addressof(a_), other.a_);
        else if (index_ == 1) std::construct_at(std::addressof(b_), other.b_);
    }
    Either(Either&& other) noexcept(std::is_nothrow_move_constructible_v<A> &&
                                    std::is_nothrow_move_constructible_v<B>)
        requires(std::is_move_constructible_v<A> && std::is_move_constructible_v<B>)
        : index_(other.index_) {
        if (index_ == 0) std::construct_at(std::addressof(a_), std::move(other.a_));
        else if (index_ == 1) std::construct_at(std::addressof(b_), std::move(other.b_));
    }

    Either& operator=(const Either& other)
        requires(std::is_copy_constructible_v<A> && std::is_copy_constructible_v<B> &&
                 std::is_copy_assignable_v<A> && std::is_copy_assignable_v<B>)
    {
        if (this == std::addressof(other)) return *this;
        if (index_ == other.index_) {
            if (index_ == 0) a_ = other.a_;
            else if (index_ == 1) b_ = other.b_;
        } else if (other.index_ == 0) {
            take_copy<0>(a_, other.a_);
        } else if (other.index_ == 1) {
            take_copy<1>(b_, other.b_);
        } else {
            destroy();
        }
        return *this;
    }
    Either& operator=(Either&& other) noexcept(std::is_nothrow_move_constructible_v<A> &&
                                               std::is_nothrow_move_constructible_v<B> &&
                                               std::is_nothrow_move_assignable_v<A> &&
                                               std::is_nothrow_move_assignable_v<B>)
        requires(std::is_move_constructible_v<A> && std::is_move_constructible_v<B> &&
                 std::is_move_assignable_v<A> && std::is_move_assignable_v<B>)
    {
        if (this == std::addressof(other)) return *this;
        if (index_ == other.index_) {
            if (index_ == 0) a_ = std::move(other.a_);
            else if (index_ == 1) b_ = std::move(other.b_);
            return *this;
        }
        destroy();
        if (other.index_ == 0) {
            std::construct_at(std::addressof(a_), std::move(other.a_));
        } else if (other.index_ == 1) {
            std::construct_at(std::addressof(b_), std::move(other.b_));
        }
        index_ = other.index_;
        return *this;
    }

    ~Either() { destroy(); }

    [[nodiscard]] std::size_t index() const { return index_; }
    [[nodiscard]] bool valueless() const { return index_ == kValueless; }

    A& first() & { return check(0), a_; }
    const A& first() const& { return check(0), a_; }
    A&& first() && { return check(0), std::move(a_); }
    B& second() & { return check(1), b_; }
    const B& second() const& { return check(1), b_; }
    B&& second() && { return check(1), std::move(b_); }

private:
    static constexpr unsigned char kValueless = 2;

    void check(unsigned char wanted) const {
        if (index_ != wanted) throw std::bad_variant_access();
    }
    // The copy of the other side's value takes the place of this one. Unless copying cannot
    // throw, the copy is made before the old value goes, so a throwing copy changes nothing;
    // only a throw while it is moved (or, for a type that cannot move, copied) in leaves neither.
    template <unsigned char Index, class T>
    void take_copy(T& slot, const T& value) {
        if constexpr (std::is_nothrow_copy_constructible_v<T>) {
            destroy();
            std::construct_at(std::addressof(slot), value);
        } else {
            T copy(value);
            destroy();
            if constexpr (std::is_move_constructible_v<T>) {
                std::construct_at(std::addressof(slot), std::move(copy));
            } else {
                std::construct_at(std::addressof(slot), std::as_const(copy));
            }
        }
        index_ = Index;
    }
    // Leaves the storage holding neither value, so that a constructor throwing after it leaves
    // the object valueless rather than holding a destroyed value.
    void destroy() {
        if (index_ == 0) std::destroy_at(std::addressof(a_));
        else if (index_ == 1) std::destroy_at(std::addressof(b_));
        index_ = kValueless;
    }

    union {
        A a_;
        B b_;
    };
    unsigned char index_;
};

}  // namespace harbrix
