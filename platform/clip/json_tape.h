#pragma once
// The JSON tape of a clip file: the text read with nlohmann's SAX parser
// into compact nodes, members and one string arena, with the nesting depth
// bounded and duplicate keys refused. clipfile.cpp converts the tape into
// the clip's definitions; the messages of both are made safe here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt::cliptape {

// Text from the file, made safe for a one-line message.
// Control characters and bytes that are not UTF-8 become '?'; past `max`
// characters it is cut (between characters) and ends in "...".
std::string clean(std::string_view s, size_t max = 80);
std::string quoteText(std::string_view s);

enum class JT : uint8_t { Null, Bool, Int, Float, String, Array, Object };
const char* typeName(JT t);

struct JNode {
    JT type = JT::Null;
    bool boolean = false;
    uint32_t a = 0, n = 0;  // String: arena offset and length. Array, Object: first entry and count
    union {
        int64_t i;
        double d;
    };
    JNode() : i(0) {}
};

struct JMember {
    uint32_t keyOff, keyLen, value;
};

struct JDoc {
    std::vector<JNode> nodes;
    std::vector<uint32_t> items;     // array elements, by node index
    std::vector<JMember> members;    // object members
    std::string arena;               // all keys and strings
    uint32_t root = 0;
    std::string_view str(uint32_t off, uint32_t len) const { return {arena.data() + off, len}; }
};

// A read-only view of one tape node.
struct JRef {
    const JDoc* doc;
    uint32_t idx;
    const JNode& n() const { return doc->nodes[idx]; }
    JT type() const { return n().type; }
    bool isNumber() const { return type() == JT::Int || type() == JT::Float; }
    double number() const { return type() == JT::Int ? static_cast<double>(n().i) : n().d; }
    std::string_view str() const { return doc->str(n().a, n().n); }
    size_t size() const { return n().n; }
    JRef item(size_t i) const { return {doc, doc->items[n().a + i]}; }
    std::string_view key(size_t i) const {
        const JMember& m = doc->members[n().a + i];
        return doc->str(m.keyOff, m.keyLen);
    }
    JRef value(size_t i) const { return {doc, doc->members[n().a + i].value}; }
};

// Reads JSON text into the tape. On a fault it says where and what, as
// "<line>:<col>: <what>" for a syntax error or "<JSON pointer>: <what>" for
// a structural one, and returns false.
bool readTape(const std::string& text, JDoc& doc, std::string& error);

}  // namespace rt::cliptape
