// The record of a parts export: read back as written, refused when it is not
// one, and the removal of stale parts limited to what this program wrote there
// for the same design and nobody touched since.
#include "files/pieces_manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

TEST(ManifestePieces, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    ManifestePieces m;
    m.design = "/home/luthier/Vielle \xC3\xA0 roue.zlm";
    m.fichiers = {{"dessus-Crosse-1.dxf", 1234, 1700000000123456789LL}, {"pieces.csv", 5, 6}};
    const auto r = lisManifeste(texteManifeste(m));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->design, m.design);
    ASSERT_EQ(r->fichiers.size(), 2u);
    EXPECT_EQ(r->fichiers[0].nom, "dessus-Crosse-1.dxf");
    EXPECT_EQ(r->fichiers[0].taille, 1234);
    EXPECT_EQ(r->fichiers[0].modifNs, 1700000000123456789LL);
    for (const char *t : {"", "autre chose\n/d.zlm\n", "zelmaro-pieces 1\n/d.zlm\n12\t3\t../ailleurs.dxf\n",
                          "zelmaro-pieces 1\n/d.zlm\n12\t3\t/etc/passwd\n", "zelmaro-pieces 1\n/d.zlm\n12x\t3\ta.dxf\n",
                          "zelmaro-pieces 1\n/d.zlm\n12\t3\t..\n", "zelmaro-pieces 1\n/d.zlm\n12 3 a.dxf\n"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(lisManifeste(t));
    }
}

TEST(ManifestePieces, RemovesOnlyUntouchedPartsOfTheSameDesignNoLongerWritten) {
    char modele[] = "/tmp/zel-manifeste-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    const fs::path dir = modele;
    const std::string d = dir.string() + "/";
    auto pose = [&](const std::string &nom, const std::string &t) { std::ofstream(d + nom) << t; };
    for (const char *n : {"garde.dxf", "perime.dxf", "perime.svg", "retouche.dxf", "devenu-lien.dxf"})
        pose(n, "piece");
    pose("autre", "le fichier de l'utilisateur");
    const ManifestePieces ancien =
        releveFichiers(d, "/a.zlm", {"garde.dxf", "perime.dxf", "perime.svg", "retouche.dxf", "devenu-lien.dxf",
                                     "absent.dxf"});
    EXPECT_EQ(ancien.fichiers.size(), 5u); // a file not there is not recorded

    // The user changed one part since, and put a link in place of another.
    pose("retouche.dxf", "piece retouchee a la main");
    fs::remove(d + "devenu-lien.dxf");
    fs::create_symlink(d + "autre", d + "devenu-lien.dxf");

    // Another design's export takes nothing away.
    EXPECT_TRUE(retirePiecesPerimees(d, ancien, "/b.zlm", {"garde.dxf"}).empty());
    EXPECT_TRUE(fs::exists(d + "perime.dxf"));

    std::vector<std::string> retires = retirePiecesPerimees(d, ancien, "/a.zlm", {"garde.dxf"});
    std::sort(retires.begin(), retires.end());
    EXPECT_EQ(retires, (std::vector<std::string>{"perime.dxf", "perime.svg"}));
    for (const char *n : {"garde.dxf", "retouche.dxf", "autre"})
        EXPECT_TRUE(fs::is_regular_file(d + n)) << n;
    EXPECT_TRUE(fs::is_symlink(d + "devenu-lien.dxf"));
    EXPECT_FALSE(fs::exists(d + "perime.dxf"));
    fs::remove_all(dir);
}

} // namespace
