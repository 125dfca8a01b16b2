#include "platform/raster_surface.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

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
