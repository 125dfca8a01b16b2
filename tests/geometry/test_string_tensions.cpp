// String tensions: notes and pitches, the worked example, the lengths the
// layout gives and the maker's own lengths.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "geometry/outline_curve.h"
#include "geometry/string_tensions.h"
#include "platform/recording_surface.h"
#include "profile/bridge_profiles.h"
#include "rear/bridge_controls.h"
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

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
    for (double d : {0.0, -1.0, 0.09, 3.01, 10.0, 1e308, std::nan("")})
        EXPECT_FALSE(diametreAdmis(d)) << d;
    for (double d : {0.1, 0.8, 3.0})
        EXPECT_TRUE(diametreAdmis(d)) << d;
    // Pitches 20 to 2 000 Hz: DO 0 (32.7 Hz) and SI 5 (1 975.5 Hz) in, DO 6 (2 093 Hz) out.
    EXPECT_TRUE(noteAdmise(*lisNote("DO 0")));
    EXPECT_TRUE(noteAdmise(*lisNote("SI 5")));
    EXPECT_FALSE(noteAdmise(*lisNote("DO 6")));
    // A wound string's density by its g/m on its gauge: 3.5 g/m on 1.4 mm is 2 274 kg/m3.
    EXPECT_NEAR(densiteEquivalente(3.5, 1.4), 2273.6, 0.1);
    EXPECT_FALSE(densiteAdmise(499));
    EXPECT_TRUE(densiteAdmise(500));
    EXPECT_TRUE(densiteAdmise(20000));
    EXPECT_FALSE(densiteAdmise(20001));
    EXPECT_FALSE(tensionViseeAdmise(0.4));
    EXPECT_TRUE(tensionViseeAdmise(6));
    EXPECT_FALSE(tensionViseeAdmise(51));
    EXPECT_FALSE(masseLineiqueAdmise(0));
    EXPECT_FALSE(longueurAdmise(0));
    EXPECT_FALSE(longueurAdmise(NAN));
    EXPECT_EQ(lisNombre("1,25"), 1.25);
    EXPECT_EQ(lisNombre(" 0.8 "), 0.8);
    for (const char *t : {"", "abc", "1.2.3", "1e999", "nan", "2 mm"})
        EXPECT_FALSE(lisNombre(t)) << t;
}

// The physics against a computation of its own: strings of known length (the
// maker's), gauge, material and pitch, T = mu (2 L f)^2 in N and in kg.
TEST_F(DesignParDefaut, TensionsMatchAnIndependentComputationInKgAndN) {
    const struct {
        int corde;
        const char *note;
        double hz;
        Materiau materiau;
        double diametre, gParM, longueur, densite; // mm, g/m, mm, kg/m3
    } cas[] = {{0, "SOL 3", 391.995, Materiau::Boyau, 0.80, 0, 350.0, 1300},
               {1, "RE 4", 587.330, Materiau::Nylon, 0.62, 0, 342.5, 1140},
               {2, "DO 3", 261.626, Materiau::Fluorocarbone, 1.05, 0, 381.0, 1780},
               {6, "SOL 1", 97.999, Materiau::File, 1.40, 3.5, 390.0, 0},
               {7, "DO 2", 130.813, Materiau::Boyau, 1.60, 0, 388.2, 1300}};
    for (const auto &c : cas)
        D.Cordes[static_cast<std::size_t>(c.corde)] = {*lisNote(c.note), c.materiau, c.diametre, c.gParM,
                                                       c.longueur};
    const TableTensions t = calculeTensions();
    double totalKg = 0;
    for (const auto &c : cas) {
        const LigneTension *l = ligne(t, c.corde);
        ASSERT_NE(l, nullptr) << c.note;
        const double mu = c.materiau == Materiau::File
                              ? c.gParM / 1000
                              : c.densite * std::numbers::pi * c.diametre * c.diametre / 4e6;
        const double v = 2 * c.longueur / 1000 * c.hz;
        const double newtons = mu * v * v, kg = newtons / 9.80665;
        EXPECT_NEAR(l->tensionN, newtons, newtons * 0.005) << c.note;
        EXPECT_NEAR(l->tensionKg, kg, kg * 0.005) << c.note;
        totalKg += kg;
    }
    EXPECT_GT(t.totalKg, totalKg); // the other strings add to it
    EXPECT_NEAR(t.totalN, t.totalKg * 9.80665, 1e-9);
}

// The bearing point at the axle's own tilt: on the wheel's rim cone prolonged
// beyond part 4, at the bridge's offset along the axle and the cone's radius
// from it.
void appuiSurLeCone(int i, const Point3 &b) {
    const double a = D.AngleAxe;
    const double X0 = static_cast<float>(D.PtDX[10] + valD(Def_Axe(1))), Z0 = valD(Def_Axe(2)) / 2;
    const double d = i >= 5 ? valD(Param::Def_DecalBo) : valD(Param::Def_DecalTr);
    const double s3 = D.AxePos[3], s4 = D.AxePos[4], r3 = D.AxeRayon[3], r4 = D.AxeRayon[4];
    const double rho = r4 + d * (r4 - r3) / (s4 - s3);
    const double ax = (b.x - X0) * std::cos(a) + (b.z - Z0) * std::sin(a);
    const double rx = b.x - X0 - ax * std::cos(a), rz = b.z - Z0 - ax * std::sin(a);
    EXPECT_NEAR(ax, s4 + d, 1e-6) << i;
    EXPECT_NEAR(std::hypot(rx, b.y, rz), rho, 1e-6) << i;
}

// Distance in the plan from (x, y), folded to the positive side, to the body's
// front: the front contour from point 10 to point 11, then the outline.
double distanceAuCorps(double x, double y) {
    y = std::fabs(y);
    const Segment avant(D.PtDX[10], 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11],
                        D.PtDY[11], D.FacteurBezier);
    double m = 1e9;
    auto parcourt = [&](const Segment &seg) {
        for (int k = 0; k <= 20000; ++k)
            m = std::min(m, std::hypot(seg.X(k / 20000.0) - x, seg.Y(k / 20000.0) - y));
    };
    parcourt(avant);
    for (int i = 0; i < D.NbPts; ++i)
        parcourt(segmentDessus(i));
    return m;
}

// Each string's speaking length is the string as drawn from its bridge to
// where it meets the body, for both kinds of pegbox, and its tension the
// independent value for that length.
class LongueursDessinees : public DesignParDefaut, public ::testing::WithParamInterface<bool> {};

TEST_P(LongueursDessinees, SpeakingLengthIsTheDrawnStringFromBridgeToNut) {
    D.CrosseTrad = GetParam();
    entreesModifiees();
    calculeConception();
    V.AfficheCordes = 1;
    RecordingSurface s;
    PR_Chevalet(s); // the profile's strings: the chanterelle and the trumpets' side
    const TableTensions t = calculeTensions();
    auto independante = [](const ReglageCorde &r, double L) {
        const double mu = r.materiau == Materiau::File ? r.grammesParMetre / 1000 : masseLineique(r);
        const double v = 2 * L / 1000 * frequenceNote(r.note);
        return mu * v * v;
    };
    // The chanterelle: from the nut's top to the bridge's top along its drawn slope.
    const double hS = valD(Param::DefHSillet), Xs = D.PtDX[10] + valD(Param::DefDecalSillet);
    double dessinee = 0;
    for (const Primitive &p : s.of(Primitive::Line))
        if (p.element == 5 && std::fabs(p.x1 - Xs) < 1e-9 && std::fabs(p.y1 + hS) < 1e-9)
            dessinee = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
    ASSERT_GT(dessinee, 0);
    EXPECT_NEAR(t.lignes[0].longueur, dessinee, 0.1);
    EXPECT_NEAR(t.lignes[0].tensionN, independante(D.Cordes[0], dessinee), t.lignes[0].tensionN * 0.005);

    int cotes = 0;
    for (int i = 1; i <= 8; ++i) {
        const auto f = static_cast<std::size_t>(i);
        if (D.CordeChevX[f] == 0) continue;
        const LigneTension *l = ligne(t, indexCordeLaterale(i));
        ASSERT_NE(l, nullptr) << i;
        const LongueurParlante lp = longueurParlante(indexCordeLaterale(i));
        ASSERT_GT(lp.mm, 0) << i;
        appuiSurLeCone(i, lp.chevalet);
        // The drawn string: in the plan from (CordeAvDX, CordeAvY) to the bridge,
        // in the profile from (CordeAvPX, its front height) to the bridge; it
        // ends at the front end nearer the bridge.
        const double xc = D.CordeChevX[f];
        const double z0 = D.CrosseTrad ? D.CordeCrosseZ[f] : D.CordeAvZ[f];
        const double xe = std::max(D.CordeAvDX[f], D.CordeAvPX[f]);
        const double ye =
            D.CordeChevY[f] + (D.CordeAvY[f] - D.CordeChevY[f]) * (xc - xe) / (xc - D.CordeAvDX[f]);
        const double ze = D.CordeChevZ[f] + (z0 - D.CordeChevZ[f]) * (xc - xe) / (xc - D.CordeAvPX[f]);
        const Point3 &b = lp.chevalet;
        const double mesuree = std::hypot(b.x - xe, b.y - ye, b.z - ze);
        EXPECT_NEAR(l->longueur, mesuree, 0.1) << i;
        EXPECT_NEAR(l->tensionN, independante(D.Cordes[static_cast<std::size_t>(l->corde)], mesuree),
                    l->tensionN * 0.005)
            << i;
        // With the round pegbox the string ends on the body's outline itself:
        // its own plan line passes CordeAvY at the front reference point.
        if (!D.CrosseTrad && D.CordeAvDX[f] >= D.CordeAvPX[f]) {
            const double yPlan =
                D.CordeChevY[f] + (D.CordeAvY[f] - D.CordeChevY[f]) * (xc - xe) / (xc - D.PtDX[10]);
            EXPECT_LT(distanceAuCorps(xe, yPlan), 0.05) << i;
        }
        ++cotes;
    }
    EXPECT_GE(cotes, 4);
}
INSTANTIATE_TEST_SUITE_P(DeuxCrosses, LongueursDessinees, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Traditionnelle" : "Ronde"; });

// Two strings on different bridges have different lengths whatever the pegbox.
TEST_F(DesignParDefaut, RoundPegboxSideStringsFollowTheirOwnBridges) {
    D.CrosseTrad = false;
    entreesModifiees();
    calculeConception();
    const double t1 = longueurCordeLaterale(1), t2 = longueurCordeLaterale(2);
    ASSERT_GT(t1, 0);
    ASSERT_GT(t2, 0);
    EXPECT_GT(std::fabs(t1 - t2), 1.0);
}

// A body too narrow for a string to meet: no speaking length, no tension, the reason in the row.
TEST_F(DesignParDefaut, AStringThatMissesTheBodyHasNoTensionAndSaysWhy) {
    D.CrosseTrad = false;
    for (auto *a : {&D.PtDY, &D.DepDY, &D.ArrDY})
        for (auto &y : *a)
            y *= 0.2f;
    entreesModifiees();
    calculeConception();
    const TableTensions t = calculeTensions();
    int sansFin = 0;
    double total = 0;
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        total += l.tensionKg;
        if (!l.raison) continue;
        ++sansFin;
        EXPECT_STREQ(l.raison, RaisonSansFin);
        EXPECT_EQ(l.longueur, 0);
        EXPECT_EQ(l.tensionN, 0);
    }
    EXPECT_GT(sansFin, 0);
    EXPECT_NEAR(t.totalKg, total, 1e-9);
    EXPECT_NE(csvTensions(t, false).find(RaisonSansFin), std::string::npos);
}

// The proposed gauge brings each string to its target within one gauge step.
TEST_F(DesignParDefaut, ProposedGaugesReachEachTargetWithinTheStep) {
    for (ReglageCorde &r : D.Cordes)
        r.tensionVisee = 6.5;
    D.Cordes[1].tensionVisee = 0; // no target: untouched
    const ReglageCorde sansCible = D.Cordes[1];
    ReglagesCordes r = D.Cordes;
    EXPECT_GT(proposeDiametres(calculeTensions(), r), 0);
    D.Cordes = r;
    EXPECT_EQ(D.Cordes[1], sansCible);
    const TableTensions t = calculeTensions();
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        const ReglageCorde &c = D.Cordes[static_cast<std::size_t>(l.corde)];
        if (!(c.tensionVisee > 0)) continue;
        // Sold in hundredths of a millimetre.
        EXPECT_NEAR(c.diametre * 100, std::round(c.diametre * 100), 1e-6) << l.nom;
        ReglageCorde plus = c, moins = c;
        plus.diametre += PasDiametre;
        moins.diametre -= PasDiametre;
        if (c.materiau == Materiau::File) {
            // The same winding: its density stays, its g/m follows the gauge.
            const double rho = densiteEquivalente(c.grammesParMetre, c.diametre);
            EXPECT_NEAR(rho, densiteEquivalente(3.5, 1.4), 1e-6);
            plus.grammesParMetre = rho * std::numbers::pi * plus.diametre * plus.diametre / 4e3;
            moins.grammesParMetre = rho * std::numbers::pi * moins.diametre * moins.diametre / 4e3;
        }
        const double kg = l.tensionKg;
        const double pas = (tensionCorde(masseLineique(plus), l.longueur, l.frequence) -
                            tensionCorde(masseLineique(moins), l.longueur, l.frequence)) /
                           2 / GraviteStandard;
        EXPECT_LE(std::fabs(kg - 6.5), pas / 2 + 1e-9) << l.nom;
    }
    // A target no gauge on sale reaches is no proposal: 50 kg on a gut SOL 1 needs 9 mm.
    EXPECT_FALSE(proposeDiametre({0, Materiau::Boyau, 1.6, 0, 0}, 390, 98, 50));
    EXPECT_TRUE(proposeDiametre({0, Materiau::Boyau, 1.6, 0, 0}, 390, 98, 5));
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
    // The chanterelle climbs from the nut to the bridge over 330 mm.
    const double dessin = std::hypot(330.0, valD(Param::DefHChevalet) - valD(Param::DefHSillet));
    TableTensions t = calculeTensions();
    EXPECT_TRUE(t.lignes[0].longueurForcee);
    EXPECT_DOUBLE_EQ(t.lignes[0].longueur, 350);
    EXPECT_DOUBLE_EQ(t.lignes[0].longueurCalculee, dessin);
    EXPECT_NEAR(t.lignes[0].tensionN, 76.9, 0.05);
    EXPECT_FALSE(t.lignes[1].longueurForcee);
    EXPECT_DOUBLE_EQ(t.lignes[1].longueur, dessin);
    D.Cordes[0].longueur = 0;
    t = calculeTensions();
    EXPECT_FALSE(t.lignes[0].longueurForcee);
    EXPECT_NEAR(t.lignes[0].tensionN, 76.9 * (dessin / 350) * (dessin / 350), 0.05);
}

// What a spreadsheet needs: a byte-order mark for the accents, the numbers in
// the language's own form, the total apart from the rows it would be sorted with.
TEST_F(DesignParDefaut, CsvOpensRightInAFrenchAndAnEnglishSpreadsheet) {
    D.Cordes[0].tensionVisee = 6;
    const TableTensions t = calculeTensions();
    auto lignes = [](const std::string &csv) {
        std::vector<std::string> r;
        std::size_t debut = 0;
        for (std::size_t p; (p = csv.find('\n', debut)) != std::string::npos; debut = p + 1)
            r.push_back(csv.substr(debut, p - debut));
        EXPECT_EQ(debut, csv.size()); // ends with a line break
        return r;
    };
    auto decimales = [](double v, char marque) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", v);
        std::string s = b;
        for (char &c : s)
            if (c == '.') c = marque;
        return s;
    };
    const std::string fr = csvTensions(t, false);
    const auto l = lignes(fr);
    ASSERT_EQ(l.size(), static_cast<std::size_t>(t.nombre) + 3);
    EXPECT_EQ(l[0], "\xEF\xBB\xBF"
                    "Corde;Note;Fr\xC3\xA9q. (Hz);Long. vib. (mm);Mat\xC3\xA9riau;Diam\xC3\xA8tre (mm);g/m;"
                    "Tension (kg);Tension (N);Tension vis\xC3\xA9"
                    "e (kg);Remarque");
    EXPECT_EQ(
        l[1].rfind("Chanterelle 1;SOL 3;392,0;" + decimales(t.lignes[0].longueur, ',') + ";Boyau;0,80;;", 0),
        0u)
        << l[1];
    EXPECT_NE(l[1].find(";6,0;"), std::string::npos) << l[1];
    // Every data row has as many fields as the heading.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(t.nombre); ++i)
        EXPECT_EQ(std::count(l[i].begin(), l[i].end(), ';'), 10) << l[i];
    EXPECT_EQ(l[l.size() - 2], "");
    EXPECT_EQ(l.back(), "Total : " + decimales(t.totalKg, ',') + " kg");

    // English: commas between fields, points in numbers.
    const std::string en = csvTensions(t, true);
    const auto e = lignes(en);
    ASSERT_EQ(e.size(), l.size());
    EXPECT_EQ(e[0].rfind("\xEF\xBB\xBF"
                         "Corde,Note,",
                         0),
              0u); // no translation installed: the French headings
    EXPECT_EQ(e[1].rfind("Chanterelle 1,G4,392.0," + decimales(t.lignes[0].longueur, '.') + ",", 0), 0u)
        << e[1];
    for (std::size_t i = 1; i <= static_cast<std::size_t>(t.nombre); ++i)
        EXPECT_EQ(std::count(e[i].begin(), e[i].end(), ','), 10) << e[i];
    EXPECT_EQ(e.back(), "Total : " + decimales(t.totalKg, '.') + " kg");
}
