#pragma once
// XML files of the content package (the song list and the like), read with
// pugixml. Paths are relative to the install directory and stay inside it.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace rt {

struct XmlDoc {
    pugi::xml_document doc;
    std::string path;  // the file it was read from
    // The top element.
    pugi::xml_node root() const { return doc.document_element(); }
};

// Reads and parses installDir/rel. Null, with err naming the file and what is
// wrong (for malformed XML: the offset, line and column), on failure.
std::unique_ptr<XmlDoc> loadXml(const std::string& installDir, const std::string& rel, std::string& err);
// Parses text held in memory; name is used in error messages.
std::unique_ptr<XmlDoc> parseXml(const std::string& text, const std::string& name, std::string& err);

// The child elements of node with that name, in document order (all elements for "").
std::vector<pugi::xml_node> childElements(const pugi::xml_node& node, const std::string& name = "");
// An attribute's value, or fallback when it is missing.
std::string attr(const pugi::xml_node& node, const std::string& name, const std::string& fallback = "");
// The text inside an element (its first text or CDATA child), trimmed of outer whitespace.
std::string elementText(const pugi::xml_node& node);

}  // namespace rt
