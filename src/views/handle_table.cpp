/*
 * Describes every editable handle as data. A colour family per view and kind, a label and undo
 * name per kind, and a row table map a view, kind and index range to the Design fields holding the
 * handle's node. The rows also give which gestures move the handle, along which axes a step or
 * drop acts, and which fields, handles and alignments follow. poignee finds the first matching
 * row, and noeud turns it into the node's two coordinates through Champ::en. All tables are built
 * once on first use and never change afterwards.
 */
#include "views/handle_table.h"
#include "state/helpers.h"

#include <vector>

// The undo names are translated where the menu shows them; the marks let the
// translation tools find them here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(contexte, texte) texte
#endif

namespace {

// Shared by the family table and the per-index overrides in couleurPoignee.
constexpr Couleur Blanc = 0xFFFFFF, Bleu = 0xFF0000, Cyan = 0xFFFF00, Jaune = 0x00FFFF, Vert = 0x00FF00,
                  Violet = 0xC000C0, Gris = 0xC0C0C0, BleuClair = 0xFF8080, Rose = 0xFFC0FF, Rouge = 0x0000FF,
                  Orange = 0x0080FF, Noir = 0x000000;

// A view holds at most one entry per kind, so famille() finds exactly that entry. The rear view
// has kinds the other two lack: Ver, Corde, the bridge kinds and Kal.
const std::vector<FamillePoignees> &familles() {
    static const std::vector<FamillePoignees> f = {
        {0, "ED_Pt", Kind::Pt, Blanc, true},
        {0, "ED_D\xC3\xA9p", Kind::Dep, Cyan, true},
        {0, "ED_Ar", Kind::Ar, Vert, true},
        {0, "ED_CR", Kind::CR, Violet, false},
        {0, "ED_cP", Kind::cP, Gris, false},
        {0, "ED_cD", Kind::cD, BleuClair, false},
        {0, "ED_cA", Kind::cA, Rose, false},
        {1, "EP_Pt", Kind::Pt, 0x000040, true},
        {1, "EP_D\xC3\xA9p", Kind::Dep, Cyan, true},
        {1, "EP_Ar", Kind::Ar, Vert, true},
        {1, "EP_CR", Kind::CR, Violet, false},
        {1, "EP_cP", Kind::cP, Gris, true},
        {1, "EP_cD", Kind::cD, BleuClair, true},
        {1, "EP_cA", Kind::cA, Rose, true},
        {2, "EA_Pt", Kind::Pt, Bleu, true},
        {2, "EA_d\xC3\xA9p", Kind::Dep, Orange, true},
        {2, "EA_Ar", Kind::Ar, Rouge, true},
        {2, "EA_CR", Kind::CR, Rose, true},
        {2, "EA_ver", Kind::Ver, Jaune, false},
        {2, "E_Corde", Kind::Corde, 0x808000, false},
        {2, "E\xC3\xA0_P", Kind::aP, Noir, false},
        {2, "E\xC3\xA0_D", Kind::aD, 0x8080FF, false},
        {2, "E\xC3\xA0_A", Kind::aA, Vert, false},
        {2, "E_Kal", Kind::Kal, Violet, true},
    };
    // Built on the first call only; later calls return the same vector.
    return f;
}

// Each kind's read-out label and undo name.
struct Genre {
    // Points at a Kind constant, and genre() compares the strings it points to, not the pointers.
    const std::string *type;
    // The start of the position read-out; textePosition appends the index directly after it.
    const char *etiquette;
    // Null when the kind has no undo name, as for Ver.
    const char *nom;
};
// Kal's empty label makes textePosition return nothing for template handles. The three bridge
// kinds share one label, so their read-outs differ only by index.
const Genre kGenres[] = {
    {&Kind::Pt, "Point  N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "du point ")},
    {&Kind::Dep, "Point D\xC3\xA9p N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "de la poignée de départ du point ")},
    {&Kind::Ar, "Point Ar N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "de la poignée d'arrivée du point ")},
    {&Kind::CR, "C.Roue N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "du point de cache-roue ")},
    {&Kind::cP, "Crosse.Pt N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "du point de crosse ")},
    {&Kind::cD, "Crosse.D\xC3\xA9p N\xC2\xB0",
     QT_TRANSLATE_NOOP("Zelmaro", "de la poignée de départ du point de crosse ")},
    {&Kind::cA, "Crosse.Ar N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "de la poignée d'arrivée du point de crosse ")},
    {&Kind::Ver, "Point Ver N\xC2\xB0", nullptr},
    {&Kind::Corde, "Corde N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "de la corde ")},
    {&Kind::aP, "Chev. N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "du point de chevalet ")},
    {&Kind::aD, "Chev. N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "de la poignée de départ du point de chevalet ")},
    {&Kind::aA, "Chev. N\xC2\xB0", QT_TRANSLATE_NOOP("Zelmaro", "de la poignée d'arrivée du point de chevalet ")},
    {&Kind::Kal, "", QT_TRANSLATE_NOOP("Zelmaro", "du point de gabarit ")},
};

// Linear search over the kinds; an unknown kind gives null, which the callers turn into an empty
// label or a null undo name.
const Genre *genre(const std::string &type) {
    for (const Genre &g : kGenres)
        if (*g.type == type) return &g;
    return nullptr;
}

// ---- the rows -----------------------------------------------------------------

using namespace Kind;
using De = Design;
using Ch = Chevalets;

// Short aliases for the four gesture bits, combined with | in each row's gestes and in its
// followers and companions.
constexpr std::uint8_t G = GesteGlisse, R = GesteRelache, P = GestePas, Dp = GesteDepot;

// Unlike Copie, leaves the last flag false, so the follower is not set to the node's coordinate.
constexpr Suiveur S(Champ c, Axes a, std::uint8_t gestes) { return Suiveur{c, a, gestes, false}; }
// Keeps the node's coordinate on that axis.
constexpr Suiveur Copie(Champ c, Axes a, std::uint8_t gestes) { return Suiveur{c, a, gestes, true}; }
// Stores the kind by address, so t must be one of the long-lived Kind strings, never a temporary.
// decalage is an index offset: +1 or -1 in the template rows, 0 everywhere else.
Compagnon C(const std::string &t, int decalage, std::uint8_t gestes) { return Compagnon{&t, decalage, gestes}; }
// Both coordinates, or one (an empty Champ leaves the other alone).
constexpr Alignement Al(Champ x, Champ y, Champ depuisX, Champ depuisY) { return Alignement{x, y, depuisX, depuisY}; }

// First match wins: a row for particular indexes comes before its kind's general row.
// Each row names only what it uses; the other fields keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::vector<Poignee> &lignes() {
    // poignee() scans these rows in order, and the first row whose view, kind and [de, a] range
    // contain the index wins. So a row for one index must precede its kind's general row. Example:
    // a top-view Dep at index 10 matches the 10..10 row and reads ArrAX/ArrAY; at index 4 it falls
    // through to the 0..12 row and reads DepDX/DepDY. Likewise profile Pt 10 and 11 are caught
    // before the 0..12 row.
    static const std::vector<Poignee> l = {
        // ---- top view: X along, Y across ----
        // An outline point carries both its handles; a drag also carries the
        // arrival handle's rear half-width.
        {.onglet = 0, .type = &Pt, .de = 0, .a = 9, .x = &De::PtDX, .y = &De::PtDY, .gestes = R | P, .pas = AxesXY,
         .depot = AxesXY,
         .suiveurs = {S(&De::DepDX, AxeX, P), S(&De::ArrDX, AxeX, P), S(&De::DepDY, AxeY, P),
                      S(&De::ArrDY, AxeY, P), S(&De::ArrAY, AxeY, G)},
         .compagnons = {C(Dep, 0, G | R), C(Ar, 0, G | R)}},
        {.onglet = 0, .type = &Pt, .de = 10, .a = 10, .x = &De::PtDX, .y = &De::PtDY, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .compagnons = {C(Dep, 0, G | R)}},
        {.onglet = 0, .type = &Pt, .de = 11, .a = 11, .x = &De::PtDX, .y = &De::PtDY, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .suiveurs = {S(&De::ArrAY, AxeY, G)}, .compagnons = {C(Ar, 0, G | R)}},
        {.onglet = 0, .type = &Pt, .de = 12, .a = 12, .x = &De::PtDX, .y = &De::PtDY, .gestes = P, .pas = AxesXY},
        // Point 10's front handle is the front contour's, kept in the rear arrays.
        {.onglet = 0, .type = &Dep, .de = 10, .a = 10, .x = &De::ArrAX, .y = &De::ArrAY, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY,
         .alignements = {Al(&De::DepDX, &De::DepDY, &De::PtDX, &De::PtDY),
                         Al(&De::ArrAX, &De::ArrAY, &De::PtDX, &De::PtDY)}},
        {.onglet = 0, .type = &Dep, .de = 0, .a = 12, .x = &De::DepDX, .y = &De::DepDY, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::DepDX, &De::DepDY, &De::PtDX, &De::PtDY)}},
        {.onglet = 0, .type = &Ar, .de = 0, .a = 12, .x = &De::ArrDX, .y = &De::ArrDY, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrDX, &De::ArrDY, &De::PtDX, &De::PtDY)}},
        // The wheel cover: eight nodes in slot 12. k0 and k4 share one lateral
        // position; k3 and k7 move only along.
        {.onglet = 0, .type = &CR, .de = 0, .a = 0, .x = &De::PtPX, .y = &De::PtPY, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .suiveurs = {Copie(&De::DepPY, AxeY, P | Dp)}},
        {.onglet = 0, .type = &CR, .de = 1, .a = 1, .x = &De::ArrPX, .y = &De::ArrPY, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrPX, {}, &De::PtPX, {})}},
        {.onglet = 0, .type = &CR, .de = 2, .a = 2, .x = &De::ArrDX, .y = &De::ArrDY, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrDX, {}, &De::PtDX, {})}},
        {.onglet = 0, .type = &CR, .de = 3, .a = 3, .x = &De::PtDX, .y = &De::PtDY, .indice = 12,
         .gestes = P | Dp, .pas = AxeX, .depot = AxeX},
        {.onglet = 0, .type = &CR, .de = 4, .a = 4, .x = &De::DepPX, .y = &De::DepPY, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .suiveurs = {Copie(&De::PtPY, AxeY, P | Dp)}},
        {.onglet = 0, .type = &CR, .de = 5, .a = 5, .x = &De::DepAX, .y = &De::DepAY, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::DepAX, {}, &De::DepPX, {})}},
        {.onglet = 0, .type = &CR, .de = 6, .a = 6, .x = &De::ArrAX, .y = &De::ArrAY, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrAX, {}, &De::DepDX, {})}},
        {.onglet = 0, .type = &CR, .de = 7, .a = 7, .x = &De::DepDX, .y = &De::DepDY, .indice = 12,
         .gestes = P | Dp, .pas = AxeX, .depot = AxeX},
        // The pegbox from above: a dropped point moves only sideways, with its handles.
        {.onglet = 0, .type = &cP, .de = 0, .a = 10, .x = &De::CrossePX, .y = &De::CrossePY, .gestes = P | Dp,
         .pas = AxesXY, .depot = AxeY,
         .suiveurs = {S(&De::CrosseAX, AxeX, P | Dp), S(&De::CrosseAY, AxeY, P | Dp), S(&De::CrosseDX, AxeX, P | Dp),
                      S(&De::CrosseDY, AxeY, P | Dp)}},
        {.onglet = 0, .type = &cA, .de = 0, .a = 10, .x = &De::CrosseAX, .y = &De::CrosseAY, .gestes = P | Dp,
         .pas = AxeY, .depot = AxeY, .alignements = {Al({}, &De::CrosseAY, {}, &De::CrossePY)}},
        {.onglet = 0, .type = &cD, .de = 0, .a = 10, .x = &De::CrosseDX, .y = &De::CrosseDY, .gestes = P | Dp,
         .pas = AxeY, .depot = AxeY, .alignements = {Al({}, &De::CrosseDY, {}, &De::CrossePY)}},

        // ---- profile: X along, Z downward ----
        // Point 10 stands on the front contour; point 11 on the meeting point,
        // recomputed after it moves; the others move only in height.
        {.onglet = 1, .type = &Pt, .de = 10, .a = 10, .x = &De::PtDX, .y = &De::PtDZ, .gestes = R | P,
         .pas = AxeY, .depot = AxesXY, .suiveurs = {S(&De::ArrAZ, AxeY, G | P)}, .compagnons = {C(Dep, 0, G)}},
        {.onglet = 1, .type = &Pt, .de = 11, .a = 11, .x = &De::PtDX, .y = &De::PtDZ, .gestes = R | P,
         .pas = AxeX, .depot = AxeY, .suiveurs = {S(&De::DepAZ, AxeY, G)}, .compagnons = {C(Ar, 0, G)},
         .recalcule11 = true},
        {.onglet = 1, .type = &Pt, .de = 0, .a = 12, .x = &De::PtPX, .y = &De::PtPZ, .gestes = R | P, .pas = AxeY,
         .depot = AxeY,
         .suiveurs = {S(&De::DepPZ, AxeY, P), S(&De::ArrPZ, AxeY, P), S(&De::DepAZ, AxeY, G | P)},
         .compagnons = {C(Dep, 0, G), C(Ar, 0, G)}},
        // The handles at the ends of the profile outline are kept in other arrays;
        // aligning them also aligns the profile pair of their index. A drag keeps
        // only their height, but for point 10's front handle.
        {.onglet = 1, .type = &Dep, .de = 0, .a = 0, .x = &De::ArrAX, .y = &De::ArrAZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxeY,
         .alignements = {Al(&De::DepPX, &De::DepPZ, &De::PtPX, &De::PtPZ),
                         Al(&De::ArrAX, &De::ArrAZ, &De::PtDX, &De::PtDZ)}},
        {.onglet = 1, .type = &Dep, .de = 10, .a = 10, .x = &De::ArrDX, .y = &De::ArrDZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY,
         .alignements = {Al(&De::DepPX, &De::DepPZ, &De::PtPX, &De::PtPZ),
                         Al(&De::ArrDX, &De::ArrDZ, &De::PtDX, &De::PtDZ)}},
        {.onglet = 1, .type = &Dep, .de = 0, .a = 12, .x = &De::DepPX, .y = &De::DepPZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxeY, .alignements = {Al(&De::DepPX, &De::DepPZ, &De::PtPX, &De::PtPZ)}},
        {.onglet = 1, .type = &Ar, .de = DernierPt, .a = DernierPt, .x = &De::ArrAX, .y = &De::ArrAZ,
         .gestes = R | P, .pas = AxesXY, .depot = AxeY,
         .alignements = {Al(&De::ArrPX, &De::ArrPZ, &De::PtPX, &De::PtPZ),
                         Al(&De::ArrAX, &De::ArrAZ, &De::PtDX, &De::PtDZ)}},
        {.onglet = 1, .type = &Ar, .de = 0, .a = 0, .x = &De::ArrDX, .y = &De::ArrDZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxeY,
         .alignements = {Al(&De::ArrPX, &De::ArrPZ, &De::PtPX, &De::PtPZ),
                         Al(&De::ArrDX, &De::ArrDZ, &De::PtDX, &De::PtDZ)}},
        {.onglet = 1, .type = &Ar, .de = 11, .a = 11, .x = &De::ArrDX, .y = &De::ArrDZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxeY,
         .alignements = {Al(&De::ArrPX, &De::ArrPZ, &De::PtPX, &De::PtPZ),
                         Al(&De::ArrDX, &De::ArrDZ, &De::PtDX, &De::PtDZ)}},
        {.onglet = 1, .type = &Ar, .de = 0, .a = 12, .x = &De::ArrPX, .y = &De::ArrPZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxeY, .alignements = {Al(&De::ArrPX, &De::ArrPZ, &De::PtPX, &De::PtPZ)}},
        // The wheel cover in profile: k0 and k4 move only along.
        {.onglet = 1, .type = &CR, .de = 0, .a = 0, .x = &De::PtPX, .y = &De::PtPZ, .indice = 12,
         .gestes = P | Dp, .pas = AxeX, .depot = AxeX},
        {.onglet = 1, .type = &CR, .de = 1, .a = 1, .x = &De::ArrPX, .y = &De::ArrPZ, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrPX, {}, &De::PtPX, {})}},
        {.onglet = 1, .type = &CR, .de = 2, .a = 2, .x = &De::ArrDX, .y = &De::ArrDZ, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY},
        {.onglet = 1, .type = &CR, .de = 3, .a = 3, .x = &De::PtDX, .y = &De::PtDZ, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY},
        {.onglet = 1, .type = &CR, .de = 4, .a = 4, .x = &De::DepPX, .y = &De::DepPZ, .indice = 12,
         .gestes = P | Dp, .pas = AxeX, .depot = AxeX},
        {.onglet = 1, .type = &CR, .de = 5, .a = 5, .x = &De::DepAX, .y = &De::DepAZ, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::DepAX, {}, &De::DepPX, {})}},
        {.onglet = 1, .type = &CR, .de = 6, .a = 6, .x = &De::ArrAX, .y = &De::ArrAZ, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY},
        {.onglet = 1, .type = &CR, .de = 7, .a = 7, .x = &De::DepDX, .y = &De::DepDZ, .indice = 12,
         .gestes = P | Dp, .pas = AxesXY, .depot = AxesXY},
        // The pegbox in profile: a point carries its handles.
        {.onglet = 1, .type = &cP, .de = 0, .a = 10, .x = &De::CrossePX, .y = &De::CrossePZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY,
         .suiveurs = {S(&De::CrosseAX, AxeX, R | P), S(&De::CrosseAZ, AxeY, R | P), S(&De::CrosseDX, AxeX, R | P),
                      S(&De::CrosseDZ, AxeY, R | P)},
         .compagnons = {C(cD, 0, G), C(cA, 0, G)}},
        {.onglet = 1, .type = &cA, .de = 0, .a = 10, .x = &De::CrosseAX, .y = &De::CrosseAZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::CrosseAX, &De::CrosseAZ, &De::CrossePX, &De::CrossePZ)}},
        {.onglet = 1, .type = &cD, .de = 0, .a = 10, .x = &De::CrosseDX, .y = &De::CrosseDZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::CrosseDX, &De::CrosseDZ, &De::CrossePX, &De::CrossePZ)}},

        // ---- rear view: Y across, Z downward ----
        // Outline points stay on the centre line; point 10 carries the section handle.
        {.onglet = 2, .type = &Pt, .de = 10, .a = 10, .x = &De::PtDY, .y = &De::PtDZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxeY, .compagnons = {C(Ver, 0, G | R)}, .surAxe = true},
        {.onglet = 2, .type = &Pt, .de = 0, .a = 12, .x = &De::PtDY, .y = &De::PtDZ, .gestes = P, .pas = AxesXY,
         .surAxe = true},
        {.onglet = 2, .type = &Ver, .de = 10, .a = 10, .x = &De::ArrAY, .y = &De::ArrAZ, .gestes = P | Dp,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrAY, &De::ArrAZ, &De::PtDY, &De::PtDZ)}},
        {.onglet = 2, .type = &Ver, .de = 0, .a = 12, .x = &De::ArrAY, .y = &De::ArrAZ, .gestes = P, .pas = AxesXY},
        {.onglet = 2, .type = &Ar, .de = 11, .a = 11, .x = &De::ArrDY, .y = &De::ArrDZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY,
         .alignements = {Al(&De::ArrDY, &De::ArrDZ, &De::PtDY, &De::PtDZ), Al(&De::ArrAY, {}, &De::PtDY, {})}},
        {.onglet = 2, .type = &Ar, .de = 0, .a = 12, .x = &De::ArrAY, .y = &De::ArrAZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrAY, {}, &De::PtDY, {})}},
        // Point 10's departure handle is the front contour's; the section
        // handles align on the profile height of their point.
        {.onglet = 2, .type = &Dep, .de = 10, .a = 10, .x = &De::DepDY, .y = &De::DepDZ, .gestes = P,
         .pas = AxesXY, .alignements = {Al({}, &De::DepAZ, {}, &De::PtPZ)}},
        {.onglet = 2, .type = &Dep, .de = 0, .a = 12, .x = &De::DepAY, .y = &De::DepAZ, .gestes = R | P,
         .pas = AxesXY, .depot = AxesXY, .alignements = {Al({}, &De::DepAZ, {}, &De::PtPZ)}},
        {.onglet = 2, .type = &CR, .de = 1, .a = 1, .x = &De::ArrPY, .y = &De::ArrPZ, .indice = 12,
         .gestes = R | P, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::ArrPY, {}, &De::PtPY, {})}},
        {.onglet = 2, .type = &CR, .de = 2, .a = 2, .x = &De::ArrDY, .y = &De::ArrDZ, .indice = 12,
         .gestes = R | P, .pas = AxesXY, .depot = AxesXY, .alignements = {Al({}, &De::ArrDZ, {}, &De::PtDZ)}},
        {.onglet = 2, .type = &CR, .de = 5, .a = 5, .x = &De::DepAY, .y = &De::DepAZ, .indice = 12,
         .gestes = R | P, .pas = AxesXY, .depot = AxesXY, .alignements = {Al(&De::DepAY, {}, &De::DepPY, {})}},
        {.onglet = 2, .type = &CR, .de = 6, .a = 6, .x = &De::ArrAY, .y = &De::ArrAZ, .indice = 12,
         .gestes = R | P, .pas = AxesXY, .depot = AxesXY, .alignements = {Al({}, &De::ArrAZ, {}, &De::DepDZ)}},
        // A string's handle moves its height at the front; its marker keeps its X.
        {.onglet = 2, .type = &Corde, .de = 1, .a = 8, .y = &De::CordeAvZ, .gestes = P | Dp, .pas = AxeY,
         .depot = AxeY, .suitMarqueur = true},
        // Bridge outlines (record index 20 k + i): a point carries its handles,
        // and every marker of the point follows at once.
        {.onglet = 2, .type = &aP, .de = 1, .a = 120, .x = &Ch::ChevPtX, .y = &Ch::ChevPtY, .gestes = P | Dp,
         .pas = AxesXY, .depot = AxesXY,
         .suiveurs = {S(&Ch::ChevDepX, AxeX, P | Dp), S(&Ch::ChevDepY, AxeY, P | Dp), S(&Ch::ChevArrX, AxeX, P | Dp),
                      S(&Ch::ChevArrY, AxeY, P | Dp)},
         .compagnons = {C(aD, 0, P | Dp), C(aA, 0, P | Dp)}, .suitMarqueur = true},
        {.onglet = 2, .type = &aD, .de = 1, .a = 120, .x = &Ch::ChevDepX, .y = &Ch::ChevDepY, .gestes = P | Dp,
         .pas = AxesXY, .depot = AxesXY, .compagnons = {C(aP, 0, P), C(aA, 0, P)},
         .alignements = {Al(&Ch::ChevDepX, &Ch::ChevDepY, &Ch::ChevPtX, &Ch::ChevPtY)}, .suitMarqueur = true},
        {.onglet = 2, .type = &aA, .de = 1, .a = 120, .x = &Ch::ChevArrX, .y = &Ch::ChevArrY, .gestes = P | Dp,
         .pas = AxesXY, .depot = AxesXY, .compagnons = {C(aP, 0, P), C(aD, 0, P)},
         .alignements = {Al(&Ch::ChevArrX, &Ch::ChevArrY, &Ch::ChevPtX, &Ch::ChevPtY)}, .suitMarqueur = true},
        // The shell template belongs to its panel (hooks); an end point carries
        // its handle, the middle point both of its own.
        {.onglet = 2, .type = &Kal, .de = 0, .a = 0, .gestes = R | P, .compagnons = {C(Kal, 1, G)}},
        {.onglet = 2, .type = &Kal, .de = 3, .a = 3, .gestes = R | P, .compagnons = {C(Kal, 1, G), C(Kal, -1, G)}},
        {.onglet = 2, .type = &Kal, .de = 6, .a = 6, .gestes = R | P, .compagnons = {C(Kal, -1, G)}},
        {.onglet = 2, .type = &Kal, .de = 0, .a = 6, .gestes = R | P},
    };
    // The last Kal row, 0..6, catches indexes 1, 2, 4 and 5, which have no companions. No Kal row
    // names x or y, so noeud gives every template handle an empty node.
    return l;
}
#pragma GCC diagnostic pop

// DernierPt is replaced by D.NbPts at each lookup, so its row follows the design as points are
// added. With NbPts 0 or 11, the profile's DernierPt Ar row shadows the fixed 0 or 11 row after
// it.
int borne(int b) { return b == DernierPt ? D.NbPts : b; }

} // namespace

// Null for a view/kind pair with no entry, for example Ver on the top view.
const FamillePoignees *famille(int onglet, const std::string &type) {
    for (const auto &f : familles())
        if (f.onglet == onglet && f.type == type) return &f;
    return nullptr;
}

// Most handles take their family colour, but a few single indexes get a fixed colour first. On the
// top view, Pt 10 is Bleu while Dep 10 and Ar 11 are Jaune. On the profile, Pt 10 is Bleu; on the
// rear view, Ar 11 is Jaune.
Couleur couleurPoignee(int onglet, const std::string &type, int index) {
    const FamillePoignees *f = famille(onglet, type);
    // The family check comes first, so a kind its view lacks gets 0, the same value as Noir, and
    // never an override.
    if (!f) return 0;
    if (onglet == 0) {
        if (type == Kind::Pt && index == 10) return Bleu;
        if (type == Kind::Dep && index == 10) return Jaune;
        if (type == Kind::Ar && index == 11) return Jaune;
    } else if (onglet == 1) {
        if (type == Kind::Pt && index == 10) return Bleu;
    } else if (onglet == 2) {
        if (type == Kind::Ar && index == 11) return Jaune;
    }
    return f->couleur;
}

// Empty both for an unknown kind and for Kal, whose label is empty.
std::string etiquettePosition(const std::string &t) {
    const Genre *g = genre(t);
    return g ? g->etiquette : "";
}

std::string textePosition(const std::string &type, int index, double x, double y) {
    const std::string e = etiquettePosition(type);
    // An empty label suppresses the whole read-out, so template handles and unknown kinds show no
    // position.
    if (e.empty()) return "";
    // Label, index, then " X = " and " Y = ", each coordinate passed through ArrondiV with 1 and
    // then FormatDouble.
    return e + std::to_string(index) + " X = " + FormatDouble(ArrondiV(x, 1)) + " Y = " + FormatDouble(ArrondiV(y, 1));
}

// Null for Ver and for unknown kinds. The text is the untranslated source, because
// QT_TRANSLATE_NOOP returns its text unchanged.
const char *nomDansAnnulation(const std::string &type) {
    const Genre *g = genre(type);
    return g ? g->nom : nullptr;
}

Coord Champ::en(Design &d, int i) const {
    if (i < 0) return {};
    const auto n = static_cast<std::size_t>(i);
    // Bounds are checked against the vector's own size, so slot 12 of an array shorter than 13
    // gives an empty Coord, never a read past its end.
    if (t13) return n < (d.*t13).size() ? Coord(&(d.*t13)[n]) : Coord();
    if (t11) return n < (d.*t11).size() ? Coord(&(d.*t11)[n]) : Coord();
    if (t9) return n < (d.*t9).size() ? Coord(&(d.*t9)[n]) : Coord();
    if (ch) return n < (d.RecChevalets.*ch).size() ? Coord(&(d.RecChevalets.*ch)[n]) : Coord();
    return {};
}

// Example: a profile Ar at index 11 with NbPts 9 skips the DernierPt row (9..9) and the 0..0 row,
// then matches 11..11 and reads ArrDX/ArrDZ.
const Poignee *poignee(int onglet, const std::string &type, int index) {
    for (const Poignee &p : lignes())
        if (p.onglet == onglet && *p.type == type && index >= borne(p.de) && index <= borne(p.a)) return &p;
    // No row covers that view, kind and index, for example a rear-view Pt at index 13.
    return nullptr;
}

// Hands out the row table as a pointer and a count. The vector is a const static, so the pointer
// stays valid for the program's life.
const Poignee *lignesPoignees(std::size_t &nombre) {
    nombre = lignes().size();
    return lignes().data();
}

NoeudPoignee noeud(Design &d, const Poignee &p, int index) {
    // A row that sets indice reads that slot whatever the handle index. The wheel cover uses 12,
    // so top-view CR k3 reads PtDX[12]/PtDY[12] and k7 reads DepDX[12]/DepDY[12]; the index 0..7
    // only picks the row.
    const int i = p.indice >= 0 ? p.indice : index;
    return {p.x.en(d, i), p.y.en(d, i)};
}

NoeudPoignee noeud(Design &d, int onglet, const std::string &type, int index) {
    const Poignee *p = poignee(onglet, type, index);
    // With no matching row, both coordinates come back empty.
    return p ? noeud(d, *p, index) : NoeudPoignee{};
}
