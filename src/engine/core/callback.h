// A copyable callable like std::function, with room inside for the callbacks game code writes (a lambda
// holding a few handles and values, up to kInline bytes): making, copying and calling one then never
// touches the heap. A larger callable still works and is kept on the heap.
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

// The callable lives either in store_ or behind heap_, and the table in ops_ knows how to call,
// copy, move and destroy it there.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  static constexpr std::size_t kInline = 48;

  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT: implicit, as std::function's
  // The constraint keeps Callback itself out: otherwise copying a non-const Callback would prefer
  // this template to the copy constructor.
  template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>)
  Callback(F&& f) {  // NOLINT: implicit, as std::function's
    // A null pointer or an empty std::function leaves ops_ null, so the Callback tests false
    // instead of holding something that cannot be called.
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value)
      if (!f) return;
    if constexpr (Fits<D>()) {
      ::new (static_cast<void*>(store_)) D(std::forward<F>(f));
      ops_ = &InlineOps<D>::table;
    } else {
      heap_ = new D(std::forward<F>(f));
      ops_ = &HeapOps<D>::table;
    }
  }
  Callback(const Callback& o) { CopyFrom(o); }
  Callback(Callback&& o) noexcept { MoveFrom(o); }
  Callback& operator=(const Callback& o) {
    if (this != &o) {
      // The copy is made first: if copying the callable throws, the old one is still in place.
      Callback copy(o);
      Reset();
      MoveFrom(copy);
    }
    return *this;
  }
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~Callback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Calling an empty one throws std::bad_function_call, as std::function does.
  R operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    // The cast lets a const Callback run a callable that changes its own captures, such as a
    // mutable lambda.
    return ops_->invoke(const_cast<Callback&>(*this), std::forward<Args>(args)...);
  }

 private:
  template <class T> struct IsStdFunction : std::false_type {};
  template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};
  template <class D>
  static constexpr bool Fits() {
    // A callable whose move may throw goes to the heap too, because Callback's own moves are
    // noexcept and a heap move only hands over a pointer. By size, six 8-byte handles (48 bytes)
    // fit and a seventh does not.
    return sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
  }

  struct Ops {
    R (*invoke)(Callback&, Args&&...);
    void (*copy)(Callback& to, const Callback& from);
    void (*move)(Callback& to, Callback& from);  // leaves `from` to be destroyed
    void (*destroy)(Callback&);
  };
  template <class D>
  struct InlineOps {
    static D& Get(Callback& c) { return *std::launder(reinterpret_cast<D*>(c.store_)); }
    static const D& Get(const Callback& c) { return *std::launder(reinterpret_cast<const D*>(c.store_)); }
    static constexpr Ops table{
        [](Callback& c, Args&&... a) -> R { return std::invoke(Get(c), std::forward<Args>(a)...); },
        [](Callback& to, const Callback& from) { ::new (static_cast<void*>(to.store_)) D(Get(from)); },
        [](Callback& to, Callback& from) { ::new (static_cast<void*>(to.store_)) D(std::move(Get(from))); },
        [](Callback& c) { Get(c).~D(); }};
  };
  template <class D>
  struct HeapOps {
    static constexpr Ops table{
        [](Callback& c, Args&&... a) -> R { return std::invoke(*static_cast<D*>(c.heap_), std::forward<Args>(a)...); },
        [](Callback& to, const Callback& from) { to.heap_ = new D(*static_cast<const D*>(from.heap_)); },
        [](Callback& to, Callback& from) {
          to.heap_ = from.heap_;
          // MoveFrom still resets the source afterwards; with null here that delete does nothing
          // and the callable keeps one owner.
          from.heap_ = nullptr;
        },
        [](Callback& c) { delete static_cast<D*>(c.heap_); }};
  };

  void Reset() {
    if (ops_) ops_->destroy(*this);
    ops_ = nullptr;
  }
  // Expects an empty target, as an old callable would not be destroyed. ops_ is set only after the
  // copy succeeds, so a throwing copy leaves this one empty.
  void CopyFrom(const Callback& o) {
    if (!o.ops_) return;
    o.ops_->copy(*this, o);
    ops_ = o.ops_;
  }
  void MoveFrom(Callback& o) {
    if (!o.ops_) return;
    o.ops_->move(*this, o);
    ops_ = o.ops_;
    o.Reset();
  }

  union {
    alignas(std::max_align_t) unsigned char store_[kInline];
    void* heap_;
  };
  const Ops* ops_ = nullptr;
};

}  // namespace engine
