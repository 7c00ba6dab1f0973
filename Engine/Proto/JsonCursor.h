#pragma once

// Walks strict JSON one value at a time.

#include <functional>
#include <string>
#include <string_view>

namespace ZEVO::Engine::Proto {

enum class JsonKind { Object, List, String, Number, Bool, Null };

/// Walks strict JSON text one value at a time, and knows the line and the path for error messages. Unlike a parsed
/// tree it shows every key, repeated ones too, and numbers with all their digits. Every fault is a JsonError.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text);

    /// The kind of the next value.
    JsonKind Peek();

    /// Calls `readValue` with each key; it must read or skip one value.
    void ReadObject(const std::function<void(const std::string& key)>& readValue);
    void ReadList(const std::function<void()>& readElement);
    std::string ReadString();
    /// The number as it is spelt.
    std::string_view ReadNumber();
    bool ReadBool();
    void SkipValue();

    /// Fails unless only white space is left.
    void ExpectEnd();

    [[noreturn]] void Fail(std::string_view reason) const;

private:
    void Expect(JsonKind kind);
    void ReadItems(char close, int& depth, const std::function<void()>& readItem);
    void ReadEscape(std::string& text);
    char16_t ReadCodeUnit();
    void SkipSpace();
    bool Accept(std::string_view token);

    std::string_view m_text;
    std::string_view m_rest;
    std::string m_path;
    int m_objectDepth = 0;
    int m_listDepth = 0;
};

/// Whether the whole text is a number by JSON's grammar.
bool IsJsonNumber(std::string_view text);

} // namespace ZEVO::Engine::Proto
