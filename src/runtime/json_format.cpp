#include "runtime/json_format.hpp"

namespace rg {
namespace {
using Json = nlohmann::ordered_json;

std::string scalar(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string oneLine(const Json& v) {
    if (!v.is_structured() || v.empty()) return v.is_array() ? "[]" : v.is_object() ? "{}" : scalar(v);
    std::string out(1, v.is_array() ? '[' : '{');
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (v.is_object()) out += scalar(Json(it.key())) + ": ";
        out += oneLine(*it);
    }
    out += v.is_array() ? ']' : '}';
    return out;
}

// Plain values, and arrays of plain values (a vector, a list of names).
bool flat(const Json& v) {
    if (!v.is_structured()) return true;
    if (v.is_object()) return false;
    for (const Json& e : v)
        if (e.is_structured()) return false;
    return true;
}

// A container whose members are all flat: its members can share lines.
bool fillable(const Json& v) {
    for (const Json& e : v)
        if (!flat(e)) return false;
    return true;
}

class Writer {
public:
    Writer(int width, std::string& out) : width_(width), out_(out) {}

    // `indent`: of the line the value starts on; `trail`: columns after it (a comma).
    void Write(const Json& v, int indent, int trail) {
        std::string one = oneLine(v);
        if (!v.is_structured() || v.empty() || Column() + int(one.size()) + trail <= width_) {
            out_ += one;
            return;
        }
        if (fillable(v)) return Fill(v, trail);
        const bool array = v.is_array();
        out_ += array ? "[\n" : "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            const bool last = i + 1 == v.size();
            std::string lead(size_t(indent + 2), ' ');
            if (!array) lead += scalar(Json(it.key())) + ": ";
            out_ += lead;
            Write(*it, indent + 2, last ? trail : 1);
            out_ += last ? "\n" : ",\n";
        }
        out_ += std::string(size_t(indent), ' ') + (array ? "]" : "}");
    }

private:
    // Members as many to a line as fit, the lines after the first starting one column right
    // of the opening bracket. A member too long for a line of its own is an array of plain
    // values: it fills its own lines the same way.
    void Fill(const Json& v, int trail) {
        const std::string pad(size_t(Column() + 1), ' ');
        out_ += v.is_array() ? '[' : '{';
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            const bool last = i + 1 == v.size();
            const std::string key = v.is_object() ? scalar(Json(it.key())) + ": " : "";
            const std::string item = key + oneLine(*it);
            const int end = last ? 1 + trail : 1; // the closing bracket (and what follows) or a comma
            if (i > 0) out_ += Column() + 1 + int(item.size()) + end > width_ ? "\n" + pad : " ";
            if (Column() + int(item.size()) + end > width_ && it->is_array() && !it->empty()) {
                out_ += key;
                Fill(*it, end);
            } else {
                out_ += item;
            }
            if (!last) out_ += ',';
        }
        out_ += v.is_array() ? ']' : '}';
    }

    // Columns of the line being written.
    int Column() const {
        const size_t newline = out_.rfind('\n');
        return int(newline == std::string::npos ? out_.size() : out_.size() - newline - 1);
    }

    int width_;
    std::string& out_;
};
} // namespace

std::string FormatJson(const nlohmann::ordered_json& value, int width) {
    std::string out;
    Writer(width, out).Write(value, 0, 0);
    out += '\n';
    return out;
}

bool ReformatJson(const std::string& text, std::string& out, std::string& error) {
    try {
        out = FormatJson(Json::parse(text));
        return true;
    } catch (const Json::parse_error& e) {
        error = e.what();
        return false;
    }
}

} // namespace rg
