#pragma once
// What stands on and above the soundboard, seen from the side: nut, melody
// string and bridge, tailpiece and after-length, keybox side with its lid line
// and lower edge, the keys, and, while strings are shown, the side strings with
// their bridge and the bridge of the tirants. Last step of the profile redraw.
class Surface;

void PR_Chevalet(Surface &s);

