/*
 * Keeps a view's markers in one vector, found by kind and index through a linear search. obtenir
 * adds a hidden marker when none matches, place moves it and shows it, and sous hit-tests the
 * visible ones at their enlarged size, topmost first.
 */
#include "views/markers.h"

#include <algorithm>
#include <cmath>

int TaillePoints = 0;

// TaillePoints is clamped to 0..6, so base 10 at TaillePoints 2 gives 10 × 1.44 = 14.4.
double tailleAfficheeD(double base) { return base * std::pow(1.2, std::clamp(TaillePoints, 0, 6)); }
int tailleAffichee(int base) { return static_cast<int>(std::lround(tailleAfficheeD(base))); }

Marqueur &Marqueurs::obtenir(const std::string &type, int index) {
    if (Marqueur *m = trouver(type, index)) return *m;
    Marqueur n;
    n.type = type;
    n.index = index;
    n.visible = false;
    m_.push_back(n);
    // push_back may reallocate the vector, so pointers returned earlier by trouver or obtenir can
    // dangle after this.
    return m_.back();
}

Marqueur *Marqueurs::trouver(const std::string &type, int index) {
    for (auto &m : m_)
        if (m.index == index && m.type == type) return &m;
    return nullptr;
}

const Marqueur *Marqueurs::trouver(const std::string &type, int index) const {
    for (const auto &m : m_)
        if (m.index == index && m.type == type) return &m;
    return nullptr;
}

void Marqueurs::retirer(const std::string &type, int index) {
    m_.erase(std::remove_if(m_.begin(), m_.end(), [&](const Marqueur &m) { return m.index == index && m.type == type; }),
             m_.end());
}

void Marqueurs::place(const std::string &type, int index, double x, double y) {
    Marqueur &m = obtenir(type, index);
    m.x = x;
    m.y = y;
    m.visible = true;
}

const Marqueur *Marqueurs::sous(double x, double y, double upx, double upy) const {
    // Later markers are drawn on top, so search from the end.
    for (auto it = m_.rbegin(); it != m_.rend(); ++it) {
        if (!it->visible) continue;
        const double t = tailleAfficheeD(it->taille);
        // w or h is negative when a user axis runs against pixels; fmin and fmax order the box
        // either way, and its edges count as hits.
        const double w = t * upx, h = t * upy;
        const double x0 = std::fmin(it->x, it->x + w), x1 = std::fmax(it->x, it->x + w);
        const double y0 = std::fmin(it->y, it->y + h), y1 = std::fmax(it->y, it->y + h);
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return &*it;
    }
    return nullptr;
}
