#pragma once
// Byte images of the four design files: packed little-endian records, 32-bit
// floats and 16-bit integers at whatever offset the layout puts them (many are
// odd). Encoding and decoding are exact inverses: every byte read is a byte
// written back, reserved fields and NaN payloads included.
#include "state/records.h"

#include <array>
#include <cstddef>
#include <cstdint>

std::array<uint8_t, TailleInstrument> encodeInstrument(const Instrument &r);
std::array<uint8_t, TailleClavier> encodeClavier(const Clavier &r);
std::array<uint8_t, TailleChevalets> encodeChevalets(const Chevalets &r);
std::array<uint8_t, TailleConfig> encodeConfig(const ConfigDessin &r);

// Decode the first bytes of a buffer; false (record untouched) when the buffer
// is shorter than the file's size. Bytes beyond the size are ignored.
bool decodeInstrument(const uint8_t *data, std::size_t n, Instrument &r);
bool decodeClavier(const uint8_t *data, std::size_t n, Clavier &r);
bool decodeChevalets(const uint8_t *data, std::size_t n, Chevalets &r);
bool decodeConfig(const uint8_t *data, std::size_t n, ConfigDessin &r);

// Float fields kept as raw bytes in a record (the instrument's rotations).
float floatDe(const Bytes<4> &b);
Bytes<4> octetsDe(float f);
