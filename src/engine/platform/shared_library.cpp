/*
 * Opens a library through SDL and looks up the listed functions in two passes, so the callers'
 * slots are written only after each name has been found.
 */
#include "engine/platform/shared_library.h"

#include <SDL.h>

#include <vector>

namespace engine {

bool OpenSharedLibrary(const char* soname, std::initializer_list<LibraryFunction> functions, std::string& error) {
  void* lib = SDL_LoadObject(soname);
  if (!lib) {
    error = std::string(soname) + " could not be opened: " + SDL_GetError();
    return false;
  }
  // Addresses wait here in list order, because a later name may still be missing.
  std::vector<void*> found;
  found.reserve(functions.size());
  for (const LibraryFunction& f : functions) {
    void* p = SDL_LoadFunction(lib, f.name);
    if (!p) {
      error = std::string(soname) + " lacks " + f.name;
      SDL_UnloadObject(lib);
      return false;
    }
    found.push_back(p);
  }
  size_t i = 0;
  for (const LibraryFunction& f : functions) *f.slot = found[i++];
  return true;
}

}  // namespace engine
