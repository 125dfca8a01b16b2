// Loading the design files into the design state and saving them back.
#include "file_fixtures.h"
#include "sous_delai.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <sys/stat.h>

using namespace std::string_literals;

using namespace fixtures;
namespace fs = std::filesystem;

namespace {
// Values no check may accept, placed into otherwise valid records below.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
} // namespace

class FichiersTest : public DossierTemp {};

// Values land in derived state: AxePos[2] is AxeLongueur[1] + AxeLongueur[2] = 21.25 + 22.25,
// AxeRayon[1] is half of 11.5, and NbPtsFichier 6 becomes both NbPts and the maximum of DefPtCale.
TEST_F(FichiersTest, InstrumentLoadFillsTheDesignAndSaveGivesTheSameBytes) {
    poseJeu();
    // A file chosen in another folder is opened from the initial folder.
    ASSERT_EQ(OuvrirVielle("/ailleurs/autre\\v.zlm"), 0);
    EXPECT_EQ(D.CheminVielle, chemin("v.zlm"));
    EXPECT_EQ(D.NbPts, 6);
    EXPECT_EQ(paramMax(Param::DefPtCale), 6);
    EXPECT_EQ(val(Param::DefPtCale), 2);
    EXPECT_DOUBLE_EQ(D.PtPX[0], 0.25);
    EXPECT_DOUBLE_EQ(D.ArrAZ[12], 23 * 13 + 12.25);
    EXPECT_EQ(val(DefCoque(0)), 555);
    EXPECT_EQ(val(DefCoque(1)), 11);
    EXPECT_EQ(val(Param::DefHCouvercle), 13);
    EXPECT_EQ(val(Def_Axe(2)), 7);
    EXPECT_EQ(val(Param::Def_SautNb), 3);
    // OuvrirVielle alone keeps the link texts exactly as stored; only the chained open re-roots
    // them.
    EXPECT_EQ(D.CheminClavier, "C:\\Vielles\\Mon clavier.cla");
    EXPECT_EQ(D.CheminChevalets, "/home/luthier/Mes chevalets.che");
    EXPECT_EQ(D.GrilleAxe[1][1], "11.5");
    EXPECT_DOUBLE_EQ(D.AxeRayon[1], 5.75);
    EXPECT_DOUBLE_EQ(D.AxeRayon[0], 5.75);
    EXPECT_DOUBLE_EQ(D.AxePos[2], 21.25 + 22.25);
    EXPECT_EQ(D.GrilleB[1][1], "2.5");
    EXPECT_EQ(D.GrilleB[2][12], "44.5");
    EXPECT_DOUBLE_EQ(D.CordeAvZ[1], -6.5);
    EXPECT_EQ(D.ChevaletsReglables, -1);
    EXPECT_TRUE(D.CrosseTrad);
    EXPECT_EQ(val(Param::Def_Crosse), 4);
    EXPECT_DOUBLE_EQ(D.CrosseAZ[10], -(8 * 11 + 10) - 0.75);
    EXPECT_EQ(val(DefCoque(3)), 12);

    // Saving under a new name makes it the current path and writes bytes equal to the loaded file.
    ASSERT_EQ(EnregVielle(chemin("copie.zlm")), 0);
    EXPECT_EQ(D.CheminVielle, chemin("copie.zlm"));
    EXPECT_EQ(lit(dir / "copie.zlm"), lit(dir / "v.zlm")) << "reserved fields, codes 12..14 and links come back";
}

TEST_F(FichiersTest, ChainOpensTheLinkedFilesFromTheInitialFolder) {
    poseJeu();
    // Each link keeps only its file name, taken in the initial folder: the link "C:\Vielles\Mon
    // clavier.cla" opens chemin("Mon clavier.cla").
    ASSERT_EQ(OuvrirVielleComplete(chemin("v.zlm")), 0);
    EXPECT_EQ(D.CheminClavier, chemin("Mon clavier.cla"));
    EXPECT_EQ(D.CheminChevalets, chemin("Mes chevalets.che"));
    EXPECT_EQ(val(Param::DefC_NbNotes), 24);
    EXPECT_EQ(val(Def_a(5)), 20);
}

// The chained open is all or nothing. First, w.zlm, with three points, links to a keyboard with 41
// notes, which the keyboard load refuses. Next, its bridge file is missing. Neither the instrument
// nor any other part may show in the fingerprint afterwards.
TEST_F(FichiersTest, ChainWithABadLinkedFileChangesNothing) {
    poseJeu();
    ASSERT_EQ(OuvrirVielleComplete(chemin("v.zlm")), 0);
    Clavier c = clavier();
    c.C_NbNotes = 41;
    Instrument autre = instrument();
    autre.NbPtsFichier = 3;
    texte(autre.FichierClavier, "mauvais.cla");
    ecrit(dir / "w.zlm", vec(encodeInstrument(autre)));
    ecrit(dir / "mauvais.cla", vec(encodeClavier(c)));
    const std::string avant = empreinte();
    EXPECT_EQ(OuvrirVielleComplete(chemin("w.zlm")), ValeurInvalide);
    fs::remove(dir / "Mes chevalets.che");
    texte(autre.FichierClavier, "Mon clavier.cla");
    ecrit(dir / "w.zlm", vec(encodeInstrument(autre)));
    EXPECT_EQ(OuvrirVielleComplete(chemin("w.zlm")), FichierIntrouvable);
    EXPECT_EQ(empreinte(), avant);
    EXPECT_FALSE(fs::exists(dir / "Mes chevalets.che")) << "opening a missing name creates nothing";
}

// Every kind of bad file, for every format: refused with its error, design untouched.
TEST_F(FichiersTest, BadFilesAreRefusedAndLeaveTheDesignUntouched) {
    // A full set and a configuration are loaded first, so the fingerprint holds non-default
    // content that any partial load would change.
    poseJeu();
    ecrit(dir / "c.3d", vec(encodeConfig(config())));
    ASSERT_EQ(OuvrirVielleComplete(chemin("v.zlm")), 0);
    ASSERT_EQ(ChargeConfig(chemin("c.3d")), 0);
    const std::string avant = empreinte();

    struct Cas {
        std::string nom;
        int attendu;
        std::vector<uint8_t> octets;
        std::function<int(const std::string &)> ouvre;
    };
    std::vector<Cas> cas;
    auto vielle = [](const std::string &p) { return OuvrirVielle(p); };
    auto clav = [](const std::string &p) { return OuvrirClavier(p); };
    auto chev = [](const std::string &p) { return ouvrirChevalets(p); };
    // The configuration is loaded from a full path; the others are re-rooted in the initial folder.
    auto conf = [](const std::string &p) { return ChargeConfig(D.CheminInitial + NomFichier(p)); };

    const auto vi = vec(encodeInstrument(instrument()));
    const auto vc = vec(encodeClavier(clavier()));
    const auto vch = vec(encodeChevalets(chevalets()));
    const auto vco = vec(encodeConfig(config()));
    // Every length from 0 to one byte short of each format is tried, for example 2457 truncations
    // of the instrument, and each must end with FinDeFichier.
    for (std::size_t n = 0; n < vi.size(); ++n) cas.push_back({"zlm short " + std::to_string(n), FinDeFichier, {vi.begin(), vi.begin() + long(n)}, vielle});
    for (std::size_t n = 0; n < vc.size(); ++n) cas.push_back({"cla short " + std::to_string(n), FinDeFichier, {vc.begin(), vc.begin() + long(n)}, clav});
    for (std::size_t n = 0; n < vch.size(); ++n) cas.push_back({"che short " + std::to_string(n), FinDeFichier, {vch.begin(), vch.begin() + long(n)}, chev});
    for (std::size_t n = 0; n < vco.size(); ++n) cas.push_back({"3d short " + std::to_string(n), FinDeFichier, {vco.begin(), vco.begin() + long(n)}, conf});

    // Changes one field of a valid instrument and expects the load to refuse it with
    // ValeurInvalide.
    auto inst = [&](const std::string &nom, std::function<void(Instrument &)> f) {
        Instrument r = instrument();
        f(r);
        cas.push_back({nom, ValeurInvalide, vec(encodeInstrument(r)), vielle});
    };
    // Each case steps one field past a value the load refuses, while the fixture's values sit
    // inside the accepted range; NbPtsFichier 6 loads while 0 and 10 do not, and PtCale 7 exceeds
    // the six points.
    inst("NbPtsFichier 0", [](Instrument &r) { r.NbPtsFichier = 0; });
    inst("NbPtsFichier 10", [](Instrument &r) { r.NbPtsFichier = 10; });
    inst("PtCale beyond NbPts", [](Instrument &r) { r.PtCale = 7; });
    inst("RayonTable 399", [](Instrument &r) { r.RayonTable = 399; });
    inst("LgrFlasque 601", [](Instrument &r) { r.LgrFlasque = 601; });
    inst("AxeDecalX 701", [](Instrument &r) { r.AxeDecalX = 701; });
    inst("NbPtsCrosse 11", [](Instrument &r) { r.NbPtsCrosse = 11; });
    inst("SautNb 0", [](Instrument &r) { r.SautNb = 0; });
    inst("DecalBo -1", [](Instrument &r) { r.DecalBo = -1; });
    inst("outline NaN", [](Instrument &r) { r.Contour[12][3] = kNaN; });
    inst("outline 100001 mm", [](Instrument &r) { r.Contour[0][12] = 100001; });
    inst("pegbox infinite", [](Instrument &r) { r.Crosse[8][10] = -kInf; });
    inst("KalY NaN", [](Instrument &r) { r.KalY[6] = kNaN; });
    inst("CordeAvZ -1e6", [](Instrument &r) { r.CordeAvZ[8] = -1e6f; });
    inst("axle grid 10001", [](Instrument &r) { r.AxeLongueur[8] = 10001; });
    inst("bridge grid NaN", [](Instrument &r) { r.VisTirant[4] = kNaN; });
    // These link texts are refused in both the keyboard and the bridge slot: empty or blank names,
    // dot names, names ending in a separator, a colon, control characters, and byte 0x81, which
    // has no character.
    for (const char *lien : {"", "   ", ".", "..", "C:\\dir\\", "/a/b/", "a:b.cla", "x\x01y.cla", "tab\t.cla",
                             "\x81.cla", "..\\..\\.."}) {
        inst(std::string("keyboard link ") + lien, [&](Instrument &r) { texte(r.FichierClavier, lien); });
        inst(std::string("bridge link ") + lien, [&](Instrument &r) { texte(r.FichierChevalets, lien); });
    }

    auto kb = [&](const std::string &nom, std::function<void(Clavier &)> f) {
        Clavier r = clavier();
        f(r);
        cas.push_back({nom, ValeurInvalide, vec(encodeClavier(r)), clav});
    };
    kb("C_Nom 1", [](Clavier &r) { r.C_Nom = 1; });
    kb("C_NbNotes 41", [](Clavier &r) { r.C_NbNotes = 41; });
    kb("C_LV 149.4", [](Clavier &r) { r.C[4] = 149.4f; });
    // As the case name says, −0.5 rounds to 0, which is refused, so the check applies to the
    // rounded value.
    kb("C_BEZX2 -0.5 rounds to 0", [](Clavier &r) { r.C[11] = -0.5f; });
    kb("C_L NaN", [](Clavier &r) { r.C[0] = kNaN; });
    kb("DecalTouche infinite", [](Clavier &r) { r.DecalTouche[50] = kInf; });
    kb("LargTouche 1e6", [](Clavier &r) { r.LargTouche[0] = 1e6f; });

    auto ch = [&](const std::string &nom, std::function<void(Chevalets &)> f) {
        Chevalets r = chevalets();
        f(r);
        cas.push_back({nom, ValeurInvalide, vec(encodeChevalets(r)), chev});
    };
    // Counts of 1 and 21 are refused, as are a NaN point and a handle coordinate of 1e9.
    ch("count 1", [](Chevalets &r) { r.NbPtsChev[0] = 1; });
    ch("count 21", [](Chevalets &r) { r.NbPtsChev[5] = 21; });
    ch("point NaN", [](Chevalets &r) { r.ChevPtX[23] = kNaN; });
    ch("handle 1e9", [](Chevalets &r) { r.ChevArrY[120] = 1e9f; });

    auto cf = [&](const std::string &nom, std::function<void(ConfigDessin &)> f) {
        ConfigDessin r = config();
        f(r);
        cas.push_back({nom, ValeurInvalide, vec(encodeConfig(r)), conf});
    };
    // RotX 36.6 is refused, while the fixture's RotZ of 36 loads.
    cf("RotX 36.6", [](ConfigDessin &r) { r.RotX = 36.6f; });
    cf("RotZ NaN", [](ConfigDessin &r) { r.RotZ = kNaN; });

    // One new file per case (rewriting one file in place is slow on some file systems).
    fs::create_directory(dir / "bad");
    // The openers receive bare numeric names, which resolve in bad/; the conf lambda prepends
    // CheminInitial itself.
    D.CheminInitial = (dir / "bad" / "").string();
    for (std::size_t i = 0; i < cas.size(); ++i) {
        const std::string nom = std::to_string(i);
        ecrit(dir / "bad" / nom, cas[i].octets);
        EXPECT_EQ(cas[i].ouvre(nom), cas[i].attendu) << cas[i].nom;
        // ASSERT stops at the first case that alters the design, since every later comparison
        // would start from changed state.
        ASSERT_EQ(empreinte(), avant) << cas[i].nom;
    }
    // A missing file gives FichierIntrouvable for all four formats and creates nothing under that
    // name.
    for (const std::function<int(const std::string &)> &f : {std::function<int(const std::string &)>(vielle), std::function<int(const std::string &)>(clav), std::function<int(const std::string &)>(chev), std::function<int(const std::string &)>(conf)}) EXPECT_EQ(f(chemin("absent")), FichierIntrouvable);
    EXPECT_EQ(empreinte(), avant);
    EXPECT_FALSE(fs::exists(dir / "absent"));
}

TEST_F(FichiersTest, ReservedFieldsAreNeverChecked) {
    // 0xFF fills a reserved block with NaN floats, and the rotation bytes inside the instrument
    // are NaN too; neither is checked, so the load succeeds.
    Instrument r = instrument();
    std::fill(r.Reserve9and10.begin(), r.Reserve9and10.end(), 0xFF); // NaN floats
    r.RotX = octetsDe(kNaN);
    Chevalets c = chevalets();
    // With a count of 2, point 3 lies beyond the drawn points, and its NaN is written back
    // unchanged by the bridge save.
    c.NbPtsChev[0] = 2;
    c.ChevPtX[3] = kNaN; // beyond the count: carried, not drawn
    poseJeu(r, clavier(), c);
    EXPECT_EQ(OuvrirVielleComplete(chemin("v.zlm")), 0);
    ASSERT_EQ(EnregChevalets(chemin("c.che")), 0);
    EXPECT_EQ(lit(dir / "c.che"), vec(encodeChevalets(c)));
}

// What stands under a design file's name but is no such file is refused at once,
// never waited on, and left as it was: a file longer than its format (one byte
// more, or a 100 GB sparse file), a FIFO, a folder. The refusal names the file.
TEST_F(FichiersTest, OddFilesAreRefusedAtOnceAndLeftAsTheyWere) {
    // Each format is given with a valid encoding and its opener, and each opener receives the full
    // path.
    struct Genre {
        std::string nom;
        std::vector<uint8_t> octets;
        std::function<int(const std::string &)> ouvre;
    } genres[] = {
        {"v.zlm", vec(encodeInstrument(instrument())), [](const std::string &p) { return OuvrirVielle(p); }},
        {"k.cla", vec(encodeClavier(clavier())), [](const std::string &p) { return OuvrirClavier(p); }},
        {"b.che", vec(encodeChevalets(chevalets())), [](const std::string &p) { return ouvrirChevalets(p); }},
        {"c.3d", vec(encodeConfig(config())), [](const std::string &p) { return ChargeConfig(p); }},
    };
    enum Etrange { OctetDeTrop, Creux100Go, Fifo, Dossier };
    // Over-length files must give LongueurFichier and non-regular ones AccesFichier, with the
    // reason text containing the given phrase.
    const struct {
        Etrange quoi;
        int attendu;
        const char *raison;
    } cas[] = {
        {OctetDeTrop, LongueurFichier, "plus long que son format"},
        {Creux100Go, LongueurFichier, "plus long que son format"},
        {Fifo, AccesFichier, "pas un fichier ordinaire"},
        {Dossier, AccesFichier, "pas un fichier ordinaire"},
    };
    for (const auto &g : genres)
        for (const auto &c : cas) {
            SCOPED_TRACE(g.nom + " case " + std::to_string(c.quoi));
            const fs::path p = dir / g.nom;
            // Clears whatever the previous case left under this name, which could be a FIFO or a
            // folder.
            fs::remove_all(p);
            if (c.quoi == OctetDeTrop) {
                auto plus = g.octets;
                plus.push_back(0x5A);
                ecrit(p, plus);
            } else if (c.quoi == Creux100Go) {
                ecrit(p, g.octets);
                std::error_code ec;
                // Extends the file to 100 GiB without writing data; the case is skipped where the
                // resize fails.
                fs::resize_file(p, 100ull << 30, ec);
                if (ec) continue; // a file system without sparse files
            } else if (c.quoi == Fifo) {
                ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
            } else {
                fs::create_directory(p);
            }
            // Type and size are recorded before the load, to check afterwards that the file was
            // left as it was.
            const auto avantType = fs::symlink_status(p).type();
            const auto avantTaille = c.quoi == OctetDeTrop || c.quoi == Creux100Go ? fs::file_size(p) : 0;
            // A fresh design for each case gives every case the same starting fingerprint.
            ResetDesign();
            D.CheminInitial = (dir / "").string();
            const std::string avant = empreinte();
            // In a child process: a load that waited on the FIFO would fail here, not hang.
            const auto r = sousDelai([&] {
                const int e = g.ouvre(chemin(g.nom));
                const bool nomme = dernierEchec().chemin == chemin(g.nom) &&
                                   dernierEchec().raison.find(c.raison) != std::string::npos;
                return empreinte() != avant ? 200 : !nomme ? 201 : e;
            });
            ASSERT_TRUE(r.has_value()) << "the load did not return";
            EXPECT_EQ(*r, c.attendu) << "200: the design changed; 201: the file or the reason not named";
            EXPECT_EQ(fs::symlink_status(p).type(), avantType);
            // Sizes are compared only for the two regular-file cases.
            if (avantTaille) {
                EXPECT_EQ(fs::file_size(p), avantTaille);
            }
        }
}

TEST_F(FichiersTest, LidHeightBottomRibAndBridgeGridRules) {
    struct Cas {
        int16_t hCouvercle, coteFond;
        int hAttendu, coteAttendue;
    } cas[] = {{20, 0, 20, 0}, {21, 0, 7, 0}, {19, 31, 19, 0}, {0, 30, 0, 30}, {-1, 1, 7, 1}, {25, -1, 7, 0}};
    for (const auto &c : cas) {
        Instrument r = instrument();
        r.HCouvercle = c.hCouvercle;
        r.CoteFond = c.coteFond;
        ecrit(dir / "v.zlm", vec(encodeInstrument(r)));
        ResetDesign();
        D.CheminInitial = (dir / "").string();
        // Setting 7 and 5 first makes the fallback visible, since neither appears among the file
        // values.
        setParam(Param::DefHCouvercle, 7);
        setParam(DefCoque(3), 5);
        ASSERT_EQ(OuvrirVielle(chemin("v.zlm")), 0) << c.hCouvercle;
        EXPECT_EQ(val(Param::DefHCouvercle), c.hAttendu) << c.hCouvercle;
        EXPECT_EQ(val(DefCoque(3)), c.coteAttendue) << c.coteFond;
    }

    // 12.34 shows as "12.3" and 50.04 as "50". VisCorde[2] = 73.26 is kept in the record as 73.3
    // but shown capped at "50" in the grid, and a save writes the grid's 50.
    Instrument r = instrument();
    r.AngleCorde[1] = 12.34f;
    r.VisCorde[2] = 73.26f;
    r.AngleTirant[1] = 50.04f;
    r.VisTirant[3] = -0.05f;
    ecrit(dir / "v.zlm", vec(encodeInstrument(r)));
    ASSERT_EQ(OuvrirVielle(chemin("v.zlm")), 0);
    EXPECT_EQ(D.GrilleB[1][1], "12.3");
    EXPECT_EQ(D.GrilleB[2][2], "50");
    EXPECT_EQ(D.GrilleB[1][9], "50");
    EXPECT_EQ(D.GrilleB[2][11], "-0.1");
    EXPECT_EQ(D.RecInstrument.AngleCorde[1], 12.3f) << "the record itself is rounded";
    EXPECT_EQ(D.RecInstrument.VisCorde[2], 73.3f) << "rounded, not capped, in the record";
    ASSERT_EQ(EnregVielle(chemin("w.zlm")), 0);
    Instrument relu;
    const auto b = lit(dir / "w.zlm");
    ASSERT_TRUE(decodeInstrument(b.data(), b.size(), relu));
    EXPECT_EQ(relu.AngleCorde[1], 12.3f);
    EXPECT_EQ(relu.VisCorde[2], 50.0f) << "a save stores the capped cell";
    EXPECT_EQ(relu.AngleTirant[1], 50.0f);
}

TEST_F(FichiersTest, KeyboardRoundsHalfToEvenAndSetsTheWidthMinimum) {
    struct Cas {
        float cl;
        int attendu, mini;
    } cas[] = {{74.5f, 74, -15}, {75.5f, 76, -15}, {72, 72, -14}, {20.4f, 20, -4}};
    for (const auto &c : cas) {
        Clavier r = clavier();
        r.C[0] = c.cl;
        ecrit(dir / "k.cla", vec(encodeClavier(r)));
        ASSERT_EQ(OuvrirClavier(chemin("k.cla")), 0);
        EXPECT_EQ(val(Param::DefC_L), c.attendu) << c.cl;
        EXPECT_EQ(paramMin(Param::DefC_Larg), c.mini) << c.cl;
        EXPECT_EQ(paramMax(Param::DefC_Larg), 32767);
    }
    ecrit(dir / "k.cla", vec(encodeClavier(clavier())));
    ASSERT_EQ(OuvrirClavier(chemin("k.cla")), 0);
    EXPECT_EQ(val(Param::DefC_Nom), -3);
    EXPECT_EQ(val(Param::DefC_BEZY2), -5);
    // Key −12 is element 0, which is 0, and key 50 is element 62, which is 0.25·62.
    EXPECT_DOUBLE_EQ(D.LargTouche(-12), 0);
    EXPECT_DOUBLE_EQ(D.LargTouche(50), 0.25 * 62);
    ASSERT_EQ(EnregClavier(chemin("k2.cla")), 0);
    // The save reproduces every byte, including the three reserved keyboard blocks.
    EXPECT_EQ(lit(dir / "k2.cla"), lit(dir / "k.cla")) << "tables and carried-through tables come back";
}

TEST_F(FichiersTest, BridgeLoadZeroesPointsRemovedByALowerCount) {
    Chevalets avant = chevalets();
    avant.NbPtsChev = {20, 20, 20, 20, 20, 20};
    ecrit(dir / "a.che", vec(encodeChevalets(avant)));
    // Loading 20 points in every outline first puts non-zero points into memory for the second
    // load to clear.
    ASSERT_EQ(ouvrirChevalets(chemin("a.che")), 0);
    ecrit(dir / "b.che", vec(encodeChevalets(chevalets())));
    ASSERT_EQ(ouvrirChevalets(chemin("b.che")), 0);
    const Chevalets &r = D.RecChevalets;
    EXPECT_EQ(val(Def_a(1)), 5);
    EXPECT_EQ(r.ChevPtX[25], 25.5f) << "points within the count keep their values";
    // Outline 1 drops from 20 points to 5, so points 26..40 read as zero even though b.che holds
    // values there.
    for (std::size_t j = 26; j <= 40; ++j) EXPECT_EQ(r.ChevPtX[j] + r.ChevDepY[j] + r.ChevArrX[j], 0) << j;
    EXPECT_EQ(r.ChevPtX[120], 120.5f) << "outline 5 kept 20 points";

    // With the same counts in memory as in the file, a save reproduces every byte.
    ResetDesign();
    D.CheminInitial = (dir / "").string();
    ASSERT_EQ(ouvrirChevalets(chemin("b.che")), 0);
    ASSERT_EQ(EnregChevalets(chemin("c.che")), 0);
    EXPECT_EQ(lit(dir / "c.che"), lit(dir / "b.che"));
}

TEST_F(FichiersTest, ConfigurationCodesColoursAndRotations) {
    ConfigDessin c = config();
    // ZZ replaces a known code, so the list shows the raw text with colour index 0, and the
    // element stays ticked.
    const std::string codes = "01X02 03X04 05 06 07X08 09 21XZZX16 AB?XYZ123";
    std::copy(codes.begin(), codes.end(), c.CodesElements.begin());
    uint32_t nanBits = 0x7FC01234;
    // A NaN with payload bits as colour 5 must show as 0 in the design, yet be saved back bit for
    // bit.
    std::memcpy(&c.Couleurs[5], &nanBits, 4);
    c.Couleurs[6] = 16777216.0f + 2; // outside 0..&HFFFFFF: kept as stored
    c.Couleurs[40] = 123456;
    ecrit(dir / "c.3d", vec(encodeConfig(c)));
    ASSERT_EQ(ChargeConfig(chemin("c.3d")), 0);
    EXPECT_EQ(D.List1[0].texte, "  FOND DE COQUE");
    EXPECT_TRUE(D.List1[0].coche);
    EXPECT_EQ(D.List1[0].indexCouleur, 12);
    EXPECT_FALSE(D.List1[1].coche);
    EXPECT_EQ(D.List1[9].texte, "G CLAVIER");
    EXPECT_EQ(D.CoteClavier, 'G');
    EXPECT_EQ(D.List1[10].texte, "ZZ") << "an unknown code shows itself";
    EXPECT_EQ(D.List1[10].indexCouleur, 0);
    EXPECT_TRUE(D.List1[10].coche);
    EXPECT_EQ(val(Param::Def_RotX), 3);
    EXPECT_EQ(val(Param::Def_RotZ), 36);
    EXPECT_EQ(D.CouleurElt[5], 0) << "no NaN in the design";
    EXPECT_EQ(D.CouleurElt[6], 16777218.0);
    EXPECT_EQ(D.CouleurElt[40], 123456);

    ASSERT_EQ(EnregConfig(chemin("d.3d")), 0);
    ConfigDessin attendu = c;
    const std::string ps = "PS ";
    // The save writes its own code at bytes 30..32; every other byte, including the NaN payload,
    // matches the loaded file.
    std::copy(ps.begin(), ps.end(), attendu.CodesElements.begin() + 30);
    EXPECT_EQ(lit(dir / "d.3d"), vec(encodeConfig(attendu))) << "NaN bits and colours 23..50 carried";

    // Once colour 5 has been edited, the save writes the new value in place of the carried NaN
    // bits.
    D.CouleurElt[5] = 255;
    ASSERT_EQ(EnregConfig(chemin("d.3d")), 0);
    ConfigDessin relu;
    const auto b = lit(dir / "d.3d");
    ASSERT_TRUE(decodeConfig(b.data(), b.size(), relu));
    EXPECT_EQ(relu.Couleurs[5], 255.0f) << "an edited colour is written";
}

TEST_F(FichiersTest, LinksKeepTheFileNameWholeInFiftyBytes) {
    poseJeu();
    ASSERT_EQ(OuvrirVielle(chemin("v.zlm")), 0);
    struct Cas {
        // A link keeps the full path when it fits in 50 bytes and encodes in Windows-1252, where
        // the euro sign becomes 0x80. Otherwise only the file name is stored, as with the
        // over-long folder and the Cyrillic folder.
        std::string chemin, stocke;
    } cas[] = {
        {"/x/" + std::string(60, 'a') + "/Clavier long.cla", "Clavier long.cla"},
        {"C:\\Vielles\\€uro.cla", "C:\\Vielles\\\x80uro.cla"},
        {"/tmp/Кириллица/nom.cla", "nom.cla"},
    };
    for (const auto &c : cas) {
        D.CheminClavier = c.chemin;
        ASSERT_EQ(EnregVielle(chemin("w.zlm")), 0) << c.chemin;
        Instrument r;
        const auto b = lit(dir / "w.zlm");
        ASSERT_TRUE(decodeInstrument(b.data(), b.size(), r));
        std::string attendu = c.stocke;
        attendu.resize(50, ' ');
        EXPECT_EQ(std::string(r.FichierClavier.begin(), r.FichierClavier.end()), attendu);
    }
    ASSERT_EQ(OuvrirVielle(chemin("w.zlm")), 0);
    EXPECT_EQ(D.CheminClavier, "nom.cla");

    // A name the code page cannot hold is refused, and nothing is written.
    D.CheminChevalets = "/tmp/клавиатура.che";
    // A letter the code page lacks in the file name itself cannot be dropped, so the save fails
    // and its reason mentions the character.
    EXPECT_EQ(EnregVielle(chemin("x.zlm")), AccesFichier);
    EXPECT_NE(dernierEchec().raison.find("caractère"), std::string::npos) << dernierEchec().raison;
    // The name alone is 55 bytes, so even the short form exceeds 50, and x.zlm is never created.
    D.CheminChevalets = "/tmp/" + std::string(51, 'b') + ".che";
    EXPECT_EQ(EnregVielle(chemin("x.zlm")), AccesFichier);
    EXPECT_NE(dernierEchec().raison.find("dépasse 50 caractères"), std::string::npos) << dernierEchec().raison;
    EXPECT_EQ(dernierEchec().chemin, chemin("x.zlm"));
    EXPECT_FALSE(fs::exists(dir / "x.zlm"));
    // What the save-as commands check before writing: the longest name that fits, one more, a foreign letter.
    EXPECT_EQ(verifieNomLien("/tmp/" + std::string(46, 'b') + ".che"), NomLien::Admis);
    EXPECT_EQ(verifieNomLien("/tmp/" + std::string(47, 'b') + ".che"), NomLien::TropLong);
    EXPECT_EQ(verifieNomLien("/tmp/клавиатура.che"), NomLien::Caractere);

    // The euro sign is byte 0x80 and reads back as itself.
    D.CheminChevalets = "C:\\V\\€.che";
    ASSERT_EQ(EnregVielle(chemin("x.zlm")), 0);
    ASSERT_EQ(OuvrirVielle(chemin("x.zlm")), 0);
    EXPECT_EQ(D.CheminChevalets, "C:\\V\\€.che");
}

TEST_F(FichiersTest, SavesAreAtomicAndReportFailures) {
    poseJeu();
    ASSERT_EQ(OuvrirVielleComplete(chemin("v.zlm")), 0);
    const auto ancien = lit(dir / "v.zlm");
    const std::string cheminAvant = D.CheminVielle;

    // Missing folders, a folder path, and a name taken by a folder all give AccesFichier.
    EXPECT_EQ(EnregVielle(chemin("absent/dossier/w.zlm")), AccesFichier);
    EXPECT_EQ(EnregClavier(chemin("absent/k.cla")), AccesFichier);
    EXPECT_EQ(EnregVielle((dir / "").string()), AccesFichier) << "a folder is not a file name";
    fs::create_directory(dir / "rep.zlm");
    EXPECT_EQ(EnregVielle(chemin("rep.zlm")), AccesFichier);
    EXPECT_EQ(D.CheminVielle, cheminAvant) << "a failed save changes no path";

    // A read-only file stays as it was.
    setParam(DefCoque(0), 600);
    // With the file read-only, the save fails and the old bytes remain; write permission is
    // restored afterwards for the saves that follow.
    fs::permissions(dir / "v.zlm", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(EnregVielle(chemin("v.zlm")), AccesFichier);
    EXPECT_EQ(lit(dir / "v.zlm"), ancien);
    fs::permissions(dir / "v.zlm", fs::perms::owner_read | fs::perms::owner_write);

    // A save over a longer file, or a 100 GB sparse one, replaces it whole.
    for (const std::uintmax_t taille : {std::uintmax_t{ancien.size() + 3}, std::uintmax_t{100} << 30}) {
        ecrit(dir / "v.zlm", ancien);
        std::error_code ec;
        fs::resize_file(dir / "v.zlm", taille, ec);
        if (ec) continue; // no sparse files here
        ASSERT_EQ(EnregVielle(chemin("v.zlm")), 0) << taille;
        const auto apres = lit(dir / "v.zlm");
        ASSERT_EQ(apres.size(), ancien.size()) << taille;
        // RayonTable sits at 1264, low byte first, so 600 is read back as apres[1264] |
        // apres[1265] << 8.
        EXPECT_EQ(apres[1264] | (apres[1265] << 8), 600);
    }

    // A value that could not be opened again is not saved.
    D.GrilleB[1][3] = "20000";
    // A grid value of 20000 would be refused on loading, so the save refuses it before writing.
    // The listing then shows only the earlier files, with no y.zlm.
    EXPECT_EQ(EnregVielle(chemin("y.zlm")), ValeurInvalide);
    EXPECT_EQ(fichiers(), (std::vector<std::string>{"Mes chevalets.che", "Mon clavier.cla", "rep.zlm", "v.zlm"}))
        << "no temporary file left behind";
}

TEST_F(FichiersTest, FirstStartLinksAreWrittenIntoTheInstrument) {
    poseJeu();
    // A file longer than an instrument is not one: refused, and left as it was.
    auto b = lit(dir / "v.zlm");
    b.push_back(9);
    ecrit(dir / "v.zlm", b);
    // EcritLiensVielle refuses a file one byte longer than the format and leaves its bytes
    // unchanged.
    EXPECT_EQ(EcritLiensVielle(chemin("v.zlm"), chemin("Defaut.cla"), chemin("Defaut.che")), LongueurFichier);
    EXPECT_EQ(lit(dir / "v.zlm"), b);
    b.pop_back();
    ecrit(dir / "v.zlm", b);
    ASSERT_EQ(EcritLiensVielle(chemin("v.zlm"), chemin("Defaut.cla"), chemin("Defaut.che")), 0);
    const auto apres = lit(dir / "v.zlm");
    Instrument r;
    ASSERT_TRUE(decodeInstrument(apres.data(), apres.size(), r));
    EXPECT_EQ(NomFichier(decodeLien(r.FichierClavier)), "Defaut.cla");
    EXPECT_EQ(NomFichier(decodeLien(r.FichierChevalets)), "Defaut.che");
    Instrument attendu = instrument();
    attendu.FichierClavier = r.FichierClavier;
    attendu.FichierChevalets = r.FichierChevalets;
    // Only the two 50-byte link fields may differ from the fixture. Their full content depends on
    // how long the path is, so only the decoded file names are checked.
    EXPECT_EQ(apres, vec(encodeInstrument(attendu))) << "only the links change";
    // A missing instrument gives FichierIntrouvable and is not created.
    EXPECT_EQ(EcritLiensVielle(chemin("absent.zlm"), "a.cla", "b.che"), FichierIntrouvable);
    EXPECT_FALSE(fs::exists(dir / "absent.zlm"));
}
