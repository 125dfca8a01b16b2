// What a printed sheet carries around the drawing: crop and registration marks,
// the label, the ruler and the footer, each inside the printable area and clear
// of the others, and the footer's file names and date always whole.
#include "platform/plan_painter_qt.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Ten pixels per millimetre sets the image size, its resolution and the margin in pixels below; a
// 210 mm wide sheet, for example, becomes a 2100 pixel wide image.
constexpr double PixelsParMm = 10;

// The dark pixels of one piece of sheet i, painted alone.
std::vector<bool> encre(const MiseEnPage &m, int i, const InfosPlan &infos, int piece, int &L, int &H) {
    // The image size is returned through L and H so that the caller can index the flat vector this
    // function returns.
    L = static_cast<int>(m.largeur * PixelsParMm), H = static_cast<int>(m.hauteur * PixelsParMm);
    QImage img(L, H, QImage::Format_RGB32);
    // A resolution of 10 pixels per millimetre is 10000 dots per metre, so the image's own
    // resolution agrees with PixelsParMm before echelleMillimetres reads it.
    img.setDotsPerMeterX(static_cast<int>(PixelsParMm * 1000));
    img.setDotsPerMeterY(static_cast<int>(PixelsParMm * 1000));
    img.fill(Qt::white);
    {
        // The painter is scoped to this block so that painting is finished when it is destroyed,
        // before any pixel is read.
        QPainter p(&img);
        echelleMillimetres(p, img);
        // An empty surface means no drawing is painted, so the only ink is the single sheet piece
        // that was asked for.
        const PlanSurface vide;
        peintFeuille(p, vide, m, i, infos, piece);
    }
    // The image is stored row by row at index y * L + x. A pixel counts as ink only when its gray
    // level is below 200 of 255, so faint edge pixels are ignored.
    std::vector<bool> r(static_cast<std::size_t>(L * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            r[static_cast<std::size_t>(y * L + x)] = qGray(img.pixel(x, y)) < 200;
    return r;
}

// The names are long enough to put the footer's line breaking to the test, and the 40 extra
// letters lengthen the first name further.
InfosPlan infosLongues() {
    InfosPlan i;
    i.vue = "Dessus";
    i.fichiers = "VIELLE: Vielle-a-roue-de-concert-en-erable-onde-modele-de-1780-restitution-atelier-" +
                 std::string(40, 'n') +
                 ".zlm   CLAVIER: Clavier-chromatique-24-touches-diatonique.cla  CHEVALETS: " +
                 "Chevalets-bourdons-trompette-mouche.che";
    i.date = "13/12/2026";
    return i;
}

// A 600 by 700 extent needs at least three columns and three rows of sheets on both papers, which
// the assertions below require.
TEST(PlanFeuilles, MarksAndTextsStayInsideThePrintableAreaAndClearOfEachOther) {
    Emprise grand;
    grand.ajoute(0, 0);
    grand.ajoute(600, 700);
    const InfosPlan infos = infosLongues();
    for (const Papier &papier : {papierA4(), papierLetter()}) {
        SCOPED_TRACE(papier.nom);
        const MiseEnPage m = miseEnPage(grand, papier);
        ASSERT_GE(m.colonnes, 3);
        ASSERT_GE(m.rangees, 3);
        const int i = m.colonnes + 1; // a middle sheet: marks on all four sides
        const int pieces[] = {PieceCoupe, PieceReperes, PieceEtiquette,
                              PieceRegle, PieceLegende, PiedFeuille};
        std::vector<std::vector<bool>> encres;
        int L = 0, H = 0;
        for (int piece : pieces) {
            encres.push_back(encre(m, i, infos, piece, L, H));
            const auto &e = encres.back();
            int noirs = 0, auBord = 0;
            // The margin is one pixel less than the printable border, so a stroke rounded onto the
            // pixel just inside the border is not counted as lying outside it.
            const int marge = static_cast<int>(BordImprimable * PixelsParMm) - 1;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < L; ++x)
                    if (e[static_cast<std::size_t>(y * L + x)]) {
                        ++noirs;
                        auBord += x < marge || y < marge || x >= L - marge || y >= H - marge;
                    }
            EXPECT_GT(noirs, 0) << "piece " << piece;
            EXPECT_EQ(auBord, 0) << "piece " << piece << " within 6 mm of the paper's edge";
        }
        // Every pair of pieces is compared pixel by pixel, which makes 15 pairs for six pieces; a
        // single dark pixel shared by two pieces counts as an overlap.
        for (std::size_t a = 0; a < encres.size(); ++a)
            for (std::size_t b = a + 1; b < encres.size(); ++b) {
                int communs = 0;
                for (std::size_t k = 0; k < encres[a].size(); ++k)
                    communs += encres[a][k] && encres[b][k];
                EXPECT_EQ(communs, 0) << "pieces " << pieces[a] << " and " << pieces[b] << " overlap";
            }
    }
}

TEST(PlanFeuilles, FooterKeepsEveryFileNameAndTheDateWhole) {
    const InfosPlan infos = infosLongues();
    // The portrait layout of an empty extent is used only for its footer width; the second width
    // in the loop is a wider one.
    const MiseEnPage portrait = miseEnPageOrientee(Emprise{}, 210, 297);
    for (double largeur : {portrait.piedL, 277.0 - 2 * MargeFeuille}) {
        SCOPED_TRACE(largeur);
        double h = 0;
        // lignesPied fills in h as it breaks the text into lines.
        const std::vector<std::string> lignes = lignesPied(infos, largeur, h);
        ASSERT_FALSE(lignes.empty());
        EXPECT_LE(lignes.size(), static_cast<std::size_t>(LignesPied));
        EXPECT_GE(h, 1.8);
        std::string tout;
        // The lines are joined with newlines, so a name broken across two lines would not be found
        // whole.
        for (const std::string &l : lignes)
            tout += l + "\n";
        for (const char *morceau :
             {"Vielle-a-roue-de-concert-en-erable-onde-modele-de-1780-restitution-atelier-",
              "Clavier-chromatique-24-touches-diatonique.cla", "Chevalets-bourdons-trompette-mouche.che",
              "13/12/2026"})
            EXPECT_NE(tout.find(morceau), std::string::npos) << morceau << " in\n" << tout;
    }
}

} // namespace
