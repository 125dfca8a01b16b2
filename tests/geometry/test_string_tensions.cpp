// String tensions: notes and pitches, the worked example, the lengths the
// layout gives and the maker's own lengths.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "geometry/string_tensions.h"
#include "rear/bridge_controls.h"
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {
struct DesignParDefaut : ::testing::Test {
    void SetUp() override {
        ResetDesign();
        D.CheminInitial = (std::filesystem::path(ZEL_SOURCE_DIR) / "data" / "").string();
        D.Chargement = 1;
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        D.Chargement = 0;
        CalculeAxeRoue();
        calculeConception();
    }
    void TearDown() override {
        retireReglesChevalets();
        ResetDesign();
    }
    static const LigneTension *ligne(const TableTensions &t, int corde) {
        for (int i = 0; i < t.nombre; ++i)
            if (t.lignes[static_cast<std::size_t>(i)].corde == corde)
                return &t.lignes[static_cast<std::size_t>(i)];
        return nullptr;
    }
};
} // namespace

TEST(Notes, NamesReadToTheirEqualTemperedPitch) {
    const struct {
        const char *texte;
        double hz;
    } cas[] = {{"LA 3", 440.0},  {"SOL 3", 392.0},       {"DO 2", 130.8}, {"SOL 1", 98.0},  {"la # 3", 466.2},
               {"Sol#1", 103.8}, {"R\xC3\x89 4", 587.3}, {"DO 0", 32.7},  {"SI 7", 7902.1}, {"FA #2", 185.0}};
    for (const auto &c : cas) {
        const auto n = lisNote(c.texte);
        ASSERT_TRUE(n) << c.texte;
        EXPECT_NEAR(frequenceNote(*n), c.hz, 0.05) << c.texte;
    }
    // Every note the table offers reads back from its own name.
    for (int n = NoteMin; n <= NoteMax; ++n)
        EXPECT_EQ(lisNote(nomNote(n)), n) << nomNote(n);
    EXPECT_EQ(nomNote(24), "SOL 3");
    EXPECT_EQ(nomNote(18), "DO # 3");
}

// Letters, as English makers name notes, count octaves from C one higher
// (scientific pitch: A4 = LA 3 = 440 Hz); both kinds of names are read.
TEST(Notes, LettersWithScientificOctaves) {
    const struct {
        const char *texte, *francais;
    } cas[] = {{"A4", "LA 3"},   {"G4", "SOL 3"},  {"c3", "DO 2"}, {"G2", "SOL 1"},
               {"F#3", "FA # 2"}, {"C1", "DO 0"},   {"B8", "SI 7"}, {"FA3", "FA 3"}, {"F 3", "FA 2"}};
    for (const auto &c : cas) {
        const auto n = lisNote(c.texte);
        ASSERT_TRUE(n) << c.texte;
        EXPECT_EQ(nomNote(*n), c.francais) << c.texte;
    }
    for (int n = NoteMin; n <= NoteMax; ++n)
        EXPECT_EQ(lisNote(nomNoteLettres(n)), n) << nomNoteLettres(n);
    EXPECT_EQ(nomNoteLettres(26), "A4");
    EXPECT_EQ(nomNoteLettres(18), "C#4");
    for (const char *t : {"C0", "C9", "E#3", "B#3", "H4", "Bb3", "A"})
        EXPECT_FALSE(lisNote(t)) << t;
}

TEST(Notes, TextsThatAreNotNotesAreRefused) {
    for (const char *t :
         {"", "SOL", "3", "H 3", "MI # 3", "SI#2", "SOL 8", "SOL -1", "SOL 3x", "DOO 3", "SOL 33"})
        EXPECT_FALSE(lisNote(t)) << t;
}

TEST(Tension, WorkedExampleGutString) {
    ReglageCorde r{*lisNote("SOL 3"), Materiau::Boyau, 1.00, 0, 0};
    const double n = tensionCorde(masseLineique(r), 350, frequenceNote(r.note));
    EXPECT_NEAR(n, 76.9, 0.05);
    EXPECT_NEAR(n / GraviteStandard, 7.84, 0.005);
    // A wound string weighs what the maker says, whatever its diameter.
    r.materiau = Materiau::File;
    r.grammesParMetre = 2.0;
    r.diametre = 9;
    EXPECT_DOUBLE_EQ(masseLineique(r), 0.002);
    // The other materials by their density: nylon is lighter than gut, fluorocarbon heavier.
    r.diametre = 1;
    r.materiau = Materiau::Nylon;
    EXPECT_NEAR(tensionCorde(masseLineique(r), 350, 392), 76.9 * 1140 / 1300, 0.05);
    r.materiau = Materiau::Fluorocarbone;
    EXPECT_NEAR(tensionCorde(masseLineique(r), 350, 392), 76.9 * 1780 / 1300, 0.1);
}

TEST(Tension, RangesOfWhatMayBeTyped) {
    EXPECT_FALSE(diametreAdmis(0));
    EXPECT_FALSE(diametreAdmis(-1));
    EXPECT_FALSE(diametreAdmis(10.01));
    EXPECT_TRUE(diametreAdmis(10));
    EXPECT_FALSE(masseLineiqueAdmise(0));
    EXPECT_FALSE(longueurAdmise(0));
    EXPECT_FALSE(longueurAdmise(NAN));
    EXPECT_EQ(lisNombre("1,25"), 1.25);
    EXPECT_EQ(lisNombre(" 0.8 "), 0.8);
    for (const char *t : {"", "abc", "1.2.3", "1e999", "nan", "2 mm"})
        EXPECT_FALSE(lisNombre(t)) << t;
}

TEST_F(DesignParDefaut, ChanterellesTakeTheKeyboardLengthAndSideStringsTheirLayout) {
    TableTensions t = calculeTensions();
    ASSERT_GE(t.nombre, 3);
    EXPECT_STREQ(t.lignes[0].nom, "Chanterelle 1");
    EXPECT_STREQ(t.lignes[1].nom, "Chanterelle 2");
    EXPECT_DOUBLE_EQ(t.lignes[0].longueur, valD(Param::DefC_LV) / 2);
    double total = 0;
    for (int i = 0; i < t.nombre; ++i)
        total += t.lignes[static_cast<std::size_t>(i)].tensionKg;
    EXPECT_NEAR(t.totalKg, total, 1e-9);
    // One row per present side string, under its grid heading.
    int presentes = 0;
    for (int i = 1; i <= 8; ++i) {
        const LigneTension *l = ligne(t, indexCordeLaterale(i));
        EXPECT_EQ(l != nullptr, D.CordeChevX[static_cast<std::size_t>(i)] != 0) << i;
        if (!l) continue;
        ++presentes;
        EXPECT_STREQ(l->nom, nomCorde(indexCordeLaterale(i)));
        Point3 chev, avant;
        const double L = longueurCordeLaterale(i, &chev, &avant);
        ASSERT_GT(L, 0) << i;
        EXPECT_DOUBLE_EQ(l->longueur, L);
        // From the bearing point on the bridge to the front end the layout
        // gives, the nearer to the bridge of its plan and profile ends...
        EXPECT_DOUBLE_EQ(chev.x, D.CordeChevX[static_cast<std::size_t>(i)]);
        EXPECT_DOUBLE_EQ(avant.x, std::max(D.CordeAvDX[static_cast<std::size_t>(i)],
                                           D.CordeAvPX[static_cast<std::size_t>(i)]));
        // ...on the string's straight line: in profile through its height at
        // the front reference point.
        const double X10 = D.PtDX[10], z10 = D.CordeAvZ[static_cast<std::size_t>(i)];
        EXPECT_NEAR((avant.z - z10) * (chev.x - X10), (chev.z - z10) * (avant.x - X10), 1e-6);
        EXPECT_NEAR(L, std::hypot(chev.x - avant.x, chev.y - avant.y, chev.z - avant.z), 1e-9);
        EXPECT_GE(L, chev.x - avant.x);
    }
    EXPECT_EQ(t.nombre, 2 + presentes);
    EXPECT_GT(presentes, 0);
}

TEST_F(DesignParDefaut, SideStringLengthFollowsItsAngleAndAbsentStringsHaveNoRow) {
    int i = 0;
    for (int k = 8; k >= 1 && i == 0; --k)
        if (D.CordeChevX[static_cast<std::size_t>(k)] != 0) i = k;
    ASSERT_NE(i, 0);
    const double avant = longueurCordeLaterale(i);
    const double angle = std::atof(D.GrilleB[1][static_cast<std::size_t>(i)].c_str());
    D.GrilleB[1][static_cast<std::size_t>(i)] = std::to_string(angle > 30 ? angle - 20 : angle + 20);
    calculeConception();
    const double apres = longueurCordeLaterale(i);
    EXPECT_GT(apres, 0);
    EXPECT_GT(std::fabs(apres - avant), 0.01);
    EXPECT_DOUBLE_EQ(ligne(calculeTensions(), indexCordeLaterale(i))->longueur, apres);

    const int lignes = calculeTensions().nombre;
    D.GrilleB[1][static_cast<std::size_t>(i)] = "0";
    calculeConception();
    EXPECT_EQ(calculeTensions().nombre, lignes - 1);
    EXPECT_EQ(ligne(calculeTensions(), indexCordeLaterale(i)), nullptr);
}

TEST_F(DesignParDefaut, AnOverriddenLengthWinsUntilCleared) {
    D.Cordes[0] = {*lisNote("SOL 3"), Materiau::Boyau, 1.0, 0, 350};
    ASSERT_TRUE(setParam(Param::DefC_LV, 700)); // 350 mm, but chanterelle 1 is overridden anyway
    ASSERT_TRUE(setParam(Param::DefC_LV, 660));
    TableTensions t = calculeTensions();
    EXPECT_TRUE(t.lignes[0].longueurForcee);
    EXPECT_DOUBLE_EQ(t.lignes[0].longueur, 350);
    EXPECT_DOUBLE_EQ(t.lignes[0].longueurCalculee, 330);
    EXPECT_NEAR(t.lignes[0].tensionN, 76.9, 0.05);
    EXPECT_FALSE(t.lignes[1].longueurForcee);
    EXPECT_DOUBLE_EQ(t.lignes[1].longueur, 330);
    D.Cordes[0].longueur = 0;
    t = calculeTensions();
    EXPECT_FALSE(t.lignes[0].longueurForcee);
    EXPECT_NEAR(t.lignes[0].tensionN, 76.9 * (330.0 / 350) * (330.0 / 350), 0.05);
}

TEST_F(DesignParDefaut, CsvHasFrenchHeadingsOneRowPerStringAndTheTotal) {
    const TableTensions t = calculeTensions();
    const std::string csv = csvTensions(t);
    EXPECT_EQ(
        csv.rfind("Corde;Note;Fr\xC3\xA9q. (Hz);Long. vib. (mm);Mat\xC3\xA9riau;Diam\xC3\xA8tre (mm);g/m;"
                  "Tension (kg);Tension (N)\n",
                  0),
        0u);
    EXPECT_NE(csv.find("\nChanterelle 1;SOL 3;392,0;"), std::string::npos);
    int lignes = 0;
    for (char c : csv)
        lignes += c == '\n';
    EXPECT_EQ(lignes, t.nombre + 2);
    char total[64];
    std::snprintf(total, sizeof total, "Total : %.1f kg\n", t.totalKg);
    std::string attendu = total;
    for (char &c : attendu)
        if (c == '.') c = ',';
    EXPECT_EQ(csv.substr(csv.size() - attendu.size()), attendu);
}
