// The one atomic write, as plans and parts use it: links followed only to a
// regular file the user may write, names of the longest length, and a lot of
// files put on disk together that either all take their names or leave nothing.
#include "platform/atomic_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct EcritureAtomique : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char modele[] = "/tmp/zel-atomique-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dir = modele;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    std::string p(const std::string &nom) const { return (dir / nom).string(); }
    static std::string lit(const std::string &chemin) {
        std::ifstream f(chemin, std::ios::binary);
        if (!f) return "<absent>";
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void pose(const std::string &chemin, const std::string &t) { std::ofstream(chemin, std::ios::binary) << t; }
    static ResultatFichier ecrit(const std::string &chemin, const std::string &t, Lien l = Lien::Suit) {
        return ecritAtomique(chemin, t.data(), t.size(), l);
    }
    std::size_t entrees() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir))
            ++n;
        return n;
    }
};

TEST_F(EcritureAtomique, LinksAreFollowedOnlyToARegularFileTheUserMayWrite) {
    pose(p("cible"), "ancien");
    fs::create_symlink(p("cible"), p("lien"));
    // Followed: the target holds the new bytes, the link stays a link.
    ASSERT_TRUE(ecrit(p("lien"), "neuf").ok());
    EXPECT_TRUE(fs::is_symlink(p("lien")));
    EXPECT_EQ(lit(p("cible")), "neuf");

    // Read-only behind the link: refused as read-only, nothing changed.
    pose(p("protege"), "garde");
    fs::permissions(p("protege"), fs::perms::owner_read);
    fs::create_symlink(p("protege"), p("versProtege"));
    EXPECT_EQ(ecrit(p("versProtege"), "x").cause, CauseFichier::LectureSeule);
    EXPECT_EQ(ecrit(p("protege"), "x").cause, CauseFichier::LectureSeule);
    EXPECT_EQ(lit(p("protege")), "garde");

    // A link leading nowhere or to a folder is no file: it stays as it was,
    // and nothing is made where it points.
    fs::create_symlink(p("nulle-part"), p("perdu"));
    fs::create_directory(p("dossier"));
    fs::create_symlink(p("dossier"), p("versDossier"));
    for (const char *nom : {"perdu", "versDossier"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ecrit(p(nom), "x").cause, CauseFichier::PasUnFichier);
        EXPECT_TRUE(fs::is_symlink(p(nom)));
    }
    EXPECT_FALSE(fs::exists(p("nulle-part")));
    EXPECT_TRUE(fs::is_empty(p("dossier")));

    // Without Suit the link gives way to the file and its target is untouched
    // (what recovery copies want: a link planted there leads them nowhere).
    ASSERT_TRUE(ecrit(p("lien"), "remplace", Lien::Remplace).ok());
    EXPECT_FALSE(fs::is_symlink(p("lien")));
    EXPECT_EQ(lit(p("lien")), "remplace");
    EXPECT_EQ(lit(p("cible")), "neuf");
}

TEST_F(EcritureAtomique, ANameOfTheLongestLengthIsWritten) {
    const std::string nom = "\xC3\xA9" + std::string(NAME_MAX - 2, 'x');
    ASSERT_EQ(nom.size(), static_cast<std::size_t>(NAME_MAX));
    ASSERT_TRUE(ecrit(p(nom), "plan").ok());
    EXPECT_EQ(lit(p(nom)), "plan");
    EXPECT_EQ(entrees(), 1u);
}

TEST_F(EcritureAtomique, ALotTakesItsNamesTogetherOrNotAtAll) {
    pose(p("a"), "ancien a");
    {
        LotAtomique lot;
        ASSERT_TRUE(ecrit(p("a"), "neuf a").ok());
        ASSERT_TRUE(ecrit(p("b"), "neuf b").ok());
        // Waiting whole in their temporary files, under no name of their own.
        EXPECT_EQ(lit(p("a")), "ancien a");
        EXPECT_FALSE(fs::exists(p("b")));
        for (const auto &e : fs::directory_iterator(dir)) {
            if (e.path().filename() != "a") {
                EXPECT_TRUE(estFichierTemporaire(e.path().filename().string()));
            }
        }
        std::string chemin;
        ASSERT_TRUE(lot.termine(chemin).ok());
        // After termine a write is on its own again.
        ASSERT_TRUE(ecrit(p("c"), "seul").ok());
        EXPECT_EQ(lit(p("c")), "seul");
    }
    EXPECT_EQ(lit(p("a")), "neuf a");
    EXPECT_EQ(lit(p("b")), "neuf b");
    EXPECT_EQ(entrees(), 3u);

    // Written again with the same bytes, a file stays the very same file (no
    // copy replaces it); with other bytes it is replaced.
    struct stat avantA {}, avantB {}, apresA {}, apresB {};
    ASSERT_EQ(::stat(p("a").c_str(), &avantA), 0);
    ASSERT_EQ(::stat(p("b").c_str(), &avantB), 0);
    {
        LotAtomique lot;
        ASSERT_TRUE(ecrit(p("a"), "neuf a").ok());
        ASSERT_TRUE(ecrit(p("b"), "autre b").ok());
        std::string chemin;
        ASSERT_TRUE(lot.termine(chemin).ok());
    }
    ASSERT_EQ(::stat(p("a").c_str(), &apresA), 0);
    ASSERT_EQ(::stat(p("b").c_str(), &apresB), 0);
    EXPECT_EQ(apresA.st_ino, avantA.st_ino);
    EXPECT_NE(apresB.st_ino, avantB.st_ino);
    EXPECT_EQ(lit(p("b")), "autre b");
    EXPECT_EQ(entrees(), 3u);

    // Closed without termine: nothing replaced, no temporary file left.
    {
        LotAtomique lot;
        ASSERT_TRUE(ecrit(p("a"), "perdu").ok());
        ASSERT_TRUE(ecrit(p("d"), "perdu").ok());
    }
    EXPECT_EQ(lit(p("a")), "neuf a");
    EXPECT_FALSE(fs::exists(p("d")));
    EXPECT_EQ(entrees(), 3u);

    // A name taken meanwhile by a folder: the lot stops there, names the file,
    // and leaves no temporary file.
    {
        LotAtomique lot;
        ASSERT_TRUE(ecrit(p("e"), "e").ok());
        fs::create_directory(p("e"));
        fs::create_directory(p("e") + "/occupe");
        std::string chemin;
        const ResultatFichier r = lot.termine(chemin);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(chemin, p("e"));
    }
    for (const auto &e : fs::directory_iterator(dir))
        EXPECT_FALSE(estFichierTemporaire(e.path().filename().string())) << e.path();
}

} // namespace
