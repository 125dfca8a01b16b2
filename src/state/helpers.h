#pragma once
// Small numeric and drawing helpers shared by every view.
#include <optional>
#include <string>

// Rounds x half away from zero to n decimals and stores the result back into x
// (several callers rely on that: the zoom read-outs round the zoom factor itself).
double Arrondi(double &x, int n);
// The same for a value the caller does not keep.
inline double ArrondiV(double x, int n) { return Arrondi(x, n); }

// Inverse sine and cosine on [-1, 1]. Rounding noise within 1e-12 of the interval
// is clamped; beyond it there is no value and each caller applies its own rule.
std::optional<double> ArcSin(double x);
std::optional<double> ArcCos(double x);

inline double Mini(double a, double b) { return a <= b ? a : b; }

// Rounds half to even to a 16-bit integer, as a store into an integer does.
// Values beyond the 16-bit range or not finite give nothing.
std::optional<int> VersEntier(double v);


// File name of a path: the text after the last '\' or '/', blanks trimmed at both
// ends; the whole text (trimmed) when it holds no separator.
std::string NomFichier(const std::string &path);

// Reads a decimal number from the start of a text, as a grid cell is read: a
// leading sign, digits, one decimal separator ('.' or ','), an optional exponent;
// reading stops at the first character that does not belong; empty reads 0.
double LitNombre(const std::string &text);

// The shortest decimal text, with '.', that reads back to the same float.
std::string FormatNombre(float v);
// A double shown in a read-out: the shortest text that reads back to the same double.
std::string FormatDouble(double v);
