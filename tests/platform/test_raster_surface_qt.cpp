#include "platform/raster_surface.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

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
