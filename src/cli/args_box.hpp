#pragma once
// ArgsBox: the typed argument record of the one command a parse chose, held without naming its
// type. It is move-only on purpose: boxing a record never instantiates its copy, so the command
// tree costs one small extraction per command and nothing per pair of commands.
//
//   ArgsBox box = ArgsBox::of(backups::Requests{"env-1"});
//   const backups::Requests* requests = box.get_if<backups::Requests>();

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>

namespace harbrix::cli {

namespace detail {
// One address per record type, shared by every translation unit.
template <typename R>
inline constexpr char kRecordTag = 0;
}  // namespace detail

class ArgsBox {
  public:
    ArgsBox() = default;
    ArgsBox(ArgsBox&&) noexcept = default;
    ArgsBox& operator=(ArgsBox&&) noexcept = default;
    ArgsBox(const ArgsBox&) = delete;
    ArgsBox& operator=(const ArgsBox&) = delete;

    template <typename R>
    static ArgsBox of(R&& record) {
        using Record = std::remove_cvref_t<R>;
        ArgsBox box;
        box.value_ = Owned(new Record(std::forward<R>(record)), &destroy<Record>);
        box.tag_ = &detail::kRecordTag<Record>;
        return box;
    }

    // A default-constructed R, to be filled in place through address().
    template <typename R>
    static ArgsBox make() {
        ArgsBox box;
        box.value_ = Owned(new R(), &destroy<R>);
        box.tag_ = &detail::kRecordTag<R>;
        return box;
    }

    [[nodiscard]] bool empty() const { return value_ == nullptr; }
    [[nodiscard]] void* address() { return value_.get(); }

    // The record when it is an R, else null.
    template <typename R>
    [[nodiscard]] const R* get_if() const {
        return tag_ == &detail::kRecordTag<R> ? static_cast<const R*>(value_.get()) : nullptr;
    }

    // The record, which must be an R: the leaf's declaration and its handler name one type.
    template <typename R>
    [[nodiscard]] const R& get() const {
        const R* record = get_if<R>();
        assert(record != nullptr);
        return *record;
    }

  private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;

    template <typename R>
    static void destroy(void* record) {
        delete static_cast<R*>(record);
    }

    Owned value_{nullptr, &destroy<char>};
    const void* tag_ = nullptr;
};

}  // namespace harbrix::cli
