// The derived design is computed once per change; drawing only reads it. Drawn
// in any order, the views leave every byte a save would write as it was and
// draw the same pictures; the default design opened and saved is its own file.
#include "files/codecs.h"
#include "files/design_files.h"
#include "geometry/bridge_geometry.h"
#include "geometry/derived_design.h"
#include "geometry/front_block.h"
#include "geometry/keybox.h"
#include "geometry/outline_curve.h"
#include "geometry/string_tensions.h"
#include "geometry/strings.h"
#include "state/helpers.h"
#include "keyboard/keyboard_view.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "axle/wheel_axle.h"
#include "rear/bridge_controls.h"
#include "rear/rear_view.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "view3d/view3d.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include "design_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const fs::path kData = fs::path(ZEL_SOURCE_DIR) / "data";

std::vector<uint8_t> octetsFichiers() {
    Instrument i;
    (void)recordInstrument(i);
    // Written from the drawing configuration, not from the design.
    i.CodesElements = {};
    i.RotX = i.RotY = i.RotZ = {};
    Clavier c;
    recordClavier(c);
    Chevalets ch;
    recordChevalets(ch);
    std::vector<uint8_t> v;
    for (auto b : encodeInstrument(i)) v.push_back(b);
    for (auto b : encodeClavier(c)) v.push_back(b);
    for (auto b : encodeChevalets(ch)) v.push_back(b);
    return v;
}

struct Vue {
    const char *nom;
    std::function<void(Surface &)> dessine;
};

const Vue kVues[] = {
    {"Dessus", [](Surface &s) { DE_Dessine(s); }},
    {"Profil", [](Surface &s) { PR_Dessine(s); }},
    {"Arriere", [](Surface &s) { AR_Dessine(s); }},
    {"3d", [](Surface &s) { D3_Dessine(s); }},
    {"Clavier", [](Surface &s) { CL_Vue(s); }},
};

// The primitives of view v drawn straight by its procedure (no computation first).
std::vector<Primitive> trace(int v) {
    RecordingSurface s(1920, 1080);
    s.setScale(-300, -300, 1200, 700);
    kVues[v].dessine(s);
    return s.prims;
}

// "" when equal, else where the first byte differs.
std::string ecart(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    const auto m = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return m.first == a.end() ? "" : "byte " + std::to_string(m.first - a.begin());
}

bool memes(const std::vector<Primitive> &a, const std::vector<Primitive> &b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].x1 != b[k].x1 || a[k].y1 != b[k].y1 || a[k].x2 != b[k].x2 || a[k].y2 != b[k].y2 ||
            a[k].couleur != b[k].couleur)
            return false;
    return true;
}

struct FinConception {
    ~FinConception() {
        retireReglesChevalets();
        ResetDesign();
    }
};
} // namespace

TEST(ConceptionDerivee, TheViewsDrawnInAnyOrderChangeNoByteAndDrawTheSamePictures) {
    FinConception fin;
    enregistreVuesSweep();
    std::mt19937 rng(20261213);
    for (int essai = 0; essai < 41; ++essai) {
        SCOPED_TRACE(essai);
        if (essai == 0) {
            // The default design as the program opens it.
            ResetDesign();
            D.CheminInitial = (kData / "").string();
            D.Chargement = 1;
            ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        } else {
            ASSERT_TRUE(designAleatoire(rng, kData.string(), essai % 3 == 0));
        }
        D.Chargement = 0;
        V.AfficheCordes = V.AfficheCoupes = V.AfficheTouches = 1;
        for (LigneElement &l : D.List1) l.coche = true;
        CalculeAxeRoue();
        calculeConception();
        const std::vector<uint8_t> octets = octetsFichiers();
        const ValeursProfil profil = valeursProfil();

        // Each view first, then in the reverse order after all the others.
        std::vector<std::vector<Primitive>> premier;
        for (int v = 0; v < 5; ++v) {
            premier.push_back(trace(v));
            ASSERT_EQ(ecart(octetsFichiers(), octets), "") << "drawing " << kVues[v].nom << " changed the design";
        }
        for (int v = 4; v >= 0; --v) {
            EXPECT_TRUE(memes(trace(v), premier[static_cast<std::size_t>(v)]))
                << kVues[v].nom << " drew another picture after the other views";
            ASSERT_EQ(ecart(octetsFichiers(), octets), "") << "drawing " << kVues[v].nom << " changed the design";
        }
        EXPECT_EQ(valeursProfil().PenteCale, profil.PenteCale);
        // The computation itself is settled: running it again changes nothing.
        calculeConception();
        EXPECT_EQ(ecart(octetsFichiers(), octets), "");
    }
}

// What the drawings read of the derived design holds what it claims.
TEST(ConceptionDerivee, DerivedValuesSitWhereTheyClaim) {
    FinConception fin;
    enregistreVuesSweep();
    ResetDesign();
    D.CheminInitial = (kData / "").string();
    D.Chargement = 1;
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    D.Chargement = 0;
    CalculeAxeRoue();
    calculeConception();
    ASSERT_TRUE(D.CrosseTrad);
    const ValeursProfil &v = valeursProfil();
    ASSERT_TRUE(v.penteCaleValide);
    // Pegbox point 0 on the front-block line, at its own height.
    EXPECT_NEAR(D.CrossePZ[0] - D.PtDZ[10], v.PenteCale * (D.CrossePX[0] - D.PtDX[10]), 1e-9);
    // Profile point 11 on the body profile, on the block line.
    const Segment seg = segmentProfil(pointCale());
    double t = 0;
    for (double lo = 0, hi = 1, k = 0; k < 60; ++k) (seg.X(t = (lo + hi) / 2) < D.PtPX[11] ? lo : hi) = t;
    EXPECT_NEAR(seg.Y(t), D.PtPZ[11], 1e-3);
    // The wheel cover's top on the melody strings' line through point 10, at the
    // slope the vibrating-length slider gives.
    const double a = std::atan2(valD(Param::DefHChevalet) - valD(Param::DefHSillet), valD(Param::DefC_LV) / 2);
    EXPECT_DOUBLE_EQ(D.AngleClavier, a);
    for (double x : {D.PtDX[12], D.DepDX[12]}) {
        const double z = x == D.PtDX[12] ? D.PtDZ[12] : D.DepDZ[12];
        EXPECT_NEAR(z, D.PtDZ[10] - std::tan(a) * (x - D.PtDX[10]), 1e-4);
    }
    // A keyboard length typed on the slider moves the cover at once, whatever
    // view is drawn next, and the keyboard record last saved does not count.
    ASSERT_TRUE(setParam(Param::DefC_LV, 600));
    calculeConception();
    const double a2 = std::atan2(valD(Param::DefHChevalet) - valD(Param::DefHSillet), 300.0);
    EXPECT_DOUBLE_EQ(D.AngleClavier, a2);
    EXPECT_NEAR(D.PtDZ[12], D.PtDZ[10] - std::tan(a2) * (D.PtDX[12] - D.PtDX[10]), 1e-4);
}

TEST(ConceptionDerivee, TheDefaultDesignOpenedAndSavedIsItsOwnFiles) {
    FinConception fin;
    enregistreVuesSweep();
    const fs::path dir = fs::temp_directory_path() / ("zel-defaut-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        fs::copy_file(kData / f, dir / f, fs::copy_options::overwrite_existing);
    ResetDesign();
    D.CheminInitial = (dir / "").string();
    ASSERT_EQ(ChargeConfig((dir / "DEFAUT.3d").string()), 0);
    D.Chargement = 1;
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    D.Chargement = 0;
    CalculeAxeRoue();
    calculeConception();
    prepareEnregistrement();
    const std::string vielle = D.CheminVielle;
    ASSERT_EQ(EnregClavier(D.CheminClavier), 0);
    ASSERT_EQ(EnregChevalets(D.CheminChevalets), 0);
    D.CheminClavier = "Defaut.cla"; // the links the default instrument holds
    D.CheminChevalets = "Defaut.che";
    ASSERT_EQ(EnregVielle(vielle), 0);
    auto lis = [](const fs::path &p) {
        std::ifstream f(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(f), {});
    };
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che"})
        EXPECT_TRUE(lis(dir / f) == lis(kData / f)) << f << " changed when opened and saved";
    fs::remove_all(dir);
}

namespace {
// The derived values a save does not write but the views and the tension
// table read: they must come back with the inputs too.
std::vector<double> valeursCalculees() {
    std::vector<double> v{D.AngleClavier, D.SilletXMin, D.DecalZAxe, D.PtPX[11], D.PtPZ[11]};
    for (const Tab9 *t : {&D.CordeAvPX, &D.CordeAvDX, &D.CordeAvY, &D.CordeChevX, &D.CordeChevY, &D.CordeChevZ,
                          &D.CordeArX, &D.CordeArY, &D.CordeArZ, &D.CordeCrosseZ})
        v.insert(v.end(), t->begin(), t->end());
    const ValeursProfil &p = valeursProfil();
    v.insert(v.end(), {p.PenteCale, p.PenteFlasque, p.CouvercleCaleX, p.CouvercleCaleZ});
    return v;
}

bool memesValeurs(const std::vector<double> &a, const std::vector<double> &b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The default design as the program opens it, or a random one.
bool ouvreEssai(std::mt19937 &rng, int essai) {
    if (essai > 0) {
        if (!designAleatoire(rng, kData.string(), essai % 3 == 0)) return false;
    } else {
        ResetDesign();
        D.CheminInitial = (kData / "").string();
        D.Chargement = 1;
        if (OuvrirVielleComplete("Defaut.zlm") != 0) return false;
    }
    D.Chargement = 0;
    CalculeAxeRoue();
    calculeConception();
    return true;
}
} // namespace

// Sliders moved anywhere in their range, then back in the reverse order: the
// design is the one it was, byte for byte, whatever the moves went through (a
// wheel out of reach, a bridge outline with fewer points, strings that cannot
// exist). Nothing of the derived design starts from its own last result.
TEST(ConceptionDerivee, AChangeAndItsInverseGiveBackTheSameBytes) {
    FinConception fin;
    enregistreVuesSweep();
    const Param kCurseurs[] = {Def_Axe(1),        Def_Axe(2),           Def_Axe(3),         Param::DefHSillet,
                               Param::DefHChevalet, Param::DefC_LV,     Param::DefCoque0,   Param::DefLargeurClavier,
                               Param::Def_Epflasq,  Param::Def_DecalBo, Param::DefHCouvercle, Param::DefLgrFlasque};
    std::mt19937 rng(5150);
    for (int essai = 0; essai < 25; ++essai) {
        SCOPED_TRACE(essai);
        ASSERT_TRUE(ouvreEssai(rng, essai));
        // Pegbox point 0 starts at the keybox's half-width, as moving the width
        // puts it (a random design may have it anywhere).
        D.CrossePY[0] = valD(Param::DefLargeurClavier) / 2;
        calculeConception();
        const std::vector<uint8_t> octets = octetsFichiers();
        const std::vector<double> calculees = valeursCalculees();
        const bool mauvaise = roueMauvaise();
        std::vector<std::pair<Param, int>> faits;
        for (int k = 0; k < 8; ++k) {
            const Param p = kCurseurs[std::uniform_int_distribution<std::size_t>(0, std::size(kCurseurs) - 1)(rng)];
            const int v = std::uniform_int_distribution<int>(paramMin(p), paramMax(p))(rng);
            faits.emplace_back(p, val(p));
            ASSERT_TRUE(setParam(p, v));
            assureConception();
        }
        for (auto it = faits.rbegin(); it != faits.rend(); ++it) {
            ASSERT_TRUE(setParam(it->first, it->second));
            assureConception();
        }
        std::string suite;
        for (const auto &[p, v] : faits) suite += std::string(paramInfo(p).name) + " ";
        EXPECT_EQ(ecart(octetsFichiers(), octets), "") << suite;
        EXPECT_TRUE(memesValeurs(valeursCalculees(), calculees)) << suite;
        EXPECT_EQ(roueMauvaise(), mauvaise) << suite;
    }
}

// The moves the maker makes most: the wheel taken where no string reaches it
// and brought back. The melody bridge's top follows the axle's height from the
// bridge file's own placement each time, so it drifts nowhere.
TEST(ConceptionDerivee, TheWheelMovedAwayAndBackLeavesTheBridgesAsTheFileHeldThem) {
    FinConception fin;
    enregistreVuesSweep();
    std::mt19937 rng(1);
    ASSERT_TRUE(ouvreEssai(rng, 0));
    const Chevalets lu = D.RecChevalets;
    const int x = val(Def_Axe(1)), z = val(Def_Axe(2));
    for (int pas = 0; pas < 6; ++pas) {
        ASSERT_TRUE(setParam(Def_Axe(2), pas % 2 ? paramMin(Def_Axe(2)) : paramMax(Def_Axe(2))));
        ASSERT_TRUE(setParam(Def_Axe(1), pas % 3 ? paramMax(Def_Axe(1)) : paramMin(Def_Axe(1))));
        assureConception();
    }
    ASSERT_TRUE(setParam(Def_Axe(1), x));
    ASSERT_TRUE(setParam(Def_Axe(2), z));
    assureConception();
    EXPECT_TRUE(encodeChevalets(D.RecChevalets) == encodeChevalets(lu));
}

// A change that no redraw follows is followed all the same: whoever reads the
// design next (a view, a save, the tension table) reads it computed.
TEST(ConceptionDerivee, WhateverReadsTheDesignReadsItComputed) {
    FinConception fin;
    enregistreVuesSweep();
    std::mt19937 rng(2);
    ASSERT_TRUE(ouvreEssai(rng, 0));
    // A drone's angle typed into the bridge grid: no slider, no redraw.
    D.GrilleB[1][6] = FormatNombre(static_cast<float>(angleCorde(6) + 4));
    const double avant = D.CordeChevY[6];
    const TableTensions t = calculeTensions();
    const double lue = D.CordeChevY[6];
    EXPECT_NE(lue, avant);
    calculeConception();
    EXPECT_EQ(D.CordeChevY[6], lue);
    EXPECT_EQ(calculeTensions().totalKg, t.totalKg);
    // A computed value written directly (a bridge end dragged) counts as a change.
    const std::size_t j = indexPointContour(Chanterelles, 1);
    D.RecChevalets.ChevPtX[j] += 3;
    EXPECT_TRUE(assureConception());
    EXPECT_FALSE(assureConception());
}

// Nut and bridge heights no melody string can join ("OK" refuses them): the
// wheel cover keeps the heights it was given rather than a line at any slope.
TEST(ConceptionDerivee, StringsThatCannotExistLeaveTheCoverWhereItWas) {
    FinConception fin;
    enregistreVuesSweep();
    std::mt19937 rng(3);
    ASSERT_TRUE(ouvreEssai(rng, 0));
    const double k3 = D.PtDZ[12], k7 = D.DepDZ[12], k2 = D.ArrDZ[12], k6 = D.ArrAZ[12];
    ASSERT_TRUE(setParam(Param::DefC_LV, paramMin(Param::DefC_LV)));
    ASSERT_TRUE(setParam(Param::DefHSillet, paramMin(Param::DefHSillet)));
    ASSERT_TRUE(setParam(Param::DefHChevalet, paramMax(Param::DefHChevalet)));
    ASSERT_FALSE(cordesPossibles());
    assureConception();
    EXPECT_EQ(D.PtDZ[12], k3);
    EXPECT_EQ(D.DepDZ[12], k7);
    EXPECT_EQ(D.ArrDZ[12], k2);
    EXPECT_EQ(D.ArrAZ[12], k6);
}

// The wheel's state is the design's: put the slider back without "OK" (as undo
// does) and the wheel is well placed again.
TEST(ConceptionDerivee, TheWheelsStateFollowsTheInputs) {
    FinConception fin;
    enregistreVuesSweep();
    std::mt19937 rng(4);
    ASSERT_TRUE(ouvreEssai(rng, 0));
    ASSERT_FALSE(roueMauvaise());
    const int x = val(Def_Axe(1));
    ASSERT_TRUE(setParam(Def_Axe(1), paramMax(Def_Axe(1))));
    EXPECT_EQ(CalculeAxeRoue(), 1);
    EXPECT_TRUE(roueMauvaise());
    ASSERT_TRUE(setParam(Def_Axe(1), x));
    assureConception();
    EXPECT_FALSE(roueMauvaise());
}

// Whatever the edits (sliders, grid cells, key widths, dragged bridge ends,
// outline points, cover handles), the design in memory is the one a fresh
// load of what a save writes gives: its files' bytes and every derived value.
TEST(ConceptionDerivee, AfterAnyEditsTheDesignIsWhatAFreshLoadOfItsSaveGives) {
    FinConception fin;
    enregistreVuesSweep();
    const fs::path dir = fs::temp_directory_path() / ("zel-relu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const Param kCurseurs[] = {Param::DefHSillet,  Param::DefHChevalet,  Param::DefC_LV,      Param::DefCoque0,
                               Param::Def_Epflasq, Param::Def_DecalBo,   Param::DefHCouvercle, Param::DefLgrFlasque,
                               Param::DefPtCale,   Param::DefDecalSillet};
    std::mt19937 rng(8080);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int essai = 0; essai < 16; ++essai) {
        SCOPED_TRACE(essai);
        ASSERT_TRUE(ouvreEssai(rng, essai));
        for (int k = 0; k < 10; ++k) {
            switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
            case 0: {
                const Param p = kCurseurs[std::uniform_int_distribution<std::size_t>(0, std::size(kCurseurs) - 1)(rng)];
                setParam(p, std::uniform_int_distribution<int>(paramMin(p), paramMax(p))(rng));
                break;
            }
            case 1: // a string's angle typed into the bridge grid (which shows at most 50)
                D.GrilleB[1][static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 8)(rng))] =
                    FormatNombre(static_cast<float>(std::round(uni(0, 50))));
                break;
            case 2: D.LargTouche(std::uniform_int_distribution<int>(0, 23)(rng)) += uni(-2, 2); break;
            case 3: { // a bridge end dragged off its snapped place
                const int n = std::uniform_int_distribution<int>(0, 3)(rng);
                const std::size_t j = indexPointContour(n, std::uniform_int_distribution<int>(0, 1)(rng) ? 1 : nbPointsContour(n));
                D.RecChevalets.ChevPtX[j] += static_cast<float>(uni(-3, 3));
                D.RecChevalets.ChevDepY[j] += static_cast<float>(uni(-3, 3));
                break;
            }
            case 4: D.PtDX[static_cast<std::size_t>(std::uniform_int_distribution<int>(1, std::max(1, D.NbPts - 1))(rng))] += uni(-2, 2); break;
            case 5: D.ArrDZ[12] += uni(-3, 3); break;
            }
            assureConception();
        }
        CalculeAxeRoue(); // "OK", as the heights' sliders do in the window
        assureConception();
        prepareEnregistrement();
        D.CheminInitial = (dir / "").string();
        ASSERT_EQ(EnregClavier((dir / "E.cla").string()), 0);
        ASSERT_EQ(EnregChevalets((dir / "E.che").string()), 0);
        ASSERT_EQ(EnregVielle((dir / "E.zlm").string()), 0);
        const std::vector<uint8_t> octets = octetsFichiers();
        const std::vector<double> calculees = valeursCalculees();

        ResetDesign();
        D.CheminInitial = (dir / "").string();
        D.Chargement = 1;
        ASSERT_EQ(OuvrirVielleComplete("E.zlm"), 0);
        D.Chargement = 0;
        CalculeAxeRoue();
        calculeConception();
        EXPECT_EQ(ecart(octetsFichiers(), octets), "");
        EXPECT_TRUE(memesValeurs(valeursCalculees(), calculees));
    }
    fs::remove_all(dir);
}

// Whatever edits led to a design, it is the design its saved files open as: a
// fresh load of what a save writes gives the same bytes, the same derived
// values and the same tension table. History does not matter.
TEST(ConceptionDerivee, AnEditedDesignIsTheOneItsSavedFilesOpenAs) {
    FinConception fin;
    enregistreVuesSweep();
    const Param kCurseurs[] = {Def_Axe(1),          Def_Axe(2),           Param::DefHSillet,  Param::DefHChevalet,
                               Param::DefC_LV,      Param::DefCoque0,     Param::DefLargeurClavier,
                               Param::Def_Epflasq,  Param::Def_DecalBo,   Param::Def_DecalTr, Param::DefHCouvercle,
                               Param::DefLgrFlasque, Param::DefDecalSillet};
    std::mt19937 rng(7331);
    for (int essai = 0; essai < 16; ++essai) {
        SCOPED_TRACE(essai);
        ASSERT_TRUE(ouvreEssai(rng, essai));
        std::string suite;
        for (int k = 0; k < 6; ++k) {
            const Param p = kCurseurs[std::uniform_int_distribution<std::size_t>(0, std::size(kCurseurs) - 1)(rng)];
            ASSERT_TRUE(setParam(p, std::uniform_int_distribution<int>(paramMin(p), paramMax(p))(rng)));
            // The panels fit the wheel again after these, as every load does.
            if (p == Def_Axe(1) || p == Def_Axe(2) || p == Param::DefHSillet || p == Param::DefHChevalet) CalculeAxeRoue();
            assureConception();
            suite += std::string(paramInfo(p).name) + " ";
        }
        prepareEnregistrement();
        Instrument i;
        (void)recordInstrument(i);
        Clavier c;
        recordClavier(c);
        Chevalets ch;
        recordChevalets(ch);
        const auto bi = encodeInstrument(i);
        const auto bc = encodeClavier(c);
        const auto bch = encodeChevalets(ch);
        const std::vector<uint8_t> vi(bi.begin(), bi.end()), vc(bc.begin(), bc.end()), vch(bch.begin(), bch.end());
        const std::string pv = D.CheminVielle, pc = D.CheminClavier, pch = D.CheminChevalets;
        const std::vector<uint8_t> octets = octetsFichiers();
        const std::vector<double> calculees = valeursCalculees();
        const std::string tensions = csvTensions(calculeTensions(), false);

        ResetDesign();
        D.CheminInitial = (kData / "").string();
        D.Chargement = 1;
        ASSERT_EQ(OuvrirConceptionOctets(vi, vc, vch, pv, pc, pch), 0) << suite;
        D.Chargement = 0;
        CalculeAxeRoue(); // as the load chain does
        calculeConception();
        EXPECT_EQ(ecart(octetsFichiers(), octets), "") << suite;
        EXPECT_TRUE(memesValeurs(valeursCalculees(), calculees)) << suite;
        EXPECT_EQ(csvTensions(calculeTensions(), false), tensions) << suite;
    }
}
