// Base of everything the engine owns (scene objects and components): a name, an id and a lifetime token
// that weak handles watch, so "absent or destroyed" is one test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  uint64_t instanceId() const { return id_; }
  // True from the moment destruction is requested (the object still exists until the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }
  const std::shared_ptr<bool>& lifeToken() const { return alive_; }
  // Scene objects and components alive now (for leak checks).
  static size_t liveCount();

 protected:
  std::string name_;
  bool destroyRequested_ = false;
  friend class Engine;
  friend class GameObject;
  void MarkDead() { *alive_ = false; }

 private:
  uint64_t id_;
  std::shared_ptr<bool> alive_;
};

// A handle that reads empty once its object is gone.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* p) : ptr_(p), alive_(p ? p->lifeToken() : nullptr) {}  // NOLINT: implicit by design
  T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Weak& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; alive_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
