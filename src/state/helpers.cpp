/*
 * Numeric and text helpers that return a neutral value (0, "0", "") or nothing instead of a
 * non-finite or out-of-range result. They cover rounding halves away from zero, inverse
 * trigonometry with a small tolerance, a checked 16-bit integer conversion, file names from paths,
 * lenient number reading and shortest round-trip formatting.
 */
#include "state/helpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Rounds x to n decimals with halves away from zero and writes the result back into x. For
// example, 1.25 with n = 1 gives v = 12.5, whose fraction is 0.5, so 13 and then 1.3; -1.25 gives
// -12.5, trunc -12, a difference of 0.5, so -13 and then -1.3.
double Arrondi(double &x, int n) {
    const double p = std::pow(10.0, n);
    double v = x * p;
    if (v > 0) {
        v = (v - std::floor(v) >= 0.5) ? std::floor(v + 1) : std::floor(v);
    } else {
        v = (std::trunc(v) - v >= 0.5) ? std::trunc(v - 1) : std::trunc(v);
    }
    v = v / p;
    // For example, -0.04 with n = 1 truncates to -0.0, which compares equal to 0 and is replaced
    // by +0.
    if (v == 0) v = 0; // no negative zero in read-outs
    x = v;
    return v;
}

std::optional<double> ArcSin(double x) {
    // Inputs up to 1e-12 beyond ±1, as left by rounding, are clamped rather than refused.
    if (!std::isfinite(x) || std::fabs(x) > 1 + 1e-12) return std::nullopt;
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    return std::asin(x);
}

std::optional<double> ArcCos(double x) {
    const auto s = ArcSin(x);
    if (!s) return std::nullopt;
    // 2 * atan(1) is π/2, so the result is π/2 − asin(x).
    return 2 * std::atan(1.0) - *s;
}

std::optional<int> VersEntier(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    // For example, 2.5 becomes 2 and 3.5 becomes 4; a result outside the 16-bit signed range is
    // refused.
    const double r = std::nearbyint(v); // the default rounding mode: half to even
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<int>(r);
}

std::string NomFichier(const std::string &path) {
    // Both separators count, and surrounding spaces are trimmed, so "a\\b/  vielle.vie " gives
    // "vielle.vie"; a name of only spaces gives "".
    const auto pos = path.find_last_of("\\/");
    std::string n = pos == std::string::npos ? path : path.substr(pos + 1);
    const auto a = n.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const auto b = n.find_last_not_of(' ');
    return n.substr(a, b - a + 1);
}

// Reads only the leading number and ignores the rest. Only the first '.' or ',' counts as the
// decimal point. For example, "  -3,5 mm" gives -3.5, "1.2.3" gives 1.2 and "abc" gives 0.
double LitNombre(const std::string &text) {
    std::string t;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) t += text[i++];
    bool digits = false, sep = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            t += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !sep) {
            t += '.';
            sep = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0;
    // An exponent only counts when digits follow it.
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string e = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) e += text[j++];
        const std::size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') e += text[j++];
        if (j > start) t += e;
    }
    const double v = std::strtod(t.c_str(), nullptr);
    // Overflowing input such as "1e999" reads as 0.
    return std::isfinite(v) ? v : 0;
}

std::string FormatNombre(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back to the same float,
    // so 0.1f gives "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";
    return s;
}

std::string FormatDouble(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s == "-0") s = "0";
    return s;
}
