/*
 * Converts between Windows-1252 bytes and UTF-8 text. Reading maps each byte to exactly one code
 * point, with bytes 0x80..0x9F looked up in kHaut and all other bytes kept as their own value,
 * then appends its UTF-8 form with ajouteUtf8. Writing decodes the text one code point at a time
 * with suivant and maps each code point back to one byte. It gives up on the whole text at the
 * first malformed sequence or at a code point that has no byte.
 */
#include "state/cp1252.h"

namespace {
// Unicode of bytes 0x80..0x9F; 0 where the byte is undefined.
constexpr char32_t kHaut[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Every caller here passes a code point below 0x10000, so three bytes are enough. For example,
// 0xE9 is below 0x800, so it becomes 0xC0 | 3 = 0xC3 followed by 0x80 | 0x29 = 0xA9.
void ajouteUtf8(std::string &s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Next code point of a UTF-8 text; nothing on a malformed sequence.
std::optional<char32_t> suivant(const std::string &s, std::size_t &i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    int n;
    char32_t c;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 1, c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2, c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3, c = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // The lead byte and its n continuation bytes must all lie inside the text.
    if (i + static_cast<std::size_t>(n) >= s.size()) return std::nullopt; // cut short
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<uint8_t>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // Indexed by the continuation count. For example, C3 A9 gives n = 1 and c = (3 << 6) | 0x29 =
    // 0xE9, which passes because it is at least 0x80. C0 80 decodes to 0, which is below kMin[1],
    // so it is refused as overlong.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt; // overlong, surrogate
    i += static_cast<std::size_t>(n) + 1;
    return c;
}
} // namespace

std::string depuisCp1252(const uint8_t *octets, std::size_t n) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t b = octets[i];
        if (b >= 0x80 && b < 0xA0) {
            const char32_t c = kHaut[b - 0x80];
            ajouteUtf8(s, c ? c : b);
        } else {
            ajouteUtf8(s, b);
        }
    }
    return s;
}

std::optional<std::string> versCp1252(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = suivant(utf8, i);
        if (!c) return std::nullopt;
        // These code points are one byte with the same value.
        if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
            out += static_cast<char>(*c);
            continue;
        }
        int trouve = -1;
        for (int k = 0; k < 32; ++k)
            if (kHaut[k] != 0 && kHaut[k] == *c) trouve = k;
        if (trouve < 0) return std::nullopt;
        out += static_cast<char>(0x80 + trouve);
    }
    return out;
}
