#include "runtime/settings.hpp"

#include <nlohmann/json.hpp>

#include "runtime/files.hpp"
#include "runtime/log.hpp"

namespace rg {
using json = nlohmann::json;

Settings::Settings(Logger& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {
    Load();
}

void Settings::Load() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    std::string text;
    std::string problem;
    if (!ReadFile(file_, text)) {
        problem = "cannot be read";
    } else {
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
            problem = "is not a settings file";
        } else {
            for (auto& [key, v] : doc["values"].items()) {
                if (v.is_object() && v.size() == 1) {
                    auto it = v.begin();
                    if (it.key() == "int" && it->is_number_integer())
                        values_[key] = it->get<int>();
                    else if (it.key() == "float" && it->is_number())
                        values_[key] = it->get<float>();
                    else if (it.key() == "string" && it->is_string())
                        values_[key] = it->get<std::string>();
                    else
                        problem = "has a bad value for key '" + key + "'";
                } else {
                    problem = "has a bad value for key '" + key + "'";
                }
            }
        }
    }
    if (!problem.empty()) {
        auto aside = KeepAside(file_, ".corrupt");
        log_.Error("Settings file " + file_.string() + " " + problem + "; kept as " +
                   (aside.empty() ? std::string("(could not move it)") : aside.string()) +
                   ", the readable keys are kept.");
        dirty_ = true;
    }
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void Settings::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void Settings::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Settings::Save() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    json values = json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            values[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v))
            values[key] = {{"float", *f}};
        else
            values[key] = {{"string", std::get<std::string>(v)}};
    }
    json doc = {{"version", 1}, {"values", values}};
    std::string error;
    if (!WriteFileAtomic(file_, doc.dump(2), &error)) {
        log_.Error("Settings not saved: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace rg
