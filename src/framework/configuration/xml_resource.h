// XML configuration resources, searched by element name anywhere in the document. Internal to the
// configuration classes.
#pragma once
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Vorlo::XmlResource {

// Loads and parses the text resource; false with the reason in `error` when missing or malformed.
bool Load(std::string_view resourceName, pugi::xml_document& document, std::string& error);
// Elements of that name in document order.
std::vector<pugi::xml_node> FindAll(const pugi::xml_node& root, std::string_view name);
pugi::xml_node FindFirst(const pugi::xml_node& root, std::string_view name);
// The element's text with surrounding white space removed.
std::string TrimmedText(const pugi::xml_node& element);

}  // namespace Vorlo::XmlResource
