// Byte layout of the four design files, Windows-1252 text and colour values.
#include "files/codecs.h"
#include "files/couleur.h"
#include "state/cp1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {
// memcpy reinterprets the bits without breaking aliasing rules.
float depuisBits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
const float kF = depuisBits(0x40302010); // bytes 10 20 30 40 in the file
const int16_t kI = 0x0201;               // bytes 01 02
// These are the bytes expected in the file: the 16-bit 0x0201 is stored low byte first, as 01 02.
const std::vector<uint8_t> bF = {0x10, 0x20, 0x30, 0x40}, bI = {0x01, 0x02}, bB = {0xAB};

// Names one field, its byte offset in the file, a setter, and the bytes that setter must produce.
template <class R> struct Champ {
    const char *nom;
    std::size_t offset;
    std::function<void(R &)> pose;
    std::vector<uint8_t> octets;
};

// Each field alone, set to a recognisable value, must land at its offset and nowhere else.
template <class R, std::size_t N, class Enc>
void verifieOffsets(const std::vector<Champ<R>> &champs, Enc encode) {
    // Each field is set alone in a zeroed record and the whole output is compared against zeros
    // plus the expected bytes, so a write at the wrong place, or any stray non-zero byte, fails.
    // For example, PtCale gives 01 02 at 1248 and zeros everywhere else.
    for (const auto &c : champs) {
        R r{};
        c.pose(r);
        const std::array<uint8_t, N> out = encode(r);
        std::vector<uint8_t> attendu(N, 0);
        // The expected bytes must fit inside N starting at the offset.
        std::copy(c.octets.begin(), c.octets.end(), attendu.begin() + static_cast<long>(c.offset));
        EXPECT_TRUE(std::equal(out.begin(), out.end(), attendu.begin())) << c.nom << " at " << c.offset;
    }
}

// The fixed seed 1234 makes every trial repeatable. Decoding random bytes and encoding them again
// must give the same bytes, which covers reserved areas and NaN floats, with their payload bits,
// in every position.
template <std::size_t N, class R, class Dec, class Enc> void allerRetourAleatoire(Dec decode, Enc encode) {
    std::mt19937 g(1234);
    for (int essai = 0; essai < 20; ++essai) {
        std::vector<uint8_t> b(N);
        for (auto &x : b) x = static_cast<uint8_t>(g());
        if (essai == 0) std::fill(b.begin(), b.end(), 0xFF); // NaN everywhere, payloads kept
        R r;
        ASSERT_TRUE(decode(b.data(), b.size(), r));
        const auto out = encode(r);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), b.begin())) << "trial " << essai;
    }
}
} // namespace

TEST(Codecs, InstrumentFieldsAtTheirOffsets) {
    using R = Instrument;
    // The offsets follow from packed floats: Contour[9][1] is (9·13 + 1)·4 = 472, and 24·13 floats
    // end at 1248. CodesElements takes 45 bytes from 1392, which puts RotX at the odd offset 1437,
    // so there is no alignment padding. Crosse[3][0] sits at 2055 + 3·11·4 = 2187.
    const std::vector<Champ<R>> champs = {
        {"PtPX(0)", 0, [](R &r) { r.Contour[0][0] = kF; }, bF},
        {"DepAX(1)", 472, [](R &r) { r.Contour[9][1] = kF; }, bF},
        {"ArrAZ(12)", 1244, [](R &r) { r.Contour[23][12] = kF; }, bF},
        {"PtCale", 1248, [](R &r) { r.PtCale = kI; }, bI},
        {"RayonTable", 1264, [](R &r) { r.RayonTable = kI; }, bI},
        {"FichierClavier", 1266, [](R &r) { r.FichierClavier[0] = 0xAB; }, bB},
        {"AxeDecalX", 1316, [](R &r) { r.AxeDecalX = kI; }, bI},
        {"AxeDecalZ", 1318, [](R &r) { r.AxeDecalZ = kI; }, bI},
        {"Reserve1", 1320, [](R &r) { r.Reserve1[0] = 0xAB; }, bB},
        {"AxeDiametre(1)", 1322, [](R &r) { r.AxeDiametre[1] = kF; }, bF},
        {"AxeLongueur(8)", 1382, [](R &r) { r.AxeLongueur[8] = kF; }, bF},
        {"NbPtsFichier", 1386, [](R &r) { r.NbPtsFichier = kI; }, bI},
        {"PasCoupes", 1390, [](R &r) { r.PasCoupes = kI; }, bI},
        {"CodesElements", 1392, [](R &r) { r.CodesElements[0] = 0xAB; }, bB},
        {"RotX", 1437, [](R &r) { r.RotX = octetsDe(kF); }, bF},
        {"RotZ", 1445, [](R &r) { r.RotZ = octetsDe(kF); }, bF},
        {"Reserve2", 1449, [](R &r) { r.Reserve2[0] = 0xAB; }, bB},
        {"HCouvercle", 1471, [](R &r) { r.HCouvercle = kI; }, bI},
        {"EpFlasque", 1473, [](R &r) { r.EpFlasque = kI; }, bI},
        {"AngleCorde(1)", 1475, [](R &r) { r.AngleCorde[1] = kF; }, bF},
        {"VisCorde(1)", 1507, [](R &r) { r.VisCorde[1] = kF; }, bF},
        {"Reserve3", 1539, [](R &r) { r.Reserve3to6[0] = 0xAB; }, bB},
        {"KalX(0)", 1603, [](R &r) { r.KalX[0] = kF; }, bF},
        {"KalY(6)", 1655, [](R &r) { r.KalY[6] = kF; }, bF},
        {"Reserve7", 1659, [](R &r) { r.Reserve7and8[0] = 0xAB; }, bB},
        {"AngleTirant(1)", 1819, [](R &r) { r.AngleTirant[1] = kF; }, bF},
        {"VisTirant(4)", 1847, [](R &r) { r.VisTirant[4] = kF; }, bF},
        {"CordeAvZ(1)", 1851, [](R &r) { r.CordeAvZ[1] = kF; }, bF},
        {"DecalTi", 1883, [](R &r) { r.DecalTi = kI; }, bI},
        {"AxeParam3", 1889, [](R &r) { r.AxeParam3 = kI; }, bI},
        {"Reserve9", 1891, [](R &r) { r.Reserve9and10[0] = 0xAB; }, bB},
        {"LFchien", 1995, [](R &r) { r.LFchien = kI; }, bI},
        {"Reserve11", 1999, [](R &r) { r.Reserve11[0] = 0xAB; }, bB},
        {"SautNb", 2001, [](R &r) { r.SautNb = kI; }, bI},
        {"FichierChevalets", 2003, [](R &r) { r.FichierChevalets[0] = 0xAB; }, bB},
        {"Reglables", 2053, [](R &r) { r.Reglables = kI; }, bI},
        {"CrossePX(0)", 2055, [](R &r) { r.Crosse[0][0] = kF; }, bF},
        {"CrosseDX(0)", 2187, [](R &r) { r.Crosse[3][0] = kF; }, bF},
        {"CrosseAZ(10)", 2447, [](R &r) { r.Crosse[8][10] = kF; }, bF},
        {"NbPtsCrosse", 2451, [](R &r) { r.NbPtsCrosse = kI; }, bI},
        {"CrosseTrad", 2453, [](R &r) { r.CrosseTrad = kI; }, bI},
        {"CoteFond", 2455, [](R &r) { r.CoteFond = kI; }, bI},
    };
    verifieOffsets<R, TailleInstrument>(champs, encodeInstrument);
}

TEST(Codecs, KeyboardBridgeAndConfigFieldsAtTheirOffsets) {
    using K = Clavier;
    // DecalTouche starts at 0, and LargTouche begins after its 51 floats, at 204. C[13] at 760 +
    // 13·4 = 812 ends the format at 816 bytes.
    verifieOffsets<K, TailleClavier>(
        {
            {"DecalTouche(50)", 200, [](K &r) { r.DecalTouche[50] = kF; }, bF},
            {"LargTouche(-12)", 204, [](K &r) { r.LargTouche[0] = kF; }, bF},
            {"ClavRes1", 456, [](K &r) { r.ClavRes1[0] = 0xAB; }, bB},
            {"ClavRes2", 516, [](K &r) { r.ClavRes2[0] = 0xAB; }, bB},
            {"ClavRes3", 636, [](K &r) { r.ClavRes3[0] = 0xAB; }, bB},
            {"C_Nom", 756, [](K &r) { r.C_Nom = kI; }, bI},
            {"C_NbNotes", 758, [](K &r) { r.C_NbNotes = kI; }, bI},
            {"C_L", 760, [](K &r) { r.C[0] = kF; }, bF},
            {"C_LC", 812, [](K &r) { r.C[13] = kF; }, bF},
        },
        encodeClavier);
    using B = Chevalets;
    // Each bridge table is 120 floats, or 480 bytes, so ChevPtX[120] sits at 960 + 119·4 = 1436.
    // The six counts start after six tables, at 2880.
    verifieOffsets<B, TailleChevalets>(
        {
            {"ChevDepX(1)", 0, [](B &r) { r.ChevDepX[1] = kF; }, bF},
            {"ChevDepY(1)", 480, [](B &r) { r.ChevDepY[1] = kF; }, bF},
            {"ChevPtX(120)", 1436, [](B &r) { r.ChevPtX[120] = kF; }, bF},
            {"ChevArrY(1)", 2400, [](B &r) { r.ChevArrY[1] = kF; }, bF},
            {"NbPtsChev(0)", 2880, [](B &r) { r.NbPtsChev[0] = kI; }, bI},
            {"NbPtsChev(5)", 2890, [](B &r) { r.NbPtsChev[5] = kI; }, bI},
        },
        encodeChevalets);
    using C = ConfigDessin;
    // Codes fill bytes 0..44 and the three rotations 45..56; Couleurs[50] at 57 + 50·4 = 257 ends
    // the format at 261 bytes.
    verifieOffsets<C, TailleConfig>(
        {
            {"CodesElements(14)", 44, [](C &r) { r.CodesElements[44] = 0xAB; }, bB},
            {"RotX", 45, [](C &r) { r.RotX = kF; }, bF},
            {"RotZ", 53, [](C &r) { r.RotZ = kF; }, bF},
            {"Couleurs(0)", 57, [](C &r) { r.Couleurs[0] = kF; }, bF},
            {"Couleurs(50)", 257, [](C &r) { r.Couleurs[50] = kF; }, bF},
        },
        encodeConfig);
}

TEST(Codecs, AnyBytesComeBackByteForByte) {
    allerRetourAleatoire<TailleInstrument, Instrument>(decodeInstrument, encodeInstrument);
    allerRetourAleatoire<TailleClavier, Clavier>(decodeClavier, encodeClavier);
    allerRetourAleatoire<TailleChevalets, Chevalets>(decodeChevalets, encodeChevalets);
    allerRetourAleatoire<TailleConfig, ConfigDessin>(decodeConfig, encodeConfig);
}

// One byte short fails and leaves C_Nom at 77. A buffer one byte too long decodes from its first
// TailleClavier bytes, so C_Nom is read from 05 11 as 0x1105.
TEST(Codecs, ShortBufferFailsLongerReadsItsFirstBytes) {
    std::vector<uint8_t> b(TailleClavier + 1, 0x11);
    b[756] = 0x05;
    Clavier r;
    r.C_Nom = 77;
    EXPECT_FALSE(decodeClavier(b.data(), TailleClavier - 1, r));
    EXPECT_EQ(r.C_Nom, 77) << "a failed decode leaves the record alone";
    EXPECT_FALSE(decodeInstrument(b.data(), 0, *std::make_unique<Instrument>()));
    ASSERT_TRUE(decodeClavier(b.data(), b.size(), r));
    EXPECT_EQ(r.C_Nom, 0x1105);
}

TEST(Cp1252, HighBytesAreNotLatin1) {
    struct Cas {
        uint8_t octet;
        const char *utf8;
    } cas[] = {{0x80, "€"}, {0x8C, "Œ"}, {0x92, "’"}, {0x9F, "Ÿ"}, {0xE9, "é"}, {0xA0, "\u00A0"}, {'A', "A"}};
    for (const auto &c : cas) {
        EXPECT_EQ(depuisCp1252(&c.octet, 1), c.utf8) << int(c.octet);
        const auto back = versCp1252(c.utf8);
        ASSERT_TRUE(back) << c.utf8;
        EXPECT_EQ(*back, std::string(1, static_cast<char>(c.octet)));
    }
    // 0x81 has no Windows-1252 character; it decodes to U+0081, but that character is refused on
    // encoding, so this byte does not round-trip.
    const uint8_t indefini = 0x81;
    EXPECT_EQ(depuisCp1252(&indefini, 1), "\u0081");
    // Refused inputs are: C1 controls, letters outside the code page, a lone lead byte, a
    // truncated sequence, the byte 0xFF, and the overlong encoding C0 AF.
    for (const char *refuse : {"\u0080", "\u0081", "клавиатура", "\xC3", "\xE2\x82", "\xFF", "\xC0\xAF"})
        EXPECT_FALSE(versCp1252(refuse)) << refuse;
}

// Colours are taken modulo 2^24, with negatives wrapping (−1 gives 0xFFFFFF), and any non-finite
// value reads as 0.
TEST(Couleurs, ReadModulo2Pow24AndZeroWhenNotFinite) {
    EXPECT_EQ(couleurDe(0x123456), 0x123456u);
    EXPECT_EQ(couleurDe(16777216.0 + 5), 5u);
    EXPECT_EQ(couleurDe(-1), 0xFFFFFFu);
    EXPECT_EQ(couleurDe(NAN), 0u);
    EXPECT_EQ(couleurDe(INFINITY), 0u);
    EXPECT_EQ(couleurDe(1e30), static_cast<uint32_t>(std::fmod(1e30, 16777216.0)));
}
