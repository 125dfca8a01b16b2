/*
 * Edits and draws the shell template's seven handles K0..K6 in the rear view. A step nudge goes
 * through deplaceKal, which reads the stored handles, moves one with the handles it carries,
 * applies the constraints, stores them and re-places the markers. A drag ends in relacheKal, which
 * reads the seven markers back into the handles and stores only when one of them moved. Both end
 * in placeMarqueursKal, so the markers show what was stored after the constraints. AR_Gabarit
 * reads the stored handles and draws dotted handle lines and the two cubic segments K0–K3 and
 * K3–K6.
 */
#include "rear/shell_template.h"

#include "platform/surface.h"
#include "state/design_state.h"
#include "views/couleur_element.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/outline_draw.h"

#include <algorithm>
#include <cmath>

namespace {
// Handle i moved by (dx, dy) with the handles it carries.
void bouge(PointsKal &k, int i, double dx, double dy) {
    // de(j) shifts handle j by the same (dx, dy) as the moved one, so a carried handle keeps its
    // offset from the point that carries it.
    auto de = [&](int j) {
        k.x[static_cast<std::size_t>(j)] += dx;
        k.y[static_cast<std::size_t>(j)] += dy;
    };
    de(i);
    // K0 carries K1 and K3 carries K4 here; the next line gives K3 K2 and K6 K5. Moving K3 by (5,
    // 0) shifts K2, K3 and K4 all by 5, while handles 1, 2, 4 and 5 move alone.
    if (i == 0 || i == 3) de(i + 1);
    if (i == 6 || i == 3) de(i - 1);
}
} // namespace

void deplaceKal(int i, double x, double y) {
    // An index outside 0..6 or a non-finite target leaves the handles and the markers unchanged.
    if (i < 0 || i > 6 || !std::isfinite(x) || !std::isfinite(y)) return;
    PointsKal k = pointsKal();
    const auto u = static_cast<std::size_t>(i);
    // The move is the target minus the stored place: a target of (12, 40) for a handle at (10, 38)
    // moves it and its carried handles by (2, 2).
    bouge(k, i, x - k.x[u], y - k.y[u]);
    // The constraints come after the move, so the stored handle may end up away from the place
    // asked for.
    contraintesKal(k, valD(Param::DefCoque0));
    stockeKal(k);
    placeMarqueursKal();
}

void placeMarqueursKal() {
    Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    for (int i = 0; i <= 6; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const double x = D.RecInstrument.KalX[u], y = D.RecInstrument.KalY[u];
        // A non-finite stored handle gets no update: an existing marker keeps its old place and
        // visibility.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        Marqueur &m = mq.obtenir(Kind::Kal, i);
        m.x = x;
        m.y = y;
        m.couleur = couleurPoignee(OngletArriere, Kind::Kal, i);
        m.visible = true;
    }
}

void relacheKal(int i) {
    Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    PointsKal k = pointsKal();
    bool deplace = false;
    for (int j = 0; j <= 6; ++j) {
        if (const Marqueur *m = mq.trouver(Kind::Kal, j)) {
            const auto J = static_cast<std::size_t>(j);
            // The record holds floats: a handle where it was stays where it was.
            deplace = deplace || static_cast<float>(m->x) != static_cast<float>(k.x[J]) ||
                      static_cast<float>(m->y) != static_cast<float>(k.y[J]);
            // Every marker found overwrites its handle, moved or not; a handle with no marker
            // keeps its stored value.
            k.x[J] = m->x;
            k.y[J] = m->y;
        }
    }
    // The constraints follow a move of the handles; a click that moved nothing
    // changes nothing, whatever the file held.
    if (deplace) {
        contraintesKal(k, valD(Param::DefCoque0));
        stockeKal(k);
        entreesModifiees();
    }
    placeMarqueursKal();
    // The focus goes to handle i after the markers are re-placed, so it sits on the constrained
    // place, not on where the pointer was released.
    if (const Marqueur *m = mq.trouver(Kind::Kal, i)) vueEditable(OngletArriere).placeFocus(m->x, m->y);
}

void AR_Gabarit(Surface &s) {
    const PointsKal k = pointsKal();
    s.setDrawStyle(StyleTrait::Pointille);
    s.setDrawWidth(1);
    const Couleur noir = 0;
    auto ligne = [&](int a, int b) {
        // The dotted lines join each segment end to its handle: K0–K1, K3–K2, K3–K4 and K6–K5.
        s.line(k.x[static_cast<std::size_t>(a)], k.y[static_cast<std::size_t>(a)], k.x[static_cast<std::size_t>(b)],
               k.y[static_cast<std::size_t>(b)], noir);
    };
    ligne(0, 1);
    ligne(2, 3);
    ligne(3, 4);
    ligne(5, 6);
    s.setDrawStyle(StyleTrait::Plein);
    s.setDrawWidth(V.EpTrait);
    const Couleur c = couleurElement(22);
    const ElementTrace element(s, 22);
    for (int seg = 0; seg < 2; ++seg) {
        // Segment 0 runs through K0..K3 and segment 1 through K3..K6, so the two share K3.
        const auto a = static_cast<std::size_t>(3 * seg);
        TraceCourbe(s, 0, 0, k.x[a], k.y[a], k.x[a + 1], k.y[a + 1], k.x[a + 2], k.y[a + 2], k.x[a + 3], k.y[a + 3],
                    0.02, c, 1, 1);
    }
}
