#pragma once
// The derived design: every value that follows from the design's inputs and
// that the drawings, the exports and the saves read. It is brought up to date
// after a load, after every edit and before a save, so that no drawing ever
// has to change the design: drawing the views in any order gives the same
// pictures and the same file bytes.
//
// In dependency order:
//  1. the outline's ends on the centre line, the soundboard drop of each
//     outline point, the profile X of each point and point 11 on the outline;
//  2. the wheel cover's handles at the soundboard (PtPZ(12), DepPZ(12)), and
//     each key's width adjustment within what the key width allows;
//  3. AngleClavier, the slope of the melody strings, from the sliders;
//  4. the front block: profile point 11, PenteCale and, with the traditional
//     pegbox, pegbox point 0 on the block line;
//  5. the bridge outlines' ends snapped onto the soundboard, the melody
//     bridge's top circle and the keyboard's edge;
//  6. the side strings' layout and SilletXMin (the nut's snapped points count);
//  7. the keybox's attachment points (both stages of DebutCouvercle) and the
//     slope of its back edge;
//  8. the wheel cover's top edge on the melody strings' line;
//  9. the rear block from the shell template.
// Never throws; a degenerate design keeps what cannot be computed.
void calculeConception();

// Before a save: the design's values that the files hold as 32-bit floats are
// rounded as the file will hold them, then the derived design is computed from
// them. Opening the saved files and computing again then gives the same bytes.
void prepareEnregistrement();

// Step 8 alone: k3 and k7 of the wheel cover on the line through point 10 at
// the strings' slope, k2 and k6 keeping their heights relative to them.
void couvercleSurCorde();
