#pragma once
// Sizes given in twips (handle markers, panels, the keyboard surface) turn into
// pixels here and nowhere else: 15 twips per pixel, the 96-dpi screen they were
// drawn for. The pixels are device-independent ones; a painter on a widget or an
// image with a device pixel ratio makes them physical.
constexpr double TwipsParPixel = 15.0;
constexpr double pixelsDeTwips(double t) { return t / TwipsParPixel; }
