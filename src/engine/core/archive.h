// Serialised fields. A component's Serialize(Archive&) lists its fields once; the same visitor reads
// them from a template and writes them out for cloning.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

// A reference to another object of the same template, written as a path relative to the template root
// ("Body/head"; "" is the root itself). Resolved when the whole tree exists.
struct ObjectRef {
  Weak<GameObject> object;
  GameObject* get() const { return object.get(); }
  template <class T> T* Get() const;
  explicit operator bool() const { return static_cast<bool>(object); }
};

class Archive {
 public:
  virtual ~Archive() = default;
  virtual bool reading() const = 0;
  // Each call reads the field if present (keeping the current value otherwise) or writes it.
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, Vec2& v) = 0;
  virtual void Field(const char* name, Vec3& v) = 0;
  virtual void Field(const char* name, Color& v) = 0;
  virtual void Field(const char* name, std::vector<float>& v) = 0;
  virtual void Field(const char* name, std::vector<int>& v) = 0;
  virtual void Field(const char* name, std::vector<std::string>& v) = 0;
  virtual void Field(const char* name, std::vector<Vec2>& v) = 0;
  virtual void Field(const char* name, std::vector<Color>& v) = 0;
  virtual void Field(const char* name, ObjectRef& v) = 0;
  virtual void Field(const char* name, std::vector<ObjectRef>& v) = 0;
  // Enumerations travel as their integer value.
  template <class E>
  void Enum(const char* name, E& v) {
    int i = static_cast<int>(v);
    Field(name, i);
    v = static_cast<E>(i);
  }
};

}  // namespace engine

#include "engine/core/game_object.h"
template <class T>
T* engine::ObjectRef::Get() const {
  GameObject* g = object.get();
  return g ? g->GetComponent<T>() : nullptr;
}
