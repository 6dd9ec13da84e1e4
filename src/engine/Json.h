#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// A small JSON value for state dumps: objects keep their insertion order.
class Json {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(bool b) : type_(Type::Bool), bool_(b) {}
    Json(int n) : type_(Type::Number), number_(n) {}
    Json(long n) : type_(Type::Number), number_(double(n)) {}
    Json(long long n) : type_(Type::Number), number_(double(n)) {}
    Json(unsigned long n) : type_(Type::Number), number_(double(n)) {}
    Json(unsigned long long n) : type_(Type::Number), number_(double(n)) {}
    Json(double n) : type_(Type::Number), number_(n) {}
    Json(std::string s) : type_(Type::String), string_(std::move(s)) {}
    Json(std::string_view s) : type_(Type::String), string_(s) {}
    Json(const char* s) : type_(Type::String), string_(s) {}

    static Json object() { return Json(Type::Object); }
    static Json array() { return Json(Type::Array); }

    // Object member, created (as null) when missing.
    Json& operator[](std::string_view key);
    Json& push(Json v);

    Type type() const { return type_; }
    bool boolean() const { return bool_; }
    double number() const { return number_; }
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
    std::string dump() const;
    // Dotted path ("Ingame.TP1.NumID", "Ingame.rings.0"); null when missing.
    const Json* find(std::string_view path) const;
    // The value as an expectation compares it: strings bare, numbers shortest form.
    std::string text() const;

  private:
    explicit Json(Type t) : type_(t) {}
    void dumpTo(std::string& out) const;

    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace eng
