#include "platform/raster_surface.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

TEST(RasterSurface, FrameMapsMillimetresToPixels) {
    RasterSurface s(200, 100);
    s.setScale(-10, -5, 20, 10);
    EXPECT_DOUBLE_EQ(s.toPixelX(0), 100);
    EXPECT_DOUBLE_EQ(s.toPixelY(5), 100);
    s.setBackColor(RGBc(255, 255, 255));
    s.clear();
    s.setAntialias(false);
    s.filledBox(-10, -5, 0, 0, RGBc(255, 0, 0));
    EXPECT_EQ(s.pixelAt(10, 10), RGBc(255, 0, 0));
    EXPECT_EQ(s.pixelAt(150, 80), RGBc(255, 255, 255));
}

TEST(RasterSurface, FloodFillStaysInsideItsBorder) {
    RasterSurface s(100, 100);
    s.setScale(0, 0, 100, 100);
    s.setAntialias(false);
    s.clear();
    const Couleur noir = 0, bleu = RGBc(0, 0, 255), rouge = RGBc(255, 0, 0);
    s.box(20, 20, 60, 60, noir);
    s.line(70, 0, 70, 100, rouge); // another colour is not a border
    s.floodFill(40, 40, noir, bleu);
    EXPECT_EQ(s.pixelAt(40, 40), bleu);
    EXPECT_EQ(s.pixelAt(21, 21), bleu);
    EXPECT_EQ(s.pixelAt(20, 40), noir);
    EXPECT_EQ(s.pixelAt(10, 10), RGBc(255, 255, 255));
    // A seed outside, in the open region: fills everything but the border pixels,
    // through the red line, without recursion.
    s.floodFill(5, 5, noir, rouge);
    EXPECT_EQ(s.pixelAt(99, 99), rouge);
    EXPECT_EQ(s.pixelAt(20, 20), noir);
    EXPECT_EQ(s.pixelAt(40, 40), bleu);
    // Seeds outside the image or on a border pixel fill nothing.
    s.floodFill(-5, 5, noir, bleu);
    s.floodFill(20, 40, noir, bleu);
    EXPECT_EQ(s.pixelAt(20, 40), noir);
}

TEST(RasterSurface, LargeOpenFillIsIterative) {
    RasterSurface s(1920, 1080);
    s.setScale(0, 0, 1920, 1080);
    s.clear();
    s.floodFill(1, 1, 0, RGBc(0, 255, 0));
    EXPECT_EQ(s.pixelAt(1919, 1079), RGBc(0, 255, 0));
}

// The fill against a plain breadth-first reference on random pictures: the
// 4-connected pixels around the seed, within the box, that are not of the border
// colour, whatever colours they had (the fill colour and the border colour among
// them), and every pixel of the picture left opaque.
TEST(RasterSurface, FloodFillMatchesAPlainFourConnectedFill) {
    std::mt19937 alea(7);
    const Couleur couleurs[4] = {0, RGBc(255, 0, 0), RGBc(0, 0, 255), RGBc(255, 255, 255)};
    for (int essai = 0; essai < 400; ++essai) {
        const int W = 8 + static_cast<int>(alea() % 60), H = 8 + static_cast<int>(alea() % 60);
        RasterSurface s(W, H);
        s.setScale(0, 0, W, H);
        s.setAntialias(false);
        s.setBackColor(couleurs[alea() % 4]);
        s.clear();
        const int taches = static_cast<int>(alea() % (W * H / 2 + 1));
        for (int k = 0; k < taches; ++k) {
            const double x = alea() % W + 0.5, y = alea() % H + 0.5;
            s.line(x, y, x, y, couleurs[alea() % 4]);
        }
        for (int k = 0; k < 4; ++k) s.line(alea() % W, alea() % H, alea() % W, alea() % H, couleurs[alea() % 4]);
        const Couleur bord = couleurs[alea() % 4], teinte = couleurs[alea() % 4];
        const int sx = static_cast<int>(alea() % W), sy = static_cast<int>(alea() % H);
        int x0 = static_cast<int>(alea() % W) - 3, y0 = static_cast<int>(alea() % H) - 3;
        int x1 = x0 + static_cast<int>(alea() % W) + 3, y1 = y0 + static_cast<int>(alea() % H) + 3;
        const bool toute = alea() % 3 == 0;
        if (toute) x0 = y0 = 0, x1 = W - 1, y1 = H - 1;

        std::vector<Couleur> attendu(static_cast<std::size_t>(W * H));
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) attendu[static_cast<std::size_t>(j * W + i)] = s.pixelAt(i, j);
        auto dedans = [&](int i, int j) {
            return i >= std::max(x0, 0) && i <= std::min(x1, W - 1) && j >= std::max(y0, 0) &&
                   j <= std::min(y1, H - 1);
        };
        std::vector<char> vu(attendu.size(), 0);
        std::vector<std::pair<int, int>> file;
        if (dedans(sx, sy) && attendu[static_cast<std::size_t>(sy * W + sx)] != bord) file.emplace_back(sx, sy);
        for (std::size_t n = 0; n < file.size(); ++n) {
            const auto [i, j] = file[n];
            const auto k = static_cast<std::size_t>(j * W + i);
            if (vu[k]) continue;
            vu[k] = 1;
            for (const auto &[di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int a = i + di, b = j + dj;
                if (dedans(a, b) && !vu[static_cast<std::size_t>(b * W + a)] &&
                    attendu[static_cast<std::size_t>(b * W + a)] != bord)
                    file.emplace_back(a, b);
            }
        }
        for (std::size_t k = 0; k < vu.size(); ++k)
            if (vu[k]) attendu[k] = teinte;

        if (toute) s.floodFill(sx + 0.5, sy + 0.5, bord, teinte);
        else s.floodFillDans(sx + 0.5, sy + 0.5, bord, teinte, x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5);
        const QImage &img = s.image();
        int fausses = 0, transparentes = 0;
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) {
                fausses += s.pixelAt(i, j) != attendu[static_cast<std::size_t>(j * W + i)];
                transparentes += (reinterpret_cast<const QRgb *>(img.constScanLine(j))[i] >> 24) != 0xFF;
            }
        ASSERT_EQ(fausses, 0) << "picture " << essai;
        ASSERT_EQ(transparentes, 0) << "picture " << essai;
    }
}

TEST(Surfaces, NonFiniteCoordinatesAreDropped) {
    RecordingSurface r;
    r.setScale(0, 0, 100, 100);
    r.line(0, 0, NAN, 1, 0);
    r.circle(INFINITY, 0, 3, 0);
    r.box(0, 0, 1, -INFINITY, 0);
    EXPECT_TRUE(r.prims.empty());
    r.setScale(NAN, 0, 1, 1);
    EXPECT_EQ(r.ScaleLeft(), 0) << "a non-finite frame is ignored";
    RasterSurface s(10, 10);
    s.line(0, 0, NAN, NAN, 0); // must not crash
    s.setScale(0, 0, 0, 10);
    EXPECT_EQ(s.ScaleWidth(), 1) << "an empty frame is ignored";
}

// The raster surface keeps one painter open between primitives; a picture
// handed out must not change under later drawing, and direct pixel work
// (crisp lines, fills) must land in order with what the painter drew.
TEST(RasterSurface, PicturesHandedOutStayAsTheyWere) {
    RasterSurface s(100, 100);
    s.setScale(0, 0, 100, 100);
    s.clear();
    s.setDrawWidth(5);
    s.line(0, 50, 100, 50, RGBc(255, 0, 0)); // wide: drawn through the painter
    const QImage avant = s.image();
    s.circle(50, 20, 10, RGBc(0, 0, 255));
    EXPECT_EQ(avant.pixel(50, 10) & 0xFFFFFFu, 0xFFFFFFu); // the copy does not see the circle
    EXPECT_EQ(s.pixelAt(50, 10), RGBc(0, 0, 255));

    s.setAntialias(false);
    s.filledBox(40, 45, 60, 55, RGBc(0, 255, 0)); // direct pixels over the painter's line
    s.setDrawWidth(5);
    s.setAntialias(true);
    s.line(50, 0, 50, 100, RGBc(0, 0, 0)); // the painter again, over the fill
    EXPECT_EQ(s.pixelAt(45, 50), RGBc(0, 255, 0));
    EXPECT_EQ(s.pixelAt(50, 50), RGBc(0, 0, 0));
    EXPECT_EQ(s.pixelAt(10, 50), RGBc(255, 0, 0));
}

TEST(RasterSurface, ThinDottedLinesKeepTheirPattern) {
    RasterSurface s(60, 10);
    s.setScale(0, 0, 60, 10);
    s.clear();
    s.setDrawStyle(StyleTrait::Pointille);
    s.line(0, 5, 59, 5, 0);
    int noirs = 0;
    for (int i = 0; i < 60; ++i) noirs += s.pixelAt(i, 5) == 0;
    EXPECT_EQ(noirs, 20); // one pixel in three
    EXPECT_EQ(s.pixelAt(0, 5), 0u);
    EXPECT_NE(s.pixelAt(1, 5), 0u);
    EXPECT_EQ(s.pixelAt(3, 5), 0u);
    s.clear();
    s.setDrawStyle(StyleTrait::TiretPoint);
    s.line(0, 5, 59, 5, 0);
    noirs = 0;
    for (int i = 0; i < 54; ++i) noirs += s.pixelAt(i, 5) == 0;
    EXPECT_EQ(noirs, 30); // five in every nine
}

// A crisp arc lies on its circle and meets the crisp lines that continue it: a
// key head's outline (two rounded corners and three sides) holds its fill.
TEST(RasterSurface, CrispArcsFollowTheirCircleAndCloseAnOutline) {
    constexpr double Pi = 3.14159265358979323846;
    RasterSurface s(200, 200);
    s.setScale(0, 0, 200, 200); // one unit a pixel, y downwards as on the screen
    s.setAntialias(false);
    s.setDrawWidth(1);
    s.setBackColor(RGBc(255, 255, 255));
    s.clear();
    const Couleur noir = 0, bleu = RGBc(0, 0, 255);
    // Rounded upper corners of radius 30 centred on (70, 130) and (130, 130).
    s.circle(70, 130, 30, noir, Pi / 2, Pi, 1);
    s.circle(130, 130, 30, noir, 0, Pi / 2, 1);
    s.line(70, 100, 130, 100, noir);
    s.line(40, 130, 40, 190, noir);
    s.line(160, 130, 160, 190, noir);
    s.line(40, 190, 160, 190, noir);
    int surArc = 0;
    for (int py = 0; py < 130; ++py)
        for (int px = 0; px < 200; ++px) {
            if (s.pixelAt(px, py) != noir) continue;
            const double x = px + 0.5, y = py + 0.5;
            if (std::abs(x - 100) <= 31) continue; // the top edge
            EXPECT_NEAR(std::hypot(x - (x < 100 ? 70 : 130), y - 130), 30, 1.0) << px << "," << py;
            ++surArc;
        }
    EXPECT_GT(surArc, 80); // both quarters are there
    s.floodFill(100, 150, noir, bleu);
    EXPECT_EQ(s.pixelAt(100, 150), bleu);
    EXPECT_EQ(s.pixelAt(100, 102), bleu);  // just under the top edge
    EXPECT_EQ(s.pixelAt(48, 112), bleu);   // inside a rounded corner
    EXPECT_EQ(s.pixelAt(45, 105), RGBc(255, 255, 255)); // outside it
    EXPECT_EQ(s.pixelAt(5, 5), RGBc(255, 255, 255));
    EXPECT_EQ(s.pixelAt(195, 195), RGBc(255, 255, 255));
}
