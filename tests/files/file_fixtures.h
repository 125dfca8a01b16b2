/*
 * Builds one record of each of the four design formats with a distinct value in every field. Also
 * provides helpers that read and write raw file bytes, a fingerprint of the global design D, and a
 * gtest fixture that owns a temporary folder. A test encodes a record, writes it into the folder
 * with ecrit, loads it through the design-file functions, then compares bytes with lit or compares
 * empreinte before and after. The fixture resets D in both SetUp and TearDown and points
 * D.CheminInitial at the folder, so bare file names and re-rooted links resolve there.
 */
#pragma once
// Small valid design records with a distinctive value in every field, and a
// temporary initial folder for the tests that read and write files.
#include "files/codecs.h"
#include "files/design_files.h"
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixtures {

// The whole field is filled with spaces first, so the text ends in blanks up to 50 bytes; a
// 27-byte path leaves 23 trailing spaces.
inline void texte(Bytes<50> &b, const std::string &s) {
    b.fill(' ');
    std::copy(s.begin(), s.end(), b.begin());
}
// Byte i is (graine + 37·i) mod 256, so graine 1 gives 1, 38, 75, 112… and each seed marks its
// reserved block differently.
template <std::size_t N> void motif(Bytes<N> &b, int graine) {
    for (std::size_t i = 0; i < N; ++i) b[i] = static_cast<uint8_t>(graine + 37 * i);
}

// A valid instrument; every interpreted field distinct, reserved bytes patterned.
// Codes 0..11 are those of the start-up element list and the rotations are 0, so a
// load followed by a save gives back the same bytes.
inline Instrument instrument() {
    Instrument r;
    // Contour[k][i] is 13k + i + 0.25, its flat index plus a quarter; Contour[23][12] is 311.25,
    // which the load test reads back as ArrAZ[12].
    for (std::size_t k = 0; k < 24; ++k)
        for (std::size_t i = 0; i < 13; ++i) r.Contour[k][i] = static_cast<float>(k * 13 + i) + 0.25f;
    r.PtCale = 2, r.LgrFlasque = 301, r.BasdeFlasque = 151, r.LargeurClavier = 63, r.Decalateral = 5;
    r.HChevalet = 77, r.HSillet = 49, r.DecalSillet = 61, r.RayonTable = 555;
    texte(r.FichierClavier, "C:\\Vielles\\Mon clavier.cla");
    r.AxeDecalX = 203, r.AxeDecalZ = 7;
    motif(r.Reserve1, 1);
    // Only indices 1 to 8 are set; AxeDiametre[1] = 11.5 loads as grid text "11.5" and as a radius
    // of 5.75.
    for (std::size_t i = 1; i <= 8; ++i) {
        r.AxeDiametre[i] = 10.5f + static_cast<float>(i);
        r.AxeLongueur[i] = 20.25f + static_cast<float>(i);
        r.AngleCorde[i] = 1.5f + static_cast<float>(i);
        r.VisCorde[i] = 30.5f + static_cast<float>(i);
        r.CordeAvZ[i] = -5.5f - static_cast<float>(i);
    }
    r.NbPtsFichier = 6, r.NbCotes = 11, r.PasCoupes = 45;
    // Copied over the start of CodesElements with no padding; the bytes after the first twelve
    // codes must come back unchanged through a load and a save.
    const std::string codes = "01 02 03 04 05 06 07 08 09 10 11 16 ZZXQQ RRR";
    std::copy(codes.begin(), codes.end(), r.CodesElements.begin());
    r.RotX = r.RotY = r.RotZ = octetsDe(0.0f);
    motif(r.Reserve2, 2);
    r.HCouvercle = 13, r.EpFlasque = 9;
    motif(r.Reserve3to6, 3);
    // KalY[k] is −3.5k, so it runs from 0 down to −21 at k = 6.
    for (std::size_t k = 0; k < 7; ++k) r.KalX[k] = 100.5f + static_cast<float>(k), r.KalY[k] = -3.5f * k;
    motif(r.Reserve7and8, 4);
    // AngleTirant[1] is 2.5 and VisTirant[4] is 44.5; the load test finds these values in the
    // bridge grid.
    for (std::size_t i = 1; i <= 4; ++i) r.AngleTirant[i] = 2.5f * i, r.VisTirant[i] = 40.5f + i;
    r.DecalTi = 71, r.DecalTr = 46, r.DecalBo = 56, r.AxeParam3 = 21;
    motif(r.Reserve9and10, 5);
    r.LFchien = 41, r.HFchien = 19;
    motif(r.Reserve11, 6);
    r.SautNb = 3;
    texte(r.FichierChevalets, "/home/luthier/Mes chevalets.che");
    r.Reglables = -1;
    for (std::size_t k = 0; k < 9; ++k)
        for (std::size_t i = 0; i < 11; ++i) r.Crosse[k][i] = -static_cast<float>(k * 11 + i) - 0.75f;
    // The load test expects CrosseTrad −1 to read as true, and CoteFond 12 to appear as
    // DefCoque(3).
    r.NbPtsCrosse = 4, r.CrosseTrad = -1, r.CoteFond = 12;
    return r;
}

inline Clavier clavier() {
    Clavier r;
    for (std::size_t i = 0; i < 51; ++i) r.DecalTouche[i] = 0.5f * i - 3;
    // Element 0 stands for key −12 in D.LargTouche, so LargTouche(50) reads element 62, which is
    // 15.5.
    for (std::size_t i = 0; i < 63; ++i) r.LargTouche[i] = 0.25f * i;
    motif(r.ClavRes1, 7), motif(r.ClavRes2, 8), motif(r.ClavRes3, 9);
    r.C_Nom = -3, r.C_NbNotes = 24;
    // These are the fourteen keyboard values in file order; C[0] loads as DefC_L (72) and C[12] as
    // DefC_BEZY2 (−5).
    const float c[14] = {72, 61, 13, 6, 701, 31, 290, 130, 205, 2, 3, -4, -5, 36};
    std::copy(c, c + 14, r.C.begin());
    return r;
}

inline Chevalets chevalets() {
    Chevalets r;
    for (std::size_t j = 1; j <= 120; ++j) {
        const float v = static_cast<float>(j);
        // Each point j holds a value derived from j, such as ChevPtX[25] = 25.5, so a zeroed or
        // shifted point is visible.
        r.ChevDepX[j] = v + 0.125f, r.ChevDepY[j] = -v, r.ChevPtX[j] = v + 0.5f;
        r.ChevPtY[j] = 2 * v, r.ChevArrX[j] = v + 0.875f, r.ChevArrY[j] = -2 * v;
    }
    // These are the six per-outline point counts; the second one, 5, loads as Def_a(1), and the
    // sixth, 20, as Def_a(5).
    r.NbPtsChev = {3, 5, 7, 9, 11, 20};
    return r;
}

inline ConfigDessin config() {
    ConfigDessin r;
    const std::string codes = "01X02 03X04 05 06 07X08 09 21X11 16 AB?XYZ123";
    std::copy(codes.begin(), codes.end(), r.CodesElements.begin());
    r.RotX = 3, r.RotY = -7, r.RotZ = 36;
    // i·300001 stays below 2^24 for every i up to 50 (the largest is 15000050), so each colour is
    // a distinct integer that a float holds exactly.
    for (std::size_t i = 0; i < 51; ++i) r.Couleurs[i] = static_cast<float>(i * 300001 % 16777216);
    return r;
}

template <std::size_t N> std::vector<uint8_t> vec(const std::array<uint8_t, N> &a) { return {a.begin(), a.end()}; }

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty vector.
inline std::vector<uint8_t> lit(const std::filesystem::path &p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
// Creates or truncates the file, then writes exactly the given bytes.
inline void ecrit(const std::filesystem::path &p, const std::vector<uint8_t> &b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Everything a load may change, as one byte string, to tell whether a failed load touched the design.
inline std::string empreinte() {
    std::string o;
    // Appends the object's raw bytes, so NaN values compare equal to themselves, which == on
    // floats would not do.
    auto brut = [&](const auto &v) { o.append(reinterpret_cast<const char *>(&v), sizeof v); };
    for (int k = 0; k < 24; ++k) brut(D.contour(k));
    for (int k = 0; k < 9; ++k) brut(D.crosse(k));
    for (auto *t : {&D.CordeAvPX, &D.CordeAvZ, &D.CordeChevX, &D.CordeArZ, &D.AxeRayon, &D.AxePos}) brut(*t);
    // A ';' after every cell makes text moving from one cell to the next change the fingerprint.
    for (auto &l : D.GrilleAxe)
        for (auto &c : l) o += c + ';';
    for (auto &l : D.GrilleB)
        for (auto &c : l) o += c + ';';
    brut(D.DecalTouche), brut(D.LargToucheT), brut(D.CouleurElt);
    for (auto &l : D.List1) o += l.texte + (l.coche ? 'X' : ' ') + std::to_string(l.indexCouleur) + ';';
    brut(D.valeurs), brut(D.minis), brut(D.maxis);
    o += D.CheminVielle + '|' + D.CheminClavier + '|' + D.CheminChevalets + '|';
    brut(D.NbPts), brut(D.CoteClavier), brut(D.ChevaletsReglables), brut(D.CrosseTrad);
    // Records are compared through their encoded bytes, so reserved fields and carried NaN
    // payloads count too.
    brut(encodeInstrument(D.RecInstrument)), brut(encodeClavier(D.RecClavier));
    brut(encodeChevalets(D.RecChevalets)), brut(encodeConfig(D.RecConfig));
    brut(D.ClavRes1), brut(D.ClavRes2), brut(D.ClavRes3);
    return o;
}

// A fresh design and an empty initial folder, removed afterwards.
class DossierTemp : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        ResetDesign();
        // The random seed and the test name keep each test in its own folder; remove_all clears
        // anything left by an earlier run under the same name.
        dir = std::filesystem::temp_directory_path() /
              ("zel_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Appending an empty path element leaves a trailing separator, so CheminInitial + name
        // forms a full path.
        D.CheminInitial = (dir / "").string();
    }
    void TearDown() override {
        std::error_code ec;
        // Owner permissions are added back before removal; the error_code overloads keep TearDown
        // from throwing.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
        ResetDesign();
    }
    std::string chemin(const std::string &nom) const { return (dir / nom).string(); }
    std::vector<std::string> fichiers() const {
        std::vector<std::string> n;
        for (auto &e : std::filesystem::directory_iterator(dir)) n.push_back(e.path().filename().string());
        // Sorted, so the listing compares equal to a literal list regardless of directory order.
        std::sort(n.begin(), n.end());
        return n;
    }
    // The instrument fixture with its two linked files, under the links' names.
    void poseJeu(const Instrument &ri = instrument(), const Clavier &rc = clavier(), const Chevalets &rch = chevalets()) {
        // The keyboard and bridge files are written under the names the fixture's links end with,
        // so a chained open finds them in the initial folder.
        ecrit(dir / "v.zlm", vec(encodeInstrument(ri)));
        ecrit(dir / "Mon clavier.cla", vec(encodeClavier(rc)));
        ecrit(dir / "Mes chevalets.che", vec(encodeChevalets(rch)));
    }
};

} // namespace fixtures
