// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/LayoutText.h"

#include <cctype>
#include <charconv>
#include <set>

#include "components/Forms.h"

namespace kelvora::layout {
namespace {

// Parses layout text in one pass, line by line, into sections that own copies of their names and
// values. ParseLayoutText opens a section at each header and adds every following setting to the
// last one opened, while ParseValue chooses the value's kind from its first character. The helpers
// work on views of the caller's text, so that text must stay alive during the call. Every syntax
// fault goes through Fail, which throws, so a caller gets either the whole result or none.
[[noreturn]] void Fail(int line, const std::string& what)
{
    throw ELayoutError("layout line " + std::to_string(line) + ": " + what);
}

// Counting CR as blank is what strips it from lines that end in CR LF.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool IsIdentifierStart(char c)
{
    // The cast matters for UTF-8 bytes: where char is signed they are negative, and passing such a
    // value to isalpha is undefined.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsIdentifier(std::string_view s)
{
    if (s.empty() || !IsIdentifierStart(s.front())) {
        return false;
    }
    for (char c : s) {
        if (!IsIdentifierStart(c) && std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// A key is a dotted path of identifiers: Left, Font.Name.
bool IsKey(std::string_view s)
{
    // Checks one part per round. "Font." fails because the part after the dot is empty, and
    // IsIdentifier rejects an empty part.
    while (true) {
        const auto dot = s.find('.');
        if (!IsIdentifier(s.substr(0, dot))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        s.remove_prefix(dot + 1);
    }
}

TValue ParseValue(std::string_view s, int line)
{
    TValue value;
    if (s.empty()) {
        Fail(line, "a value is missing");
    }
    if (s.front() == '"') {
        value.kind = TValueKind::String;
        std::size_t i = 1;
        while (true) {
            if (i >= s.size()) {
                Fail(line, "a string has no closing quote");
            }
            // A doubled quote adds one quote and skips both: "a""b" in the file yields a"b. A
            // single quote ends the string.
            if (s[i] == '"') {
                if (i + 1 < s.size() && s[i + 1] == '"') {
                    value.text += '"';
                    i += 2;
                    continue;
                }
                break;
            }
            value.text += s[i];
            ++i;
        }
        // i stands on the closing quote here, which has to be the last character of the value.
        if (i + 1 != s.size()) {
            Fail(line, "text follows a string");
        }
        return value;
    }
    if (s.front() == '[') {
        value.kind = TValueKind::Set;
        // A lone "[" fails here as well, so s has at least two characters below and size() - 2
        // cannot wrap around.
        if (s.back() != ']') {
            Fail(line, "a set has no closing bracket");
        }
        std::string_view inner = Trim(s.substr(1, s.size() - 2));
        // "[]" skips the loop and gives an empty set. Names are kept in order, and repeated ones
        // are not removed.
        while (!inner.empty()) {
            const auto comma = inner.find(',');
            const std::string_view item = Trim(inner.substr(0, comma));
            if (!IsIdentifier(item)) {
                Fail(line, "a set holds something other than names");
            }
            value.identifiers.emplace_back(item);
            if (comma == std::string_view::npos) {
                break;
            }
            inner = Trim(inner.substr(comma + 1));
            // Without this check "[a,]" would end the loop quietly and pass as a set of one name.
            if (inner.empty()) {
                Fail(line, "a set ends with a comma");
            }
        }
        return value;
    }
    if (s.front() == '-' || std::isdigit(static_cast<unsigned char>(s.front())) != 0) {
        value.kind = TValueKind::Integer;
        const char* end = s.data() + s.size();
        const auto [ptr, error] = std::from_chars(s.data(), end, value.integer);
        // Both tests are needed: error reports a lone minus sign or a number too large for the
        // type, and ptr catches trailing text, as in "12px".
        if (error != std::errc() || ptr != end) {
            Fail(line, "\"" + std::string(s) + "\" is not an integer");
        }
        return value;
    }
    if (!IsIdentifier(s)) {
        Fail(line, "\"" + std::string(s) + "\" is not a value");
    }
    value.kind = TValueKind::Identifier;
    value.text = s;
    return value;
}

} // namespace

std::vector<TSection> ParseLayoutText(std::string_view text)
{
    std::vector<TSection> sections;
    std::set<std::string, std::less<>> names;
    int line = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so that messages give the true line
        // of the text.
        ++line;
        const auto newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        // Each round removes at least one character, which ends the loop; a last line without a
        // newline takes all that is left.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const std::string_view content = Trim(raw);
        // '#' opens a comment only as the first non-blank character. After a value it belongs to
        // the value, so "Width = 5 # x" is refused.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        if (content.front() == '[') {
            if (content.back() != ']') {
                Fail(line, "a section header has no closing bracket");
            }
            const std::string_view inner = content.substr(1, content.size() - 2);
            // Splits at the first colon; a second one would fall into the class name, which
            // IsIdentifier then rejects.
            const auto colon = inner.find(':');
            if (colon == std::string_view::npos) {
                Fail(line, "a section header needs \"[Name: Class]\"");
            }
            TSection section;
            section.name = Trim(inner.substr(0, colon));
            section.className = Trim(inner.substr(colon + 1));
            section.line = line;
            if (!IsIdentifier(section.name) || !IsIdentifier(section.className)) {
                Fail(line, "a section header needs \"[Name: Class]\"");
            }
            // The comparison is exact, so names that differ only in case count as different.
            if (!names.insert(section.name).second) {
                Fail(line, "the name " + section.name + " is used twice");
            }
            sections.push_back(std::move(section));
            continue;
        }
        // Only the first equals sign divides the line, so a string value may contain others.
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) {
            Fail(line, "a setting needs \"Key = Value\"");
        }
        if (sections.empty()) {
            Fail(line, "a setting stands before the first section");
        }
        TSetting setting;
        setting.key = Trim(content.substr(0, equals));
        setting.line = line;
        if (!IsKey(setting.key)) {
            Fail(line, "\"" + setting.key + "\" is not a setting name");
        }
        setting.value = ParseValue(Trim(content.substr(equals + 1)), line);
        auto& settings = sections.back().settings;
        // Looks only at the current section, since other objects may set the same key.
        for (const auto& earlier : settings) {
            if (earlier.key == setting.key) {
                Fail(line, setting.key + " is set twice for " + sections.back().name);
            }
        }
        settings.push_back(std::move(setting));
    }
    return sections;
}

} // namespace kelvora::layout
