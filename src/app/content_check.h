// The content checker: reads every template, catalogue, configuration, sound list, skin map, map and
// sprite sidecar of a content tree without starting the game, and reports each problem as one line with
// the file and the JSON path ("Characters/Vehicles/default.json: /children/0/components/1/mass: ...").
//
// What it holds content to: known component types and fields with values of the field's type (finite
// numbers, no negative masses), the child names and resource fields each component type declares next to
// its registration (engine/core/component_contract.h), tags and layers the game declares, resource paths
// that name something inside the content folders, object references that name an object of the
// template, joined bodies within 10:1 of each other's mass, and catalogue ids with their template and
// preview. A catalogue item of a kind that is still being built (kits, props) with no content at all is a
// note, not a problem: it is planned work. Half of one (a template without a preview) is a problem.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace wreckfall::app {

struct ContentProblem {
  std::string file;      // merged-tree path with extension ("UI/HomeScreen.json")
  std::string jsonPath;  // JSON pointer into the file ("" for the whole file)
  std::string message;
};

struct ContentReport {
  std::vector<ContentProblem> problems;
  std::vector<ContentProblem> notes;
  bool clean() const { return problems.empty(); }
};

// Checks the tree merged from these roots (first root wins, as in the game). Needs a running engine (it
// builds one throwaway object per component type to learn its fields); the engine's content roots are
// put back afterwards. Folder roots are also searched for symbolic links, which the game refuses.
ContentReport CheckContent(const std::vector<std::filesystem::path>& roots);
std::string FormatProblem(const ContentProblem& p);

// `wreckfall --check-content`: prints problems (and notes) one per line; 0 clean, 1 problems.
int CheckContentCommand(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace wreckfall::app
