// C++20 library features that some standard libraries zerone is built with
// still lack: the libc++ of Debian's emscripten (3.1.6), for the web
// player, has none of these five. Where the library has one, it is used as
// it is; otherwise a small equivalent stands in, for what zerone uses of it.
#pragma once

#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#include <version>

#include <atomic>
#if __cpp_lib_bit_cast
#include <bit>
#endif

namespace zerone::compat {

#if __cpp_lib_bit_cast
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
  return __builtin_bit_cast(To, from);
}
#endif

#if __cpp_lib_jthread
using std::jthread;
#else
// A thread joined when it is destroyed; zerone's threads never use a stop token.
class jthread {
 public:
  jthread() noexcept = default;
  template <class Function, class... Args>
  explicit jthread(Function&& function, Args&&... args)
      : thread_(std::forward<Function>(function), std::forward<Args>(args)...) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (thread_.joinable()) thread_.join();
    thread_ = std::move(other.thread_);
    return *this;
  }
  ~jthread() {
    if (thread_.joinable()) thread_.join();
  }
  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }

 private:
  std::thread thread_;
};
#endif

#if __cpp_lib_atomic_ref
using std::atomic_ref;
#else
// Loads and stores of an object shared between threads, through the
// compiler's atomic built-ins, which both GCC and Clang provide.
template <class T>
class atomic_ref {
 public:
  explicit atomic_ref(T& object) noexcept : object_(&object) {}
  T load(std::memory_order order) const noexcept { return __atomic_load_n(object_, static_cast<int>(order)); }
  void store(T value, std::memory_order order) const noexcept {
    __atomic_store_n(object_, value, static_cast<int>(order));
  }

 private:
  T* object_;
};
#endif

#if __cpp_lib_smart_ptr_for_overwrite
using std::make_shared_for_overwrite;
#else
// An array of default-initialized elements (left unset, for the caller to overwrite).
template <class Array>
  requires std::is_unbounded_array_v<Array>
std::shared_ptr<Array> make_shared_for_overwrite(std::size_t size) {
  return std::shared_ptr<Array>(new std::remove_extent_t<Array>[size]);
}
#endif

#if __cpp_lib_shared_ptr_arrays >= 201707L
using std::make_shared;
#else
// An array of value-initialized elements (zeros).
template <class Array>
  requires std::is_unbounded_array_v<Array>
std::shared_ptr<Array> make_shared(std::size_t size) {
  return std::shared_ptr<Array>(new std::remove_extent_t<Array>[size]());
}
#endif

}  // namespace zerone::compat
