/*
 * Encodes and decodes the four design records as packed little-endian bytes. Each record's layout
 * is written once as a field walk (champsInstrument and the three others) that takes a visitor.
 * Ecrivain stores each visited field into a byte array and Lecteur reads it back, so encoding and
 * decoding follow the same order by construction. Floats are moved bit for bit, and Bytes fields
 * are copied verbatim.
 */
#include "files/codecs.h"

#include <cstring>

namespace {
// One walk over a record's fields in file order, shared by the reader, the
// writer and the size check, so the three can never disagree on the layout.
struct Ecrivain {
    // Must hold the whole walk; encode passes an array of the record's file size.
    uint8_t *p;
    std::size_t pos = 0;
    // The float's bit pattern is copied into an integer and emitted low byte first, so the bytes
    // are the same whatever the host's byte order.
    void operator()(const float &f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int k = 0; k < 4; ++k) p[pos++] = static_cast<uint8_t>(u >> (8 * k));
    }
    // Two's complement bits, low byte first: -2 becomes FE FF.
    void operator()(const int16_t &v) {
        const auto u = static_cast<uint16_t>(v);
        p[pos++] = static_cast<uint8_t>(u & 0xFF);
        p[pos++] = static_cast<uint8_t>(u >> 8);
    }
    template <std::size_t N> void operator()(const Bytes<N> &b) {
        std::memcpy(p + pos, b.data(), N);
        pos += N;
    }
};

struct Lecteur {
    const uint8_t *p;
    std::size_t pos = 0;
    // Byte k becomes bits 8k to 8k+7 again, and the pattern is copied back into the float
    // unchanged.
    void operator()(float &f) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(p[pos++]) << (8 * k);
        std::memcpy(&f, &u, 4);
    }
    // Rebuilds the unsigned 16-bit pattern, then reinterprets it as signed: FE FF gives -2.
    void operator()(int16_t &v) {
        const auto u = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
        pos += 2;
        v = static_cast<int16_t>(u);
    }
    template <std::size_t N> void operator()(Bytes<N> &b) {
        std::memcpy(b.data(), p + pos, N);
        pos += N;
    }
};

// Visit elements [from, to] of an array.
template <class V, class A> void plage(V &v, A &a, std::size_t from, std::size_t to) {
    // Both bounds are inclusive. plage(v, a, 1, 8) visits eight elements and never touches a[0].
    for (std::size_t i = from; i <= to; ++i) v(a[i]);
}

// This order is the file order. Moving or inserting a field shifts every later byte for encoding
// and decoding alike.
template <class V, class R> void champsInstrument(V &v, R &r) {
    for (auto &t : r.Contour) plage(v, t, 0, 12);
    v(r.PtCale), v(r.LgrFlasque), v(r.BasdeFlasque), v(r.LargeurClavier), v(r.Decalateral), v(r.HChevalet);
    v(r.HSillet), v(r.DecalSillet), v(r.RayonTable);
    v(r.FichierClavier);
    v(r.AxeDecalX), v(r.AxeDecalZ), v(r.Reserve1);
    // Only elements 1 to 8 are stored; element 0 is neither written nor read.
    plage(v, r.AxeDiametre, 1, 8), plage(v, r.AxeLongueur, 1, 8);
    v(r.NbPtsFichier), v(r.NbCotes), v(r.PasCoupes);
    v(r.CodesElements);
    v(r.RotX), v(r.RotY), v(r.RotZ);
    v(r.Reserve2);
    v(r.HCouvercle), v(r.EpFlasque);
    plage(v, r.AngleCorde, 1, 8), plage(v, r.VisCorde, 1, 8);
    v(r.Reserve3to6);
    plage(v, r.KalX, 0, 6), plage(v, r.KalY, 0, 6);
    v(r.Reserve7and8);
    plage(v, r.AngleTirant, 1, 4), plage(v, r.VisTirant, 1, 4);
    plage(v, r.CordeAvZ, 1, 8);
    v(r.DecalTi), v(r.DecalTr), v(r.DecalBo), v(r.AxeParam3);
    v(r.Reserve9and10);
    v(r.LFchien), v(r.HFchien), v(r.Reserve11), v(r.SautNb);
    v(r.FichierChevalets);
    v(r.Reglables);
    for (auto &t : r.Crosse) plage(v, t, 0, 10);
    v(r.NbPtsCrosse), v(r.CrosseTrad), v(r.CoteFond);
}

template <class V, class R> void champsClavier(V &v, R &r) {
    plage(v, r.DecalTouche, 0, 50);
    plage(v, r.LargTouche, 0, 62);
    v(r.ClavRes1), v(r.ClavRes2), v(r.ClavRes3);
    v(r.C_Nom), v(r.C_NbNotes);
    plage(v, r.C, 0, 13);
}

template <class V, class R> void champsChevalets(V &v, R &r) {
    plage(v, r.ChevDepX, 1, 120), plage(v, r.ChevDepY, 1, 120);
    plage(v, r.ChevPtX, 1, 120), plage(v, r.ChevPtY, 1, 120);
    plage(v, r.ChevArrX, 1, 120), plage(v, r.ChevArrY, 1, 120);
    plage(v, r.NbPtsChev, 0, 5);
}

template <class V, class R> void champsConfig(V &v, R &r) {
    v(r.CodesElements);
    v(r.RotX), v(r.RotY), v(r.RotZ);
    plage(v, r.Couleurs, 0, 50);
}

// The array is zero-filled first, so any byte the walk does not reach stays 0.
template <std::size_t N, class R, class F> std::array<uint8_t, N> encode(const R &r, F champs) {
    std::array<uint8_t, N> out{};
    Ecrivain e{out.data()};
    champs(e, r);
    return out;
}

// Fails only on a null or short buffer. Otherwise it decodes into a value-initialised record and
// assigns it, so r is either wholly replaced or untouched. Elements the walk skips, such as index
// 0 of arrays visited from 1, come from that initialisation.
template <std::size_t N, class R, class F> bool decode(const uint8_t *data, std::size_t n, R &r, F champs) {
    if (data == nullptr || n < N) return false;
    R tmp{};
    Lecteur l{data};
    champs(l, tmp);
    r = tmp;
    return true;
}
} // namespace

std::array<uint8_t, TailleInstrument> encodeInstrument(const Instrument &r) {
    return encode<TailleInstrument>(r, [](auto &v, auto &x) { champsInstrument(v, x); });
}
std::array<uint8_t, TailleClavier> encodeClavier(const Clavier &r) {
    return encode<TailleClavier>(r, [](auto &v, auto &x) { champsClavier(v, x); });
}
std::array<uint8_t, TailleChevalets> encodeChevalets(const Chevalets &r) {
    return encode<TailleChevalets>(r, [](auto &v, auto &x) { champsChevalets(v, x); });
}
std::array<uint8_t, TailleConfig> encodeConfig(const ConfigDessin &r) {
    return encode<TailleConfig>(r, [](auto &v, auto &x) { champsConfig(v, x); });
}

bool decodeInstrument(const uint8_t *data, std::size_t n, Instrument &r) {
    return decode<TailleInstrument>(data, n, r, [](auto &v, auto &x) { champsInstrument(v, x); });
}
bool decodeClavier(const uint8_t *data, std::size_t n, Clavier &r) {
    return decode<TailleClavier>(data, n, r, [](auto &v, auto &x) { champsClavier(v, x); });
}
bool decodeChevalets(const uint8_t *data, std::size_t n, Chevalets &r) {
    return decode<TailleChevalets>(data, n, r, [](auto &v, auto &x) { champsChevalets(v, x); });
}
bool decodeConfig(const uint8_t *data, std::size_t n, ConfigDessin &r) {
    return decode<TailleConfig>(data, n, r, [](auto &v, auto &x) { champsConfig(v, x); });
}

// The same little-endian bit copy as Lecteur, for a float held as four raw bytes.
float floatDe(const Bytes<4> &b) {
    float f;
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    std::memcpy(&f, &u, 4);
    return f;
}

// Inverse of floatDe: floatDe(octetsDe(f)) has exactly the bits of f.
Bytes<4> octetsDe(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}
