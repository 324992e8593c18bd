/*
 * Loads XML text into a pugixml document and finds elements by name at whatever depth. Load
 * reports failure through its return value and error text, and leaves the document empty in both
 * failure cases. The nodes found are handles into that document, so it has to outlive them.
 */
#include "framework/configuration/xml_resource.h"

#include "engine/core/resources.h"

namespace Vorlo::XmlResource {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool Load(std::string_view resourceName, pugi::xml_document& document, std::string& error) {
  document.reset();
  auto text = engine::Resources::LoadText(resourceName);
  if (!text) {
    error = "The resource '" + std::string(resourceName) + "' could not be found";
    return false;
  }
  pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
  if (!result) {
    error = "The resource '" + std::string(resourceName) + "' is not well-formed XML (" + result.description() +
            " at offset " + std::to_string(result.offset) + ")";
    document.reset();
    return false;
  }
  return true;
}

std::vector<pugi::xml_node> FindAll(const pugi::xml_node& root, std::string_view name) {
  std::vector<pugi::xml_node> found;
  // Iterative walk in document order: deep documents must not exhaust the stack.
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_element && name == n.name()) found.push_back(n);
    // Children come before siblings, which gives document order: with b inside a and c after a,
    // the walk visits a and b, climbs back to a and moves on to c.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling() && n != root) n = n.parent();
    // Climbing back up to root means its whole subtree has been visited.
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return found;
}

pugi::xml_node FindFirst(const pugi::xml_node& root, std::string_view name) {
  auto all = FindAll(root, name);
  return all.empty() ? pugi::xml_node() : all.front();
}

std::string TrimmedText(const pugi::xml_node& element) {
  // pugixml gives an empty string for an element without text, so the result is then empty too.
  std::string_view t = element.text().get();
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  return std::string(t);
}

}  // namespace Vorlo::XmlResource
