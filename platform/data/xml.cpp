/*
 * Turns XML from a file or from memory into an owned document and offers small readers for its
 * elements and attributes. loadXml() resolves the path, checks and reads the file, then passes the
 * bytes to parseXml(), with the resolved path as the name for messages. Both clear err first and
 * fill it whenever they return null. The nodes handed out are handles into the document, so the
 * XmlDoc must outlive them.
 */
#include "platform/data/xml.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/data/paths.h"

namespace rt {

namespace {
constexpr long long kMaxXmlSize = 32ll << 20;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::unique_ptr<XmlDoc> parseXml(const std::string& text, const std::string& name, std::string& err) {
    err.clear();
    auto d = std::make_unique<XmlDoc>();
    d->path = name;
    pugi::xml_parse_result r = d->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        // Line and column of the offset, counted in the bytes given.
        size_t off = static_cast<size_t>(r.offset < 0 ? 0 : r.offset);
        if (off > text.size()) off = text.size();
        size_t line = 1, col = 1;
        for (size_t i = 0; i < off; ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        err = name + ": malformed XML: " + r.description() + " at offset " + std::to_string(off) + " (line " +
              std::to_string(line) + ", column " + std::to_string(col) + ")";
        return nullptr;
    }
    // Ensures that root() of a returned document is a real element.
    if (!d->doc.document_element()) {
        err = name + ": malformed XML: no root element";
        return nullptr;
    }
    return d;
}

std::unique_ptr<XmlDoc> loadXml(const std::string& installDir, const std::string& rel, std::string& err) {
    err.clear();
    auto path = resolveInside(installDir, rel);
    if (!path) {
        err = rel + ": path leaves the install directory";
        return nullptr;
    }
    struct stat st;
    if (::stat(path->c_str(), &st) != 0) {
        err = *path + ": " + (errno == ENOENT ? std::string("no such file") : std::string(std::strerror(errno)));
        return nullptr;
    }
    // Tested before fopen, because opening a FIFO for reading would block until a writer appears.
    if (!S_ISREG(st.st_mode)) {
        err = *path + ": not a regular file";
        return nullptr;
    }
    if (st.st_size > kMaxXmlSize) {
        err = *path + ": file too large for an XML document (" + std::to_string(st.st_size) + " bytes)";
        return nullptr;
    }
    FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) {
        err = *path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = std::fread(text.data(), 1, text.size(), f);
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) {
        err = *path + ": read error";
        return nullptr;
    }
    // A file that shrank after the stat yields fewer bytes; the unread zero tail must not reach
    // the parser.
    text.resize(got);
    return parseXml(text, *path, err);
}

// A null node has no children in pugixml, so it gives an empty list.
std::vector<pugi::xml_node> childElements(const pugi::xml_node& node, const std::string& name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (name.empty() || name == c.name()) out.push_back(c);
    }
    return out;
}

// An attribute that is present but empty gives "", not the fallback.
std::string attr(const pugi::xml_node& node, const std::string& name, const std::string& fallback) {
    pugi::xml_attribute a = node.attribute(name.c_str());
    return a ? std::string(a.value()) : fallback;
}

std::string elementText(const pugi::xml_node& node) { return trim(node.child_value()); }

}  // namespace rt
