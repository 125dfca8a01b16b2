#pragma once
// The traditional pegbox seen from above: its construction lines, its outline
// with the closing segments to the keybox, its cross lines, and the flank lines
// of the front block. Steps of DE_dessine_crossetrad.
class Surface;

void crosseDessusConstruction(Surface &s); // dotted stage: point to handles
void crosseDessusContour(Surface &s);      // outline, closing segments, cross lines
void crosseDessusFlancs(Surface &s);       // front-block flank lines
