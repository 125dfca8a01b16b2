#pragma once
// The head of the instrument and the keybox in space: the pegbox in the form
// the pegbox option chooses, the keybox sides standing on the arched soundboard
// with their faces and lid edges, the front of the keybox along the front
// contour, and the keys on the side the keyboard line's version names.
#include "view3d/projection.h"

void D3_Crosse(Vue3D &v);
// Uses v.CodeClavier: '0' a wireframe keybox with outlined keys on side -1,
// 'G' filled faces with side -1 in front, 'D' filled faces with side +1 in front
// and the keys on side +1.
void D3_Clavier(Vue3D &v);
