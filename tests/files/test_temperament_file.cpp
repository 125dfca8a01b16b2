// The keyboard's .temperament file: its round trip, the keyboard file's bytes
// untouched by it, its absence meaning equal temperament, and a faulty one
// leaving the keyboard equal-tempered with the line and the reason.
#include "files/design_files.h"
#include "files/temperament_file.h"
#include "geometry/keyboard_scale.h"
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
struct Dossier {
    fs::path p = fs::temp_directory_path() /
                 ("zel_temperament_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dossier() { fs::create_directories(p); }
    ~Dossier() {
        std::error_code ec;
        fs::remove_all(p, ec);
        ResetDesign();
    }
};

std::string lit(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
void ecrit(const fs::path &p, const std::string &s) { std::ofstream(p, std::ios::binary) << s; }

// A 12-note Scala file in ratios, with CRLF line ends and a comment between pitches.
const std::string JusteDo = "! juste.scl\r\nIntonation juste\r\n 12\r\n16/15\r\n9/8\r\n6/5\r\n5/4\r\n! quarte\r\n4/3\r\n"
                            "45/32\r\n3/2\r\n8/5\r\n5/3\r\n9/5\r\n15/8\r\n2/1\r\n";
} // namespace

TEST(FichierTemperament, EveryChoiceAndTonicReadsBackAsItWas) {
    std::vector<Temperament> cas;
    for (int c = 1; c < NbChoixTemperament; ++c) {
        if (static_cast<ChoixTemperament>(c) == ChoixTemperament::Scala) continue;
        Temperament t = temperamentIntegre(static_cast<ChoixTemperament>(c));
        t.tonique = c % 2 ? -1 : c; // the open string's note, or a note of its own
        cas.push_back(t);
    }
    Temperament scala = *litScala(JusteDo).temperament;
    scala.tonique = 11; // FA #
    cas.push_back(scala);
    for (const Temperament &t : cas) {
        const std::string texte = encodeTemperament(t);
        const LectureScala l = decodeTemperament(texte);
        ASSERT_TRUE(l.temperament) << texte << "\n" << l.ligne << " " << l.motif;
        EXPECT_EQ(*l.temperament, t) << texte;
        // Written again, the same bytes: the maker's Scala text is kept as it was.
        EXPECT_EQ(encodeTemperament(*l.temperament), texte);
    }
    EXPECT_NE(encodeTemperament(scala).find(JusteDo), std::string::npos);
    EXPECT_EQ(encodeTemperament(Temperament{}), "");
    // A plain Scala file put there by hand is read, built on the open string's note.
    const LectureScala brut = decodeTemperament(JusteDo);
    ASSERT_TRUE(brut.temperament);
    EXPECT_EQ(brut.temperament->tonique, -1);
    EXPECT_NEAR(brut.temperament->cents[7], 701.955, 0.001);
}

TEST(FichierTemperament, FaultsNameTheLineOfTheWholeFile) {
    const std::string tete = "! Zelmaro : temp\xC3\xA9rament des tangentes\n! choix = Fichier Scala\xE2\x80\xA6\n";
    struct Cas {
        std::string texte;
        int ligne;
        const char *motif;
    };
    const Cas cas[] = {
        {tete + "! tonique = H\nD\n12\n", 3, "tonique"},
        {tete + "! tonique = DO\nD\n7\n", 5, "7 notes"},
        {tete + "! tonique = DO #\nD\n12\n100.0\nabc\n", 7, "illisible"},
    };
    for (const Cas &c : cas) {
        const LectureScala l = decodeTemperament(c.texte);
        EXPECT_FALSE(l.temperament) << c.texte;
        EXPECT_EQ(l.ligne, c.ligne) << c.texte;
        EXPECT_NE(l.motif.find(c.motif), std::string::npos) << l.motif;
    }
}

TEST(FichierTemperament, TheKeyboardFileKeepsItsBytesAndNoSideFileIsEqualTemperament) {
    Dossier d;
    ResetDesign();
    D.CheminInitial = d.p.string() + "/";
    const std::string cla = (d.p / "Essai.cla").string();
    const fs::path cote = d.p / "Essai.temperament";
    EXPECT_EQ(cheminTemperament(cla), cote.string());

    ASSERT_EQ(EnregClavier(cla), 0);
    EXPECT_FALSE(fs::exists(cote));
    const std::string egal = lit(cla);
    std::array<double, 12> positionsEgales{};
    for (int k = 0; k < 12; ++k) positionsEgales[static_cast<std::size_t>(k)] = PosTangente(k);

    Temperament w = temperamentIntegre(ChoixTemperament::Werckmeister3);
    w.tonique = 5;
    D.TemperamentClavier = w;
    ASSERT_EQ(EnregClavier(cla), 0);
    EXPECT_EQ(lit(cla), egal);
    ASSERT_TRUE(fs::exists(cote));

    ResetDesign();
    D.CheminInitial = d.p.string() + "/"; // where a keyboard file is looked for
    ASSERT_EQ(OuvrirClavier(cla), 0);
    EXPECT_EQ(D.TemperamentClavier, w);
    EXPECT_TRUE(echecTemperament().chemin.empty());
    EXPECT_NE(PosTangente(3), positionsEgales[3]);

    // Back to equal: the side file goes, and the tangents are where they always were.
    D.TemperamentClavier = Temperament{};
    ASSERT_EQ(EnregClavier(cla), 0);
    EXPECT_FALSE(fs::exists(cote));
    EXPECT_EQ(lit(cla), egal);
    D.TemperamentClavier = w;
    ASSERT_EQ(OuvrirClavier(cla), 0);
    EXPECT_TRUE(D.TemperamentClavier.egal());
    for (int k = 0; k < 12; ++k) EXPECT_EQ(PosTangente(k), positionsEgales[static_cast<std::size_t>(k)]) << k;

    // A faulty side file: the keyboard opens equal-tempered, and says where and why.
    ecrit(cote, encodeTemperament(*litScala(JusteDo).temperament).substr(0, 90));
    D.TemperamentClavier = w;
    ASSERT_EQ(OuvrirClavier(cla), 0);
    EXPECT_TRUE(D.TemperamentClavier.egal());
    EXPECT_EQ(echecTemperament().chemin, cote.string());
    EXPECT_GT(echecTemperament().ligne, 0);
    EXPECT_FALSE(echecTemperament().raison.empty());
}
