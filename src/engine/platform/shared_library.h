// Libraries the launch does not need are opened when first used instead of with the program: each library
// loaded before main() costs its own loading and, once more, a search in every symbol lookup of every
// library opened later (the renderer's driver among them). The browser build links them instead.
#pragma once
#include <initializer_list>
#include <string>

namespace engine {

struct LibraryFunction {
  const char* name;
  void** slot;
};

// Opens the library `soname` (kept open for the life of the process) and resolves each function into its
// slot. All or nothing: on a missing library or function no slot is set, false is returned and `error`
// says what was missing. Not synchronised: each caller opens its library once, under its own guard.
bool OpenSharedLibrary(const char* soname, std::initializer_list<LibraryFunction> functions, std::string& error);

}  // namespace engine
