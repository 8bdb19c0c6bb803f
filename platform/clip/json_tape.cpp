// The JSON tape of a clip file (json_tape.h): nlohmann's SAX parser writes
// the nodes, a shortcut keeps long plain strings out of its lexer, and a
// fault is placed by line and column or by JSON pointer.
#include "platform/clip/json_tape.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

namespace rt::cliptape {

namespace {

constexpr int kMaxJsonDepth = 100;  // nesting of JSON arrays and objects

using json = nlohmann::json;

// Long plain strings skip nlohmann's lexer. Path data is most of a clip
// file's bytes and the lexer reads them a byte at a time, so before parsing
// every string of at least kShortcutMin printable ASCII characters without
// escapes is cut out of a copy of the text and replaced by the marker
// "\u0001<n>"; the handler puts the original bytes in its place. The marker
// cannot be confused with the file's own strings: a raw control character
// is not valid JSON, and a text that spells \u0001 itself is parsed as it is.
// Errors are reported from a parse of the original text, so line:col holds.
constexpr size_t kShortcutMin = 48;

struct Shortcut {
    std::string text;                                   // the text with markers
    std::vector<std::pair<uint32_t, uint32_t>> spans;   // offset and length in the original
};

bool makeShortcut(const std::string& in, Shortcut& out) {
    if (in.size() < 4 * kShortcutMin || in.find("\\u0001") != std::string::npos) return false;
    const char* s = in.data();
    size_t n = in.size(), i = 0, copied = 0;
    while (i < n) {
        const void* q = std::memchr(s + i, '"', n - i);
        if (!q) break;
        size_t start = static_cast<size_t>(static_cast<const char*>(q) - s) + 1;
        size_t j = start;
        bool plain = true;
        while (j < n) {
            unsigned char c = static_cast<unsigned char>(s[j]);
            if (c == '"') break;
            if (c == '\\') {
                plain = false;
                j += 2;
                continue;
            }
            if (c < 0x20 || c > 0x7e) plain = false;
            ++j;
        }
        if (j >= n) break;  // unterminated: the parser will say so
        if (plain && j - start >= kShortcutMin) {
            if (out.text.empty()) out.text.reserve(n / 2);
            out.text.append(s + copied, start - copied);
            out.text += "\\u0001";
            out.text += std::to_string(out.spans.size());
            out.spans.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(j - start)});
            copied = j;
        }
        i = j + 1;
    }
    if (out.spans.empty()) return false;
    out.text.append(s + copied, n - copied);
    return true;
}

// SAX handler that writes the tape.
class TapeBuilder {
public:
    TapeBuilder(JDoc& d, const std::string& original, const Shortcut* sc) : doc_(d), original_(original), sc_(sc) {
        doc_.arena.reserve(original.size());
        doc_.nodes.reserve(original.size() / 24 + 16);
    }

    // Set when the parse stopped: either a syntax error at a byte position
    // or a structural fault at a JSON pointer.
    bool syntaxError = false;
    size_t errorByte = 0;
    std::string error;

    bool null() { return value(JNode()); }
    bool boolean(bool v) {
        JNode n;
        n.type = JT::Bool;
        n.boolean = v;
        return value(n);
    }
    bool number_integer(json::number_integer_t v) {
        JNode n;
        n.type = JT::Int;
        n.i = v;
        return value(n);
    }
    bool number_unsigned(json::number_unsigned_t v) {
        JNode n;
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            n.type = JT::Int;
            n.i = static_cast<int64_t>(v);
        } else {
            n.type = JT::Float;
            n.d = static_cast<double>(v);
        }
        return value(n);
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        JNode n;
        n.type = JT::Float;
        n.d = v;
        return value(n);
    }
    bool string(json::string_t& s) {
        JNode n;
        n.type = JT::String;
        n.a = static_cast<uint32_t>(doc_.arena.size());
        n.n = static_cast<uint32_t>(store(s));
        return value(n);
    }
    bool binary(json::binary_t&) { return fault("binary values are not JSON"); }
    bool key(json::string_t& k) {
        keyOff_ = static_cast<uint32_t>(doc_.arena.size());
        keyLen_ = static_cast<uint32_t>(store(k));
        return true;
    }
    bool start_object(std::size_t) { return open(JT::Object); }
    bool start_array(std::size_t) { return open(JT::Array); }
    bool end_object() {
        Open& o = stack_.back();
        size_t count = tmpMembers_.size() - o.tmp;
        const JMember* m = tmpMembers_.data() + o.tmp;
        if (!checkDuplicates(m, count)) return false;
        JNode& n = doc_.nodes[o.node];
        n.a = static_cast<uint32_t>(doc_.members.size());
        n.n = static_cast<uint32_t>(count);
        doc_.members.insert(doc_.members.end(), m, m + count);
        tmpMembers_.resize(o.tmp);
        stack_.pop_back();
        return true;
    }
    bool end_array() {
        Open& o = stack_.back();
        size_t count = tmpItems_.size() - o.tmp;
        JNode& n = doc_.nodes[o.node];
        n.a = static_cast<uint32_t>(doc_.items.size());
        n.n = static_cast<uint32_t>(count);
        doc_.items.insert(doc_.items.end(), tmpItems_.begin() + static_cast<long>(o.tmp), tmpItems_.end());
        tmpItems_.resize(o.tmp);
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        syntaxError = true;
        errorByte = position;
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        size_t col = what.find("column ");
        size_t colon = col == std::string::npos ? std::string::npos : what.find(": ", col);
        if (colon != std::string::npos) what = what.substr(colon + 2);
        else if (size_t b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
        error = what;
        return false;
    }

private:
    struct Open {
        uint32_t node;
        size_t tmp;           // first of its entries on the temporary stacks
        bool object;
        // Where it sits in its parent, for messages.
        bool inObject;
        uint32_t keyOff, keyLen;
        size_t index;
    };
    JDoc& doc_;
    const std::string& original_;
    const Shortcut* sc_;
    std::vector<Open> stack_;
    std::vector<JMember> tmpMembers_;
    std::vector<uint32_t> tmpItems_;
    uint32_t keyOff_ = 0, keyLen_ = 0;
    bool haveRoot_ = false;
    std::vector<std::string_view> sortBuf_;

    // Appends a string to the arena (the original bytes for a marker), returns its length.
    size_t store(const std::string& s) {
        if (sc_ && !s.empty() && s[0] == '\x01') {
            size_t idx = 0;
            for (size_t i = 1; i < s.size(); ++i) idx = idx * 10 + static_cast<size_t>(s[i] - '0');
            if (idx < sc_->spans.size()) {
                auto [off, len] = sc_->spans[idx];
                doc_.arena.append(original_.data() + off, len);
                return len;
            }
        }
        doc_.arena.append(s);
        return s.size();
    }
    uint32_t add(const JNode& n) {
        doc_.nodes.push_back(n);
        return static_cast<uint32_t>(doc_.nodes.size() - 1);
    }
    void place(uint32_t idx) {
        if (stack_.empty()) {
            doc_.root = idx;
            haveRoot_ = true;
        } else if (stack_.back().object) {
            tmpMembers_.push_back({keyOff_, keyLen_, idx});
        } else {
            tmpItems_.push_back(idx);
        }
    }
    bool value(const JNode& n) {
        place(add(n));
        return true;
    }
    bool open(JT t) {
        if (stack_.size() >= static_cast<size_t>(kMaxJsonDepth))
            return fault("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        Open o{};
        o.inObject = !stack_.empty() && stack_.back().object;
        o.keyOff = keyOff_;
        o.keyLen = keyLen_;
        o.index = stack_.empty() ? 0 : (stack_.back().object ? 0 : tmpItems_.size() - stack_.back().tmp);
        JNode n;
        n.type = t;
        o.node = add(n);
        place(o.node);
        o.object = t == JT::Object;
        o.tmp = o.object ? tmpMembers_.size() : tmpItems_.size();
        stack_.push_back(o);
        return true;
    }
    std::string pointer(std::string_view extraKey = {}, bool withExtra = false) const {
        std::string s;
        for (size_t i = 1; i < stack_.size(); ++i) {
            const Open& o = stack_[i];
            if (s.size() > 240) {
                s += "/...";
                return s;
            }
            s += '/';
            if (o.inObject) s += clean(doc_.str(o.keyOff, o.keyLen));
            else s += std::to_string(o.index);
        }
        if (withExtra) s += "/" + clean(extraKey);
        return s.empty() ? "/" : s;
    }
    bool fault(const std::string& what) {
        error = pointer() + ": " + what;
        return false;
    }
    bool checkDuplicates(const JMember* m, size_t count) {
        if (count < 2) return true;
        if (count <= 12) {
            for (size_t i = 1; i < count; ++i) {
                std::string_view k = doc_.str(m[i].keyOff, m[i].keyLen);
                for (size_t j = 0; j < i; ++j)
                    if (doc_.str(m[j].keyOff, m[j].keyLen) == k) return duplicate(k);
            }
            return true;
        }
        sortBuf_.clear();
        for (size_t i = 0; i < count; ++i) sortBuf_.push_back(doc_.str(m[i].keyOff, m[i].keyLen));
        std::sort(sortBuf_.begin(), sortBuf_.end());
        for (size_t i = 1; i < count; ++i)
            if (sortBuf_[i] == sortBuf_[i - 1]) return duplicate(sortBuf_[i]);
        return true;
    }
    bool duplicate(std::string_view k) {
        std::string p = pointer();
        error = (p == "/" ? "" : p) + "/" + clean(k) + ": the key " + quoteText(k) + " appears more than once";
        return false;
    }
};

std::string lineCol(const std::string& text, size_t byte) {
    // byte counts the characters read, the last one being the offending one.
    size_t i = byte > 0 ? byte - 1 : 0;
    if (i > text.size()) i = text.size();
    size_t line = 1, lineStart = 0;
    const char* s = text.data();
    for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(s + i - p))));
         ++p) {
        ++line;
        lineStart = static_cast<size_t>(p - s) + 1;
    }
    return std::to_string(line) + ":" + std::to_string(i - lineStart + 1);
}

}  // namespace

std::string clean(std::string_view s, size_t max) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < s.size();) {
        if (chars++ >= max) {
            out += "...";
            break;
        }
        unsigned char u = static_cast<unsigned char>(s[i]);
        size_t len = u < 0x80 ? 1 : (u >> 5) == 0x6 ? 2 : (u >> 4) == 0xe ? 3 : (u >> 3) == 0x1e ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        if (len == 1 && (u < 0x20 || u == 0x7f)) out += '?';
        else out.append(s.data() + i, len);
        i += len;
    }
    return out;
}

std::string quoteText(std::string_view s) { return "'" + clean(s) + "'"; }

const char* typeName(JT t) {
    switch (t) {
        case JT::Null: return "null";
        case JT::Bool: return "a boolean";
        case JT::Int:
        case JT::Float: return "a number";
        case JT::String: return "text";
        case JT::Array: return "an array";
        case JT::Object: return "an object";
    }
    return "?";
}

bool readTape(const std::string& text, JDoc& doc, std::string& error) {
    Shortcut sc;
    bool shortcut = makeShortcut(text, sc);
    const std::string& input = shortcut ? sc.text : text;
    TapeBuilder tb(doc, text, shortcut ? &sc : nullptr);
    bool ok = json::sax_parse(input.begin(), input.end(), &tb, json::input_format_t::json, true, false);
    if (!ok && shortcut && tb.syntaxError) {
        // Find the fault's place in the text as written.
        JDoc again;
        TapeBuilder plain(again, text, nullptr);
        if (!json::sax_parse(text.begin(), text.end(), &plain, json::input_format_t::json, true, false)) {
            tb.syntaxError = plain.syntaxError;
            tb.errorByte = plain.errorByte;
            tb.error = plain.error;
        }
    }
    if (!ok) {
        error = tb.syntaxError ? lineCol(text, tb.errorByte) + ": " + clean(tb.error, 300) : tb.error;
        return false;
    }
    return true;
}

}  // namespace rt::cliptape
