// The .cordes file beside an instrument: its round trip, what it refuses, and
// that a failed write leaves the old file whole.
#include "files/string_file.h"
#include "sous_delai.h"
#include "state/string_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Builds settings that differ from the defaults in four strings, one per material, mixing zero and
// non-zero fifth values and one sixth value. The tests use them as the before-state, so a read
// that replaces the settings, or keeps them, can be seen.
ReglagesCordes reglagesVaries() {
    ReglagesCordes r = reglagesCordesDefaut();
    r[0] = {*lisNote("LA # 3"), Materiau::Nylon, 0.85, 0, 0};
    r[3] = {*lisNote("RE 3"), Materiau::Fluorocarbone, 1.125, 0, 312.5, 6.25};
    r[6] = {*lisNote("SOL 1"), Materiau::File, 1.7, 4.25, 0};
    r[9] = {*lisNote("DO 0"), Materiau::Boyau, 3, 0, 1000.25};
    return r;
}

// Gives each test its own scratch folder, named from the run's random seed and the test's name, so
// neither tests nor runs share files.
struct Dossier {
    fs::path p = fs::temp_directory_path() /
                 ("zel_cordes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dossier() { fs::create_directories(p); }
    // Write permission comes back first because one test leaves the folder read-only, and
    // remove_all could not delete its entries otherwise; errors go into ec so the destructor never
    // throws.
    ~Dossier() {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_all, ec);
        fs::remove_all(p, ec);
    }
};

// Reads the bytes in binary mode so that CRLF and Latin-1 text compare exactly; a missing file
// gives an empty string.
std::string lit(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(FichierCordes, NamedAfterTheInstrument) {
    EXPECT_EQ(cheminCordes("/d/Ma vielle.zlm"), "/d/Ma vielle.cordes");
    // Only the last extension of the file name is swapped, whatever its case, so "A.b.ZLM" keeps
    // "A.b".
    EXPECT_EQ(cheminCordes("C:\\v\\A.b.ZLM"), "C:\\v\\A.b.cordes");
    // A dot in a folder name is not an extension: "sans" has none, so ".cordes" is appended.
    EXPECT_EQ(cheminCordes("/d.x/sans"), "/d.x/sans.cordes");
}

TEST(FichierCordes, WrittenAndReadBackAsItWas) {
    Dossier d;
    const std::string vielle = (d.p / "Essai.zlm").string();
    const ReglagesCordes r = reglagesVaries();
    ASSERT_EQ(ecritCordes(vielle, r), 0);
    const std::string texte = lit(d.p / "Essai.cordes");
    // A fifth value of 0 is written as "auto".
    EXPECT_NE(texte.find("Bour.1 = SOL 1 ; Fil\xC3\xA9 ; 1.7 ; 4.25 ; auto\n"), std::string::npos) << texte;
    // The tension aimed at, when there is one, as a sixth field.
    EXPECT_NE(texte.find("Trom.2 = RE 3 ; Fluorocarbone ; 1.125 ; 0 ; 312.5 ; 6.25\n"), std::string::npos)
        << texte;
    ReglagesCordes relu{};
    int ligne = -1;
    EXPECT_EQ(litCordes(vielle, relu, ligne), EtatCordes::Lu);
    EXPECT_EQ(relu, r);
    // Written again over itself: the same text, and no temporary file left behind.
    ASSERT_EQ(ecritCordes(vielle, relu), 0);
    EXPECT_EQ(lit(d.p / "Essai.cordes"), texte);
    // Exactly one regular file must remain, Essai.cordes. The instrument file itself is never
    // created, so any other file would be a leftover of the write.
    int fichiers = 0;
    for (const auto &e : fs::directory_iterator(d.p))
        fichiers += e.is_regular_file();
    EXPECT_EQ(fichiers, 1);
}

TEST(FichierCordes, MissingFileGivesTheDefaults) {
    Dossier d;
    ReglagesCordes r = reglagesVaries();
    int ligne = -1;
    // The out-parameter held other settings, and an absent file resets it to the defaults instead
    // of leaving it as it was.
    EXPECT_EQ(litCordes((d.p / "Rien.zlm").string(), r, ligne), EtatCordes::Absent);
    EXPECT_EQ(r, reglagesCordesDefaut());
}

TEST(FichierCordes, FaultyLinesMakeItUnreadableAndGiveTheDefaults) {
    // Each text must fail at the given line, counted over the whole file with comment and blank
    // lines, so the second case fails at 3, and a repeated string fails on its second line. A
    // Boyau diameter of 3 reads back in reglagesVaries, while 3.01, 0.09 and 0 are refused here.
    const struct {
        const char *texte;
        int ligne;
    } cas[] = {
        {"Chanterelle 1 = H 3 ; Boyau ; 0.8 ; 0 ; auto\n", 1},
        {"# ok\n\nTrom.1 = DO 3 ; Acier ; 0.8 ; 0 ; auto\n", 3},
        {"Trom.1 = DO 3 ; Boyau ; 0 ; 0 ; auto\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 3.01 ; 0 ; auto\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 0.09 ; 0 ; auto\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1e308 ; 0 ; auto\n", 1},
        {"Trom.1 = SI 7 ; Boyau ; 1 ; 0 ; auto\n", 1},
        {"Bour.1 = SOL 1 ; Fil\xC3\xA9 ; 3 ; 0.1 ; auto\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1 ; 0 ; auto ; 60\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1 ; 0 ; auto ; 6 ; 1\n", 1},
        {"Bour.1 = SOL 1 ; Fil\xC3\xA9 ; 1.4 ; 0 ; auto\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1 ; -1 ; auto\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1 ; 0 ; -3\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1 ; 0\n", 1},
        {"Trom.5 = DO 3 ; Boyau ; 1 ; 0 ; auto\n", 1},
        {"Trom.1 DO 3\n", 1},
        {"Trom.1 = DO 3 ; Boyau ; 1 ; 0 ; auto\nTrom.1 = DO 3 ; Boyau ; 1 ; 0 ; auto\n", 2},
    };
    for (const auto &c : cas) {
        ReglagesCordes r = reglagesVaries();
        // On failure, decodeCordes leaves its output untouched, whereas litCordes below replaces
        // it with the defaults.
        const LectureCordes l = decodeCordes(c.texte, r);
        EXPECT_FALSE(l.ok) << c.texte;
        EXPECT_EQ(l.ligne, c.ligne) << c.texte;
        EXPECT_EQ(r, reglagesVaries()) << c.texte; // all or nothing
    }
    Dossier d;
    std::ofstream(d.p / "Faux.cordes") << "Bour.2 = DO 2 ; Boyau ; 1.6 ; 0 ; auto\nBour.3 = ?\n";
    ReglagesCordes r = reglagesVaries();
    int ligne = 0;
    // The first line is good, yet the whole file is refused, and the line reported is the faulty
    // second one.
    EXPECT_EQ(litCordes((d.p / "Faux.zlm").string(), r, ligne), EtatCordes::Illisible);
    EXPECT_EQ(ligne, 2);
    EXPECT_EQ(r, reglagesCordesDefaut());
}

TEST(FichierCordes, StringsWithoutALineKeepTheirDefaultAndEditorsMarksAreTolerated) {
    // Starting from zero-filled settings shows that a successful decode gives each string without
    // a line its default.
    ReglagesCordes r{};
    ASSERT_TRUE(
        decodeCordes("\xEF\xBB\xBF# de la main\r\n  Bour.4 = sol 2 ; Nylon ; 1,3 ; 0 ; 640\r\n", r).ok);
    ReglagesCordes attendu = reglagesCordesDefaut();
    attendu[9] = {12, Materiau::Nylon, 1.3, 0, 640};
    EXPECT_EQ(r, attendu);
}

TEST(FichierCordes, AFailedWriteLeavesTheOldFileWhole) {
    Dossier d;
    // A name taken by a folder: nothing is written, and no temporary file stays.
    fs::create_directories(d.p / "Dossier.cordes" / "dedans");
    EXPECT_NE(ecritCordes((d.p / "Dossier.zlm").string(), reglagesCordesDefaut()), 0);
    EXPECT_TRUE(fs::is_directory(d.p / "Dossier.cordes"));
    // No regular file may remain at all, so the temporary file made for the write was removed
    // after the failure.
    int fichiers = 0;
    for (const auto &e : fs::directory_iterator(d.p))
        fichiers += e.is_regular_file();
    EXPECT_EQ(fichiers, 0);
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string vielle = (d.p / "Essai.zlm").string();
    ASSERT_EQ(ecritCordes(vielle, reglagesCordesDefaut()), 0);
    const std::string avant = lit(d.p / "Essai.cordes");
    // With read and search but no write permission on the folder, no temporary file can be made
    // beside the old one, so the write must fail before touching it.
    fs::permissions(d.p, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(ecritCordes(vielle, reglagesVaries()), 0);
    fs::permissions(d.p, fs::perms::owner_all);
    EXPECT_EQ(lit(d.p / "Essai.cordes"), avant);
}

// A side file the maker wrote is never replaced by the defaults: what cannot be
// read is kept aside before the next write, a read-only file is refused, a FIFO
// is neither waited on nor replaced; Latin-1 and CRLF files read as written.
TEST(FichierCordes, TheMakersFileIsNeverLostToTheDefaults) {
    // Texte cases write the content as given, LectureSeule cases then make the file read-only for
    // its owner, and Fifo makes a named pipe with no content.
    enum Genre { Texte, LectureSeule, Fifo };
    const struct {
        const char *nom;
        Genre genre;
        std::string contenu;
        EtatCordes lu;
        // The line is 0 whenever no faulty line was found, which includes the FIFO's refusal.
        int ligne;
        bool ecrit;          // the next write succeeds
        const char *raison;  // why it does not
        bool misDeCote;      // the old text kept as "<name>.cordes.illisible"
    } cas[] = {
        {"Crlf", Texte, "# main\r\nBour.1 = SOL 1 ; Fil\xC3\xA9 ; 1.4 ; 3.5 ; auto\r\n", EtatCordes::Lu, 0, true, "",
         false},
        {"Latin1", Texte, "Bour.1 = SOL 1 ; Fil\xE9 ; 1.4 ; 3.5 ; auto\n", EtatCordes::Lu, 0, true, "", false},
        {"Fautif", Texte, "Bour.2 = DO 2 ; Boyau ; 1.6 ; 0 ; auto\n\nBour.3 = ?\n", EtatCordes::Illisible, 3, true,
         "", true},
        {"Protege", LectureSeule, "Bour.1 = SOL 1 ; Nylon ; 1.4 ; 0 ; auto\n", EtatCordes::Lu, 0, false,
         "lecture seule", false},
        {"Tube", Fifo, "", EtatCordes::Illisible, 0, false, "pas un fichier ordinaire", false},
    };
    Dossier d;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path cordes = d.p / (std::string(c.nom) + ".cordes");
        const std::string vielle = (d.p / (std::string(c.nom) + ".zlm")).string();
        if (c.genre == Fifo) {
            ASSERT_EQ(::mkfifo(cordes.c_str(), 0600), 0);
        } else {
            std::ofstream(cordes, std::ios::binary) << c.contenu;
            if (c.genre == LectureSeule) fs::permissions(cordes, fs::perms::owner_read);
        }
        // In a child process: a read that waited on the FIFO fails here instead of hanging.
        const auto lu = fixtures::sousDelai([&] {
            ReglagesCordes r = reglagesVaries();
            int ligne = -1;
            std::string raison;
            const EtatCordes e = litCordes(vielle, r, ligne, &raison);
            // Each failed check returns its own code, so the value compared with 0 below shows
            // which check failed.
            if (e != c.lu || ligne != c.ligne) return 1;
            if (e == EtatCordes::Illisible && (r != reglagesCordesDefaut() || raison.empty())) return 2;
            // Bour.1's diameter of 1.4 differs from the before-state, so it proves the CRLF,
            // Latin-1 and read-only texts were truly read.
            if (e == EtatCordes::Lu && r[indexCordeLaterale(5)].diametre != 1.4) return 3; // Bour.1
            return 0;
        });
        ASSERT_TRUE(lu.has_value()) << "the read did not return";
        EXPECT_EQ(*lu, 0);

        EcritureCordes compte;
        // The result becomes 1 or 0 as the child's return value; whatever the child writes into
        // compte stays in the child.
        const auto ecrit = fixtures::sousDelai([&] { return ecritCordes(vielle, reglagesVaries(), &compte) == 0; });
        ASSERT_TRUE(ecrit.has_value()) << "the write did not return";
        EXPECT_EQ(*ecrit, c.ecrit ? 1 : 0);
        // Once more in this process, for what it tells.
        if (c.genre != Fifo) {
            if (!c.ecrit) {
                EXPECT_NE(ecritCordes(vielle, reglagesVaries(), &compte), 0);
                EXPECT_NE(compte.raison.find(c.raison), std::string::npos) << compte.raison;
            }
        } else {
            // symlink_status looks at the entry itself, so the FIFO must still be there, neither
            // replaced nor swapped for a link.
            EXPECT_EQ(fs::symlink_status(cordes).type(), fs::file_type::fifo);
        }
        const fs::path cote = d.p / (std::string(c.nom) + ".cordes.illisible");
        // Only the faulty text is set aside; readable, read-only and FIFO entries get no
        // ".illisible" copy.
        EXPECT_EQ(fs::exists(cote), c.misDeCote);
        if (c.misDeCote) {
            EXPECT_EQ(lit(cote), c.contenu) << "the maker's text, byte for byte";
        }
        if (c.genre == LectureSeule) {
            // The refused write left the read-only file's bytes exactly as they were.
            EXPECT_EQ(lit(cordes), c.contenu);
        }
        if (c.ecrit) {
            ReglagesCordes r;
            int ligne = 0;
            // After a successful write, the next read finds the new file, so the values written
            // come back and the maker's old text does not.
            EXPECT_EQ(litCordes(vielle, r, ligne), EtatCordes::Lu);
            EXPECT_EQ(r, reglagesVaries());
        }
    }
}
