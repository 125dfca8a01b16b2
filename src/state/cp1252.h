#pragma once
// Windows-1252, the code page of the text fields of the design files.
// Bytes 0x80..0x9F are not Latin-1: they hold the euro sign, typographic quotes,
// dashes, Š, Œ, Ÿ ... The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) are read as the C1 control characters of the same number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// UTF-8 text of n Windows-1252 bytes (every byte gives one character).
std::string depuisCp1252(const uint8_t *octets, std::size_t n);
inline std::string depuisCp1252(const std::string &octets) {
    return depuisCp1252(reinterpret_cast<const uint8_t *>(octets.data()), octets.size());
}

// Windows-1252 bytes of a UTF-8 text, or nothing when the text is not valid UTF-8
// or holds a character the code page cannot store.
std::optional<std::string> versCp1252(const std::string &utf8);
